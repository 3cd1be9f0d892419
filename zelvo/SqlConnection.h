#pragma once
#include "platform/Error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <atomic>

// One connection to a database file, with its own uniquely named Qt
// connection that is removed again when the object goes. Opening checks that
// the file is one of ours and writable, turns foreign keys on, keeps the
// rollback journal and waits a few seconds for a lock held by another
// program; it takes no write lock, so opening and reading go on while another
// program writes. Every failure throws AppError: DatabaseCannotOpen while
// opening and when a write finds the file locked, read-only, or deleted,
// moved or replaced since it was opened, DatabaseError for a statement, each
// with the database's own message and the name of the operation. A file
// deleted, moved or replaced, and a damaged one, are named as such with
// their path (SQLite words the first as a read-only database).
class SqlConnection
{
public:
    enum class Mode {
        Existing,  // an existing database of ours, opened for reading and writing
        CreateNew, // a new, empty file (used while a database is being created)
    };

    explicit SqlConnection(const QString &absolutePath, Mode mode = Mode::Existing);
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    QString path() const { return m_path; }
    QString connectionName() const { return m_name; }
    QSqlDatabase database() const;

    // A prepared statement; values are bound by position ("?").
    QSqlQuery prepare(const QString &sql, const QString &operation) const;
    // Binds the values in order and runs the prepared statement.
    void run(QSqlQuery &query, const QVariantList &values, const QString &operation) const;
    // Prepares, binds and runs in one step; returns the query for reading.
    QSqlQuery exec(const QString &sql, const QVariantList &values, const QString &operation) const;

    // A value as the database stores it: QDate as "YYYY-MM-DD", QTime as
    // "HH:MM:SS", invalid dates and times as Null, a null QString as "".
    static QVariant bindable(const QVariant &value);

    // From now on a statement of this connection stops, failing, soon after
    // the flag becomes true (set from any thread); nullptr: never.
    void stopWhen(const std::atomic_bool *stop);

    // The layout version written in a database file, read without opening
    // the file for work (nothing is brought up to date, nothing waits for a
    // lock); -1 when it cannot be read or is not one of ours, UnreadableNow
    // when it cannot be read at this moment: another program keeps it
    // locked, or a program that ended in the middle of a write left its
    // journal, which the first opening for work rolls back.
    static int layoutVersionOf(const QString &absolutePath);
    static constexpr int UnreadableNow = -2;

    // How long a statement waits for a lock held by another program.
    static int busyTimeoutMs();
    static void setBusyTimeoutMs(int ms); // tests

    // The error a failed statement of the operation throws.
    AppError failure(const QString &operation, const QSqlError &error) const;

    // A file on its device: which file the connection opened.
    struct FileId
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileId &) const = default;
    };

private:
    void openExisting();
    // The database's message, or what it means for the file when the file
    // was deleted, moved, replaced or is damaged.
    QString whatIsWrong(const QSqlError &error) const;
    [[noreturn]] void fail(int number, const QString &message) const;

    QString m_path;
    QString m_name;
    FileId m_fileId;
};

// One write transaction (BEGIN IMMEDIATE): committed by commit(), rolled back
// when it goes out of scope uncommitted, e.g. when a statement throws. A
// database that another program keeps locked past the busy timeout, or that
// cannot be written, throws DatabaseCannotOpen.
class SqlTransaction
{
public:
    SqlTransaction(const SqlConnection &connection, const QString &operation);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    void commit();

private:
    const SqlConnection &m_connection;
    QString m_operation;
    bool m_open = true;
};

// A LIKE pattern matching texts that begin with prefix, with %, _ and the
// escape character itself escaped; use it with "LIKE ? ESCAPE '\'".
QString likePrefix(const QString &prefix);
