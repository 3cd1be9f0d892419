#pragma once
// What the tests of the sales agent windows share beyond the window helpers:
// a window opened on a database, the queries that read its tables back, and
// a database in which one write fails.
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "support/DbProbe.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace AgentTestKit {

using namespace WindowTestKit;

// A window of class W on the database, shown and active.
template<class W>
struct Window
{
    std::unique_ptr<W> w;
    explicit Window(const QString &file)
    {
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<W>();
        showActive(w.get());
    }
    W *operator->() const { return w.get(); }
    W *get() const { return w.get(); }
    QTreeWidget *list(const char *name = "lvAgents") const { return child<QTreeWidget>(w.get(), QString::fromLatin1(name)); }
    QString label(const char *name) const { return labelText(w.get(), QString::fromLatin1(name)); }
    QLineEdit *box(int i) const { return txtBox(w.get(), i); }
    QTextEdit *notes() const { return child<QTextEdit>(w.get(), QStringLiteral("rtBox")); }
    // A mouse click on the line of that key (the first column).
    void click(const QString &key, const char *name = "lvAgents") const { QVERIFY(clickRow(list(name), key)); }
};

inline const QString kAgents = QStringLiteral("SELECT AgentID, AgentName, Dept, Notes FROM tblAgents ORDER BY AgentID");
inline const QString kGroups = QStringLiteral("SELECT GroupID, AgentID, Agent FROM tblMain ORDER BY GroupID");
inline const QString kVisits = QStringLiteral("SELECT ConfNo, Agent FROM tblNewVisits ORDER BY ConfNo");
inline const QString kCounter = QStringLiteral("SELECT Value FROM tblCounters WHERE Family = 'NewAgentID'");

// Makes every write of that kind on the table fail with "disk is full".
inline void failWrites(const QString &file, const char *kind, const char *table)
{
    Fixture::Writer(file).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 "
                                              "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                                   .arg(QLatin1String(kind), QLatin1String(table)));
}

// The one error box (the last box shown) and the one log entry of a failure.
inline void checkFailure(const QString &logTitle, const QString &moduleLine, const QString &procedure)
{
    const QList<MsgBox::Box> shown = MsgBox::Script::shown();
    QCOMPARE(std::count_if(shown.begin(), shown.end(), [](const MsgBox::Box &b) { return b.icon == MsgBox::Icon::Critical; }),
             1);
    const MsgBox::Box box = shown.last();
    QCOMPARE(box.icon, MsgBox::Icon::Critical);
    QVERIFY2(box.text.endsWith(QLatin1Char('\n') + moduleLine + QStringLiteral("\nProcedure: ") + procedure),
             qPrintable(box.text));
    const QString log = logText();
    QCOMPARE(log.count(QStringLiteral("\n---\n")), 1);
    QVERIFY2(log.contains(logTitle + QStringLiteral("\n---\n")), qPrintable(log));
}

} // namespace AgentTestKit
