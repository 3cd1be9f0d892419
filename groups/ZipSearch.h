#pragma once
#include <QString>
#include <optional>

class QComboBox;
class QProgressBar;
class RowSet;

// What the two windows with a city and ZIP search share: the entries of the
// city box's drop-down ("Las Vegas, NV - 89101"), the check of a typed ZIP
// code and reading a chosen entry back.
namespace ZipSearch {

// City + ", " + State + " - " + ZipCode.
QString entryText(const QString &city, const QString &state, const QString &zip);

// A ZIP text the search takes: 3 to 5 digits once the blanks around it are
// gone, and at most 5 characters as typed (" 891 " passes, "891234", "89"
// and "8a1" do not).
bool isZipPrefix(const QString &typed);

// The ZIP code and state of a chosen entry, taken from its end: the last
// five characters when they are digits, and the two characters nine before
// the end. Nothing for a text of another form (a city typed by hand).
struct Place
{
    QString zip;
    QString state;
};
std::optional<Place> placeOf(const QString &entry);

// Appends an entry per row of the set to the box's drop-down, in the order
// of the rows, and runs the progress bar from 0 to the row count. Nothing is
// chosen afterwards (and no pick has run), so the caller's choice of the
// first entry runs the box's pick. Returns the row count.
int fillEntries(QComboBox *box, QProgressBar *bar, RowSet &rows);

} // namespace ZipSearch
