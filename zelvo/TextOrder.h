#pragma once
#include <QByteArrayView>
#include <QStringView>

struct sqlite3;

// The order in which the lists put texts, as a reader expects them: without
// regard to case, runs of digits by their number ("B2.67" before "B10.68",
// "4" before "12", leading zeros aside) and the digits after a point as
// decimals ("2.67" before "2.7"). A list view sorts its cells by it, and the
// database sorts by it through the collation named TextOrder::Collation, so
// that a list sorted by either shows its rows in one order.
namespace TextOrder {

// Negative, zero or positive as a comes before, ties with or follows b.
int compare(QStringView a, QStringView b);
// The same order over UTF-8 texts (the database's).
int compareUtf8(QByteArrayView a, QByteArrayView b);

// The collation's name in SQL ("ORDER BY x COLLATE LISTTEXT").
inline constexpr char Collation[] = "LISTTEXT";
// Makes the collation known to a connection. False when SQLite refused it.
bool install(sqlite3 *db);

} // namespace TextOrder
