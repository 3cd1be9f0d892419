// The running protocol: previews that replace each other with fresh rows,
// printing (to PDF files here) and its failure, the preview window.
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "reports/engine/PageFrame.h"
#include "reports/engine/Pagination.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reports/ReportsModule.h"
#include "shared/modShared.h"
#include "support/LocaleForms.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

const QString kReport = QStringLiteral("rptTestVisits");
const QString kDaysReport = QStringLiteral("rptTestDays");
const QString kCommand = QStringLiteral("cmdTestVisits");
const QString kDaysCommand = QStringLiteral("cmdTestDays");

bool execOn(const QString &file, const QString &sql)
{
    bool ok;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(file);
        ok = db.open() && QSqlQuery(db).exec(sql);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    return ok;
}

QString addVisit(const QString &file, const QString &id, const QString &name, const QString &date)
{
    const bool ok = execOn(file, QStringLiteral("INSERT INTO tblVisits VALUES ('%1', '%2', '%3')").arg(id, name, date));
    return ok ? id : QString();
}

Report::Column column(const QString &caption, const QString &field, const QString &format, int width)
{
    Report::Column c;
    c.caption = caption;
    c.field = field;
    c.format = format;
    c.width = width;
    return c;
}

Report::ReportDef visitList(const QString &name, const QString &command, const QString &display)
{
    Report::FlatList list;
    list.name = name;
    list.displayName = display;
    list.command = command;
    list.page = Report::PageSettings::landscape();
    list.frame.heading = QStringLiteral("TEST  VISIT  LIST");
    list.columns = {column(QStringLiteral("GID"), QStringLiteral("GroupID"), QString(), 1500),
                    column(QStringLiteral("Group Name"), QStringLiteral("GroupName"), QString(), 4000),
                    column(QStringLiteral("Visit Date"), QStringLiteral("NextVisit"), QStringLiteral("MM/dd/yyyy"), 2000)};
    list.totals = {{QStringLiteral("Total Visits:"), Report::Aggregate::RowCount, QStringLiteral("GroupID"), QStringLiteral("0")}};
    return Report::buildFlatList(list);
}

int livePreviews()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<ReportPreview *>(w))
            ++n;
    return n;
}

QString text(const ReportPreview *preview)
{
    return preview->model().text();
}

// Held shut, the rows after the first ones wait until it opens.
// Opened broken, the rows after it fail to read.
class Gate
{
public:
    void open(bool broken = false)
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_broken = broken;
        m_changed.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
        if (m_broken)
            throw AppError(ErrorNumber::DatabaseError, QStringLiteral("disk I/O error"));
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_broken = false;
};

// A report's rows as a slow database gives them: the first ones at once,
// the rest once the gate opens.
class GatedRows : public RowSource
{
public:
    GatedRows(ReportRows all, int first, std::shared_ptr<Gate> gate)
        : m_all(std::move(all)), m_first(first), m_gate(std::move(gate))
    {
    }
    ReportRows empty() const override { return ReportRows(m_all.columns()); }
    bool read(ReportRows &rows, int count) override
    {
        for (int i = 0; i < count && m_next < m_all.rowCount(); ++i, ++m_next) {
            if (m_next == m_first)
                m_gate->pass();
            rows.appendRow(m_all.row(m_next));
        }
        return m_next < m_all.rowCount();
    }
    ReportRows regroup(const ReportRows &) override { return m_all; }

private:
    ReportRows m_all;
    int m_first;
    std::shared_ptr<Gate> m_gate;
    int m_next = 0;
};

