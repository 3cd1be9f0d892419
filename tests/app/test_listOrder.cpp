// The long lists sorted by the database: for every column of every list
// read a page at a time, in both directions and after an earlier click, the
// database's order is the order in which the list sorts all its rows
// itself, and its first rows read alone are that order's first; and a header click on such a window lists the first page of that
// order, then the rest as it scrolls, while a picked line keeps its values.
#include "app/Modules.h"

#include "contracts/frmAddContract.h"
#include "groups/frmDeleteGroup.h"
#include "groups/frmUpdateGroup.h"
#include "platform/MessageBox.h"
#include "reportwindows/frmMultiVisitList.h"
#include "reportwindows/frmSelectVisitsByGroup.h"
#include "shared/modShared.h"
#include "shell/ListPages.h"
#include "shell/ListViewFill.h"
#include "support/DbProbe.h"
#include "support/TestSupport.h"
#include "support/WindowTestKit.h"
#include "visits/frmAddVisit.h"
#include "visits/frmCancelVisit.h"
#include "visits/frmUpdateDepartures.h"
#include "visits/frmUpdateManifest.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

using namespace WindowTestKit;
using LongList = DataComponent::LongList;

namespace {

using Click = std::pair<int, Qt::SortOrder>;

// The standard file with what tells the two orders apart: names that differ
// in case or in the length of a number ("group 9", "Group 10", "GROUP 10"),
// letters beyond ASCII, addresses with house numbers and leading zeros,
// empty cells, more visits than a page, many on one day, and a departed
// visit still on the contract worksheet.
QString sortingFile(const QString &dir)
{
    const QString file = Fixture::build(dir, T);
    Fixture::Writer w(file);
    const auto group = [&w](const char *id, const char *name, const char *contact, const char *add1,
                            const char *city, int miles, int areaCode) {
        Fixture::Group g{.id = QString::fromLatin1(id), .name = QString::fromUtf8(name)};
        g.contact = QString::fromUtf8(contact);
        g.add1 = QString::fromUtf8(add1);
        g.city = QString::fromUtf8(city);
        g.miles = miles;
        g.areaCode = areaCode;
        w.add(g);
    };
    group("B30.1", "group 9", "", "12 Elm St", "reno", 5, 775);
    group("B30.2", "Group 10", "ann Lee", "4 Oak Ave", "Reno", 50, 702);
    group("B30.3", "GROUP 10", "Ann lee", "004 Oak Ave", "Zürich", 50, 1);
    group("B30.4", "Élan Tours 2.5", "Zoë", "", "Älmhult", 0, 44);
    group("B30.5", "Tours 2.25", "bob", "100 Main", "Boise", 7, 208);
    int conf = 0;
    for (const char *id : {"B30.1", "B30.2", "B30.3", "B30.4", "B30.5"})
        for (int k = 0; k < 3; ++k)
            w.add(Fixture::Visit{.groupId = QString::fromLatin1(id),
                                 .confNo = QStringLiteral("7%1.%2").arg(conf++).arg(k),
                                 .date = T.addDays(k == 0 ? 3 : 20 * k),
                                 .arrive = QTime(8 + k, 15 * k),
                                 .patrons = 10 * k + conf % 4});
    w.addVisits(Fixture::Ids::SunsetSeniors, 130, [](int i) { return T.addDays(30 + i % 7); });
    // A visit of today that has departed without a contract: the contract
    // worksheet still lists it.
    w.add(Fixture::Visit{.groupId = QStringLiteral("B30.2"), .confNo = QStringLiteral("79.9"), .date = T});
    w.add(Fixture::Departure{.groupId = QStringLiteral("B30.2"), .confNo = QStringLiteral("79.9"), .departDate = T});
    // Visits waiting for their departure record: two days of ties, notes
    // and amounts that differ in case, in the length of a number or by
    // being empty, and more than a page of one group's.
    const QVariantList notes = {QStringLiteral("late bus 9"), QStringLiteral("Late bus 10"), QString(), QVariant(),
                                QStringLiteral("LATE BUS 10")};
    const QVariantList coinIn = {1000.5, QVariant(), 250, 99.99, 1000.5};
    const QVariantList bagFee = {2.5, 10, QVariant(), 0, 7.25};
    int g = 0;
    for (const char *id : {"B30.1", "B30.2", "B30.3", "B30.4", "B30.5"}) {
        for (int k = 0; k < 2; ++k) {
            const QString confNo = QStringLiteral("6%1.%2").arg(g).arg(k);
            w.add(Fixture::Visit{.groupId = QString::fromLatin1(id), .confNo = confNo,
                                 .date = T.addDays(k == 0 ? -2 : -10 - g), .arrive = QTime(9, 0),
                                 .patrons = 5 + (g + k) % 3, .hotel = g % 2 ? QStringLiteral("YES") : QStringLiteral("NO"),
                                 .nights = g % 2 ? g : 0, .rooms = g, .compRooms = (g + k) % 3, .compRate = 49.5 * g,
                                 .paidPerHead = 2.5 * k + g});
            w.exec(QStringLiteral("UPDATE tblNewVisits SET Notes = ?, CoinIn = ?, LuggageFee = ? WHERE ConfNo = ?"),
                   {notes.at((g + k) % 5), coinIn.at((g + 2 * k) % 5), bagFee.at(g), confNo});
        }
        ++g;
    }
    w.begin();
    for (int i = 0; i < 120; ++i)
        w.add(Fixture::Visit{.groupId = Fixture::Ids::SunsetSeniors, .confNo = QStringLiteral("800.%1").arg(i),
                             .date = T.addDays(-1 - i % 7), .arrive = QTime(8 + i % 3, 0), .patrons = 1 + i % 9});
    w.commit();
    return file;
}

// Every row of the list in its own order, then sorted by the list itself
// click after click.
QList<QStringList> listSorted(const ListViewFill *shown, LongList list, const QList<Click> &clicks)
{
    QTreeWidget tree;
    ListViewFill all(&tree, shown->columns());
    all.setKeyField(shown->keyField());
    RowSet rows = dataAccess().GetLongListPage(list, 0, -1);
    all.fill(rows);
    for (const auto &[column, order] : clicks) {
        all.setSortOrder(order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
        all.sortByColumn(column);
    }
    return all.texts();
}

// The order of those clicks, as the list hands it to the database.
ListOrder clickedOrder(const ListViewFill *shown, const QList<Click> &clicks)
{
    ListOrder order;
    QList<int> columns;
    for (const auto &[column, direction] : clicks) {
        const qsizetype earlier = columns.indexOf(column);
        if (earlier >= 0) {
            columns.removeAt(earlier);
            order.removeAt(earlier);
        }
        columns.prepend(column);
        order.prepend(*ListPages::sortKey(shown->columns().at(column), direction));
    }
    return order;
}

// The same rows in the order the database gives for those clicks.
QList<QStringList> databaseSorted(const ListViewFill *shown, LongList list, const QList<Click> &clicks)
{
    const ListOrder order = clickedOrder(shown, clicks);
    QTreeWidget tree;
    ListViewFill sorted(&tree, shown->columns());
    sorted.setKeyField(shown->keyField());
    RowSet rows = dataAccess().GetLongListRows(list, dataAccess().GetLongListOrder(list, order));
    sorted.fill(rows);
    return sorted.texts();
}

struct PagedWindow
{
    const char *name;
    std::function<QWidget *()> open;
    LongList list;
};

const QList<PagedWindow> kWindows = {
    {"contract worksheet", [] { return new frmAddContract; }, LongList::VisitsNeedingContract},
    {"Cancel Visits", [] { return new frmCancelVisit; }, LongList::CancellableVisits},
    {"Manifest Received", [] { return new frmUpdateManifest; }, LongList::ManifestPending},
    {"Update Group Records", [] { return new frmUpdateGroup; }, LongList::GroupList},
    {"booking window", [] { return new frmAddVisit; }, LongList::GroupsForVisit},
    {"Delete Existing Group", [] { return new frmDeleteGroup; }, LongList::GroupsToDelete},
    {"180 Day MultiVisit", [] { return new frmMultiVisitList; }, LongList::MultiVisitGroups},
    {"Select Group Visits", [] { return new frmSelectVisitsByGroup; }, LongList::GroupsWithVisits},
    {"Update Departure Record", [] { return new frmUpdateDepartures; }, LongList::DepartureCandidates},
};

} // namespace

class TestListOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModules(); }
    void cleanup() { DataAccess.reset(); }

    // Every column of every paged list, both ways, alone and after a click
    // on another column (whose order then decides the ties).
    void databaseSortsAsTheListDoes()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(sortingFile(env.dataDir()));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        for (const PagedWindow &paged : kWindows) {
            std::unique_ptr<QWidget> window(paged.open());
            const ListViewFill *shown = window->findChild<ListViewFill *>();
            QVERIFY(shown);
            QVERIFY2(dataAccess().GetLongListPage(paged.list, 0, -1).recordCount() > 1, paged.name);
            for (int column = 0; column < shown->columns().size(); ++column) {
                QVERIFY2(ListPages::sortKey(shown->columns().at(column), Qt::AscendingOrder), paged.name);
                for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                    for (const QList<Click> &clicks :
                         {QList<Click>{{column, order}}, QList<Click>{{(column + 1) % int(shown->columns().size()),
                                                                       Qt::DescendingOrder},
                                                                      {column, order}}}) {
                        const QByteArray what = QByteArray(paged.name) + ", column " + QByteArray::number(column)
                                                + (order == Qt::AscendingOrder ? " ascending" : " descending")
                                                + (clicks.size() > 1 ? " after another" : "");
                        const QList<QStringList> expected = listSorted(shown, paged.list, clicks);
                        const QList<QStringList> actual = databaseSorted(shown, paged.list, clicks);
                        QVERIFY2(actual == expected, what.constData());
                        // The first rows alone, as a header click reads them first.
                        const ListOrder order = clickedOrder(shown, clicks);
                        QVERIFY2(dataAccess().GetLongListOrder(paged.list, order, nullptr, 7)
                                     == dataAccess().GetLongListOrder(paged.list, order).mid(0, 7),
                                 what.constData());
                    }
                }
            }
        }
    }

    // The window: a header click lists the first page of the sorted order
    // (descending at first on this window); the picked line, sorted out of
    // the list, is still cancelled with its values; the list then starts
    // over in its own order; the next click sorts the other way and
    // scrolling reads the rest in that order.
    void headerClickShowsTheSortedFirstPage()
    {
        TestEnv env;
        const QString file = sortingFile(env.dataDir());
        DataComponent::setDatabaseFile(file);
        auto w = std::make_unique<frmCancelVisit>();
        showActive(w.get());
        QTreeWidget *tree = w->list()->list();
        const int page = ListPages::DefaultPageRows;
        const int visitDate = 2;
        QCOMPARE(tree->topLevelItemCount(), page);

        tree->setCurrentItem(tree->topLevelItem(0));
        emit tree->itemClicked(tree->topLevelItem(0), 0);
        const QString picked = w->findChild<QLabel *>(QStringLiteral("lblConfNo"))->text();

        clickHeader(tree, visitDate);
        QVERIFY(w->pages()->isSorting());
        QTRY_VERIFY(!w->pages()->isSorting());
        QCOMPARE(w->list()->texts(),
                 listSorted(w->list(), LongList::CancellableVisits, {{visitDate, Qt::DescendingOrder}}).mid(0, page));
        QVERIFY(w->pages()->hasMore());
        QVERIFY(!w->list()->rowWithKey(picked));

        MsgBox::Script::answer(MsgBox::Answer::Yes);
        w->cmdCancel_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Would you like to cancel another visit?  "));
        QCOMPARE(DbProbe::value(file, QStringLiteral("SELECT Cancel FROM tblNewVisits WHERE ConfNo = ?"), {picked}).toString(),
                 QStringLiteral("YES"));
        QCOMPARE(DbProbe::value(file, QStringLiteral("SELECT GroupName FROM tblCancel WHERE ConfNo = ?"), {picked}),
                 DbProbe::value(file, QStringLiteral("SELECT GroupName FROM tblNewVisits WHERE ConfNo = ?"), {picked}));
        QVERIFY(w->pages()->order().isEmpty());
        QCOMPARE(w->list()->texts(), listSorted(w->list(), LongList::CancellableVisits, {}).mid(0, page));

        clickHeader(tree, visitDate);
        QTRY_VERIFY(!w->pages()->isSorting());
        const QList<QStringList> ascending =
            listSorted(w->list(), LongList::CancellableVisits, {{visitDate, Qt::AscendingOrder}});
        QCOMPARE(w->list()->texts(), ascending.mid(0, page));
        while (w->pages()->hasMore()) {
            tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QCOMPARE(w->list()->texts(), ascending);
    }

    // The departure window lists its first page, the rest as it scrolls;
    // after a save it starts over with the first page, without the visit
    // that departed.
    void departuresStartOverAfterASave()
    {
        TestEnv env;
        const QString file = sortingFile(env.dataDir());
        DataComponent::setDatabaseFile(file);
        auto w = std::make_unique<frmUpdateDepartures>();
        showActive(w.get());
        QTreeWidget *tree = w->list()->list();
        const int page = ListPages::DefaultPageRows;
        QCOMPARE(w->list()->texts(), listSorted(w->list(), LongList::DepartureCandidates, {}).mid(0, page));
        QVERIFY(w->pages()->hasMore());
        tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QVERIFY(tree->topLevelItemCount() > page);

        const QString picked = ListViewFill::keyOf(tree->topLevelItem(1));
        tree->setCurrentItem(tree->topLevelItem(1));
        emit tree->itemClicked(tree->topLevelItem(1), 0);
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No});
        w->cmdSave_Click();
        QCOMPARE(DbProbe::value(file, QStringLiteral("SELECT COUNT(*) FROM tblDepartures WHERE ConfNo = ?"), {picked}).toInt(),
                 1);
        QCOMPARE(tree->topLevelItemCount(), page);
        QVERIFY(!w->list()->rowWithKey(picked));
        QCOMPARE(w->list()->texts(), listSorted(w->list(), LongList::DepartureCandidates, {}).mid(0, page));
        QVERIFY(w->pages()->hasMore());
    }
};

QTEST_MAIN(TestListOrder)
#include "test_listOrder.moc"
