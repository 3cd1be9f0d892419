// The main window's load and unload, the Help menu's about box, help
// document and web pages, and the exit entries.
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/UrlOpener.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "shell/WindowRegistry.h"
#include "support/WindowTestKit.h"
#include "version.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using namespace WindowTestKit;

namespace {

// Counts the runs of ShutDown, which then returns instead of ending the
// test.
struct ShutDownRecorder
{
    // Number of times the hook ran; each exit test expects exactly one, so a second call on the
    // way out would show up as a failure.
    int requests = 0;
    // The hook captures this, so the recorder has to outlive every call that can reach ShutDown in
    // the test that declares it.
    ShutDownRecorder() { setShutDownHook([this] { ++requests; }); }
    // Clearing the hook stops a later test from calling into a recorder that is already gone.
    ~ShutDownRecorder() { setShutDownHook(nullptr); }
};

// Child window that sets a caller's flag when it gets a close event, so the exit test can see that
// child windows were closed before shut-down.
class ClosingChild : public QWidget
{
public:
    // Holds a reference, so the caller's flag must outlive the widget.
    explicit ClosingChild(bool &closed) : m_closed(closed) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        m_closed = true;
        // Accepting lets the close go ahead; an ignored close event keeps a Qt widget open.
        event->accept();
    }

private:
    bool &m_closed;
};

} // namespace

class TestHelpMenu : public QObject
{
    Q_OBJECT

private slots:
    void loadSetsCaptionAndOpensTheData()
    {
        TestEnv env;
        // The fixture database goes into the environment's data directory, and the two resets that
        // follow clear the shared state, so only this load can set the component and the casino
        // name.
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        DataAccess.reset();
        CasinoDisplayName.clear();
        frmMain window;
        QVERIFY(!window.isLoaded());
        window.load();
        QVERIFY(window.isLoaded());
        QCOMPARE(window.windowTitle(), QStringLiteral(" Orvanta  v3.0.10"));
        QVERIFY(DataAccess);
        // The casino name comes from the fixture's data, which shows that load reads the database
        // and not just opens it.
        QCOMPARE(CasinoDisplayName, QStringLiteral("Silver Mesa Casino"));
        // Load may show a busy cursor, but it must take it down again before returning.
        QVERIFY(!QGuiApplication::overrideCursor());
        // A second load does nothing: the component stays the same.
        const DataComponent *first = DataAccess.get();
        window.load();
        QCOMPARE(DataAccess.get(), first);
        // Clean-up: the component and database file are shared, so leaving them set would let
        // later slots open this fixture.
        DataAccess.reset();
        DataComponent::setDatabaseFile(QString());
    }

    // A file that is not a database: the load tries twice, then hands the
    // database's own failure to start-up, which reports it.
    void loadFailsOnAFileThatIsNoDatabase()
    {
        TestEnv env;
        const QString file = QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb"));
        QFile bytes(file);
        // Writes plain text under the database's file name, so the open fails on the file's
        // content and not because the file is missing.
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        bytes.write("This is a note, not a database.\n");
        bytes.close();
        DataComponent::setDatabaseFile(file);
        DataAccess.reset();
        frmMain window;
        bool thrown = false;
        try {
            // The failure reaches the caller as an AppError instead of a message box.
            window.load();
        } catch (const AppError &error) {
            thrown = true;
            QCOMPARE(error.number(), ErrorNumber::DatabaseCannotOpen);
            QVERIFY(!error.description().isEmpty());
        }
        QVERIFY(thrown);
        QVERIFY(!window.isLoaded());
        QVERIFY(!DataAccess);
        // No box is shown here: the report is left to start-up, as the comment above says.
        QVERIFY(MsgBox::Script::shown().isEmpty());
        DataComponent::setDatabaseFile(QString());
        // Puts back a cursor that the failed load may leave set, because no check here covers it.
        Cursor::reset();
    }

