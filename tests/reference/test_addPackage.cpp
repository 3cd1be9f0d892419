// The offer package entry window: its rules, the first package on a fresh
// database, a name or code already on record, a refused add and a failure.
#include "reference/ReferenceModule.h"
#include "CompanyTestKit.h"

#include "platform/MessageBox.h"
#include "reference/frmAddPackage.h"
#include "shared/ErrorLog.h"
#include "support/LocaleForms.h"

using namespace CompanyTestKit;

namespace {

using PackageWindow = Window<frmAddPackage>;

// A package that passes every rule.
void fillValid(const PackageWindow &win)
{
    // The name is typed in lower case and the value 12345678 is large but finite, so firstPackage
    // can show the name stored in capitals and the value stored exactly.
    win.box(0)->setText(QStringLiteral("fall fest"));
    win.box(1)->setText(QStringLiteral("ff-1"));
    win.box(2)->setText(QStringLiteral("12345678"));
    // Starts is five days before T and Ends thirty days after it, so the end falls after both the
    // start and today; each rules row changes one thing to break exactly one rule.
    win.date("datPik(0)")->setDate(T.addDays(-5));
    win.date("datPik(1)")->setDate(T.addDays(30));
    // The contents use a bare newline, so refusedKeepsTheInputs can compare the kept text against
    // this same string.
    win.notes()->setPlainText(QStringLiteral("line 1\nline 2"));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot is run once per
// row. cleanup runs after every test.
class TestAddPackage : public QObject
{
    Q_OBJECT

private slots:
    // DataAccess is reset after each test so that the next one opens its own freshly built
    // database file.
    void cleanup() { DataAccess.reset(); }

    // Each row gives the control to spoil, the value for it, the message expected and the control
    // expected to hold focus. The "T+31" and "T+1" values are never typed; rules() turns those
    // rows into date changes.
    void rules_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // QTEST compares the text exactly, so the trailing blanks in these messages are part of
        // what is checked.
        const QString required = QStringLiteral("One or more of the required fields are empty!\nThe cursor will be "
                                                "located in the field requiring input.  ");
        const QString badValue = QStringLiteral("Enter a valid Offer Value or zero for no value. ");
        QTest::newRow("name blank") << "txtBox(0)" << "   " << required << "txtBox(0)";
        QTest::newRow("code empty") << "txtBox(1)" << "" << required << "txtBox(1)";
        QTest::newRow("value blank") << "txtBox(2)" << "  " << required << "txtBox(2)";
        QTest::newRow("value negative") << "txtBox(2)" << "-5" << badValue << "txtBox(2)";
        QTest::newRow("value no number") << "txtBox(2)" << "5x" << badValue << "txtBox(2)";
        // The value rule refuses a finite but huge number such as 1e308, and also inf, as well as
        // text that does not parse.
        QTest::newRow("value 1e308") << "txtBox(2)" << "1e308" << badValue << "txtBox(2)";
        QTest::newRow("value inf") << "txtBox(2)" << "inf" << badValue << "txtBox(2)";
        // The start moves to T+31, one day past the end at T+30. The focus goes to the end picker,
        // not to the start picker that was changed.
        QTest::newRow("end before start") << "datPik(0)" << "T+31"
                                          << "End Date is earlier than the Start date!  " << "datPik(1)";
        // Both dates are set to T and the clock then moves one day on, so today becomes T+1 and
        // the end date T is a day behind it.
        QTest::newRow("end before today (a day later)") << "clock" << "T+1" << "End Date is earlier than today!  "
                                                        << "datPik(1)";
    }

    // Each rule alone: its message and focus, nothing stored, the inputs kept.
    void rules()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        // TestEnv gives each row its own data directory, so rows never share a database.
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // This snapshot of the package rows is compared after the save to prove that nothing was
        // stored.
        const QStringList before = packages(file);
        PackageWindow win(file);
        fillValid(win);
        if (control == QLatin1String("clock")) {
            win.date("datPik(0)")->setDate(T);
            win.date("datPik(1)")->setDate(T);
            daysLater(1);
        } else if (control.startsWith(QLatin1String("datPik"))) {
            // Only datPik(0) appears in the rows; it is set to T+31, which is later than the end
            // date.
            win.date(qPrintable(control))->setDate(T.addDays(31));
        } else {
            // type() puts the row's value into the named control, replacing what fillValid
            // entered.
            type(win.get(), control, value);
        }
        // One Ok answer is queued for the single message box that the save is expected to raise.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QTEST(MsgBox::Script::last().text, "message");
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QTEST(focusName(), "focus");
        QCOMPARE(packages(file), before);
        // The code box keeps what fillValid put in it, or the row's value when it is the control
        // under test; this shows the inputs survive a refusal.
        QCOMPARE(win.box(1)->text(), control == QLatin1String("txtBox(1)") ? value : QStringLiteral("ff-1"));
    }

