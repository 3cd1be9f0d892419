// The window registry: each window exists once, entries check before they
// open, the Window menu lists and arranges the child windows.
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shell/frmMain.h"
#include "shell/MenuEntry.h"
#include "shell/WindowRegistry.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// A window that counts its loads and its unloads.
struct Counts
{
    // Raised once in each ProbeWindow constructor, so it tells how many times the registry's
    // factory actually built the window rather than raising an open one.
    int loads = 0;
    // Raised in closeEvent; the tests expect both the window's own exit button and its frame's
    // close box to get here, once per unload.
    int unloads = 0;
};

class ProbeWindow : public QWidget
{
public:
    // Holds the Counts by reference, so the Counts must outlive the window; each construction is
    // one load.
    ProbeWindow(Counts &counts, const QString &caption) : m_counts(counts)
    {
        ++m_counts.loads;
        setWindowTitle(caption);
        resize(240, 160);
        auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
        exit->setObjectName(QStringLiteral("cmdExit"));
        // Unloads by widget pointer rather than by registered name, so the tests also cover the
        // registry finding an entry from the window itself.
        connect(exit, &QPushButton::clicked, this, [this] { WindowRegistry::unload(this); });
    }

protected:
    // Accepting the event lets the close go on; the counter rises whether the close came from
    // unload or from the frame's close box.
    void closeEvent(QCloseEvent *event) override
    {
        ++m_counts.unloads;
        event->accept();
    }

private:
    Counts &m_counts;
};

// Builds the factory the registry calls on each load: counts is captured by reference so loads add
// up across loads, and caption by value so the lambda keeps its own copy after the caller's string
// is gone.
WindowRegistry::Factory probe(Counts &counts, const QString &caption)
{
    return [&counts, caption] { return new ProbeWindow(counts, caption); };
}

// A child window sits inside a QMdiSubWindow frame, which is its parent widget; for a separate
// window the parent is the main window, the cast fails and the result is null, as it is for a null
// window.
QMdiSubWindow *frameOf(QWidget *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

// The texts of the Window menu's list of open windows.
QStringList windowList(frmMain &window)
{
    // The list of open windows is rebuilt when the menu is about to show, so the signal is emitted
    // by hand before the actions are read.
    QMenu *menu = window.findChild<QMenu *>(QStringLiteral("mnuWindows"));
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction *action : menu->actions()) {
        // Separators and actions with an object name (the fixed Cascade, Tile and Arrange entries)
        // are skipped, leaving only the generated window entries.
        if (action->isSeparator() || !action->objectName().isEmpty())
            continue;
        // A checked entry is the active child window; the "* " prefix lets a test compare the
        // active mark along with the text.
        texts << (action->isChecked() ? QStringLiteral("* ") : QString()) + action->text();
    }
    return texts;
}

} // namespace