// A visit list of that many rows, its first pages laid out and the rest
// waiting for the gate (which must open before the preview goes).
std::unique_ptr<ReportPreview> gatedPreview(int rowCount, const std::shared_ptr<Gate> &gate)
{
    ReportRows rows({QStringLiteral("GroupID"), QStringLiteral("GroupName"), QStringLiteral("NextVisit")});
    for (int i = 0; i < rowCount; ++i)
        rows.appendRow({QStringLiteral("G%1").arg(i), QStringLiteral("Waiting Group %1").arg(i), QDate(2027, 1, 5)});
    Report::PaginateOptions options;
    options.title = QStringLiteral("Lucky Star Casino");
    options.now = QDateTime(T, QTime(10, 30));
    auto pagination = std::make_shared<Report::Pagination>(visitList(kReport, kCommand, QStringLiteral("Long Wait")),
                                                           std::make_unique<GatedRows>(std::move(rows), 150, gate),
                                                           options);
    auto preview = std::make_unique<ReportPreview>(std::move(pagination));
    preview->show();
    return preview;
}

// A PDF file's bytes but for the moment it was written.
QByteArray pdfWithoutDates(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression date(QStringLiteral("\\(D:[0-9Z'+-]*\\)"));
    return QString::fromLatin1(file.readAll()).replace(date, QStringLiteral("(D:)")).toLatin1();
}

}

class TestReportProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previewTwiceLeavesOneFreshPreview();
    void parameterReportShowsOnlyTheLastChoice();
    void closingThePreviewByHand();
    void previewsAsChildWindows();
    void printWritesEveryPageWithTheFrame();
    void printWithoutPrinterReachesTheCaller();
    void unknownReportOrCommand();
    void previewNavigationPrintAndExport();
    void pageKeysTurnPagesWhereverTheFocusIs_data();
    void pageKeysTurnPagesWhereverTheFocusIs();
    void exportProposesAFolderAndSaysWhere();
    void actionsWhileLayingOut_data();
    void actionsWhileLayingOut();
    void printWithoutPrinterWhileLayingOut();
    void layoutFailingWhileWaitedFor();
    void cancelledExportLeavesNoFile();
    void programUsableWhileExporting();
    void endingTheProgramStopsAnExport();

private:
    std::unique_ptr<TestEnv> m_env;
    QString m_file;
    int m_cascades = 0;
    QStringList m_titles;
};

void TestReportProtocol::initTestCase()
{
    registerReports();
    ReportProtocol::reports().add(kReport, [] { return visitList(kReport, kCommand, QStringLiteral("Test Visits")); });
    ReportProtocol::reports().add(kDaysReport, [] { return visitList(kDaysReport, kDaysCommand, QStringLiteral("Visits Ahead")); });
}

void TestReportProtocol::init()
{
    m_env = std::make_unique<TestEnv>();
    m_file = QDir(m_env->dataDir()).filePath(QStringLiteral("Zelvo.mdb"));
    QVERIFY(execOn(m_file, QStringLiteral("CREATE TABLE tblVisits (GroupID TEXT, GroupName TEXT, NextVisit TEXT)")));
    QVERIFY(!addVisit(m_file, QStringLiteral("B2.67"), QStringLiteral("Silver Tours"), QStringLiteral("2026-12-16")).isEmpty());
    QVERIFY(!addVisit(m_file, QStringLiteral("A2.67"), QStringLiteral("Sky Junkets"), QStringLiteral("2026-12-22")).isEmpty());

    CommandRegistry commands;
    commands.add({kCommand, QStringLiteral("SELECT GroupID, GroupName, NextVisit FROM tblVisits ORDER BY NextVisit, GroupID"),
                  {}, std::nullopt});
    commands.add({kDaysCommand,
                  QStringLiteral("SELECT GroupID, GroupName, NextVisit FROM tblVisits WHERE NextVisit > :Today "
                                 "AND NextVisit <= date(:Today, '+' || ? || ' days') ORDER BY NextVisit"),
                  {{QStringLiteral("Days"), ParamType::Integer}}, std::nullopt});
    DataReport::setInstance(std::make_unique<DataReport>(m_file, commands));

    CasinoDisplayName = QStringLiteral("Lucky Star Casino");
    m_cascades = 0;
    m_titles.clear();
    PreviewHost host;
    host.show = [this](QWidget *preview, const QString &title) {
        m_titles.append(title);
        preview->show();
    };
    host.cascade = [this] { ++m_cascades; };
    ReportProtocol::setPreviewHost(host);
}

