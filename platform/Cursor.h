#pragma once

// The hourglass pointer. The override cursor is a stack; this keeps at most
// one hourglass on it, so "set" twice and "reset" once leaves the default.
namespace Cursor {
void hourglass();
void arrow();
void reset(); // back to the default pointer
bool isHourglass();
}

// Shows the hourglass for the guard's lifetime, or until release() (before
// a message box, say).
class HourglassGuard
{
public:
    HourglassGuard() { Cursor::hourglass(); }
    ~HourglassGuard() { release(); }
    void release()
    {
        if (m_on)
            Cursor::reset();
        m_on = false;
    }
    HourglassGuard(const HourglassGuard &) = delete;
    HourglassGuard &operator=(const HourglassGuard &) = delete;

private:
    bool m_on = true;
};
