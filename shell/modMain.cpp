#include "shell/modMain.h"

#include "reports/engine/ReportProtocol.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/System.h"
#include "platform/Workers.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shared/SettingsFile.h"
#include "shell/frmLocateDataBase.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

const QString kShutDownTitle = QStringLiteral("ShutDown Procedure");

std::function<void()> g_shutDownHook;
bool g_shutDownRan = false;
QPointer<frmMain> g_mainWindow;
QString g_databaseFolder;
bool g_locatorShown = false;

const ErrorHandler kMainHandler = [] {
    ErrorHandler handler;
    handler.logTitle = QStringLiteral("SubMain Load Procedure");
    handler.variant = LogVariant::StartUp;
    handler.procedureName = QStringLiteral("SubMain Load Procedure");
    handler.fixedBoxText = QStringLiteral("In the: ModMain code module");
    handler.skip = {ErrorNumber::FileNotFound, ErrorNumber::PathFileAccess};
    return handler;
}();

AppError asAppError(const std::exception &failure)
{
    if (const auto *error = dynamic_cast<const AppError *>(&failure))
        return *error;
    return AppError(0, QString::fromLocal8Bit(failure.what()));
}

// A step of start-up: a missing file or a file access failure is passed
// over and start-up goes on; any other failure goes to the handler.
template<typename Step>
void startupStep(Step step)
{
    try {
        step();
    } catch (const AppError &error) {
        if (!kMainHandler.skip.contains(error.number()))
            throw;
        Cursor::reset();
    }
}

// The last check of locating: the database lies in the folder, so it is
// the one the program opens.
bool databaseIn(const QString &folder)
{
    const QString file = DatabaseFileIn(folder);
    if (file.isEmpty())
        return false;
    FileAttributes::setNormal(file);
    DataComponent::setDatabaseFile(file);
    g_databaseFolder = QFileInfo(file).absolutePath();
    QDir::setCurrent(g_databaseFolder);
    return true;
}

// Shows the locator. False when it was left without a database: the
// program has then been ended.
bool runLocator()
{
    Cursor::reset();
    g_locatorShown = true;
    frmLocateDataBase locator;
    locator.exec();
    if (!locator.located()) {
        ShutDown();
        return false;
    }
    g_databaseFolder = locator.folder();
    return true;
}

