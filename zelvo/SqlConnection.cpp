/*
 * Opens one SQLite file through Qt's driver and turns its failures into AppError messages a user
 * can act on. The constructor checks the path and the file's write rights, opens the file by URI,
 * installs the list text order on the raw handle and records the file's identity. For an existing
 * file, openExisting then checks the application id and the layout version and upgrades older
 * layouts. prepare, run and exec run statements with values converted by bindable. SqlTransaction
 * holds the write lock from its construction until commit, or rolls back when destroyed.
 * layoutVersionOf reads a file's version without a Qt connection.
 */
#include "zelvo/SqlConnection.h"

#include "platform/Error.h"
#include "zelvo/Schema.h"
#include "zelvo/TextOrder.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>
#include <QUrl>

#include <atomic>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Read by each constructor as it opens, so setBusyTimeoutMs affects only connections opened
// afterwards.
std::atomic<int> g_busyTimeoutMs{5000};
// Numbers the Qt connection names; the atomic increment keeps two connections opened on different
// threads from sharing a name.
std::atomic<quint64> g_connectionCount{0};

// The driver's own text is preferred; Qt's combined text is the fallback when the driver gave
// none.
QString databaseMessage(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// SQLite's result codes that the messages tell apart.
enum : int {
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    Corrupt = 11,
    CantOpen = 14,
    NotADatabase = 26,
    // An extended code: primary 8 with 4 in the second byte, 8 | 1024 = 1032. It is compared
    // whole, while the other codes are compared against code & 0xFF.
    ReadOnlyDbMoved = ReadOnly | (4 << 8),
};

// The file's identity on its device (0 when it cannot be read).
SqlConnection::FileId fileIdOf(const QString &path)
{
    // A failing stat yields the zero identity.
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {quint64(info.st_dev), quint64(info.st_ino)};
}

QString fileUri(const QString &path, const char *mode)
{
    // Percent-encoding keeps characters such as ? or # in a folder name from being read as URI
    // parts. "rwc" lets SQLite create the file; "rw" requires it to exist.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=") + QLatin1String(mode);
}

} // namespace

SqlConnection::SqlConnection(const QString &absolutePath, Mode mode)
    : m_path(absolutePath), m_name(QStringLiteral("zelvo-%1").arg(++g_connectionCount))
{
    // fail releases the Qt connection before throwing, because the destructor never runs for a
    // constructor that throws.
    if (m_path.isEmpty())
        fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("No database file has been located."));
    if (QFileInfo(m_path).isRelative())
        fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: the database must be named by an absolute path.").arg(m_path));

    if (mode == Mode::Existing) {
        const QFileInfo info(m_path);
        if (!info.exists())
            fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: unable to open database file (it does not exist).").arg(m_path));
        if (!info.isFile())
            fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: unable to open database file (it is not a file).").arg(m_path));
        // A file nobody may write is read-only, as the file manager shows it,
        // whoever runs the program; so is one that this user may not write
        // (a member of another group, or of the file's group on a file its
        // group may only read).
        const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        if (!(info.permissions() & writeBits) || !info.isWritable())
            fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: attempt to write a readonly database (the file is read-only).").arg(m_path));
        // SQLite writes its rollback journal beside the file, so an unwritable folder would make
        // every write fail.
        if (!QFileInfo(info.absolutePath()).isWritable())
            fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: the database's folder is read-only, so changes cannot be journalled.").arg(m_path));
    }

    {
        // Kept in a block so this local copy of the handle is gone before the connection is used
        // by name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(fileUri(m_path, mode == Mode::CreateNew ? "rwc" : "rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs()));
        if (!db.open())
            fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: %2").arg(m_path, databaseMessage(db.lastError())));
        // The lists' own text order, for the members that sort a list.
        const QVariant handle = db.driver()->handle();
        // The order is registered on the raw sqlite3 handle; a driver handle of another type, or a
        // failed install, aborts the open.
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0
            || !TextOrder::install(*static_cast<sqlite3 *const *>(handle.constData())))
            fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: the list order cannot be set up.").arg(m_path));
    }
    // Recorded after the open so whatIsWrong can tell a file moved or replaced beneath the
    // connection from one that is really read-only.
    m_fileId = fileIdOf(m_path);
    // Only an existing file is checked for its id and layout version; a new file just gets foreign
    // keys turned on.
    if (mode == Mode::Existing)
        openExisting();
    else
        exec(QStringLiteral("PRAGMA foreign_keys = ON"), {}, QStringLiteral("Open database"));
}

