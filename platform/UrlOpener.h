#pragma once
#include <QStringList>
#include <QUrl>

// Opens web pages and the help document in the desktop's browser. Never
// builds a command line.
namespace UrlOpener {
bool open(const QUrl &url); // false when the desktop could not open it

// Test double: while recording, nothing is opened; every address is kept
// and open() returns the scripted result.
namespace Script {
void begin(bool result = true);
void end();
QList<QUrl> opened();
}
}
