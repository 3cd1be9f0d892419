// Every amount box of every window, under the locale the test runs in
// (en_US, en_GB, de_DE), with texts a user may type: "2.50", "2,50",
// "$2.50", "2.5.0", "abc", "-5", "1,000" and a figure wider than the box.
// Each window is filled so that its save passes, the box takes the text as
// typed (keeping what its width allows), and the window saves (questions
// answered Yes, offers to print or to go on No).
//
// Each row expects one outcome, worked out below from what the box kept:
// - stored as the number it reads as in the locale (numberIn): an amount to
//   the cent, a count as that whole number, a percent as a fraction;
// - or refused: a message naming the box, nothing stored, and the focus on
//   the box. A count refuses a fraction ("2.50" is no number of buses), every
//   box a number below 0 or one that reads as none.
// Nothing is logged: no text reaches the error box either.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "contracts/ContractTestKit.h"
#include "contracts/frmPrintContract.h"
#include "groups/GroupTestKit.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "property/frmSelectTax.h"
#include "reports/engine/DataReport.h"
#include "shell/EntryForm.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "support/DbProbe.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"
#include "visits/VisitBooking.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QDateEdit>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTreeWidget>

#include <cmath>
#include <optional>

using namespace WindowTestKit;
using AppTestKit::option;
using AppTestKit::selectLine;
using LocaleForms::typed;

