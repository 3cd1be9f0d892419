// A line picked with the keyboard in every list of every window: the arrow
// keys only move the highlight, and Space or Enter on the highlighted line
// does what a click on it does, once, without pressing the window's default
// button. What a pick shows is compared with what a click shows in a fresh
// copy of the window.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "platform/MessageBox.h"
#include "reports/engine/DataReport.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace WindowTestKit;

namespace {

struct ListWindow
{
    QString window;
    QString list;
    // Fills the list where the window lists nothing before a search.
    std::function<void(QWidget *)> search = [](QWidget *) {};
};

const QList<ListWindow> &listWindows()
{
    static const QList<ListWindow> all = {
        {"frmAddVisit", "lvBusCo"},
        {"frmCancelVisit", "lvBusCo"},
        {"frmUpdateManifest", "lvGroup"},
        {"frmUpdateDepartures", "lvGroup"},
        {"frmUpdateGroup", "lvBusCo"},
        {"frmDeleteGroup", "lvBusCo"},
        {"frmAddContract", "lvBusCo"},
        {"frmReviewContracts", "lvBusCo"},
        {"frmDeleteContract", "lvContract"},
        {"frmReviewEvents", "lvEvents"},
        {"frmDeleteEvent", "lvEvents"},
        {"frmUpdateAgent", "lvAgents"},
        {"frmDeleteAgent", "lvAgents"},
        {"frmReplaceAgent", "lvOldAgents"},
        {"frmReplaceAgent", "lvNewAgents"},
        {"frmUpdatePackage", "lvPackages"},
        {"frmDeletePackage", "lvPackages"},
        {"frmUpdateTransCo", "lvTransCo"},
        {"frmDeleteTransport", "lvTransCo"},
        {"frmSelectVisitsByGroup", "lvBusCo"},
        {"frmMultiVisitList", "lvGroup"},
        {"frmTransCoReport", "lvTransCo"},
        {"frmArrivalProfile", "lvBusCo",
         [](QWidget *w) {
             type(w, QStringLiteral("txtDays"), QStringLiteral("365"));
             click(w, QStringLiteral("cmdDays"));
         }},
    };
    return all;
}

// What changed in the window since `before` ("" when nothing did).
QString changedSince(const QMap<QString, QString> &before, const QWidget *window)
{
    return AppTestKit::changes(before, AppTestKit::contents(window)).join(QLatin1String("; "));
}

ListViewFill *fillOf(QTreeWidget *list)
{
    return list->findChild<ListViewFill *>(QString(), Qt::FindDirectChildrenOnly);
}

void clickLine(QTreeWidget *list, int line)
{
    QTreeWidgetItem *row = list->topLevelItem(line);
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->indexFromItem(row, 0)).center());
}

} // namespace

