// Dates and times typed into every date and time box of the program, as a
// typist types them: in the form the box shows, with two-digit or one-digit
// parts, with separators or none. The box shows what is typed, takes that
// date and no other, refuses a date that does not exist or lies outside its
// range with a message naming it, and one Tab leaves it.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/DateTyping.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QtTest>

namespace {

// Every date and time box of the program, by window. The test `complete`
// finds any box missing here.
const QList<std::pair<QString, QStringList>> &allBoxes()
{
    static const QList<std::pair<QString, QStringList>> boxes = {
        {"frmAddNewGroup", {"datBox"}},
        {"frmAddVisit", {"datPik(0)", "datPik(1)"}},
        {"frmUpdateDepartures", {"datBox(0)", "timBox(0)", "datBox(1)", "timBox(1)"}},
        {"frmAddPackage", {"datPik(0)", "datPik(1)"}},
        {"frmUpdatePackage", {"datPik(0)", "datPik(1)"}},
        {"frmAddTransport", {"datBox(0)", "datBox(1)"}},
        {"frmUpdateTransCo", {"datBox(0)", "datBox(1)"}},
        {"frmAddContract", {"datBox(0)", "datBox(1)", "datBox(2)", "datBox(3)"}},
        {"frmPrintContract", {"datBox(0)", "datBox(1)"}},
        {"frmAddEvent",
         {"datBox(0)", "datBox(1)", "datBox(2)", "datBox(3)", "datBox(4)", "datBox(5)", "datBox(6)", "datBox(7)"}},
        {"frmArrivalProfile", {"datBox"}},
        {"frmHotelArrivals", {"datBox"}},
        {"frmDepartByDate", {"datBox"}},
    };
    return boxes;
}

bool isTimeBox(const QDateTimeEdit *box)
{
    return !(box->displayedSections() & QDateTimeEdit::DateSections_Mask);
}

// A date as a typist types it in the box's form: its order and separator,
// parts of two digits or as few as they need, or digits only.
enum class Parts { TwoDigits, OneDigit, NoSeparators };
QString typedDate(const QDate &date, const QString &format, Parts parts)
{
    QString out;
    QChar separator;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        i += run;
        if (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y')) {
            if (separator.isNull())
                separator = c;
            continue;
        }
        if (!out.isEmpty() && parts != Parts::NoSeparators)
            out += separator;
        const int value = c == QLatin1Char('d') ? date.day() : c == QLatin1Char('M') ? date.month() : date.year();
        const int width = c == QLatin1Char('y') ? 4 : parts == Parts::OneDigit ? 1 : 2;
        out += QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    }
    return out;
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

bool inside(const QWidget *box, const QWidget *widget)
{
    return widget && (widget == box || box->isAncestorOf(widget));
}

// Types the text into the box from the keyboard, entered with Tab, and
// leaves it with Tab.
void typeAndLeave(QDateTimeEdit *box, const QString &text)
{
    if (box->hasFocus())
        box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(box, text);
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("qt_spinbox_lineedit"))->text(), text);
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// The refusal of a typed text: one box naming the date box, the focus back
// in it with the text as typed, its value as before. Esc then puts the
// value back on show.
void checkRefused(QDateTimeEdit *box, const QString &text, const QDateTime &before)
{
    const QList<MsgBox::Box> shown = MsgBox::Script::shown();
    QCOMPARE(shown.size(), 1);
    // The box as its caption reads, without the "* " of a box to fill in.
    QString name = box->accessibleName();
    if (name.startsWith(QLatin1String("* ")))
        name = name.mid(2);
    QVERIFY2(shown.first().text.contains(QLatin1String("the ") + name + QLatin1String(" box"), Qt::CaseInsensitive),
             qPrintable(shown.first().text));
    QVERIFY2(shown.first().text.contains(text), qPrintable(shown.first().text));
    QVERIFY(inside(box, focused()));
    QCOMPARE(box->dateTime(), before);
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("qt_spinbox_lineedit"))->text(), text);
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(box->dateTime(), before);
    QCOMPARE(box->text(), QLocale().toString(before, box->displayFormat()));
    MsgBox::Script::clearShown();
}

