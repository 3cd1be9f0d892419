/*
 * Turns report values into text by format patterns: named formats, number patterns of up to three
 * ';' sections, date and time patterns, and the yes/no style switches. Each pattern is compiled
 * once into a Compiled record in a process-wide cache, and ReportFormat::Pattern keeps only its
 * index into that cache. Applying converts the value to a number or a date and time and prints it
 * by the compiled kind, falling back to generalText when the value does not fit. Month-first date
 * patterns are reordered to the reader's locale at compile time, and every date, time and number
 * text goes through ReportFormat::locale(), chosen once per run.
 */
#include "shared/Format.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Bool and QString are not counted; toNumber and generalText handle them in their own branches.
bool ReportFormat::isNumberType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

namespace {

// ---------------------------------------------------------------- values

bool isNull(const QVariant &value)
{
    // An invalid variant and a typed null are both null, and applyCompiled and generalText print
    // either as empty text.
    return !value.isValid() || value.isNull();
}

// Numeric types convert directly; a bool gives -1 for true and 0 for false; text is trimmed and
// read first with the C locale, then with the report locale. So "1.5" is read on the first try,
// "1,5" only when the report locale uses a decimal comma. Empty text, unreadable text and other
// types such as dates give false, and callers then print general text.
bool toNumber(const QVariant &value, double *out)
{
    if (ReportFormat::isNumberType(value)) {
        *out = value.toDouble();
        return true;
    }
    if (value.typeId() == QMetaType::Bool) {
        *out = value.toBool() ? -1 : 0;
        return true;
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return false;
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (ok) {
            *out = d;
            return true;
        }
        const double l = ReportFormat::locale().toDouble(text, &ok);
        if (ok) {
            *out = l;
            return true;
        }
    }
    return false;
}

// The zero date of time-only values.
const QDate kZeroDate(1899, 12, 30);

// A date and a time of day, kept apart (no time zone arithmetic).
struct Moment
{
    QDate date;
    QTime time;
};

// hasDate and hasTime tell the General token what to print. Text is tried as an ISO date, an ISO
// time, an ISO date-time and lastly through parseDate in the locale's order; numbers and other
// types give false, so a number under a date pattern prints as general text.
bool toMoment(const QVariant &value, Moment *out, bool *hasDate, bool *hasTime)
{
    *hasDate = true;
    *hasTime = false;
    switch (value.typeId()) {
    case QMetaType::QDate:
        *out = {value.toDate(), QTime(0, 0)};
        return out->date.isValid();
    case QMetaType::QTime:
        *out = {kZeroDate, value.toTime()};
        *hasDate = false;
        *hasTime = true;
        return out->time.isValid();
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        *out = {dt.date(), dt.time()};
        *hasTime = out->time != QTime(0, 0);
        return dt.isValid();
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return false;
        QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid()) {
            *out = {d, QTime(0, 0)};
            return true;
        }
        const QTime t = QTime::fromString(text, Qt::ISODate);
        if (t.isValid()) {
            *out = {kZeroDate, t};
            *hasDate = false;
            *hasTime = true;
            return true;
        }
        QString iso = text;
        // In "YYYY-MM-DD hh:mm:ss" the space is at index 10, just after the ten-character date;
        // Qt's ISO parser wants a 'T' there.
        if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
            iso[10] = QLatin1Char('T');
        const QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
        if (dt.isValid()) {
            *out = {dt.date(), dt.time()};
            *hasTime = dt.time() != QTime(0, 0);
            return true;
        }
        d = ReportFormat::parseDate(text);
        if (d.isValid()) {
            *out = {d, QTime(0, 0)};
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

QString numberGeneral(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return QString::number(v);
    // Up to 1e15 a whole value prints plainly (42.0 gives "42"); larger ones go through 'g' and
    // may come out in exponent form.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(v, 'f', 0);
    QString text = QString::number(v, 'g', 15);
    // Zeros are trimmed only outside exponent form, so a mantissa such as that of "1.5e+20" stays
    // as printed.
    if (!text.contains(QLatin1Char('e')) && text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    const QLocale loc = ReportFormat::locale();
    if (loc.decimalPoint() != QLatin1String("."))
        text.replace(QLatin1Char('.'), loc.decimalPoint());
    return text;
}

// -------------------------------------------------------------- numbers

struct NumberSection
{
    // Literal text written before the first placeholder.
    QString prefix;
    // Literal text written after the last placeholder; text between placeholders is not kept.
    QString suffix;
    int intZeros = 0;      // '0' placeholders before the point
    bool grouping = false; // ',' between placeholders
    int decZeros = 0;      // '0' after the point
    int decHashes = 0;     // '#' after the point
    bool percent = false;
    bool empty = true;     // the section had no text at all
};

// The digits of a (not negative) rounded to `decimals` places, halves away
// from zero, without the decimal point: 1234.5 at 2 places is "123450".
QString roundedDigits(double a, int decimals)
{
    // Powers up to ten places come from the table; more places fall back to std::pow.
    static const double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    const double scale = decimals <= 10 ? powers[decimals] : std::pow(10.0, decimals);
    double scaled = a * scale;
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    // Only values within a millionth of a half are re-read at fifteen digits; all others round as
    // they are.
    if (std::fabs(fraction - 0.5) < 1e-6) {
        // Near a half: decide on the value as written to fifteen significant
        // digits, so that 1.005 is 1.005 and not 1.00499999...
        scaled = QString::number(QString::number(a, 'g', 15).toDouble() * scale, 'g', 15).toDouble();
    }
    // a is never negative here, so adding 0.5 and flooring rounds halves away from zero: 2.5 at no
    // places gives 3.
    const double r = std::floor(scaled + 0.5);
    // Below 9e15 the value goes through qint64 for exact digits; beyond that it is printed in
    // fixed notation.
    QString digits = r < 9.0e15 ? QString::number(qint64(r)) : QString::number(r, 'f', 0);
    // Pads so that at least one integer digit comes before the decimals: 0.05 at two places gives
    // "5", padded to "005".
    if (digits.size() < decimals + 1)
        digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
    return digits;
}

// Prints a magnitude by one section; the caller adds any sign. With "#,##0.00" in en_US,
// 1234567.891 gives digits "123456789", integer part "1234567", decimals "89", and the result
// "1,234,567.89".
QString applyNumber(const NumberSection &s, double a /* not negative */)
{
    if (s.percent)
        a *= 100.0;
    const int maxDec = s.decZeros + s.decHashes;
    const QString digits = roundedDigits(a, maxDec);
    QString intPart = digits.left(digits.size() - maxDec);
    QString decPart = digits.right(maxDec);
    // Integer part: drop leading zeros, then pad to the '0' placeholders.
    int firstNonZero = 0;
    // Leading zeros are dropped but at least one digit is kept.
    while (firstNonZero < intPart.size() - 1 && intPart.at(firstNonZero) == QLatin1Char('0'))
        ++firstNonZero;
    intPart = intPart.mid(firstNonZero);
    // With no '0' placeholder before the point a zero integer part vanishes: "#.##" on 0.5 gives
    // ".5".
    if (intPart == QLatin1String("0") && s.intZeros == 0)
        intPart.clear();
    if (intPart.size() < s.intZeros)
        intPart = QString(s.intZeros - intPart.size(), QLatin1Char('0')) + intPart;
    const QLocale loc = ReportFormat::locale();
    // Groups of three are counted from the right: "1234567" becomes "1,234,567" with the locale's
    // separator.
    if (s.grouping && intPart.size() > 3) {
        const QString sep = loc.groupSeparator();
        QString grouped;
        const int n = int(intPart.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += sep;
            grouped += intPart.at(i);
        }
        intPart = grouped;
    }
    // '#' decimals lose trailing zeros down to the count of '0' decimals: "0.0#" gives "1.5" for
    // 1.5, "1.25" for 1.25 and "2.0" for 2.
    while (decPart.size() > s.decZeros && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    QString number = intPart;
    if (!decPart.isEmpty())
        number += loc.decimalPoint() + decPart;
    return s.prefix + number + s.suffix;
}

// Reads one ';' section into a NumberSection: "($#,##0.00)" gives prefix "($", grouping, one
// integer zero, two decimal zeros and suffix ")".
NumberSection compileNumberSection(const QString &text)
{
    NumberSection s;
    s.empty = text.isEmpty();
    bool seenDigit = false;
    bool afterPoint = false;
    QString pendingLiteral;
    // Text before the first placeholder goes to the prefix; later text waits and becomes the
    // suffix only if no placeholder follows, so the '-' in "0-0" is dropped.
    auto literal = [&](const QString &t) {
        if (!seenDigit)
            s.prefix += t;
        else
            pendingLiteral += t;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            // An unclosed quote takes the rest of the section as literal text.
            const int end = int(text.indexOf(QLatin1Char('"'), i + 1));
            const int stop = end < 0 ? int(text.size()) : end;
            literal(text.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < text.size())
                literal(QString(text.at(++i)));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            seenDigit = true;
            pendingLiteral.clear(); // literals between placeholders are not kept
            if (afterPoint) {
                if (c == QLatin1Char('0'))
                    ++s.decZeros;
                else
                    ++s.decHashes;
            } else if (c == QLatin1Char('0')) {
                ++s.intZeros;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            seenDigit = true;
        } else if (c == QLatin1Char(',') && seenDigit && !afterPoint) {
            s.grouping = true;
        } else if (c == QLatin1Char('%')) {
            s.percent = true;
            literal(QStringLiteral("%"));
        } else {
            literal(QString(c));
        }
    }
    s.suffix = pendingLiteral;
    return s;
}

// ---------------------------------------------------------------- dates

enum class DateTok {
    // Day to LongDate come from runs of one to six 'd', Year2 and Year4 from "yy" and three or
    // more 'y', General from 'c', and the AM/PM kinds from the marker spellings.
    Literal, Day, Day2, DayAbbr, DayName, ShortDate, LongDate, Weekday, Week,
    Month, Month2, MonthAbbr, MonthName, Quarter, DayOfYear, Year2, Year4,
    Hour, Hour2, Minute, Minute2, Second, Second2, LongTime, General,
    AmPmUpper, AmPmLower, APUpper, APLower, AmPmLocale
};

// One piece of a compiled date pattern, as compileDate produces it and applyDate prints it.
struct DateToken
{
    DateTok kind;
    QString text; // literal text
    // Keeping the pattern's own spelling lets inReaderOrder rebuild the reordered pattern text.
    QString raw;  // as the pattern writes it
};

// ------------------------------------------------------------- compiled

struct Compiled
{
    // General prints through generalText; YesNo, TrueFalse and OnOff come only from their named
    // patterns.
    enum class Kind { General, Number, Date, YesNo, TrueFalse, OnOff };
    Kind kind = Kind::General;
    // Used only by Number: one entry per ';' section, at least one.
    QList<NumberSection> sections;
    // Used only by Date, already in the locale's reading order.
    QList<DateToken> date;
    // Set by any AM/PM-style token, and then every hour token of the pattern prints in twelve-hour
    // form, even one written before the marker.
    bool twelveHour = false;
};

// Decides the kind of the whole pattern: one d, m, y, h, n, s, w, q, c or t outside quotes and
// escapes makes it a date pattern, so a number pattern must quote or escape such letters in its
// text. "0.00" is a number pattern, "dd-mmm-yy" a date pattern; an unclosed quote gives false.
bool isDatePattern(const QString &p)
{
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('"')) {
            const int end = int(p.indexOf(QLatin1Char('"'), i + 1));
            if (end < 0)
                return false;
            i = end;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        switch (c.toLower().unicode()) {
        case 'd': case 'm': case 'y': case 'h': case 'n': case 's':
        case 'w': case 'q': case 'c': case 't':
            return true;
        // A lone 'a' is not a date letter; only the AM/PM, A/P and AMPM markers count.
        case 'a':
            if (p.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0
                || p.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0
                || p.mid(i, 4).compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// Splits a date pattern into tokens: "dd-mmm-yy" gives Day2, "-", MonthAbbr, "-", Year2.
// lastWasHour is changed only by tokens, so in "h:mm" the ':' does not reset it and "mm" becomes
// minutes.
QList<DateToken> compileDate(const QString &p, bool *twelveHour)
{
    QList<DateToken> out;
    bool lastWasHour = false;
    int i = 0;
    // Adjacent literals merge into one token, and raw collects their spelling with any quotes and
    // backslashes.
    auto lit = [&](const QString &t, qsizetype length) {
        const QString raw = p.mid(i, length);
        if (!out.isEmpty() && out.last().kind == DateTok::Literal) {
            out.last().text += t;
            out.last().raw += raw;
        } else {
            out.append({DateTok::Literal, t, raw});
        }
    };
    auto tok = [&](DateTok k, qsizetype length) {
        out.append({k, QString(), p.mid(i, length)});
        lastWasHour = k == DateTok::Hour || k == DateTok::Hour2;
    };
    while (i < p.size()) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('"')) {
            const int end = int(p.indexOf(QLatin1Char('"'), i + 1));
            const int stop = end < 0 ? int(p.size()) : end;
            // The length runs from the opening quote through the closing one, so raw keeps both
            // quotes.
            lit(p.mid(i + 1, stop - i - 1), stop + 1 - i);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < p.size())
                lit(QString(p.at(i + 1)), 2);
            i += 2;
            continue;
        }
        if (c.toLower() == QLatin1Char('a')) {
            const QString five = p.mid(i, 5);
            // Only the exact spelling "AM/PM" prints upper case; any other casing prints lower
            // case. A/P follows the same rule, and AMPM in any case prints the locale's own texts.
            if (five == QLatin1String("AM/PM")) { tok(DateTok::AmPmUpper, 5); *twelveHour = true; i += 5; continue; }
            if (five.compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) { tok(DateTok::AmPmLower, 5); *twelveHour = true; i += 5; continue; }
            const QString four = p.mid(i, 4);
            if (four.compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0) { tok(DateTok::AmPmLocale, 4); *twelveHour = true; i += 4; continue; }
            const QString three = p.mid(i, 3);
            if (three == QLatin1String("A/P")) { tok(DateTok::APUpper, 3); *twelveHour = true; i += 3; continue; }
            if (three.compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) { tok(DateTok::APLower, 3); *twelveHour = true; i += 3; continue; }
            // An 'a' that starts no marker is literal text.
            lit(QString(c), 1);
            ++i;
            continue;
        }
        const QChar lower = c.toLower();
        int run = 1;
        // Runs count the same letter in either case, so "MMM" and "mmm" are one month-abbreviation
        // token.
        while (i + run < p.size() && p.at(i + run).toLower() == lower)
            ++run;
        switch (lower.unicode()) {
        case 'd': {
            static const DateTok kinds[] = {DateTok::Day, DateTok::Day2, DateTok::DayAbbr, DateTok::DayName,
                                            DateTok::ShortDate, DateTok::LongDate};
            // Runs longer than six are clamped and read as LongDate.
            tok(kinds[qMin(run, 6) - 1], run);
            break;
        }
        case 'm':
            // Right after an hour token a one- or two-letter run is minutes; three or more letters
            // are always a month.
            if (run <= 2 && lastWasHour)
                tok(run == 1 ? DateTok::Minute : DateTok::Minute2, run);
            else if (run == 1)
                tok(DateTok::Month, run);
            else if (run == 2)
                tok(DateTok::Month2, run);
            else if (run == 3)
                tok(DateTok::MonthAbbr, run);
            else
                tok(DateTok::MonthName, run);
            break;
        case 'y':
            tok(run == 1 ? DateTok::DayOfYear : run == 2 ? DateTok::Year2 : DateTok::Year4, run);
            break;
        case 'h':
            tok(run == 1 ? DateTok::Hour : DateTok::Hour2, run);
            break;
        case 'n':
            tok(run == 1 ? DateTok::Minute : DateTok::Minute2, run);
            break;
        case 's':
            tok(run == 1 ? DateTok::Second : DateTok::Second2, run);
            break;
        case 'w':
            tok(run == 1 ? DateTok::Weekday : DateTok::Week, run);
            break;
        case 'q':
            // Each 'q' is its own quarter token, so "qq" prints the quarter twice.
            for (int k = 0; k < run; ++k)
                tok(DateTok::Quarter, 1);
            break;
        case 'c':
            tok(DateTok::General, run);
            break;
        case 't':
            // Runs shorter than five 't' are kept as literal text.
            if (run >= 5)
                tok(DateTok::LongTime, run);
            else
                lit(p.mid(i, run), run);
            break;
        default:
            // Any other character run (separators, digits, other letters) is kept as literal text.
            lit(p.mid(i, run), run);
            break;
        }
        i += run;
    }
    return out;
}

// -------------------------------------------------------- reader's order

// What a token of a date pattern stands for, as far as the order of a date
// goes.
enum class Role { None, Day, Month, Year, Weekday };

// Only the fields that fix the order of a date have a role; times, quarters, week numbers and
// whole-date tokens have none.
Role roleOf(DateTok kind)
{
    switch (kind) {
    case DateTok::Day: case DateTok::Day2: return Role::Day;
    case DateTok::Month: case DateTok::Month2: case DateTok::MonthAbbr: case DateTok::MonthName: return Role::Month;
    case DateTok::Year2: case DateTok::Year4: return Role::Year;
    case DateTok::DayAbbr: case DateTok::DayName: return Role::Weekday;
    default: return Role::None;
    }
}

// A piece of one of the locale's own date formats: a field, or the text
// between fields.
struct LocalePiece
{
    Role role = Role::None; // None: literal text
    // The literal text; empty for a field.
    QString text;
};

// The locale's date format, written in QLocale's pattern letters, as pieces.
QList<LocalePiece> localePieces(const QString &format)
{
    // Reads a QLocale date format: "dd/MM/yyyy" gives Day, "/", Month, "/", Year.
    QList<LocalePiece> out;
    auto lit = [&](const QString &t) {
        if (!out.isEmpty() && out.last().role == Role::None)
            out.last().text += t;
        else
            out.append({Role::None, t});
    };
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        // "d 'de' MMMM" gives Day, " de ", Month, the spaces merging with the quoted word.
        if (c == QLatin1Char('\'')) {
            // Quoted text; two quotes stand for one.
            QString quoted;
            int j = i + 1;
            while (j < format.size()) {
                if (format.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < format.size() && format.at(j + 1) == QLatin1Char('\'')) {
                        quoted += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                quoted += format.at(j++);
            }
            // Two quotes with nothing between them stand for one quote character.
            lit(j == i + 1 ? QStringLiteral("'") : quoted);
            i = j + 1;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        // In QLocale letters "d" and "dd" are the day, three or more 'd' the weekday, any 'M' run
        // the month and any 'y' run the year; other letters are kept as literal text.
        if (c == QLatin1Char('d'))
            out.append({run <= 2 ? Role::Day : Role::Weekday, {}});
        else if (c == QLatin1Char('M'))
            out.append({Role::Month, {}});
        else if (c == QLatin1Char('y'))
            out.append({Role::Year, {}});
        else
            lit(format.mid(i, run));
        i += run;
    }
    return out;
}

bool hasLetter(const QString &text)
{
    // Used by dropField to tell a word from a separator.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

// Drops a field the pattern does not have from the locale's pieces, with
// the separator that joined it to the rest: the one before it, unless it
// comes first or that text is a word of its own (a year sign, say).
void dropField(QList<LocalePiece> &pieces, qsizetype at)
{
    // For pieces Day "/" Month "/" Year with no year in the pattern, the year and the "/" before
    // it go, leaving Day "/" Month.
    const bool fieldBefore = std::any_of(pieces.cbegin(), pieces.cbegin() + at,
                                         [](const LocalePiece &p) { return p.role != Role::None; });
    if (fieldBefore && at > 0 && pieces.at(at - 1).role == Role::None) {
        const bool word = hasLetter(pieces.at(at - 1).text);
        pieces.removeAt(at);
        // A separator with a letter in it is kept when the field after it is dropped.
        if (!word)
            pieces.removeAt(at - 1);
        return;
    }
    // A field with nothing before it takes the literal that follows it, as in "dddd, " at the
    // start of a long date.
    if (!fieldBefore && at + 1 < pieces.size() && pieces.at(at + 1).role == Role::None)
        pieces.removeAt(at + 1);
    pieces.removeAt(at);
}

// A literal as a pattern writes it.
QString rawLiteral(const QString &text)
{
    // Letters, quotes and backslashes get a backslash so compileDate reads them back as literals:
    // "de" becomes "\d\e", while "/" and spaces stay as they are.
    QString raw;
    for (QChar c : text) {
        if (c.isLetter() || c == QLatin1Char('"') || c == QLatin1Char('\\'))
            raw += QLatin1Char('\\');
        raw += c;
    }
    return raw;
}

// The tokens of a date written month first (month, then day, then any
// year) put in the order of the locale's own dates: its numeric short date
// for a numeric month, its long date for a month name. The pattern keeps
// its fields as they are (digits, year length, names); the text between
// them is the locale's, or the pattern's where the locale has none. A
// pattern that the locale already reads in its order is not touched.
QList<DateToken> readerOrder(const QList<DateToken> &tokens, const QLocale &locale)
{
    // at holds each role's token index and is indexed by Role. With a day-first short format
    // "dd/MM/yyyy", "mm/dd/yyyy" gives order Month, Day, Year against the locale's Day, Month,
    // Year, and is rebuilt as Day2 "/" Month2 "/" Year4.
    std::array<qsizetype, 5> at;
    at.fill(-1);
    qsizetype first = -1, last = -1;
    QList<Role> order;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Role role = roleOf(tokens.at(i).kind);
        if (role == Role::None)
            continue;
        // A field written twice leaves the pattern as it is.
        if (at[size_t(role)] >= 0)
            return tokens; // a field written twice
        at[size_t(role)] = i;
        order.append(role);
        if (first < 0)
            first = i;
        last = i;
    }
    const qsizetype day = at[size_t(Role::Day)], month = at[size_t(Role::Month)], year = at[size_t(Role::Year)];
    // A day and a month are needed, month before day, and any year after the month: "mm/dd/yyyy"
    // and "mmm d" qualify, "yyyy-mm-dd" and "dd/mm" do not.
    if (day < 0 || month < 0 || month > day || (year >= 0 && year < month))
        return tokens; // not month first
    QString separator;
    // The first literal between the first and last fields is kept as the pattern's separator.
    for (qsizetype i = first; i <= last; ++i) {
        const DateTok kind = tokens.at(i).kind;
        if (kind != DateTok::Literal && roleOf(kind) == Role::None)
            return tokens; // a time or another field among the date's
        if (kind == DateTok::Literal && separator.isEmpty())
            separator = tokens.at(i).text;
    }

    const DateTok monthKind = tokens.at(month).kind;
    const bool named = monthKind == DateTok::MonthAbbr || monthKind == DateTok::MonthName;
    // A named month is placed by the locale's long format, a numeric month by its short format.
    QList<LocalePiece> pieces =
        localePieces(locale.dateFormat(named ? QLocale::LongFormat : QLocale::ShortFormat));
    QList<Role> localeOrder;
    // After a drop the indexes have shifted, so the scan and localeOrder start over.
    for (qsizetype i = 0; i < pieces.size();) {
        const Role role = pieces.at(i).role;
        if (role == Role::None) {
            ++i;
        } else if (!order.contains(role)) {
            dropField(pieces, i);
            i = 0;
            localeOrder.clear();
        } else if (localeOrder.contains(role)) {
            return tokens; // the locale writes a field twice
        } else {
            localeOrder.append(role);
            ++i;
        }
    }
    // The pattern stays as it is when the locale lacks one of its fields or already reads the
    // fields in the same order.
    if (localeOrder.size() != order.size() || localeOrder == order)
        return tokens;

    QList<DateToken> date;
    // Locale text becomes escaped literal tokens; fields reuse the pattern's own tokens, so digit
    // counts, year length and names stay as written.
    for (const LocalePiece &piece : pieces) {
        if (piece.role == Role::None) {
            date.append({DateTok::Literal, piece.text, rawLiteral(piece.text)});
            continue;
        }
        // The pattern's separator is put in only where the locale would join two fields with no
        // text between them.
        if (!date.isEmpty() && date.last().kind != DateTok::Literal && !separator.isEmpty())
            date.append({DateTok::Literal, separator, rawLiteral(separator)});
        date.append(tokens.at(at[size_t(piece.role)]));
    }
    // Tokens before the first date field and after the last, such as a time, keep their places.
    return tokens.mid(0, first) + date + tokens.mid(last + 1);
}

// A single digit is written directly; any other value goes through QString::number.
void appendNumber(QString &out, int n)
{
    if (n >= 0 && n < 10) {
        out += QChar(u'0' + n);
        return;
    }
    out += QString::number(n);
}

// Values below 100 are padded to two digits (5 gives "05"); larger ones print in full.
void appendTwo(QString &out, int n)
{
    if (n >= 0 && n < 100) {
        out += QChar(u'0' + n / 10);
        out += QChar(u'0' + n % 10);
        return;
    }
    out += QString::number(n);
}

// Prints each token from the moment's date and time; a time-only value carries the zero date, so
// its date fields print that date.
QString applyDate(const Compiled &c, const Moment &m, bool hasDate, bool hasTime)
{
    const QLocale loc = ReportFormat::locale();
    const QDate &d = m.date;
    const QTime &t = m.time;
    QString out;
    out.reserve(32);
    for (const DateToken &k : c.date) {
        switch (k.kind) {
        case DateTok::Literal: out += k.text; break;
        case DateTok::Day: appendNumber(out, d.day()); break;
        case DateTok::Day2: appendTwo(out, d.day()); break;
        case DateTok::DayAbbr: out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
        case DateTok::DayName: out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat); break;
        case DateTok::ShortDate: out += ReportFormat::shortDate(d); break;
        case DateTok::LongDate: out += ReportFormat::longDate(d); break;
        // Qt numbers Monday 1 to Sunday 7, so the modulo gives Sunday 1, Monday 2 and Saturday 7.
        case DateTok::Weekday: out += QString::number(d.dayOfWeek() % 7 + 1); break; // Sunday = 1
        case DateTok::Week: {
            // Week of the year with weeks starting on Sunday, week 1 holding 1 January.
            const QDate jan1(d.year(), 1, 1);
            // Sunday gives 0. In a year that starts on a Wednesday the offset is 3, so day 4, a
            // Saturday, is in week (3+3)/7+1 = 1 and day 5, a Sunday, in week (4+3)/7+1 = 2.
            const int offset = jan1.dayOfWeek() % 7;
            out += QString::number((d.dayOfYear() - 1 + offset) / 7 + 1);
            break;
        }
        case DateTok::Month: appendNumber(out, d.month()); break;
        case DateTok::Month2: appendTwo(out, d.month()); break;
        case DateTok::MonthAbbr: out += loc.monthName(d.month(), QLocale::ShortFormat); break;
        case DateTok::MonthName: out += loc.monthName(d.month(), QLocale::LongFormat); break;
        case DateTok::Quarter: out += QString::number((d.month() - 1) / 3 + 1); break;
        case DateTok::DayOfYear: out += QString::number(d.dayOfYear()); break;
        // Only the last two digits of the year are printed, always as two digits.
        case DateTok::Year2: appendTwo(out, d.year() % 100); break;
        case DateTok::Year4: out += QString::number(d.year()); break;
        case DateTok::Hour:
        case DateTok::Hour2: {
            int h = t.hour();
            // In twelve-hour form 0 prints as 12 and 13 as 1.
            if (c.twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            if (k.kind == DateTok::Hour)
                appendNumber(out, h);
            else
                appendTwo(out, h);
            break;
        }
        case DateTok::Minute: appendNumber(out, t.minute()); break;
        case DateTok::Minute2: appendTwo(out, t.minute()); break;
        case DateTok::Second: appendNumber(out, t.second()); break;
        case DateTok::Second2: appendTwo(out, t.second()); break;
        case DateTok::LongTime: out += ReportFormat::longTime(t); break;
        // hasDate and hasTime from toMoment choose the parts: a QTime prints its time only, a
        // date-time at midnight its date only.
        case DateTok::General:
            if (hasDate)
                out += ReportFormat::shortDate(d);
            if (hasTime) {
                if (hasDate)
                    out += QLatin1Char(' ');
                out += ReportFormat::longTime(t);
            }
            break;
        // Noon and later count as PM.
        case DateTok::AmPmUpper: out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        case DateTok::AmPmLower: out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"); break;
        case DateTok::APUpper: out += t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P"); break;
        case DateTok::APLower: out += t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p"); break;
        case DateTok::AmPmLocale: out += t.hour() < 12 ? loc.amText() : loc.pmText(); break;
        }
    }
    return out;
}

// Named formats match after trimming and lower-casing; an unknown name comes back unchanged to be
// read as a pattern. "General Number" gives an empty pattern and so general text, and the three
// switch names set special instead.
QString namedPattern(const QString &name, Compiled::Kind *special)
{
    const QString n = name.trimmed().toLower();
    *special = Compiled::Kind::General;
    if (n == QLatin1String("general number")) return QString();
    if (n == QLatin1String("currency")) return QStringLiteral("$#,##0.00;($#,##0.00)");
    if (n == QLatin1String("fixed")) return QStringLiteral("0.00");
    if (n == QLatin1String("standard")) return QStringLiteral("#,##0.00");
    if (n == QLatin1String("percent")) return QStringLiteral("0.00%");
    if (n == QLatin1String("general date")) return QStringLiteral("c");
    if (n == QLatin1String("long date")) return QStringLiteral("dddddd");
    if (n == QLatin1String("medium date")) return QStringLiteral("dd-mmm-yy");
    if (n == QLatin1String("short date")) return QStringLiteral("ddddd");
    if (n == QLatin1String("long time")) return QStringLiteral("ttttt");
    if (n == QLatin1String("medium time")) return QStringLiteral("hh:nn AM/PM");
    if (n == QLatin1String("short time")) return QStringLiteral("hh:nn");
    if (n == QLatin1String("yes/no")) { *special = Compiled::Kind::YesNo; return QString(); }
    if (n == QLatin1String("true/false")) { *special = Compiled::Kind::TrueFalse; return QString(); }
    if (n == QLatin1String("on/off")) { *special = Compiled::Kind::OnOff; return QString(); }
    return name;
}

// Builds the Compiled record for one pattern: a switch kind, General for an empty pattern, a
// reordered date token list, or number sections.
Compiled compile(const QString &pattern)
{
    Compiled c;
    Compiled::Kind special;
    const QString p = namedPattern(pattern, &special);
    if (special != Compiled::Kind::General) {
        c.kind = special;
        return c;
    }
    // An empty pattern, as "General Number" gives, prints as general text.
    if (p.isEmpty())
        return c;
    if (isDatePattern(p)) {
        c.kind = Compiled::Kind::Date;
        // The reorder happens here, at compile time, so the cache holds date patterns already in
        // the locale's order.
        c.date = readerOrder(compileDate(p, &c.twelveHour), ReportFormat::locale());
        return c;
    }
    c.kind = Compiled::Kind::Number;
    // Sections split on ';' outside quotes.
    QString current;
    // "$#,##0.00;($#,##0.00)" gives two sections. Quotes and escapes stay in the section text for
    // compileNumberSection, so a ';' inside quotes does not split.
    for (int i = 0; i < p.size(); ++i) {
        const QChar ch = p.at(i);
        if (ch == QLatin1Char('"')) {
            const int end = int(p.indexOf(QLatin1Char('"'), i + 1));
            // An unclosed quote takes the rest of the pattern into the current section.
            const int stop = end < 0 ? int(p.size()) - 1 : end;
            current += p.mid(i, stop - i + 1);
            i = stop;
        } else if (ch == QLatin1Char('\\') && i + 1 < p.size()) {
            current += p.mid(i, 2);
            ++i;
        } else if (ch == QLatin1Char(';')) {
            c.sections.append(compileNumberSection(current));
            current.clear();
        } else {
            current += ch;
        }
    }
    // The last section is always added, so there is at least one; "0;" gives an empty second
    // section, which applyCompiled treats as absent.
    c.sections.append(compileNumberSection(current));
    return c;
}

// Null values give empty text under any pattern; values that do not fit the pattern's kind print
// as general text.
QString applyCompiled(const Compiled &c, const QVariant &value)
{
    if (isNull(value))
        return QString();
    switch (c.kind) {
    case Compiled::Kind::General:
        return ReportFormat::generalText(value);
    case Compiled::Kind::YesNo:
    case Compiled::Kind::TrueFalse:
    case Compiled::Kind::OnOff: {
        double v;
        // True (-1) and any number not 0 are on, 0 and the text "0" are off; text that is not a
        // number prints as general text.
        if (!toNumber(value, &v))
            return ReportFormat::generalText(value);
        const bool on = v != 0;
        if (c.kind == Compiled::Kind::YesNo)
            return on ? QStringLiteral("Yes") : QStringLiteral("No");
        if (c.kind == Compiled::Kind::TrueFalse)
            return on ? QStringLiteral("True") : QStringLiteral("False");
        return on ? QStringLiteral("On") : QStringLiteral("Off");
    }
    case Compiled::Kind::Date: {
        Moment m;
        bool hasDate, hasTime;
        if (!toMoment(value, &m, &hasDate, &hasTime))
            return ReportFormat::generalText(value);
        return applyDate(c, m, hasDate, hasTime);
    }
    case Compiled::Kind::Number: {
        double v;
        if (!toNumber(value, &v))
            return ReportFormat::generalText(value);
        const NumberSection &first = c.sections.first();
        // Zero uses the third section only when there is one and it has text; otherwise zero
        // prints by the first.
        if (v == 0 && c.sections.size() >= 3 && !c.sections.at(2).empty)
            return applyNumber(c.sections.at(2), 0);
        if (v < 0) {
            // The second section gets the magnitude and no sign, so it writes its own:
            // "$#,##0.00;($#,##0.00)" gives "($5.00)" for -5.
            if (c.sections.size() >= 2 && !c.sections.at(1).empty)
                return applyNumber(c.sections.at(1), -v);
            // With "0.0", -0.04 prints as "0.0", not "-0.0".
            const QString text = applyNumber(first, -v);
            // A value that rounds to zero prints without a sign.
            bool allZero = true;
            for (QChar ch : text)
                if (ch.isDigit() && ch != QLatin1Char('0'))
                    allZero = false;
            return allZero ? text : QLatin1Char('-') + text;
        }
        return applyNumber(first, v);
    }
    }
    return QString();
}

// Compiled patterns are only ever appended, so an index stays valid even when the vector moves its
// elements; Pattern keeps the index for that reason.
std::vector<Compiled> &cache()
{
    static std::vector<Compiled> compiled;
    return compiled;
}

// Keyed by the exact pattern text, so "Fixed" and " fixed" are compiled separately to the same
// result.
QHash<QString, int> &cacheIndex()
{
    static QHash<QString, int> index;
    return index;
}

// Compiles a pattern on its first use and returns its cache index; later calls with the same text
// only look it up.
int compiledIndex(const QString &pattern)
{
    const auto it = cacheIndex().constFind(pattern);
    if (it != cacheIndex().constEnd())
        return *it;
    cache().push_back(compile(pattern));
    const int index = int(cache().size()) - 1;
    cacheIndex().insert(pattern, index);
    return index;
}

} // namespace

// Chosen on the first call and kept for the run; a C or any-language system locale is replaced by
// English (United States).
QLocale ReportFormat::locale()
{
    static const QLocale chosen = [] {
        const QLocale system = QLocale::system();
        if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
            return QLocale(QLocale::English, QLocale::UnitedStates);
        return system;
    }();
    return chosen;
}

// Returns the reordered pattern as text: "mm/dd/yyyy" gives "dd/mm/yyyy" for a locale whose short
// date is day first. The twelve-hour flag is not used here.
QString ReportFormat::inReaderOrder(const QString &pattern, const QLocale &locale)
{
    bool twelveHour = false;
    QString out;
    for (const DateToken &token : readerOrder(compileDate(pattern, &twelveHour), locale))
        out += token.raw;
    return out;
}

QString ReportFormat::inReaderOrder(const QString &pattern)
{
    return inReaderOrder(pattern, locale());
}

// "M/d/yy" becomes "M/d/yyyy"; a format that already has "yyyy" is kept as it is.
QString ReportFormat::shortDateFormat()
{
    QString f = locale().dateFormat(QLocale::ShortFormat);
    // A two-digit year is ambiguous on paper: always four digits.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString ReportFormat::shortDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // The format is fixed on the first call and reused afterwards.
    static const QString pattern = shortDateFormat();
    return locale().toString(date, pattern);
}

QString ReportFormat::longDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return locale().toString(date, QLocale::LongFormat);
}

QString ReportFormat::longTime(const QTime &time)
{
    if (!time.isValid())
        return QString();
    // The pattern is fixed rather than the locale's own; only the AM and PM texts come from the
    // locale, so 14:05:09 gives "2:05:09 PM" in English.
    return locale().toString(time, QStringLiteral("h:mm:ss AP"));
}

// Tries an ISO date, then three numbers in the locale's short-date order, then QLocale's own
// reading of the short format; anything else gives an invalid date.
QDate ReportFormat::parseDate(const QString &input)
{
    const QString text = input.trimmed();
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (d.isValid())
        return d;
    // Three numbers, in the order of the locale's short date ("9/3/2027"
    // is 3 September in en_US and 9 March in en_GB), whatever separates them.
    static const std::array<char, 3> order = [] {
        const QString pattern = locale().dateFormat(QLocale::ShortFormat);
        std::array<std::pair<qsizetype, char>, 3> at = {
            {{pattern.indexOf(QLatin1Char('d')), 'd'}, {pattern.indexOf(QLatin1Char('M')), 'M'},
             {pattern.indexOf(QLatin1Char('y')), 'y'}}};
        std::array<char, 3> fields = {'M', 'd', 'y'};
        if (at[0].first >= 0 && at[1].first >= 0 && at[2].first >= 0) {
            std::sort(at.begin(), at.end());
            fields = {at[0].second, at[1].second, at[2].second};
        }
        return fields;
    }();
    // The first and third numbers may have up to four digits and the middle one up to two; any
    // non-digits separate them, and one trailing non-digit such as a final '.' is allowed.
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,4})\\D+(\\d{1,2})\\D+(\\d{1,4})\\D?$"));
    const QRegularExpressionMatch match = numeric.match(text);
    if (match.hasMatch()) {
        int day = 0, month = 0, year = 0;
        for (int i = 0; i < 3; ++i) {
            const QString part = match.captured(i + 1);
            const int value = part.toInt();
            switch (order[size_t(i)]) {
            case 'd': day = value; break;
            case 'M': month = value; break;
            default:
                year = value;
                if (part.size() <= 2)
                    year += year < 30 ? 2000 : 1900;
                break;
            }
        }
        // Numbers out of range, such as month 13, give an invalid date.
        return QDate(year, month, day);
    }
    // Catches what the numeric form cannot, such as a short format with a month name.
    return locale().toDate(text, locale().dateFormat(QLocale::ShortFormat));
}

// The text of a value with no pattern: text as it is, dates and times in the report's short date
// and fixed time, booleans as True or False, numbers through numberGeneral and any other type
// through toString.
QString ReportFormat::generalText(const QVariant &value)
{
    if (isNull(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDate:
        return shortDate(value.toDate());
    case QMetaType::QTime:
        return longTime(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at midnight prints as its date alone.
        if (dt.time() == QTime(0, 0))
            return shortDate(dt.date());
        return shortDate(dt.date()) + QLatin1Char(' ') + longTime(dt.time());
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        if (isNumberType(value))
            return numberGeneral(value.toDouble());
        return value.toString();
    }
}

// Looks the pattern up in the cache on each call; code that formats many values with one pattern
// can keep a Pattern instead.
QString ReportFormat::format(const QVariant &value, const QString &pattern)
{
    return Pattern(pattern).apply(value);
}

// An empty pattern never touches the cache and is marked -1.
ReportFormat::Pattern::Pattern(const QString &pattern)
    : m_index(pattern.isEmpty() ? -1 : compiledIndex(pattern))
{
}

// -1 means no pattern, so the value prints as general text.
QString ReportFormat::Pattern::apply(const QVariant &value) const
{
    if (m_index < 0)
        return generalText(value);
    return applyCompiled(cache()[size_t(m_index)], value);
}
