// Every box that shows an amount, a count or a date, in every window, under
// the locale the test runs in (en_US, en_GB, de_DE): the widest value the
// box takes shows whole in the box's font, within the part of the box a
// line edit writes its text in (its frame, text margins and own side
// margins off, the text cursor's pixel and the font's overhangs counted),
// so that nothing is scrolled out of sight once the user leaves the box.
//
// The widest value of a number box is as many of the widest digit (or "$")
// as the box takes characters (a count's five where the box has no limit of
// its own), or, for a box that shows its amount in a form
// of its own, that form of the largest figure whose form the box holds. The
// widest value of a date or time box is the widest its display form writes
// over a whole year, and over every minute of a day.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "shared/Format.h"
#include "shell/EntryForm.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Money.h"
#include "zelvo/testing/Fixture.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

#include <cmath>

namespace {

// The boxes of each window that show an amount or a count (a date or time
// box is found by its kind).
struct NumberBoxes
{
    const char *window;
    QStringList boxes;
};

const QList<NumberBoxes> &numberBoxes()
{
    static const QList<NumberBoxes> table = {
        {"frmAddVisit",
         {"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(4)", "txtBox(5)", "txtBox(6)", "txtBox(7)",
          "txtBox(8)", "txtBox(9)", "txtBox(12)"}},
        {"frmUpdateDepartures",
         {"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(4)", "txtBox(5)", "txtBox(6)", "txtBox(7)",
          "txtBox(8)", "txtBagFee"}},
        {"frmAddContract",
         {"txtBox(3)", "txtBox(4)", "txtBox(5)", "txtBox(6)", "txtBox(7)", "txtBox(8)", "txtBox(9)", "txtBox(10)",
          "txtBox(12)"}},
        {"frmPrintContract",
         {"txtBox(3)", "txtBox(4)", "txtBox(5)", "txtBox(6)", "txtBox(7)", "txtBox(8)", "txtBox(9)", "txtBox(10)",
          "txtBox(12)"}},
        {"frmAddEvent",
         {"txtBox(12)", "txtBox(13)", "txtBox(14)", "txtBox(15)", "txtBox(18)", "txtBox(19)", "txtBox(21)",
          "txtBox(23)"}},
        {"frmAddNewGroup", {"txtBox(8)"}},
        {"frmUpdateGroup", {"txtBox(11)"}},
        {"frmAddPackage", {"txtBox(2)"}},
        {"frmUpdatePackage", {"txtBox(1)"}},
        {"frmAddCasino", {"txtBox(24)", "txtBox(25)"}},
        {"frmUpdateCasino", {"txtBox(24)", "txtBox(25)"}},
    };
    return table;
}

// The part of a line edit its text is written in, as QLineEdit paints it:
// the contents of its frame, less its text margins and the two pixels it
// keeps on either side.
int textWidth(QLineEdit *line)
{
    QStyleOptionFrame option;
    option.initFrom(line);
    option.rect = line->rect();
    option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (line->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
    constexpr int sideMargin = 2;
    return contents.marginsRemoved(line->textMargins()).width() - 2 * sideMargin;
}

// The pixels a text needs in the line edit to show whole without scrolling:
// its advance, the cursor's pixel after it, and the font's overhangs.
int neededWidth(const QLineEdit *line, const QString &text)
{
    const QFontMetrics metrics(line->font());
    return metrics.horizontalAdvance(text) + 1 + std::max(0, -metrics.minLeftBearing())
           + std::max(0, -metrics.minRightBearing());
}

QString widest(const QLineEdit *line, const QStringList &texts)
{
    const QFontMetrics metrics(line->font());
    QString wide;
    for (const QString &text : texts)
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(wide))
            wide = text;
    return wide;
}

QString widestNumber(QLineEdit *line)
{
    const int limit = EntryForm::characterLimit(line);
    const QString form = line->property("amountForm").toString();
    if (!form.isEmpty()) {
        for (int digits = limit; digits > 0; --digits) {
            const QString shown = ReportFormat::format(Money::roundToCents(std::pow(10.0, digits) - 0.01), form);
            if (shown.size() <= limit)
                return shown;
        }
        return QString();
    }
    // A box with no limit of its own is a count's: at most 32767.
    constexpr int countDigits = 5;
    QStringList characters;
    for (const QChar c : QStringLiteral("9876543210$"))
        characters << QString(c);
    return QString(limit > 0 ? limit : countDigits, widest(line, characters).at(0));
}

QString widestDate(const QDateTimeEdit *box)
{
    QStringList dates;
    for (QDate day(2000, 1, 1); day.year() == 2000; day = day.addDays(1))
        dates << box->locale().toString(day, box->displayFormat());
    const QLineEdit *line = box->findChild<QLineEdit *>();
    if (!box->displayedSections().testAnyFlags(QDateTimeEdit::TimeSections_Mask))
        return widest(line, dates);
    // Every minute of the widest day (a time box shows no day at all).
    QDate wideDay(2000, 1, 1);
    int wideWidth = -1;
    for (QDate day(2000, 1, 1); day.year() == 2000; day = day.addDays(1)) {
        const int width = QFontMetrics(line->font()).horizontalAdvance(box->locale().toString(day, box->displayFormat()));
        if (width > wideWidth) {
            wideWidth = width;
            wideDay = day;
        }
    }
    QStringList times;
    for (int minute = 0; minute < 24 * 60; ++minute)
        times << box->locale().toString(QDateTime(wideDay, QTime(minute / 60, minute % 60)), box->displayFormat());
    return widest(line, times);
}

// Lays a box out as it is shown, even one its window hides for now.
void laidOut(QWidget *box)
{
    QResizeEvent resized(box->size(), box->size());
    QCoreApplication::sendEvent(box, &resized);
}

struct Measure
{
    QString box;
    QString text;
    int needed = 0;
    int has = 0;
};

Measure measure(const QString &name, QLineEdit *line, const QString &text)
{
    return {name, text, neededWidth(line, text), textWidth(line)};
}

} // namespace