void TestReportProtocol::cleanup()
{
    ReportProtocol::shutdown();
    ReportProtocol::setPreviewHost({});
    ReportPreview::setFileChooser({});
    QCOMPARE(livePreviews(), 0);
    CasinoDisplayName.clear();
    m_env.reset();
}

void TestReportProtocol::previewTwiceLeavesOneFreshPreview()
{
    QPointer<ReportPreview> first = ReportProtocol::preview(kReport);
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Test Visits"));
    QCOMPARE(m_titles, QStringList{QStringLiteral("Test Visits")});
    QCOMPARE(m_cascades, 1);
    QVERIFY(ReportProtocol::isLoaded(kReport));
    QVERIFY(DataReport::instance().isOpen(kCommand));
    QVERIFY(text(first).contains(QLatin1String("Silver Tours")));
    QVERIFY(!text(first).contains(QLatin1String("Harbor Bay")));

    // A row added in between shows in the second run; the first preview goes.
    QVERIFY(!addVisit(m_file, QStringLiteral("B5.34"), QStringLiteral("Harbor Bay"), QStringLiteral("2026-12-18")).isEmpty());
    CasinoDisplayName = QStringLiteral("Golden Sands");
    QPointer<ReportPreview> second = ReportProtocol::preview(kReport);
    QCOMPARE(livePreviews(), 1);
    QVERIFY(first.isNull());
    QCOMPARE(ReportProtocol::previewOf(kReport), second.data());
    QVERIFY(text(second).contains(QLatin1String("Harbor Bay")));
    QVERIFY(text(second).contains(QLatin1String("Total Visits: 3")));
    // The title is taken when the report loads.
    QCOMPARE(second->model().pages[0].lines().first(), QStringLiteral("Golden Sands"));
    QCOMPARE(m_cascades, 2);
}

void TestReportProtocol::parameterReportShowsOnlyTheLastChoice()
{
    // Today is 2026-12-15: one day ahead holds the 16th, eight days the 22nd too.
    ReportPreview *wide = ReportProtocol::preview(kDaysReport, {8});
    QVERIFY(text(wide).contains(QLatin1String("Sky Junkets")));
    ReportPreview *narrow = ReportProtocol::preview(kDaysReport, {1});
    QCOMPARE(livePreviews(), 1);
    QVERIFY(text(narrow).contains(QLatin1String("Silver Tours")));
    QVERIFY(!text(narrow).contains(QLatin1String("Sky Junkets")));
    QVERIFY(text(narrow).contains(QLatin1String("Total Visits: 1")));
}

void TestReportProtocol::closingThePreviewByHand()
{
    ReportPreview *preview = ReportProtocol::preview(kReport);
    preview->close();
    QCOMPARE(livePreviews(), 0);
    QVERIFY(!ReportProtocol::isLoaded(kReport));
    QVERIFY(!DataReport::instance().isOpen(kCommand)); // its rows go with it

    QVERIFY(!addVisit(m_file, QStringLiteral("B5.34"), QStringLiteral("Harbor Bay"), QStringLiteral("2026-12-18")).isEmpty());
    ReportPreview *again = ReportProtocol::preview(kReport);
    QVERIFY(text(again).contains(QLatin1String("Harbor Bay")));
    QCOMPARE(livePreviews(), 1);
}

void TestReportProtocol::previewsAsChildWindows()
{
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    PreviewHost host;
    host.show = [&area](QWidget *preview, const QString &title) {
        QMdiSubWindow *sub = area.addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(title);
        sub->show();
    };
    host.cascade = [&area] { area.cascadeSubWindows(); };
    ReportProtocol::setPreviewHost(host);

    ReportProtocol::preview(kReport);
    ReportProtocol::preview(kDaysReport, {8});
    QCOMPARE(area.subWindowList().size(), 2);
    ReportProtocol::preview(kReport);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(area.subWindowList().size(), 2);
    QStringList titles;
    for (QMdiSubWindow *sub : area.subWindowList())
        titles.append(sub->windowTitle());
    titles.sort();
    QCOMPARE(titles, QStringList({QStringLiteral("Test Visits"), QStringLiteral("Visits Ahead")}));
    ReportProtocol::shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(area.subWindowList().size(), 0);
}

