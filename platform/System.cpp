/*
 * Wraps small desktop services in functions backed by file-level state: a lock file held for the
 * process to detect a second running copy, sound playing with a counted beep, owner write
 * permission, a statfs-based check for local file systems, and a wait that keeps events running.
 * Tests can swap the type reader and the waiter; with none set, the real statfs call and a
 * QEventLoop timer are used.
 */
#include "platform/System.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include <linux/magic.h>
#include <sys/vfs.h>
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
    // A second call in the same process succeeds without touching the file again.
    if (g_lock)
        return true;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    auto lock = std::make_unique<QLockFile>(QDir(dir).filePath(name + QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    // tryLock(0) returns at once rather than waiting for the other copy to let go.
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
    // One effect object, made on the first play, is reused for every sound.
    static QSoundEffect *effect = nullptr;
    if (!effect)
        effect = new QSoundEffect();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    return true;
#else
    // Without multimedia support nothing plays, even when the file exists, so the result is false.
    return false;
#endif
}

namespace {
int g_beeps = 0;
}

void Sound::beep()
{
    // Counted even when the desktop gives no sound.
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
    // A missing file does not count as read-only.
    return info.exists() && !info.isWritable();
}

bool FileAttributes::setNormal(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QFileDevice::Permissions bits =
        info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // The owner can already write, so there is nothing to change and the result is true.
    if (bits & QFileDevice::WriteOwner)
        return true;
    // Only the owner may change the permissions; another user's file keeps them.
    if (info.ownerId() != uint(::geteuid()))
        return false;
    // Adds owner write to the bits already there: 0444 becomes 0644, for example.
    return QFile::setPermissions(path, bits | QFileDevice::WriteOwner);
}

namespace {
std::function<qint64(const QString &)> g_typeReader;

qint64 statfsType(const QString &path)
{
    struct statfs info {};
    // A failed statfs, for a missing path say, gives -1, which isLocalType counts as not local.
    if (::statfs(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.f_type);
}
} // namespace

bool FileSystem::isLocalType(qint64 type)
{
    // Disks, memory and the layers over them. Network file systems (NFS,
    // SMB/CIFS, AFS, Ceph, 9P, …), FUSE and whatever is not named here are
    // not local: an I/O error there may come at any read.
    switch (type) {
    case EXT4_SUPER_MAGIC: // ext2, ext3 and ext4
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case 0x2FC12FC1: // ZFS
    case 0xCA451A4E: // bcachefs
    case 0x3153464A: // JFS
    case REISERFS_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case 0x7366746E: // ntfs3
    case 0x5346544E: // ntfs
    case UDF_SUPER_MAGIC:
    case ISOFS_SUPER_MAGIC:
    case SQUASHFS_MAGIC:
    case EROFS_SUPER_MAGIC_V1:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case ECRYPTFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

bool FileSystem::onLocalDisk(const QString &path)
{
    // A replacement reader wins over statfs; one that returns -1, for instance, makes every path
    // not local.
    return isLocalType(g_typeReader ? g_typeReader(path) : statfsType(path));
}

void FileSystem::setTypeReader(std::function<qint64(const QString &)> reader)
{
    g_typeReader = std::move(reader);
}

void FileSystem::resetTypeReader()
{
    g_typeReader = nullptr;
}

void Wait::seconds(double seconds)
{
    if (g_waiter) {
        g_waiter(seconds);
        return;
    }
    QEventLoop loop;
    // The timer quits the nested loop, and until then window events keep running. For example, 1.5
    // seconds becomes 1500 ms; any fraction of a millisecond is cut off.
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
