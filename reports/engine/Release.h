#pragma once
#include <functional>

// The rows and pages of a big report take a while to free; a window that
// closes hands them over here and goes on. They are freed on a thread of
// their own, in the order handed over, and the memory is given back to the
// system once there is nothing left to free.
namespace Report {

// Runs release (which frees what it holds when it is destroyed) on the
// releasing thread. An empty function only gives memory back.
void releaseLater(std::function<void()> release);
// Waits until everything handed over is freed (shutdown, tests).
void releaseNow();

}