class TestBoxWidths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerModules();
        registerShellWindows();
    }

    void cleanup()
    {
        AppTestKit::releaseWindows();
    }

    // Each window's boxes of amounts, counts and dates show their widest
    // values whole.
    void widestValueShowsWhole_data()
    {
        AppTestKit::rowPerWindow();
    }
    void widestValueShowsWhole()
    {
        QFETCH(QString, window);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        frmMain main;
        main.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        QList<Measure> measures;
        QStringList missing;
        AppTestKit::whileShown(window, [&](QWidget *shown) {
            for (const NumberBoxes &entry : numberBoxes()) {
                if (window != QLatin1String(entry.window))
                    continue;
                for (const QString &name : entry.boxes) {
                    auto *line = shown->findChild<QLineEdit *>(name);
                    if (!line) {
                        missing << name;
                        continue;
                    }
                    measures << measure(name, line, widestNumber(line));
                }
            }
            for (QDateTimeEdit *box : shown->findChildren<QDateTimeEdit *>()) {
                laidOut(box);
                auto *line = box->findChild<QLineEdit *>();
                measures << measure(box->objectName(), line, widestDate(box));
            }
        });
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no such box: ") + missing.join(QStringLiteral(", "))));

        QStringList cut;
        for (const Measure &m : measures) {
            if (qEnvironmentVariableIsSet("ORVANTA_LIST_WIDTHS"))
                qInfo("%s %s: \"%s\" needs %d, has %d", qPrintable(window), qPrintable(m.box), qPrintable(m.text),
                      m.needed, m.has);
            if (m.text.isEmpty() || m.needed > m.has)
                cut << QStringLiteral("%1: \"%2\" needs %3 pixels, has %4").arg(m.box, m.text).arg(m.needed).arg(m.has);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestBoxWidths)
#include "test_boxWidths.moc"
