#include "FirstRunSettings.h"

#include "platform/Error.h"
#include "shared/SettingsFile.h"

#include <QDir>

// The same file the locator writes, naming the place that holds the folder.
bool writeFirstRunSettings(const QString &settingsFile, const QString &databaseFolder)
{
    if (QDir::cleanPath(settingsFile) != QDir::cleanPath(SettingsFile::path()))
        return false;
    try {
        SettingsFile::write(placeOf(databaseFolder).entry, QDir::cleanPath(databaseFolder));
        return true;
    } catch (const AppError &) {
        return false;
    }
}
