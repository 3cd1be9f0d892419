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

namespace Wait {
// Waits the given seconds while window events go on being processed.
void seconds(double seconds);
// Tests replace the wait (for instance with one that returns at once).
void setWaiter(std::function<void(double)> waiter);
void resetWaiter();
}
