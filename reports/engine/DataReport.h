#pragma once
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportRows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

#include <memory>
#include <optional>

// The report data environment: one read-only connection on the located
// database and the named commands the reports are bound to.
//
// Registering a command (reports/ReportCommands.cpp does it for the
// program's commands):
//
//     registry.add({
//         .name = "cmdFutureVisits",
//         .sql = "SELECT NextVisit, GroupName ... WHERE NextVisit > :Today "
//                "AND NextVisit <= date(:Today, '+' || ? || ' days') ...",
//         .parameters = {{"Days", ParamType::Integer}},
//     });
//
//     registry.add({
//         .name = "cmdAgents_Grouping",
//         .sql = "SELECT DISTINCT GroupName, GroupID, ..., Agent FROM tblMain ORDER BY Agent, GroupName",
//         .grouping = GroupSpec{.childName = "cmdAgents", .keyColumns = {"Agent"}},
//     });
//
// Placeholders in the SQL text:
// - "?" takes the declared parameters by position: the first "?" the first
//   parameter, the second "?" the second, and so on;
// - ":Name" takes the declared parameter of that name (any case), as often
//   as it occurs;
// - ":Now" and ":Today" (unless a parameter has that name) are the program
//   clock's moment "yyyy-MM-dd HH:mm:ss" and date "yyyy-MM-dd" (Clock.h),
//   never SQLite's own 'now'.
// Values are bound, never pasted into the text: integers as 32-bit integers,
// dates as ISO text "yyyy-MM-dd" (a QDate, a QDateTime, ISO text or the
// short date text are accepted), texts as text; a Null value binds NULL.
//
// Results: text cells in the stored ISO forms come back typed: "yyyy-MM-dd"
// as QDate, "HH:mm[:ss]" as QTime, "yyyy-MM-dd HH:mm[:ss]" as QDateTime.
// A grouped command groups the SELECT's rows by GroupSpec (ReportRows.h).

enum class ParamType { Integer, Date, Text };

struct CommandParameter
{
    QString name;          // empty: unnamed, filled by position only
    ParamType type = ParamType::Text;
};

struct CommandDef
{
    QString name;
    QString sql;
    QList<CommandParameter> parameters;
    std::optional<GroupSpec> grouping;
};

// Commands by name (names compare without regard to case).
class CommandRegistry
{
public:
    void add(const CommandDef &command); // replaces one of the same name
    const CommandDef *find(const QString &name) const;
    bool contains(const QString &name) const { return find(name) != nullptr; }
    QStringList names() const; // in the order added
    int size() const { return int(m_commands.size()); }

private:
    QList<CommandDef> m_commands;
    QHash<QString, int> m_index;
};


struct sqlite3;
struct sqlite3_stmt;

// The rows of a command read a batch at a time, through a read-only
// connection of its own: the reading may go on on another thread (one at a
// time) while the program's connection serves the window. A grouped
// command's rows are grouped as they come. read() throws AppError when the
// statement fails.
class RowStream : public RowSource
{
public:
    ~RowStream() override;
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    const QStringList &columns() const { return m_columns; }
    ReportRows empty() const override;
    bool read(ReportRows &rows, int count) override;
    bool isDone() const { return m_done; }
    ReportRows regroup(const ReportRows &sofar) override;

private:
    friend class DataReport;
    RowStream() = default;
    // Steps the statement for up to count rows (count < 0: all); false once done.
    bool step(ReportRows &rows, int count);
    QString m_command;
    QStringList m_columns;
    std::unique_ptr<RowGrouper> m_grouper;
    QList<QVariantList> m_held; // rows read but not yet grouped
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    bool m_done = false;
};

class DataReport
{
public:
    // Reads the database file at databaseFile (an absolute path); the
    // connection opens at the first run of a command.
    DataReport(const QString &databaseFile, CommandRegistry commands);
    ~DataReport();
    DataReport(const DataReport &) = delete;
    DataReport &operator=(const DataReport &) = delete;

    // The commands the program's environment is made with; the program
    // fills it once, before the first use of instance().
    static CommandRegistry &programCommands();
    // The program's one data environment, created at its first use on
    // DataComponent::databaseFile() with the program's commands.
    static DataReport &instance();
    // Puts an environment of one's own in place (tests); null releases.
    static void setInstance(std::unique_ptr<DataReport> environment);
    // Releases the program's environment and its connection (shutdown).
    static void release();
    static bool exists();

    QString databaseFile() const { return m_file; }
    CommandRegistry &commands() { return m_commands; }
    const CommandRegistry &commands() const { return m_commands; }

    // Runs the command with its parameter values in the declared order and
    // leaves the result in the command's row set (open until closed).
    // Throws AppError: unknown command, wrong number or type of values, the
    // database cannot be opened, or the statement fails.
    void run(const QString &command, const QVariantList &values = {});
    bool isOpen(const QString &command) const;
    void close(const QString &command);
    void closeAll();
    // The open row set of a command. Throws AppError when it is closed.
    const ReportRows &rows(const QString &command);

    // Runs the command and returns its rows without keeping them open.
    ReportRows query(const QString &command, const QVariantList &values = {});
    // The command prepared and its values bound, its rows still to read.
    // Throws as run() does, and for a grouped command whose rows do not
    // come together (its groups need every row).
    std::unique_ptr<RowStream> stream(const QString &command, const QVariantList &values = {});
    // Whether stream() takes the command.
    bool canStream(const QString &command) const;
    // While a streamed command's rows are being read elsewhere: the command
    // counts as open, and rows() first calls complete, which hands over the
    // whole row set.
    void openPending(const QString &command, std::function<ReportRows()> complete);

    // How much of the file a connection maps into memory for reading: 256 MB
    // when the file lies on a local disk, none on a network or FUSE file
    // system.
    static qint64 mapBytes(const QString &file);
    // The threads a large sort may use.
    static int sortThreads();

private:
    void open();

    QString m_file;
    CommandRegistry m_commands;
    QString m_connection;
    bool m_opened = false;
    qint64 m_mapBytes = 0;
    // The statement of a command, prepared on db with its values bound.
    sqlite3_stmt *prepare(sqlite3 *db, const CommandDef &command, const QVariantList &values);
    const CommandDef &commandOf(const QString &name, const QVariantList &values) const;

    QHash<QString, ReportRows> m_open; // case-folded command name -> rows
    QHash<QString, std::function<ReportRows()>> m_pending;
};