// Whether the file or folder may be read: by the user running the program,
// and by someone at all as the file manager shows its permissions.
bool readable(const QFileInfo &info)
{
    return info.isReadable() && (info.permissions() & (QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
}

// The database file in the folder, when it is there and may be read.
QString readableDatabaseIn(const QString &folder)
{
    const QString file = DatabaseFileIn(folder);
    return !file.isEmpty() && readable(QFileInfo(file)) ? file : QString();
}

// Why the configured folder gave no database: the path looked for and what
// is wrong with it. "" when no folder is configured.
QString notFoundReason(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    const QFileInfo dir(folder);
    const QString path = QDir::cleanPath(dir.absoluteFilePath());
    if (!dir.exists())
        return QStringLiteral("The database folder %1 is missing.").arg(path);
    if (!dir.isDir())
        return QStringLiteral("The database folder %1 is not a folder.").arg(path);
    if (!readable(dir) || !dir.isExecutable())
        return QStringLiteral("The database folder %1 cannot be read.").arg(path);
    const QString file = DatabaseFileIn(folder);
    if (file.isEmpty())
        return QStringLiteral("The database file %1 is missing.").arg(QDir(path).filePath(Schema::fileName()));
    return QStringLiteral("The database file %1 cannot be read.").arg(file);
}

// A configured folder the program accepts: an absolute path to an
// existing folder.
bool acceptedFolder(const QString &folder)
{
    return QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir();
}

void resetAttributes(const QStringList &files)
{
    HourglassGuard hourglass;
    for (const QString &file : files) {
        // A file that is read-only keeps it; there is nothing else to reset.
        passOver(QStringLiteral("Reset File Attributes Procedure"), [&file] {
            if (QFileInfo::exists(file) && !FileAttributes::isReadOnly(file))
                FileAttributes::setNormal(file);
        });
    }
}

QString shareFile(const char *relative)
{
    return QDir(Paths::shareDir()).filePath(QString::fromLatin1(relative));
}

// The step that brings a database of an older layout up to date while the
// splash shows: on a worker of the global pool, with a connection of its
// own; the window's thread leaves the file alone until it has ended.
class UpgradeStep
{
public:
    UpgradeStep() = default;
    UpgradeStep(const UpgradeStep &) = delete;
    UpgradeStep &operator=(const UpgradeStep &) = delete;
    // However start-up ends, the worker is done with the file first.
    ~UpgradeStep()
    {
        if (m_done.isValid())
            m_done.waitForFinished();
    }

    void start(const QString &file)
    {
        auto promise = std::make_shared<QPromise<void>>();
        m_done = promise->future();
        promise->start();
        Workers::database()->start([promise, failure = m_failure, file] {
            try {
                DataComponent::bringUpToDate(file);
            } catch (...) {
                *failure = std::current_exception();
            }
            promise->finish();
        });
    }

    QFuture<void> done() const { return m_done; }

    // Waits for the step where it runs; its failure is thrown here, on the
    // window's thread.
    void finish()
    {
        if (!m_done.isValid())
            return;
        m_done.waitForFinished();
        if (*m_failure)
            std::rethrow_exception(*m_failure);
    }

private:
    QFuture<void> m_done;
    std::shared_ptr<std::exception_ptr> m_failure = std::make_shared<std::exception_ptr>();
};

const QString kUpgradeMessage = QStringLiteral("Bringing the database up to date\u2026");

// The main window's load runs once, whichever step asks for it first.
void loadMainWindow()
{
    g_mainWindow = frmMain::instance();
    g_mainWindow->load();
}

// Closes the main window start-up loaded. `later` where this may run inside
// one of the window's own handlers (its close).
void releaseMainWindow(bool later)
{
    if (!g_mainWindow)
        return;
    frmMain *window = g_mainWindow;
    g_mainWindow = nullptr;
    window->hide();
    if (later)
        window->deleteLater();
    else
        delete window;
}

[[noreturn]] void endProcess(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

} // namespace

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString DatabaseFileIn(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    const QFileInfo exact(dir.filePath(QStringLiteral("Zelvo.mdb")));
    if (exact.isFile())
        return exact.absoluteFilePath();
    // Name filters ignore case.
    const QFileInfoList any = dir.entryInfoList({QStringLiteral("zelvo.mdb")}, QDir::Files | QDir::Hidden, QDir::Name);
    return any.isEmpty() ? QString() : any.first().absoluteFilePath();
}

frmMain *MainWindow()
{
    return g_mainWindow;
}

bool LocateDatabase()
{
    Cursor::hourglass();
    try {
        passOver(QStringLiteral("Locate Database Procedure"), [] { QDir::setCurrent(ProgramFolder()); });
        const QString configured = SettingsFile::databaseFolder();
        const QString folder = configured.isEmpty() ? QString() : QDir(ProgramFolder()).absoluteFilePath(configured);
        g_databaseFolder.clear();
        if (!readableDatabaseIn(folder).isEmpty()) {
            if (!acceptedFolder(configured)) {
                SettingsFile::remove();
                Cursor::reset();
                MsgBox::ok(QStringLiteral("The configuration file is missing or altered! \n\n"
                                          "Restart Orvanta and locate the \nDatabase when asked. "),
                           MsgBox::Icon::Critical);
                ShutDown();
                return false;
            }
            g_databaseFolder = QDir::cleanPath(configured);
            QDir::setCurrent(g_databaseFolder);
        } else {
            passOver(QStringLiteral("Locate Database Procedure"), [] { QDir::setCurrent(ProgramFolder()); });
            Cursor::reset();
            QString question = QStringLiteral("Orvanta needs to know where the database is located. \n"
                                              "Please select the server and database folder at the next screen. ");
            if (const QString reason = notFoundReason(folder); !reason.isEmpty())
                question += QStringLiteral("\n\n") + reason;
            const MsgBox::Answer answer =
                MsgBox::ask(question, MsgBox::Buttons::OkCancel, MsgBox::Icon::Exclamation, 1);
            if (answer == MsgBox::Answer::Cancel) {
                ShutDown();
                return false;
            }
            if (!SettingsFile::remove())
                throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("Path/File access error"));
            if (!runLocator())
                return false;
        }
    } catch (const AppError &error) {
        if (error.number() == ErrorNumber::FileNotFound || error.number() == ErrorNumber::PathFileAccess) {
            if (!runLocator())
                return false;
        }
    }
    const bool result = databaseIn(g_databaseFolder);
    Cursor::reset();
    return result;
}

StartupResult Startup()
{
    g_shutDownRan = false;
    g_locatorShown = false;
    Cursor::hourglass();
    if (!SingleInstance::acquire()) {
        Cursor::reset();
        MsgBox::ok(MsgBox::appTitle() + QStringLiteral(" is already running on this computer! "),
                   MsgBox::Icon::Exclamation);
        return StartupResult::AlreadyRunning;
    }

    UpgradeStep upgrade;
    std::unique_ptr<frmSplash> splash;
    try {
        bool located = false;
        bool stepFirst = false;
        startupStep([&located] { located = LocateDatabase(); });
        if (g_shutDownRan)
            return StartupResult::Ended;

        if (located) {
            // Found at once, the main window loads before the splash shows;
            // after the user had to locate the database, at the splash's end.
            // So it does for a database of an older layout (or one whose
            // layout cannot be read at this moment), which a worker brings up
            // to date while the splash shows. A failure of the load always
            // stops start-up: the window is never shown without its database.
            stepFirst = DataComponent::needsUpgrade(DataComponent::databaseFile());
            if (!g_locatorShown && !stepFirst)
                loadMainWindow();
        } else {
            startupStep([&splash] {
                splash.reset();
                Cursor::arrow();
                SettingsFile::remove();
                QDir::setCurrent(ProgramFolder());
                if (runLocator())
                    databaseIn(g_databaseFolder);
            });
            if (g_shutDownRan)
                return StartupResult::Ended;
            stepFirst = DataComponent::needsUpgrade(DataComponent::databaseFile());
        }

        if (stepFirst)
            upgrade.start(DataComponent::databaseFile());
        startupStep([&splash, &upgrade] {
            splash = std::make_unique<frmSplash>();
            if (upgrade.done().isValid())
                splash->showWhileRunning(upgrade.done(), kUpgradeMessage);
            splash->Form_Load();
        });
        if (g_shutDownRan)
            return StartupResult::Ended;

        Cursor::hourglass();
        // The step has ended under the splash; its failure stops start-up
        // as a failed load does.
        upgrade.finish();
        loadMainWindow();
        startupStep([&splash] {
            if (splash)
                splash->Form_Unload();
            splash.reset();
            Cursor::reset();
        });
        if (!g_mainWindow || !g_mainWindow->isLoaded())
            throw AppError(ErrorNumber::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        startupStep([] { g_mainWindow->showMaximized(); });
        return StartupResult::Running;
    } catch (const std::exception &failure) {
        Cursor::hourglass();
        splash.reset();
        reportError(kMainHandler, asAppError(failure), nullptr);
        // Start-up stops: nothing is left on the screen, nothing stays open.
        releaseMainWindow(false);
        DataAccess.reset();
        Cursor::reset();
        return StartupResult::Stopped;
    }
}

void OfferCasinoEntry()
{
    bool unnamed = false;
    passOver(QStringLiteral("Casino Entry Procedure"),
             [&unnamed] { unnamed = TrimBlanks(dataAccess().casinoName()).isEmpty(); });
    if (unnamed)
        WindowRegistry::show(QStringLiteral("frmAddCasino"));
}

int Main()
{
    switch (Startup()) {
    case StartupResult::Running: {
        OfferCasinoEntry();
        const int code = QApplication::exec();
        ShutDown();
        return code;
    }
    case StartupResult::AlreadyRunning:
    case StartupResult::Ended:
        return 0;
    case StartupResult::Stopped:
        break;
    }
    return 1;
}

void setShutDownHook(std::function<void()> hook)
{
    g_shutDownHook = std::move(hook);
}

void ShutDown()
{
    // Files are closed where they are used; what is left is released here:
    // the report data environment and its previews, then the data component.
    passOver(kShutDownTitle, [] { ReportProtocol::shutdown(); });
    passOver(kShutDownTitle, [] { DataAccess.reset(); });
    passOver(kShutDownTitle, [] {
        const QString settings = SettingsFile::path();
        if (QFileInfo::exists(settings))
            FileAttributes::setNormal(settings);
    });
    passOver(kShutDownTitle, [] { QDir::setCurrent(ProgramFolder()); });
    Cursor::reset();
    SingleInstance::release();
    g_shutDownRan = true;
    if (g_shutDownHook) {
        releaseMainWindow(true);
        g_shutDownHook();
        return;
    }
    endProcess(0);
}

void PurgeErrorLog()
{
    passOver(QStringLiteral("Purge Error Log Procedure"), [] { ErrorLog::purge(); });
}

void ResetTipFileAttributes()
{
    resetAttributes({shareFile("utils/text/TIPOFDAY.TXT")});
}

void ResetSettingsFileAttributes()
{
    resetAttributes({SettingsFile::path()});
}

void ResetDocumentAttributes()
{
    resetAttributes({shareFile("utils/text/ovn_eula.rtf"), shareFile("utils/text/ovn_readme.rtf")});
}

bool WaitSeconds(int Seconds)
{
    // Until the seconds clock has ticked Seconds + 1 times.
    const QTime now = Clock::now().time();
    Wait::seconds(Seconds + 1 - now.msec() / 1000.0);
    return true;
}
