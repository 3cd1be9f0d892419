// The group update window: its lists, the row click, the rules, the save
// with its record, data sheet and failures, Clear, the two menu entries,
// and a look at the window.
#include "groups/GroupsModule.h"
#include "GroupTestKit.h"
#include "reports/ReportsModule.h"

#include "groups/frmUpdateGroup.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "platform/System.h"
#include "reports/engine/DataReport.h"
#include "shared/ErrorLog.h"
#include "shared/Format.h"
#include "shell/EntryForm.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/LocaleForms.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace GroupTestKit;
using Setup = std::function<void(QWidget *)>;
// The Setup std::function must be a registered metatype before QTest::addColumn<Setup> can carry
// it as a data column.
Q_DECLARE_METATYPE(Setup)

namespace {

// This key is the group clicked, changed or deleted in most of the tests below.
const QString kSunset = Fixture::Ids::SunsetSeniors;

// Wraps one update window for a test: the window owns the form and reaches its children by object
// name, e.g. option(1) looks up "optButton(1)".
struct Window
{
    std::unique_ptr<frmUpdateGroup> w;
    explicit Window(const QString &file)
    {
        // The database file is set before the form is built, because the form's load already reads
        // it inside this constructor; lockedDatabaseIsSaidOnce sees the load's failure during
        // construction.
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<frmUpdateGroup>();
        showActive(w.get());
    }
    frmUpdateGroup *operator->() const { return w.get(); }
    QWidget *get() const { return w.get(); }
    QTreeWidget *list() const { return child<QTreeWidget>(w.get(), QStringLiteral("lvBusCo")); }
    QLabel *label(const char *name) const { return child<QLabel>(w.get(), QString::fromLatin1(name)); }
    // Option 0 is the bus choice, checked by default. Option 1 is the air choice, which saves as
    // Junket AIR.
    QRadioButton *option(int i) const { return child<QRadioButton>(w.get(), QStringLiteral("optButton(%1)").arg(i)); }
    QTextEdit *notes() const { return child<QTextEdit>(w.get(), QStringLiteral("rtBox")); }
    void click(const QString &key) const { clickLine(list(), key); }
};

// The standard fixture with one column of Sunset Seniors changed.
QString fixtureWith(const TestEnv &env, const QString &set, const QVariant &value)
{
    // Every change starts from a fresh standard fixture with today's dates.
    const QString file = Fixture::build(env.dataDir(), Clock::today());
    // An empty column name leaves the fixture as built. Otherwise the name is put into the SQL
    // text and the value is bound, so a null QVariant writes NULL.
    if (!set.isEmpty())
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblMain SET %1 = ? WHERE GroupID = ?").arg(set),
                                   {value, kSunset});
    return file;
}

} // namespace

class TestUpdateGroup : public QObject
{
    Q_OBJECT

private slots:
    // The reports are registered once, before any test, so the data sheet can print in
    // printAndAnother.
    void initTestCase() { registerReports(); }

    // This runs after every test function and after every data row. It drops the data access and
    // the report, so nothing from one test's database stays for the next.
    void cleanup()
    {
        DataAccess.reset();
        DataReport::release();
    }

