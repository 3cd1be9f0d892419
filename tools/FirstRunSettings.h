#pragma once
#include <QString>

// Writes the settings file that names the database folder, for a first start
// on a computer without one. Returns false when the file cannot be written.
bool writeFirstRunSettings(const QString &settingsFile, const QString &databaseFolder);
