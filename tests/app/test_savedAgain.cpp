// A record stored with the widest value a window takes in one of its boxes,
// then opened in every other window that shows that value in a box and
// saved there with no change, under the locale the test runs in (en_US,
// en_GB, de_DE). Each such save is taken (it asks only the questions it
// always asks, answered as a user would) and stores the value unchanged:
// the same column of the same row, or the column a contract copies it to.
//
// The widest value is what the storing box keeps of a text longer than any
// box ("W" or "9" sixty times), or the widest figure the storing window's
// rules take, which its box must keep whole. Contracts and events are shown
// again only in lists and labels, which no save checks.
//
// A column some window stores in capitals or small letters is stored in
// that case by every window that stores it, and each of them counts the
// text as it stores it: "ß" at the full width of its box is refused where
// its capitals ("SS") would be wider than the box, and stored and saved
// again unchanged where its small letters are.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "contracts/ContractTestKit.h"
#include "contracts/frmPrintContract.h"
#include "groups/GroupTestKit.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "shell/EntryForm.h"
#include "shell/WindowRegistry.h"
#include "support/DbProbe.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPointer>
#include <QScopeGuard>

using namespace WindowTestKit;
using AppTestKit::option;
using AppTestKit::selectLine;
using LocaleForms::typed;

namespace {

using Fill = std::function<void(QWidget *)>;

// A window taking part in a case: how it is opened on the record, what it
// needs beyond the record to save, and the button that saves.
struct Stage
{
    QString window;                      // as registered
    Fill fill = [](QWidget *) {};        // inputs besides the value (the record's line picked first)
    QString act = QStringLiteral("cmdSave");
    bool picksLine = true;               // the record is picked from the window's list by its key
    QString group = Fixture::Ids::SunsetSeniors; // the group frmPrintContract is told to show
};

// Where a showing window leaves the value: %1 the column, bound to the key.
struct Shown
{
    Stage stage;
    QString read;   // e.g. "SELECT %1 FROM tblContract WHERE ConfNo = ?"
    QString column; // that window's column for the value ("" : the row's own)
    QString saved;  // counts the record the save writes, bound to the key ("": it rewrites the record shown)
};

struct Row
{
    QString name;
    Stage store;
    QString box;            // the storing box
    QString text;           // typed into it
    bool figure = false;    // a number, compared as such
    bool whole = false;     // the widest figure the rules take, which its box keeps whole
    QString key;            // the stored record's key ("" : the table's one row)
    QString read;           // the stored value: %1 the column, bound to the key
    QString column;
    QList<Shown> shows = {};
    QString storedAs = QString(); // the text stored ("": the box's text, in any case)
    QString refused = QString();  // the one refusal the storing save shows, %1 the box's name ("": it stores the value)
};

const QString Long = QString(60, QLatin1Char('W'));
const QString LongLower = QString(60, QLatin1Char('w'));
const QString LongDigits = QString(60, QLatin1Char('9'));

// "ß" and as many "W" after it: its capitals are one character longer.
QString sharpS(int letters)
{
    return QStringLiteral("ß") + QString(letters, QLatin1Char('W'));
}
// "ß" typed before more than any box takes: the box keeps "ß" at its full width.
const QString SharpLong = QStringLiteral("ß") + Long;
const QString SharpLongLower = QStringLiteral("ß") + LongLower;

// The refusal of a text at the full width of a box of `limit` that grows
// in capitals, "%1" where it names the box (as every refusal names it).
QString capitalsRefused(int limit)
{
    return QStringLiteral("The %1 box holds ") + QString::number(limit + 1)
           + QStringLiteral(" characters once in capitals, more than the ") + QString::number(limit)
           + QStringLiteral(" it takes.  \nShorten its text.  ");
}

// The row stored at the full width of a box of `limit` in small letters.
Row sharpLower(Row row, int limit)
{
    row.storedAs = QStringLiteral("ß") + QString(limit - 1, QLatin1Char('w'));
    return row;
}

// A refusal: a message with only an OK button that warns.
bool refusal(const MsgBox::Box &box)
{
    return box.buttons == MsgBox::Buttons::Ok
           && (box.icon == MsgBox::Icon::Exclamation || box.icon == MsgBox::Icon::Critical);
}

QStringList refusals()
{
    QStringList texts;
    for (const MsgBox::Box &box : MsgBox::Script::shown())
        if (refusal(box))
            texts << box.text;
    return texts;
}

QString said()
{
    QStringList texts;
    for (const MsgBox::Box &box : MsgBox::Script::shown())
        texts << box.text.simplified();
    return texts.join(QLatin1String(" | "));
}

// ---- The windows ----

const QString Newest = QStringLiteral("SELECT %2 FROM %1 ORDER BY rowid DESC LIMIT 1");

Stage newGroup()
{
    return {.window = QStringLiteral("frmAddNewGroup"),
            .fill = [](QWidget *w) { GroupTestKit::fillValidGroup(w); },
            .picksLine = false};
}

// A day trip booked for today (the departure and the worksheet list it),
// with what the value's box needs around it.
Stage booking(Fill extra = nullptr)
{
    return {.window = QStringLiteral("frmAddVisit"),
            .fill = [extra](QWidget *w) {
                AppTestKit::fillBooking(w);
                chkBox(w, 0)->setChecked(true); // the casino's deposit comes with the group
                child<QDateEdit>(w, QStringLiteral("datPik(0)"))->setDate(Clock::today());
                if (extra)
                    extra(w);
            },
            .picksLine = false};
}

void bookedHotel(QWidget *w)
{
    chkBox(w, 2)->setChecked(true);
    txtBox(w, 2)->setText(QStringLiteral("1"));
    txtBox(w, 5)->setText(QStringLiteral("1"));
    txtBox(w, 4)->setText(typed(50));
}

void bookedByCard(QWidget *w)
{
    option(w, 0);
    pick(cboBox(w, 3), QStringLiteral("Visa"));
    txtBox(w, 10)->setText(QStringLiteral("4111111111111234"));
    child<QLineEdit>(w, QStringLiteral("mskBox"))->setText(QStringLiteral("06/%1").arg(Clock::today().year() + 1));
}

// The departure of the visit picked, its coin-in typed: the only figure it
// always asks for.
Stage departure(Fill extra = nullptr)
{
    return {.window = QStringLiteral("frmUpdateDepartures"), .fill = [extra](QWidget *w) {
                txtBox(w, 1)->setText(typed(0));
                if (extra)
                    extra(w);
            }};
}

void departedHotel(QWidget *w)
{
    child<QCheckBox>(w, QStringLiteral("chkBox"))->setChecked(true);
    txtBox(w, 3)->setText(QStringLiteral("2"));
    txtBox(w, 4)->setText(QStringLiteral("1"));
    txtBox(w, 6)->setText(typed(50));
}

const QString VisitValue = QStringLiteral("SELECT %1 FROM tblNewVisits WHERE ConfNo = ?");
const QString ContractValue = QStringLiteral("SELECT %1 FROM tblContract WHERE ConfNo = ?");
const QString Departed = QStringLiteral("SELECT COUNT(*) FROM tblDepartures WHERE ConfNo = ?");
const QString Contracted = QStringLiteral("SELECT COUNT(*) FROM tblContract WHERE ConfNo = ?");

// The windows that show a booked visit's value in a box, and where each
// leaves it: the departure on the visit, the worksheet and the worksheet
// shown after a booking on the contract (under the contract's name of the
// column; "" : none keeps it).
QList<Shown> visitShows(const QString &contractColumn)
{
    QList<Shown> shows = {{departure(), VisitValue, QString(), Departed}};
    if (contractColumn.isEmpty())
        return shows;
    shows << Shown{{.window = QStringLiteral("frmAddContract")}, ContractValue, contractColumn, Contracted}
          << Shown{{.window = QStringLiteral("frmPrintContract"), .act = QStringLiteral("cmdPrint"), .picksLine = false},
                   ContractValue, contractColumn, Contracted};
    return shows;
}

Row bookingRow(const QString &column, const QString &box, const QString &text, bool figure,
               const QString &contractColumn, Fill extra = nullptr)
{
    return {.name = QStringLiteral("visit ") + column + QStringLiteral(" booked"),
            .store = booking(std::move(extra)),
            .box = box,
            .text = text,
            .figure = figure,
            .whole = figure,
            .key = Newest.arg(QStringLiteral("tblNewVisits"), QStringLiteral("ConfNo")),
            .read = VisitValue,
            .column = column,
            .shows = visitShows(contractColumn)};
}

// A value the departure stores on today's visit 8.4, which the worksheet
// still lists until a contract is written.
Row departureRow(const QString &column, const QString &box, const QString &text, bool figure,
                 const QString &contractColumn, Fill extra = nullptr)
{
    return {.name = QStringLiteral("visit ") + column + QStringLiteral(" departed"),
            .store = departure(std::move(extra)),
            .box = box,
            .text = text,
            .figure = figure,
            .whole = figure && text != LongDigits && text != QLatin1String("32767"),
            .key = QStringLiteral("SELECT '8.4'"),
            .read = VisitValue,
            .column = column,
            .shows = {{{.window = QStringLiteral("frmAddContract")}, ContractValue, contractColumn, Contracted}}};
}

Row groupRow(const QString &column, const QString &box, const QString &text, bool figure = false)
{
    return {.name = QStringLiteral("group ") + column,
            .store = newGroup(),
            .box = box,
            .text = text,
            .figure = figure,
            .whole = figure,
            .key = Newest.arg(QStringLiteral("tblMain"), QStringLiteral("GroupID")),
            .read = QStringLiteral("SELECT %1 FROM tblMain WHERE GroupID = ?"),
            .column = column,
            .shows = {{{.window = QStringLiteral("frmUpdateGroup")}, QString(), QString(), QString()}}};
}

Row agentRow(const QString &column, const QString &box)
{
    const Fill fill = [](QWidget *w) {
        txtBox(w, 0)->setText(QStringLiteral("Lee Parker"));
        txtBox(w, 1)->setText(QStringLiteral("Group Sales"));
    };
    return {.name = QStringLiteral("agent ") + column,
            .store = {.window = QStringLiteral("frmAddAgent"), .fill = fill, .picksLine = false},
            .box = box,
            .text = Long,
            .key = Newest.arg(QStringLiteral("tblAgents"), QStringLiteral("AgentID")),
            .read = QStringLiteral("SELECT %1 FROM tblAgents WHERE AgentID = ?"),
            .column = column,
            .shows = {{{.window = QStringLiteral("frmUpdateAgent")}, QString(), QString(), QString()}}};
}

const Stage PackageUpdate = {.window = QStringLiteral("frmUpdatePackage")};

Row packageRow(const QString &column, const QString &box, const QString &text, bool figure)
{
    return {.name = QStringLiteral("package ") + column,
            .store = {.window = QStringLiteral("frmAddPackage"),
                      .fill = [](QWidget *w) {
                          AppTestKit::fillPackage(w);
                          txtBox(w, 2)->setText(QStringLiteral("25"));
                      },
                      .picksLine = false},
            .box = box,
            .text = text,
            .figure = figure,
            .whole = figure,
            .key = Newest.arg(QStringLiteral("tblPackages"), QStringLiteral("PackageID")),
            .read = QStringLiteral("SELECT %1 FROM tblPackages WHERE PackageID = ?"),
            .column = column,
            .shows = {{PackageUpdate, QString(), QString(), QString()}}};
}

Row companyRow(const QString &column, const QString &box, const QString &text)
{
    return {.name = QStringLiteral("company ") + column,
            .store = {.window = QStringLiteral("frmAddTransport"), .fill = AppTestKit::fillTransport, .picksLine = false},
            .box = box,
            .text = text,
            .key = Newest.arg(QStringLiteral("tblTransCo"), QStringLiteral("TransCoID")),
            .read = QStringLiteral("SELECT %1 FROM tblTransCo WHERE TransCoID = ?"),
            .column = column,
            .shows = {{{.window = QStringLiteral("frmUpdateTransCo")}, QString(), QString(), QString()}}};
}

// The casino's one record, first stored by the first entry or by the
// information window itself.
Row casinoRow(const QString &storing, const QString &column, const QString &box, const QString &text, bool figure)
{
    const Fill fill = [](QWidget *w) { AppTestKit::fillCasino(w, QStringLiteral("Lucky Star Casino")); };
    return {.name = QStringLiteral("casino ") + column + QStringLiteral(" by ") + storing,
            .store = {.window = storing, .fill = fill, .picksLine = false},
            .box = box,
            .text = text,
            .figure = figure,
            .whole = figure,
            .key = QString(),
            .read = QStringLiteral("SELECT %1 FROM tblCasino"),
            .column = column,
            .shows = {{{.window = QStringLiteral("frmUpdateCasino"), .picksLine = false}, QString(), QString(), QString()}}};
}

// A row stored by the update window of its record instead, the record
// picked by its key.
Row updated(Row row, const QString &window, const QString &key)
{
    row.name += QStringLiteral(" by ") + window;
    row.store = {.window = window};
    row.key = QStringLiteral("SELECT '%1'").arg(key);
    return row;
}

Row named(Row row, const QString &what)
{
    row.name += QStringLiteral(", ") + what;
    return row;
}

Row refusedWith(Row row, const QString &message)
{
    row.refused = message;
    row.shows.clear();
    return named(std::move(row), QStringLiteral("refused"));
}

Row storedAs(Row row, const QString &text)
{
    row.storedAs = text;
    return named(std::move(row), QStringLiteral("stored as ") + QString::number(text.size()));
}

Row eventRow(const QString &column, const QString &box, const QString &text)
{
    return {.name = QStringLiteral("event ") + column,
            .store = {.window = QStringLiteral("frmAddEvent"),
                      .fill = [](QWidget *w) { ContractTestKit::fillExampleStay(w); },
                      .picksLine = false},
            .box = box,
            .text = text,
            .key = Newest.arg(QStringLiteral("tblEvents"), QStringLiteral("rowid")),
            .read = QStringLiteral("SELECT %1 FROM tblEvents WHERE rowid = ?"),
            .column = column};
}

// Every column a window stores in capitals or small letters, "ß" typed at
// the head of a text longer than the box in each window that stores it:
// refused where it grows in capitals, stored at the box's full width and
// saved again unchanged in small letters. And "ß" one short of the box,
// its capitals at the full width, stored and saved again unchanged.
QList<Row> casedRows()
{
    const QString group = Fixture::Ids::SunsetSeniors;
    const QString updateGroup = QStringLiteral("frmUpdateGroup");
    const QString cityOfNewGroup = QStringLiteral("cboBox(2)");
    const QString city = QStringLiteral("City");
    const QString zip = QStringLiteral("Zip");
    const Row worksheet = {.name = QStringLiteral("contract NameOnCard by frmAddContract"),
                           .store = {.window = QStringLiteral("frmAddContract"), .fill = AppTestKit::fillTourContract,
                                     .picksLine = false},
                           .box = QStringLiteral("txtBox(11)"),
                           .text = SharpLong,
                           .key = QStringLiteral("SELECT '11.76'"),
                           .read = ContractValue,
                           .column = QStringLiteral("NameOnCard")};
    QList<Row> cased = {
        // The new group's city has no box limit: its rules take 35 characters.
        refusedWith(groupRow(city, cityOfNewGroup, SharpLong),
                    QStringLiteral("A City takes at most 35 characters.  \nShorten its name.  ")),
        named(refusedWith(groupRow(city, cityOfNewGroup, sharpS(34)),
                          QStringLiteral("A City takes at most 35 characters once in capitals.  \nShorten its name.  ")),
              QStringLiteral("35 typed")),
        storedAs(groupRow(city, cityOfNewGroup, sharpS(33)), QStringLiteral("SS") + QString(33, QLatin1Char('W'))),
        refusedWith(updated(groupRow(city, QStringLiteral("txtBox(4)"), SharpLong), updateGroup, group),
                    capitalsRefused(35)),
        refusedWith(groupRow(zip, QStringLiteral("txtBox(4)"), SharpLong), capitalsRefused(6)),
        storedAs(groupRow(zip, QStringLiteral("txtBox(4)"), sharpS(4)), QStringLiteral("SSWWWW")),
        refusedWith(updated(groupRow(zip, QStringLiteral("txtBox(5)"), SharpLong), updateGroup, group),
                    capitalsRefused(10)),
        sharpLower(groupRow(QStringLiteral("Email"), QStringLiteral("txtBox(6)"), SharpLongLower), 50),
        sharpLower(groupRow(QStringLiteral("URL"), QStringLiteral("txtBox(7)"), SharpLongLower), 50),
        // Typed in capitals, stored in small letters.
        sharpLower(updated(groupRow(QStringLiteral("Email"), QStringLiteral("txtBox(8)"), SharpLong), updateGroup, group),
                   50),
        sharpLower(updated(groupRow(QStringLiteral("URL"), QStringLiteral("txtBox(9)"), SharpLong), updateGroup, group),
                   50),

        refusedWith(bookingRow(QStringLiteral("NameOnCard"), QStringLiteral("txtBox(11)"), SharpLong, false,
                               QStringLiteral("NameOnCard"), bookedByCard),
                    capitalsRefused(35)),
        storedAs(bookingRow(QStringLiteral("NameOnCard"), QStringLiteral("txtBox(11)"), sharpS(33), false,
                            QStringLiteral("NameOnCard"), bookedByCard),
                 QStringLiteral("SS") + QString(33, QLatin1Char('W'))),
        refusedWith(worksheet, capitalsRefused(35)),

        refusedWith(packageRow(QStringLiteral("Package"), QStringLiteral("txtBox(0)"), SharpLong, false),
                    capitalsRefused(50)),
        refusedWith(updated(packageRow(QStringLiteral("Package"), QStringLiteral("txtBox(0)"), SharpLong, false),
                            QStringLiteral("frmUpdatePackage"), QStringLiteral("P3.2")),
                    capitalsRefused(50)),
        storedAs(packageRow(QStringLiteral("Package"), QStringLiteral("txtBox(0)"), sharpS(48), false),
                 QStringLiteral("SS") + QString(48, QLatin1Char('W'))),

        refusedWith(companyRow(QStringLiteral("TransCoZip"), QStringLiteral("txtBox(4)"), SharpLong),
                    capitalsRefused(10)),
        refusedWith(updated(companyRow(QStringLiteral("TransCoZip"), QStringLiteral("txtBox(4)"), SharpLong),
                            QStringLiteral("frmUpdateTransCo"), QStringLiteral("4")),
                    capitalsRefused(10)),
        storedAs(companyRow(QStringLiteral("TransCoZip"), QStringLiteral("txtBox(4)"), sharpS(8)),
                 QStringLiteral("SS") + QString(8, QLatin1Char('W'))),
        sharpLower(companyRow(QStringLiteral("TransCoEmail"), QStringLiteral("txtBox(6)"), SharpLongLower), 50),
        sharpLower(updated(companyRow(QStringLiteral("TransCoEmail"), QStringLiteral("txtBox(6)"), SharpLong),
                           QStringLiteral("frmUpdateTransCo"), QStringLiteral("4")),
                   50),

        refusedWith(eventRow(QStringLiteral("RoomBlock"), QStringLiteral("txtBox(20)"), SharpLong),
                    capitalsRefused(25)),
        refusedWith(eventRow(QStringLiteral("Phone1Ext"), QStringLiteral("txtBox(22)"), SharpLong),
                    capitalsRefused(5)),
        sharpLower(eventRow(QStringLiteral("Email"), QStringLiteral("txtBox(17)"), SharpLong), 50),
    };
    for (const QString &storing : {QStringLiteral("frmAddCasino"), QStringLiteral("frmUpdateCasino")})
        for (const auto &[column, box] : {std::pair{QStringLiteral("Email1"), QStringLiteral("txtBox(11)")},
                                          std::pair{QStringLiteral("Email2"), QStringLiteral("txtBox(23)")}})
            cased << sharpLower(casinoRow(storing, column, box, SharpLong, false), 50);
    for (Row &row : cased)
        if (!row.storedAs.isEmpty() && !row.name.contains(QLatin1String("stored as")))
            row = named(row, QStringLiteral("sharp s at full width"));
    return cased;
}

QList<Row> rows()
{
    const auto hotelRooms = [](QWidget *w) {
        bookedHotel(w);
        txtBox(w, 5)->clear();
    };
    const QString addCasino = QStringLiteral("frmAddCasino");
    const QString updateCasino = QStringLiteral("frmUpdateCasino");
    QList<Row> all = {
        groupRow(QStringLiteral("GroupName"), QStringLiteral("txtBox(0)"), Long),
        groupRow(QStringLiteral("Contact"), QStringLiteral("txtBox(1)"), Long),
        groupRow(QStringLiteral("Add1"), QStringLiteral("txtBox(2)"), Long),
        groupRow(QStringLiteral("Add2"), QStringLiteral("txtBox(3)"), Long),
        groupRow(QStringLiteral("Zip"), QStringLiteral("txtBox(4)"), LongDigits),
        // The widest city the new group's rules take.
        groupRow(QStringLiteral("City"), QStringLiteral("cboBox(2)"), QString(35, QLatin1Char('W'))),
        groupRow(QStringLiteral("Email"), QStringLiteral("txtBox(6)"), LongLower),
        groupRow(QStringLiteral("URL"), QStringLiteral("txtBox(7)"), LongLower),
        groupRow(QStringLiteral("TaxID"), QStringLiteral("txtBox(9)"), LongDigits),
        groupRow(QStringLiteral("Miles"), QStringLiteral("txtBox(8)"), QStringLiteral("32767"), true),

        bookingRow(QStringLiteral("Patrons"), QStringLiteral("txtBox(1)"), QStringLiteral("9999"), true,
                   QStringLiteral("Patrons")),
        bookingRow(QStringLiteral("Buses"), QStringLiteral("txtBox(0)"), QStringLiteral("999"), true,
                   QStringLiteral("Buses")),
        bookingRow(QStringLiteral("StayLength"), QStringLiteral("txtBox(12)"), QStringLiteral("999"), true,
                   QStringLiteral("StayLength")),
        bookingRow(QStringLiteral("Nights"), QStringLiteral("txtBox(2)"), QStringLiteral("999"), true,
                   QStringLiteral("Nights"), bookedHotel),
        bookingRow(QStringLiteral("Rooms"), QStringLiteral("txtBox(5)"), QStringLiteral("999"), true,
                   QStringLiteral("Rooms"), hotelRooms),
        // As many paid rooms as comp'd ones.
        bookingRow(QStringLiteral("CompRooms"), QStringLiteral("txtBox(6)"), QStringLiteral("999"), true,
                   QStringLiteral("CompRooms"),
                   [](QWidget *w) {
                       bookedHotel(w);
                       txtBox(w, 5)->setText(QStringLiteral("999"));
                   }),
        bookingRow(QStringLiteral("CompRate"), QStringLiteral("txtBox(4)"), QStringLiteral("999999"), true,
                   QStringLiteral("RoomRate"), bookedHotel),
        // One guest, so that the total commission fits its box.
        bookingRow(QStringLiteral("PaidPerHead"), QStringLiteral("txtBox(8)"), QStringLiteral("99999"), true, QString(),
                   [](QWidget *w) { txtBox(w, 1)->setText(QStringLiteral("1")); }),
        bookingRow(QStringLiteral("LuggageFee"), QStringLiteral("txtBox(3)"), QStringLiteral("99999"), true,
                   QStringLiteral("BagFee"), [](QWidget *w) { chkBox(w, 3)->setChecked(true); }),
        bookingRow(QStringLiteral("DepAmt"), QStringLiteral("txtBox(7)"), QStringLiteral("9999999"), true,
                   QStringLiteral("DepositAmt"), bookedHotel),
        bookingRow(QStringLiteral("NameOnCard"), QStringLiteral("txtBox(11)"), Long, false,
                   QStringLiteral("NameOnCard"), bookedByCard),

        departureRow(QStringLiteral("Patrons"), QStringLiteral("txtBox(0)"), LongDigits, true, QStringLiteral("Patrons")),
        departureRow(QStringLiteral("Buses"), QStringLiteral("txtBox(8)"), QStringLiteral("32767"), true,
                     QStringLiteral("Buses")),
        departureRow(QStringLiteral("Rooms"), QStringLiteral("txtBox(4)"), LongDigits, true, QStringLiteral("Rooms"),
                     departedHotel),
        departureRow(QStringLiteral("CompRooms"), QStringLiteral("txtBox(5)"), LongDigits, true,
                     QStringLiteral("CompRooms"), departedHotel),
        departureRow(QStringLiteral("CompRate"), QStringLiteral("txtBox(6)"), typed(999999.99), true,
                     QStringLiteral("RoomRate"), departedHotel),
        departureRow(QStringLiteral("LuggageFee"), QStringLiteral("txtBagFee"), typed(99999.99), true,
                     QStringLiteral("BagFee")),

        agentRow(QStringLiteral("AgentName"), QStringLiteral("txtBox(0)")),
        agentRow(QStringLiteral("Dept"), QStringLiteral("txtBox(1)")),

        packageRow(QStringLiteral("Package"), QStringLiteral("txtBox(0)"), Long, false),
        packageRow(QStringLiteral("PackageCode"), QStringLiteral("txtBox(1)"), Long, false),
        packageRow(QStringLiteral("PackageValue"), QStringLiteral("txtBox(2)"), QStringLiteral("99999999"), true),

        companyRow(QStringLiteral("TransCo"), QStringLiteral("txtBox(0)"), Long),
        companyRow(QStringLiteral("TransCoAdd1"), QStringLiteral("txtBox(1)"), Long),
        companyRow(QStringLiteral("TransCoCity"), QStringLiteral("txtBox(3)"), Long),
        companyRow(QStringLiteral("TransCoContact"), QStringLiteral("txtBox(5)"), Long),
        companyRow(QStringLiteral("TransCoEmail"), QStringLiteral("txtBox(6)"), LongLower),
    };
    for (const QString &storing : {addCasino, updateCasino}) {
        all << casinoRow(storing, QStringLiteral("CasinoName"), QStringLiteral("txtBox(0)"), Long, false)
            << casinoRow(storing, QStringLiteral("DepAmt"), QStringLiteral("txtBox(25)"), typed(9999999.99), true)
            << casinoRow(storing, QStringLiteral("BagFee"), QStringLiteral("txtBox(24)"), typed(99999.99), true);
    }
    // The package update stores the widest value its own box shows.
    Row value = packageRow(QStringLiteral("PackageValue"), QStringLiteral("txtBox(1)"), typed(99999999.99), true);
    value.name += QStringLiteral(" by frmUpdatePackage");
    value.store = {.window = QStringLiteral("frmUpdatePackage")};
    value.key = QStringLiteral("SELECT 'P3.2'");
    all << value;
    return all << casedRows();
}

} // namespace

