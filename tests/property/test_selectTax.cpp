// The sales-tax rate dialog: what it shows, the save with its refusals and
// failures, leaving it, and the menu entry that opens it.
#include "PropertyTestKit.h"
#include "property/PropertyModule.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "property/TaxRate.h"
#include "property/frmSelectTax.h"
#include "shared/modShared.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QMessageBox>
#include <QTimer>

using namespace WindowTestKit;

namespace {

// "8.250%" as the settings write it.
QString percent(const char *text)
{
    // Swaps every '.' for the system decimal point so the expected text matches
    // TaxRate::percentage in any locale: "8.250%" becomes "8,250%" where the point is a comma.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

QString rateFormatWarning()
{
    // Compared verbatim, so the embedded line break and the trailing blanks are part of the
    // expected text.
    return QStringLiteral("No tax rate was selected or the rate \nentered was not in the correct format!  ");
}

double storedRate(const QString &file)
{
    // Reads the stored rate straight from the file, without the dialog's component.
    return DbProbe::value(file, QStringLiteral("SELECT TaxRate FROM tblTaxRate")).toDouble();
}

// Owns one dialog. The database file is set before the dialog is made, so the rate it shows is
// read from this file.
struct Dialog
{
    std::unique_ptr<frmSelectTax> w;
    explicit Dialog(const QString &file)
    {
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<frmSelectTax>();
        showActive(w.get());
    }
    frmSelectTax *operator->() const { return w.get(); }
    QComboBox *combo() const { return child<QComboBox>(w.get(), QStringLiteral("cboBox")); }
    QString label(const char *name) const { return labelText(w.get(), QString::fromLatin1(name)); }
    // The combo box gets the focus before the text changes, as it would for typing;
    // clickFollowsTheText relies on lblClick following the edited text.
    void enter(const QString &text) const
    {
        combo()->setFocus();
        combo()->setEditText(text);
    }
};

} // namespace

class TestSelectTax : public QObject
{
    Q_OBJECT

private slots:
    // DataAccess is reset after every test function, so the next test starts without this one's
    // state.
    void cleanup() { DataAccess.reset(); }

    // The rate in effect, the 63 rates of the list exactly, the help text;
    // no title bar.
    void loadShowsTheRate()
    {
        TestEnv env;
        Dialog dlg(Fixture::build(env.dataDir(), T));
        // The fixture's stored rate: lblTaxRate shows it in plain form and lblPercent as a
        // percentage.
        QCOMPARE(dlg.label("lblTaxRate"), QStringLiteral("0.0825"));
        QCOMPARE(dlg.label("lblPercent"), percent("8.250%"));
        QCOMPARE(dlg.label("lblClick"), QString());
        QCOMPARE(dlg.combo()->currentText(), QString());
        const QStringList list = items(dlg.combo());
        // The list runs from " .00" to "  .18". Entries up to index 51 carry one leading blank and
        // those from index 52 on carry two.
        QCOMPARE(list.size(), 63);
        QCOMPARE(list.first(), QStringLiteral(" .00"));
        QCOMPARE(list.at(11), QStringLiteral(" .0525"));
        QCOMPARE(list.at(30), QStringLiteral(" .10"));
        QCOMPARE(list.at(51), QStringLiteral(" .1525"));
        QCOMPARE(list.at(52), QStringLiteral("  .155"));
        QCOMPARE(list.last(), QStringLiteral("  .18"));
        for (const QString &text : list)
            QVERIFY2(TaxRate::read(text).has_value(), qPrintable(text));
        QCOMPARE(dlg.label("lblLoadTax"),
                 QStringLiteral(" If you do not see your tax rate in the list you must enter it in the EXACT format "
                                "as shown in the list.  Do NOT type a percent (%) sign and do NOT leave out leading "
                                "or trailing zeros  or the decimal point. \n\nFor example if the current rate at your "
                                "location is set at 6.33% you would then enter 0.0633 and click the Save button.\n\n"
                                "The tax rate only needs to be changed when the tax rate changes in your area "
                                "(State - County/Parish - City)."));
        // The dialog has no title bar.
        QVERIFY(dlg->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Loading the dialog shows no message box.
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    void clickFollowsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // lblClick shows the percentage of text that TaxRate::read accepts, and is empty for
        // anything else.
        QTest::newRow("list text") << " .0625" << percent("6.250%");
        QTest::newRow("typed") << "0.0633" << percent("6.330%");
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("a percentage") << "6.33" << "";
        QTest::newRow("empty") << "" << "";
    }
    void clickFollowsTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TestEnv env;
        Dialog dlg(Fixture::build(env.dataDir(), T));
        // " .05" goes in first so the label already holds a value the second entry must replace or
        // clear; "abc", for one, must empty it.
        dlg.enter(QStringLiteral(" .05"));
        dlg.enter(text);
        QCOMPARE(dlg.label("lblClick"), shown);
        // Picked from the list.
        dlg.combo()->setCurrentIndex(23);
        QCOMPARE(dlg.label("lblClick"), percent("8.250%"));
    }

