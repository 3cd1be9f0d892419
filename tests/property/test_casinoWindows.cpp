// The casino information window and the first-entry window: the load, the
// check boxes, the rules, the saves and their failures, leaving them, the
// hidden menu entry and the first entry offered after start-up.
#include "PropertyTestKit.h"
#include "property/PropertyModule.h"

#include "platform/MessageBox.h"
#include "property/frmAddCasino.h"
#include "property/frmUpdateCasino.h"
#include "shared/modShared.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "shell/WindowRegistry.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QMdiSubWindow>
#include <QTimer>

using namespace WindowTestKit;
using Setup = std::function<void(QWidget *)>;
// Registering Setup lets the _data slots put setup functions into data columns and lets QFETCH
// read them back.
Q_DECLARE_METATYPE(Setup)

namespace {

// The stored casino record: its 26 texts, BagFee, DepAmt and Hotel.
QStringList casinoRow(const QString &file)
{
    // One query per field: the 26 fields from casinoFields fill indices 0 to 25, then BagFee,
    // DepAmt and Hotel land at 26, 27 and 28, each read back as text.
    QStringList row;
    for (const QString &field : DataComponent::casinoFields())
        row << DbProbe::value(file, QStringLiteral("SELECT %1 FROM tblCasino").arg(field)).toString();
    for (const char *field : {"BagFee", "DepAmt", "Hotel"})
        row << DbProbe::value(file, QStringLiteral("SELECT %1 FROM tblCasino").arg(QLatin1String(field))).toString();
    return row;
}

QString filledFixture(const TestEnv &env)
{
    // Builds the fixture database in the environment's data folder, then overwrites its casino
    // record with every field filled.
    const QString file = Fixture::build(env.dataDir(), T);
    PropertyTestKit::fillCasino(file);
    return file;
}

std::unique_ptr<CasinoWindow> open(const QString &window, const QString &file)
{
    // The database file is set before the window is built, so what the window loads comes from
    // this file.
    DataComponent::setDatabaseFile(file);
    std::unique_ptr<CasinoWindow> w;
    // Any name other than frmAddCasino opens the update window.
    if (window == QLatin1String("frmAddCasino"))
        w = std::make_unique<frmAddCasino>();
    else
        w = std::make_unique<frmUpdateCasino>();
    showActive(w.get());
    return w;
}

// What a new user types into the first-entry window: the required inputs.
void fillRequired(QWidget *w)
{
    // These are the seven inputs the first-entry rules check; every other box is left as the
    // window has it.
    type(w, QStringLiteral("txtBox(0)"), QStringLiteral("Lucky Star Casino"));
    type(w, QStringLiteral("txtBox(1)"), QStringLiteral("Group Sales"));
    type(w, QStringLiteral("txtBox(2)"), QStringLiteral("1 Star Way"));
    type(w, QStringLiteral("txtBox(3)"), QStringLiteral("Reno"));
    pick(cboBox(w, 0), QStringLiteral("NV - Nevada"));
    type(w, QStringLiteral("txtBox(4)"), QStringLiteral("89501"));
    type(w, QStringLiteral("txtBox(5)"), QStringLiteral("800-555-0300"));
}

} // namespace

class TestCasinoWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerProperty(); }

    void cleanup()
    {
        // After each test every window is unloaded and deferred deletes are flushed, so no window
        // survives into the next test; the data access and the reports' title are cleared too.
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataAccess.reset();
        CasinoDisplayName.clear();
    }

    // Every input from the stored record, the amounts in the window's
    // patterns, nothing ticked; both lists the states, "-Canada-", the provinces.
    void updateLoadsTheRecord()
    {
        TestEnv env;
        const QString file = filledFixture(env);
        auto w = open(QStringLiteral("frmUpdateCasino"), file);
        QCOMPARE(w->windowTitle(), QStringLiteral("Update Casino and Hotel Information"));
        const QStringList row = casinoRow(file);
        int box = 0;
        // The 26 stored texts map onto 24 text boxes and two combos. Cells 4 and 17 are the two
        // states, and every other cell goes to the next text box, so cells 0-3 fill txtBox 0-3,
        // cells 5-16 fill 4-15 and cells 18-25 fill 16-23, leaving txtBox 24 and 25 for the
        // amounts.
        for (int cell = 0; cell < 26; ++cell) {
            if (cell == 4 || cell == 17)
                QCOMPARE(cboBox(w.get(), cell == 4 ? 0 : 1)->currentText(), row.at(cell));
            else
                QCOMPARE(txtBox(w.get(), box++)->text(), row.at(cell));
        }
        // Both amounts are formatted through LocaleForms, so 5 and 250 compare equal in any
        // locale.
        QCOMPARE(txtBox(w.get(), 24)->text(), LocaleForms::shown(5, QStringLiteral("#0.#0")));
        QCOMPARE(txtBox(w.get(), 25)->text(), LocaleForms::shown(250, QStringLiteral("###0.#0")));
        // None of the 12 check boxes is ticked on load.
        for (int i = 0; i < 12; ++i)
            QVERIFY(!chkBox(w.get(), i)->isChecked());
        const QStringList states = items(cboBox(w.get(), 0));
        QCOMPARE(items(cboBox(w.get(), 1)), states);
        QCOMPARE(states.first(), QStringLiteral("AL - Alabama"));
        const qsizetype canada = states.indexOf(QStringLiteral("-Canada-"));
        // "-Canada-" is 14th from the end, leaving 13 entries after it, and the first of those
        // begins with "AB - ".
        QCOMPARE(canada, states.size() - 14);
        QVERIFY(states.at(canada + 1).startsWith(QLatin1String("AB - ")));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("txtBox(4)"))->toolTip().isEmpty());
    }

    void pairs_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text"); // "": emptied, the focus there
        // Each pair lists the standard box, its partner, the text box they govern and the standard
        // text, and gives two rows: ticking the standard box writes the text, while ticking the
        // partner empties the box. For example, chkBox(0) writes "24 - 7" into txtBox(8), while
        // chkBox(3) empties txtBox(8) and moves the focus there.
        const struct { int standard, other, box; const char *text; } pairs[] = {
            {0, 3, 8, "24 - 7"}, {1, 4, 9, "24 - 7"}, {2, 5, 10, "24 - 7"},
            {6, 9, 20, "1:00 PM"}, {7, 10, 21, "4:00 PM"}, {8, 11, 22, "11:00 AM"},
        };
        for (const auto &p : pairs) {
            QTest::addRow("chkBox(%d)", p.standard) << p.standard << p.other << p.box << QString::fromLatin1(p.text);
            QTest::addRow("chkBox(%d)", p.other) << p.other << p.standard << p.box << QString();
        }
    }
    // A ticked box unticks its partner and writes its time, or empties the
    // text for the user's own; unticking changes nothing else.
    void pairs()
    {
        QFETCH(int, ticked);
        QFETCH(int, partner);
        QFETCH(int, box);
        QFETCH(QString, text);
        TestEnv env;
        auto w = open(QStringLiteral("frmUpdateCasino"), filledFixture(env));
        // The focus starts elsewhere, so a move to the emptied box can only come from the window.
        txtBox(w.get(), 0)->setFocus();
        // The partner is ticked and a different text is set first, so both the untick and the new
        // text can be seen.
        chkBox(w.get(), partner)->setChecked(true);
        txtBox(w.get(), box)->setText(QStringLiteral("7:00 AM - 3:00 AM"));
        chkBox(w.get(), ticked)->setChecked(true);
        QVERIFY(!chkBox(w.get(), partner)->isChecked());
        QCOMPARE(txtBox(w.get(), box)->text(), text);
        if (text.isEmpty())
            QCOMPARE(focusName(), QStringLiteral("txtBox(%1)").arg(box));
        // Unticking keeps the typed text and does not tick the partner again.
        txtBox(w.get(), box)->setText(QStringLiteral("typed"));
        chkBox(w.get(), ticked)->setChecked(false);
        QVERIFY(!chkBox(w.get(), partner)->isChecked());
        QCOMPARE(txtBox(w.get(), box)->text(), QStringLiteral("typed"));
    }

    void rules_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const auto set = [](int box, const char *text) {
            // Builds a setup that writes one text into one box.
            return Setup([box, text](QWidget *w) { txtBox(w, box)->setText(QString::fromLatin1(text)); });
        };
        const QString update = QStringLiteral("frmUpdateCasino");
        // The message for the first missing casino input; like the other messages, it ends with a
        // space.
        const QString first = QStringLiteral("Please enter your casino information, address and phone. ");
        QTest::newRow("name of blanks") << update << set(0, "   ") << first << "txtBox(0)";
        QTest::newRow("cleared, postal code first")
            << update << Setup([](QWidget *w) {
                   // cmdClear_Click empties the window, and with boxes 0 to 3 filled again the
                   // first empty required box is txtBox(4). The cast is needed because Setup
                   // receives a plain QWidget.
                   static_cast<CasinoWindow *>(w)->cmdClear_Click();
                   for (int box = 0; box <= 3; ++box)
                       txtBox(w, box)->setText(QStringLiteral("x"));
               })
            << first << "txtBox(4)";
        // "-Canada-" is refused as a state.
        QTest::newRow("state -Canada-") << update << Setup([](QWidget *w) { pick(cboBox(w, 0), QStringLiteral("-Canada-")); })
                                        << "Please select your casino State/Prov. " << "cboBox(0)";
        // Ticking Other empties txtBox(8), as pairs shows, so Mon-Fri has no hours.
        QTest::newRow("Other without hours")
            << update << Setup([](QWidget *w) { chkBox(w, 3)->setChecked(true); })
            << "Please enter the opening/closing hours for Mon-Fri. " << "txtBox(8)";
        // Ticking chkBox(11) empties txtBox(22), the check-out time.
        QTest::newRow("check out without time")
            << update << Setup([](QWidget *w) { chkBox(w, 11)->setChecked(true); })
            << "Please enter the Check Out time. " << "txtBox(22)";
        QTest::newRow("deposit letters") << update << set(25, "abc")
                                         << "Please enter a valid Deposit Amt (0.00 or more). " << "txtBox(25)";
        QTest::newRow("deposit negative") << update << set(25, "-5")
                                          << "Please enter a valid Deposit Amt (0.00 or more). " << "txtBox(25)";
        // A value this large is refused just like letters and negatives.
        QTest::newRow("deposit 1e308") << update << set(25, "1e308")
                                       << "Please enter a valid Deposit Amt (0.00 or more). " << "txtBox(25)";
        QTest::newRow("baggage fee letters") << update << set(24, "5 USD")
                                             << "Please enter a valid Baggage Fee (0.00 or more). " << "txtBox(24)";
        QTest::newRow("first entry, no name")
            << "frmAddCasino" << Setup([](QWidget *w) { fillRequired(w); txtBox(w, 0)->clear(); })
            << "Please enter your casino name, department, address, city and phone. " << "txtBox(0)";
        // Index -1 leaves no state chosen, after fillRequired had picked one.
        QTest::newRow("first entry, no state")
            << "frmAddCasino" << Setup([](QWidget *w) { fillRequired(w); cboBox(w, 0)->setCurrentIndex(-1); })
            << "Please select your casino State/Prov. " << "cboBox(0)";
    }
    // The first broken rule: its message in the critical box, the focus,
    // nothing written, the window open.
    void rules()
    {
        QFETCH(QString, window);
        QFETCH(Setup, setup);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestEnv env;
        const QString file = filledFixture(env);
        auto w = open(window, file);
        // Read before the setup, so the check at the end shows that the refused save wrote
        // nothing.
        const QStringList before = casinoRow(file);
        setup(w.get());
        // A single Ok answers the critical box.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        click(w.get(), QStringLiteral("cmdSave"));
        // Exactly one box appears, because only the first broken rule is reported.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, message);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        QCOMPARE(focusName(), focus);
        QVERIFY(w->isVisible());
        QCOMPARE(casinoRow(file), before);
    }

    // Saved: texts trimmed, e-mail addresses in lower case, amounts in
    // cents, "-Canada-" as no state, the hotel flag after the trimmed name;
    // the name becomes the reports' title and the window closes.
    void updateSaves()
    {
        TestEnv env;
        const QString file = filledFixture(env);
        DataComponent::setDatabaseFile(file);
        frmMain frame;
        frame.show();
        // The entry stays hidden, so it is run as its click would.
        QVERIFY(!frame.findChild<QAction *>(QStringLiteral("mnuUpdateCasino"))->isVisible());
        QVERIFY(WindowRegistry::isAvailable(QStringLiteral("mnuUpdateCasino")));
        // Runs the hidden entry directly, which opens the update window inside the main window's
        // MDI area.
        WindowRegistry::run(QStringLiteral("mnuUpdateCasino"));
        QWidget *w = WindowRegistry::find(QStringLiteral("frmUpdateCasino"));
        QVERIFY(w && w->isVisible());
        QVERIFY(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        // The surrounding spaces must be trimmed on save.
        type(w, QStringLiteral("txtBox(0)"), QStringLiteral("  O'Brien's Casino  "));
        // Stored trimmed and in lower case at index 12.
        type(w, QStringLiteral("txtBox(11)"), QStringLiteral(" Sales@OBriens.Example "));
        // A hotel name of blanks is saved empty, which makes the hotel flag NO.
        type(w, QStringLiteral("txtBox(12)"), QStringLiteral("   "));
        // "-Canada-" in the second state list is stored as no state, at index 17.
        pick(cboBox(w, 1), QStringLiteral("-Canada-"));
        // 4.015 typed with three decimals is stored in cents as 4.02.
        type(w, QStringLiteral("txtBox(24)"), LocaleForms::typed(4.015, 3));
        // An empty deposit is stored as 0.
        type(w, QStringLiteral("txtBox(25)"), QString());
        // Yes to the confirmation, then Ok to the message that the update is done.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        click(w, QStringLiteral("cmdSave"));
        const QList<MsgBox::Box> boxes = MsgBox::Script::shown();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).text, QStringLiteral("Is everything correct? "));
        // The confirmation defaults to its second button, No.
        QCOMPARE(boxes.at(0).defaultButton, 2);
        QCOMPARE(boxes.at(1).text, QStringLiteral("Your casino information has been updated. "));
        QCOMPARE(boxes.at(1).icon, MsgBox::Icon::Information);
        const QStringList row = casinoRow(file);
        QCOMPARE(row.at(0), QStringLiteral("O'Brien's Casino"));
        QCOMPARE(row.at(12), QStringLiteral("sales@obriens.example"));
        QCOMPARE(row.at(13), QString());
        QCOMPARE(row.at(17), QString());
        // The first state keeps its stored value.
        QCOMPARE(row.at(4), QStringLiteral("NV - Nevada"));
        QCOMPARE(row.at(26).toDouble(), 4.02);
        QCOMPARE(row.at(27).toDouble(), 0.0);
        QCOMPARE(row.at(28), QStringLiteral("NO"));
        // The second e-mail address was not touched and keeps its stored value.
        QCOMPARE(row.at(25), QStringLiteral("desk@silvermesa.example"));
        // The save updates the single record and adds none.
        QCOMPARE(DbProbe::value(file, QStringLiteral("SELECT COUNT(*) FROM tblCasino")).toInt(), 1);
        QCOMPARE(CasinoDisplayName, QStringLiteral("O'Brien's Casino"));
        // The closed window is deleted later; flushing deferred deletes removes it from the
        // registry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find(QStringLiteral("frmUpdateCasino")));
    }

    // No to the question: nothing written, every input as it was.
    void updateNotConfirmed()
    {
        TestEnv env;
        const QString file = filledFixture(env);
        auto w = open(QStringLiteral("frmUpdateCasino"), file);
        type(w.get(), QStringLiteral("txtBox(0)"), QStringLiteral("New Name"));
        // No to the confirmation stops the save.
        MsgBox::Script::answer(MsgBox::Answer::No);
        click(w.get(), QStringLiteral("cmdSave"));
        QCOMPARE(casinoRow(file).at(0), QStringLiteral("Silver Mesa Casino"));
        QCOMPARE(txtBox(w.get(), 0)->text(), QStringLiteral("New Name"));
        QVERIFY(w->isVisible());
    }

    void firstEntrySaves_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("times"); // the six stored times
        QTest::addColumn<QString>("hotelName");
        QTest::addColumn<QString>("hotel");
        // The times stored while the Other boxes stay unticked, in the order of the check below.
        const QStringList standard = {"24 - 7", "24 - 7", "24 - 7", "1:00 PM", "4:00 PM", "11:00 AM"};
        QTest::newRow("nothing ticked") << Setup([](QWidget *) {}) << standard << "" << "NO";
        // Text typed without ticking Other is ignored, so the standard times are stored.
        QTest::newRow("hours without Other") << Setup([](QWidget *w) {
            txtBox(w, 8)->setText(QStringLiteral("7:00 AM - 3:00 AM"));
            txtBox(w, 22)->setText(QStringLiteral("Noon"));
        }) << standard << "" << "NO";
        // Ticking Other empties its box before the text is set, so the typed hours survive and are
        // stored trimmed.
        QTest::newRow("Other ticked") << Setup([](QWidget *w) {
            chkBox(w, 3)->setChecked(true);
            txtBox(w, 8)->setText(QStringLiteral(" 7:00 AM - 3:00 AM "));
            chkBox(w, 11)->setChecked(true);
            txtBox(w, 22)->setText(QStringLiteral("Noon"));
        }) << QStringList{"7:00 AM - 3:00 AM", "24 - 7", "24 - 7", "1:00 PM", "4:00 PM", "Noon"} << "" << "NO";
        // Blanks count as no hotel name.
        QTest::newRow("hotel name of blanks") << Setup([](QWidget *w) { txtBox(w, 12)->setText(QStringLiteral("   ")); })
                                              << standard << "" << "NO";
        // The name is stored trimmed and marks the casino as having a hotel.
        QTest::newRow("a hotel") << Setup([](QWidget *w) { txtBox(w, 12)->setText(QStringLiteral(" Star Tower ")); })
                                 << standard << "Star Tower" << "YES";
    }
    // On a fresh database: the standard times unless "Other" is ticked, the
    // hotel flag, the name as the reports' title.
    void firstEntrySaves()
    {
        QFETCH(Setup, setup);
        QFETCH(QStringList, times);
        QFETCH(QString, hotelName);
        QFETCH(QString, hotel);
        TestEnv env;
        // A freshly created database rather than the filled fixture.
        const QString file = Schema::createDatabase(env.dataDir());
        auto w = open(QStringLiteral("frmAddCasino"), file);
        // On a fresh database no state is chosen.
        QCOMPARE(cboBox(w.get(), 0)->currentIndex(), -1);
        fillRequired(w.get());
        setup(w.get());
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        click(w.get(), QStringLiteral("cmdSave"));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Your casino information has been saved. "));
        const QStringList row = casinoRow(file);
        // Cells 9, 10, 11, 22, 23 and 24 hold the texts of txtBox 8, 9, 10, 20, 21 and 22 under
        // the cell map: for example, box 8 is cell 9 and box 20 is cell 22.
        QCOMPARE((QStringList{row.at(9), row.at(10), row.at(11), row.at(22), row.at(23), row.at(24)}), times);
        QCOMPARE(row.at(13), hotelName);
        QCOMPARE(row.at(28), hotel);
        QCOMPARE(row.at(4), QStringLiteral("NV - Nevada"));
        QCOMPARE(CasinoDisplayName, QStringLiteral("Lucky Star Casino"));
        // A successful first entry closes the window.
        QVERIFY(!w->isVisible());
    }

    void failedWrite_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("breaking");
        QTest::addColumn<QString>("message");
        // RAISE(IGNORE) in a BEFORE UPDATE trigger skips the row without an error, so the update
        // runs without changing anything.
        const char *refuse = "CREATE TRIGGER keep BEFORE UPDATE ON tblCasino BEGIN SELECT RAISE(IGNORE); END";
        // Renaming the table makes every write to tblCasino fail.
        const char *fail = "ALTER TABLE tblCasino RENAME TO tblCasinoGone";
        const QString notSaved = QStringLiteral("ERROR - Data was not saved! ");
        // The update writes the record as the window read it: a refusal is
        // taken for another user's change.
        const QString changed = notSaved
            + QStringLiteral("\n\nThe record was changed by another user since this window read it. "
                             "Close the window and open it again to see it as it is.");
        QTest::newRow("update refused") << "frmUpdateCasino" << refuse << changed;
        QTest::newRow("update failing") << "frmUpdateCasino" << fail << notSaved;
        // Another copy of the program saved the record since the window read it.
        QTest::newRow("update after another copy's save") << "frmUpdateCasino"
                                                          << "UPDATE tblCasino SET Fax1 = '702-555-0999'" << changed;
        // A refused first entry gets only the plain message.
        QTest::newRow("first entry refused") << "frmAddCasino" << refuse << notSaved;
        QTest::newRow("first entry failing") << "frmAddCasino" << fail << notSaved;
    }
    // A write refused or failing: said, no log, the window open with its
    // entries, the reports' title unchanged.
    void failedWrite()
    {
        QFETCH(QString, window);
        QFETCH(QString, breaking);
        QFETCH(QString, message);
        TestEnv env;
        const QString file = filledFixture(env);
        auto w = open(window, file);
        // New inputs, so the save has something to write.
        fillRequired(w.get());
        // The database is broken only after the window has read it.
        Fixture::Writer(file).exec(breaking);
        // Set here so the test can see that a failed save leaves the reports' title alone.
        CasinoDisplayName = QStringLiteral("Silver Mesa Casino");
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        click(w.get(), QStringLiteral("cmdSave"));
        // The confirmation, then the error box.
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QCOMPARE(MsgBox::Script::last().text, message);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        // A failed write leaves nothing in the log.
        QVERIFY(logText().isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(txtBox(w.get(), 0)->text(), QStringLiteral("Lucky Star Casino"));
        QCOMPARE(CasinoDisplayName, QStringLiteral("Silver Mesa Casino"));
    }

    // Exit of the first entry: with the rules broken it says so twice and
    // stays; with them met it closes and stores nothing.
    void firstEntryExit()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        auto w = open(QStringLiteral("frmAddCasino"), file);
        // One Ok for the rule's message and one for the warning about exiting.
        MsgBox::Script::answers({MsgBox::Answer::Ok, MsgBox::Answer::Ok});
        click(w.get(), QStringLiteral("cmdExit"));
        const QList<MsgBox::Box> boxes = MsgBox::Script::shown();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).text, QStringLiteral("Please enter your casino name, department, address, city and phone. "));
        QCOMPARE(boxes.at(1).text, QStringLiteral("Please enter your casino information before exiting. "));
        QCOMPARE(boxes.at(1).icon, MsgBox::Icon::Critical);
        QVERIFY(w->isVisible());
        fillRequired(w.get());
        // With the rules met, Exit closes without showing a box.
        click(w.get(), QStringLiteral("cmdExit"));
        QVERIFY(!w->isVisible());
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        // Exit does not save, so the fresh record's name stays empty.
        QCOMPARE(casinoRow(file).at(0), QString());
    }

    void offerCasinoEntry_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("offered");
        // fresh stores no name, blanks a name of spaces and fixture a real name; broken renames
        // tblCasino so the name cannot be read, which offers nothing and shows no box.
        QTest::newRow("fresh") << "fresh" << true;
        QTest::newRow("name of blanks") << "blanks" << true;
        QTest::newRow("fixture") << "fixture" << false;
        QTest::newRow("name unreadable") << "broken" << false;
    }
    // Offered beside the main window, which stays usable; Esc closes it
    // without a box or a write.
    void offerCasinoEntry()
    {
        QFETCH(QString, database);
        QFETCH(bool, offered);
        TestEnv env;
        const QString file = database == QLatin1String("fresh") ? Schema::createDatabase(env.dataDir())
                                                                : Fixture::build(env.dataDir(), T);
        if (database == QLatin1String("blanks")) {
            Fixture::Writer(file).setCasinoName(QStringLiteral("   "));
            Fixture::Writer(file).setTaxRate(0);
        }
        if (database == QLatin1String("broken"))
            Fixture::Writer(file).exec(QStringLiteral("ALTER TABLE tblCasino RENAME TO tblCasinoGone"));
        DataComponent::setDatabaseFile(file);
        frmMain frame;
        frame.show();
        // Decides from the stored casino name whether to offer the first-entry window, as the data
        // rows show.
        OfferCasinoEntry();
        QWidget *entry = WindowRegistry::find(QStringLiteral("frmAddCasino"));
        QCOMPARE(entry != nullptr, offered);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        if (!offered)
            return;
        QVERIFY(entry->isVisible());
        QVERIFY(entry->isWindow());
        // A top-level window owned by the main window and not modal, so the main window keeps
        // taking input.
        QCOMPARE(entry->parentWidget(), &frame);
        QCOMPARE(entry->windowModality(), Qt::NonModal);
        QCOMPARE(entry->windowTitle(), QStringLiteral("Casino and Hotel Information"));
        // The main window's entries still run.
        bool taxShown = false;
        // Runs inside the tax window's modal loop: it records whether that window is frmSelectTax
        // and closes it, so trigger can return.
        QTimer::singleShot(0, [&taxShown] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                taxShown = dialog->objectName() == QLatin1String("frmSelectTax");
                dialog->close();
            }
        });
        QVERIFY(trigger(&frame, QStringLiteral("mnuAddTaxRate")));
        QVERIFY(taxShown);
        // The entry window is made active again so that Esc reaches it.
        QVERIFY(showActive(entry));
        // Esc goes to the focused widget, or to the window itself when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : entry, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find(QStringLiteral("frmAddCasino")));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        // Esc wrote nothing: the fresh name is still empty and the blank one is still three
        // spaces.
        QCOMPARE(casinoRow(file).at(0), database == QLatin1String("fresh") ? QString() : QStringLiteral("   "));
    }
};

QTEST_MAIN(TestCasinoWindows)
#include "test_casinoWindows.moc"
