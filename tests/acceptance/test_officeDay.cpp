// One office's day, end to end: a database made as a new install makes it,
// the real windows opened from the main window's menus, boxes answered as a
// user answers them, the clock fixed. Each step is a test function; they
// run in order on the one database, and after a failed step the rest are
// skipped, so the first failure names the step. After each step the
// database is read back and what was printed is read as text.
#include "OfficeDay.h"

#include "app/Modules.h"
#include "contracts/frmAddEvent.h"
#include "platform/Printing.h"
#include "property/TaxRate.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reportwindows/ReportMenu.h"
#include "reportwindows/frmChart.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "support/DbProbe.h"

#include <QProcess>

#include <memory>
#include <numeric>

using namespace OfficeDay;

namespace {

const QString kCasino = casino().name;
const QString kCardDigits = QStringLiteral("4111111111111111");

} // namespace

class TestOfficeDay : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<frmMain> m_main;
    QString m_file;
    bool m_failed = false;
    int m_printed = 0; // the files printed before the current step

    // The rows a statement selects, each as its columns joined by "|".
    QStringList rows(const QString &sql, const QVariantList &values = {}) const
    {
        return DbProbe::rows(m_file, sql, values);
    }
    QString one(const QString &sql, const QVariantList &values = {}) const
    {
        const QStringList found = rows(sql, values);
        return found.isEmpty() ? QString() : found.first();
    }

    // The text of each file the current step printed.
    QStringList printedNow() const
    {
        QStringList texts;
        const QStringList files = Printing::Script::printedFiles();
        for (qsizetype i = m_printed; i < files.size(); ++i)
            texts << pdfText(files.at(i));
        return texts;
    }
    QStringList titlesNow() const { return Printing::Script::printedTitles().mid(m_printed); }

    // Every box the current step showed, by its text.
    static QStringList boxes()
    {
        QStringList texts;
        for (const MsgBox::Box &box : MsgBox::Script::shown())
            texts << box.text;
        return texts;
    }

    QWidget *main() const { return m_main.get(); }

    // The files printed so far, kept for the end of the day (a printer
    // switched off or on starts the record afresh).
    void keepPrinted()
    {
        const QStringList files = Printing::Script::printedFiles();
        for (qsizetype i = m_printed; i < files.size(); ++i)
            m_pdfs << files.at(i);
        m_printed = int(files.size());
    }
    QStringList m_pdfs;

