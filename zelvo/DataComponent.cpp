#include "zelvo/DataComponent.h"

namespace {
QString g_databaseFile;
}

DataComponent::DataComponent() : DataComponent(g_databaseFile) {}
DataComponent::DataComponent(const QString &) {}
DataComponent::~DataComponent() = default;

void DataComponent::setDatabaseFile(const QString &absolutePath) { g_databaseFile = absolutePath; }
QString DataComponent::databaseFile() { return g_databaseFile; }
