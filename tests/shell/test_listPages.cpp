// The list read a page at a time: scrolling towards the end adds pages until
// the list holds what one full read gives; a header click reads the rest
// and sorts every row; a page that fails is said once and ends the reading.
#include "ListFillTestKit.h"

#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shell/ListPages.h"

#include <QScrollBar>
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
            .read = [this](int first, int count) { return source.read(first, count); },
            .readError = loadListError(),
            .pageRows = kPage,
        });
        window.setWindowTitle(QStringLiteral("Paged"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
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
};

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

    // A header click on a partly read list sorts every row, as it sorts the
    // full read; the click after it reads nothing more.
    void headerClickReadsTheRestAndSortsAll()
    {
        TestEnv env;
        ListWindow full;
        full.list->setKeyField(QStringLiteral("GroupID"));
        RowSet rows = keyedRows(kRows);
        full.list->fill(rows);
        full.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&full.window));

        PagedWindow w;
        w.start();
        // Keys and dates: each row its own place.
        for (int column : {0, 3}) {
            full.clickHeader(column);
            w.clickHeader(column);
            QCOMPARE(w.list->sortOrder(), full.list->sortOrder());
            QCOMPARE(w.list->texts(), full.list->texts());
        }
        QCOMPARE(w.list->sortOrder(), Qt::DescendingOrder);
        QVERIFY(!w.pages->hasMore());
        QCOMPARE(w.source.reads, 2);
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
        w.clickHeader(2);
        QCOMPARE(w.source.reads, 2);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
    }
};

QTEST_MAIN(TestListPages)
#include "test_listPages.moc"
