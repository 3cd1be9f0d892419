// The shared machinery of the data-entry windows: indexed names, the Enter
// chain, the cancel key, focus colours and default buttons, masked boxes,
// numbers from texts, the rule table and the save pattern.
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "shared/ErrorLog.h"
#include "shell/EntryForm.h"
#include "shell/EntryRules.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "support/LocaleForms.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace {

// A one-line box of the window, of that limit and name, set up as windows set theirs.
QLineEdit *limitedBox(QWidget *window, int limit, const QString &name)
{
    // The limit and the accessible name are set before oneLineBoxes runs on the window. textFault
    // later reads both when it words a refusal.
    auto *box = new QLineEdit(window);
    box->setMaxLength(limit);
    box->setAccessibleName(name);
    EntryForm::oneLineBoxes(window);
    return box;
}

// The data that the rule predicates in rulesFindTheFirstBroken and ruleWithItsOwnBox read.
struct Input
{
    QString name;
    QString date;
};

// A small window: three inputs in a chain, a notes box, a check box, an
// editable combo box and two buttons.
struct Form
{
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QComboBox *city = new QComboBox(&window);
    QLineEdit *phone = new QLineEdit(&window);
    QCheckBox *check = new QCheckBox(QStringLiteral("Check"), &window);
    QTextEdit *notes = new QTextEdit(&window);
    QLabel *caption = new QLabel(QStringLiteral("Name"), &window);
    QPushButton *search = new QPushButton(QStringLiteral("Search"), &window);
    QPushButton *other = new QPushButton(QStringLiteral("Other"), &window);

