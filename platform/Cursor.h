#pragma once

// The hourglass pointer. The override cursor is a stack; this keeps at most
// one hourglass on it, so "set" twice and "reset" once leaves the default.
namespace Cursor {
void hourglass();
void arrow();
void reset(); // back to the default pointer
bool isHourglass();
}

// Shows the hourglass for the guard's lifetime.
class HourglassGuard
{
public:
    HourglassGuard() { Cursor::hourglass(); }
    ~HourglassGuard() { Cursor::reset(); }
    HourglassGuard(const HourglassGuard &) = delete;
    HourglassGuard &operator=(const HourglassGuard &) = delete;
};