void TestReportProtocol::printWritesEveryPageWithTheFrame()
{
    ReportProtocol::print(kReport);
    QCOMPARE(Printing::Script::printedTitles(), QStringList{QStringLiteral("Test Visits")});
    const QString pdf = Printing::Script::printedFiles().first();
    QCOMPARE(pdfPageCount(pdf), 1);
    // pdftotext keeps one blank between words, as the heading's double blanks read.
    const QString content = pdfText(pdf).simplified();
    for (const QString &expected : {QStringLiteral("Lucky Star Casino"), QStringLiteral("TEST  VISIT  LIST"),
                                    LocaleForms::longDate(T), QStringLiteral("Group Name"),
                                    QStringLiteral("Silver Tours"),
                                    LocaleForms::shown(T.addDays(1), QStringLiteral("MM/dd/yyyy")),
                                    QStringLiteral("Total Visits: 2"), QStringLiteral("Page: 1 of 1"),
                                    QStringLiteral("Orvanta v3.0.10"), LocaleForms::shortDate(T)})
        QVERIFY2(content.contains(expected.simplified()), qPrintable(expected + QStringLiteral(" not in:\n") + content));
    // Nothing stays loaded or open after a print.
    QVERIFY(!ReportProtocol::isLoaded(kReport));
    QVERIFY(!DataReport::instance().isOpen(kCommand));
    QCOMPARE(livePreviews(), 0);

    // A print also takes the place of an open preview of the same report.
    ReportProtocol::preview(kReport);
    ReportProtocol::print(kReport);
    QCOMPARE(livePreviews(), 0);
    QCOMPARE(Printing::Script::printedFiles().size(), 2);
}

void TestReportProtocol::printWithoutPrinterReachesTheCaller()
{
    Printing::Script::divertTo(m_env->printDir(), true);
    try {
        ReportProtocol::print(kReport);
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), ErrorNumber::PrinterError);
    }
    QVERIFY(Printing::Script::printedFiles().isEmpty());
    QVERIFY(!DataReport::instance().isOpen(kCommand));
    QVERIFY(!ReportProtocol::isLoaded(kReport));
    QVERIFY(MsgBox::Script::shown().isEmpty()); // the protocol shows nothing itself
}

void TestReportProtocol::unknownReportOrCommand()
{
    try {
        ReportProtocol::preview(QStringLiteral("rptNoSuchReport"));
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), ReportError::ItemNotFound);
    }
    ReportProtocol::reports().add(QStringLiteral("rptOrphan"), [] {
        return visitList(QStringLiteral("rptOrphan"), QStringLiteral("cmdNoSuchCommand"), QStringLiteral("Orphan"));
    });
    QVERIFY_THROWS_EXCEPTION(AppError, ReportProtocol::preview(QStringLiteral("rptOrphan")));
    QCOMPARE(livePreviews(), 0);
}