    Form()
    {
        // Names are given with an underscore and an index. nameIndexedControls rewrites them into
        // the "txtBox(0)" form that indexedNames and the rule table look up.
        first->setObjectName(QStringLiteral("txtBox_0"));
        city->setObjectName(QStringLiteral("cboBox_2"));
        phone->setObjectName(QStringLiteral("mskBox_1"));
        city->setEditable(true);
        phone->setInputMask(QStringLiteral("000-0000;_"));
        EntryForm::nameIndexedControls(&window);
        // Each pair is (from, to), and Enter in the first control moves focus to the second. notes
        // is a target but never a source, so Enter inside it stays a new line.
        EntryForm::enterChain({{first, city}, {city, phone}, {phone, check}, {check, notes}});
        // The window is shown and activated, and the constructor waits for it to become active,
        // because the focus checks rely on QApplication::focusWidget in an active window.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

class TestEntryForm : public QObject
{
    Q_OBJECT

private slots:
    void indexedNames()
    {
        Form f;
        QCOMPARE(f.first->objectName(), QStringLiteral("txtBox(0)"));
        QCOMPARE(f.window.findChild<QComboBox *>(QStringLiteral("cboBox(2)")), f.city);
        QCOMPARE(f.window.findChild<QLineEdit *>(QStringLiteral("mskBox(1)")), f.phone);
    }

    // Both Return and keypad Enter move along the chain. "Reno" typed in the editable combo box
    // stays its text but is not added as an item, so the count stays 0.
    void enterMovesAlongTheChain()
    {
        Form f;
        f.first->setFocus();
        QTest::keyClick(f.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.city);
        // Typed city text stays out of the list.
        QTest::keyClicks(f.city, QStringLiteral("Reno"));
        QTest::keyClick(f.city, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), f.phone);
        QCOMPARE(f.city->count(), 0);
        QCOMPARE(f.city->currentText(), QStringLiteral("Reno"));
        QTest::keyClick(f.phone, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.check);
        QTest::keyClick(f.check, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.notes);
        // Not in the chain: Enter is the notes box's own, a new line.
        QTest::keyClicks(f.notes, QStringLiteral("a"));
        QTest::keyClick(f.notes, Qt::Key_Return);
        QTest::keyClicks(f.notes, QStringLiteral("b"));
        QCOMPARE(f.notes->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(QApplication::focusWidget(), f.notes);
    }

    // The action given to escapeRuns fires for Escape pressed in a line edit and in a combo box,
    // once each, so runs reaches 2.
    void escapeRunsTheCancelAction()
    {
        Form f;
        int runs = 0;
        EntryForm::escapeRuns(&f.window, [&runs] { ++runs; });
        f.phone->setFocus();
        QTest::keyClick(f.phone, Qt::Key_Escape);
        f.city->setFocus();
        QTest::keyClick(f.city, Qt::Key_Escape);
        QCOMPARE(runs, 2);
    }

    // While first has focus, its caption turns red and the listed button turns green without
    // becoming the default. Moving on to check puts the caption back to black and the button to
    // light grey, and colours check's own text blue. Leaving check turns that text black again.
    void focusColoursCaptionsAndButtons()
    {
        Form f;
        EntryForm::highlightOnFocus(f.first, {.label = f.caption, .buttons = {f.search}});
        EntryForm::highlightOnFocus(f.check, {.label = f.check, .labelColour = FocusColours::Blue});
        // Focus goes to notes first so that focusing first is a real change of focus and the
        // highlighting runs.
        f.notes->setFocus();
        f.first->setFocus();
        QCOMPARE(EntryForm::captionColour(f.caption), EntryForm::Red);
        QCOMPARE(FocusColours::backColour(f.search), FocusColours::Green);
        QVERIFY(!f.search->isDefault());
        f.check->setFocus();
        QCOMPARE(EntryForm::captionColour(f.caption), FocusColours::Black);
        QCOMPARE(FocusColours::backColour(f.search), FocusColours::LightGrey);
        QCOMPARE(EntryForm::captionColour(f.check), FocusColours::Blue);
        f.notes->setFocus();
        QCOMPARE(EntryForm::captionColour(f.check), FocusColours::Black);
    }

    // Focusing a box makes its defaultButton the window's default and takes default status from
    // the other button.
    void focusMakesTheDefaultButton()
    {
        Form f;
        EntryForm::highlightOnFocus(f.first, {.defaultButton = f.search});
        EntryForm::highlightOnFocus(f.phone, {.defaultButton = f.other});
        f.phone->setFocus();
        QVERIFY(f.other->isDefault());
        f.first->setFocus();
        QVERIFY(f.search->isDefault());
        QVERIFY(!f.other->isDefault());
    }

    // The caret is left at 6 and focus then comes in by Tab. caretToStart must move the caret to 0
    // with nothing selected.
    void caretGoesToTheStartOfTheMask()
    {
        Form f;
        EntryForm::highlightOnFocus(f.phone, {.caretToStart = true});
        f.phone->setText(QStringLiteral("5551234"));
        f.phone->setCursorPosition(6);
        f.first->setFocus();
        f.phone->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.phone->cursorPosition(), 0);
        QVERIFY(!f.phone->hasSelectedText());
    }

    // A text given while the user is elsewhere shows from its start, in a
    // box and in a combo box, also after a choice from the list; what the
    // user types keeps the caret where it is.
    void longTextsShowFromTheStart()
    {
        Form f;
        // Narrow widths make the long place name overflow, so where the caret sits decides which
        // end shows.
        f.first->setFixedWidth(60);
        f.city->setFixedWidth(80);
        EntryForm::showFromTheStart(&f.window);
        const QString place = QStringLiteral("Fresh Meadows, NY - 11365");
        f.notes->setFocus();
        f.first->setText(place);
        QCOMPARE(f.first->cursorPosition(), 0);
        // setCurrentText on an unfocused combo box puts its line edit's caret at 0, just as
        // setText does for a line edit.
        f.city->setCurrentText(place);
        QCOMPARE(f.city->lineEdit()->cursorPosition(), 0);
        // The text it holds already, given again.
        f.city->setCurrentText(place);
        QCOMPARE(f.city->lineEdit()->cursorPosition(), 0);
        f.city->addItems({QStringLiteral("Reno, NV - 89501"), place});
        f.city->setFocus();
        // A choice from the list while the combo box has focus also leaves the caret at the start.
        f.city->setCurrentIndex(1);
        QCOMPARE(f.city->lineEdit()->cursorPosition(), 0);
        f.first->setFocus();
        f.first->clear();
        QTest::keyClicks(f.first, QStringLiteral("Reno"));
        // Typed text keeps the caret after the last key: four letters leave it at 4.
        QCOMPARE(f.first->cursorPosition(), 4);
        // Keys sent to a box without the focus are typed in their order.
        f.notes->setFocus();
        f.first->clear();
        QTest::keyClicks(f.first, QStringLiteral("Reno"));
        QCOMPARE(f.first->text(), QStringLiteral("Reno"));
    }

    // A drop-down list opens as wide as its widest entry, filled before or
    // after the window is set up, and narrows again when emptied.
    void dropDownsFitTheirEntries()
    {
        // packages gets one item before fitDropDowns and more afterwards, and city gets all of its
        // items afterwards. Both open wider than needed, the pixel width of the longest entry in
        // the view's font. After the list is emptied and refilled with a short entry, the view's
        // minimum width falls back below needed.
        Form f;
        auto *packages = new QComboBox(&f.window);
        packages->setFixedWidth(80);
        packages->addItem(QStringLiteral("NO OFFER"));
        f.city->setFixedWidth(80);
        EntryForm::fitDropDowns(&f.window);
        const QString longest = QStringLiteral("DINNER BUFFET AND PLAY FOR TWO");
        packages->addItems({longest, QStringLiteral("GOLD PLAY")});
        f.city->addItem(longest);
        const int needed = QFontMetrics(packages->view()->font()).horizontalAdvance(longest);
        for (QComboBox *box : {packages, f.city}) {
            box->showPopup();
            QVERIFY2(box->view()->width() > needed,
                     qPrintable(QStringLiteral("%1 for %2").arg(box->view()->width()).arg(needed)));
            box->hidePopup();
        }
        packages->clear();
        packages->addItem(QStringLiteral("NO OFFER"));
        QVERIFY(packages->view()->minimumWidth() < needed);
    }

    // A box at the right of its caption stands inside its coloured
    // background, a few pixels in from the edge; it is still drawn whole.
    void rightHandBoxStandsInsideItsBackground()
    {
        QWidget window;
        auto *box = new QCheckBox(QStringLiteral(" Transportation"), &window);
        // Right-to-left places the check box's indicator at the right-hand end.
        box->setLayoutDirection(Qt::RightToLeft);
        box->setGeometry(0, 0, 200, 20);
        box->setAutoFillBackground(true);
        const QColor background(0xFF, 0xFF, 0xDC);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Button, background);
        box->setPalette(palette);
        EntryForm::insetRightHandBoxes(&window);
        const QImage image = box->grab().toImage();
        const auto colourAt = [&image](int x) { return QColor(image.pixel(x, image.height() / 2)); };
        // For the 200-pixel box, columns 197 to 199 must show the background, while some column
        // from 176 to 196 must be drawn in another colour.
        for (int x = image.width() - 3; x < image.width(); ++x)
            QCOMPARE(colourAt(x), background);
        int drawn = 0;
        for (int x = image.width() - 24; x < image.width() - 3; ++x)
            drawn += colourAt(x) != background ? 1 : 0;
        QVERIFY(drawn > 0);
    }

    // fixedSingleBorder pins the minimum and maximum size to the current size, removes the
    // maximise button and keeps the close button.
    void fixedSingleBorder()
    {
        QWidget window;
        window.resize(320, 200);
        EntryForm::fixedSingleBorder(&window);
        QCOMPARE(window.minimumSize(), QSize(320, 200));
        QCOMPARE(window.maximumSize(), QSize(320, 200));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);

