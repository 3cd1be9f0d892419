#pragma once
#include <QDate>
#include <QDateTime>

// "Now" and "today" for the whole program. Tests fix the clock.
namespace Clock {
QDateTime now();
QDate today();
void setFixed(const QDateTime &moment); // tests
void reset();
}
