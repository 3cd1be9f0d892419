#pragma once
#include <QString>

// Reads one value of an INI-style settings file: section and key match
// without regard to case, the value comes back trimmed of blanks, and ""
// when the file, the section or the key is missing.
QString GetIniString(const QString &section, const QString &key, const QString &file);
