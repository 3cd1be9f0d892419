#pragma once
#include <QString>
#include <functional>

// Small services of the desktop: the single-copy check, the start-up sound,
// file attributes and the waits that keep the window alive.
namespace SingleInstance {
// True when this is the only running copy; holds the lock until exit.
bool acquire(const QString &name = QStringLiteral("orvanta"));
void release();
}

namespace Sound {
// Plays a sound file once; silent (no beep) when the file is missing.
// Returns whether playing started.
bool play(const QString &path);
// The system's warning beep. Tests read how many were given.
void beep();
int beeps();
}

namespace FileAttributes {
bool isReadOnly(const QString &path);
// Clears the read-only attribute: gives the owner write permission back
// when the user running the program owns the file (Linux has no archive or
// hidden bit). False when the file is missing or stays read-only.
bool setNormal(const QString &path);
}

namespace FileSystem {
// Whether the file lies on a disk of this machine: false on a network file
// system (NFS, SMB, …), on a FUSE one, on one the program does not know and
// when the file system cannot be read.
bool onLocalDisk(const QString &path);
// Whether a file-system type, as statfs reads it (f_type), is a local disk's.
bool isLocalType(qint64 type);
// Tests and benchmarks replace the reading of a path's file-system type
// (-1 when it cannot be read).
void setTypeReader(std::function<qint64(const QString &)> reader);
void resetTypeReader();
}

namespace Wait {
// Waits the given seconds while window events go on being processed.
void seconds(double seconds);
// Tests replace the wait (for instance with one that returns at once).
void setWaiter(std::function<void(double)> waiter);
void resetWaiter();
}
