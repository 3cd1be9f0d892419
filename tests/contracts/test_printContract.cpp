// The print worksheet a booking shows: told the visit by its arguments, it
// stores the contract once, prints it and closes; refusals and failures
// leave it open and store nothing twice.
#include "contracts/ContractsModule.h"
#include "contracts/frmPrintContract.h"
#include "reports/ReportsModule.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "reports/engine/DataReport.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "support/DbProbe.h"
#include "zelvo/testing/Fixture.h"

#include <QDateTimeEdit>

using namespace WindowTestKit;
using MsgBox::Answer;

namespace {

// A visit just booked for Sunset Seniors: 2 rooms at 100.00 for 3 nights,
// 40 guests at 3.00, deposit 200.00, the hotel flag as typed.
QString bookedDatabase(const TestEnv &env)
{
    const QString file = Fixture::build(env.dataDir(), T);
    Fixture::Writer w(file);
    w.add(Fixture::Visit{.groupId = Fixture::Ids::SunsetSeniors, .confNo = QStringLiteral("21.84"), .date = T.addDays(3),
                         .patrons = 40, .hotel = QStringLiteral("yes "), .nights = 3, .rooms = 2, .compRate = 100.00,
                         .payType = QStringLiteral("Credit Card")});
    w.exec(QStringLiteral("UPDATE tblNewVisits SET LuggageFee = 3, DepAmt = 200, CardType = 'Visa', "
                          "CardNumber = '************4242', CardExpDate = '06/2028', NameOnCard = 'pat jones', "
                          "DepartTime = '17:00:00' WHERE ConfNo = '21.84'"));
    return file;
}

std::unique_ptr<frmPrintContract> open(const QString &file, const QString &groupId, const QString &confNo)
{
    DataComponent::setDatabaseFile(file);
    auto w = std::make_unique<frmPrintContract>(QVariantMap{{QStringLiteral("GroupID"), groupId},
                                                            {QStringLiteral("ConfNo"), confNo}});
    showActive(w.get());
    return w;
}

QList<QVariantMap> contractsOf(const QString &file, const QString &confNo)
{
    return DbProbe::records(file, QStringLiteral("SELECT * FROM tblContract WHERE ConfNo = ?"), {confNo});
}

} // namespace