class TestSavedAgain : public QObject
{
    Q_OBJECT

    QString m_fixture; // copied for each case

    // Opens the stage's window on the record and presses its save: what
    // the window showed in the value's box first.
    static QPointer<QWidget> open(const Stage &stage, const QString &key)
    {
        QWidget *w = nullptr;
        if (stage.window == QLatin1String("frmPrintContract"))
            w = new frmPrintContract({{QStringLiteral("GroupID"), stage.group},
                                      {QStringLiteral("ConfNo"), key}});
        else
            w = WindowRegistry::load(stage.window);
        if (!w)
            return nullptr;
        w->show();
        if (stage.picksLine)
            selectLine(w, key);
        return w;
    }

    static void closeAll(QPointer<QWidget> &own)
    {
        if (own && own->objectName() == QLatin1String("frmPrintContract"))
            delete own.data();
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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

    void savedAgainUnchanged_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("shown");
        const QList<Row> all = rows();
        for (int r = 0; r < all.size(); ++r) {
            // A value no other window saves again is only stored (or refused).
            if (all.at(r).shows.isEmpty())
                QTest::newRow(qPrintable(all.at(r).name)) << r << -1;
            for (int s = 0; s < all.at(r).shows.size(); ++s)
                QTest::newRow(qPrintable(all.at(r).name + QStringLiteral(", saved in ")
                                         + all.at(r).shows.at(s).stage.window))
                    << r << s;
        }
    }

