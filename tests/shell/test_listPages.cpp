// The list read a page at a time: scrolling towards the end adds pages until
// the list holds what one full read gives; a header click has the source
// sort the rows on a worker and lists the first page of its order; a page
// or a sort that fails is said once and ends the reading.
#include "ListFillTestKit.h"

#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "platform/Workers.h"
#include "shared/ErrorLog.h"
#include "shell/ListPages.h"

#include <QHeaderView>
#include <QMutex>
#include <QProgressBar>
#include <QScrollBar>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

using namespace ListFillTestKit;

namespace {

constexpr int kRows = 250;
constexpr int kPage = 40;

// The rows of keyedRows(kRows), read in pages; counts the reads and may be
// told to fail from a given row on.
struct PagedSource
{
    QList<QVariantList> data;
    int reads = 0;
    int failFrom = -1;

    PagedSource()
    {
        RowSet all = keyedRows(kRows);
        for (all.moveFirst(); !all.eof(); all.moveNext()) {
            QVariantList r;
            for (const QString &field : kFields)
                r << all.value(field);
            data << r;
        }
    }

    RowSet read(int first, int count)
    {
        ++reads;
        if (failFrom >= 0 && first >= failFrom)
            throw AppError(3021, QStringLiteral("No current record."));
        return RowSet(kFields, data.mid(first, count < 0 ? -1 : count));
    }

    // The sort: the orders asked for (on workers), answered with the first
    // `count` rows (-1: all) from last to first. While `holdAll` is set, the
    // answer with all the rows waits; while `holdPages` is set, an answer
    // with more than the first page's rows does.
    QMutex asked;
    QList<ListOrder> orders;
    QList<int> counts;
    std::atomic_bool failSort = false;
    std::atomic_bool holdAll = false;
    std::atomic_bool holdPages = false;
    QList<qint64> order(const ListOrder &order, int count, const std::atomic_bool &stop)
    {
        {
            QMutexLocker lock(&asked);
            orders << order;
            counts << count;
        }
        while (((count < 0 && holdAll) || (count > kPage && holdPages)) && !stop)
            QThread::msleep(1);
        if (stop)
            return {};
        if (failSort)
            throw AppError(3146, QStringLiteral("database is locked"));
        QList<qint64> places;
        for (qsizetype i = data.size() - 1; i >= 0 && (count < 0 || places.size() < count); --i)
            places << i;
        return places;
    }
    RowSet rows(const QList<qint64> &places)
    {
        QList<QVariantList> picked;
        for (qint64 place : places)
            picked << data.at(place);
        return RowSet(kFields, picked);
    }
};

ErrorHandler loadListError()
{
    ErrorHandler handler;
    handler.procedureName = QStringLiteral("LoadList");
    return handler;
}

struct PagedWindow : ListWindow
{
    PagedSource source;
    ListPages *pages = nullptr;