void checkDateBox(QDateTimeEdit *box)
{
    const QString format = box->displayFormat();
    const auto within = [box](const QDate &d) { return qBound(box->minimumDate(), d, box->maximumDate()); };
    struct Case
    {
        Parts parts;
        QDate date;
    };
    // 25 November and 3 July: parts of two digits, and of one.
    const QList<Case> cases = {{Parts::TwoDigits, within(QDate(2027, 11, 25))},
                               {Parts::OneDigit, within(QDate(2027, 7, 3))},
                               {Parts::NoSeparators, within(QDate(2027, 11, 26))}};
    for (const Case &c : cases) {
        const QString text = typedDate(c.date, format, c.parts);
        typeAndLeave(box, text);
        QCOMPARE(box->date(), c.date);
        QVERIFY2(!inside(box, focused()), "one Tab leaves the box");
        QVERIFY(MsgBox::Script::shown().isEmpty());
        // Shift+Tab comes back to the box, and one more leaves it again.
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(inside(box, focused()), "Shift+Tab comes back");
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(!inside(box, focused()), "one Shift+Tab leaves the box");
    }

    // A day that does not exist, and a date before the box's range.
    const QDateTime before = box->dateTime();
    const QString nonsense = typedDate(QDate(2027, 2, 1), format, Parts::TwoDigits)
                                 .replace(QStringLiteral("01"), QStringLiteral("30"));
    typeAndLeave(box, nonsense);
    checkRefused(box, nonsense, before);
    const QString early = typedDate(box->minimumDate().addDays(-1), format, Parts::TwoDigits);
    typeAndLeave(box, early);
    checkRefused(box, early, before);
}

void checkTimeBox(QDateTimeEdit *box)
{
    const QString format = box->displayFormat();
    const QString withZero = format.startsWith(QLatin1String("hh")) ? QStringLiteral("08:05 PM")
                                                                      : QStringLiteral("8:05 PM");
    for (const QString &text : {withZero, QStringLiteral("0805PM"), QStringLiteral("20:05")}) {
        box->setTime(QTime(9, 0));
        typeAndLeave(box, text);
        QCOMPARE(box->time(), QTime(20, 5));
        QVERIFY2(!inside(box, focused()), "one Tab leaves the box");
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }
    const QDateTime before = box->dateTime();
    for (const QString &text : {QStringLiteral("13:75"), QStringLiteral("25:00")}) {
        typeAndLeave(box, text);
        checkRefused(box, text, before);
    }
}

} // namespace