    void save_data()
    {
        QTest::addColumn<QString>("text");
        // Accepted the same way TaxRate::read accepts text; -1 rows must end in the format
        // warning.
        QTest::addColumn<double>("rate"); // -1: refused as no rate
        QTest::newRow("list text") << " .0625" << 0.0625;
        QTest::newRow("typed") << "0.0633" << 0.0633;
        QTest::newRow("zero") << " .00" << 0.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("a percentage") << "6.33" << -1.0;
        QTest::newRow("one") << "1" << -1.0;
        QTest::newRow("negative") << "-0.01" << -1.0;
        // A comma is accepted only where the default locale uses it as the decimal point.
        const bool comma = QLocale().decimalPoint() == QLatin1String(",");
        QTest::newRow("comma") << "0,0625" << (comma ? 0.0625 : -1.0);
    }
    // A rate is stored, said and the dialog closed; anything else is
    // refused with the focus on the combo box and nothing stored.
    void save()
    {
        QFETCH(QString, text);
        QFETCH(double, rate);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Dialog dlg(file);
        dlg.enter(text);
        // Queues the Ok answer for the one box the save shows, whichever box that is.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(dlg.w.get(), QStringLiteral("cmdSave"));
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        // Refusal path: the warning with an exclamation icon, the fixture's 0.0825 untouched, the
        // dialog still open and the focus back on cboBox.
        if (rate < 0) {
            QCOMPARE(box.text, rateFormatWarning());
            QCOMPARE(box.icon, MsgBox::Icon::Exclamation);
            QCOMPARE(storedRate(file), 0.0825);
            QVERIFY(dlg->isVisible());
            QCOMPARE(focusName(), QStringLiteral("cboBox"));
            return;
        }
        // Success path: the box uses TaxRate::percentage, so 0.0633 gives "A Tax Rate of 6.330% is
        // now in effect!  " in a point locale.
        QCOMPARE(box.text, QStringLiteral("A Tax Rate of %1 is now in effect!  ").arg(TaxRate::percentage(rate)));
        QCOMPARE(box.icon, MsgBox::Icon::Information);
        QCOMPARE(storedRate(file), rate);
        // One row in the table, so the save replaced the fixture's rate.
        QCOMPARE(DbProbe::value(file, QStringLiteral("SELECT COUNT(*) FROM tblTaxRate")).toInt(), 1);
        QVERIFY(!dlg->isVisible());
        // Opened again, it shows the rate stored.
        Dialog again(file);
        QCOMPARE(again.label("lblTaxRate"), TaxRate::asText(rate));
        QCOMPARE(again.label("lblPercent"), TaxRate::percentage(rate));
    }