        // Inside a child-window frame, the frame loses its maximise button too.
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        auto *inner = new QWidget;
        inner->resize(300, 150);
        EntryForm::fixedSingleBorder(inner);
        // Inside a QMdiSubWindow the missing maximise hint shows on the frame, and the inner
        // widget keeps its 300 by 150 size.
        QMdiSubWindow *frame = area.addSubWindow(inner);
        frame->show();
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(frame->isVisible());
        QCOMPARE(inner->size(), QSize(300, 150));
    }

    // value is what maskedText returns and count is what typedCount returns. A trailing literal
    // with nothing after it is dropped: "555" reads "555", not "555-". Literals are not counted,
    // so "55512" reads "555-12" with a count of 5. Without a mask the text comes back as it is,
    // blanks included, and its count is 6.
    void maskedReading_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("nothing typed") << "000-0000;_" << "" << "" << 0;
        QTest::newRow("partial") << "000-0000;_" << "55512" << "555-12" << 5;
        QTest::newRow("up to the literal") << "000-0000;_" << "555" << "555" << 3;
        QTest::newRow("full") << "000-0000;_" << "5551234" << "555-1234" << 7;
        QTest::newRow("area code") << "000;_" << "702" << "702" << 3;
        QTest::newRow("fax empty") << "000-000-0000;_" << "" << "" << 0;
        QTest::newRow("fax full") << "000-000-0000;_" << "7025551234" << "702-555-1234" << 10;
        QTest::newRow("no mask") << "" << " text " << " text " << 6;
    }

    void maskedReading()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QLineEdit box;
        box.setInputMask(mask);
        // The caret starts at 0 so the keys fill the mask from its first position.
        box.setCursorPosition(0);
        QTest::keyClicks(&box, typed);
        QTEST(EntryForm::maskedText(&box), "value");
        QTEST(EntryForm::typedCount(&box), "count");
    }

    void maskedReadingKeepsGaps()
    {
        // A position left out in the middle is left out of the value too.
        QLineEdit box;
        box.setInputMask(QStringLiteral("000-0000;_"));
        box.setCursorPosition(0);
        QTest::keyClicks(&box, QStringLiteral("555"));
        box.setCursorPosition(5);
        QTest::keyClicks(&box, QStringLiteral("2"));
        // "_" marks an empty position. Only the filled positions and the literal between them make
        // the value: "555-2" with 4 typed.
        QCOMPARE(box.displayText(), QStringLiteral("555-_2__"));
        QCOMPARE(EntryForm::maskedText(&box), QStringLiteral("555-2"));
        QCOMPARE(EntryForm::typedCount(&box), 4);
    }

    // A whole of -1 expects wholeNumber to throw TypeMismatch, and -2 expects OverflowError.
    // Halves round to even: 12.5 gives 12 and 13.5 gives 14. 32767 is accepted and 32768
    // overflows. A dollar sign is taken in any locale, as is the locale's own currency sign. In
    // de_DE, "1.234" reads as 1234, but "2.50" is not numeric because the point is not where a
    // digit group would put it.
    void numbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<int>("whole"); // -1: not numeric; -2: overflow
        QTest::newRow("plain") << "en_US" << "250" << true << 250;
        QTest::newRow("blanks around") << "en_US" << "  42 " << true << 42;
        QTest::newRow("empty") << "en_US" << "" << false << -1;
        QTest::newRow("blanks only") << "en_US" << "   " << false << -1;
        QTest::newRow("letters") << "en_US" << "abc" << false << -1;
        QTest::newRow("number then letters") << "en_US" << "12ab" << false << -1;
        QTest::newRow("half to even down") << "en_US" << "12.5" << true << 12;
        QTest::newRow("half to even up") << "en_US" << "13.5" << true << 14;
        QTest::newRow("group separator") << "en_US" << "1,234" << true << 1234;
        QTest::newRow("currency") << "en_US" << "$12" << true << 12;
        QTest::newRow("sign") << "en_US" << "-7" << true << -7;
        QTest::newRow("top of 16 bits") << "en_US" << "32767" << true << 32767;
        QTest::newRow("overflow") << "en_US" << "32768" << true << -2;
        QTest::newRow("comma decimal") << "de_DE" << "12,5" << true << 12;
        QTest::newRow("point is a group separator there") << "de_DE" << "1.234" << true << 1234;
        QTest::newRow("point out of a group's place") << "de_DE" << "2.50" << false << -1;
        QTest::newRow("dollars in a pound locale") << "en_GB" << "$2.50" << true << 2;
        QTest::newRow("dollars in a euro locale") << "de_DE" << "$2,50" << true << 2;
        QTest::newRow("dollars after the sign") << "en_GB" << "-$7" << true << -7;
        QTest::newRow("the locale's own sign") << "en_GB" << "\u00a312" << true << 12;
        QTest::newRow("the locale's own sign after") << "de_DE" << "12 \u20ac" << true << 12;
        QTest::newRow("exponent") << "en_US" << "1e308" << false << -1;
        QTest::newRow("small exponent") << "de_DE" << "1E3" << false << -1;
        QTest::newRow("infinity") << "en_GB" << "inf" << false << -1;
        QTest::newRow("not a number") << "en_US" << "nan" << false << -1;
        QTest::newRow("a sign alone") << "en_US" << "-" << false << -1;
    }

    void numbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(int, whole);
        // The default locale is saved here and set back at the end, since each row changes it for
        // the whole process.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(EntryForm::isNumeric(text), numeric);
        // When wholeNumber returns, its result must equal whole. When it throws, whole selects
        // which error number is expected.
        try {
            QCOMPARE(EntryForm::wholeNumber(text), whole);
        } catch (const AppError &error) {
            QCOMPARE(error.number(), whole == -1 ? ErrorNumber::TypeMismatch : EntryForm::OverflowError);
        }
        QLocale::setDefault(before);
    }

    // A count is a whole number from 0 to 32767 as the locale writes it;
    // a fraction is none, though countOf would round it.
    void counts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("count");
        // A zero fraction is still a count: "2.00" in en_GB and "2,00" in de_DE are both accepted.
        QTest::newRow("whole") << "en_US" << "2" << true;
        QTest::newRow("whole with cents") << "en_GB" << "2.00" << true;
        QTest::newRow("whole with a comma's cents") << "de_DE" << "2,00" << true;
        QTest::newRow("digit groups") << "en_US" << "1,000" << true;
        QTest::newRow("a fraction") << "en_US" << "2.50" << false;
        QTest::newRow("dollars and cents") << "en_GB" << "$2.50" << false;
        QTest::newRow("a comma's fraction") << "de_DE" << "2,50" << false;
        QTest::newRow("below 0") << "en_US" << "-1" << false;
        QTest::newRow("16 bits") << "en_US" << "32767" << true;
        QTest::newRow("beyond 16 bits") << "en_US" << "32768" << false;
        QTest::newRow("letters") << "de_DE" << "abc" << false;
    }

    void counts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, count);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(EntryForm::isCount(text), count);
        QLocale::setDefault(before);
    }

    // leadingNumber reads only from the start and always treats the point as the decimal sign. It
    // skips blanks between digits but stops at a comma, a currency sign or an exponent: "1,000"
    // gives 1, "$79" gives 0, "1e308" gives 1. valueOf reads the whole text as the locale writes
    // it, dollar sign included. In every row, count is value rounded half to even: -3.5 gives -4,
    // 79.5 gives 80, 2.5 gives 2.
    void valueReadings_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("leading");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("count"); // -2: overflow
        QTest::newRow("number then letters") << "en_US" << "12abc" << 12.0 << 12.0 << 12;
        QTest::newRow("blanks and a sign") << "en_US" << " -3.5x" << -3.5 << -3.5 << -4;
        QTest::newRow("letters") << "en_US" << "abc" << 0.0 << 0.0 << 0;
        QTest::newRow("empty") << "en_US" << "" << 0.0 << 0.0 << 0;
        QTest::newRow("blanks between digits") << "en_US" << "1 000" << 1000.0 << 1000.0 << 1000;
        QTest::newRow("digit groups") << "en_US" << "1,000" << 1.0 << 1000.0 << 1000;
        QTest::newRow("currency sign") << "en_US" << "$79" << 0.0 << 79.0 << 79;
        QTest::newRow("half to even") << "en_US" << "2.5" << 2.5 << 2.5 << 2;
        QTest::newRow("comma decimal") << "de_DE" << "79,50" << 79.0 << 79.5 << 80;
        QTest::newRow("point whatever the locale") << "de_DE" << "7.5kg" << 7.5 << 7.5 << 8;
        QTest::newRow("beyond 16 bits") << "en_US" << "40000" << 40000.0 << 40000.0 << -2;
        QTest::newRow("dollars in every locale") << "en_GB" << "$2.50" << 0.0 << 2.5 << 2;
        QTest::newRow("dollars, comma decimal") << "de_DE" << "$2,50" << 0.0 << 2.5 << 2;
        QTest::newRow("exponent is no number") << "en_US" << "1e308" << 1.0 << 1.0 << 1;
    }

    void valueReadings()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, leading);
        QFETCH(double, value);
        QFETCH(int, count);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(EntryForm::leadingNumber(text), leading);
        QCOMPARE(EntryForm::valueOf(text), value);
        // Only the overflow row may reach the catch, which is why count must be -2 there.
        try {
            QCOMPARE(EntryForm::countOf(text), count);
        } catch (const AppError &error) {
            QCOMPARE(count, -2);
            QCOMPARE(error.number(), EntryForm::OverflowError);
        }
        QLocale::setDefault(before);
    }

    // A notes box cuts what is typed or pasted at its limit; a text given
    // otherwise (the program, a screen reader) stays whole, and the save's
    // check names the box and its limit.
    void notesKeepTheirLimit()
    {
        // At a limit of 10, typed letters stop at "abcdefghij", and the pasted two-line text is
        // cut to 10 characters with no fault. Text set by the program stays whole at 20
        // characters, but textFault then reports it. notesText turns "\r\n" into "\n".
        QTextEdit box;
        box.setAccessibleName(QStringLiteral("Notes"));
        EntryForm::limitNotes(&box, 10);
        QCOMPARE(EntryForm::notesLimit(&box), 10);
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("abcdefghijKLM"));
        QCOMPARE(box.toPlainText(), QStringLiteral("abcdefghij"));
        box.clear();
        QApplication::clipboard()->setText(QStringLiteral("line one\r\nline two"));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.toPlainText().size(), 10);
        QCOMPARE(EntryForm::textFault(&box), QString());
        QCoreApplication::processEvents();
        box.setPlainText(QString(20, QLatin1Char('x')));
        QCOMPARE(box.toPlainText().size(), 20);
        QCOMPARE(EntryForm::textFault(&box),
                 QStringLiteral("The Notes box holds 20 characters, more than the 10 it takes.  \nShorten its text.  "));
        box.setPlainText(QStringLiteral("a\r\nb"));
        QCOMPARE(EntryForm::notesText(&box), QStringLiteral("a\nb"));
        QCOMPARE(EntryForm::textFault(&box), QString());
    }

    // A one-line box keeps what is typed or pasted on one line within its
    // limit; a text set from code stays whole, and the save's check names
    // the box and what is wrong.
    void oneLineBoxesCutOnlyWhatIsTyped()
    {
        // With a limit of 5, typing eight letters keeps "abcde". An insert turns the tab and the
        // line feed into blanks, drops the NUL and is cut at the limit, so "a\tb\0c\nd" becomes "a
        // bc ". setText keeps all eight letters, and textFault then reports 8 against 5.
        QWidget window;
        auto *box = new QLineEdit(&window);
        box->setMaxLength(5);
        box->setAccessibleName(QStringLiteral("Bus No."));
        EntryForm::oneLineBoxes(&window);
        QCOMPARE(EntryForm::characterLimit(box), 5);
        QTest::keyClicks(box, QStringLiteral("abcdefgh"));
        QCOMPARE(box->text(), QStringLiteral("abcde"));
        box->clear();
        box->insert(QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c\nd"));
        QCOMPARE(box->text(), QStringLiteral("a bc "));
        QCOMPARE(EntryForm::textFault(box), QString());
        box->setText(QStringLiteral("abcdefgh"));
        QCOMPARE(box->text(), QStringLiteral("abcdefgh"));
        QCOMPARE(EntryForm::textFault(box),
                 QStringLiteral("The Bus No. box holds 8 characters, more than the 5 it takes.  \nShorten its text.  "));
        box->setText(QStringLiteral("a\u0001b"));
        QCOMPARE(EntryForm::textFault(box), QStringLiteral("The Bus No. box holds a line break, a tab or another "
                                                           "control character.  \nKeep its text on one line.  "));
        // A read-only box is not checked, even though the control character is still in its text.
        box->setReadOnly(true);
        QCOMPARE(EntryForm::textFault(box), QString());
    }

    // A refusal names a box as its caption reads, without the "* " that
    // marks a box the user must fill in, wherever the name comes from.
    void refusalNamesTheBoxWithoutItsMark_data()
    {
        // The box's name can come from its accessible name, from a label at its left, or from its
        // tool tip. In each case the refusal drops the leading "* ", and for the caption also the
        // colon: "* Total Buses:" becomes "Total Buses".
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("caption"); // a label on the box's left, "" : none
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("its name marked") << "* Total Buses" << "" << "";
        QTest::newRow("its caption marked") << "" << "* Total Buses:" << "";
        QTest::newRow("its tool tip marked") << "" << "" << "* Total Buses";
        QTest::newRow("no mark") << "Total Buses" << "" << "";
    }
    void refusalNamesTheBoxWithoutItsMark()
    {
        QFETCH(QString, accessibleName);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QWidget window;
        // The label spans x 0 to 90 and the box starts at 96, which places the caption on the
        // box's left.
        if (!caption.isEmpty())
            (new QLabel(caption, &window))->setGeometry(0, 0, 90, 20);
        QLineEdit *box = limitedBox(&window, 4, accessibleName);
        box->setGeometry(96, 0, 40, 20);
        box->setToolTip(toolTip);
        box->setText(QStringLiteral("12345"));
        QCOMPARE(EntryForm::textFault(box),
                 QStringLiteral("The Total Buses box holds 5 characters, more than the 4 it takes.  \nShorten its text.  "));
    }

    // A box that shows its stored amount in a form of its own takes a figure
    // only when that form fits the box, so the figure it stores it can show
    // again; what is no amount is left to the window's rules.
    void amountsFitTheFormTheyAreShownIn_data()
    {
        // The refusal is judged on the figure as the pattern would show it, against the box's
        // limit of 8. With "####0.00", "99999.99" fits in 8 characters, but "100000" shows as
        // "100000.00", which is 9, and "9999.999" rounds to "10000.00", which is 8. With
        // "###,##0.00", "10000" becomes "10,000.00", which is 9, while "9999" becomes "9,999.00",
        // which is 8.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("typed");  // with "." for the locale's decimal separator
        QTest::addColumn<double>("refused"); // the figure the refusal shows, 0: taken
        const QString cents = QStringLiteral("####0.00");
        QTest::newRow("the widest") << cents << QStringLiteral("99999.99") << 0.0;
        QTest::newRow("a whole figure that grows by its cents") << cents << QStringLiteral("100000") << 100000.0;
        QTest::newRow("rounded to cents") << cents << QStringLiteral("9999.999") << 0.0;
        QTest::newRow("digit groups") << QStringLiteral("###,##0.00") << QStringLiteral("10000") << 10000.0;
        QTest::newRow("digit groups that fit") << QStringLiteral("###,##0.00") << QStringLiteral("9999") << 0.0;
        QTest::newRow("one decimal kept") << QStringLiteral("###0.#0") << QStringLiteral("999999") << 0.0;
        QTest::newRow("one decimal too many") << QStringLiteral("###0.#0") << QStringLiteral("9999999") << 9999999.0;
    }
    void amountsFitTheFormTheyAreShownIn()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, typed);
        QFETCH(double, refused);
        QWidget window;
        QLineEdit *box = limitedBox(&window, 8, QStringLiteral("Room Rate"));
        EntryForm::amountForm(box, pattern);
        // Rows write "." and it is swapped for the locale's decimal separator, so the same rows
        // hold in any locale.
        box->setText(typed.replace(QLatin1Char('.'), QLocale().decimalPoint()));
        const QString expected =
            refused == 0 ? QString()
                         : QStringLiteral("The Room Rate of %1 does not fit its box.  \nEnter a smaller amount.  ")
                               .arg(LocaleForms::shown(refused, pattern));
        QCOMPARE(EntryForm::textFault(box), expected);
        // Text that is no amount gives no fault here, leaving it for the window's own rules.
        box->setText(QStringLiteral("abc"));
        QCOMPARE(EntryForm::textFault(box), QString());
        // showAmount writes a figure in the box's pattern, and an empty QVariant clears the box.
        EntryForm::showAmount(box, 2.5);
        QCOMPARE(box->text(), LocaleForms::shown(2.5, pattern));
        EntryForm::showAmount(box, QVariant());
        QCOMPARE(box->text(), QString());
    }

    // A box whose text is stored in capitals or small letters takes a text
    // only when the change leaves it within the box.
    void casesStoredWithinTheBox_data()
    {
        // The length is judged after the case change, against a limit of 6. "straße" becomes
        // "STRASSE", which is 7 and refused, while "straß" becomes "STRASS", which is 6 and taken.
        // In small letters, "İ" becomes two characters, so "İSTANB" grows to 7.
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused"); // the refusal, "" : taken
        QTest::newRow("capitals of the same length") << true << QStringLiteral("street") << QString();
        QTest::newRow("a letter that grows in capitals")
            << true << QStringLiteral("straße")
            << QStringLiteral("The City box holds 7 characters once in capitals, more than the 6 it takes.  \n"
                              "Shorten its text.  ");
        QTest::newRow("shorter than the box after growing") << true << QStringLiteral("straß") << QString();
        QTest::newRow("a letter that grows in small letters")
            << false << QStringLiteral("İSTANB")
            << QStringLiteral("The City box holds 7 characters once in small letters, more than the 6 it takes.  \n"
                              "Shorten its text.  ");
    }
    void casesStoredWithinTheBox()
    {
        QFETCH(bool, capitals);
        QFETCH(QString, text);
        QFETCH(QString, refused);
        QWidget window;
        QLineEdit *box = limitedBox(&window, 6, QStringLiteral("City"));
        EntryForm::storedIn(box, capitals ? EntryForm::StoredCase::Capitals : EntryForm::StoredCase::SmallLetters);
        box->setText(text);
        QCOMPARE(EntryForm::textFault(box), refused);
    }

    // A notes box's limit can change: typing then stops at the new one.
    void notesLimitChanges()
    {
        // "NOTE\n" already fills the old limit of 5. Raising the limit to 10 lets typing at the
        // end add five more, so "abcdefgh" leaves "abcde".
        QTextEdit box;
        EntryForm::limitNotes(&box, 5);
        box.setPlainText(QStringLiteral("NOTE\n"));
        EntryForm::setNotesLimit(&box, 10);
        box.moveCursor(QTextCursor::End);
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("abcdefgh"));
        QCOMPARE(box.toPlainText(), QStringLiteral("NOTE\nabcde"));
        QCOMPARE(EntryForm::textFault(&box), QString());
    }

    void rulesFindTheFirstBroken()
    {
        // Each rule is a predicate that returns true when broken, then its message and the name of
        // its control. The rule whose fourth field is true is asked as a question.
        const QList<EntryRules::Rule<Input>> rules = {
            {[](const Input &in) { return in.name.isEmpty(); }, QStringLiteral("Name! "), QStringLiteral("txtBox(0)")},
            {[](const Input &in) { return in.date == QLatin1String("old"); }, QStringLiteral("Old? "),
             QStringLiteral("cboBox(2)"), true},
            {[](const Input &in) { return in.name.size() < 3; }, QStringLiteral("Short! "), QStringLiteral("mskBox(1)")},
        };
        // An empty name breaks rule 0. "ab" with "old" passes rule 0 and breaks rule 1, and
        // starting the search at 2 finds the too-short name. "abc" breaks nothing, which gives -1.
        QCOMPARE(EntryRules::firstBroken(rules, Input{}), 0);
        QCOMPARE(EntryRules::firstBroken(rules, Input{QStringLiteral("ab"), QStringLiteral("old")}), 1);
        QCOMPARE(EntryRules::firstBroken(rules, Input{QStringLiteral("ab"), QStringLiteral("old")}, 2), 2);
        QCOMPARE(EntryRules::firstBroken(rules, Input{QStringLiteral("abc"), QString()}), -1);

        TestEnv env;
        Form f;
        // A refusal: its message, the focus on its control.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        // A refusal shows its message with an exclamation icon and moves focus to the control that
        // the rule names in the window.
        QVERIFY(!EntryRules::validate(&f.window, rules, Input{}));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Name! "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QCOMPARE(QApplication::focusWidget(), f.first);
        // A question answered Yes goes on to the next rule.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        // shown() keeps every box since TestEnv began: the earlier refusal, then the question and
        // "Short! ", makes 3. The question offers Yes and No, and Yes lets the check go on to the
        // next rule.
        QVERIFY(!EntryRules::validate(&f.window, rules, Input{QStringLiteral("ab"), QStringLiteral("old")}));
        QCOMPARE(MsgBox::Script::shown().size(), 3);
        QCOMPARE(MsgBox::Script::shown().at(1).buttons, MsgBox::Buttons::YesNo);
        QCOMPARE(MsgBox::Script::shown().at(1).defaultButton, 2);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Short! "));
        QCOMPARE(QApplication::focusWidget(), f.phone);
        // Answered No: nothing more, the focus on the question's control.
        MsgBox::Script::answer(MsgBox::Answer::No);
        // Answering No ends validation at the question, with focus on that rule's control.
        QVERIFY(!EntryRules::validate(&f.window, rules, Input{QStringLiteral("abc"), QStringLiteral("old")}));
        QCOMPARE(MsgBox::Script::shown().size(), 4);
        QCOMPARE(QApplication::focusWidget(), f.city);
        MsgBox::Script::answer(MsgBox::Answer::Yes);
        // With the question answered Yes and no rule broken, validate returns true and leaves no
        // hourglass cursor.
        QVERIFY(EntryRules::validate(&f.window, rules, Input{QStringLiteral("abc"), QStringLiteral("old")}));
        QVERIFY(!Cursor::isHourglass());
    }

    // A rule with a box of its own: its icon and title, a beep first, and
    // the focus left where it was.
    void ruleWithItsOwnBox()
    {
        // This rule names no control and is no question; it sets its own icon and title and two
        // further flags. Validating it beeps once and leaves focus where it was.
        const QList<EntryRules::Rule<Input>> rules = {
            {[](const Input &in) { return in.name.isEmpty(); }, QStringLiteral("Expired! "), QString(), false,
             MsgBox::Icon::Critical, QStringLiteral("A WARNING"), true, true},
        };
        TestEnv env;
        Form f;
        f.phone->setFocus();
        const int beeps = Sound::beeps();
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        QVERIFY(!EntryRules::validate(&f.window, rules, Input{}));
        QCOMPARE(Sound::beeps(), beeps + 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Expired! "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        QCOMPARE(MsgBox::Script::last().title, QStringLiteral("A WARNING"));
        QCOMPARE(QApplication::focusWidget(), f.phone);
    }
};