void TestReportProtocol::previewNavigationPrintAndExport()
{
    for (int i = 0; i < 120; ++i)
        execOn(m_file, QStringLiteral("INSERT INTO tblVisits VALUES ('X%1', 'Extra Group %1', '2027-01-05')").arg(i));
    ReportPreview *preview = ReportProtocol::preview(kReport);
    const int pages = preview->model().pageCount();
    QVERIFY(pages >= 3);
    auto *pagesLabel = preview->findChild<QLabel *>(QStringLiteral("lblPages"));
    auto *next = preview->findChild<QAbstractButton *>(QStringLiteral("cmdNext"));
    auto *previous = preview->findChild<QAbstractButton *>(QStringLiteral("cmdPrevious"));
    auto *last = preview->findChild<QAbstractButton *>(QStringLiteral("cmdLast"));
    QVERIFY(pagesLabel && next && previous && last);
    // The total is filled in once the layout in the background has finished.
    QTRY_COMPARE(pagesLabel->text(), QStringLiteral("of %1").arg(pages));
    QVERIFY(!previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(preview->currentPage(), 1);
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(preview->currentPage(), pages - 1);
    QVERIFY(!next->isEnabled());
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    QTest::keyClick(preview, Qt::Key_PageUp);
    QCOMPARE(preview->currentPage(), pages - 2);

    // A picture of the preview in the build folder, for anyone to look at.
    preview->resize(1100, 850);
    preview->showPage(0);
    const QImage shot = preview->grab().toImage();
    QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("report-preview.png"))));

    // Print from the preview: every page, the same pages.
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    QCOMPARE(Printing::Script::printedFiles().size(), 1);
    QCOMPARE(pdfPageCount(Printing::Script::printedFiles().first()), pages);

    // Without a printer the preview says so in the error box.
    Printing::Script::divertTo(m_env->printDir(), true);
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    QCOMPARE(MsgBox::Script::shown().size(), 1);
    QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
    QVERIFY(MsgBox::Script::last().text.contains(QLatin1String("482")));

    // Export to PDF through the save question.
    const QString target = QDir(m_env->root()).filePath(QStringLiteral("export"));
    QString suggested;
    ReportPreview::setFileChooser([&](QWidget *, const QString &path) {
        suggested = path;
        return target;
    });
    MsgBox::Script::answer(MsgBox::Answer::Ok); // where the file went
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("cmdExport")), Qt::LeftButton);
    QVERIFY(suggested.endsWith(QLatin1String("Test Visits.pdf")));
    QCOMPARE(pdfPageCount(target + QStringLiteral(".pdf")), pages);
    const QString content = pdfText(target + QStringLiteral(".pdf"));
    QVERIFY(content.contains(QStringLiteral("Page: %1 of %1").arg(pages)));
    QVERIFY(content.contains(QLatin1String("Extra Group 119")));

    // Cancelling the question writes nothing.
    ReportPreview::setFileChooser([](QWidget *, const QString &) { return QString(); });
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("cmdExport")), Qt::LeftButton);
    QCOMPARE(QDir(m_env->root()).entryList({QStringLiteral("*.pdf")}).size(), 1);
}

void TestReportProtocol::pageKeysTurnPagesWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus"); // the control that has it; scrPage: the page, clicked
    for (const char *name : {"scrPage", "txtPage", "cboZoom", "cmdPrint"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// PageDown and PageUp turn pages wherever the focus is in the preview: on
// the page once it has been clicked (whose scroll area would scroll with
// them), in the page box, the zoom box, on a button.
void TestReportProtocol::pageKeysTurnPagesWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    for (int i = 0; i < 120; ++i)
        execOn(m_file, QStringLiteral("INSERT INTO tblVisits VALUES ('X%1', 'Extra Group %1', '2027-01-05')").arg(i));
    ReportPreview *preview = ReportProtocol::preview(kReport);
    preview->resize(900, 700);
    QTRY_VERIFY(preview->isLaidOut());
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    auto *page = preview->findChild<QScrollArea *>(QStringLiteral("scrPage"));
    QVERIFY(page && page->verticalScrollBar()->maximum() > 0); // the page is taller than the window
    if (focus == QLatin1String("scrPage"))
        QTest::mouseClick(page->widget(), Qt::LeftButton);
    else
        preview->findChild<QWidget *>(focus)->setFocus();
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused && preview->isAncestorOf(focused));

    QTest::keyClick(focused, Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), 1);
    QTest::keyClick(focused, Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), 2);
    QTest::keyClick(focused, Qt::Key_PageUp);
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(page->verticalScrollBar()->value(), 0);
}

