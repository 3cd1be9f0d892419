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
#include "AppTestKit.h"
#include "app/Modules.h"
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
    QList<Shown> shows;
};

const QString Long = QString(60, QLatin1Char('W'));
const QString LongLower = QString(60, QLatin1Char('w'));
const QString LongDigits = QString(60, QLatin1Char('9'));

// A refusal: a message with only an OK button that warns.
bool refusal(const MsgBox::Box &box)
{
    return box.buttons == MsgBox::Buttons::Ok
           && (box.icon == MsgBox::Icon::Exclamation || box.icon == MsgBox::Icon::Critical);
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
    return all;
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
            w = new frmPrintContract({{QStringLiteral("GroupID"), Fixture::Ids::SunsetSeniors},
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
        for (int r = 0; r < all.size(); ++r)
            for (int s = 0; s < all.at(r).shows.size(); ++s)
                QTest::newRow(qPrintable(all.at(r).name + QStringLiteral(", saved in ")
                                         + all.at(r).shows.at(s).stage.window))
                    << r << s;
    }

    void savedAgainUnchanged()
    {
        QFETCH(int, row);
        QFETCH(int, shown);
        const Row target = rows().at(row);
        const Shown show = target.shows.at(shown);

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
        const QVariant stored = DbProbe::value(file, target.read.arg(target.column), binds);
        if (target.figure)
            QVERIFY2(stored.toDouble() == EntryForm::valueOf(kept),
                     qPrintable(QStringLiteral("stored %1 for \"%2\": %3").arg(stored.toString(), kept, said())));
        else
            QVERIFY2(stored.toString().compare(kept, Qt::CaseInsensitive) == 0,
                     qPrintable(QStringLiteral("stored \"%1\" for \"%2\": %3").arg(stored.toString(), kept, said())));

        // Saved again in the window that shows it, nothing changed.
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
