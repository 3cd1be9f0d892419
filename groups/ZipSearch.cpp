/*
 * Builds and reads back the city box's drop-down entries for the two ZIP and city searches.
 * entryText joins a row's city, state and ZIP, and placeOf reads the ZIP and state back from that
 * text's fixed-width tail. isZipPrefix checks a typed ZIP before a search. fillEntries walks a
 * RowSet from its first row to fill the box and the progress bar.
 */
#include "groups/ZipSearch.h"

#include "shared/modShared.h"
#include "zelvo/RowSet.h"

#include <QComboBox>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>

namespace {

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString ZipSearch::entryText(const QString &city, const QString &state, const QString &zip)
{
    return city + QStringLiteral(", ") + state + QStringLiteral(" - ") + zip;
}

bool ZipSearch::isZipPrefix(const QString &typed)
{
    const QString trimmed = TrimBlanks(typed);
    // The five-character limit is checked on the untrimmed text, so " 89101" (six characters)
    // fails even though it trims to five digits.
    return typed.size() <= 5 && trimmed.size() >= 3 && allDigits(trimmed);
}

std::optional<ZipSearch::Place> ZipSearch::placeOf(const QString &entry)
{
    const QString text = TrimBlanks(entry);
    if (text.size() < 10 || !allDigits(QStringView(text).right(5)))
        return std::nullopt;
    // For "Las Vegas, NV - 89101" (21 characters), right(5) gives "89101" and mid(11, 2) gives
    // "NV"; ten characters is the shortest text that holds a state, " - " and a ZIP.
    return Place{text.right(5), text.mid(text.size() - 10, 2)};
}

int ZipSearch::fillEntries(QComboBox *box, QProgressBar *bar, RowSet &rows)
{
    const int count = rows.recordCount();
    QStringList entries;
    entries.reserve(count);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        entries.append(entryText(rows.text(QStringLiteral("City")), rows.text(QStringLiteral("State")),
                                 rows.text(QStringLiteral("ZipCode"))));
    // Added to an empty list, the first entry would be chosen at once; it is
    // left for the caller to choose, after the rows' own values are in place.
    const QSignalBlocker quiet(box);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    if (bar) {
        // With no rows the range becomes 0 to 1 with value 0, so the bar shows empty rather than
        // having an empty range.
        bar->setRange(0, std::max(count, 1));
        bar->setValue(count);
    }
    return count;
}