// Export PDF proposes the user's documents folder (the home folder when
// there is none), never the database folder that is the current folder;
// once a file is written it says where, and the next export proposes that
// folder.
void TestReportProtocol::exportProposesAFolderAndSaysWhere()
{
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_env->dataDir()));
    ReportPreview *preview = ReportProtocol::preview(kReport);
    QStringList proposed;
    QString target;
    ReportPreview::setFileChooser([&](QWidget *, const QString &path) {
        proposed << QFileInfo(path).absolutePath();
        return target;
    });
    const QDir chosen(QDir(m_env->root()).filePath(QStringLiteral("reports")));
    QVERIFY(chosen.mkpath(QStringLiteral(".")));
    target = chosen.filePath(QStringLiteral("visits.pdf"));
    auto *exportButton = preview->findChild<QPushButton *>(QStringLiteral("cmdExport"));
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QDir::setCurrent(before);

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(proposed.first(), QFileInfo(documents).isDir() ? documents : QDir::homePath());
    QVERIFY(proposed.first() != QFileInfo(m_env->dataDir()).absoluteFilePath());
    QVERIFY(QFile::exists(target));
    QCOMPARE(MsgBox::Script::shown().size(), 1);
    QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
    QVERIFY2(MsgBox::Script::last().text.contains(QDir::toNativeSeparators(target)), qPrintable(MsgBox::Script::last().text));

    // The next export proposes the folder of the last; a cancelled one says nothing.
    target.clear();
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(proposed.last(), chosen.absolutePath());
    QCOMPARE(MsgBox::Script::shown().size(), 1);
}

void TestReportProtocol::actionsWhileLayingOut_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("cancel"); // Cancel in the progress dialog while the rest is laid out
    for (const char *action : {"Export", "Print", "Last page"}) {
        QTest::newRow(action) << QString::fromLatin1(action) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, cancelled").arg(QLatin1String(action)))) << QString::fromLatin1(action) << true;
    }
}

// Export, Print and Last page pressed on page 1 while the rest of the pages
// are still being laid out: the progress dialog says so and the program
// goes on answering; then the file is the one an export after the layout
// writes, or the last page shows. Cancel stops the action, not the layout.
void TestReportProtocol::actionsWhileLayingOut()
{
    QFETCH(QString, action);
    QFETCH(bool, cancel);
    const auto gate = std::make_shared<Gate>();
    const std::unique_ptr<ReportPreview> preview = gatedPreview(2000, gate);
    const auto openAtLast = qScopeGuard([gate] { gate->open(); });
    QVERIFY(!preview->isLaidOut());
    const QDir folder(m_env->root());
    const QString target = folder.filePath(QStringLiteral("while.pdf"));

    // While the layout waits: the dialog, the event loop going on.
    QString caption, label;
    int ticks = 0;
    bool modal = true;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, preview.get(), [&] {
        ++ticks;
        auto *dialog = preview->findChild<QProgressDialog *>();
        if (!dialog || ticks < 5)
            return;
        watch.stop();
        caption = dialog->windowTitle();
        label = dialog->labelText();
        modal = dialog->isModal() || QApplication::activeModalWidget() != nullptr;
        QVERIFY(!preview->isLaidOut());
        if (cancel)
            dialog->findChild<QPushButton *>()->click();
        gate->open();
    });
    watch.start();
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    bool done = false;
    if (action == QLatin1String("Export")) {
        done = preview->exportPdf(target);
    } else if (action == QLatin1String("Print")) {
        preview->printReport();
        done = !Printing::Script::printedFiles().isEmpty();
    } else {
        QTest::mouseClick(preview->findChild<QAbstractButton *>(QStringLiteral("cmdLast")), Qt::LeftButton);
        QCOMPARE(preview->currentPage(), 0);
        QTRY_VERIFY(!caption.isEmpty());
        QTRY_VERIFY(preview->isLaidOut());
        done = preview->currentPage() > 0;
    }
    QCOMPARE(caption, action == QLatin1String("Export") ? QStringLiteral("Export PDF") : action);
    QVERIFY2(label.startsWith(QLatin1String("Laying out the rest of the pages: ")), qPrintable(label));
    QVERIFY(!modal);
    QCOMPARE(done, !cancel);

    // The layout went on to the end all the same.
    QTRY_VERIFY(preview->isLaidOut());
    const int pages = preview->model().pageCount();
    QVERIFY(pages > 10);
    QVERIFY(preview->model().text().contains(QLatin1String("Total Visits: 2000")));
    if (action == QLatin1String("Last page")) {
        QCOMPARE(preview->currentPage(), cancel ? 0 : pages - 1);
        QTRY_VERIFY(!preview->findChild<QProgressDialog *>());
        return;
    }
    const QStringList messages = [] {
        QStringList texts;
        for (const MsgBox::Box &box : MsgBox::Script::shown())
            texts << box.text;
        return texts;
    }();
    if (cancel) {
        QVERIFY(!QFile::exists(target));
        QVERIFY(Printing::Script::printedFiles().isEmpty());
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().contains(QLatin1String("cancelled")));
        return;
    }
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('|'))));
    // The same file as an export after the layout.
    const QString after = folder.filePath(QStringLiteral("after.pdf"));
    QVERIFY(preview->exportPdf(after));
    const QString written = action == QLatin1String("Export") ? target : Printing::Script::printedFiles().first();
    QCOMPARE(pdfPageCount(written), pages);
    QVERIFY(pdfWithoutDates(written) == pdfWithoutDates(after));
}

