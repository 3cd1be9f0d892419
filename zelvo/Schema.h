#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class SqlConnection;

// The layout of the database file Zelvo.mdb: its tables and columns, the
// rows every database holds from the start, and the layout version kept in
// the file. Dates are stored as ISO text (YYYY-MM-DD), times of day as
// HH:MM:SS, money as REAL; text columns compare and sort without regard to
// case, as the report queries expect. The rows the windows write back whole
// (tblMain, tblAgents, tblPackages, tblTransCo, tblCasino) carry a
// RowVersion that the file's own triggers move on whenever a value shown
// there changes, whichever program writes it; a write compares it with the
// version its window read.
namespace Schema {

// The layout version this program writes and reads. A database of an older
// version is brought up to date when it is opened (see upgrade()).
inline constexpr int CurrentVersion = 7;
// Marks a file as one of ours (PRAGMA application_id): "ORVN".
inline constexpr int ApplicationId = 0x4F52564E;

QString fileName();                         // "Zelvo.mdb"
QString filePath(const QString &folder);    // folder/Zelvo.mdb, absolute

enum class Type { Text, Integer, Real, Date, Time };

struct Column
{
    QString name;
    Type type;
    QString constraint; // SQL after the type: defaults, keys, references
};

struct Table
{
    QString name;
    std::vector<Column> columns;
    QStringList tableConstraints; // e.g. "UNIQUE (GroupID, ConfNo)"
};

// Every table of the file, in creation order.
const std::vector<Table> &tables();
// The table of that name (case-insensitive), or nullptr.
const Table *table(const QString &name);
// Column names of a table, in order; empty when there is no such table.
QStringList columnNames(const QString &tableName);

// The type that a column name carries in every table that has it (a name
// means the same thing wherever it occurs). Text for unknown names.
Type typeOfColumn(const QString &columnName);

// The CREATE INDEX statements of the layout (bulk loaders drop and remake them).
QStringList indexStatements();

// Creates folder/Zelvo.mdb with every table, index, placeholder row, state
// and province, the places of the postal data, schedule name, the tax-rate
// row, the casino row, the key counters and the layout version, readable and
// writable by its owner and group only.
// The folder is created when missing. The file appears complete or not at
// all. Throws AppError(PathFileAccess) when the file exists already (nothing
// is changed) and AppError(DatabaseError) when it cannot be written.
// Returns the file's absolute path.
QString createDatabase(const QString &folder);
// The same, with the postal data read from zipCodesFile instead of the
// shipped file (see loadZipCodes).
QString createDatabase(const QString &folder, const QString &zipCodesFile);

// The shipped postal data: data/zipcodes.txt in the share folder, UTF-8, one
// place a line as ZipCode, City and State separated by tabs, after a header
// line naming those three columns.
QString zipCodesFile();
// Adds the places of such a file to tblZipCodes and returns their number. A
// missing file adds nothing (the ZIP lookup then finds nothing); a file that
// cannot be read, holds a line of another form or holds no place at all
// (empty, or its header line alone) throws AppError and adds nothing. Runs
// inside the caller's transaction.
int loadZipCodes(SqlConnection &connection, const QString &file);

// Brings an open database of an older layout version up to CurrentVersion in
// one transaction. Called by the component when it opens a file.
void upgrade(SqlConnection &connection, int fromVersion);

// The placeholder keys that no member may delete or rename.
inline const QString PlaceholderTransCoID = QStringLiteral("0000");
inline const QString PlaceholderTransCo = QStringLiteral("UNDECIDED");
inline const QString PlaceholderPackageID = QStringLiteral("PK0000");
inline const QString PlaceholderPackage = QStringLiteral("NO OFFER");
inline const QString PlaceholderAgentID = QStringLiteral("A0");
inline const QString PlaceholderAgent = QStringLiteral("UNASSIGNED");

} // namespace Schema