    void savedAgainUnchanged()
    {
        QFETCH(int, row);
        QFETCH(int, shown);
        const Row target = rows().at(row);

        TestEnv env;
        const QString file = Schema::filePath(env.dataDir());
        QVERIFY(QFile::copy(m_fixture, file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        DataComponent::setDatabaseFile(file);
        MsgBox::Script::respond(AppTestKit::answerAsUser);
        Printing::Script::divertTo(env.printDir());

        // Stored with the widest value.
        const QString fixedKey = target.key.startsWith(QLatin1String("SELECT '"))
                                     ? DbProbe::value(file, target.key).toString()
                                     : QString();
        QPointer<QWidget> w = open(target.store, fixedKey);
        QVERIFY(w);
        target.store.fill(w);
        QLineEdit *line = AppTestKit::lineOf(child(w, target.box));
        QVERIFY(line);
        const QString refused = target.refused.contains(QLatin1String("%1"))
                                    ? target.refused.arg(EntryForm::nameOf(child(w, target.box)))
                                    : target.refused;
        line->clear();
        line->insert(target.text); // as typed: a box with a limit stops the typing there
        const QString kept = line->text();
        if (target.whole)
            QCOMPARE(kept, target.text);
        MsgBox::Script::clearShown();
        click(w, target.store.act);
        closeAll(w);
        const QString key = target.key.isEmpty() ? QString() : DbProbe::value(file, target.key).toString();
        const QVariantList binds = key.isEmpty() ? QVariantList() : QVariantList{key};
        if (!target.refused.isEmpty()) {
            QCOMPARE(refusals(), QStringList{refused});
            if (!key.isEmpty() || target.key.isEmpty()) {
                const QString there = DbProbe::value(file, target.read.arg(target.column), binds).toString();
                QVERIFY2(there != kept && there != kept.toUpper(), qPrintable(QStringLiteral("stored \"%1\"").arg(there)));
            }
            QCOMPARE(logText(), QString());
            return;
        }
        const QVariant stored = DbProbe::value(file, target.read.arg(target.column), binds);
        if (!target.storedAs.isEmpty())
            QVERIFY2(stored.toString() == target.storedAs,
                     qPrintable(QStringLiteral("stored \"%1\" for \"%2\": %3").arg(stored.toString(), kept, said())));
        else if (target.figure)
            QVERIFY2(stored.toDouble() == EntryForm::valueOf(kept),
                     qPrintable(QStringLiteral("stored %1 for \"%2\": %3").arg(stored.toString(), kept, said())));
        else
            QVERIFY2(stored.toString().compare(kept, Qt::CaseInsensitive) == 0,
                     qPrintable(QStringLiteral("stored \"%1\" for \"%2\": %3").arg(stored.toString(), kept, said())));

        if (shown < 0) {
            QCOMPARE(logText(), QString());
            return;
        }

        // Saved again in the window that shows it, nothing changed.
        const Shown show = target.shows.at(shown);
        w = open(show.stage, key);
        QVERIFY(w);
        show.stage.fill(w);
        MsgBox::Script::clearShown();
        click(w, show.stage.act);
        closeAll(w);
        for (const MsgBox::Box &box : MsgBox::Script::shown())
            QVERIFY2(!refusal(box), qPrintable(box.text));
        if (show.saved.isEmpty())
            QVERIFY2(!MsgBox::Script::shown().isEmpty(), "the save asked nothing");
        else
            QVERIFY2(DbProbe::count(file, show.saved, binds) == 1, qPrintable(QStringLiteral("nothing saved: ") + said()));
        const QString read = show.read.isEmpty() ? target.read : show.read;
        const QString column = show.column.isEmpty() ? target.column : show.column;
        const QVariant again = DbProbe::value(file, read.arg(column), binds);
        QVERIFY2(again == stored || (target.figure && again.toDouble() == stored.toDouble()),
                 qPrintable(QStringLiteral("%1 became %2: %3").arg(stored.toString(), again.toString(), said())));
        QCOMPARE(logText(), QString());
    }
};

QTEST_MAIN(TestSavedAgain)
#include "test_savedAgain.moc"
