/*
 * Gives each test its own temporary folder tree and reads printed PDFs back through the pdftotext
 * and pdfinfo tools. TestEnv's constructor makes the folders, points the path, message box, URL,
 * printing, wait and clock services at test versions, and its destructor undoes them in reverse
 * order.
 */
#include "TestSupport.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/System.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

TestEnv::TestEnv()
{
    QDir root(m_dir.path());
    for (const char *sub : {"config", "share", "print", "data"})
        root.mkpath(QString::fromLatin1(sub));
    Paths::setConfigDir(configDir());
    Paths::setShareDir(shareDir());
    MsgBox::Script::begin();
    UrlOpener::Script::begin(true);
    Printing::Script::divertTo(printDir());
    // The waiter ignores its duration, so every wait returns at once.
    Wait::setWaiter([](double) {});
    Clock::setFixed(QDateTime(T, QTime(10, 30, 0)));
}

TestEnv::~TestEnv()
{
    Clock::reset();
    Wait::resetWaiter();
    Printing::Script::end();
    UrlOpener::Script::end();
    MsgBox::Script::end();
    // Empty paths clear the overrides set in the constructor.
    Paths::setConfigDir(QString());
    Paths::setShareDir(QString());
}

QString TestEnv::configDir() const { return QDir(m_dir.path()).filePath(QStringLiteral("config")); }
QString TestEnv::shareDir() const { return QDir(m_dir.path()).filePath(QStringLiteral("share")); }
QString TestEnv::printDir() const { return QDir(m_dir.path()).filePath(QStringLiteral("print")); }
QString TestEnv::dataDir() const { return QDir(m_dir.path()).filePath(QStringLiteral("data")); }

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 30 seconds; a missing or stalled tool leaves only what was read, possibly "".
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPageCount(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    // -1 when the output has no "Pages:" line, as when pdfinfo failed.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