void SqlConnection::openExisting()
{
    // Returns the first column of the first row, or an invalid QVariant when there is none. Any
    // failure is reported as DatabaseCannotOpen.
    auto pragma = [this](const QString &sql) -> QVariant {
        QSqlQuery q(database());
        if (!q.exec(sql))
            fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: %2").arg(m_path, whatIsWrong(q.lastError())));
        return q.next() ? q.value(0) : QVariant();
    };
    // The first read of the file: a file that is not a database fails here.
    const int applicationId = pragma(QStringLiteral("PRAGMA application_id")).toInt();
    if (applicationId != Schema::ApplicationId)
        fail(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: file is not an Orvanta database.").arg(m_path));
    // foreign_keys is a per-connection setting in SQLite, so every open must set it again.
    pragma(QStringLiteral("PRAGMA foreign_keys = ON"));
    pragma(QStringLiteral("PRAGMA journal_mode = DELETE"));
    const int version = pragma(QStringLiteral("PRAGMA user_version")).toInt();
    // For example, with CurrentVersion 7, a file at layout 8 is refused and a file at 5 is passed
    // to upgrade(5).
    if (version > Schema::CurrentVersion)
        fail(ErrorNumber::DatabaseCannotOpen,
             QStringLiteral("%1: the database was written by a newer version of the program (layout %2, this program reads up to %3).")
                 .arg(m_path).arg(version).arg(Schema::CurrentVersion));
    if (version < Schema::CurrentVersion) {
        try {
            Schema::upgrade(*this, version);
        } catch (const AppError &e) {
            // Reporting as DatabaseCannotOpen releases the Qt connection before the error leaves
            // the constructor.
            fail(ErrorNumber::DatabaseCannotOpen, e.description());
        }
    }
}

namespace {

// SQLite calls this every 1000 steps while stopWhen has it installed; a non-zero return interrupts
// the running statement.
int stopRequested(void *flag)
{
    return static_cast<const std::atomic_bool *>(flag)->load(std::memory_order_relaxed) ? 1 : 0;
}

} // namespace

// A null stop removes the handler. A non-null flag must outlive its installation, since SQLite
// keeps only the pointer. On a handle that is not SQLite, the call silently does nothing.
void SqlConnection::stopWhen(const std::atomic_bool *stop)
{
    const QVariant handle = database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    sqlite3_progress_handler(db, stop ? 1000 : 0, stop ? &stopRequested : nullptr,
                             const_cast<std::atomic_bool *>(stop));
}

// Uses SQLite directly and read-only, so it needs no Qt connection. Returns -1 when the file
// cannot be opened or is not ours, and UnreadableNow when a lock or a pending journal blocks the
// read.
int SqlConnection::layoutVersionOf(const QString &absolutePath)
{
    sqlite3 *db = nullptr;
    bool unreadableNow = false;
    const auto pragma = [&db, &unreadableNow](const char *sql) {
        sqlite3_stmt *statement = nullptr;
        int value = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int(statement, 0);
        } else {
            // A lock held by another program, or a journal to roll back
            // that a connection opened for reading may not touch.
            const int code = sqlite3_errcode(db) & 0xFF;
            unreadableNow = unreadableNow || code == Busy || code == Locked || code == ReadOnly;
        }
        sqlite3_finalize(statement);
        return value;
    };
    int version = -1;
    if (sqlite3_open_v2(QFile::encodeName(absolutePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        if (pragma("PRAGMA application_id") == Schema::ApplicationId)
            version = pragma("PRAGMA user_version");
    }
    // Also needed after a failed open, because sqlite3_open_v2 can still hand back a handle that
    // must be closed.
    sqlite3_close(db);
    // UnreadableNow takes precedence over any version already read.
    return unreadableNow ? UnreadableNow : version;
}

SqlConnection::~SqlConnection()
{
    {
        // The block ends this copy's life before removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void SqlConnection::fail(int number, const QString &message) const
{
    if (number == ErrorNumber::DatabaseCannotOpen) {
        // The object is not constructed: release the Qt connection here.
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        // The check covers a connection that addDatabase never registered.
        if (QSqlDatabase::contains(m_name))
            QSqlDatabase::removeDatabase(m_name);
    }
    throw AppError(number, message);
}

QString SqlConnection::whatIsWrong(const QSqlError &error) const
{
    // nativeErrorCode carries SQLite's extended code as text; the low byte is the primary code, as
    // in 1032 & 0xFF = 8.
    const int code = error.nativeErrorCode().toInt();
    const int primary = code & 0xFF;
    const QString message = databaseMessage(error);
    // SQLite calls a file that went from under it a read-only database; it
    // is not, and saying so would send the user to the file's rights.
    if (code == ReadOnlyDbMoved || (primary == ReadOnly && fileIdOf(m_path) != m_fileId))
        return QStringLiteral("the database file was deleted, moved or replaced while the program had it open; "
                              "nothing can be saved to it");
    if (primary == Corrupt)
        return QStringLiteral("the database file is damaged (%1)").arg(message);
    if (primary == NotADatabase)
        return QStringLiteral("the file is damaged or is not a database (%1)").arg(message);
    return message;
}

// A message that whatIsWrong rewrote keeps the path, and a moved file counts as unopenable. Busy,
// Locked, ReadOnly and CantOpen also name the path as DatabaseCannotOpen. Every other error is a
// DatabaseError naming the operation only.
AppError SqlConnection::failure(const QString &operation, const QSqlError &error) const
{
    const int code = error.nativeErrorCode().toInt();
    const int primary = code & 0xFF;
    const QString what = whatIsWrong(error);
    if (what != databaseMessage(error))
        return AppError(primary == ReadOnly ? ErrorNumber::DatabaseCannotOpen : ErrorNumber::DatabaseError,
                        QStringLiteral("%1: %2: %3").arg(operation, m_path, what));
    const bool cannotWrite = primary == Busy || primary == Locked || primary == ReadOnly || primary == CantOpen;
    if (cannotWrite)
        return AppError(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: %2: %3").arg(operation, m_path, what));
    return AppError(ErrorNumber::DatabaseError, QStringLiteral("%1: %2").arg(operation, what));
}

QSqlDatabase SqlConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QSqlQuery SqlConnection::prepare(const QString &sql, const QString &operation) const
{
    QSqlQuery q(database());
    // Forward-only keeps Qt from caching rows for backward scrolling.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw failure(operation, q.lastError());
    return q;
}

void SqlConnection::run(QSqlQuery &query, const QVariantList &values, const QString &operation) const
{
    // Values bind by position in order, so the list must match the statement's placeholders one
    // for one.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, bindable(values.at(i)));
    if (!query.exec())
        throw failure(operation, query.lastError());
}

QSqlQuery SqlConnection::exec(const QString &sql, const QVariantList &values, const QString &operation) const
{
    QSqlQuery q = prepare(sql, operation);
    // The returned query is positioned before its first row.
    run(q, values, operation);
    return q;
}

// Dates and times become ISO text, matching the layout's text columns, and an invalid one becomes
// NULL. A null QString becomes an empty string, so an unset string never stores NULL.
QVariant SqlConnection::bindable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return t.isValid() ? QVariant(t.toString(Qt::ISODate)) : QVariant();
    }
    case QMetaType::QDateTime:
        throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("A date with a time of day cannot be stored; pass the date and the time apart."));
    case QMetaType::QString:
        return value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
    default:
        return value;
    }
}

int SqlConnection::busyTimeoutMs()
{
    return g_busyTimeoutMs;
}

void SqlConnection::setBusyTimeoutMs(int ms)
{
    g_busyTimeoutMs = ms;
}

SqlTransaction::SqlTransaction(const SqlConnection &connection, const QString &operation)
    : m_connection(connection), m_operation(operation)
{
    // Only a write takes the write lock, so reads never wait for another
    // program's writer. A file that another program keeps locked (or that
    // cannot be written) is one the write cannot open.
    QSqlQuery begin(m_connection.database());
    // IMMEDIATE takes the write lock at BEGIN, so a busy file fails here, before any statement of
    // the transaction runs.
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw m_connection.failure(m_operation, begin.lastError());
}

SqlTransaction::~SqlTransaction()
{
    // A failed ROLLBACK is ignored, since a destructor must not throw.
    if (m_open) {
        QSqlQuery q(m_connection.database());
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

void SqlTransaction::commit()
{
    m_connection.exec(QStringLiteral("COMMIT"), {}, m_operation);
    // m_open is cleared only after COMMIT succeeds, so a COMMIT that throws still leaves the
    // rollback to the destructor.
    m_open = false;
}

// Escapes \, % and _ with a backslash and appends %, so "50%_A" becomes "50\%\_A%". It matches as
// intended only when the LIKE names backslash as its ESCAPE character.
QString likePrefix(const QString &prefix)
{
    QString escaped;
    escaped.reserve(prefix.size() + 1);
    for (const QChar c : prefix) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped + QLatin1Char('%');
}
