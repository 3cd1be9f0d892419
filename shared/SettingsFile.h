#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The settings file zelvo.ini: 26 lines of which only [DataBase] Path is
// read back. It is written whole whenever the database is located.
namespace SettingsFile {

QString path();

// The 26 lines for a database in `folder`, chosen on the place whose
// entry the locator showed as `place`, written at `when`.
QStringList lines(const QString &place, const QString &folder, const QDateTime &when);

// Writes the file with the program's clock as the installation date; lines
// end in LF and the folder keeps its case. Throws AppError
// (PathFileAccess) when the file cannot be written.
void write(const QString &place, const QString &folder);

// Deletes the file; true when none is left.
bool remove();

// The configured database folder ("" when the file or the value is missing).
QString databaseFolder();

}

// The places the locator offers in place of drives: the home folder first,
// then every mounted volume that can hold files.
struct DatabasePlace
{
    QString root;   // absolute folder
    QString entry;  // the text the locator shows, written as Server=
};
QList<DatabasePlace> databasePlaces();

// The place a folder lies on: the one whose root is the longest leading
// part of the folder's path.
DatabasePlace placeOf(const QString &folder);