class TestPrintContract : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerReports();
        registerContracts();
    }

    void cleanup()
    {
        DataAccess.reset();
        DataReport::release();
    }

    void registeredModal()
    {
        QCOMPARE(WindowRegistry::kindOf(QStringLiteral("frmPrintContract")), WindowRegistry::Kind::Modal);
    }

    void loadShowsTheVisit()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        // A hotel stay departs after its nights, whatever depart date it holds.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblNewVisits SET DepartDate = NextVisit WHERE ConfNo = '11.76'"));
        auto w = open(file, Fixture::Ids::LakesideChurch, QStringLiteral("11.76"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Print Contract WorkSheet"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblData(0)")), QStringLiteral("Lakeside Church Group"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblData(15)")), QStringLiteral("YES"));
        QCOMPARE(child<QDateTimeEdit>(w.get(), QStringLiteral("datBox(0)"))->date(), T.addDays(7));
        QCOMPARE(txtBox(w.get(), 7)->text(), LocaleForms::typed(79));
        QCOMPARE(w->taxRate(), 0.0825);
        // Only the check number, hours, notes and depart date and time are editable.
        for (int i : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            QVERIFY(txtBox(w.get(), i)->isReadOnly());
        for (int i : {2, 12})
            QVERIFY(!txtBox(w.get(), i)->isReadOnly());
    }

    // One row with the charges, the card masked, the hotel flag as the
    // print reads it; the hotel layout printed; the window closed.
    void printStoresAndPrints()
    {
        TestEnv env;
        Printing::Script::divertTo(env.printDir());
        const QString file = bookedDatabase(env);
        auto w = open(file, Fixture::Ids::SunsetSeniors, QStringLiteral("21.84"));
        w->cmdPrint_Click();
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        const QList<QVariantMap> rows = contractsOf(file, QStringLiteral("21.84"));
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.first();
        QCOMPARE(row.value("ContractID").toString(), QStringLiteral("7.04"));
        QCOMPARE((QList<double>{row.value("TaxAmt").toDouble(), row.value("TotalTax").toDouble(),
                                row.value("RoomAfterTax").toDouble(), row.value("TotalRoomAmt").toDouble(),
                                row.value("TotalAmt").toDouble(), row.value("DepositAmt").toDouble(),
                                row.value("BalanceDue").toDouble()}),
                 (QList<double>{8.25, 49.5, 108.25, 649.5, 769.5, 200, 569.5}));
        QCOMPARE(row.value("Hotel").toString(), QStringLiteral("YES"));
        QCOMPARE(row.value("CardNumber").toString(), QStringLiteral("************4242"));
        QCOMPARE(row.value("FakeCardNo").toString(), QStringLiteral("************4242"));
        QCOMPARE(row.value("NameOnCard").toString(), QStringLiteral("PAT JONES"));
        QCOMPARE(row.value("CheckNumber").toString(), QStringLiteral("_________"));
        QCOMPARE(Printing::Script::printedFiles().size(), 1);
        const QString page = pdfText(Printing::Script::printedFiles().first());
        QVERIFY(page.contains(QLatin1String("Room Charge After Tax:")));
        QVERIFY(page.contains(QLatin1String("************4242")));
    }

    // The component refuses (the visit was cancelled meanwhile): said,
    // nothing printed, the window stays.
    void refusedPrintsNothing()
    {
        TestEnv env;
        Printing::Script::divertTo(env.printDir());
        const QString file = bookedDatabase(env);
        auto w = open(file, Fixture::Ids::SunsetSeniors, QStringLiteral("21.84"));
        Fixture::Writer(file).add(Fixture::Cancellation{.groupId = Fixture::Ids::SunsetSeniors,
                                                        .confNo = QStringLiteral("21.84"), .cancelledOn = T});
        MsgBox::Script::answer(Answer::Ok);
        w->cmdPrint_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Transaction canceled - Contract NOT Saved! "));
        QCOMPARE(MsgBox::Script::last().title, QStringLiteral("Contract Not Saved"));
        QVERIFY(Printing::Script::printedFiles().isEmpty());
        QVERIFY(contractsOf(file, QStringLiteral("21.84")).isEmpty());
        QVERIFY(w->isVisible());
    }

    // No printer: the contract stored once, the failure logged and said;
    // a second Print prints the same contract again and stores nothing.
    void noPrinter()
    {
        TestEnv env;
        Printing::Script::divertTo(env.printDir(), true);
        const QString file = bookedDatabase(env);
        auto w = open(file, Fixture::Ids::SunsetSeniors, QStringLiteral("21.84"));
        MsgBox::Script::answers({Answer::Ok, Answer::Ok});
        w->cmdPrint_Click();
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        QVERIFY(MsgBox::Script::last().text.contains(QLatin1String("Procedure: cmdPrint")));
        QVERIFY(logText().contains(QLatin1String("Print Contract Procedure")));
        QVERIFY(w->isVisible());
        w->cmdPrint_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 2);
        QCOMPARE(contractsOf(file, QStringLiteral("21.84")).size(), 1);
        QCOMPARE(w->contractId(), QStringLiteral("7.04"));
    }

    // The depart time at the current minute: Yes stores nothing and puts
    // the focus on it; No goes on.
    void departTimeQuestion()
    {
        TestEnv env;
        Printing::Script::divertTo(env.printDir());
        const QString file = bookedDatabase(env);
        auto w = open(file, Fixture::Ids::SunsetSeniors, QStringLiteral("21.84"));
        child<QDateTimeEdit>(w.get(), QStringLiteral("datBox(1)"))->setTime(Clock::now().time());
        MsgBox::Script::answer(Answer::Yes);
        w->cmdPrint_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("The departure time is the same as the current time. \n\n"
                                                             "Do you want to change it to the actual departure time? "));
        QCOMPARE(MsgBox::Script::last().defaultButton, 1);
        QCOMPARE(focusName(), QStringLiteral("datBox(1)"));
        QVERIFY(contractsOf(file, QStringLiteral("21.84")).isEmpty());
        MsgBox::Script::answer(Answer::No);
        w->cmdPrint_Click();
        QCOMPARE(contractsOf(file, QStringLiteral("21.84")).size(), 1);
    }

    // A visit that cannot be found: the window opens empty and its print
    // fails without storing anything.
    void noVisit()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), T);
        auto w = open(file, QStringLiteral("B99.99"), QStringLiteral("99.9"));
        QCOMPARE(labelText(w.get(), QStringLiteral("lblData(0)")), QString());
        MsgBox::Script::answer(Answer::Ok);
        w->cmdPrint_Click();
        QVERIFY(MsgBox::Script::last().text.startsWith(QLatin1String("ERROR #13")));
        QCOMPARE(contractsOf(file, QStringLiteral("99.9")).size(), 0);
    }
};

QTEST_MAIN(TestPrintContract)
#include "test_printContract.moc"