// The save pattern, with counters for each step.
class TestEntrySave : public QObject
{
    Q_OBJECT

    struct Steps
    {
        // valid and stored are returned by validate and write, and the counters record how often
        // each step ran. failWrite and failPrint, when set, run inside write and print so those
        // steps can throw.
        bool valid = true;
        bool stored = true;
        int writes = 0, prints = 0, others = 0, finishes = 0;
        std::function<void()> failWrite, failPrint;

        // Every step captures this, so a Steps object must outlive any run of the pattern it
        // builds. Flags changed after pattern() still take effect, because the lambdas read them
        // when called.
        EntrySave::Pattern pattern()
        {
            EntrySave::Pattern save;
            save.validate = [this] { return valid; };
            save.confirm = EntrySave::question(QStringLiteral("Sure? "), MsgBox::Answer::Yes);
            save.write = [this] {
                ++writes;
                if (failWrite)
                    failWrite();
                return stored;
            };
            save.refused = EntrySave::warning(QStringLiteral("This transaction was canceled! "));
            save.print = [this] {
                ++prints;
                if (failPrint)
                    failPrint();
            };
            save.offerPrint = EntrySave::question(QStringLiteral("Print? "), MsgBox::Answer::No);
            save.offerAnother = EntrySave::question(QStringLiteral("Another? "), MsgBox::Answer::No);
            save.another = [this] { ++others; };
            save.finish = [this] { ++finishes; };
            save.onError.logTitle = QStringLiteral("Test Save Procedure");
            save.onError.procedureName = QStringLiteral("cmdSave");
            return save;
        }
    };

private slots:
    // A text a screen reader put in a box beyond its limit stops the save
    // before the rules: the box named, the focus on it, nothing written.
    void textsBeyondTheirBoxStopTheSave()
    {
        // say inserts text through the accessibility interface and so bypasses typed-input limits,
        // and notes grows to 10002 characters. run checks every box's textFault before anything
        // else: no write happens, the refusal names the box, and focus goes to it. Once both texts
        // are fixed, the answers Yes to confirm and No to both offers give Stored with one write.
        TestEnv env;
        QWidget window;
        auto *notes = new QTextEdit(&window);
        notes->setAccessibleName(QStringLiteral("Notes"));
        EntryForm::limitNotes(notes, 254);
        auto *name = new QLineEdit(&window);
        name->setMaxLength(35);
        name->setAccessibleName(QStringLiteral("Name"));
        EntryForm::oneLineBoxes(&window);
        const auto say = [](QWidget *box, const QString &text) {
            QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(box);
            QVERIFY(spoken && spoken->editableTextInterface());
            spoken->editableTextInterface()->insertText(0, text);
        };
        say(notes, QString(10000, QLatin1Char('w')) + QStringLiteral("\u0007\u0001"));
        QCOMPARE(notes->toPlainText().size(), 10002);
        Steps s;
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        QCOMPARE(EntrySave::run(s.pattern(), &window), EntrySave::Result::NotValid);
        QCOMPARE(s.writes, 0);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("The Notes box holds 10002 characters, more than the 254 it takes.  \nShorten its text.  "));
        QCOMPARE(window.focusWidget(), notes);

