// Every window that asks a question or shows a message during its save,
// closed while that first box is open: its eXit pressed through the
// accessibility interface (a screen reader can press it while the box is
// modal), its frame's close box, and the program's own eXit. The box is
// answered as a user would; the program goes on, the window and the
// program close only once they are free again, and the record is stored
// once, whole.
#include "app/Modules.h"
#include "contracts/ContractTestKit.h"
#include "contracts/frmPrintContract.h"
#include "groups/GroupTestKit.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "shared/modShared.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "shell/WindowRegistry.h"
#include "support/DbProbe.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"
#include "AppTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

using namespace WindowTestKit;

namespace {

// Each row is one window that shows a box during its save. The save is found by comparing the
// probe's text result, such as "1" or "0", with stored after the case, and a case passes only if
// the probe read something else before. An empty prepare stays null so the case can skip it.
struct Row
{
    QString window;                           // as registered
    QString act = QStringLiteral("cmdSave");  // the button that saves
    std::function<void(QWidget *)> fill = [](QWidget *) {}; // a record that saves
    QString probe;                            // one value the save sets
    QString stored;                           // that value once the record is stored
    std::function<void(const QString &)> prepare = nullptr; // rows the window lists, written before it loads
};

// Picks the record the update and delete windows work on, by clicking the entry with that key in
// the named tree widget as a user would.
void line(QWidget *w, const char *list, const QString &key)
{
    GroupTestKit::clickLine(child<QTreeWidget>(w, QString::fromLatin1(list)), key);
}

// Builds a COUNT(*) probe whose single value comes back as text; the where clause is spliced in
// verbatim, so any quoted value in it must already be a valid SQL literal.
QString count(const char *table, const char *where)
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(table), QLatin1String(where));
}

// The casino's required inputs.
void fillCasino(QWidget *w)
{
    // Both casino rows fill in this one name, and their probes count it; before the save the count
    // must not already be 1.
    AppTestKit::fillCasino(w, QStringLiteral("Lucky Star Casino"));
}