class TestWindowRegistry : public QObject
{
    Q_OBJECT

private slots:
    // The second choice of an open window's entry runs the check again and
    // raises the window; it does not load it again.
    void secondChoiceRaisesInsteadOfLoading()
    {
        TestEnv env;
        frmMain window;
        window.show();
        Counts group, agent;
        int checks = 0;
        WindowRegistry::registerWindow(QStringLiteral("frmProbeGroup"), probe(group, QStringLiteral("Update Group Records")),
                                       WindowRegistry::Kind::Child);
        WindowRegistry::registerWindow(QStringLiteral("frmProbeAgent"), probe(agent, QStringLiteral("Add Sales Agent")),
                                       WindowRegistry::Kind::Child);
        // The check counts its calls and reports 4 rows against a minimum of 1, so the entry
        // always opens; the warning text is never shown here.
        MenuEntry::add(QStringLiteral("mnuUpdateBusCo"), QStringLiteral("frmProbeGroup"),
                       {[&checks] { ++checks; return qsizetype(4); }, 1, QStringLiteral("No Group records were found to update! ")});
        // No check given, so choosing this entry opens its window with no row test.
        MenuEntry::add(QStringLiteral("mnuAddAgent"), QStringLiteral("frmProbeAgent"));
        QAction *update = window.findChild<QAction *>(QStringLiteral("mnuUpdateBusCo"));
        QAction *add = window.findChild<QAction *>(QStringLiteral("mnuAddAgent"));
        QVERIFY(update->isEnabled());
        QVERIFY(add->isEnabled());

        update->trigger();
        QWidget *groupWindow = WindowRegistry::find(QStringLiteral("frmProbeGroup"));
        QVERIFY(groupWindow);
        QCOMPARE(groupWindow->objectName(), QStringLiteral("frmProbeGroup"));
        QVERIFY2(frameOf(groupWindow), "a child window of the main window");
        // Opening a second child makes it active, so the next choice of the group entry has to
        // raise the group window for the later comparison to pass.
        add->trigger();
        QCOMPARE(window.mdiArea()->activeSubWindow(), frameOf(WindowRegistry::find(QStringLiteral("frmProbeAgent"))));

        update->trigger();
        // Two calls for two choices: the check runs again even though the window is already open.
        QCOMPARE(checks, 2);
        QCOMPARE(group.loads, 1);
        QCOMPARE(WindowRegistry::find(QStringLiteral("frmProbeGroup")), groupWindow);
        QCOMPARE(window.mdiArea()->activeSubWindow(), frameOf(groupWindow));
        // Still two frames: the second choice added no duplicate of the group window.
        QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // A window closed by its own exit button is unloaded; the next choice
    // loads it afresh.
    void closedWindowLoadsAgain()
    {
        TestEnv env;
        frmMain window;
        window.show();
        Counts counts;
        WindowRegistry::registerWindow(QStringLiteral("frmProbeReload"), probe(counts, QStringLiteral("Reload")),
                                       WindowRegistry::Kind::Child);
        // show returns the loaded widget, which lets the test reach its exit button.
        QWidget *first = WindowRegistry::show(QStringLiteral("frmProbeReload"));
        first->findChild<QPushButton *>(QStringLiteral("cmdExit"))->click();
        QCOMPARE(counts.unloads, 1);
        QVERIFY(!WindowRegistry::isLoaded(QStringLiteral("frmProbeReload")));
        // The unload also removed the window's frame from the MDI area.
        QVERIFY(window.mdiArea()->subWindowList().isEmpty());
        QWidget *second = WindowRegistry::show(QStringLiteral("frmProbeReload"));
        QCOMPARE(counts.loads, 2);
        QVERIFY(second);
        // QTRY_COMPARE processes events and retries until the area holds the new frame, or its
        // timeout passes.
        QTRY_COMPARE(window.mdiArea()->subWindowList().size(), 1);

        // Its close box does the same.
        frameOf(second)->close();
        QCOMPARE(counts.unloads, 2);
        QVERIFY(!WindowRegistry::isLoaded(QStringLiteral("frmProbeReload")));
    }

    // Each row gives the rows the check reports and the minimum the entry asks for; the window
    // opens exactly when rows is at least the minimum, e.g. 2 against 3 warns and 300 against 3
    // opens.
    void warningInsteadOfWindow_data()
    {
        QTest::addColumn<qsizetype>("rows");
        QTest::addColumn<qsizetype>("atLeast");
        QTest::addColumn<bool>("opens");
        QTest::newRow("rows exist: none") << qsizetype(0) << qsizetype(1) << false;
        QTest::newRow("rows exist: one") << qsizetype(1) << qsizetype(1) << true;
        QTest::newRow("two rows: placeholder only") << qsizetype(1) << qsizetype(2) << false;
        QTest::newRow("two rows: one real") << qsizetype(2) << qsizetype(2) << true;
        QTest::newRow("three rows: one real") << qsizetype(2) << qsizetype(3) << false;
        QTest::newRow("three rows: two real") << qsizetype(3) << qsizetype(3) << true;
        QTest::newRow("three rows: three hundred") << qsizetype(300) << qsizetype(3) << true;
    }

    void warningInsteadOfWindow()
    {
        QFETCH(qsizetype, rows);
        QFETCH(qsizetype, atLeast);
        QFETCH(bool, opens);
        TestEnv env;
        frmMain window;
        Counts counts;
        WindowRegistry::registerWindow(QStringLiteral("frmProbeAgents"), probe(counts, QStringLiteral("Agents")),
                                       WindowRegistry::Kind::Child);
        const QString warning = QStringLiteral("You must have at least two agents before you can reassign them! ");
        MenuEntry::add(QStringLiteral("mnuEditReassignAgent"), QStringLiteral("frmProbeAgents"),
                       {[rows] { return rows; }, atLeast, warning});
        // A scripted answer is queued only when the warning box is expected, so an unexpected box
        // in an opening row finds no answer waiting.
        if (!opens)
            MsgBox::Script::answer(MsgBox::Answer::Ok);
        window.findChild<QAction *>(QStringLiteral("mnuEditReassignAgent"))->trigger();
        QCOMPARE(counts.loads, opens ? 1 : 0);
        QCOMPARE(MsgBox::Script::shown().size(), opens ? 0 : 1);
        if (!opens) {
            const MsgBox::Box box = MsgBox::Script::last();
            QCOMPARE(box.text, warning);
            QCOMPARE(box.icon, MsgBox::Icon::Exclamation);
            QCOMPARE(box.title, QStringLiteral("Orvanta"));
            QCOMPARE(box.buttons, MsgBox::Buttons::Ok);
        }
        // Whether the entry opened the window or warned, it leaves no override cursor set behind
        // it.
        QVERIFY(!QGuiApplication::overrideCursor());
        // Unloads the probe so that the next data row starts with it not loaded.
        WindowRegistry::unload(QStringLiteral("frmProbeAgents"));
    }

    // A separate window stands beside the main window and is not cascaded;
    // a modal dialog holds the entry until it closes, which then cascades.
    void separateAndModalWindows()
    {
        TestEnv env;
        frmMain window;
        window.show();
        Counts child, lookup;
        WindowRegistry::registerWindow(QStringLiteral("frmProbeChild"), probe(child, QStringLiteral("Child")),
                                       WindowRegistry::Kind::Child);
        WindowRegistry::registerWindow(QStringLiteral("frmProbeLookup"), probe(lookup, QStringLiteral("Lookup")),
                                       WindowRegistry::Kind::Separate);
        bool dialogSeen = false;
        // A modal kind built as a parentless QDialog; the test expects the registry to give it the
        // registered name as its object name.
        WindowRegistry::registerWindow(QStringLiteral("frmProbeTax"), [] {
            auto *dialog = new QDialog;
            dialog->setWindowTitle(QStringLiteral("Sales Tax"));
            return dialog;
        }, WindowRegistry::Kind::Modal);

        WindowRegistry::show(QStringLiteral("frmProbeChild"));
        QMdiSubWindow *frame = frameOf(WindowRegistry::find(QStringLiteral("frmProbeChild")));
        // A known position for the child frame, so any later cascade shows up as a move.
        frame->move(200, 150);

        MenuEntry::open(QStringLiteral("frmProbeLookup"));
        QWidget *separate = WindowRegistry::find(QStringLiteral("frmProbeLookup"));
        // The separate window is a top-level window owned by the main window, and opening it left
        // the child frame where it was.
        QVERIFY(separate->isWindow());
        QCOMPARE(separate->parentWidget(), &window);
        QCOMPARE(frame->pos(), QPoint(200, 150));

        // Opening a modal entry blocks in the dialog's own loop; this zero-time timer fires inside
        // that loop, finds the dialog and accepts it so MenuEntry::open can return.
        QTimer::singleShot(0, this, [&dialogSeen] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            dialogSeen = dialog && dialog->objectName() == QStringLiteral("frmProbeTax");
            if (dialog)
                dialog->accept();
        });
        MenuEntry::open(QStringLiteral("frmProbeTax"));
        QVERIFY(dialogSeen);
        // Once closed, the modal window is no longer loaded.
        QVERIFY(!WindowRegistry::isLoaded(QStringLiteral("frmProbeTax")));
        QVERIFY2(frame->pos() != QPoint(200, 150), "cascaded after the dialog closed");
        // Unloading everything closes the separate and the child window alike, each through its
        // closeEvent exactly once.
        WindowRegistry::unloadAll();
        QCOMPARE(lookup.unloads, 1);
        QCOMPARE(child.unloads, 1);
    }