// Without a printer, Print pressed while the pages are still being laid
// out says so at once: it does not wait for the layout first.
void TestReportProtocol::printWithoutPrinterWhileLayingOut()
{
    const auto gate = std::make_shared<Gate>();
    const std::unique_ptr<ReportPreview> preview = gatedPreview(2000, gate);
    const auto openAtLast = qScopeGuard([gate] { gate->open(); });
    Printing::Script::divertTo(m_env->printDir(), true);
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    preview->printReport();
    QVERIFY(!preview->isLaidOut());
    QCOMPARE(MsgBox::Script::shown().size(), 1);
    QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
    QVERIFY(MsgBox::Script::last().text.startsWith(QLatin1String("ERROR #482")));
}

// The rows fail to read while Last page waits for the layout: the error
// box says so, the wait ends and the pages laid out stay to show.
void TestReportProtocol::layoutFailingWhileWaitedFor()
{
    const auto gate = std::make_shared<Gate>();
    const std::unique_ptr<ReportPreview> preview = gatedPreview(2000, gate);
    const auto openAtLast = qScopeGuard([gate] { gate->open(); });
    preview->showLastPage();
    QVERIFY(preview->findChild<QProgressDialog *>());
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    gate->open(true);
    QTRY_VERIFY(preview->isLaidOut());
    QCOMPARE(MsgBox::Script::shown().size(), 1);
    QVERIFY(MsgBox::Script::last().text.contains(QLatin1String("disk I/O error")));
    QTRY_VERIFY(!preview->findChild<QProgressDialog *>());
    QVERIFY(preview->model().pageCount() >= 2);
    QCOMPARE(preview->currentPage(), preview->model().pageCount() - 1);
}

// Cancel in the export's progress dialog: the worker stops, no file is
// written and one already there stays as it was, and the preview says so.
// 5,000 pages of 40 lines: long enough to be cancelled while it paints.
std::shared_ptr<const Report::PageModel> longModel()
{
    auto model = std::make_shared<Report::PageModel>();
    model->displayName = QStringLiteral("Long Report");
    model->paper = QSizeF(12240, 15840);
    model->fonts = {QFont(QStringLiteral("Arial"))};
    model->fonts.first().setPixelSize(200);
    model->pages.resize(5000);
    for (size_t p = 0; p < model->pages.size(); ++p) {
        std::vector<Report::PageItem> items;
        for (int line = 0; line < 40; ++line) {
            Report::PageItem item;
            item.box = QRectF(720, 720 + line * 300, 10000, 300);
            item.x = 750;
            item.baseline = float(item.box.top() + 240);
            item.text = QStringLiteral("Page %1, line %2 of a long report").arg(p + 1).arg(line + 1);
            items.push_back(item);
        }
        model->pages[p].setItems(items);
    }
    return model;
}

