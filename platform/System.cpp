#include "platform/System.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include <unistd.h>

#ifdef ORVANTA_HAVE_MULTIMEDIA
#include <QSoundEffect>
#include <QUrl>
#endif

namespace {
std::unique_ptr<QLockFile> g_lock;
std::function<void(double)> g_waiter;
}

bool SingleInstance::acquire(const QString &name)
{
    if (g_lock)
        return true;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    auto lock = std::make_unique<QLockFile>(QDir(dir).filePath(name + QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    g_lock = std::move(lock);
    return true;
}

void SingleInstance::release()
{
    g_lock.reset();
}

bool Sound::play(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
#ifdef ORVANTA_HAVE_MULTIMEDIA
    static QSoundEffect *effect = nullptr;
    if (!effect)
        effect = new QSoundEffect();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    return true;
#else
    return false;
#endif
}

namespace {
int g_beeps = 0;
}

void Sound::beep()
{
    ++g_beeps;
    QApplication::beep();
}

int Sound::beeps()
{
    return g_beeps;
}

bool FileAttributes::isReadOnly(const QString &path)
{
    QFileInfo info(path);
    return info.exists() && !info.isWritable();
}

bool FileAttributes::setNormal(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QFileDevice::Permissions bits =
        info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    if (bits & QFileDevice::WriteOwner)
        return true;
    // Only the owner may change the permissions; another user's file keeps them.
    if (info.ownerId() != uint(::geteuid()))
        return false;
    return QFile::setPermissions(path, bits | QFileDevice::WriteOwner);
}

void Wait::seconds(double seconds)
{
    if (g_waiter) {
        g_waiter(seconds);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

void Wait::setWaiter(std::function<void(double)> waiter)
{
    g_waiter = std::move(waiter);
}

void Wait::resetWaiter()
{
    g_waiter = nullptr;
}