namespace {

// How a box reads a number.
enum class Reading {
    Amount,  // to the cent
    Count,   // a whole number within 16 bits, never a fraction
    Percent, // a number from 0 to 100, also with "." (the list's ".15"); 1 to 100 as a percent
    Rate,    // a fraction below 1
};

struct Box
{
    QString name;
    QString column;  // where the window stores it
    Reading reading = Reading::Amount;
    QString named;   // what a refusal calls the box (any case)
    std::function<void(QWidget *)> before = nullptr; // what the box needs around it
    double most = 0; // when not 0: the largest number the window takes here (a rule beyond the reading)
};

struct Window
{
    QString name;                                    // as registered
    QString save = QStringLiteral("cmdSave");
    std::function<void(QWidget *)> fill;             // a record that saves
    QString stored;                                  // counts the record once it is stored
    QString value;                                   // the stored record's column %1
    QList<Box> boxes;
    std::function<QWidget *()> open = nullptr;       // when the window must be told what to show
};

const QStringList Texts = {QStringLiteral("2.50"),  QStringLiteral("2,50"), QStringLiteral("$2.50"),
                           QStringLiteral("2.5.0"), QStringLiteral("abc"),  QStringLiteral("-5"),
                           QStringLiteral("1,000"), QStringLiteral("1234567890123456789")};

// The numbers among the texts as a box keeps them, in each locale: the
// whole text or what a narrow box keeps of it ("2.50" in a box of three is
// "2.5", "$2.50" is "$2." and "2.5.0" is "2.5"). Digits alone read as their
// number everywhere; every other text reads as no number: "2,50" under
// en_US and en_GB, "2.50" and "$2.50" under de_DE, "2.5.0", "abc" and "-5"
// (below 0) everywhere. A digit group counts only in its place: "1,000" is
// a thousand under en_US and en_GB, where "1,00" and "1,0" are no number;
// under de_DE, whose group separator is ".", "2.50" is a group out of place
// and "1,000" is one with three decimals.
std::optional<double> numberIn(const QString &locale, const QString &kept)
{
    static const QHash<QString, double> pointDecimal = {
        {QStringLiteral("2.50"), 2.5}, {QStringLiteral("2.5"), 2.5}, {QStringLiteral("$2.50"), 2.5},
        {QStringLiteral("$2.5"), 2.5}, {QStringLiteral("$2."), 2},   {QStringLiteral("1,000"), 1000}};
    static const QHash<QString, double> commaDecimal = {{QStringLiteral("2,50"), 2.5}, {QStringLiteral("2,5"), 2.5},
                                                        {QStringLiteral("1,000"), 1},  {QStringLiteral("1,00"), 1},
                                                        {QStringLiteral("1,0"), 1}};
    static const QHash<QString, QHash<QString, double>> numbers = {
        {QStringLiteral("en_US"), pointDecimal}, {QStringLiteral("en_GB"), pointDecimal},
        {QStringLiteral("de_DE"), commaDecimal}};
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (digits.match(kept).hasMatch())
        return kept.toDouble();
    const QHash<QString, double> &table = numbers.value(locale);
    return table.contains(kept) ? std::optional<double>(table.value(kept)) : std::nullopt;
}

// What the box must store for the text it kept, or nothing when it must
// refuse it.
std::optional<double> expected(const Box &box, const QString &kept)
{
    std::optional<double> value = numberIn(QLocale().name(), kept);
    switch (box.reading) {
    case Reading::Amount:
        if (!value || (box.most != 0 && *value > box.most))
            return std::nullopt;
        return std::round(*value * 100) / 100;
    case Reading::Count:
        if (!value || std::trunc(*value) != *value || *value > 32767 || (box.most != 0 && *value > box.most))
            return std::nullopt;
        return value;
    case Reading::Percent: {
        // The list offers ".15": a period decimal reads in every locale.
        static const QRegularExpression periodDecimal(QStringLiteral("^\\d*\\.\\d+$"));
        if (!value && periodDecimal.match(kept).hasMatch())
            value = kept.toDouble();
        if (!value || *value > 100)
            return std::nullopt;
        return *value >= 1 ? *value / 100 : *value;
    }
    case Reading::Rate:
        // None of the texts reads as a fraction below 1 (test_selectTax takes rates).
        if (!value || *value >= 1)
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// The booking and the departure are for 40 guests: a commission beyond this
// makes a total commission wider than the booking's box for it.
const double MostCommission = (std::pow(10.0, VisitCalc::TotalCommissionWidth - 3) - 0.01) / 40;
// A box that shows its stored amount again with its cents takes no figure
// wider than itself in that form: "999999.99" in nine characters.
const double ShownInNine = 999999.99;
const double ShownInEight = 99999.99;

std::function<void(QWidget *)> tick(int box)
{
    return [box](QWidget *w) { chkBox(w, box)->setChecked(true); };
}

// The departure's hotel stay: two nights in one room at 50.
void departureHotel(QWidget *w)
{
    child<QCheckBox>(w, QStringLiteral("chkBox"))->setChecked(true);
    txtBox(w, 3)->setText(QStringLiteral("2"));
    txtBox(w, 4)->setText(QStringLiteral("1"));
    txtBox(w, 6)->setText(typed(50));
}

MsgBox::Answer respond(const MsgBox::Box &box)
{
    if (box.buttons != MsgBox::Buttons::YesNo && box.buttons != MsgBox::Buttons::YesNoCancel)
        return MsgBox::Answer::Ok;
    const QString text = box.text.toLower();
    const bool offer = text.contains(QLatin1String("print")) || text.contains(QLatin1String("another"));
    return offer ? MsgBox::Answer::No : MsgBox::Answer::Yes;
}

// The casino's record (the fixture's is empty).
void casino(QWidget *w)
{
    AppTestKit::fillCasino(w, QStringLiteral("Amount Probe Casino"));
}

QList<Window> windows()
{
    using R = Reading;
    return {
        {.name = QStringLiteral("frmAddVisit"),
         .fill =
             [](QWidget *w) {
                 AppTestKit::fillBooking(w);
                 chkBox(w, 0)->setChecked(true); // the casino's deposit comes with the group
             },
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblNewVisits"),
         .value = QStringLiteral("SELECT %1 FROM tblNewVisits ORDER BY rowid DESC LIMIT 1"),
         .boxes = {{QStringLiteral("txtBox(0)"), QStringLiteral("Buses"), R::Count, QStringLiteral("buses")},
                   {QStringLiteral("txtBox(1)"), QStringLiteral("Patrons"), R::Count, QStringLiteral("Guests")},
                   {QStringLiteral("txtBox(2)"), QStringLiteral("Nights"), R::Count, QStringLiteral("Nights in Hotel"), tick(2)},
                   {QStringLiteral("txtBox(3)"), QStringLiteral("LuggageFee"), R::Amount, QStringLiteral("Luggage Fee"), tick(3)},
                   {QStringLiteral("txtBox(4)"), QStringLiteral("CompRate"), R::Amount, QStringLiteral("Room Rate")},
                   {QStringLiteral("txtBox(5)"), QStringLiteral("Rooms"), R::Count, QStringLiteral("Paid Rooms")},
                   {QStringLiteral("txtBox(6)"), QStringLiteral("CompRooms"), R::Count, QStringLiteral("Comp'd Rooms"),
                    [](QWidget *w) { txtBox(w, 5)->setText(QStringLiteral("999")); }, 999}, // no more than the rooms
                   {QStringLiteral("txtBox(7)"), QStringLiteral("DepAmt"), R::Amount, QStringLiteral("Deposit")},
                   {QStringLiteral("txtBox(8)"), QStringLiteral("PaidPerHead"), R::Amount, QStringLiteral("Commission"),
                    nullptr, MostCommission},
                   {QStringLiteral("txtBox(9)"), QStringLiteral("TripPerHead"), R::Amount, QStringLiteral("Total Commission")},
                   {QStringLiteral("txtBox(12)"), QStringLiteral("StayLength"), R::Count, QStringLiteral("Hours to Stay")}}},
        {.name = QStringLiteral("frmUpdateDepartures"),
         .fill =
             [](QWidget *w) {
                 selectLine(w, QStringLiteral("6.72"));
                 txtBox(w, 1)->setText(typed(1000));
                 txtBox(w, 7)->setText(typed(2.5));
                 child<QLineEdit>(w, QStringLiteral("txtBagFee"))->setText(typed(1));
             },
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblDepartures WHERE ConfNo = '6.72'"),
         .value = QStringLiteral("SELECT %1 FROM tblNewVisits WHERE ConfNo = '6.72'"),
         .boxes = {{QStringLiteral("txtBox(0)"), QStringLiteral("Patrons"), R::Count, QStringLiteral("Patrons")},
                   {QStringLiteral("txtBox(1)"), QStringLiteral("CoinIn"), R::Amount, QStringLiteral("Coin In")},
                   {QStringLiteral("txtBox(2)"), QStringLiteral("StayLength"), R::Count, QStringLiteral("Hours Stay")},
                   {QStringLiteral("txtBox(3)"), QStringLiteral("Nights"), R::Count, QStringLiteral("Nights in Hotel"), departureHotel},
                   {QStringLiteral("txtBox(4)"), QStringLiteral("Rooms"), R::Count, QStringLiteral("Rooms"), departureHotel},
                   {QStringLiteral("txtBox(5)"), QStringLiteral("CompRooms"), R::Count, QStringLiteral("Comp'd Rooms"), departureHotel},
                   {QStringLiteral("txtBox(6)"), QStringLiteral("CompRate"), R::Amount, QStringLiteral("Room Rate"), departureHotel,
                    ShownInNine},
                   {QStringLiteral("txtBox(7)"), QStringLiteral("PaidPerHead"), R::Amount, QStringLiteral("Commission"),
                    nullptr, MostCommission},
                   {QStringLiteral("txtBox(8)"), QStringLiteral("Buses"), R::Count, QStringLiteral("Total Buses")},
                   {QStringLiteral("txtBagFee"), QStringLiteral("LuggageFee"), R::Amount, QStringLiteral("Luggage Fee"), nullptr,
                    ShownInEight}}},
        {.name = QStringLiteral("frmAddContract"),
         .fill = AppTestKit::fillTourContract,
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblContract WHERE ConfNo = '11.76'"),
         .value = QStringLiteral("SELECT %1 FROM tblContract WHERE ConfNo = '11.76'"),
         .boxes = {{QStringLiteral("txtBox(3)"), QStringLiteral("Patrons"), R::Count, QStringLiteral("Guests")},
                   {QStringLiteral("txtBox(4)"), QStringLiteral("Buses"), R::Count, QStringLiteral("Buses")},
                   {QStringLiteral("txtBox(5)"), QStringLiteral("Rooms"), R::Count, QStringLiteral("Paid")},
                   {QStringLiteral("txtBox(6)"), QStringLiteral("CompRooms"), R::Count, QStringLiteral("Comp'd Rooms")},
                   {QStringLiteral("txtBox(7)"), QStringLiteral("RoomRate"), R::Amount, QStringLiteral("Room Rate")},
                   {QStringLiteral("txtBox(8)"), QStringLiteral("DepositAmt"), R::Amount, QStringLiteral("Deposit")},
                   {QStringLiteral("txtBox(9)"), QStringLiteral("BagFee"), R::Amount, QStringLiteral("Baggage Fee")},
                   {QStringLiteral("txtBox(10)"), QStringLiteral("Nights"), R::Count, QStringLiteral("Nights in Hotel")},
                   {QStringLiteral("txtBox(12)"), QStringLiteral("StayLength"), R::Count, QStringLiteral("Contracted Stay")}}},
        // The worksheet shown after a booking: its one figure the user types.
        {.name = QStringLiteral("frmPrintContract"),
         .save = QStringLiteral("cmdPrint"),
         .fill = [](QWidget *) {},
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblContract WHERE ConfNo = '15.12'"),
         .value = QStringLiteral("SELECT %1 FROM tblContract WHERE ConfNo = '15.12'"),
         .boxes = {{QStringLiteral("txtBox(12)"), QStringLiteral("StayLength"), R::Count, QStringLiteral("Contracted Stay")}},
         .open = [] {
             return new frmPrintContract({{QStringLiteral("GroupID"), Fixture::Ids::NorthernLights},
                                          {QStringLiteral("ConfNo"), QStringLiteral("15.12")}});
         }},
        {.name = QStringLiteral("frmAddEvent"),
         .fill = [](QWidget *w) { ContractTestKit::fillExampleStay(w); },
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblEvents"),
         .value = QStringLiteral("SELECT %1 FROM tblEvents ORDER BY rowid DESC LIMIT 1"),
         .boxes = {{QStringLiteral("txtBox(18)"), QStringLiteral("Guests"), R::Count, QStringLiteral("guests")},
                   {QStringLiteral("txtBox(19)"), QStringLiteral("EventRate"), R::Amount, QStringLiteral("Event Charge")},
                   {QStringLiteral("txtBox(12)"), QStringLiteral("PaidRooms"), R::Count, QStringLiteral("Hotel rooms")},
                   {QStringLiteral("txtBox(13)"), QStringLiteral("CompRooms"), R::Count, QStringLiteral("Comp'd Rooms")},
                   {QStringLiteral("txtBox(14)"), QStringLiteral("RoomRate"), R::Amount, QStringLiteral("Room Rate")},
                   {QStringLiteral("txtBox(15)"), QStringLiteral("NightsInHotel"), R::Count, QStringLiteral("nights in the Hotel")},
                   {QStringLiteral("txtBox(21)"), QStringLiteral("NoOfBarTenders"), R::Count, QStringLiteral("Bartenders")},
                   {QStringLiteral("txtBox(23)"), QStringLiteral("MenuTotal"), R::Amount, QStringLiteral("Menu Amount")},
                   {QStringLiteral("cboBox(1)"), QStringLiteral("BevTipPercent"), R::Percent, QStringLiteral("Beverage Service Fee")},
                   {QStringLiteral("cboBox(2)"), QStringLiteral("FoodTipPercent"), R::Percent, QStringLiteral("Food Service Fee")}}},
        {.name = QStringLiteral("frmAddNewGroup"),
         .fill = [](QWidget *w) { GroupTestKit::fillValidGroup(w); },
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE GroupName = 'Highland Bridge Club'"),
         .value = QStringLiteral("SELECT %1 FROM tblMain WHERE GroupName = 'Highland Bridge Club'"),
         .boxes = {{QStringLiteral("txtBox(8)"), QStringLiteral("Miles"), R::Count, QStringLiteral("miles")}}},
        {.name = QStringLiteral("frmUpdateGroup"),
         .fill =
             [](QWidget *w) {
                 selectLine(w, QStringLiteral("B2.67"));
                 txtBox(w, 1)->setText(QStringLiteral("Amount Probe"));
             },
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE Contact = 'Amount Probe'"),
         .value = QStringLiteral("SELECT %1 FROM tblMain WHERE GroupID = 'B2.67'"),
         .boxes = {{QStringLiteral("txtBox(11)"), QStringLiteral("Miles"), R::Count, QStringLiteral("Miles")}}},
        {.name = QStringLiteral("frmAddPackage"),
         .fill = AppTestKit::fillPackage,
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblPackages WHERE Package = 'FALL FEST'"),
         .value = QStringLiteral("SELECT %1 FROM tblPackages WHERE Package = 'FALL FEST'"),
         .boxes = {{QStringLiteral("txtBox(2)"), QStringLiteral("PackageValue"), R::Amount, QStringLiteral("Offer Value")}}},
        {.name = QStringLiteral("frmUpdatePackage"),
         .fill =
             [](QWidget *w) {
                 selectLine(w, QStringLiteral("P3.2"));
                 txtBox(w, 0)->setText(QStringLiteral("AMOUNT PROBE"));
             },
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblPackages WHERE Package = 'AMOUNT PROBE'"),
         .value = QStringLiteral("SELECT %1 FROM tblPackages WHERE PackageID = 'P3.2'"),
         // Its rules say "Package Value", its caption "Offer Value".
         .boxes = {{QStringLiteral("txtBox(1)"), QStringLiteral("PackageValue"), R::Amount, QStringLiteral("Value"),
                    nullptr, 99999999.99}}},
        // The casino's amounts are shown again with a decimal: "999999.0" in
        // the fee's eight characters, "99999999.0" in the deposit's ten.
        {.name = QStringLiteral("frmAddCasino"),
         .fill = casino,
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblCasino WHERE CasinoName = 'Amount Probe Casino'"),
         .value = QStringLiteral("SELECT %1 FROM tblCasino"),
         .boxes = {{QStringLiteral("txtBox(24)"), QStringLiteral("BagFee"), R::Amount, QStringLiteral("Baggage Fee"), nullptr,
                    999999},
                   {QStringLiteral("txtBox(25)"), QStringLiteral("DepAmt"), R::Amount, QStringLiteral("Deposit Amt"), nullptr,
                    99999999}}},
        {.name = QStringLiteral("frmUpdateCasino"),
         .fill = casino,
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblCasino WHERE CasinoName = 'Amount Probe Casino'"),
         .value = QStringLiteral("SELECT %1 FROM tblCasino"),
         .boxes = {{QStringLiteral("txtBox(24)"), QStringLiteral("BagFee"), R::Amount, QStringLiteral("Baggage Fee"), nullptr,
                    999999},
                   {QStringLiteral("txtBox(25)"), QStringLiteral("DepAmt"), R::Amount, QStringLiteral("Deposit Amt"), nullptr,
                    99999999}}},
        {.name = QStringLiteral("frmSelectTax"),
         .fill = [](QWidget *) {},
         .stored = QStringLiteral("SELECT COUNT(*) FROM tblTaxRate WHERE TaxRate <> %1"),
         .value = QStringLiteral("SELECT %1 FROM tblTaxRate"),
         .boxes = {{QStringLiteral("cboBox"), QStringLiteral("TaxRate"), R::Rate, QStringLiteral("tax rate")}},
         .open = [] { return new frmSelectTax; }},
    };
}

} // namespace

class TestAmountBoxes : public QObject
{
    Q_OBJECT

    QString m_fixture; // copied for each case

private slots:
    void initTestCase()
    {
        registerModules();
        static QTemporaryDir store;
        TestEnv env;
        m_fixture = GroupTestKit::fixtureWithPostalData(store.path());
    }

    void cleanup()
    {
        AppTestKit::releaseWindows();
    }

    void amountBox_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        const QList<Window> all = windows();
        for (int w = 0; w < all.size(); ++w)
            for (int b = 0; b < all.at(w).boxes.size(); ++b)
                for (const QString &text : Texts)
                    QTest::newRow(qPrintable(
                        QStringLiteral("%1 %2 %3").arg(all.at(w).name, all.at(w).boxes.at(b).name, text)))
                        << w << b << text;
    }

    void amountBox()
    {
        QFETCH(int, window);
        QFETCH(int, box);
        QFETCH(QString, text);
        const Window row = windows().at(window);
        const Box target = row.boxes.at(box);

        TestEnv env;
        const QString file = Schema::filePath(env.dataDir());
        QVERIFY(QFile::copy(m_fixture, file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        DataComponent::setDatabaseFile(file);
        MsgBox::Script::respond(respond);
        Printing::Script::divertTo(env.printDir());
        // The tax window's record counts once its rate differs from the fixture's.
        const QString stored = row.stored.contains(QLatin1String("%1"))
                                   ? row.stored.arg(DbProbe::value(file, row.value.arg(target.column)).toString())
                                   : row.stored;

        QPointer<QWidget> own = row.open ? row.open() : nullptr;
        const auto release = qScopeGuard([&own] { delete own.data(); });
        QWidget *w = own ? own.data() : WindowRegistry::load(row.name);
        QVERIFY(w);
        w->show();
        row.fill(w);
        if (target.before)
            target.before(w);
        QWidget *input = child(w, target.name);
        QLineEdit *line = AppTestKit::lineOf(input);
        QVERIFY(line);
        line->clear();
        line->insert(text); // as typed: a box with a limit stops the typing there
        const QString shown = line->text().trimmed();
        QVERIFY2(text.startsWith(shown), qPrintable(QStringLiteral("the box keeps \"%1\"").arg(shown)));
        const std::optional<double> reading = expected(target, shown);
        const int before = DbProbe::count(file, stored);
        MsgBox::Script::clearShown();
        click(w, row.save);

        QCOMPARE(logText(), QString());
        const bool kept = DbProbe::count(file, stored) != before;
        const QString said = MsgBox::Script::shown().isEmpty() ? QString() : MsgBox::Script::shown().constLast().text;
        if (!reading) {
            QVERIFY2(!kept, qPrintable(QStringLiteral("stored \"%1\" as %2, which must be refused")
                                           .arg(shown, DbProbe::value(file, row.value.arg(target.column)).toString())));
            QVERIFY2(!MsgBox::Script::shown().isEmpty(), "nothing stored and nothing said");
            QVERIFY2(said.contains(target.named, Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("refused \"%1\" with \"%2\", which does not name %3")
                                    .arg(shown, said, target.named)));
            const QWidget *focus = w->focusWidget();
            QVERIFY2(focus == input || focus == line,
                     qPrintable(QStringLiteral("refused \"%1\" with the focus on %2 (%3)")
                                    .arg(shown, focus ? focus->objectName() : QStringLiteral("nothing"), said)));
            return;
        }
        QVERIFY2(kept, qPrintable(QStringLiteral("refused \"%1\", which reads as %2: \"%3\"")
                                      .arg(shown)
                                      .arg(*reading)
                                      .arg(said)));
        const double value = DbProbe::value(file, row.value.arg(target.column)).toDouble();
        QVERIFY2(std::abs(value - *reading) < 0.0001,
                 qPrintable(QStringLiteral("\"%1\" stored as %2, not %3").arg(shown).arg(value).arg(*reading)));
    }

    // A departure's total commission fits the box the booking shows it in.
    void totalCommissionBoxes()
    {
        TestEnv env;
        const QString file = Schema::filePath(env.dataDir());
        QVERIFY(QFile::copy(m_fixture, file));
        DataComponent::setDatabaseFile(file);
        QWidget *w = WindowRegistry::load(QStringLiteral("frmAddVisit"));
        QCOMPARE(EntryForm::characterLimit(txtBox(w, 9)), VisitCalc::TotalCommissionWidth);
    }
};

QTEST_MAIN(TestAmountBoxes)
#include "test_amountBoxes.moc"
