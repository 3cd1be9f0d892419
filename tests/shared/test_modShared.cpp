/*
 * Tests the shared text and form helpers. The Strip family and TextBeforeComma change the string
 * they are given as well as returning a result. ClearForm, TrimTextBoxes, LockForm and UnlockForm
 * act on every control of a window, and GetIniString reads one key from an ini file. KindsWindow
 * builds one window holding one control of each kind in a known state, so each form test can check
 * how a helper treats every kind.
 */
#include "platform/Clock.h"
#include "shared/IniFile.h"
#include "shared/modShared.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

using Stripper = QString (*)(QString &);

namespace {

// A window holding one control of every kind the form utilities know.
struct KindsWindow
{
    QWidget window;
    // Every control is a child of window, so the window owns them and they are destroyed with it.
    QTextEdit *rich = new QTextEdit(&window);
    QLabel *label = new QLabel(QStringLiteral("Caption"), &window);
    QLineEdit *text = new QLineEdit(&window);
    QPlainTextEdit *notes = new QPlainTextEdit(&window);
    QComboBox *dropDownCombo = new QComboBox(&window);  // editable: style 0
    QComboBox *listCombo = new QComboBox(&window);      // drop-down list
    QComboBox *hiddenCombo = new QComboBox(&window);
    QListWidget *listBox = new QListWidget(&window);
    QPushButton *button = new QPushButton(QStringLiteral("&Save"), &window);
    QRadioButton *option = new QRadioButton(&window);
    QCheckBox *check = new QCheckBox(&window);
    QLineEdit *masked = new QLineEdit(&window);
    QDateEdit *date = new QDateEdit(&window);
    QGroupBox *frame = new QGroupBox(&window);
    QTreeWidget *listView = new QTreeWidget(&window);

    // Every combo box starts with two items and the second one chosen, and the editable one also
    // has typed text. Nine controls are hidden and disabled, so ClearForm's effect on visibility
    // and enabling can be seen. hiddenCombo is only hidden.
    KindsWindow()
    {
        dropDownCombo->setEditable(true);
        for (QComboBox *c : {dropDownCombo, listCombo, hiddenCombo}) {
            c->addItems({QStringLiteral("A"), QStringLiteral("B")});
            c->setCurrentIndex(1);
        }
        dropDownCombo->setEditText(QStringLiteral("typed"));
        listCombo->setEnabled(false);
        rich->setPlainText(QStringLiteral("  rich  "));
        text->setText(QStringLiteral("  text  "));
        notes->setPlainText(QStringLiteral("  notes\n  "));
        listBox->addItem(QStringLiteral("item"));
        option->setChecked(true);
        check->setChecked(true);
        masked->setInputMask(QStringLiteral("000-0000"));
        masked->setText(QStringLiteral("5551234"));
        date->setDate(QDate(2020, 1, 1));
        new QTreeWidgetItem(listView, {QStringLiteral("row")});
        // The window is shown before the controls are hidden. Children of a shown window report
        // isVisible true, so the hidden state set next is the only thing keeping these controls
        // invisible.
        window.show();
        for (QWidget *w : std::initializer_list<QWidget *>{label, text, notes, listBox, button, check, masked, date, frame})
            w->setVisible(false);
        for (QWidget *w : std::initializer_list<QWidget *>{label, text, notes, listBox, button, check, masked, date, frame})
            w->setEnabled(false);
        hiddenCombo->setVisible(false);
    }
};

} // namespace

