#pragma once
#include <QString>

// Where the program's files live. The files the program writes (settings
// file, error log) are in the user's configuration folder; the files it ships
// (tips, help, sound, pictures) beside the executable or under the install
// prefix. Tests point both at temporary folders.
namespace Paths {
QString configDir();     // created on first use
QString shareDir();
QString settingsFile();  // configDir()/zelvo.ini
QString errorLogFile();  // configDir()/error.log
void setConfigDir(const QString &dir);
void setShareDir(const QString &dir);
}