void TestReportProtocol::cancelledExportLeavesNoFile()
{
    ReportPreview preview(longModel());
    preview.show();

    const QDir folder(m_env->root());
    const QString target = folder.filePath(QStringLiteral("long.pdf"));
    QFile earlier(target);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier file");
    earlier.close();

    bool sawDialog = false;
    QTimer canceller;
    canceller.setInterval(0);
    connect(&canceller, &QTimer::timeout, &preview, [&] {
        auto *dialog = preview.findChild<QProgressDialog *>();
        auto *cancel = dialog ? dialog->findChild<QPushButton *>() : nullptr;
        if (cancel) {
            sawDialog = true;
            cancel->click();
            canceller.stop();
        }
    });
    canceller.start();
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    QVERIFY(!preview.exportPdf(target));
    QVERIFY(sawDialog);
    QCOMPARE(MsgBox::Script::shown().size(), 1);
    QCOMPARE(MsgBox::Script::last().text, QStringLiteral("The export was cancelled: no file was written. "));
    QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Information);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("an earlier file"));
    earlier.close();
    QCOMPARE(folder.entryList(QDir::Files).filter(QStringLiteral("long")), QStringList{QStringLiteral("long.pdf")});

    // Without a file before, a cancelled export leaves none.
    QFile::remove(target);
    canceller.start();
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    QVERIFY(!preview.exportPdf(target));
    QVERIFY(!QFile::exists(target));
    QVERIFY(folder.entryList(QDir::Files).filter(QStringLiteral("long")).isEmpty());
}

QTEST_MAIN(TestReportProtocol)
// While a preview exports, its progress box keeps no other window from
// input and the preview itself can still be paged; closing its frame
// cancels the export (no file), says so, and closes it once stopped.
void TestReportProtocol::programUsableWhileExporting()
{
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    auto *preview = new ReportPreview(longModel());
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QMdiSubWindow> frame = area.addSubWindow(preview);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    QPointer<ReportPreview> alive = preview;
    const QString target = QDir(m_env->root()).filePath(QStringLiteral("closed.pdf"));

    bool checked = false;
    QTimer closer;
    closer.setInterval(0);
    connect(&closer, &QTimer::timeout, preview, [&] {
        auto *dialog = preview->findChild<QProgressDialog *>();
        if (!dialog)
            return;
        closer.stop();
        checked = true;
        QCOMPARE(dialog->windowModality(), Qt::NonModal);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!preview->findChild<QPushButton *>(QStringLiteral("cmdExport"))->isEnabled());
        QVERIFY(!preview->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->isEnabled());
        preview->showPage(2);
        QCOMPARE(preview->currentPage(), 2);
        frame->close(); // refused for now: the export stops first
        QVERIFY(!frame.isNull());
    });
    closer.start();
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    QVERIFY(!preview->exportPdf(target));
    QVERIFY(checked);
    QCOMPARE(MsgBox::Script::last().text, QStringLiteral("The export was cancelled: no file was written. "));
    QVERIFY(!QFile::exists(target));
    QTRY_VERIFY(alive.isNull());
    QTRY_VERIFY(frame.isNull());
}

// The program ends while a preview exports: the export stops before the
// shutdown goes on, and leaves no file, finished or temporary.
void TestReportProtocol::endingTheProgramStopsAnExport()
{
    ReportPreview preview(longModel());
    preview.show();
    const QDir folder(m_env->root());
    const QString target = folder.filePath(QStringLiteral("ending.pdf"));
    bool stopped = false;
    QTimer ender;
    ender.setInterval(0);
    connect(&ender, &QTimer::timeout, &preview, [&] {
        if (!preview.findChild<QProgressDialog *>())
            return;
        ender.stop();
        ReportProtocol::shutdown();
        stopped = folder.entryList(QDir::Files).filter(QStringLiteral("ending")).isEmpty();
    });
    ender.start();
    MsgBox::Script::answer(MsgBox::Answer::Ok);
    QVERIFY(!preview.exportPdf(target));
    QVERIFY(stopped);
    QVERIFY(!QFile::exists(target));
}

#include "test_reportProtocol.moc"
