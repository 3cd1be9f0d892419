#pragma once
#include <QString>
#include <QVariant>

// The record keys. A counter member of the component returns the counter of
// a key family; the key is n times the family's factor written as text, with
// the family's prefix. n is the counter plus 1, or the family's default when
// the counter is 0, Null or empty; the visit and departure families take the
// counter as returned. Numbers are written with "." whatever the locale, in
// the shortest form of up to 15 significant digits (B2.67, B8.01, B267).
enum class KeyFamily {
    Group,       // GroupID: "B" (bus) or "A" (air) + n x 2.67, default 1
    ConfNo,      // confirmation number: n x 1.68, default 2
    Hotel,       // hotel reservation number: n x 1.67, default 2
    Contract,    // ContractID: n x 1.76, default 2
    Event,       // AcctNo: round(n x 1.69, half to even) x 2.7, default 2
    TransCo,     // TransCoID: n x 2, default 2
    Agent,       // AgentID: "A" + 2n, default 1
    Package,     // PackageID: "P" + n x 1.6, default 2
    Visit,       // visit key at departure: "V" + n x 1.3, default 2, no 1 added
    Departure,   // departure key: "D" + n x 1.3, default 2, no 1 added
};

namespace Keys {

// The counter member's one field: "NewGroupID", "NewConfNo", ...
QString counterField(KeyFamily family);
int defaultN(KeyFamily family);
bool addsOne(KeyFamily family);

// n from a counter value as the counter member returns it.
qint64 nFromCounter(KeyFamily family, const QVariant &counter);

// The key for n. junket chooses the group prefix: "BUS" gives "B", anything else "A".
QString make(KeyFamily family, qint64 n, const QString &junket = QString());

// The key for a counter value: make(family, nFromCounter(family, counter), junket).
QString fromCounter(KeyFamily family, const QVariant &counter, const QString &junket = QString());

// A number as key text: up to 15 significant digits, no trailing zeros, "."
// as decimal separator, no separator when whole.
QString formatNumber(double value);

} // namespace Keys