    // The typed strings come from LocaleForms, so the decimal and group separators match the
    // locale the test runs under.
    void valueAsStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        using LocaleForms::typed;
        QTest::newRow("decimals") << typed(12.5) << 12.5;
        // A leading dollar sign is accepted, and the number after it is what gets stored.
        QTest::newRow("dollar sign") << "$" + typed(2.5) << 2.5;
        QTest::newRow("digit groups") << LocaleForms::shown(1234.5, QStringLiteral("#,##0.00")) << 1234.5;
        // Zero passes, which agrees with the refusal message "or zero for no value".
        QTest::newRow("zero") << "0" << 0.0;
    }

    // A value the rules accept is stored as the number they read, in every
    // locale.
    void valueAsStored()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        TestEnv env;
        // On a fresh database the first package key is P3.2, as firstPackage shows, so the query
        // reads that row.
        const QString file = Schema::createDatabase(env.dataDir());
        PackageWindow win(file);
        fillValid(win);
        win.box(2)->setText(typed);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        // The Information icon marks a successful add; a refusal would show Exclamation.
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        QCOMPARE(DbProbe::value(file, QStringLiteral("SELECT PackageValue FROM tblPackages WHERE PackageID = 'P3.2'"))
                     .toDouble(),
                 stored);
    }

    // Fresh database: the first key, the name in capitals, the code as typed,
    // the dates the right way round, the value exactly, the contents without
    // carriage returns; then the window is empty again.
    void firstPackage()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        PackageWindow win(file);
        fillValid(win);
        // Leading and trailing blanks around the name are removed before it is capitalised: "
        // fall fest " is stored as "FALL FEST".
        win.box(0)->setText(QStringLiteral("  fall fest "));
        win.notes()->setPlainText(QStringLiteral(" line 1\r\nline 2 "));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("FALL FEST has been added to the database!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        // PK0000 is already present in a fresh database, so it is left out and only the new row is
        // compared.
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT PackageID, Package, PackageCode, PackageValue, Starts, Expires, "
                                           "Contents FROM tblPackages WHERE PackageID <> 'PK0000'")),
                 QStringList{"P3.2|FALL FEST|ff-1|12345678|2026-12-10|2027-01-14|line 1\nline 2"});
        QCOMPARE(win->lastPackageId(), QStringLiteral("P3.2"));
        QCOMPARE(win.box(0)->text(), QString());
        QCOMPARE(win.box(2)->text(), QString());
        QCOMPARE(win.notes()->toPlainText(), QString());
        // After the add, Starts goes back to T and Ends to T+30 whatever was entered, and the
        // focus returns to the name box, ready for the next package.
        QCOMPARE(win.date("datPik(0)")->date(), T);
        QCOMPARE(win.date("datPik(1)")->date(), T.addDays(30));
        QCOMPARE(focusName(), QStringLiteral("txtBox(0)"));
    }

    // One row reuses a name already on record. The other uses a code that matches a record only
    // when letter case is ignored, and it is still refused.
    void duplicate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("name on record") << "Gold Play" << "new-1";
        QTest::newRow("code in other case") << "NEW ONE" << "gp-100";
    }

    // The one warning; nothing stored; the input stays for correction.
    void duplicate()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        const QStringList before = packages(file);
        PackageWindow win(file);
        fillValid(win);
        win.box(0)->setText(name);
        win.box(1)->setText(code);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("There is already an Offer Package or Offer Code matching this one in the database!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // The focus goes to the name box whether the name or the code was the match.
        QCOMPARE(focusName(), QStringLiteral("txtBox(0)"));
        QCOMPARE(packages(file), before);
        QCOMPARE(win.box(0)->text(), name);
        QCOMPARE(win.box(1)->text(), code);
    }

    // The key drawn is taken (a counter set back): refused, the inputs kept.
    void refusedKeepsTheInputs()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // Setting the package counter back to 1 makes the next key drawn one that already exists,
        // so the add is refused rather than duplicated.
        Fixture::Writer(file).setCounter(KeyFamily::Package, 1);
        const QStringList before = packages(file);
        PackageWindow win(file);
        fillValid(win);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("This transaction was cancelled! "));
        QCOMPARE(packages(file), before);
        QCOMPARE(win.box(0)->text(), QStringLiteral("fall fest"));
        QCOMPARE(win.notes()->toPlainText(), QStringLiteral("line 1\nline 2"));
    }

    // Starts and Ends typed from the keyboard in the locale's form are the
    // dates stored, the save pressed with the cursor still in Ends; a date
    // that does not exist stores nothing and puts the cursor back in its box.
    void typedDates()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        PackageWindow win(file);
        fillValid(win);
        // These dates are far from T, so the stored values can only have come from the keyboard.
        const QDate starts(2027, 6, 30);
        const QDate ends(2027, 12, 31);
        QDateEdit *first = win.date("datPik(0)");
        QDateEdit *last = win.date("datPik(1)");
        first->setFocus(Qt::TabFocusReason);
        // keyClicks types the locale's short date form into the focused date box, key by key.
        QTest::keyClicks(first, LocaleForms::shortDate(starts));
        last->setFocus(Qt::TabFocusReason);
        // The save is pressed while the focus is still in Ends, so the test shows the typed end
        // date is taken without first leaving the box.
        QTest::keyClicks(last, LocaleForms::shortDate(ends));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
        QCOMPARE(DbProbe::rows(file, QStringLiteral("SELECT Starts, Expires FROM tblPackages WHERE PackageID = 'P3.2'")),
                 QStringList{"2027-06-30|2027-12-31"});

        // fillValid refills every input for the second save, and clearing the shown boxes makes
        // the count that follows cover only this save.
        fillValid(win);
        MsgBox::Script::clearShown();
        QString february30 = LocaleForms::shortDate(QDate(2027, 2, 1));
        // The date for 1 February is turned into day 30 by replacing "01" or "/1/", which gives a
        // February date that cannot exist in either short-date form.
        february30.replace(QStringLiteral("01"), QStringLiteral("30")).replace(QStringLiteral("/1/"), QStringLiteral("/30/"));
        last->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(last, february30);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // The refusal message must quote the text exactly as it was typed.
        QVERIFY2(MsgBox::Script::last().text.contains(february30), qPrintable(MsgBox::Script::last().text));
        QCOMPARE(focusName(), QStringLiteral("datPik(1)"));
        // Only the package from the first save is in the table; the impossible date stored
        // nothing.
        QCOMPARE(DbProbe::value(file, QStringLiteral("SELECT COUNT(*) FROM tblPackages WHERE PackageID <> 'PK0000'")).toInt(),
                 1);
    }

    // A failing write: logged, the box of the procedure, the inputs kept.
    void failureIsLogged()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // From here on, every INSERT into tblPackages fails, so the save reaches its error path.
        breakWrites(file, QStringLiteral("tblPackages"), QStringLiteral("INSERT"));
        PackageWindow win(file);
        fillValid(win);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        // The critical message ends with the module name and the procedure name, each on its own
        // line.
        QVERIFY2(MsgBox::Script::last().text.endsWith(
                     QLatin1String("\nIn the: Add Promotion Offer module\nProcedure: cmdSave")),
                 qPrintable(MsgBox::Script::last().text));
        // The error log gets an entry under the add-package heading.
        QVERIFY(logText().contains(QLatin1String("Add Offer Package Procedure\n---\n")));
        QCOMPARE(win.box(0)->text(), QStringLiteral("fall fest"));
    }
};

QTEST_MAIN(TestAddPackage)
#include "test_addPackage.moc"