    // A window told what to show: the arguments reach its factory when it
    // loads; an open window is only raised.
    void argumentsReachTheFactory()
    {
        TestEnv env;
        QVariantMap seen;
        int loads = 0;
        // A factory taking the arguments map: seen is overwritten only when the registry calls it.
        WindowRegistry::registerWindow(QStringLiteral("frmProbeWorksheet"), [&](const QVariantMap &arguments) {
            seen = arguments;
            ++loads;
            auto *dialog = new QDialog;
            // Accepted from the dialog's own event loop, so show returns right after the dialog is
            // shown.
            QTimer::singleShot(0, dialog, &QDialog::accept);
            return dialog;
        }, WindowRegistry::Kind::Modal);
        WindowRegistry::show(QStringLiteral("frmProbeWorksheet"),
                             {{QStringLiteral("GroupID"), QStringLiteral("B2.67")}, {QStringLiteral("ConfNo"), QStringLiteral("3.36")}});
        QCOMPARE(loads, 1);
        QCOMPARE(seen.value(QStringLiteral("GroupID")).toString(), QStringLiteral("B2.67"));
        QCOMPARE(seen.value(QStringLiteral("ConfNo")).toString(), QStringLiteral("3.36"));
        // An empty seen here means the factory was called again with no arguments: the dialog had
        // closed and was no longer loaded, so it was built anew.
        WindowRegistry::show(QStringLiteral("frmProbeWorksheet"));
        QVERIFY(seen.isEmpty());
    }

