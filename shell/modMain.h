#pragma once
#include <QString>
#include <functional>

class frmMain;

// Start-up and shutdown of the program.

// How a start ended.
enum class StartupResult {
    Running,        // the main window is shown; the event loop takes over
    AlreadyRunning, // another copy runs: its box was shown, no file touched
    Stopped,        // a failure was reported; no window is left
    Ended,          // ShutDown ran (seen only while a test hook keeps the process)
};

// The start-up sequence: single-copy check, database located, main window
// loaded, splash, main window shown maximised. Where the user had to locate
// the database, or the database is of an older layout (or its layout cannot
// be read at this moment), the main window loads at the splash's end
// instead; a worker brings such a database up to date while the splash
// shows, and the main window loads once it has.
// Returns instead of running the event loop, so tests can drive it with
// scripted boxes.
StartupResult Startup();

// After a running start: when no casino name is stored (or only blanks),
// the casino's first-entry window "frmAddCasino" is shown beside the main
// window. A name that cannot be read offers nothing.
void OfferCasinoEntry();

// The program's entry point: Startup, the first-entry offer, then the event loop. Returns the
// process's exit code where the process is not ended by ShutDown.
int Main();

// The main window once start-up has loaded it (null before).
frmMain *MainWindow();

// Ends the program: releases the report data environment and DataAccess,
// puts the settings file's attributes right, makes the program folder
// current, resets the pointer and ends the process at once, also before
// the event loop runs. It does not return, except under a test hook.
void ShutDown();

// Tests: while a hook is set, ShutDown releases everything, closes the
// main window that start-up loaded, calls the hook and returns instead of
// ending the process.
void setShutDownHook(std::function<void()> hook);

// Finds the database through the settings file, asks the user and shows
// the locator where needed: a database file that is missing or cannot be
// read is not found, and the question names the path looked for and why. True when the database is located (its file is
// then DataComponent::databaseFile()). The program ends when the user
// declines, when the settings file names a refused folder, or when the
// locator is left without a database.
bool LocateDatabase();

// The folder of the program's executable.
QString ProgramFolder();

// The database file "Zelvo.mdb" in a folder (its name in any case), as an
// absolute path; "" when the folder holds none.
QString DatabaseFileIn(const QString &folder);

// Start-up housekeeping, called by the splash.
void PurgeErrorLog();
void ResetTipFileAttributes();
void ResetSettingsFileAttributes();
void ResetDocumentAttributes();

// Waits, processing window events, until the seconds clock has ticked
// `Seconds` + 1 times: 0 waits for the next tick (up to a second). Returns
// true.
bool WaitSeconds(int Seconds);
