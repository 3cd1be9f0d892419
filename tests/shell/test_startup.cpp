#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/System.h"
#include "reports/ReportsModule.h"
#include "shared/ErrorLog.h"
#include "shared/IniFile.h"
#include "shared/modShared.h"
#include "shell/frmLocateDataBase.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/modMain.h"
#include "support/DbProbe.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/testing/Fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>

namespace {

void writeSettingsPath(const QString &folder)
{
    QFile file(Paths::settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[DataBase]\nPath=" + folder.toUtf8() + "\n");
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

frmSplash *openSplash()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *splash = qobject_cast<frmSplash *>(widget); splash && splash->isVisible())
            return splash;
    }
    return nullptr;
}

// What the program looked like while the splash showed its bar.
struct DuringSplash
{
    int waits = 0;
    bool splashShown = false;
    bool mainLoaded = false;
    bool dataAccess = false;
    bool mainVisible = false;
    int layout = -1; // of the database file, where one is watched
};

// The layout version written in the file, read as it is.
int layoutOf(const QString &file)
{
    return DbProbe::column(file, QStringLiteral("PRAGMA user_version"), {}, DbProbe::Open::AsIs).value(0).toInt();
}

void watchSplash(DuringSplash &seen, const QString &file = QString())
{
    Wait::setWaiter([&seen, file](double) {
        if (seen.waits++ == 0) {
            seen.splashShown = openSplash() != nullptr;
            seen.mainLoaded = frmMain::exists() && frmMain::instance()->isLoaded();
            seen.dataAccess = DataAccess != nullptr;
            seen.mainVisible = frmMain::exists() && frmMain::instance()->isVisible();
            if (!file.isEmpty())
                seen.layout = layoutOf(file);
        }
    });
}

// What the program looked like when the main window took its caption, at
// the end of its load: the database open, brought up to date where it was
// of an older layout.
class AtMainCaption : public QObject
{
public:
    explicit AtMainCaption(const QString &file) : m_file(file) { qApp->installEventFilter(this); }
    ~AtMainCaption() override { qApp->removeEventFilter(this); }

    bool seen = false;
    bool splashShown = false;
    int layout = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && event->type() == QEvent::WindowTitleChange && qobject_cast<frmMain *>(watched)) {
            seen = true;
            splashShown = openSplash() != nullptr;
            layout = layoutOf(m_file);
        }
        return false;
    }

private:
    QString m_file;
};

// Another program's write under way on the file: it holds the write lock,
// on a plain connection that brings nothing up to date, until released.
class AnotherWrite
{
public:
    explicit AnotherWrite(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(file);
        if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")))
            qFatal("cannot lock %s", qPrintable(file));
    }
    ~AnotherWrite() { release(); }

    void release()
    {
        if (!QSqlDatabase::contains(kName))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }

private:
    inline static const QString kName = QStringLiteral("another write");
};

QLabel *splashStatus(frmSplash *splash)
{
    return splash ? splash->findChild<QLabel *>(QStringLiteral("lblStatus")) : nullptr;
}

// Start-up stopped on a database it could not open: the one error box and
// its error-log entry, nothing left on the screen or open. *message: the
// database's message the box gives.
void checkStoppedOnTheDatabase(QString *message)
{
    QCOMPARE(MsgBox::Script::shown().size(), 1);
    const MsgBox::Box box = MsgBox::Script::last();
    QCOMPARE(box.icon, MsgBox::Icon::Critical);
    QCOMPARE(box.title, QStringLiteral("Orvanta"));
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QStringLiteral("ERROR #%1").arg(ErrorNumber::DatabaseCannotOpen));
    QCOMPARE(lines.at(1), QString());
    QVERIFY(!lines.at(2).isEmpty());
    QCOMPARE(lines.at(3), QStringLiteral("In the: ModMain code module"));
    QCOMPARE(lines.at(4), QStringLiteral("Procedure: SubMain Load Procedure"));
    QCOMPARE(ErrorProcedureName, QStringLiteral("SubMain Load Procedure"));

    const QString log = readAll(ErrorLog::path());
    QVERIFY(log.contains(QStringLiteral("Error: %1\nSubMain Load Procedure\n---\n").arg(ErrorNumber::DatabaseCannotOpen)
                         + lines.at(2) + QLatin1Char('\n')));
    QVERIFY(!DataAccess);
    QVERIFY(!openSplash());
    QVERIFY(!MainWindow() || !MainWindow()->isVisible());
    *message = lines.at(2);
}