class TestDateTyping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModules(); }

    void cleanup()
    {
        MsgBox::Script::end();
        AppTestKit::releaseWindows();
    }

    void reading_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate none;
        QTest::newRow("US two digits") << "M/d/yyyy" << "06/30/2027" << QDate(2027, 6, 30);
        QTest::newRow("US one digit") << "M/d/yyyy" << "1/5/2027" << QDate(2027, 1, 5);
        QTest::newRow("US digits only") << "M/d/yyyy" << "12152026" << QDate(2026, 12, 15);
        QTest::newRow("US with dashes") << "M-d-yyyy" << "12-31-2026" << QDate(2026, 12, 31);
        QTest::newRow("GB day first") << "dd/MM/yyyy" << "29/12/2026" << QDate(2026, 12, 29);
        QTest::newRow("GB one digit") << "dd/MM/yyyy" << "5/1/2027" << QDate(2027, 1, 5);
        QTest::newRow("DE dots") << "dd.MM.yyyy" << "05.01.2027" << QDate(2027, 1, 5);
        QTest::newRow("DE closing dot") << "dd.MM.yyyy" << "05.01.2027." << QDate(2027, 1, 5);
        QTest::newRow("DE digits only") << "dd.MM.yyyy" << "05012027" << QDate(2027, 1, 5);
        QTest::newRow("two-digit year where the form has two") << "M/d/yy" << "1/5/27" << QDate(2027, 1, 5);
        QTest::newRow("February 30") << "M/d/yyyy" << "02/30/2027" << none;
        QTest::newRow("month 13") << "dd/MM/yyyy" << "01/13/2027" << none;
        QTest::newRow("two-digit year in a four-digit form") << "M/d/yyyy" << "1/5/27" << none;
        QTest::newRow("three-digit day") << "M/d/yyyy" << "1/005/2027" << none;
        QTest::newRow("digits only, one short") << "M/d/yyyy" << "1152026" << none;
        QTest::newRow("two parts") << "M/d/yyyy" << "12/2026" << none;
        QTest::newRow("two separators together") << "M/d/yyyy" << "12//15/2026" << none;
        QTest::newRow("a letter") << "M/d/yyyy" << "12/l5/2026" << none;
        QTest::newRow("empty") << "M/d/yyyy" << "" << none;
    }
    void reading()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        const std::optional<QDate> read = DateTyping::readDate(typed, format);
        QCOMPARE(read.value_or(QDate()), date);
    }

    void readingTimes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("time");
        const QTime none;
        QTest::newRow("as shown") << "h:mm AP" << "8:30 PM" << QTime(20, 30);
        QTest::newRow("two-digit hour") << "hh:mm AP" << "08:30 am" << QTime(8, 30);
        QTest::newRow("digits and a letter") << "h:mm AP" << "830p" << QTime(20, 30);
        QTest::newRow("noon") << "h:mm AP" << "12:00 PM" << QTime(12, 0);
        QTest::newRow("midnight") << "h:mm AP" << "12:00 AM" << QTime(0, 0);
        QTest::newRow("a whole hour") << "h:mm AP" << "9 am" << QTime(9, 0);
        QTest::newRow("on the 24-hour clock") << "h:mm AP" << "20:30" << QTime(20, 30);
        QTest::newRow("24-hour form") << "HH:mm" << "0745" << QTime(7, 45);
        QTest::newRow("hour 25") << "h:mm AP" << "25:00" << none;
        QTest::newRow("minute 75") << "h:mm AP" << "1:75 PM" << none;
        QTest::newRow("13 PM") << "h:mm AP" << "13:00 PM" << none;
        QTest::newRow("one-digit minutes") << "h:mm AP" << "8:3 PM" << none;
        QTest::newRow("AM in a 24-hour form") << "HH:mm" << "8:30 AM" << none;
    }
    void readingTimes()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QTime, time);
        const std::optional<QTime> read = DateTyping::readTime(typed, format);
        QCOMPARE(read.value_or(QTime()), time);
    }

    // Every date and time box of the program, in its window as the menu
    // opens it.
    void everyBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        for (const auto &[window, boxes] : allBoxes())
            for (const QString &box : boxes)
                QTest::newRow(qPrintable(window + QLatin1Char(' ') + box)) << window << box;
    }
    void everyBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        MsgBox::Script::respond([](const MsgBox::Box &shown) { return MsgBox::defaultAnswer(shown); });
        AppTestKit::whileShown(window, [&](QWidget *shown) {
            MsgBox::Script::clearShown();
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown->window()));
            auto *dateBox = shown->findChild<QDateTimeEdit *>(box);
            QVERIFY2(dateBox, qPrintable(box));
            // A box the window keeps shut until a record is picked is opened
            // for the typing: what is tested is the box.
            for (QWidget *w = dateBox; w && w != shown; w = w->parentWidget())
                w->setEnabled(true);
            QVERIFY(!dateBox->accessibleName().isEmpty());
            if (isTimeBox(dateBox))
                checkTimeBox(dateBox);
            else
                checkDateBox(dateBox);
        });
    }

    // The table above holds every date and time box of every window.
    void complete()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmMain main;
        main.show();
        MsgBox::Script::respond([](const MsgBox::Box &shown) { return MsgBox::defaultAnswer(shown); });
        QStringList missing;
        for (const QString &window : WindowRegistry::windows()) {
            QStringList listed;
            for (const auto &[name, boxes] : allBoxes())
                if (name == window)
                    listed = boxes;
            AppTestKit::whileShown(window, [&](QWidget *shown) {
                for (const QDateTimeEdit *box : shown->findChildren<QDateTimeEdit *>())
                    if (!listed.contains(box->objectName()))
                        missing << window + QLatin1Char(' ') + box->objectName();
            });
            WindowRegistry::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
    }
};

QTEST_MAIN(TestDateTyping)
#include "test_dateTyping.moc"