class TestListPick : public QObject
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

    void keysPickAsAClickDoes_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < listWindows().size(); ++i)
            QTest::newRow(qPrintable(listWindows().at(i).window + QLatin1Char(' ') + listWindows().at(i).list)) << i;
    }
    // Down and Up move the highlight and fill nothing; Space picks the line,
    // Enter the one above, the keypad's Enter that one again; each pick
    // shows what a click on the same line shows in a fresh copy of the
    // window (the same messages too), and runs once. No button is pressed.
    void keysPickAsAClickDoes()
    {
        QFETCH(int, index);
        const ListWindow &row = listWindows().at(index);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        MsgBox::Script::respond([](const MsgBox::Box &box) { return MsgBox::defaultAnswer(box); });
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        // By keyboard: what the window shows and the messages shown after each pick.
        QList<QMap<QString, QString>> keyed;
        QList<QStringList> keyedMessages;
        const auto messages = [] {
            QStringList texts;
            for (const MsgBox::Box &box : MsgBox::Script::shown())
                texts << box.text;
            MsgBox::Script::clearShown();
            return texts;
        };
        int firstLine = -1;
        AppTestKit::whileShown(row.window, [&](QWidget *w) {
            QApplication::setActiveWindow(w->window());
            row.search(w);
            messages();
            auto *list = child<QTreeWidget>(w, row.list);
            QVERIFY2(list->topLevelItemCount() >= 2, qPrintable(QStringLiteral("%1 lines listed").arg(list->topLevelItemCount())));
            ListViewFill *fill = fillOf(list);
            QVERIFY(fill);
            QSignalSpy picks(fill, &ListViewFill::picked);
            std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> presses;
            for (QPushButton *button : w->findChildren<QPushButton *>())
                presses.emplace_back(button->objectName(), std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));

            list->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), list);
            const QMap<QString, QString> before = AppTestKit::contents(w);
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Down);
            firstLine = list->indexOfTopLevelItem(list->currentItem());
            QCOMPARE(firstLine, 1);
            QCOMPARE(changedSince(before, w), QString());
            QCOMPARE(picks.count(), 0);

            QTest::keyClick(list, Qt::Key_Space);
            QCOMPARE(picks.count(), 1);
            QCOMPARE(picks.at(0).at(0).value<QTreeWidgetItem *>(), list->topLevelItem(firstLine));
            QVERIFY(list->topLevelItem(firstLine)->isSelected());
            keyed << AppTestKit::contents(w);
            keyedMessages << messages();
            QVERIFY2(!changedSince(before, w).isEmpty() || !keyedMessages.last().isEmpty(), "Space did nothing");

            // The pick may have sent the focus on: back to the list, to the line above.
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Up);
            QCOMPARE(changedSince(keyed.last(), w), QString());
            QCOMPARE(picks.count(), 1);
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(picks.count(), 2);
            QCOMPARE(picks.at(1).at(0).value<QTreeWidgetItem *>(), list->topLevelItem(firstLine - 1));
            keyed << AppTestKit::contents(w);
            keyedMessages << messages();
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(picks.count(), 3);
            QCOMPARE(changedSince(keyed.last(), w), QString());
            QCOMPARE(messages(), keyedMessages.last());
            for (const auto &[button, pressed] : presses)
                QVERIFY2(pressed->isEmpty(), qPrintable(button + QLatin1String(" was pressed")));
        });
        QVERIFY(!QTest::currentTestFailed());
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataAccess.reset();

        // By mouse, in a fresh copy.
        AppTestKit::whileShown(row.window, [&](QWidget *w) {
            QApplication::setActiveWindow(w->window());
            row.search(w);
            messages();
            auto *list = child<QTreeWidget>(w, row.list);
            QSignalSpy picks(fillOf(list), &ListViewFill::picked);
            for (int i = 0; i < 2; ++i) {
                clickLine(list, firstLine - i);
                QCOMPARE(picks.count(), i + 1);
                // What the click changed against what the key showed.
                QCOMPARE(AppTestKit::changes(AppTestKit::contents(w), keyed.at(i)).join(QLatin1String("; ")), QString());
                QCOMPARE(messages(), keyedMessages.at(i));
            }
        });
    }

    // Every list of every window is in the table above.
    void everyListIsInTheTable()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), T));
        frmMain main;
        main.show();
        QStringList missing;
        for (const QString &name : WindowRegistry::windows()) {
            AppTestKit::whileShown(name, [&](QWidget *w) {
                for (QTreeWidget *list : w->findChildren<QTreeWidget *>()) {
                    const bool listed = std::any_of(listWindows().begin(), listWindows().end(), [&](const ListWindow &row) {
                        return row.window == name && row.list == list->objectName();
                    });
                    if (!listed)
                        missing << name + QLatin1Char(' ') + list->objectName();
                }
            });
            WindowRegistry::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            DataAccess.reset();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
        MsgBox::Script::clearShown();
    }
};

QTEST_MAIN(TestListPick)
#include "test_listPick.moc"
