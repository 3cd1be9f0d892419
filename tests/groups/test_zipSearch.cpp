// The city and ZIP search of the new-group window and of the ZIP lookup
// window, on the shipped postal data; the rest of the lookup window.
#include "groups/GroupsModule.h"
#include "GroupTestKit.h"
#include "reports/ReportsModule.h"

#include "groups/frmZipLookUp.h"
#include "groups/ZipSearch.h"
#include "platform/MessageBox.h"
#include "platform/UrlOpener.h"
#include "shell/FocusColours.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "version.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>

using namespace GroupTestKit;
// Registering MsgBox::Answer as a metatype lets webPage_data use it as a QTest column type;
// addColumn<MsgBox::Answer> does not compile without it.
Q_DECLARE_METATYPE(MsgBox::Answer)


namespace {

// Finds a push button under w by its object name, turning the Latin-1 name into a QString for
// child<>.
QPushButton *button(const QWidget *w, const char *name)
{
    return child<QPushButton>(w, QString::fromLatin1(name));
}

// A window on a database with the shipped postal data.
template<class W>
std::unique_ptr<W> openWindow(const TestEnv &env)
{
    // The database file is set before W is constructed, so the window is built against a
    // postal-data fixture laid out in this test's own data directory.
    DataComponent::setDatabaseFile(fixtureWithPostalData(env.dataDir()));
    auto window = std::make_unique<W>();
    // A failed activation aborts the run with qFatal because QVERIFY returns void and cannot be
    // used in a function that returns the window.
    if (!showActive(window.get()))
        qFatal("window not active");
    return window;
}

} // namespace

// QtTest runs the private slots in declaration order, calls initTestCase once before them and
// cleanup after every test function and every data row; each test builds its own TestEnv and
// window.
class TestZipSearch : public QObject
{
    Q_OBJECT

private slots:
    // Reports are registered once for the whole run; menuEntry adds the groups module later on top
    // of this.
    void initTestCase() { registerReports(); }

    // DataAccess is reset after every test and row, so the next window starts without the previous
    // one's data access.
    void cleanup() { DataAccess.reset(); }

    void entries()
    {
        // entryText builds the combo entry as "City, ST - ZIP". placeOf reads the ZIP and state
        // back, ignoring blanks around the text. A city alone or a ZIP alone gives no place,
        // because each lacks the other half of that layout.
        QCOMPARE(ZipSearch::entryText(QStringLiteral("Las Vegas"), QStringLiteral("NV"), QStringLiteral("89101")),
                 QStringLiteral("Las Vegas, NV - 89101"));
        const auto place = ZipSearch::placeOf(QStringLiteral(" Las Vegas, NV - 89101 "));
        QVERIFY(place);
        QCOMPARE(place->zip, QStringLiteral("89101"));
        QCOMPARE(place->state, QStringLiteral("NV"));
        QVERIFY(!ZipSearch::placeOf(QStringLiteral("Las Vegas")));
        QVERIFY(!ZipSearch::placeOf(QStringLiteral("89101")));
    }