        notes->setPlainText(QStringLiteral("Window seats, please."));
        say(name, QStringLiteral("Pat\u0001Jones"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        QCOMPARE(EntrySave::run(s.pattern(), &window), EntrySave::Result::NotValid);
        QCOMPARE(s.writes, 0);
        QVERIFY(MsgBox::Script::last().text.startsWith(QLatin1String("The Name box holds a line break")));
        QCOMPARE(window.focusWidget(), name);

        name->setText(QStringLiteral("Pat Jones"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::No});
        QCOMPARE(EntrySave::run(s.pattern(), &window), EntrySave::Result::Stored);
        QCOMPARE(s.writes, 1);
    }

    // A failed validate returns NotValid before the confirmation question, so no box appears.
    void notValidAsksNothing()
    {
        TestEnv env;
        Steps s;
        s.valid = false;
        QCOMPARE(EntrySave::run(s.pattern(), nullptr), EntrySave::Result::NotValid);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(s.writes, 0);
    }

    // Answering No to the confirmation returns NotConfirmed without writing.
    void noToTheConfirmationStoresNothing()
    {
        TestEnv env;
        Steps s;
        MsgBox::Script::answer(MsgBox::Answer::No);
        QCOMPARE(EntrySave::run(s.pattern(), nullptr), EntrySave::Result::NotConfirmed);
        QCOMPARE(s.writes, 0);
    }

    // The three Yes answers go to the confirmation, the print offer and the offer of another. Each
    // step runs once, and finish does not run because another took its place.
    void storedPrintedAndAnother()
    {
        TestEnv env;
        Steps s;
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Yes});
        QCOMPARE(EntrySave::run(s.pattern(), nullptr), EntrySave::Result::Stored);
        QCOMPARE(s.writes, 1);
        QCOMPARE(s.prints, 1);
        QCOMPARE(s.others, 1);
        QCOMPARE(s.finishes, 0);
        QVERIFY(!Cursor::isHourglass());
    }

    // With No to printing and No to another, print is skipped and finish runs once.
    void noPrintNoAnotherFinishes()
    {
        TestEnv env;
        Steps s;
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::No});
        QCOMPARE(EntrySave::run(s.pattern(), nullptr), EntrySave::Result::Stored);
        QCOMPARE(s.prints, 0);
        QCOMPARE(s.finishes, 1);
    }

    // When write returns false, run shows the refused warning, answered Ok, and stops before
    // print, another and finish.
    void refusedKeepsTheWindow()
    {
        TestEnv env;
        Steps s;
        s.stored = false;
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        QCOMPARE(EntrySave::run(s.pattern(), nullptr), EntrySave::Result::Refused);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("This transaction was canceled! "));
        QCOMPARE(s.prints + s.others + s.finishes, 0);
    }

    // An error thrown by write is shown like the error handler's box, with the window title in its
    // third line. It is logged under onError.logTitle, run returns Failed, finish and another are
    // skipped, and no hourglass is left on.
    void failureIsLoggedAndShown()
    {
        TestEnv env;
        Steps s;
        s.failWrite = [] { throw AppError(ErrorNumber::DatabaseError, QStringLiteral("disk full")); };
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        QWidget window;
        window.setWindowTitle(QStringLiteral("Test Window"));
        QCOMPARE(EntrySave::run(s.pattern(), &window), EntrySave::Result::Failed);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("ERROR #3146\n\ndisk full\nIn the: Test Window code module\nProcedure: cmdSave"));
        QFile log(ErrorLog::path());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Test Save Procedure"));
        QCOMPARE(s.finishes + s.others, 0);
        QVERIFY(!Cursor::isHourglass());
    }

    void hooksRunInTheirPlaces()
    {
        TestEnv env;
        Steps s;
        QStringList order;
        EntrySave::Pattern save = s.pattern();
        // Each hook appends its name, so order records the sequence in which run calls them.
        save.beforeConfirm = [&] { order << "before"; return true; };
        save.validate = [&] { order << "validate"; return true; };
        save.check = [&] { order << "check"; return true; };
        save.write = [&] { order << "write"; return true; };
        save.savedMessage = [&] { order << "message"; return EntrySave::warning(QStringLiteral("Key A2")); };
        save.print = [&] { order << "print"; };
        save.afterPrint = [&] { order << "afterPrint"; };
        save.another = [&] { order << "another"; };
        // The answers go to the confirmation, the box from savedMessage, the print offer and the
        // offer of another. That makes the second box shown the saved message.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::Yes, MsgBox::Answer::Yes});
        QCOMPARE(EntrySave::run(save, nullptr), EntrySave::Result::Stored);
        QCOMPARE(order, QStringList({"before", "validate", "check", "write", "message", "print", "afterPrint", "another"}));
        QCOMPARE(MsgBox::Script::shown().at(1).text, QStringLiteral("Key A2"));
    }

    void hooksThatStopTheSave()
    {
        TestEnv env;
        Steps s;
        EntrySave::Pattern save = s.pattern();
        // A false from beforeConfirm ends the run as NotConfirmed before any question is asked.
        save.beforeConfirm = [] { return false; };
        QCOMPARE(EntrySave::run(save, nullptr), EntrySave::Result::NotConfirmed);
        QVERIFY(MsgBox::Script::shown().isEmpty());

        save = s.pattern();
        save.check = [] { return false; };
        MsgBox::Script::answer(MsgBox::Answer::Yes);
        QCOMPARE(EntrySave::run(save, nullptr), EntrySave::Result::NotValid);

        save = s.pattern();
        // An error thrown by check counts as a failure, shown with a critical icon, and not as a
        // refusal.
        save.check = []() -> bool { throw AppError(ErrorNumber::DatabaseError, QStringLiteral("locked")); };
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        QCOMPARE(EntrySave::run(save, nullptr), EntrySave::Result::Failed);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);

        int reloads = 0;
        save = s.pattern();
        // stored is changed after pattern() was built and still takes effect. The write then
        // refuses and afterRefusal runs once.
        s.stored = false;
        save.afterRefusal = [&] { ++reloads; };
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        QCOMPARE(EntrySave::run(save, nullptr), EntrySave::Result::Refused);
        QCOMPARE(reloads, 1);
        QCOMPARE(s.writes, 1);
    }

    void printerBoxForAMissingPrinter()
    {
        TestEnv env;
        Steps s;
        int after = 0;
        EntrySave::Pattern save = s.pattern();
        // With printerBox set, a print error shows a "PRINTER NOT FOUND" box of five lines as the
        // third box shown. It is still logged, afterPrint still runs, and the save counts as
        // Stored.
        save.onError.printerBox = true;
        save.afterPrint = [&] { ++after; };
        s.failPrint = [] { throw AppError(ErrorNumber::PrinterError, QStringLiteral("No printer")); };
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::No});
        QCOMPARE(EntrySave::run(save, nullptr), EntrySave::Result::Stored);
        const MsgBox::Box box = MsgBox::Script::shown().at(2);
        QCOMPARE(box.title, QStringLiteral("  PRINTER NOT FOUND"));
        QCOMPARE(box.icon, MsgBox::Icon::Exclamation);
        QCOMPARE(box.text.count(QLatin1Char('\n')), 4);
        QVERIFY(box.text.startsWith(QStringLiteral("Unable to determine if there is a printer installed for this \n")));
        QFile log(ErrorLog::path());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Test Save Procedure"));
        QCOMPARE(after, 1);
    }

    // Without printerBox, the print error shows a critical box and run then goes on to ask the
    // offer of another. Answering No leads to finish.
    void printFailureGoesOnToAnother()
    {
        TestEnv env;
        Steps s;
        s.failPrint = [] { throw AppError(ErrorNumber::PrinterError, QStringLiteral("No printer")); };
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::No});
        QCOMPARE(EntrySave::run(s.pattern(), nullptr), EntrySave::Result::Stored);
        QCOMPARE(s.writes, 1);
        const QList<MsgBox::Box> boxes = MsgBox::Script::shown();
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes.at(2).icon, MsgBox::Icon::Critical);
        QCOMPARE(boxes.at(3).text, QStringLiteral("Another? "));
        QCOMPARE(s.finishes, 1);
    }
};

// Both test objects run under one QApplication. Their results are OR'd so that any failure makes
// the exit status nonzero. Each object lives in its own scope, so it is destroyed before the next
// one runs.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TestEntryForm t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestEntrySave t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "test_entryForm.moc"
