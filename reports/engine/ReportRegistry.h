#pragma once
#include "reports/engine/ReportDef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Report definitions by name. A definition is made by its factory each time
// the report is loaded, so what it takes from the moment (a display name
// with today's date) is fresh at every run.
using ReportFactory = std::function<Report::ReportDef()>;

class ReportRegistry
{
public:
    void add(const QString &name, ReportFactory factory); // replaces one of the same name
    const ReportFactory *find(const QString &name) const;
    bool contains(const QString &name) const { return find(name) != nullptr; }
    QStringList names() const; // in the order added

private:
    QList<QString> m_names;
    QList<ReportFactory> m_factories;
    QHash<QString, int> m_index;
};