// Each window name is a data tag and also the key closedUnderItsFirstBox looks its row up by; if
// two rows shared a name, the later one would win. Delete rows expect the count to fall to "0",
// and add and update rows expect it to reach the stored figure.
QList<Row> rows()
{
    using Fixture::Ids::LakesideChurch;
    return {
        {.window = QStringLiteral("frmAddNewGroup"),
         .fill = [](QWidget *w) { GroupTestKit::fillValidGroup(w); },
         .probe = count("tblMain", "GroupName = 'Highland Bridge Club'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmUpdateGroup"),
         .fill =
             [](QWidget *w) {
                 // The probe looks for GroupID 'B2.67' with the new contact, so it passes only if
                 // the group picked here is that one and its contact was rewritten.
                 line(w, "lvBusCo", Fixture::Ids::SunsetSeniors);
                 txtBox(w, 1)->setText(QStringLiteral("Rita Moreno"));
             },
         .probe = count("tblMain", "GroupID = 'B2.67' AND Contact = 'Rita Moreno'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmDeleteGroup"),
         .act = QStringLiteral("cmdDelete"),
         .fill = [](QWidget *w) { line(w, "lvBusCo", QStringLiteral("B99.9")); },
         .probe = count("tblMain", "GroupID = 'B99.9'"),
         .stored = QStringLiteral("0"),
         .prepare = [](const QString &file) {
             // A group that only this case deletes, written into the copied file before the window
             // lists its groups, so the probe goes from 1 to 0.
             Fixture::Writer(file).add(Fixture::Group{.id = QStringLiteral("B99.9"), .name = QStringLiteral("Quiet Club")});
         }},
        {.window = QStringLiteral("frmAddVisit"),
         .fill =
             [](QWidget *w) {
                 // After the booking is filled, the first check box is ticked; the save must leave
                 // five visit rows for B2.67.
                 AppTestKit::fillBooking(w);
                 chkBox(w, 0)->setChecked(true);
             },
         .probe = count("tblNewVisits", "GroupID = 'B2.67'"),
         .stored = QStringLiteral("5")},
        {.window = QStringLiteral("frmUpdateDepartures"),
         .fill =
             [](QWidget *w) {
                 line(w, "lvGroup", QStringLiteral("6.72"));
                 // The amount is typed in the running locale's own form, so the stored CoinIn of
                 // 1500 is the same under every locale the tests run in.
                 txtBox(w, 1)->setText(LocaleForms::typed(1500));
             },
         .probe = QStringLiteral("SELECT COUNT(*) FROM tblDepartures d JOIN tblNewVisits v ON v.ConfNo = d.ConfNo "
                                 "WHERE d.ConfNo = '6.72' AND v.CoinIn = 1500"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmCancelVisit"),
         .act = QStringLiteral("cmdCancel"),
         .fill = [](QWidget *w) { line(w, "lvBusCo", QStringLiteral("15.12")); },
         .probe = count("tblCancel", "ConfNo = '15.12'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmUpdateManifest"),
         .fill = [](QWidget *w) { line(w, "lvGroup", QStringLiteral("8.4")); },
         .probe = count("tblNewVisits", "ConfNo = '8.4' AND Manifest = 'YES'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmAddContract"),
         .fill = AppTestKit::fillTourContract,
         .probe = count("tblContract", "GroupID = 'B10.68'"),
         .stored = QStringLiteral("1")},
        // The worksheet shown after a booking, told the visit (registered
        // below); it asks only for a departure at the current minute.
        {.window = QStringLiteral("frmPrintContract"),
         .act = QStringLiteral("cmdPrint"),
         .fill = [](QWidget *w) { child<QDateTimeEdit>(w, QStringLiteral("datBox(1)"))->setTime(Clock::now().time()); },
         .probe = count("tblContract", "ConfNo = '15.12'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmDeleteContract"),
         .act = QStringLiteral("cmdDelete"),
         .fill = [](QWidget *w) { line(w, "lvContract", QStringLiteral("3.52")); },
         .probe = count("tblContract", "ContractID = '3.52'"),
         .stored = QStringLiteral("0")},
        {.window = QStringLiteral("frmAddEvent"),
         .fill = [](QWidget *w) { ContractTestKit::fillExampleStay(w); },
         .probe = count("tblEvents", "Company = 'Acme Corp' AND Location = 'Ballroom'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmDeleteEvent"),
         .act = QStringLiteral("cmdDelete"),
         .fill = [](QWidget *w) { line(w, "lvEvents", QStringLiteral("8.1")); },
         .probe = count("tblEvents", "AcctNo = '8.1'"),
         .stored = QStringLiteral("0")},
        {.window = QStringLiteral("frmAddAgent"),
         .fill =
             [](QWidget *w) {
                 txtBox(w, 0)->setText(QStringLiteral("Lee Parker"));
                 txtBox(w, 1)->setText(QStringLiteral("Group Sales"));
             },
         .probe = count("tblAgents", "AgentName = 'Lee Parker'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmUpdateAgent"),
         .fill =
             [](QWidget *w) {
                 // Changing the department of agent A4 is what the probe checks; before the save
                 // A4 must not already have 'Hotel Sales'.
                 line(w, "lvAgents", QStringLiteral("A4"));
                 txtBox(w, 1)->setText(QStringLiteral("Hotel Sales"));
             },
         .probe = count("tblAgents", "AgentID = 'A4' AND Dept = 'Hotel Sales'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmDeleteAgent"),
         .act = QStringLiteral("cmdDelete"),
         .fill = [](QWidget *w) { line(w, "lvAgents", QStringLiteral("A8")); },
         .probe = count("tblAgents", "AgentID = 'A8'"),
         .stored = QStringLiteral("0"),
         .prepare = [](const QString &file) {
             // An agent of its own for the delete, written before the window loads, as the group
             // delete does above.
             Fixture::Writer(file).add(Fixture::Agent{.id = QStringLiteral("A8"), .name = QStringLiteral("Lee Parker")});
         }},
        {.window = QStringLiteral("frmReplaceAgent"),
         .fill =
             [](QWidget *w) {
                 // Every group on agent A4 is moved to A6; the probe counts groups still on A4, so
                 // "0" means none is left behind.
                 line(w, "lvOldAgents", QStringLiteral("A4"));
                 line(w, "lvNewAgents", QStringLiteral("A6"));
             },
         .probe = count("tblMain", "AgentID = 'A4'"),
         .stored = QStringLiteral("0")},
        {.window = QStringLiteral("frmAddPackage"),
         .fill =
             [](QWidget *w) {
                 AppTestKit::fillPackage(w);
                 WindowTestKit::txtBox(w, 2)->setText(QStringLiteral("25"));
             },
         .probe = count("tblPackages", "Package = 'fall fest' COLLATE NOCASE"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmUpdatePackage"),
         .fill =
             [](QWidget *w) {
                 // Selecting P3.2 loads it, then box 2 takes the new package code that the probe
                 // matches.
                 line(w, "lvPackages", QStringLiteral("P3.2"));
                 txtBox(w, 2)->setText(QStringLiteral("GP-200"));
             },
         .probe = count("tblPackages", "PackageID = 'P3.2' AND PackageCode = 'GP-200'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmDeletePackage"),
         .act = QStringLiteral("cmdDelete"),
         .fill = [](QWidget *w) { line(w, "lvPackages", QStringLiteral("P6.4")); },
         .probe = count("tblPackages", "PackageID = 'P6.4'"),
         .stored = QStringLiteral("0")},
        {.window = QStringLiteral("frmAddTransport"),
         .fill = AppTestKit::fillTransport,
         .probe = count("tblTransCo", "TransCo = 'Mesa Motorcoach' COLLATE NOCASE"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmUpdateTransCo"),
         .fill =
             [](QWidget *w) {
                 // The contact for carrier 4 is rewritten in box 5 and checked by TransCoContact.
                 line(w, "lvTransCo", QStringLiteral("4"));
                 txtBox(w, 5)->setText(QStringLiteral("Night Desk"));
             },
         .probe = count("tblTransCo", "TransCoID = '4' AND TransCoContact = 'Night Desk'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmDeleteTransport"),
         .act = QStringLiteral("cmdRemove"),
         .fill = [](QWidget *w) { line(w, "lvTransCo", QStringLiteral("6")); },
         .probe = count("tblTransCo", "TransCoID = '6'"),
         .stored = QStringLiteral("0")},
        {.window = QStringLiteral("frmUpdateCasino"),
         .fill = fillCasino,
         .probe = count("tblCasino", "CasinoName = 'Lucky Star Casino'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmAddCasino"),
         .fill = fillCasino,
         .probe = count("tblCasino", "CasinoName = 'Lucky Star Casino'"),
         .stored = QStringLiteral("1")},
        {.window = QStringLiteral("frmSelectTax"),
         .fill = [](QWidget *w) { child<QComboBox>(w, QStringLiteral("cboBox"))->setEditText(LocaleForms::typed(0.0625, 4)); },
         .probe = QStringLiteral("SELECT COUNT(*) FROM tblTaxRate WHERE TaxRate = 0.0625"),
         .stored = QStringLiteral("1")},
    };
}

// What happened to the window while its first box was open.
struct Closing
{
    bool asked = false;   // the first box came
    bool pressed = false; // its eXit was pressed
};

// Presses the window's eXit as a screen reader does (the press lands once
// the button's click animation ends), closes its frame (the window itself
// for one without), asks the program to end, and lets the window go as the
// box's own event loop would.
void closeUnderTheBox(QWidget *window, frmMain *main, Closing &closing)
{
    // The lambda keeps a reference to closing, which lives in the test body beyond this call; the
    // connection is bound to the button, so it ends when the button is destroyed.
    QPushButton *exit = button(window, QStringLiteral("cmdExit"));
    QObject::connect(exit, &QPushButton::clicked, exit, [&closing] { closing.pressed = true; });
    // An accessibility press still reaches the button while a modal box holds the mouse and
    // keyboard. Without an action interface nothing is pressed, and the test fails later on
    // closing.pressed.
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(exit);
    if (spoken && spoken->actionInterface())
        spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    (void)QTest::qWaitFor([&closing] { return closing.pressed; });
    // A QPointer, so if the press has already destroyed the frame or the window, close is skipped
    // instead of touching a deleted widget.
    QPointer<QWidget> frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()) ? window->parentWidget() : window;
    if (frame)
        frame->close();
    // Asks the program to end through its own menu while the box is still open; the case then
    // expects m_shutDowns to stay 0.
    trigger(main, QStringLiteral("mnuExit"));
    // Runs the deferred deletions a nested event loop would run, so a window deleted by the closes
    // above is really gone, and shown reads null once it is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// One data row per window from rows(); each case works on its own copy of the postal fixture and
// on a fresh main window.
class TestClosedUnderQuestion : public QObject
{
    Q_OBJECT

    QString m_postal; // the fixture with the shipped postal data, copied for each case
    // Counts calls to the shutdown hook; the hook is removed in cleanupTestCase, and every case
    // expects it to stay 0.
    int m_shutDowns = 0;

private slots:
    void initTestCase()
    {
        // frmPrintContract is registered as Modal with a fixed group and ConfNo 15.12, which its
        // row's probe counts in tblContract.
        registerModules();
        // The worksheet as a booking opens it, for a visit without a contract.
        WindowRegistry::registerWindow(QStringLiteral("frmPrintContract"), []() -> QWidget * {
            return new frmPrintContract({{QStringLiteral("GroupID"), Fixture::Ids::NorthernLights},
                                         {QStringLiteral("ConfNo"), QStringLiteral("15.12")}});
        }, WindowRegistry::Kind::Modal);
        setShutDownHook([this] { ++m_shutDowns; });
        // Static, so the fixture file built here still exists when each later case copies it.
        static QTemporaryDir store;
        TestEnv env;
        m_postal = GroupTestKit::fixtureWithPostalData(store.path());
    }
    void cleanupTestCase() { setShutDownHook(nullptr); }

    void cleanup()
    {
        AppTestKit::releaseWindows();
    }

    void closedUnderItsFirstBox_data()
    {
        QTest::addColumn<QString>("window");
        for (const Row &row : rows())
            QTest::newRow(qPrintable(row.window)) << row.window;
    }
    void closedUnderItsFirstBox()
    {
        QFETCH(QString, window);
        // Copied by value from the row table; a name with no row leaves the default Row, with an
        // empty probe.
        Row row;
        for (const Row &r : rows())
            if (r.window == window)
                row = r;
        TestEnv env;
        const QString file = Schema::filePath(env.dataDir());
        // A fresh copy for each case, so no save or delete from an earlier row can change this
        // row's starting count.
        QVERIFY(QFile::copy(m_postal, file));
        // Makes the copy writable whatever permissions the source file had, since every row writes
        // to it.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        if (row.prepare)
            row.prepare(file);
        DataComponent::setDatabaseFile(file);
        // Printing from frmPrintContract goes to the environment's print directory.
        Printing::Script::divertTo(env.printDir());
        const QString before = DbProbe::value(file, row.probe).toString();
        // A probe that already reads the stored value would prove nothing, so the case fails here
        // with the value it found.
        QVERIFY2(before != row.stored, qPrintable(before));

        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QPointer<QWidget> shown;
        Closing closing;
        AppTestKit::whileShown(window, [&](QWidget *w) {
            shown = w;
            row.fill(w);
            MsgBox::Script::respond([&](const MsgBox::Box &box) {
                // Only the first box triggers the closes; later boxes, and any box after the
                // window is gone, are answered normally.
                if (!closing.asked && shown) {
                    closing.asked = true;
                    closeUnderTheBox(shown, &main, closing);
                }
                return AppTestKit::answerAsUser(box);
            });
            // The save runs here, and every box it shows is answered by the script above inside
            // this call.
            click(w, row.act);
            // Once free again, the window closes at its eXit (unless its
            // save closed it).
            if (shown) {
                // Closes a window that its save left open in the way a user would, then flushes
                // deletions so shown reads null below.
                button(shown, QStringLiteral("cmdExit"))->click();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        });
        QVERIFY(closing.asked);
        QVERIFY(closing.pressed);
        QVERIFY(!shown);
        QVERIFY(!WindowRegistry::find(window));
        QStringList boxes;
        for (const MsgBox::Box &box : MsgBox::Script::shown())
            boxes << box.text;
        // The record must be stored exactly as the row expects; a failure message lists the text
        // of every box that was shown.
        QVERIFY2(DbProbe::value(file, row.probe).toString() == row.stored, qPrintable(boxes.join(QLatin1String(" | "))));
        // Nothing may have been logged during the save or the closes.
        QCOMPARE(logText(), QString());
        QVERIFY(main.isVisible());
        QCOMPARE(m_shutDowns, 0);
    }
};

QTEST_MAIN(TestClosedUnderQuestion)
#include "test_closedUnderQuestion.moc"