    // The lists in their order (agents alphabetical), every group with its
    // next open visit, nothing chosen but "Bus Group".
    void loadFillsTheLists()
    {
        TestEnv env;
        // Bea Adams is added so that the agent list must place her second, by name, not by key or
        // by order of insertion.
        Fixture::Writer(Fixture::build(env.dataDir(), Clock::today()))
            .add(Fixture::Agent{.id = QStringLiteral("A8"), .name = QStringLiteral("Bea Adams")});
        Window win(Schema::filePath(env.dataDir()));
        QCOMPARE(win->windowTitle(), QStringLiteral("Update Group Records"));
        const QStringList states = items(cboBox(win.get(), 0));
        // The 62 US states fill indexes 0 to 61; "-Canada-" at 62 heads the provinces, which start
        // with AB.
        QCOMPARE(states.at(62), QStringLiteral("-Canada-"));
        QCOMPARE(states.at(63), QStringLiteral("AB"));
        QCOMPARE(items(cboBox(win.get(), 1)),
                 (QStringList{"Ann Ito", "Bea Adams", "Maria Lopez", "Tom Becker", "UNASSIGNED"}));
        QCOMPARE(items(cboBox(win.get(), 5)).first(), QStringLiteral("UNDECIDED"));
        // None of the seven combo boxes, 0 to 6, starts with an entry chosen.
        for (int i = 0; i <= 6; ++i)
            QCOMPARE(cboBox(win.get(), i)->currentIndex(), -1);
        QVERIFY(win.option(0)->isChecked());
        QCOMPARE(win.list()->columnCount(), 32);
        QCOMPARE(win.list()->topLevelItemCount(), 6);
        const QStringList sunset = ListViewFill::rowTexts(win->list()->rowWithKey(kSunset));
        // Column 7 joins the area code and the number into one telephone.
        QCOMPARE(sunset.at(7), QStringLiteral("702-555-0100"));
        // Column 24 shows the date 200 days ahead in ReportFormat::shortDate form, the same date
        // the click puts in lblInsExp.
        QCOMPARE(sunset.at(24), ReportFormat::shortDate(Clock::today().addDays(200)));
        QCOMPARE(sunset.at(27), QStringLiteral("8.4"));
        QCOMPARE(win.label("lblID")->text(), QString());
        // A normal load shows no message box at all.
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // Every input from the stored group; the focus on the name.
    void clickCopiesTheGroup()
    {
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), Clock::today()));
        QWidget *w = win.get();
        // A click selects the list row by Sunset's key; lblID then holds that key.
        win.click(kSunset);
        QCOMPARE(win.label("lblID")->text(), kSunset);
        QCOMPARE(txtBox(w, 0)->text(), QStringLiteral("Sunset Seniors Club"));
        QCOMPARE(txtBox(w, 1)->text(), QStringLiteral("Ruth Miller"));
        QCOMPARE(txtBox(w, 4)->text(), QStringLiteral("Las Vegas"));
        QCOMPARE(cboBox(w, 0)->currentText(), QStringLiteral("NV"));
        // The area code and the number are joined in the telephone mask.
        QCOMPARE(mskBox(w, 0)->text(), QStringLiteral("702-555-0100"));
        QCOMPARE(txtBox(w, 11)->text(), QStringLiteral("120"));
        QCOMPARE(cboBox(w, 1)->currentText(), QStringLiteral("Maria Lopez"));
        QCOMPARE(cboBox(w, 2)->currentText(), QStringLiteral("Day Trip"));
        QCOMPARE(cboBox(w, 3)->currentText(), QStringLiteral("Tuesday"));
        QCOMPARE(cboBox(w, 4)->currentText(), QStringLiteral("Morning"));
        QCOMPARE(cboBox(w, 5)->currentText(), QStringLiteral("Desert Sun Coaches"));
        QCOMPARE(cboBox(w, 6)->currentText(), QStringLiteral("Weekly"));
        // The expiry label shows the group's own date, 200 days ahead.
        QCOMPARE(win.label("lblInsExp")->text(), ReportFormat::shortDate(Clock::today().addDays(200)));
        QVERIFY(chkBox(w, 0)->isChecked());
        QVERIFY(chkBox(w, 1)->isChecked());
        QVERIFY(!chkBox(w, 3)->isChecked());
        QVERIFY(win.option(0)->isChecked());
        // The focus goes to the name, with the cursor after its last character.
        QCOMPARE(focusName(), QStringLiteral("txtBox(0)"));
        QCOMPARE(txtBox(w, 0)->cursorPosition(), txtBox(w, 0)->text().size());
    }

    void clickShows_data()
    {
        // Each row names a column of Sunset's row, the value written into it, and a check run on
        // the window after the click.
        QTest::addColumn<QString>("set");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Setup>("check");
        const auto taxColour = [](const QColor &colour) {
            return Setup([colour](QWidget *w) { QCOMPARE(txtBox(w, 10)->palette().color(QPalette::Text), colour); });
        };
        const auto inactive = [](bool checked) {
            return Setup([checked](QWidget *w) {
                QCOMPARE(chkBox(w, 3)->isChecked(), checked);
                QCOMPARE(EntryForm::captionColour(chkBox(w, 3)), checked ? EntryForm::Red : FocusColours::Black);
            });
        };
        const auto air = [](bool chosen) {
            return Setup([chosen](QWidget *w) {
                QCOMPARE(child<QRadioButton>(w, QStringLiteral("optButton(1)"))->isChecked(), chosen);
            });
        };
        const auto expired = [](bool shown, const QColor &colour) {
            return Setup([shown, colour](QWidget *w) {
                QCOMPARE(child<QLabel>(w, QStringLiteral("lblInsNotice"))->isVisible(), shown);
                QCOMPARE(FocusColours::foreColour(child<QLabel>(w, QStringLiteral("lblInsExp"))), colour);
            });
        };
        // Only the lowercase text marks the tax number red. The uppercase text with its leading
        // blank, and a real number, both stay black.
        QTest::newRow("tax id in small letters") << "TaxID" << QVariant("no tax number") << taxColour(EntryForm::Red);
        QTest::newRow("tax id with its blank") << "TaxID" << QVariant(" NO TAX NUMBER") << taxColour(FocusColours::Black);
        QTest::newRow("a tax number") << "TaxID" << QVariant("12-3456789") << taxColour(FocusColours::Black);
        // Only "yes" in lowercase checks the inactive box and reddens its caption; "YES" leaves it
        // unchecked.
        QTest::newRow("active yes") << "Active" << QVariant("yes") << inactive(true);
        QTest::newRow("active YES") << "Active" << QVariant("YES") << inactive(false);
        // "bus" and an empty Junket both select the air option; only "BUS" leaves the bus option
        // chosen.
        QTest::newRow("junket bus") << "Junket" << QVariant("bus") << air(true);
        QTest::newRow("junket empty") << "Junket" << QVariant("") << air(true);
        QTest::newRow("junket BUS") << "Junket" << QVariant("BUS") << air(false);
        // An expiry of today counts as expired: the notice is shown and the date is red. Tomorrow
        // hides the notice. No date shows the notice but leaves the date black.
        QTest::newRow("expires today") << "InsExpires" << QVariant(0) << expired(true, EntryForm::Red);
        QTest::newRow("expires tomorrow") << "InsExpires" << QVariant(1) << expired(false, FocusColours::Black);
        QTest::newRow("no expiry") << "InsExpires" << QVariant() << expired(true, FocusColours::Black);
        QTest::newRow("notes as stored") << "Notes" << QVariant("Insurance has expired\ncall Ruth")
                                         << Setup([](QWidget *w) {
                                                QCOMPARE(child<QTextEdit>(w, QStringLiteral("rtBox"))->toPlainText(),
                                                         QStringLiteral("Insurance has expired\ncall Ruth"));
                                            });
        // A stored agent who is not in the list leaves the agent box with nothing chosen.
        QTest::newRow("agent no longer listed") << "Agent" << QVariant("Gone Agent")
                                                << Setup([](QWidget *w) { QCOMPARE(cboBox(w, 1)->currentIndex(), -1); });
        // With no area code the mask shows only its separators, "--".
        QTest::newRow("telephone off the mask") << "AreaCode" << QVariant()
                                                << Setup([](QWidget *w) { QCOMPARE(mskBox(w, 0)->text(), QStringLiteral("--")); });
    }

    // (An expiry is given in days from today.)
    void clickShows()
    {
        QFETCH(QString, set);
        QFETCH(QVariant, value);
        QFETCH(Setup, check);
        TestEnv env;
        // Expiry rows carry days from today and are turned into a date here; a null value stays
        // null and writes NULL.
        if (set == QLatin1String("InsExpires") && value.isValid())
            value = Clock::today().addDays(value.toInt());
        Window win(fixtureWith(env, set, value));
        win.click(kSunset);
        check(win.get());
    }

    // A second group after an expired one: nothing of the first stays.
    void secondClickReplacesAll()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // The fax check below shows the row changed here is the one clicked as ValleyBingo. Its
        // notes, fax and lowercase tax text must not carry over to the next group.
        Fixture::Writer(file).exec(QStringLiteral("UPDATE tblMain SET Notes = 'first notes', Fax = '702-555-0199', "
                                                  "TaxID = 'no tax number' WHERE GroupID = 'B5.34'"));
        Window win(file);
        QWidget *w = win.get();
        win.click(Fixture::Ids::ValleyBingo);
        // The notice shows for the first group, so the second click must be the one that hides it.
        QVERIFY(win.label("lblInsNotice")->isVisible());
        QCOMPARE(mskBox(w, 1)->text(), QStringLiteral("702-555-0199"));
        win.click(Fixture::Ids::MapleLeaf);
        QVERIFY(!win.label("lblInsNotice")->isVisible());
        QCOMPARE(FocusColours::foreColour(win.label("lblInsExp")), FocusColours::Black);
        QCOMPARE(win.notes()->toPlainText(), QString());
        // The fax mask is emptied to its separators, not left with the first group's number.
        QCOMPARE(mskBox(w, 1)->text(), QStringLiteral("--"));
        QCOMPARE(txtBox(w, 10)->palette().color(QPalette::Text), FocusColours::Black);
        QCOMPARE(cboBox(w, 0)->currentText(), QStringLiteral("ON"));
        QVERIFY(!chkBox(w, 3)->isChecked());
    }

    // Companies of one name: the group's own, by its key.
    void companyByItsKey()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        {
            Fixture::Writer w(file);
            // A second company with the same name but key 10, insured for 50 days.
            w.add(Fixture::Company{.id = QStringLiteral("10"), .name = QStringLiteral("Canyon Express"),
                                   .insEnds = Clock::today().addDays(50)});
            w.exec(QStringLiteral("UPDATE tblMain SET TransCoID = '10', TransCo = 'Canyon Express' WHERE GroupID = ?"),
                   {kSunset});
        }
        Window win(file);
        win.click(kSunset);
        QComboBox *company = cboBox(win.get(), 5);
        // The combo box chooses the entry by the key stored under TransCoIdRole, not by the name,
        // which two entries share.
        QCOMPARE(company->currentData(ListLoaders::TransCoIdRole).toString(), QStringLiteral("10"));
        // The group's own date, not the company's; a company picked gives its date.
        QCOMPARE(win->insuranceExpires(), Clock::today().addDays(200));
        // Picking a company takes that company's date: Blue Line ended 10 days ago, so the label
        // turns red.
        pick(company, QStringLiteral("Blue Line Motorcoach"));
        QCOMPARE(win->insuranceExpires(), Clock::today().addDays(-10));
        QCOMPARE(FocusColours::foreColour(win.label("lblInsExp")), EntryForm::Red);
    }

    void rules_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row breaks one rule in Sunset's otherwise valid inputs. It gives the message, with
        // its trailing blanks, and the name of the widget that must get the focus.
        const auto text = [](int i, const QString &value) {
            return Setup([i, value](QWidget *w) { txtBox(w, i)->setText(value); });
        };
        // The blanks are trimmed, leaving "ab", which is too short for a name. The rules slot
        // checks that the trimmed text is written back into the box.
        QTest::newRow("name of two letters in blanks") << text(0, "  ab  ") << "Enter a valid Group Name.  " << "txtBox(0)";
        QTest::newRow("contact") << text(1, "Al") << "Enter the Group Contact's name." << "txtBox(1)";
        // A ZIP+4 code is refused.
        QTest::newRow("ZIP+4") << text(5, "89101-1234") << "Enter a valid Postal ZIP code.  " << "txtBox(5)";
        QTest::newRow("tax form but no number")
            << Setup([](QWidget *w) {
                   chkBox(w, 1)->setChecked(true);
                   txtBox(w, 10)->setText(QStringLiteral(" NO TAX NUMBER"));
               })
            << "You have checked Tax Form On File but Tax No. shows \"NO TAX NUMBER\"  " << "txtBox(10)";
        QTest::newRow("miles 12a") << text(11, "12a") << "1-Way Miles must be a number!  " << "txtBox(11)";
        // 2.5 is typed in the locale's own form, so the check is against a number that is not
        // whole, not against a malformed one.
        QTest::newRow("miles 2.50") << text(11, LocaleForms::typed(2.5))
                                    << "Enter 1-Way Miles as a whole number of zero or more.  " << "txtBox(11)";
        // "-Canada-" only heads the provinces and cannot be chosen as a state.
        QTest::newRow("-Canada-") << Setup([](QWidget *w) { pick(cboBox(w, 0), QStringLiteral("-Canada-")); })
                                  << "Please reselect the State or Province" << "cboBox(0)";
        QTest::newRow("no schedule") << Setup([](QWidget *w) { cboBox(w, 6)->setCurrentIndex(-1); })
                                     << "Select a Schedule.  " << "cboBox(6)";
        QTest::newRow("half a telephone")
            << Setup([](QWidget *w) {
                   mskBox(w, 0)->clear();
                   // Eight of the ten digits count as half a telephone, which is refused; an empty
                   // mask is allowed.
                   QTest::keyClicks(mskBox(w, 0), QStringLiteral("70255501"));
               })
            << "Enter a complete Telephone number or none.  " << "mskBox(0)";
        QTest::newRow("half a fax")
            << Setup([](QWidget *w) {
                   mskBox(w, 1)->clear();
                   QTest::keyClicks(mskBox(w, 1), QStringLiteral("702"));
               })
            << "Enter a complete Fax number or none.  " << "mskBox(1)";
    }

    // After Yes to the question: the first message and the focus; nothing written.
    void rules()
    {
        QFETCH(Setup, setup);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        const QVariantMap before = groupRow(file, kSunset);
        Window win(file);
        win.click(kSunset);
        setup(win.get());
        // Yes answers the question, and Ok closes the rule's message. There must be exactly these
        // two boxes, so the save stops at the first broken rule.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.first().text, QStringLiteral("Is all the information correct?   "));
        // The question's default button is 1.
        QCOMPARE(shown.first().defaultButton, 1);
        QTEST(shown.last().text, "message");
        QCOMPARE(shown.last().icon, MsgBox::Icon::Exclamation);
        QTEST(focusName(), "focus");
        // Sunset's whole row is unchanged, and the hourglass cursor is gone after the refusal.
        QCOMPARE(groupRow(file, kSunset), before);
        QVERIFY(!Cursor::isHourglass());
        if (QTest::currentDataTag() == QLatin1String("name of two letters in blanks"))
            QCOMPARE(txtBox(win.get(), 0)->text(), QStringLiteral("ab"));
    }

    void expiredInsurance_data()
    {
        QTest::addColumn<QString>("company");
        // In the standard fixture Canyon Express is insured until today, which counts as expired.
        // UNDECIDED has no end date.
        QTest::newRow("insured until today") << "Canyon Express";
        QTest::newRow("no end date") << "UNDECIDED";
    }

    // "Insurance Current" with an expiry of today or none: a beep, the
    // critical box with its title; the focus stays.
    void expiredInsurance()
    {
        QFETCH(QString, company);
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        Window win(file);
        win.click(kSunset);
        pick(cboBox(win.get(), 5), company);
        // The focus is put on the Save button first, so the check below proves that the warning
        // leaves it there.
        child<QPushButton>(win.get(), QStringLiteral("cmdSave"))->setFocus();
        const int beeps = Sound::beeps();
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        // The warning beeps exactly once.
        QCOMPARE(Sound::beeps(), beeps + 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        QCOMPARE(box.title, QStringLiteral("EXPIRED INSURANCE WARNING"));
        QCOMPARE(box.text, GroupUpdateRules::Expired);
        QCOMPARE(focusName(), QStringLiteral("cmdSave"));
        // Desert Sun's key 4 is still stored, so the expired choice was not saved.
        QCOMPARE(groupRow(file, kSunset).value(QStringLiteral("TransCoID")).toString(), QStringLiteral("4"));
    }

    // The row holds the inputs by the save's rules; the totals, the visits
    // and the next visit stay. No to printing and to another closes.
    void saveWritesTheGroup()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        const QVariantMap before = groupRow(file, kSunset);
        const QList<int> history = historyCounts(file);
        Window win(file);
        QWidget *w = win.get();
        win.click(kSunset);
        // Each input below tests one rule of the save: the case of each field, the trimmed tax
        // text, the telephone split, the agent's key, the schedule's trips, the company key and
        // the junket.
        txtBox(w, 4)->setText(QStringLiteral("reno"));
        txtBox(w, 5)->setText(QStringLiteral("k1a0b1"));
        txtBox(w, 8)->setText(QStringLiteral("Ruth@Example.COM"));
        txtBox(w, 9)->setText(QStringLiteral("WWW.Club.ORG"));
        txtBox(w, 10)->setText(QStringLiteral(" NO TAX NUMBER"));
        chkBox(w, 1)->setChecked(false);
        chkBox(w, 3)->setChecked(true);
        mskBox(w, 0)->clear();
        QTest::keyClicks(mskBox(w, 0), QStringLiteral("7755550199"));
        pick(cboBox(w, 1), QStringLiteral("Ann Ito"));
        pick(cboBox(w, 6), QStringLiteral("Monthly"));
        pick(cboBox(w, 5), QStringLiteral("UNDECIDED"));
        chkBox(w, 0)->setChecked(false);
        w->findChild<QRadioButton *>(QStringLiteral("optButton(1)"))->setChecked(true);
        txtBox(w, 11)->clear();
        // Yes saves. No declines printing, and No declines another record, which closes the
        // window.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::No});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1).text, QStringLiteral("Record Saved\n\nPrint the updated data sheet? "));
        // Both later questions default to button 2.
        QCOMPARE(shown.at(1).defaultButton, 2);
        QCOMPARE(shown.at(2).text, QStringLiteral("Update another record? "));
        QCOMPARE(shown.at(2).defaultButton, 2);
        QVERIFY(!win->isVisible());

        const QVariantMap row = groupRow(file, kSunset);
        // City and ZIP are stored in upper case, email and URL in lower case, and the tax text
        // trimmed. The ten digits split into area code 775 and number 555-0199. Ann Ito gives key
        // A6, Monthly gives 12 trips a year, UNDECIDED gives key 0000 with no expiry, option 1
        // gives AIR, and empty miles give 0.
        const QList<std::pair<const char *, QVariant>> expected = {
            {"City", "RENO"}, {"Zip", "K1A0B1"}, {"Email", "ruth@example.com"}, {"URL", "www.club.org"},
            {"TaxID", "NO TAX NUMBER"}, {"W9", "NO"}, {"Active", "NO"}, {"Reserve", "YES"}, {"AreaCode", 775},
            {"Phone1", "555-0199"}, {"Agent", "Ann Ito"}, {"AgentID", "A6"}, {"Schedule", "Monthly"},
            {"TripsPerYear", 12}, {"TransCoID", "0000"}, {"Insurance", "NO"}, {"Junket", "AIR"}, {"Miles", 0},
        };
        for (const auto &[field, value] : expected)
            QCOMPARE(row.value(QString::fromLatin1(field)).toString(), value.toString());
        QVERIFY(row.value(QStringLiteral("InsExpires")).isNull());
        // The totals, trips and visit fields are not inputs of this window and must keep their
        // stored values.
        for (const char *kept : {"Trips", "TotalCoinIn", "TotalPaidPerHead", "LastVisit", "NextVisit", "Leisure"})
            QCOMPARE(row.value(QString::fromLatin1(kept)), before.value(QString::fromLatin1(kept)));
        // The history tables gain no rows from an update.
        QCOMPARE(historyCounts(file), history);
    }

    // A telephone the mask cannot show, left alone, is written back as stored.
    void untouchedTelephoneStays()
    {
        TestEnv env;
        // AreaCode is NULL, so the mask shows only "--"; saving must not turn that into a new
        // empty telephone.
        const QString file = fixtureWith(env, QStringLiteral("AreaCode"), QVariant());
        Window win(file);
        win.click(kSunset);
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::No});
        win->cmdSave_Click();
        const QVariantMap row = groupRow(file, kSunset);
        QVERIFY(row.value(QStringLiteral("AreaCode")).isNull());
        QCOMPARE(row.value(QStringLiteral("Phone1")).toString(), QStringLiteral("555-0100"));
    }

    // No to the question: no rule, nothing written.
    void noToTheQuestion()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        const QVariantMap before = groupRow(file, kSunset);
        Window win(file);
        win.click(kSunset);
        // " x " would break the name rule, but No stops the save before any rule runs: the single
        // box is the question, and the text is not trimmed.
        txtBox(win.get(), 0)->setText(QStringLiteral(" x "));
        MsgBox::Script::answer(MsgBox::Answer::No);
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(txtBox(win.get(), 0)->text(), QStringLiteral(" x "));
        QCOMPARE(groupRow(file, kSunset), before);
    }

    void nothingSelected_data()
    {
        QTest::addColumn<bool>("clickThenClear");
        QTest::newRow("before any click") << false;
        QTest::newRow("after Clear") << true;
    }

    // Only the warning; Clear empties the inputs and the selection.
    void nothingSelected()
    {
        QFETCH(bool, clickThenClear);
        TestEnv env;
        Window win(Fixture::build(env.dataDir(), Clock::today()));
        // Clear must empty the inputs, the expiry label and the notice, keep all 6 groups listed
        // and put the focus on the list. A save after it then behaves as if nothing was clicked.
        if (clickThenClear) {
            win.click(Fixture::Ids::ValleyBingo);
            win->cmdClear_Click();
            QCOMPARE(txtBox(win.get(), 0)->text(), QString());
            QCOMPARE(win.label("lblInsExp")->text(), QString());
            QVERIFY(!win.label("lblInsNotice")->isVisible());
            QCOMPARE(win.list()->topLevelItemCount(), 6);
            QCOMPARE(focusName(), QStringLiteral("lvBusCo"));
        }
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        win->cmdSave_Click();
        // The warning is the only box; the confirmation question is not asked.
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("No record has been selected!  \nClick on a record to select it.  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
    }

    // Yes to print: the data sheet of the key; Yes to another: an empty
    // window, no selection, the list read again.
    void printAndAnother()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        Window win(file);
        win.click(kSunset);
        txtBox(win.get(), 0)->setText(QStringLiteral("Sunset Seniors League"));
        // Three Yes answers: save, print, and another record.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Yes});
        win->cmdSave_Click();
        QCOMPARE(Printing::Script::printedTitles(), QStringList{QStringLiteral("Group Update Data Sheet")});
        // The printed sheet holds the new name, so it was made from the saved data.
        const QString sheet = pdfText(Printing::Script::printedFiles().first());
        QVERIFY2(sheet.contains(QLatin1String("Sunset Seniors League")), qPrintable(sheet));
        QVERIFY(win->isVisible());
        QCOMPARE(txtBox(win.get(), 0)->text(), QString());
        QCOMPARE(win.label("lblID")->text(), QString());
        // Column 1 of the list shows the new name, so the list was read again after the save.
        QCOMPARE(ListViewFill::rowTexts(win->list()->rowWithKey(kSunset)).at(1), QStringLiteral("Sunset Seniors League"));
    }

    // No printer: reported in the window's box (no log entry), then the
    // question of another; stored once.
    void printFailure()
    {
        TestEnv env;
        // With true the printing goes to the test's print folder and fails there.
        Printing::Script::divertTo(env.printDir(), true);
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        Window win(file);
        win.click(kSunset);
        // Yes, Yes to print, Ok to the failure box, and No to another record.
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Yes, MsgBox::Answer::Ok, MsgBox::Answer::No});
        win->cmdSave_Click();
        const QList<MsgBox::Box> shown = MsgBox::Script::shown();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.at(2).icon, MsgBox::Icon::Critical);
        // The failure box ends with the module and the procedure, cmdSave.
        QVERIFY2(shown.at(2).text.endsWith(QLatin1String("\nSee the Update Group Records module\nProcedure: cmdSave")),
                 qPrintable(shown.at(2).text));
        QCOMPARE(shown.at(3).text, QStringLiteral("Update another record? "));
        // The print failure is shown in the box but writes no error log file.
        QVERIFY(!QFile::exists(ErrorLog::path()));
    }

    // The group deleted meanwhile: refused, the inputs kept, the list read again.
    void groupGoneMeanwhile()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        Window win(file);
        win.click(kSunset);
        // The row is deleted through a separate writer after the click, while the window still
        // holds the group.
        Fixture::Writer(file).exec(QStringLiteral("DELETE FROM tblMain WHERE GroupID = ?"), {kSunset});
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
        win->cmdSave_Click();
        QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This transaction was canceled! ")));
        QVERIFY(win->isVisible());
        QCOMPARE(txtBox(win.get(), 0)->text(), QStringLiteral("Sunset Seniors Club"));
        // The list is read again and shows 5 groups; lblID is cleared, but the typed inputs stay.
        QCOMPARE(win.list()->topLevelItemCount(), 5);
        QCOMPARE(win.label("lblID")->text(), QString());
        QVERIFY(Printing::Script::printedFiles().isEmpty());
    }

    // Another copy of the program reassigns the group's agent while the
    // window holds it: the contact typed here is refused, the reassignment
    // stays, the list shows it; the inputs stay, and so does the refusal
    // until the group is clicked again, which reads it afresh.
    void groupChangedMeanwhile()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        Window win(file);
        win.click(kSunset);
        QCOMPARE(cboBox(win.get(), 1)->currentText(), QStringLiteral("Maria Lopez"));
        txtBox(win.get(), 1)->setText(QStringLiteral("Rita Moreno"));
        // A second DataComponent on the same file moves Maria Lopez's groups to Ann Ito, key A6,
        // while the window still shows Maria Lopez.
        QVERIFY(DataComponent(file).ReassignAgent(QStringLiteral("Maria Lopez"), QStringLiteral("Ann Ito"),
                                                  QStringLiteral("A6")));
        const QVariantMap reassigned = groupRow(file, kSunset);
        // The agent's column in the list.
        const int agentColumn = 12;
        // Saving twice shows that the refusal stays: without a new click the window keeps
        // refusing.
        for (int attempt = 0; attempt < 2; ++attempt) {
            MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::Ok});
            win->cmdSave_Click();
            QCOMPARE(MsgBox::Script::last().text, changedMeanwhile(QStringLiteral("This transaction was canceled! ")));
            QCOMPARE(groupRow(file, kSunset), reassigned);
            QCOMPARE(txtBox(win.get(), 1)->text(), QStringLiteral("Rita Moreno"));
            QCOMPARE(win.label("lblID")->text(), kSunset);
            // The list already shows Ann Ito after a refusal, even though the agent box still says
            // Maria Lopez.
            QCOMPARE(ListViewFill::rowTexts(win->list()->rowWithKey(kSunset)).at(agentColumn), QStringLiteral("Ann Ito"));
        }
        // A new click reads the group afresh, after which the same contact saves and the
        // reassignment stays.
        win.click(kSunset);
        QCOMPARE(cboBox(win.get(), 1)->currentText(), QStringLiteral("Ann Ito"));
        txtBox(win.get(), 1)->setText(QStringLiteral("Rita Moreno"));
        MsgBox::Script::answers({MsgBox::Answer::Yes, MsgBox::Answer::No, MsgBox::Answer::No});
        win->cmdSave_Click();
        const QVariantMap saved = groupRow(file, kSunset);
        QCOMPARE(saved.value(QStringLiteral("Contact")).toString(), QStringLiteral("Rita Moreno"));
        QCOMPARE(saved.value(QStringLiteral("Agent")).toString(), QStringLiteral("Ann Ito"));
        QCOMPARE(saved.value(QStringLiteral("AgentID")).toString(), QStringLiteral("A6"));
    }

    // Another program holds the database locked while the window loads: the
    // lists wait once, then the failure is logged and said in one common
    // box; the window stays open with nothing listed.
    void lockedDatabaseIsSaidOnce()
    {
        TestEnv env;
        const QString file = Fixture::build(env.dataDir(), Clock::today());
        // A second SQLite connection, named "other program", stands in for another program holding
        // the file.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        {
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // BEGIN EXCLUSIVE locks the file, so the window's load cannot read it.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            MsgBox::Script::answers({MsgBox::Answer::Ok});
            Window win(file);
            const QList<MsgBox::Box> shown = MsgBox::Script::shown();
            // A single critical box ending with Form_Load, even though the window fills several
            // lists.
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().icon, MsgBox::Icon::Critical);
            QVERIFY2(shown.first().text.endsWith(QLatin1String("\nProcedure: Form_Load")), qPrintable(shown.first().text));
            QVERIFY(logText().contains(QLatin1String("Update Group Load Procedure")));
            QVERIFY(win->isVisible());
            QCOMPARE(win.list()->topLevelItemCount(), 0);
            // The lock is released and the connection closed inside this block, so the query and
            // the window are gone before the connection is removed.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        // The handle is released before removeDatabase; Qt warns when a connection that is still
        // referenced is removed.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("database"); // "empty", "fixture" or "broken"
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logTitle");
        const QString update = QStringLiteral("No Group records were found to update! ");
        const QString remove = QStringLiteral("No Group records were found to delete! ");
        // "empty" is a new database with no group, "fixture" the standard one, and "broken" the
        // fixture with the Email column renamed so that the window's list query fails.
        QTest::newRow("update, no group") << "mnuUpdateBusCo" << "frmUpdateGroup" << "empty" << update << "";
        // An empty message means no box is expected.
        QTest::newRow("update, fixture") << "mnuUpdateBusCo" << "frmUpdateGroup" << "fixture" << "" << "";
        QTest::newRow("update, list unreadable") << "mnuUpdateBusCo" << "frmUpdateGroup" << "broken"
                                                 << "Procedure: LoadGroupList" << "Load Group List Procedure";
        QTest::newRow("delete, no group") << "mnuDeleteBusCo" << "frmDeleteGroup" << "empty" << remove << "";
        QTest::newRow("delete, fixture") << "mnuDeleteBusCo" << "frmDeleteGroup" << "fixture" << "" << "";
        QTest::newRow("delete, list unreadable") << "mnuDeleteBusCo" << "frmDeleteGroup" << "broken"
                                                 << "Procedure: LoadGroupsToDelete" << "Load Groups To Delete Procedure";
    }

    // No group: the warning; groups: the window as a child; a list that
    // cannot be read: logged and shown, the window open.
    void menuEntries()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        QFETCH(QString, database);
        QFETCH(QString, message);
        QFETCH(QString, logTitle);
        // The group windows are registered so the menu actions can open them.
        registerGroups();
        TestEnv env;
        const QString file = database == QLatin1String("empty") ? Schema::createDatabase(env.dataDir())
                                                                : Fixture::build(env.dataDir(), Clock::today());
        if (database == QLatin1String("broken"))
            Fixture::Writer(file).exec(QStringLiteral("ALTER TABLE tblMain RENAME COLUMN Email TO Email2"));
        DataComponent::setDatabaseFile(file);
        // An Ok answer is scripted only for the rows that expect a box.
        if (!message.isEmpty())
            MsgBox::Script::answer(MsgBox::Answer::Ok);
        {
            // The main frame lives in this block so that it is destroyed before the posted
            // deletions are flushed below.
            frmMain frame;
            frame.show();
            QAction *action = frame.findChild<QAction *>(menu);
            QVERIFY(action && action->isEnabled());
            action->trigger();
            QWidget *opened = WindowRegistry::find(window);
            if (database == QLatin1String("empty")) {
                // With no group the window is not opened at all; only the warning shows.
                QVERIFY(!opened);
                QCOMPARE(MsgBox::Script::last().text, message);
                QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
            } else {
                QVERIFY(opened && opened->isVisible());
                // An opened window is placed inside an MDI subwindow of the frame.
                QVERIFY(qobject_cast<QMdiSubWindow *>(opened->parentWidget()));
                if (message.isEmpty()) {
                    QVERIFY(MsgBox::Script::shown().isEmpty());
                } else {
                    QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
                    QVERIFY2(MsgBox::Script::last().text.endsWith(message), qPrintable(MsgBox::Script::last().text));
                    QFile log(ErrorLog::path());
                    QVERIFY(log.open(QIODevice::ReadOnly));
                    // The log must hold the procedure's title, so the failure is logged as well as
                    // shown.
                    QVERIFY(log.readAll().contains(logTitle.toUtf8()));
                }
            }
            // All opened windows are unloaded before the frame goes out of scope.
            WindowRegistry::unloadAll();
        }
        // Objects deleted with deleteLater are destroyed now, before the next data row builds a
        // new frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void screenshot()
    {
        TestEnv env;
        // The expiry is today, so the picture shows the notice and the red date.
        Window win(fixtureWith(env, QStringLiteral("InsExpires"), Clock::today()));
        win.click(kSunset);
        // The window must keep its fixed size of 700 by 500.
        QCOMPARE(win->size(), QSize(700, 500));
        // The screenshot directory comes from a build macro and is created if missing.
        QDir().mkpath(QStringLiteral(ORVANTA_SCREENSHOT_DIR));
        QVERIFY(win->grab().save(QStringLiteral(ORVANTA_SCREENSHOT_DIR "/frmUpdateGroup.png")));
    }
};

QTEST_MAIN(TestUpdateGroup)
#include "test_updateGroup.moc"