    void windowMenuListsOpenChildren()
    {
        TestEnv env;
        frmMain window;
        window.show();
        // With no child window open the generated list is empty.
        QCOMPARE(windowList(window), QStringList());
        Counts a, b, c;
        WindowRegistry::registerWindow(QStringLiteral("frmListA"), probe(a, QStringLiteral("Add New Visit")), WindowRegistry::Kind::Child);
        WindowRegistry::registerWindow(QStringLiteral("frmListB"), probe(b, QStringLiteral("Cancel Group Visits")), WindowRegistry::Kind::Child);
        WindowRegistry::registerWindow(QStringLiteral("frmListC"), probe(c, QStringLiteral("Tax & Fees")), WindowRegistry::Kind::Child);
        WindowRegistry::show(QStringLiteral("frmListA"));
        WindowRegistry::show(QStringLiteral("frmListB"));
        WindowRegistry::show(QStringLiteral("frmListC"));
        // Entries are numbered "&1", "&2" in opening order, an ampersand in a caption is doubled
        // so the menu shows it as text, and the last window opened is the active one.
        QCOMPARE(windowList(window), (QStringList{QStringLiteral("&1 Add New Visit"), QStringLiteral("&2 Cancel Group Visits"),
                                                  QStringLiteral("* &3 Tax && Fees")}));

        // Choosing an entry of the list activates its window.
        QMenu *menu = window.findChild<QMenu *>(QStringLiteral("mnuWindows"));
        emit menu->aboutToShow();
        QAction *first = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("&1 Add New Visit"))
                first = action;
        }
        QVERIFY(first);
        first->trigger();
        QCOMPARE(window.mdiArea()->activeSubWindow(), frameOf(WindowRegistry::find(QStringLiteral("frmListA"))));

        WindowRegistry::unload(QStringLiteral("frmListB"));
        // After B is unloaded the list renumbers, C becoming "&2", and A stays marked since it was
        // activated above.
        QCOMPARE(windowList(window), (QStringList{QStringLiteral("* &1 Add New Visit"), QStringLiteral("&2 Tax && Fees")}));
        WindowRegistry::unloadAll();
        QCOMPARE(windowList(window), QStringList());
    }

    // Each row names one Window-menu action; arrangements checks the geometry that action leaves.
    void arrangements_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("cascade") << QStringLiteral("mnuWindowsCascade");
        QTest::newRow("tile vertically") << QStringLiteral("mnuWindowsTile_V");
        QTest::newRow("tile horizontally") << QStringLiteral("mnuWindowsTile_H");
        QTest::newRow("arrange icons") << QStringLiteral("mnuWindowsIcons");
    }

    void arrangements()
    {
        QFETCH(QString, entry);
        TestEnv env;
        frmMain window;
        // Shown normal at a fixed size so the MDI viewport has known, measurable bounds; the
        // exposure wait lets the layout settle first.
        window.showNormal();
        window.resize(900, 700);
        QMdiArea *area = window.mdiArea();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // With no child window open, nothing happens.
        window.findChild<QAction *>(entry)->trigger();

        Counts counts[3];
        QList<QMdiSubWindow *> frames;
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("frmArrange%1").arg(i);
            WindowRegistry::registerWindow(name, probe(counts[i], name), WindowRegistry::Kind::Child);
            frames << frameOf(WindowRegistry::show(name));
            // Staggered geometries, e.g. frame 1 at (15, 15, 200, 150), which the arrange-icons
            // row expects left untouched.
            frames.last()->setGeometry(10 + 5 * i, 10 + 5 * i, 200, 150);
        }
        // Only for arrange icons: frames 0 and 2 are minimised and scattered, so the arrangement
        // has to gather them.
        if (entry == QStringLiteral("mnuWindowsIcons")) {
            frames[0]->showMinimized();
            frames[2]->showMinimized();
            frames[0]->move(300, 40);
            frames[2]->move(40, 300);
        }
        window.findChild<QAction *>(entry)->trigger();

        // Frame geometries are in the viewport's coordinates, so its rect is the area every
        // arrangement must fill or start from.
        const QRect client = area->viewport()->rect();
        const QRect g0 = frames[0]->geometry(), g1 = frames[1]->geometry(), g2 = frames[2]->geometry();
        if (entry == QStringLiteral("mnuWindowsCascade")) {
            QCOMPARE(g0.topLeft(), client.topLeft());
            QVERIFY(g1.left() > g0.left() && g1.top() > g0.top());
            QVERIFY(g2.left() > g1.left() && g2.top() > g1.top());
            // Cascading moves each frame on by the same step, right and down.
            QCOMPARE(g1.left() - g0.left(), g2.left() - g1.left());
        } else if (entry == QStringLiteral("mnuWindowsTile_V")) {
            // Side by side, each the full height.
            for (const QRect &g : {g0, g1, g2}) {
                QCOMPARE(g.top(), client.top());
                QCOMPARE(g.height(), client.height());
            }
            QCOMPARE(g0.left(), client.left());
            // QRect::right() is left + width - 1, so a left edge of right() + 1 means the tiles
            // touch with no gap or overlap.
            QCOMPARE(g1.left(), g0.right() + 1);
            QCOMPARE(g2.left(), g1.right() + 1);
            QCOMPARE(g2.right(), client.right());
        } else if (entry == QStringLiteral("mnuWindowsTile_H")) {
            // One above another, each the full width.
            for (const QRect &g : {g0, g1, g2}) {
                QCOMPARE(g.left(), client.left());
                QCOMPARE(g.width(), client.width());
            }
            QCOMPARE(g0.top(), client.top());
            QCOMPARE(g1.top(), g0.bottom() + 1);
            QCOMPARE(g2.top(), g1.bottom() + 1);
            QCOMPARE(g2.bottom(), client.bottom());
        } else {
            // The minimised windows lie along the bottom edge, left to right;
            // the open one stays where it was.
            QCOMPARE(g0.bottom(), client.bottom());
            QCOMPARE(g2.bottom(), client.bottom());
            QCOMPARE(g0.left(), client.left());
            QCOMPARE(g2.left(), g0.right() + 1);
            // The frame that was not minimised keeps its staggered geometry.
            QCOMPARE(g1, QRect(15, 15, 200, 150));
        }
        WindowRegistry::unloadAll();
    }

    // Many windows tile in a grid rather than in slivers.
    void tilingManyWindows()
    {
        TestEnv env;
        frmMain window;
        window.showNormal();
        window.resize(1000, 800);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Counts counts[5];
        QList<QMdiSubWindow *> frames;
        for (int i = 0; i < 5; ++i) {
            const QString name = QStringLiteral("frmGrid%1").arg(i);
            WindowRegistry::registerWindow(name, probe(counts[i], name), WindowRegistry::Kind::Child);
            frames << frameOf(WindowRegistry::show(name));
        }
        // Five frames tiled vertically are expected to form three columns, so three distinct left
        // edges.
        window.Arrange(Arrangement::TileVertical);
        QSet<int> columns;
        int area = 0;
        for (QMdiSubWindow *frame : frames) {
            columns.insert(frame->geometry().left());
            area += frame->width() * frame->height();
        }
        QCOMPARE(columns.size(), 3);
        const QRect client = window.mdiArea()->viewport()->rect();
        // The frames' areas add up to exactly the viewport's area.
        QCOMPARE(area, client.width() * client.height());
        WindowRegistry::unloadAll();
    }

    // A failure inside an entry is logged and shown in the common error box.
    void failingEntryIsReported()
    {
        TestEnv env;
        frmMain window;
        // The error box names the module by the main window's caption, so the caption is set
        // before the entry runs.
        window.setWindowTitle(frmMain::mainCaption());
        // Replaces the Reports State action's handler with one that throws, to show how a failure
        // inside an entry is reported.
        WindowRegistry::registerEntry(QStringLiteral("mnuReportsState"), [] {
            throw AppError(ErrorNumber::DatabaseError, QStringLiteral("no such table: tblStates"));
        });
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        window.findChild<QAction *>(QStringLiteral("mnuReportsState"))->trigger();
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        // The box text is the error number, a blank line, the message, the module (the caption),
        // then the procedure, which is the action's name with "_Click".
        QCOMPARE(box.text, QStringLiteral("ERROR #3146\n\nno such table: tblStates\nIn the:  Orvanta  v3.0.10 code module\n"
                                          "Procedure: mnuReportsState_Click"));
        QFile log(ErrorLog::path());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log entry is the procedure followed by " - FormMain", a "---" line, then the
        // message.
        QVERIFY(log.readAll().contains("mnuReportsState_Click - FormMain\n---\nno such table: tblStates\n"));
        // Registers nullptr in place of the throwing handler once the test is done.
        WindowRegistry::registerEntry(QStringLiteral("mnuReportsState"), nullptr);
    }
};

// Builds the application and runs each private slot as a test, feeding each _data slot's rows to
// the slot of the same name.
QTEST_MAIN(TestWindowRegistry)
#include "test_windowRegistry.moc"