    void versionText_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("text");
        // Both expected texts put a 0 before the minor number: 0 gives "3.00.10" and 12 gives
        // "3.012.10".
        QTest::newRow("3.0.10") << 0 << QStringLiteral("Version 3.00.10");
        QTest::newRow("3.12.10") << 12 << QStringLiteral("Version 3.012.10");
    }

    void versionText()
    {
        QFETCH(int, minor);
        QFETCH(QString, text);
        QCOMPARE(frmAbout::versionText(3, minor, 10), text);
    }

    // "About" shows the box modal over the main window; OK closes and
    // releases it.
    void aboutBox()
    {
        TestEnv env;
        QDir(env.shareDir()).mkpath(QStringLiteral("utils/text"));
        QFile notice(frmAbout::legalNoticeFile());
        QVERIFY(notice.open(QIODevice::WriteOnly));
        // The {company} placeholder comes back as ORVANTA_COMPANY in the expected legal text
        // further down.
        notice.write("Copyright {company}. All rights reserved.\n");
        notice.close();
        frmMain window;
        window.show();
        QString title, version, description, support, legal;
        bool modal = false;
        // A zero-delay timer runs once the box's modal loop is running, because triggering About
        // blocks until the box closes; the lambda reads the labels and then clicks OK so that the
        // trigger returns.
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || box->objectName() != QStringLiteral("frmAbout"))
                return;
            // Counts as modal only when the box is modal and its parent is the main window.
            modal = box->isModal() && box->parentWidget() == &window;
            title = labelText(box, "lblTitle");
            version = labelText(box, "lblVersion");
            description = labelText(box, "lblDescription");
            support = labelText(box, "lblSupport");
            legal = box->findChild<QTextEdit *>(QStringLiteral("rtBox"))->toPlainText();
            box->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        QVERIFY(trigger(&window, QStringLiteral("mnuHelpAbout")));
        QVERIFY(modal);
        QCOMPARE(title, QStringLiteral("Orvanta"));
        QCOMPARE(version, QStringLiteral("Version 3.00.10"));
        QCOMPARE(description, QStringLiteral("A Tour Group tracking system for casinos and racinos"));
        QCOMPARE(support, QStringLiteral("Email: " ORVANTA_SUPPORT_EMAIL));
        QCOMPARE(legal, QStringLiteral("Copyright " ORVANTA_COMPANY ". All rights reserved.\n"));
        // Once OK is clicked the box is no longer a child of the window, so it is gone and not
        // merely hidden.
        QVERIFY(!window.findChild<frmAbout *>());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void aboutBoxClosesWithEnterAndEscape_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void aboutBoxClosesWithEnterAndEscape()
    {
        QFETCH(int, key);
        TestEnv env;
        frmAbout box;
        box.show();
        QVERIFY(box.isVisible());
        // Return and Escape both have to hide the box, one row each.
        QTest::keyClick(&box, Qt::Key(key));
        QVERIFY(!box.isVisible());
    }

    void webPages_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("address");
        QTest::newRow("Updates and Downloads") << QStringLiteral("mnuWebSiteDL") << QStringLiteral(ORVANTA_URL_DOWNLOADS);
        QTest::newRow("Report Errors / Bugs") << QStringLiteral("mnuWebSiteBug") << QStringLiteral(ORVANTA_URL_ERRORREPORT);
        QTest::newRow("General Information") << QStringLiteral("mnuWebSiteGI") << QStringLiteral(ORVANTA_URL_INFO);
    }

    void webPages()
    {
        QFETCH(QString, entry);
        QFETCH(QString, address);
        TestEnv env;
        frmMain window;
        // On failure the message names the menu entry.
        QVERIFY2(trigger(&window, entry), qPrintable(entry));
        // Exactly one address is opened, and it is the one that belongs to this entry.
        QCOMPARE(UrlOpener::Script::opened(), QList<QUrl>{QUrl(address)});
        QVERIFY(MsgBox::Script::shown().isEmpty());
        // A successful open writes no error log.
        QVERIFY(!QFile::exists(ErrorLog::path()));
    }

    void webPageFailure_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("address"); // empty: the help document
        QTest::addColumn<QString>("procedure");
        QTest::newRow("Report Errors / Bugs") << "mnuWebSiteBug" << ORVANTA_URL_ERRORREPORT << "Web Site Access";
        QTest::newRow("Help Contents") << "mnuHelp" << "" << "Help Contents";
    }

    // A browser that cannot be started is logged and reported; the program
    // goes on.
    void webPageFailure()
    {
        QFETCH(QString, entry);
        QFETCH(QString, address);
        QFETCH(QString, procedure);
        TestEnv env;
        if (address.isEmpty())
            address = QDir(env.shareDir()).filePath(QStringLiteral("help/ovn.html"));
        // With false the scripted opener fails, as the error box expected below shows.
        UrlOpener::Script::begin(false);
        frmMain window;
        // The caption is set because the box text quotes it in "See the … code module".
        window.setWindowTitle(frmMain::mainCaption());
        // A scripted OK answers the one error box.
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        QVERIFY(trigger(&window, entry));
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        QCOMPARE(box.title, QStringLiteral("Orvanta"));
        // Expected box text: error 53, the address that could not be opened, the window caption,
        // then the procedure name.
        QCOMPARE(box.text, QStringLiteral("ERROR #53\n\nThe web browser could not be started for ") + address
                               + QStringLiteral("\nSee the  Orvanta  v3.0.10 code module\nProcedure: ") + procedure);
        QFile log(ErrorLog::path());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log entry holds the number, the procedure, a separator line and the message.
        QVERIFY(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("Error: 53\n") + procedure
                              + QStringLiteral("\n---\nThe web browser could not be started for ")));
        QVERIFY(!QGuiApplication::overrideCursor());
        // After the failure the entry stays enabled, so it can be tried again.
        QVERIFY(window.findChild<QAction *>(entry)->isEnabled());
    }

    void helpContentsOpensTheHelpDocument()
    {
        TestEnv env;
        frmMain window;
        QVERIFY(trigger(&window, QStringLiteral("mnuHelp")));
        const QString document = QDir(env.shareDir()).filePath(QStringLiteral("help/ovn.html"));
        // The help document is opened as a local file URL built from the share path, not as a web
        // address.
        QCOMPARE(UrlOpener::Script::opened(), QList<QUrl>{QUrl::fromLocalFile(document)});
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // The help document, legal notice and start-up sound the program ships.
    void shippedFiles()
    {
        // Checks the files in the build's share directory, not the test environment's copy.
        const QDir share(QStringLiteral(ORVANTA_BUILD_SHARE_DIR));
        QFile help(share.filePath(QStringLiteral("help/ovn.html")));
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QByteArray html = help.readAll();
        QVERIFY(html.contains("<title>Orvanta Help</title>"));
        // Every link inside the document has its target.
        QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        // For each in-page link href="#name", the document must contain id="name"; a missing
        // target is named in the failure message.
        for (const auto &match : link.globalMatch(QString::fromUtf8(html))) {
            QVERIFY2(html.contains("id=\"" + match.captured(1).toUtf8() + '"'), qPrintable(match.captured(1)));
        }
        QFile legal(share.filePath(QStringLiteral("utils/text/LEGAL.TXT")));
        QVERIFY(legal.open(QIODevice::ReadOnly));
        const QByteArray notice = legal.readAll();
        QVERIFY(notice.contains("All rights reserved"));
        QVERIFY(notice.contains("DISCLAIMER OF WARRANTY"));
        QFile sound(share.filePath(QStringLiteral("utils/sound/OVN.wav")));
        QVERIFY(sound.open(QIODevice::ReadOnly));
        // Only 12 bytes are read; a WAV file starts with "RIFF".
        QVERIFY(sound.read(12).startsWith("RIFF"));
    }

    // Either exit entry unloads the main window (the child windows first,
    // each with its own unload) and ends the program, with no question.
    void exitEntriesEndTheProgram_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("e&Xit on the menu bar") << QStringLiteral("mnuExit");
        QTest::newRow("eXit in the Add menu") << QStringLiteral("mnuFileExit");
    }

    void exitEntriesEndTheProgram()
    {
        QFETCH(QString, entry);
        TestEnv env;
        ShutDownRecorder shutDown;
        bool childClosed = false;
        // Registers a child window whose factory builds a ClosingChild tied to childClosed.
        WindowRegistry::registerWindow(QStringLiteral("frmExitProbe"), [&childClosed] { return new ClosingChild(childClosed); },
                                       WindowRegistry::Kind::Child);
        frmMain window;
        window.show();
        // Opens it so that a child is still open when the exit entry runs.
        WindowRegistry::show(QStringLiteral("frmExitProbe"));
        QVERIFY2(trigger(&window, entry), qPrintable(entry));
        // The recorder turns ShutDown into a count, so the test keeps running to check what the
        // exit did.
        QCOMPARE(shutDown.requests, 1);
        QVERIFY(childClosed);
        QVERIFY(!window.isVisible());
        // No message box was shown, so exiting asked no question.
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    void closeBoxEndsTheProgram()
    {
        TestEnv env;
        ShutDownRecorder shutDown;
        frmMain window;
        window.show();
        // Closing the window itself also requests shut-down exactly once.
        window.close();
        QCOMPARE(shutDown.requests, 1);
    }
};

// QTEST_MAIN builds a main that runs every slot; the moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(TestHelpMenu)
#include "test_helpMenu.moc"
