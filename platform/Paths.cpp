/*
 * Resolves the program's folders. The config folder is the generic config location plus the
 * product name; it is remembered after first use unless setConfigDir set it. The share folder is
 * searched for beside the executable, then in the build tree, then at the install prefix.
 */
#include "platform/Paths.h"

#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_configDir;
QString g_shareDir;
}

QString Paths::configDir()
{
    if (g_configDir.isEmpty()) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        g_configDir = QDir(dir).filePath(QStringLiteral(ORVANTA_PRODUCT));
    }
    // mkpath runs on every call, so a folder removed while running, or one given to setConfigDir,
    // exists before a file is opened in it.
    QDir().mkpath(g_configDir);
    return g_configDir;
}

QString Paths::shareDir()
{
    if (!g_shareDir.isEmpty())
        return g_shareDir;
    // Not cached, so a share folder that appears beside the executable later is still found.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("share"));
    if (QFileInfo(beside).isDir())
        return beside;
    if (QFileInfo(QStringLiteral(ORVANTA_BUILD_SHARE_DIR)).isDir())
        return QStringLiteral(ORVANTA_BUILD_SHARE_DIR);
    return QStringLiteral(ORVANTA_INSTALL_SHARE_DIR);
}

QString Paths::settingsFile()
{
    return QDir(configDir()).filePath(QStringLiteral("zelvo.ini"));
}

QString Paths::errorLogFile()
{
    return QDir(configDir()).filePath(QStringLiteral("error.log"));
}

void Paths::setConfigDir(const QString &dir)
{
    g_configDir = dir;
}

void Paths::setShareDir(const QString &dir)
{
    g_shareDir = dir;
}