private slots:
    void initTestCase()
    {
        registerModules();
        m_env = std::make_unique<TestEnv>();
        // The database exactly as a new install makes it.
        QProcess createdb;
        createdb.start(QStringLiteral(ORVANTA_CREATEDB), {m_env->dataDir()});
        QVERIFY(createdb.waitForFinished(60000));
        QCOMPARE(createdb.exitCode(), 0);
        m_file = Schema::filePath(m_env->dataDir());
        QVERIFY(QFile::exists(m_file));
        DataComponent::setDatabaseFile(m_file);
        CreateDataAccess();
        m_main = std::make_unique<frmMain>();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void init()
    {
        if (m_failed)
            QSKIP("an earlier step of the day failed");
        MsgBox::Script::clearShown();
        m_printed = int(Printing::Script::printedFiles().size());
    }

    void cleanup()
    {
        keepPrinted();
        // An answer left over means a box the step expected never came.
        const int unused = MsgBox::Script::pending();
        if (QTest::currentTestFailed() || unused != 0)
            m_failed = true;
        QCOMPARE(unused, 0);
    }

    void cleanupTestCase()
    {
        WindowRegistry::unloadAll();
        ReportProtocol::shutdown();
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataAccess.reset();
        m_env.reset();
    }

    // The first start offers the casino's first entry; once saved, the
    // name is every report's title.
    void firstStartTakesTheCasino()
    {
        QCOMPARE(one(QStringLiteral("SELECT COALESCE(CasinoName, '') FROM tblCasino")), QString());
        OfferCasinoEntry();
        QWidget *entry = window("frmAddCasino");
        QVERIFY(entry->isVisible());
        enterCasino(entry, casino());
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Your casino information has been saved. "));
        QCOMPARE(one(QStringLiteral("SELECT CasinoName || '|' || City1 || '|' || State1 || '|' || OpenMonFri FROM tblCasino")),
                 QStringLiteral("Lucky Star Casino|Reno|NV - Nevada|24 - 7"));
        QCOMPARE(CasinoDisplayName, kCasino);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find(QStringLiteral("frmAddCasino")));
        // A second start offers nothing.
        OfferCasinoEntry();
        QVERIFY(!WindowRegistry::find(QStringLiteral("frmAddCasino")));
    }

    void salesTaxRate()
    {
        setTaxRate(main(), kTaxRate);
        QCOMPARE(boxes(), QStringList{"A Tax Rate of " + TaxRate::percentage(0.0825) + " is now in effect!  "});
        QCOMPARE(one(QStringLiteral("SELECT TaxRate FROM tblTaxRate")).toDouble(), 0.0825);
    }

    void twoSalesAgents()
    {
        addAgents(main(), agents());
        QCOMPARE(boxes().size(), 2);
        QVERIFY2(boxes().at(0).startsWith(QStringLiteral("MARIA LOPEZ has been added to the database!")), qPrintable(boxes().at(0)));
        QCOMPARE(rows(QStringLiteral("SELECT AgentID, AgentName FROM tblAgents WHERE AgentName <> 'UNASSIGNED' ORDER BY AgentName")),
                 (QStringList{"A2|Maria Lopez", "A4|Tom Becker"}));
    }

    void coachCompany()
    {
        addCompany(main(), company(T));
        QCOMPARE(one(QStringLiteral("SELECT TransCoID || '|' || TransCo || '|' || InsEnds FROM tblTransCo WHERE TransCoID <> '0000'")),
                 QStringLiteral("4|Desert Sun Coaches|") + T.addYears(1).toString(Qt::ISODate));
        const QStringList printed = printedNow();
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().contains(QLatin1String("Desert Sun Coaches")));
    }

    void offerPackage()
    {
        addPackage(main(), package(T));
        QCOMPARE(boxes(), QStringList{QStringLiteral("GOLD PLAY has been added to the database!  ")});
        QCOMPARE(one(QStringLiteral("SELECT PackageID || '|' || Package || '|' || PackageValue FROM tblPackages "
                                    "WHERE PackageID <> 'PK0000'")),
                 QStringLiteral("P3.2|GOLD PLAY|25.0"));
    }

    // The city found by its name: the first place of that name, its ZIP
    // code and state filled in.
    void groupThroughTheCitySearch()
    {
        addGroup(main(), groupByCity());
        QCOMPARE(rows(QStringLiteral("SELECT GroupID, GroupName, City, State, Agent, TransCo FROM tblMain")),
                 QStringList{"B2.67|Highland Bridge Club|HENDERSON|NV|Maria Lopez|Desert Sun Coaches"});
        QCOMPARE(titlesNow(), QStringList{QStringLiteral("New Group Data Sheet")});
        QVERIFY(printedNow().first().contains(QLatin1String("Highland Bridge Club")));
    }

    // The place found by the first digits of its ZIP code. The printer is
    // off for its data sheet: the error box, and the day's one log entry.
    void groupThroughTheZipSearch()
    {
        keepPrinted();
        Printing::Script::divertTo(m_env->printDir(), true);
        addGroup(main(), groupByZip(), true);
        const QString after = QDir(m_env->printDir()).filePath(QStringLiteral("after"));
        QDir().mkpath(after);
        Printing::Script::divertTo(after);
        m_printed = 0;
        QCOMPARE(MsgBox::Script::shown().value(2).icon, MsgBox::Icon::Critical);
        QVERIFY(logText().contains(QLatin1String("Add New Group Procedure")));
        QCOMPARE(one(QStringLiteral("SELECT GroupID, City, State, Zip FROM tblMain WHERE GroupName = 'Sunset Seniors Club'")),
                 QStringLiteral("B5.34|LAS VEGAS|NV|89101"));
    }

    void groupUpdatedWithAnotherAgent()
    {
        changeGroupAgent(main(), QStringLiteral("B5.34"), QStringLiteral("Tom Becker"));
        QCOMPARE(boxes().value(1), QStringLiteral("Record Saved\n\nPrint the updated data sheet? "));
        QCOMPARE(one(QStringLiteral("SELECT Agent, AgentID FROM tblMain WHERE GroupID = 'B5.34'")),
                 QStringLiteral("Tom Becker|A4"));
    }

    // A hotel stay paid by card: both data sheets, then the contract
    // worksheet offered and printed at once.
    void hotelStayBookedWithItsContract()
    {
        bookVisit(main(), hotelStay(QStringLiteral("B2.67"), T), true);
        QVERIFY2(boxes().contains(QStringLiteral("Do you want to print the contract now?  ")), qPrintable(boxes().join('|')));
        QCOMPARE(rows(QStringLiteral("SELECT ConfNo, GroupID, NextVisit, Hotel, CardNumber, Contract FROM tblNewVisits")),
                 QStringList{"3.36|B2.67|" + T.addDays(7).toString(Qt::ISODate) + "|YES|************1111|YES"});
        QCOMPARE(one(QStringLiteral("SELECT NextVisit FROM tblMain WHERE GroupID = 'B2.67'")), T.addDays(7).toString(Qt::ISODate));
        QCOMPARE(one(QStringLiteral("SELECT ConfNo, CardNumber FROM tblContract")), QStringLiteral("3.36|************1111"));
        const QStringList titles = titlesNow();
        QVERIFY2(titles.size() == 3, qPrintable(titles.join('|')));
        QCOMPARE(titles.mid(0, 2), (QStringList{"Group Data Sheet - Sales", "Group Data Sheet - Hotel"}));
        const QStringList printed = printedNow();
        QVERIFY(printed.at(0).contains(QLatin1String("3.36")));
        QVERIFY(printed.at(2).contains(QLatin1String("Highland Bridge Club")));
        QVERIFY(printed.at(2).contains(QLatin1String("************1111")));
    }

    // A day trip today, the contract left for later.
    void dayTripBooked()
    {
        bookVisit(main(), dayTrip(QStringLiteral("B5.34"), T), false);
        QCOMPARE(one(QStringLiteral("SELECT ConfNo, NextVisit, Hotel, Agent, Manifest FROM tblNewVisits WHERE GroupID = 'B5.34'")),
                 "5.04|" + T.toString(Qt::ISODate) + "|NO|Tom Becker|NO");
        QCOMPARE(titlesNow(), QStringList{QStringLiteral("Group Data Sheet - Sales")});
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tblContract")), QStringLiteral("1"));
    }

    void eventContract()
    {
        addEvent(main(), agents().at(0).first);
        QCOMPARE(one(QStringLiteral("SELECT AcctNo, Company, Agent FROM tblEvents")), QStringLiteral("8.1|Acme Corp|Maria Lopez"));
        const QStringList printed = printedNow();
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().contains(QLatin1String("Acme Corp")));
    }

    void manifestReceived()
    {
        markManifest(main(), QStringLiteral("5.04"));
        QCOMPARE(boxes(), QStringList{QStringLiteral("Record Updated.  Update another record? ")});
        QCOMPARE(rows(QStringLiteral("SELECT ConfNo, Manifest FROM tblNewVisits ORDER BY ConfNo")),
                 (QStringList{"3.36|NO", "5.04|YES"}));
        close("frmUpdateManifest");
    }

    // The day trip's departure: its keys, the group's totals moved, the
    // sheet printed.
    void departureRecorded()
    {
        const QString before = one(QStringLiteral("SELECT Trips, TotalCoinIn FROM tblMain WHERE GroupID = 'B5.34'"));
        QCOMPARE(before, QStringLiteral("0|0"));
        recordDeparture(main(), QStringLiteral("5.04"), QStringLiteral("12000"), LocaleForms::typed(2.5));
        QVERIFY2(boxes().value(1).startsWith(QStringLiteral("Sunset Seniors Club has been updated!")), qPrintable(boxes().join('|')));
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tblDepartures WHERE ConfNo = '5.04'")), QStringLiteral("1"));
        QVERIFY(!one(QStringLiteral("SELECT VisitID FROM tblNewVisits WHERE ConfNo = '5.04'")).isEmpty());
        QCOMPARE(one(QStringLiteral("SELECT Trips, TotalCoinIn, LastVisit FROM tblMain WHERE GroupID = 'B5.34'")),
                 "1|12000|" + T.toString(Qt::ISODate));
        const QStringList printed = printedNow();
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().contains(QLatin1String("Sunset Seniors Club")));
    }

    // The hotel stay cancelled: its tblCancel row, the group's next visit gone.
    void otherVisitCancelled()
    {
        cancelVisit(main(), QStringLiteral("3.36"));
        QCOMPARE(boxes(), QStringList{QStringLiteral("Would you like to cancel another visit?  ")});
        QCOMPARE(one(QStringLiteral("SELECT Cancel FROM tblNewVisits WHERE ConfNo = '3.36'")), QStringLiteral("YES"));
        QCOMPARE(rows(QStringLiteral("SELECT ConfNo, GroupID, CancelDate, CancelledOn FROM tblCancel")),
                 QStringList{"3.36|B2.67|" + T.addDays(7).toString(Qt::ISODate) + "|" + T.toString(Qt::ISODate)});
        QCOMPARE(one(QStringLiteral("SELECT COALESCE(NextVisit, '') FROM tblMain WHERE GroupID = 'B2.67'")), QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::find(QStringLiteral("frmCancelVisit")));
    }

    // An agent a group names is kept; reassigned, the agent goes.
    void agentReassignedThenDeleted()
    {
        const QStringList groups = rows(QStringLiteral("SELECT * FROM tblMain ORDER BY GroupID"));
        deleteLine(main(), "mnuDeleteAgent", "frmDeleteAgent", "lvAgents", QStringLiteral("A2"), "cmdDelete");
        QVERIFY2(boxes().value(0).startsWith(QStringLiteral("This record was not deleted!")), qPrintable(boxes().join('|')));
        QCOMPARE(rows(QStringLiteral("SELECT * FROM tblMain ORDER BY GroupID")), groups);

        MsgBox::Script::clearShown();
        reassignAgent(main(), QStringLiteral("A2"), QStringLiteral("A4"));
        QCOMPARE(boxes(), QStringList{QStringLiteral("MARIA LOPEZ\nis replaced with\nTOM BECKER")});
        QCOMPARE(rows(QStringLiteral("SELECT DISTINCT Agent || ' ' || AgentID FROM tblMain")), QStringList{"Tom Becker A4"});

        MsgBox::Script::clearShown();
        deleteLine(main(), "mnuDeleteAgent", "frmDeleteAgent", "lvAgents", QStringLiteral("A2"), "cmdDelete");
        QCOMPARE(boxes(), QStringList{QStringLiteral("MARIA LOPEZ has been deleted! ")});
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tblAgents WHERE AgentID = 'A2'")), QStringLiteral("0"));
    }

    // The package today's visit names stays; the placeholder company is
    // not offered for deletion.
    void refusedDeletionsChangeNothing()
    {
        const QString packagesAndVisits = QStringLiteral("SELECT (SELECT group_concat(PackageID || Package, ',') FROM tblPackages), "
                                                         "(SELECT group_concat(ConfNo || PackageID, ',') FROM tblNewVisits)");
        const QString before = one(packagesAndVisits);
        deleteLine(main(), "mnuDeletePackage", "frmDeletePackage", "lvPackages", QStringLiteral("P3.2"), "cmdDelete");
        QCOMPARE(boxes(), QStringList{QStringLiteral("This record was not deleted!  \n"
                                                     "A package that visits to come name cannot be deleted.  ")});
        QCOMPARE(one(packagesAndVisits), before);

        QWidget *w = open(main(), "mnuDeleteTransCo", "frmDeleteTransport");
        const QStringList offered = column(child<QTreeWidget>(w, QStringLiteral("lvTransCo")), 0);
        QCOMPARE(offered, QStringList{"4"});
        close("frmDeleteTransport");
    }

    // The group without a visit to come goes, its tblDeletes row comes; its
    // history stays.
    void groupWithoutOpenVisitDeleted()
    {
        deleteLine(main(), "mnuDeleteBusCo", "frmDeleteGroup", "lvBusCo", QStringLiteral("B2.67"), "cmdDelete");
        QCOMPARE(boxes(), QStringList{QStringLiteral("HIGHLAND BRIDGE CLUB has been deleted!  ")});
        QCOMPARE(rows(QStringLiteral("SELECT GroupID FROM tblMain")), QStringList{"B5.34"});
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tblDeletes WHERE GroupName = 'Highland Bridge Club'")), QStringLiteral("1"));
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tblNewVisits WHERE GroupID = 'B2.67'")), QStringLiteral("1"));
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tblCancel WHERE GroupID = 'B2.67'")), QStringLiteral("1"));
    }

    // Every Reports-menu entry: a preview titled with its name, printed,
    // the casino's name on its pages; or its warning when the day left
    // nothing to report.
    void everyReportPreviewedAndPrinted()
    {
        // What the day left nothing for: no group due tomorrow, every manifest
        // in, no air junket, none inactive, one group's coin-in of 12,000.
        const QStringList nothingToReport = {"mnuReportsBusesDueTomorrow", "mnuActivityNoManifest", "mnuActiveAirJunkets",
                                             "mnuReportsInactive", "mnuCheckInTop100List", "mnuCheckInTop50List",
                                             "mnuCheckInTop1List"};
        QStringList warned;
        int previewed = 0;
        for (const ReportMenu::Entry &entry : ReportMenu::entries()) {
            const QByteArray name = entry.menuName.toLatin1();
            MsgBox::Script::begin();
            const bool empty = entry.hasRows && !entry.hasRows();
            if (empty) {
                answers({A::Ok, A::Ok});
                choose(main(), name.constData());
                QVERIFY2(!MsgBox::Script::shown().isEmpty(), name.constData());
                QVERIFY2(!ReportProtocol::isLoaded(entry.report), name.constData());
                QCOMPARE(boxes(), QStringList{entry.warning});
                warned << entry.menuName;
                continue;
            }
            const int before = int(Printing::Script::printedFiles().size());
            choose(main(), name.constData());
            QVERIFY2(MsgBox::Script::shown().isEmpty(), qPrintable(entry.menuName + ": " + boxes().join('|')));
            ReportPreview *preview = ReportProtocol::previewOf(entry.report);
            QVERIFY2(preview, name.constData());
            QTRY_VERIFY2(preview->isLaidOut(), name.constData());
            preview->printReport();
            QTRY_COMPARE(int(Printing::Script::printedFiles().size()), before + 1);
            const QString text = pdfText(Printing::Script::printedFiles().last());
            QVERIFY2(text.contains(kCasino), qPrintable(entry.menuName + ":\n" + text));
            QVERIFY2(!text.contains(kCardDigits), name.constData());
            ReportProtocol::unload(entry.report);
            ++previewed;
        }
        MsgBox::Script::begin();
        QCOMPARE(warned, nothingToReport);
        QCOMPARE(previewed, int(ReportMenu::entries().size()) - int(nothingToReport.size()));
    }

    // The Reports entries that first ask what to show: each window opened
    // from its entry, asked as a user asks it; its report previewed and
    // printed with the casino's name, or its warning where the day left
    // nothing (nothing is due after today's cancellation).
    void everySelectionWindowAsked()
    {
        for (const SelectionWindow &w : selectionWindows(T)) {
            MsgBox::Script::begin();
            answers({A::Ok, A::Ok});
            const int before = int(Printing::Script::printedFiles().size());
            QWidget *opened = open(main(), w.entry, w.window);
            w.ask(opened);
            QList<ReportPreview *> previews = m_main->findChildren<ReportPreview *>();
            QString outcome;
            if (previews.isEmpty()) {
                outcome = boxes().join('|');
            } else {
                ReportPreview *preview = previews.first();
                outcome = preview->windowTitle();
                QTRY_VERIFY2(preview->isLaidOut(), w.entry);
                preview->printReport();
                QTRY_COMPARE(int(Printing::Script::printedFiles().size()), before + 1);
                const QString text = pdfText(Printing::Script::printedFiles().last());
                QVERIFY2(text.contains(kCasino), qPrintable(QString::fromLatin1(w.entry) + ":\n" + text));
            }
            QVERIFY2(outcome == QLatin1String(w.outcome), qPrintable(QString::fromLatin1(w.entry) + ": " + outcome));
            WindowRegistry::unloadAll();
            ReportProtocol::shutdown();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        MsgBox::Script::begin();
    }

    // Every year-to-date chart: the two groups' preferences counted.
    void everyChartDrawn()
    {
        const char *const charts[][2] = {
            {"mnuChartsTripType", "frmChartTripType"}, {"mnuVisitChart", "frmChartScheduleType"},
            {"mnuChartsDays", "frmChartDayType"},      {"mnuChartTimes", "frmChartTimeType"},
            {"mnuChartsLastVisit", "frmChartLastVisit"},
        };
        for (const auto &[entry, name] : charts) {
            auto *chart = qobject_cast<frmChart *>(open(main(), entry, name));
            QVERIFY2(chart, name);
            QTRY_VERIFY2(!chart->isReading(), name);
            const QList<int> values = chart->columnValues();
            QVERIFY2(std::accumulate(values.begin(), values.end(), 0) >= 1, name);
            close(name);
        }
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // At the end of the day: the file whole, no key pointing at nothing, the
    // card number nowhere in full, nothing in the error log.
    void endOfDayChecks()
    {
        QCOMPARE(rows(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
        QCOMPARE(rows(QStringLiteral("PRAGMA foreign_key_check")), QStringList{});
        DataAccess.reset();
        QFile database(m_file);
        QVERIFY(database.open(QIODevice::ReadOnly));
        const QByteArray bytes = database.readAll();
        for (const QString &full : {kCard, kCardDigits}) {
            QVERIFY(!bytes.contains(full.toUtf8()));
            QVERIFY(!logText().contains(full));
            for (const QString &pdf : m_pdfs)
                QVERIFY2(!pdfText(pdf).contains(full), qPrintable(pdf));
        }
        // Only the entry of the data sheet the printer was off for.
        const QString log = logText();
        QCOMPARE(log.count(QLatin1String("Add New Group Procedure")), 1);
        QVERIFY2(log.count(QLatin1String("Procedure")) == 1, qPrintable(log));
    }
};

QTEST_MAIN(TestOfficeDay)
#include "test_officeDay.moc"