    PagedWindow()
    {
        list->setKeyField(QStringLiteral("GroupID"));
        pages = new ListPages(&window, {
            .list = list,
            .source = {.page = [this](int first, int count) { return source.read(first, count); },
                       .order = [this](const ListOrder &order, int count, const std::atomic_bool &stop) {
                           return source.order(order, count, stop);
                       },
                       .rows = [this](const QList<qint64> &places) { return source.rows(places); }},
            .readError = loadListError(),
            .pageRows = kPage,
        });
        window.setWindowTitle(QStringLiteral("Paged"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // A sort still reading stops before its source goes.
    ~PagedWindow()
    {
        delete pages;
        Workers::database()->waitForDone();
    }

    void start()
    {
        list->clear();
        RowSet rows = pages->firstPage();
        list->fill(rows);
        QCoreApplication::processEvents(); // the list lays its rows out
    }

    void scrollToEnd()
    {
        QScrollBar *bar = tree->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }

    // Scrolled to the end as a user does, again while the view has not yet
    // taken the new page's height into its scroll bar, until every row is
    // listed.
    bool scrolledThroughAll()
    {
        if (pages->hasMore())
            scrollToEnd();
        return !pages->hasMore();
    }

    QList<int> countsAsked()
    {
        QMutexLocker lock(&source.asked);
        QList<int> counts = source.counts;
        std::sort(counts.begin(), counts.end());
        return counts;
    }
};

// A list filled with these rows.
QList<QStringList> filled(const QList<QVariantList> &data)
{
    ListWindow list;
    list.list->setKeyField(QStringLiteral("GroupID"));
    RowSet rows(kFields, data);
    list.list->fill(rows);
    return list.list->texts();
}

// The same rows filled from one read of them all.
QList<QStringList> fullRead()
{
    ListWindow full;
    full.list->setKeyField(QStringLiteral("GroupID"));
    RowSet rows = keyedRows(kRows);
    full.list->fill(rows);
    return full.list->texts();
}

} // namespace

class TestListPages : public QObject
{
    Q_OBJECT

private slots:
    // A page at first; scrolling short of the end reads nothing, to the end
    // a page more each time, until the list equals the full read and the
    // last short page ends the reading.
    void scrollingReadsPagesUntilAllAreListed()
    {
        TestEnv env;
        PagedWindow w;
        w.start();
        QCOMPARE(w.tree->topLevelItemCount(), kPage);
        QVERIFY(w.pages->hasMore());
        QVERIFY(w.tree->verticalScrollBar()->maximum() > w.tree->verticalScrollBar()->pageStep());

        w.tree->verticalScrollBar()->setValue(1);
        QCOMPARE(w.source.reads, 1);

        QList<int> counts;
        while (w.pages->hasMore()) {
            w.scrollToEnd();
            counts << w.tree->topLevelItemCount();
        }
        QCOMPARE(counts, (QList<int>{80, 120, 160, 200, 240, 250}));
        QCOMPARE(w.source.reads, 7);
        QCOMPARE(w.pages->rowsRead(), kRows);
        QCOMPARE(w.list->texts(), fullRead());

        w.tree->verticalScrollBar()->setValue(0);
        w.scrollToEnd();
        QCOMPARE(w.source.reads, 7);
    }

    // Emptying the list (a fill afresh) moves its bar to the top: that reads
    // nothing; the first page starts the count over.
    void startingOverReadsTheFirstPageOnce()
    {
        TestEnv env;
        PagedWindow w;
        w.start();
        w.scrollToEnd();
        w.scrollToEnd();
        QCOMPARE(w.source.reads, 3);
        w.start();
        QCOMPARE(w.source.reads, 4);
        QCOMPARE(w.pages->rowsRead(), kPage);
        QCOMPARE(w.tree->topLevelItemCount(), kPage);
        QCOMPARE(w.list->texts(), fullRead().mid(0, kPage));
    }

    // A header click on a partly read list: the source sorts (the clicked
    // column, after it the one clicked before), the first page of its order
    // first, then all of it; the list shows the first page and scrolls
    // through the rest; no page of the list's own order is read for it.
    void headerClickListsTheSourcesOrder()
    {
        TestEnv env;
        PagedWindow w;
        w.start();
        w.clickHeader(3);
        QVERIFY(w.pages->isSorting());
        QTRY_VERIFY(!w.pages->isSorting());
        QList<QVariantList> reversed = w.source.data;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(w.list->texts(), filled(reversed).mid(0, kPage));
        QVERIFY(w.pages->hasMore());
        QCOMPARE(w.tree->header()->sortIndicatorSection(), 3);
        while (w.pages->hasMore())
            w.scrollToEnd();
        QCOMPARE(w.list->texts(), filled(reversed));

        w.clickHeader(0);
        QTRY_VERIFY(!w.pages->isSorting());
        // Scrolled to the end as a user does, again while the view has not
        // yet taken the new page's height into its scroll bar.
        const auto secondPageListed = [&w] {
            if (w.tree->topLevelItemCount() < 2 * kPage)
                w.scrollToEnd();
            return w.tree->topLevelItemCount() == 2 * kPage;
        };
        QTRY_VERIFY(secondPageListed());
        QCOMPARE(w.source.reads, 1);
        QCOMPARE(w.source.counts, (QList<int>{kPage, -1, kPage, -1}));
        const ListOrder &order = w.source.orders.last();
        QCOMPARE(order.size(), 2);
        QCOMPARE(order.at(0).fields, QStringList{QStringLiteral("GroupID")});
        QVERIFY(!order.at(0).byValue);
        QVERIFY(order.at(0).descending);
        QCOMPARE(order.at(1).fields, QStringList{QStringLiteral("NextVisit")});
        QVERIFY(order.at(1).byValue);
        QVERIFY(!order.at(1).descending);

        // Starting over: the list's own order again, no sort kept.
        w.start();
        QVERIFY(w.pages->order().isEmpty());
        QCOMPARE(w.list->texts(), fullRead().mid(0, kPage));
    }

    // Scrolled to its end while the sort is still reading the whole order,
    // the list shows the busy cursor, has the places of its next page read
    // as the first page's were, and adds that page when they come; so on to
    // its last page, the whole order still out.
    void pageAskedBeforeTheWholeOrderComesFromItsOwnRead()
    {
        TestEnv env;
        PagedWindow w;
        w.start();
        w.source.holdAll = true;
        w.source.holdPages = true;
        w.clickHeader(3);
        QTRY_VERIFY(!w.pages->isSorting());
        QList<QVariantList> reversed = w.source.data;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(w.list->texts(), filled(reversed).mid(0, kPage));
        QVERIFY(w.pages->hasMore());
        // Scrolled to the end once the view has laid out the sorted page.
        const auto pageAsked = [&w] {
            w.scrollToEnd();
            return w.tree->viewport()->cursor().shape() == Qt::BusyCursor;
        };
        QTRY_VERIFY(pageAsked());
        QCOMPARE(w.tree->topLevelItemCount(), kPage);

        w.source.holdPages = false;
        QTRY_COMPARE(w.tree->topLevelItemCount(), 2 * kPage);
        QCOMPARE(w.list->texts(), filled(reversed).mid(0, 2 * kPage));
        QCOMPARE(w.tree->viewport()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(w.countsAsked(), (QList<int>{-1, kPage, 2 * kPage}));
        QTRY_VERIFY(w.scrolledThroughAll());
        QCOMPARE(w.list->texts(), filled(reversed));
        QCOMPARE(w.source.reads, 1);
    }

    // The view may lay its rows out while a page is being added (the
    // progress bar repaints the window) and so move the scroll bar: the page
    // asked for then comes after the one being added, and the list holds its
    // rows in its order.
    void scrollWhileAPageIsAddedKeepsTheOrder_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::newRow("the list's own order") << false;
        QTest::newRow("the database's order") << true;
    }

    void scrollWhileAPageIsAddedKeepsTheOrder()
    {
        QFETCH(bool, sorted);
        TestEnv env;
        PagedWindow w;
        w.start();
        QList<QStringList> expected = fullRead();
        if (sorted) {
            w.clickHeader(3);
            QTRY_VERIFY(!w.pages->isSorting());
            QList<QVariantList> reversed = w.source.data;
            std::reverse(reversed.begin(), reversed.end());
            expected = filled(reversed);
        }
        QScrollBar *scrollBar = w.tree->verticalScrollBar();
        QObject::connect(w.bar, &QProgressBar::valueChanged, &w.window, [scrollBar] {
            scrollBar->setValue(0);
            scrollBar->setValue(scrollBar->maximum());
        });
        QTRY_VERIFY(w.scrolledThroughAll());
        QCOMPARE(w.list->texts(), expected);
    }

    // A list whose first page held every row sorts itself.
    void shortListSortsItself()
    {
        TestEnv env;
        PagedWindow w;
        w.source.data = w.source.data.mid(0, kPage - 1);
        w.start();
        w.clickHeader(2);
        QVERIFY(!w.pages->isSorting());
        QVERIFY(w.source.orders.isEmpty());
        QCOMPARE(w.list->sortColumn(), 2);
    }

    // A sort that fails: the error box once, the list as it was.
    void failedSortIsSaid()
    {
        TestEnv env;
        PagedWindow w;
        w.start();
        w.source.failSort = true;
        MsgBox::Script::clearShown();
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w.clickHeader(1);
        QTRY_VERIFY(!w.pages->isSorting());
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QVERIFY(MsgBox::Script::last().text.contains(QStringLiteral("database is locked")));
        QCOMPARE(w.tree->topLevelItemCount(), kPage);
        QVERIFY(!w.pages->hasMore());
    }

    // A page that fails: the error box once, the rows read so far kept, no
    // more reads until the list starts over.
    void failedPageEndsTheReading()
    {
        TestEnv env;
        PagedWindow w;
        w.start();
        w.source.failFrom = kPage;
        MsgBox::Script::clearShown();
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w.scrollToEnd();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 errorBoxText(3021, QStringLiteral("No current record."), BoxWording::InTheCodeModule,
                              QStringLiteral("Paged"), QStringLiteral("LoadList")));
        QVERIFY(!w.pages->hasMore());
        QCOMPARE(w.tree->topLevelItemCount(), kPage);
        w.tree->verticalScrollBar()->setValue(0);
        w.scrollToEnd();
        QCOMPARE(w.source.reads, 2);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
    }
};

QTEST_MAIN(TestListPages)
#include "test_listPages.moc"