// A child run of this program: ends through ShutDown before any event loop.
int shutDownChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    Paths::setConfigDir(folder);
    QDir::setCurrent(folder);
    // A read-only settings file, which shutdown sets back to normal.
    QFile settings(Paths::settingsFile());
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[Database]\n");
    settings.close();
    settings.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ShutDown();
    std::puts("still running");
    return 3;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    int m_shutDowns = 0;

private slots:
    void initTestCase()
    {
        registerReports();
        // The single-copy lock lives in the runtime folder: a private one.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        QVERIFY(m_runtime.isValid());
    }

    void init()
    {
        m_shutDowns = 0;
        setShutDownHook([this] { ++m_shutDowns; });
        DataComponent::setDatabaseFile(QString());
    }

    void cleanup()
    {
        // Whatever start-up left running ends as the program would.
        ShutDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setShutDownHook(nullptr);
        QDir::setCurrent(ProgramFolder());
    }

    void secondCopyIsRefused()
    {
        TestEnv env;
        const QString lockPath = QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                                     .filePath(QStringLiteral("orvanta.lock"));
        QLockFile running(lockPath);
        QVERIFY(running.tryLock(0));
        writeSettingsPath(env.dataDir());
        const QString settings = readAll(Paths::settingsFile());
        MsgBox::Script::answer(MsgBox::Answer::Ok);

        QCOMPARE(Startup(), StartupResult::AlreadyRunning);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.text, QStringLiteral("Orvanta is already running on this computer! "));
        QCOMPARE(box.title, QStringLiteral("Orvanta"));
        QCOMPARE(box.icon, MsgBox::Icon::Exclamation);
        QCOMPARE(box.buttons, MsgBox::Buttons::Ok);
        QCOMPARE(m_shutDowns, 0);
        QVERIFY(!frmMain::exists() || !frmMain::instance()->isLoaded());
        // No file touched: the settings file as it was, no error log.
        QCOMPARE(QDir(env.configDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("zelvo.ini")});
        QCOMPARE(readAll(Paths::settingsFile()), settings);
        QVERIFY(running.isLocked());
    }

    // With the database where the settings file says, no box is shown and
    // the main window loads before the splash shows.
    void foundAtOnce()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        writeSettingsPath(env.dataDir());
        DuringSplash seen;
        watchSplash(seen);

        QCOMPARE(Startup(), StartupResult::Running);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(DataComponent::databaseFile(), file);
        QCOMPARE(seen.waits, 9);
        QVERIFY(seen.splashShown);
        QVERIFY(seen.mainLoaded);
        QVERIFY(seen.dataAccess);
        QVERIFY(!seen.mainVisible);

        QCOMPARE(MainWindow(), frmMain::instance());
        QVERIFY(MainWindow()->isVisible());
        QVERIFY(MainWindow()->windowState() & Qt::WindowMaximized);
        QCOMPARE(MainWindow()->windowTitle(), QStringLiteral(" Orvanta  v3.0.10"));
        QVERIFY(!openSplash());
        QVERIFY(DataAccess);

        // Closing down releases the component and the window.
        ShutDown();
        QCOMPARE(m_shutDowns, 1);
        QVERIFY(!DataAccess);
        QVERIFY(!MainWindow());
        QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(ProgramFolder()));
    }

    // A database of an older layout: the splash shows first and, while it
    // shows, a worker brings the file up to date; the splash says so and
    // answers meanwhile (here the step waits for another program's write,
    // which the test ends while the splash waits for the step, its bar
    // full). The main window loads only once the file is up to date, the
    // splash still on the screen.
    void olderLayoutUnderTheSplash()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        Fixture::toLayout6(file);
        writeSettingsPath(env.dataDir());
        const int busyTimeout = SqlConnection::busyTimeoutMs();
        SqlConnection::setBusyTimeoutMs(30000);
        AnotherWrite another(file);
        DuringSplash seen;
        watchSplash(seen, file);
        AtMainCaption atLoad(file);
        // While the step waits: the timer's ticks are the splash's events
        // going on; at the third the other write ends.
        struct
        {
            int ticks = 0;
            QString status;
            int bar = -1;
            bool mainLoaded = true;
            int layout = -1;
        } held;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, this, [&] {
            frmSplash *splash = openSplash();
            if (!splash || ++held.ticks < 3)
                return;
            ticker.stop();
            if (QLabel *status = splashStatus(splash); status && status->isVisible())
                held.status = status->text();
            held.bar = splash->findChild<QProgressBar *>(QStringLiteral("ProBar"))->value();
            held.mainLoaded = frmMain::exists() && frmMain::instance()->isLoaded();
            held.layout = layoutOf(file);
            another.release();
        });
        ticker.start();

        QCOMPARE(Startup(), StartupResult::Running);
        SqlConnection::setBusyTimeoutMs(busyTimeout);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(seen.waits, 9);
        QVERIFY(seen.splashShown);
        QCOMPARE(seen.layout, 6);
        QVERIFY(!seen.mainLoaded);
        QVERIFY(!seen.dataAccess);
        QCOMPARE(held.ticks, 3);
        QCOMPARE(held.status, QStringLiteral("Bringing the database up to date\u2026"));
        QCOMPARE(held.bar, 18);
        QVERIFY(!held.mainLoaded);
        QCOMPARE(held.layout, 6);
        QVERIFY(atLoad.seen);
        QVERIFY(atLoad.splashShown);
        QCOMPARE(atLoad.layout, Schema::CurrentVersion);
        QVERIFY(MainWindow()->isVisible());
        QVERIFY(!openSplash());
        QCOMPARE(layoutOf(file), Schema::CurrentVersion);
    }

    // A program killed while it wrote left its journal beside a file of the
    // older layout: the layout cannot be read before the journal is rolled
    // back, and the splash still shows before anything is opened; the main
    // window loads at its end, the file rolled back and brought up to date.
    void journalLeftByAKillStillShowsTheSplashFirst()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        Fixture::toLayout6(file);
        Fixture::leaveHotJournal(file);
        const QString journal = file + QStringLiteral("-journal");
        QVERIFY(QFile::exists(journal));
        writeSettingsPath(env.dataDir());
        DuringSplash seen;
        watchSplash(seen);
        AtMainCaption atLoad(file);

        QCOMPARE(Startup(), StartupResult::Running);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(seen.waits, 9);
        QVERIFY(seen.splashShown);
        QVERIFY(!seen.mainLoaded);
        QVERIFY(!seen.dataAccess);
        QVERIFY(atLoad.splashShown);
        QCOMPARE(atLoad.layout, Schema::CurrentVersion);
        QVERIFY(MainWindow()->isVisible());
        QVERIFY(!QFile::exists(journal));
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM tblStates WHERE StateFull LIKE '%.'")), 0);
        QCOMPARE(DbProbe::count(file, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tblKilledWrite'")), 0);
    }

    // A step that fails on the worker reaches the user as a failed load
    // does: the error box and log entry of start-up, after the splash;
    // start-up stops with nothing on the screen and the file as it was.
    void failedStepStopsStartUp()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        Fixture::toLayout6(file);
        {
            // A table where the step makes an index of that name.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("in the way"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE ixMainCharts (x)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("in the way"));
        writeSettingsPath(env.dataDir());
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        DuringSplash seen;
        watchSplash(seen);

        QCOMPARE(Startup(), StartupResult::Stopped);
        QCOMPARE(seen.waits, 9);
        QVERIFY(seen.splashShown);
        QString message;
        checkStoppedOnTheDatabase(&message);
        QVERIFY2(message.contains(QStringLiteral("ixMainCharts")), qPrintable(message));
        QCOMPARE(layoutOf(file), 6);
    }

    // A database its owner may not write: the last check of locating gives
    // the write permission back, and the program opens it.
    void readOnlyDatabaseIsSetBackToNormal()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
        writeSettingsPath(env.dataDir());

        QCOMPARE(Startup(), StartupResult::Running);
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QVERIFY(DataAccess);
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QVERIFY(!QFile::exists(ErrorLog::path()));
    }

    // Without a settings file the user is asked and locates the database;
    // the splash then shows before the main window loads.
    void locatedFirst()
    {
        TestEnv env;
        Schema::createDatabase(env.dataDir());
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        bool locatorShown = false;
        QTimer::singleShot(0, this, [&] {
            auto *locator = qobject_cast<frmLocateDataBase *>(QApplication::activeModalWidget());
            QVERIFY(locator);
            locatorShown = true;
            locator->dirDataBase_Change(env.dataDir());
            QTest::mouseClick(locator->findChild<QWidget *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        DuringSplash seen;
        watchSplash(seen);

        QCOMPARE(Startup(), StartupResult::Running);
        QVERIFY(locatorShown);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().buttons, MsgBox::Buttons::OkCancel);
        QCOMPARE(seen.waits, 9);
        QVERIFY(seen.splashShown);
        QVERIFY(!seen.mainLoaded);
        QVERIFY(!seen.dataAccess);
        QVERIFY(MainWindow()->isLoaded());
        QVERIFY(MainWindow()->isVisible());
        QVERIFY(DataAccess);
        QCOMPARE(GetIniString(QStringLiteral("DataBase"), QStringLiteral("Path"), Paths::settingsFile()),
                 QDir::cleanPath(env.dataDir()));
    }

    void declinedToLocate()
    {
        TestEnv env;
        MsgBox::Script::answer(MsgBox::Answer::Cancel);
        QCOMPARE(Startup(), StartupResult::Ended);
        QCOMPARE(m_shutDowns, 1);
        QVERIFY(!openSplash());
        QVERIFY(!MainWindow());
        QVERIFY(!QFile::exists(ErrorLog::path()));
    }

    // A file that is not a database: the error box and an error-log entry,
    // start-up stops and nothing stays on the screen.
    void notADatabase()
    {
        TestEnv env;
        QFile bogus(QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb")));
        QVERIFY(bogus.open(QIODevice::WriteOnly));
        bogus.write(QByteArray(4096, 'x'));
        bogus.close();
        writeSettingsPath(env.dataDir());
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        DuringSplash seen;
        watchSplash(seen);

        QCOMPARE(Startup(), StartupResult::Stopped);
        QCOMPARE(seen.waits, 0);
        QString message;
        checkStoppedOnTheDatabase(&message);
    }

    void shutDownEndsTheProcessBeforeTheEventLoop()
    {
        QTemporaryDir folder;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--shutdown-child"), folder.path()});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(!child.readAllStandardOutput().contains("still running"));
        // The release steps ran: the settings file is back to normal.
        const QString settings = QDir(folder.path()).filePath(QFileInfo(Paths::settingsFile()).fileName());
        QVERIFY(QFileInfo::exists(settings));
        QVERIFY(!FileAttributes::isReadOnly(settings));
    }
};

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "--shutdown-child") == 0)
        return shutDownChild(argc, argv);
    QApplication app(argc, argv);
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