    // A rate the component refuses: the rate read at load shown again, the
    // dialog open with the text as it was.
    void refusedRate()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Dialog dlg(file);
        // The trigger skips every update of tblTaxRate without raising an error, so the write
        // reports no failure but changes nothing. The dialog answers with the cancellation message
        // rather than the error box.
        Fixture::Writer(file).exec(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON tblTaxRate "
                                                  "BEGIN SELECT RAISE(IGNORE); END"));
        dlg.enter(QStringLiteral("0.0633"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(dlg.w.get(), QStringLiteral("cmdSave"));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("This transaction was canceled!  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        // The labels keep the rate read at load, and the combo box keeps the typed text.
        QCOMPARE(dlg.label("lblTaxRate"), QStringLiteral("0.0825"));
        QCOMPARE(dlg.label("lblPercent"), percent("8.250%"));
        QCOMPARE(dlg.combo()->currentText(), QStringLiteral("0.0633"));
        QVERIFY(dlg->isVisible());
        QCOMPARE(storedRate(file), 0.0825);
    }

    // A failing write: logged and shown in the error box; the dialog stays.
    void failingWrite()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Dialog dlg(file);
        // With the table renamed, the write fails with an SQL error. The critical box must end
        // with the module and procedure lines, and the log must hold a "Add Sales Tax Procedure"
        // entry.
        Fixture::Writer(file).exec(QStringLiteral("ALTER TABLE tblTaxRate RENAME TO tblTaxRateGone"));
        dlg.enter(QStringLiteral(" .0625"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(dlg.w.get(), QStringLiteral("cmdSave"));
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        QVERIFY2(box.text.contains(QLatin1String("\nIn the:  code module\nProcedure: cmdSave")), qPrintable(box.text));
        QVERIFY(logText().contains(QLatin1String("Add Sales Tax Procedure")));
        QVERIFY(dlg->isVisible());
    }

    // Enter in the combo box presses nothing and adds nothing; Esc leaves
    // as Exit does, storing nothing.
    void enterAndEscape()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        Dialog dlg(file);
        dlg.enter(QStringLiteral("0.0633"));
        // Return in the line edit neither triggers Save nor inserts the text as an item; the count
        // stays at 63.
        QTest::keyClick(dlg.combo()->lineEdit(), Qt::Key_Return);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg.combo()->count(), 63);
        // Escape rejects the dialog as Exit does, with no box and nothing stored.
        QTest::keyClick(dlg.combo()->lineEdit(), Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(storedRate(file), 0.0825);
    }

    void menuEntry_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("answer"); // to the question; -1: none asked
        QTest::addColumn<bool>("opened");
        // A stored rate of 0 means none is in effect: no question is asked and the dialog opens.
        // With a rate in effect, Yes opens the dialog and No does not.
        QTest::newRow("no rate") << 0.0 << -1 << true;
        QTest::newRow("rate in effect, Yes") << 0.0825 << int(MsgBox::Answer::Yes) << true;
        QTest::newRow("rate in effect, No") << 0.0825 << int(MsgBox::Answer::No) << false;
    }
    // Add > "Add / Change Sales Tax Rate": asks before a rate in effect is changed.
    void menuEntry()
    {
        QFETCH(double, rate);
        QFETCH(int, answer);
        QFETCH(bool, opened);
        registerProperty();
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // The rate is written before the main window exists, so the menu entry reads this value.
        Fixture::Writer(file).setTaxRate(rate);
        DataComponent::setDatabaseFile(file);
        if (answer >= 0)
            MsgBox::Script::answer(MsgBox::Answer(answer));
        frmMain frame;
        frame.show();
        bool shown = false;
        // The dialog is modal, so trigger blocks until it closes. The zero-delay timer runs inside
        // the dialog's loop, notes that it appeared and closes it through cmdExit_Click so trigger
        // can return; if no dialog opens, shown stays false.
        QTimer::singleShot(0, [&shown] {
            if (auto *dialog = qobject_cast<frmSelectTax *>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->cmdExit_Click();
            }
        });
        QVERIFY(trigger(&frame, QStringLiteral("mnuAddTaxRate")));
        QCOMPARE(shown, opened);
        if (answer < 0) {
            QVERIFY(MsgBox::Script::shown().isEmpty());
        } else {
            const MsgBox::Box box = MsgBox::Script::last();
            // The title and the text both carry the stored rate's percentage.
            QCOMPARE(box.title, QStringLiteral("Current Rate ") + percent("8.250%"));
            QCOMPARE(box.text, QStringLiteral("A tax rate of %1 is already in effect. \n\nDo you want to change it "
                                              "to a new rate?").arg(percent("8.250%")));
            QCOMPARE(box.icon, MsgBox::Icon::Question);
            QCOMPARE(box.buttons, MsgBox::Buttons::YesNo);
            QCOMPARE(box.defaultButton, 2);
        }
        // Closes the windows left from this row so the next row starts without them.
        WindowRegistry::unloadAll();
    }

    void savedBoxOverTheDialog_data()
    {
        QTest::addColumn<bool>("activated"); // whether the desktop made the dialog the active window
        QTest::newRow("dialog active") << true;
        QTest::newRow("dialog not active") << false;
    }
    // "A Tax Rate of … is now in effect!" opens over the dialog, whichever
    // window the desktop takes for the active one; once the dialog has
    // closed, the main window has the keyboard again.
    void savedBoxOverTheDialog()
    {
        QFETCH(bool, activated);
        registerProperty();
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // No rate is in effect, so the menu opens the dialog without asking first.
        Fixture::Writer(file).setTaxRate(0);
        DataComponent::setDatabaseFile(file);
        frmMain frame;
        QVERIFY(showActive(&frame));
        const QWidget *dialogSeen = nullptr;
        const QWidget *boxParent = nullptr;
        // Runs inside the dialog's modal loop. It optionally makes the dialog the active window,
        // types 0.07 and lets real boxes show. It then queues a second timer before calling
        // cmdSave_Click, so that timer runs inside the box's own loop, records the box's parent
        // and accepts it.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmSelectTax *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogSeen = dialog;
            if (activated)
                QApplication::setActiveWindow(dialog);
            child<QComboBox>(dialog, QStringLiteral("cboBox"))->setEditText(QStringLiteral("0.07"));
            // After end the box shows for real, so its parent widget can be checked; begin at the
            // next step restores the scripted boxes.
            MsgBox::Script::end(); // the box itself shows
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                boxParent = box->parentWidget();
                box->accept();
            });
            dialog->cmdSave_Click();
        });
        QVERIFY(trigger(&frame, QStringLiteral("mnuAddTaxRate")));
        MsgBox::Script::begin();
        QVERIFY(dialogSeen);
        QCOMPARE(storedRate(file), 0.07);
        // The box's parent must be the dialog in both rows, whether or not the dialog was the
        // active window.
        QVERIFY2(boxParent == dialogSeen, "the box opened over another window");
        // QTRY keeps polling, because the main window gets the keyboard back through events that
        // follow the dialog's closing.
        QTRY_VERIFY2(QApplication::activeWindow() == &frame, "the main window is not the active one");
        WindowRegistry::unloadAll();
    }
};

QTEST_MAIN(TestSelectTax)
#include "test_selectTax.moc"