    // isZipPrefix accepts 3 to 5 digits once surrounding blanks are trimmed. The rows probe both
    // limits (2 and 6 digits), a sign and a decimal point that a number parse would let through,
    // and blanks only.
    void zipTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("three digits") << "891" << true;
        QTest::newRow("with blanks around") << " 891 " << true;
        QTest::newRow("five") << "89101" << true;
        QTest::newRow("two") << "89" << false;
        QTest::newRow("six") << "891234" << false;
        QTest::newRow("a letter") << "8a1" << false;
        QTest::newRow("a sign") << "+891" << false;
        QTest::newRow("a point") << "89.1" << false;
        QTest::newRow("blanks") << "   " << false;
    }

    void zipTexts()
    {
        QFETCH(QString, typed);
        // QTEST compares the result with the "accepted" column of the current row.
        QTEST(ZipSearch::isZipPrefix(typed), "accepted");
    }

    // "891" lists its 79 places; the first is chosen, its ZIP code and state
    // filled in, and the focus goes on to the area code.
    void groupWindowZipSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("891") << "891";
        QTest::newRow(" 891 ") << " 891 ";
    }

    // Both rows must give the same result, so the typed ZIP is trimmed before it is searched.
    void groupWindowZipSearch()
    {
        QFETCH(QString, typed);
        TestEnv env;
        auto w = openWindow<frmAddNewGroup>(env);
        txtBox(w.get(), 4)->setText(typed);
        // The slot is called directly, as a button click would call it, so nothing waits on an
        // event loop.
        w->cmdZip_Click();
        // No scripted message box was raised, so the search succeeded without asking anything.
        QVERIFY(MsgBox::Script::shown().isEmpty());
        const QStringList found = items(cboBox(w.get(), 2));
        QCOMPARE(found.size(), 79);
        QCOMPARE(found.first(), QStringLiteral("Las Vegas, NV - 89101"));
        QCOMPARE(cboBox(w.get(), 2)->currentText(), QStringLiteral("Las Vegas, NV - 89101"));
        QCOMPARE(txtBox(w.get(), 4)->text(), QStringLiteral("89101"));
        QCOMPARE(cboBox(w.get(), 1)->currentText(), QStringLiteral("NV"));
        QCOMPARE(focusName(), QStringLiteral("mskBox(0)"));
        // The progress bar ends at the number of entries listed, 79 here.
        QCOMPARE(child<QProgressBar>(w.get(), QStringLiteral("proBar"))->value(), 79);
        // Another pick fills its own ZIP code and state.
        cboBox(w.get(), 2)->setCurrentIndex(found.size() - 1);
        // right(5) is the ZIP code, because every entry ends in " - " and five digits as entryText
        // builds it.
        QCOMPARE(txtBox(w.get(), 4)->text(), found.last().right(5));
    }

    void groupWindowZipRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("two digits") << "89";
        QTest::newRow("six digits") << "891234";
        QTest::newRow("a letter") << "8a1";
    }

    // Focus is first put on the ZIP button, so the later focus check proves the window sent it
    // back to txtBox(4). The Ok answer is queued before the click because the scripted box takes
    // queued answers in order.
    void groupWindowZipRefusals()
    {
        QFETCH(QString, typed);
        TestEnv env;
        auto w = openWindow<frmAddNewGroup>(env);
        txtBox(w.get(), 4)->setText(typed);
        button(w.get(), "cmdZip")->setFocus();
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdZip_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("ZIP Code field must contain 3 to 5 NUMBERS  "));
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Exclamation);
        QCOMPARE(focusName(), QStringLiteral("txtBox(4)"));
        // A refused ZIP never reaches the search, so the city list stays empty.
        QCOMPARE(cboBox(w.get(), 2)->count(), 0);
    }

    // A blank ZIP is not an error: no message is shown and the window only moves the focus to the
    // city box.
    void groupWindowEmptyZipGoesToTheCity()
    {
        TestEnv env;
        auto w = openWindow<frmAddNewGroup>(env);
        txtBox(w.get(), 4)->setText(QStringLiteral("  "));
        w->cmdZip_Click();
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(focusName(), QStringLiteral("cboBox(2)"));
    }

    void groupWindowZipNotFound()
    {
        TestEnv env;
        auto w = openWindow<frmAddNewGroup>(env);
        // A state is picked first to show that a failed ZIP search clears the state choice back to
        // -1, while the typed ZIP is kept.
        pick(cboBox(w.get(), 1), QStringLiteral("AZ"));
        txtBox(w.get(), 4)->setText(QStringLiteral("000"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdZip_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Zip Code: 000 was NOT found!  "));
        QCOMPARE(txtBox(w.get(), 4)->text(), QStringLiteral("000"));
        QCOMPARE(focusName(), QStringLiteral("txtBox(4)"));
        QCOMPARE(cboBox(w.get(), 1)->currentIndex(), -1);
    }

    // A city search lists the places of that name, in any case; searching
    // again after a pick takes the part before the comma.
    void groupWindowCitySearch()
    {
        TestEnv env;
        auto w = openWindow<frmAddNewGroup>(env);
        cboBox(w.get(), 2)->setEditText(QStringLiteral("las vegas"));
        w->cmdCity_Click();
        QVERIFY(MsgBox::Script::shown().isEmpty());
        const QStringList found = items(cboBox(w.get(), 2));
        QVERIFY(found.size() > 40);
        QVERIFY(std::all_of(found.begin(), found.end(),
                            [](const QString &e) { return e.startsWith(QLatin1String("Las Vegas, ")); }));
        QCOMPARE(cboBox(w.get(), 2)->currentIndex(), 0);
        QCOMPARE(txtBox(w.get(), 4)->text(), found.first().right(5));
        // The state sits ten characters before the end: in "Las Vegas, NV - 89101" (21
        // characters), mid(11, 2) gives "NV", since the tail "NV - 89101" is ten characters long.
        QCOMPARE(cboBox(w.get(), 1)->currentText(), found.first().mid(found.first().size() - 10, 2));

        // After a pick the edit text is a whole entry. A second search uses only the text before
        // the comma, so it lists the same places and selects the first again.
        cboBox(w.get(), 2)->setCurrentIndex(3);
        w->cmdCity_Click();
        QCOMPARE(items(cboBox(w.get(), 2)), found);
        QCOMPARE(cboBox(w.get(), 2)->currentText(), found.first());
    }

    // A ZIP and state filled in beforehand show that a failed city search clears all three fields.
    // The message repeats the typed name in capitals, and focus goes to the city box even though
    // the button had it.
    void groupWindowCityNotFound()
    {
        TestEnv env;
        auto w = openWindow<frmAddNewGroup>(env);
        txtBox(w.get(), 4)->setText(QStringLiteral("89101"));
        pick(cboBox(w.get(), 1), QStringLiteral("NV"));
        cboBox(w.get(), 2)->setEditText(QStringLiteral("xyzq"));
        button(w.get(), "cmdCity")->setFocus();
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdCity_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No city name like: XYZQ was found!  "));
        QCOMPARE(cboBox(w.get(), 2)->currentText(), QString());
        QCOMPARE(txtBox(w.get(), 4)->text(), QString());
        QCOMPARE(cboBox(w.get(), 1)->currentIndex(), -1);
        QCOMPARE(focusName(), QStringLiteral("cboBox(2)"));
    }

    // Blanks alone count as no city. Unlike a blank ZIP, this raises a message before the focus
    // returns to the city box.
    void groupWindowEmptyCity()
    {
        TestEnv env;
        auto w = openWindow<frmAddNewGroup>(env);
        cboBox(w.get(), 2)->setEditText(QStringLiteral("   "));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdCity_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Enter a city name and try again. "));
        QCOMPARE(focusName(), QStringLiteral("cboBox(2)"));
    }

    // One letter is searched: "S" lists 4,332 places (bench_groupData times it).
    void oneLetterCitySearch()
    {
        // A single letter is enough for a city search. The list and the progress bar both reach
        // the full count of 4,332.
        TestEnv env;
        auto w = openWindow<frmAddNewGroup>(env);
        cboBox(w.get(), 2)->setEditText(QStringLiteral("S"));
        w->cmdCity_Click();
        QCOMPARE(cboBox(w.get(), 2)->count(), 4332);
        QCOMPARE(child<QProgressBar>(w.get(), QStringLiteral("proBar"))->value(), 4332);
    }

    // ---- The lookup window ----

    void lookupOpens()
    {
        // On opening, the ZIP search is the default button, so Enter runs it until the focus moves
        // to the city box.
        TestEnv env;
        auto w = openWindow<frmZipLookUp>(env);
        QCOMPARE(w->windowTitle(), QStringLiteral(" Locara v1.2"));
        QVERIFY(button(w.get(), "cmdZip")->isDefault());
        QVERIFY(!button(w.get(), "cmdCity")->isDefault());
    }

    // Enter in the ZIP box runs the ZIP search; a pick writes its ZIP code.
    void lookupEnterInTheZipBox()
    {
        TestEnv env;
        auto w = openWindow<frmZipLookUp>(env);
        QLineEdit *zip = child<QLineEdit>(w.get(), QStringLiteral("txtBox"));
        QComboBox *city = child<QComboBox>(w.get(), QStringLiteral("cboBox"));
        zip->setFocus();
        // Typing and Return go through real key events, so the default button, not a direct slot
        // call, starts the search.
        QTest::keyClicks(zip, QStringLiteral("891"));
        QTest::keyClick(zip, Qt::Key_Return);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(city->count(), 79);
        QCOMPARE(city->currentText(), QStringLiteral("Las Vegas, NV - 89101"));
        QCOMPARE(zip->text(), QStringLiteral("89101"));
        // Unlike the new-group window, the lookup window keeps the focus in the ZIP box after a
        // search and marks the ZIP button green.
        QCOMPARE(focusName(), QStringLiteral("txtBox"));
        QCOMPARE(FocusColours::backColour(button(w.get(), "cmdZip")), FocusColours::Green);
        city->setCurrentIndex(5);
        QCOMPARE(zip->text(), city->itemText(5).right(5));
    }

    // With the focus in the city box, Enter runs the city search even though
    // the ZIP search was the default button before.
    void lookupEnterInTheCityBox()
    {
        // The ZIP text "123" shows that Enter in the city box ignores whatever is in the ZIP box.
        // Setting focus on the combo is enough to switch the default button.
        TestEnv env;
        auto w = openWindow<frmZipLookUp>(env);
        QLineEdit *zip = child<QLineEdit>(w.get(), QStringLiteral("txtBox"));
        QComboBox *city = child<QComboBox>(w.get(), QStringLiteral("cboBox"));
        zip->setText(QStringLiteral("123"));
        city->setFocus();
        QVERIFY(button(w.get(), "cmdCity")->isDefault());
        QVERIFY(!button(w.get(), "cmdZip")->isDefault());
        QTest::keyClicks(city, QStringLiteral("reno"));
        QTest::keyClick(city, Qt::Key_Return);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        const QStringList found = items(city);
        QVERIFY(!found.isEmpty());
        QVERIFY(std::all_of(found.begin(), found.end(), [](const QString &e) { return e.startsWith(QLatin1String("Reno")); }));
        QCOMPARE(zip->text(), found.first().right(5));
        // An editable QComboBox adds the typed text as a new item on Return by default; this
        // checks that "reno" was not added to the list.
        QVERIFY(!found.contains(QStringLiteral("reno")));
    }

    void lookupZipRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("clearsTheList");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("two digits") << "89" << true;
        QTest::newRow("a letter") << "8a1" << false;
    }

    // A list item is loaded first. Per the rows, an empty or two-digit ZIP clears it, while a ZIP
    // with a letter leaves it in place.
    void lookupZipRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(bool, clearsTheList);
        TestEnv env;
        auto w = openWindow<frmZipLookUp>(env);
        QComboBox *city = child<QComboBox>(w.get(), QStringLiteral("cboBox"));
        city->addItem(QStringLiteral("Reno, NV - 89501"));
        child<QLineEdit>(w.get(), QStringLiteral("txtBox"))->setText(typed);
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdZip_Click();
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("ZIP Code field must contain 3 to 5 NUMBERS for Zip LookUp! "));
        QCOMPARE(city->count(), clearsTheList ? 0 : 1);
        QCOMPARE(focusName(), QStringLiteral("txtBox"));
    }

    // As in the group window, a missing ZIP keeps the typed text, and a missing city clears both
    // the city and the ZIP. Here, though, the focus stays on the city button.
    void lookupNotFound()
    {
        TestEnv env;
        auto w = openWindow<frmZipLookUp>(env);
        QLineEdit *zip = child<QLineEdit>(w.get(), QStringLiteral("txtBox"));
        zip->setText(QStringLiteral("000"));
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdZip_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Zip Code: 000 was NOT found!  "));
        QCOMPARE(zip->text(), QStringLiteral("000"));

        QComboBox *city = child<QComboBox>(w.get(), QStringLiteral("cboBox"));
        city->setEditText(QStringLiteral("xyzq"));
        button(w.get(), "cmdCity")->setFocus();
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdCity_Click();
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral("No city name like: XYZQ was found!  "));
        QCOMPARE(city->currentText(), QString());
        QCOMPARE(zip->text(), QString());
        QCOMPARE(focusName(), QStringLiteral("cmdCity"));
    }

    // Clear is pressed with the focus in the city box, so the checks show that it empties every
    // field, resets the progress bar, sends the focus to the ZIP box and makes the ZIP button the
    // default again. A full five-digit ZIP then lists exactly one place.
    void lookupClear()
    {
        TestEnv env;
        auto w = openWindow<frmZipLookUp>(env);
        QLineEdit *zip = child<QLineEdit>(w.get(), QStringLiteral("txtBox"));
        QComboBox *city = child<QComboBox>(w.get(), QStringLiteral("cboBox"));
        zip->setText(QStringLiteral("891"));
        w->cmdZip_Click();
        city->setFocus();
        w->cmdClear_Click();
        QCOMPARE(zip->text(), QString());
        QCOMPARE(city->count(), 0);
        QCOMPARE(city->currentText(), QString());
        QCOMPARE(child<QProgressBar>(w.get(), QStringLiteral("proBar"))->value(), 0);
        QCOMPARE(focusName(), QStringLiteral("txtBox"));
        QVERIFY(button(w.get(), "cmdZip")->isDefault());
        QTest::keyClicks(zip, QStringLiteral("89101"));
        QTest::keyClick(zip, Qt::Key_Return);
        QCOMPARE(city->count(), 1);
    }

    // Each row gives the answer to the question, whether the page is opened, and whether opening
    // it fails.
    void webPage_data()
    {
        QTest::addColumn<MsgBox::Answer>("answer");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("fails");
        QTest::newRow("No") << MsgBox::Answer::No << false << false;
        QTest::newRow("Yes") << MsgBox::Answer::Yes << true << false;
        QTest::newRow("Yes, no browser") << MsgBox::Answer::Yes << true << true;
    }

    // The question first (No preselected); Yes opens the page through the
    // URL opener, whose failure shows the message.
    void webPage()
    {
        QFETCH(MsgBox::Answer, answer);
        QFETCH(bool, opens);
        QFETCH(bool, fails);
        TestEnv env;
        // The opener script is set up before the window with the result that opening will give,
        // and it records every URL it is asked to open.
        UrlOpener::Script::begin(!fails);
        auto w = openWindow<frmZipLookUp>(env);
        MsgBox::Script::answer(answer);
        // On failure a second box appears, so its Ok is queued behind the answer to the question.
        if (fails)
            MsgBox::Script::answer(MsgBox::Answer::Ok);
        w->cmdUSPS_Click();
        const MsgBox::Box question = MsgBox::Script::shown().first();
        QVERIFY(question.text.startsWith(QLatin1String("This will connect  you to the USPS Web Site\nwhere")));
        QVERIFY(question.text.endsWith(QLatin1String("Internet to use this option. \n\nAre you connected to the Internet?")));
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(question.icon, MsgBox::Icon::Question);
        QCOMPARE(UrlOpener::Script::opened(),
                 opens ? QList<QUrl>{QUrl(QStringLiteral(ORVANTA_URL_ZIP4))} : QList<QUrl>{});
        // Only a failed open adds a second box, which carries the connection message.
        QCOMPARE(MsgBox::Script::shown().size(), fails ? 2 : 1);
        if (fails)
            QCOMPARE(MsgBox::Script::last().text, QStringLiteral("Unable to connect to the USPS Web Site at this time. "));
    }

    // Pictures of both windows after a search, for a person to look at.
    void pictures()
    {
        TestEnv env;
        // The screenshot directory is created first because saving an image does not create
        // missing directories.
        QDir().mkpath(QStringLiteral(ORVANTA_SCREENSHOT_DIR));
        auto group = openWindow<frmAddNewGroup>(env);
        // The other fields are filled so that the picture shows a complete form and not only the
        // search result.
        fillValidGroup(group.get());
        txtBox(group.get(), 4)->setText(QStringLiteral("891"));
        group->cmdZip_Click();
        QVERIFY(group->grab().save(QStringLiteral(ORVANTA_SCREENSHOT_DIR "/frmAddNewGroup.png")));
        // The lookup window is built directly and uses the database file already set for the group
        // window.
        auto lookup = std::make_unique<frmZipLookUp>();
        QVERIFY(showActive(lookup.get()));
        child<QLineEdit>(lookup.get(), QStringLiteral("txtBox"))->setText(QStringLiteral("891"));
        lookup->cmdZip_Click();
        QVERIFY(lookup->grab().save(QStringLiteral(ORVANTA_SCREENSHOT_DIR "/frmZipLookUp.png")));
    }

    // Help > "Locara" shows the lookup beside the main window, not inside it.
    void menuEntry()
    {
        // Groups are registered for this test alone, and the database is a fixture built for
        // today's date instead of the postal one.
        registerGroups();
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), Clock::today()));
        {
            frmMain frame;
            frame.show();
            QAction *action = frame.findChild<QAction *>(QStringLiteral("mnuLocara"));
            QVERIFY(action && action->isEnabled());
            action->trigger();
            QWidget *window = WindowRegistry::find(QStringLiteral("frmZipLookUp"));
            QVERIFY(window);
            QVERIFY(window->isWindow());
            // The lookup window is a top-level window, not wrapped in an MDI subwindow of the main
            // frame.
            QVERIFY(!qobject_cast<QMdiSubWindow *>(window->parentWidget()));
            QVERIFY(window->isVisible());
            QCOMPARE(window->windowTitle(), QStringLiteral(" Locara v1.2"));
            // Registered windows are unloaded while the main window still exists.
            WindowRegistry::unloadAll();
        }
        // No event loop runs after the test function, so deleteLater requests from unloading are
        // processed here, before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include supplies the
// meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_MAIN(TestZipSearch)
#include "test_zipSearch.moc"