class TestModShared : public QObject
{
    Q_OBJECT

private slots:
    // The value of which indexes the strippers array: 0 carriage returns, 1 periods, 2 blanks, 3
    // hyphens, 4 asterisks, 5 commas. result is what the call returns, and variable is what the
    // argument holds afterwards.
    void strippers_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("variable");
        QTest::newRow("blanks everywhere") << 2 << QStringLiteral(" Las  Vegas ") << QStringLiteral("LasVegas") << QStringLiteral("LasVegas");
        // Only '\r' goes, so "a\r\nb\r\n" keeps both line feeds.
        QTest::newRow("carriage returns keep line feeds") << 0 << QStringLiteral("a\r\nb\r\n") << QStringLiteral("a\nb\n") << QStringLiteral("a\nb\n");
        // For periods the returned text is trimmed but the argument keeps its outer blanks: " St.
        // Louis. " returns "St Louis" and leaves " St Louis " in the variable.
        QTest::newRow("periods, result trimmed") << 1 << QStringLiteral(" St. Louis. ") << QStringLiteral("St Louis") << QStringLiteral(" St Louis ");
        QTest::newRow("hyphens") << 3 << QStringLiteral("555-123-4567") << QStringLiteral("5551234567") << QStringLiteral("5551234567");
        QTest::newRow("asterisks") << 4 << QStringLiteral("****1234") << QStringLiteral("1234") << QStringLiteral("1234");
        QTest::newRow("commas") << 5 << QStringLiteral("1,234,567") << QStringLiteral("1234567") << QStringLiteral("1234567");
        QTest::newRow("nothing to strip") << 5 << QStringLiteral("plain") << QStringLiteral("plain") << QStringLiteral("plain");
        QTest::newRow("empty") << 3 << QString() << QString() << QString();
        QTest::newRow("only the character") << 3 << QStringLiteral("---") << QString() << QString();
        // Only the named character is removed, and tabs count as ordinary text: "\t-a-\t" becomes
        // "\ta\t".
        QTest::newRow("tabs are not blanks") << 3 << QStringLiteral("\t-a-\t") << QStringLiteral("\ta\t") << QStringLiteral("\ta\t");
    }

    void strippers()
    {
        // The order of this array must match the which column of strippers_data.
        static const Stripper strippers[] = {StripCarriageReturns, StripPeriods, StripBlanks,
                                             StripHyphens, StripAsterisks, StripCommas};
        QFETCH(int, which);
        QFETCH(QString, input);
        QFETCH(QString, result);
        QFETCH(QString, variable);
        QString text = input;
        QCOMPARE(strippers[which](text), result);
        QCOMPARE(text, variable);
    }

    void textBeforeComma_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::newRow("city, state - zip") << QStringLiteral("Las Vegas, NV - 89101") << QStringLiteral("Las Vegas");
        QTest::newRow("several commas") << QStringLiteral("a,b,c") << QStringLiteral("a");
        QTest::newRow("leading comma") << QStringLiteral(",abc") << QString();
        QTest::newRow("no comma") << QStringLiteral("Reno") << QStringLiteral("Reno");
        QTest::newRow("empty") << QString() << QString();
    }

    // TextBeforeComma returns the text before the first comma and leaves that same text in the
    // argument. With no comma the whole text stays, and a leading comma leaves an empty string.
    void textBeforeComma()
    {
        QFETCH(QString, input);
        QFETCH(QString, result);
        QString text = input;
        QCOMPARE(TextBeforeComma(text), result);
        QCOMPARE(text, result);
    }

    // After ClearForm, rich text and line edits are empty, and labels keep their captions. Every
    // listed control is visible and enabled again, and combo boxes lose their choice but keep
    // their items. The list box is emptied, checks and options are cleared, the masked box keeps
    // its mask, the date becomes Clock::today(), and the tree is untouched.
    void clearForm()
    {
        TestEnv env;
        KindsWindow k;
        ClearForm(&k.window);

        QVERIFY(k.rich->toPlainText().isEmpty());
        QCOMPARE(k.label->text(), QStringLiteral("Caption"));
        for (QWidget *w : std::initializer_list<QWidget *>{k.label, k.text, k.notes, k.listBox, k.button, k.check, k.masked, k.date, k.frame}) {
            QVERIFY2(w->isVisible(), w->metaObject()->className());
            QVERIFY2(w->isEnabled(), w->metaObject()->className());
        }
        QVERIFY(k.text->text().isEmpty());
        QVERIFY(k.notes->toPlainText().isEmpty());
        // Combo boxes: the drop-down combo loses its text, the list one is
        // enabled, the hidden one stays hidden; all lose the selection but keep items.
        QVERIFY(k.dropDownCombo->currentText().isEmpty());
        QVERIFY(k.listCombo->isEnabled());
        QVERIFY(!k.hiddenCombo->isVisible());
        for (QComboBox *c : {k.dropDownCombo, k.listCombo, k.hiddenCombo}) {
            QCOMPARE(c->currentIndex(), -1);
            QCOMPARE(c->count(), 2);
        }
        QCOMPARE(k.listBox->count(), 0);
        // The button's look is checked only through the colour in its style sheet.
        QVERIFY(k.button->styleSheet().contains(QStringLiteral("#E0E0E0")));
        QVERIFY(!k.option->isChecked());
        QVERIFY(!k.check->isChecked());
        QCOMPARE(k.masked->inputMask(), QStringLiteral("000-0000"));
        QCOMPARE(k.masked->text(), QStringLiteral("-")); // the mask's literal only: nothing typed
        QCOMPARE(k.date->date(), Clock::today());
        // List views are left alone.
        QCOMPARE(k.listView->topLevelItemCount(), 1);
    }

    // Trimming removes blanks at both ends of line edits, rich text and plain text. "  notes\n  "
    // becomes "notes\n": the blanks go but the line break before them stays.
    void trimTextBoxes()
    {
        KindsWindow k;
        TrimTextBoxes(&k.window);
        QCOMPARE(k.text->text(), QStringLiteral("text"));
        QCOMPARE(k.rich->toPlainText(), QStringLiteral("rich"));
        QCOMPARE(k.notes->toPlainText(), QStringLiteral("notes\n"));
        // The combo box's own line edit is not a text box of the window.
        QCOMPARE(k.dropDownCombo->currentText(), QStringLiteral("typed"));
    }

    // text and button are enabled first because KindsWindow disabled them, and otherwise
    // LockForm's effect could not be seen. LockForm disables line edits and also makes them
    // read-only, and UnlockForm undoes both. List views and buttons are disabled and enabled
    // again, while combo boxes and visibility are left alone.
    void lockAndUnlock()
    {
        KindsWindow k;
        k.text->setEnabled(true);
        k.button->setEnabled(true);
        LockForm(&k.window);
        QVERIFY(!k.text->isEnabled());
        QVERIFY(k.text->isReadOnly());
        QVERIFY(!k.listView->isEnabled());
        QVERIFY(!k.button->isEnabled());
        QVERIFY(k.check->isVisible() == false); // untouched
        QVERIFY(k.dropDownCombo->isEnabled());  // combo boxes are untouched
        UnlockForm(&k.window);
        QVERIFY(k.text->isEnabled());
        QVERIFY(!k.text->isReadOnly());
        QVERIFY(k.listView->isEnabled());
        QVERIFY(k.button->isEnabled());
    }

    // The file holds a "[database]" section with an indented " path = " key. Looking up "DataBase"
    // and "Path" still finds it, so section and key match regardless of case, and the value comes
    // back without its surrounding blanks. A missing key, a key in another section and a missing
    // file all give an empty string.
    void iniString()
    {
        TestEnv env;
        const QString file = env.configDir() + QStringLiteral("/zelvo.ini");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("[Version]\nV=3\n[database]\n  path =  /home/Ann/Data  \nOther=1\n");
        out.close();
        QCOMPARE(GetIniString(QStringLiteral("DataBase"), QStringLiteral("Path"), file), QStringLiteral("/home/Ann/Data"));
        QCOMPARE(GetIniString(QStringLiteral("DataBase"), QStringLiteral("Missing"), file), QString());
        QCOMPARE(GetIniString(QStringLiteral("Version"), QStringLiteral("Path"), file), QString());
        QCOMPARE(GetIniString(QStringLiteral("DataBase"), QStringLiteral("Path"), file + QStringLiteral(".none")), QString());
    }
};

QTEST_MAIN(TestModShared)
#include "test_modShared.moc"
