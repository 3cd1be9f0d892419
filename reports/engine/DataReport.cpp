/*
 * Runs named SQL commands read-only against a SQLite database file and returns their rows as
 * ReportRows, either all at once through query() or in batches through a RowStream. positional()
 * first rewrites a command's text so that every "?", ":Name", ":Now" and ":Today" becomes a plain
 * "?". prepare() then converts each value with bindable() and binds it through SQLite's C API. For
 * query() it uses the handle of the Qt connection; for a stream it uses a connection the stream
 * opens itself. Cells are read with cellValue(), which types ISO date and time texts. DataReport
 * also keeps row sets open or pending per command, keyed by the case-folded name, and open() runs
 * before any statement is prepared.
 */
#include "reports/engine/DataReport.h"

#include "reports/engine/Release.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "shared/Format.h"
#include "zelvo/DataComponent.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <cstring>
#include <limits>

namespace {

// The environment that instance() returns; setInstance() replaces it and release() clears it.
std::unique_ptr<DataReport> g_instance;
// Counts every environment constructed, so each one gets a Qt connection name of its own: the
// first is "conReports-1", the next "conReports-2", and numbers are not reused.
int g_connections = 0;

// ------------------------------------------------------------ registry

QString folded(const QString &name)
{
    // Case folding makes "cmdAgents" and "CMDAGENTS" the same key, both in the registry and in the
    // open and pending tables.
    return name.toCaseFolded();
}

// ------------------------------------------------------------- binding

struct Placeholder
{
    // Stays -1 when the name matched no declared parameter; prepare() then binds the clock value
    // named by implicit instead.
    int parameter = -1;   // index into the declared parameters, or
    QString implicit;     // "now" / "today"
};

bool isNameChar(QChar c)
{
    // Letters, digits and underscores continue a ":Name", so ":Days2" reads as the name "Days2",
    // while ":Days+1" stops at "+".
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Rewrites every placeholder of the text as "?" and says, in order, what
// each one takes.
QString positional(const CommandDef &command, QList<Placeholder> *placeholders)
{
    const QString &sql = command.sql;
    QString out;
    // The output is never longer than the input: a "?" stays one character and a ":Name" shrinks
    // to one.
    out.reserve(sql.size());
    // Counts only the "?" marks, so the n-th "?" takes parameter n-1 however many ":Name"
    // placeholders come between them.
    int nextPositional = 0;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or name: copied as it stands ('' and "" included).
            int j = i + 1;
            // A doubled quote inside, as in 'it''s', is skipped as a pair. A quote that is never
            // closed runs j to the end, and the rest of the text is then copied unchanged.
            while (j < sql.size()) {
                if (sql.at(j) == c) {
                    if (j + 1 < sql.size() && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            // Leaves i on the closing quote, so the loop's ++i resumes just after it; a "?" or
            // ":x" inside quotes is never taken as a placeholder.
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            const int end = int(sql.indexOf(QLatin1Char('\n'), i));
            const int stop = end < 0 ? int(sql.size()) : end;
            out += sql.mid(i, stop - i);
            // The comment is copied up to, but not including, the newline; with i on the character
            // before it, the newline goes through the loop as ordinary text.
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char('?')) {
            // Extra "?" marks throw, but fewer "?" than parameters is not checked here; a
            // parameter may be reached by name only.
            if (nextPositional >= command.parameters.size())
                throw AppError(ReportError::BadArguments,
                               QStringLiteral("The command %1 has more placeholders than parameters").arg(command.name));
            placeholders->append({nextPositional++, QString()});
            out += QLatin1Char('?');
            continue;
        }
        // A ":" followed by a letter or underscore starts a name. The check on the previous
        // character keeps the second colon of "::x" from starting one, and the first colon is
        // followed by ":", so "::x" is copied as it stands.
        if (c == QLatin1Char(':') && i + 1 < sql.size() && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
            && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < sql.size() && isNameChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            Placeholder p;
            for (int k = 0; k < command.parameters.size(); ++k) {
                // The first declared parameter whose name matches, ignoring case, wins. Because of
                // this, a parameter declared as "Now" or "Today" takes precedence over the clock
                // values below.
                if (command.parameters.at(k).name.compare(name, Qt::CaseInsensitive) == 0) {
                    p.parameter = k;
                    break;
                }
            }
            if (p.parameter < 0) {
                if (name.compare(QLatin1String("Now"), Qt::CaseInsensitive) == 0)
                    p.implicit = QStringLiteral("now");
                else if (name.compare(QLatin1String("Today"), Qt::CaseInsensitive) == 0)
                    p.implicit = QStringLiteral("today");
                else
                    throw AppError(ReportError::BadArguments,
                                   QStringLiteral("The command %1 has no parameter named %2").arg(command.name, name));
            }
            // Each occurrence gets its own slot. For example, "a > :Today AND b <= date(:Today,
            // '+' || ? || ' days')" becomes "a > ? AND b <= date(?, '+' || ? || ' days')" with
            // slots {today, today, parameter 0}.
            placeholders->append(p);
            out += QLatin1Char('?');
            // Leaves i on the last name character, so the loop continues right after the name.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QVariant bindable(const CommandDef &command, int index, const QVariant &value)
{
    // An invalid or null value binds NULL whatever the declared type, and is never type-checked.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const CommandParameter &p = command.parameters.at(index);
    // An unnamed parameter is reported by its position counted from 1, so index 1 shows as "#2".
    const QString label = p.name.isEmpty() ? QStringLiteral("#%1").arg(index + 1) : p.name;
    auto mismatch = [&] {
        return AppError(ErrorNumber::TypeMismatch,
                        QStringLiteral("Type mismatch: parameter %1 of %2").arg(label, command.name));
    };
    switch (p.type) {
    case ParamType::Integer: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // Accepted only when the value converts to a whole number within the qint32 range; "abc"
        // or 3000000000 throws TypeMismatch.
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            throw mismatch();
        return QVariant(qint32(n));
    }
    case ParamType::Date: {
        // A QDateTime loses its time, and text goes through ReportFormat::parseDate after
        // trimming. Any other type leaves date invalid and throws.
        QDate date;
        if (value.typeId() == QMetaType::QDate)
            date = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            date = value.toDateTime().date();
        else if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            date = ReportFormat::parseDate(text);
        }
        if (!date.isValid())
            throw mismatch();
        // Dates are bound as "yyyy-MM-dd" text, the same form typed() reads back as a QDate.
        return date.toString(Qt::ISODate);
    }
    case ParamType::Text:
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        // Anything that is not a QDate is bound as its toString() text.
        return value.toString();
    }
    // Reached only for a ParamType value missing from the switch; the value then passes unchanged.
    return value;
}

bool digits(const QString &s, int from, int count)
{
    // Precondition: s holds at least from + count characters. Each caller below checks the length
    // before calling.
    for (int i = from; i < from + count; ++i)
        if (!s.at(i).isDigit())
            return false;
    return true;
}

// The whole number written by count digits from index from.
int number(const QString &s, int from, int count)
{
    // Meaningful only after digits() has accepted the same span; for example, number("12:34", 3,
    // 2) = 3 * 10 + 4 = 34.
    int value = 0;
    for (int i = from; i < from + count; ++i)
        value = value * 10 + (s.at(i).unicode() - u'0');
    return value;
}

// A text cell in one of the stored date and time forms, typed.
QVariant typed(const QVariant &cell)
{
    // Non-text cells, numbers included, pass through untouched.
    if (cell.typeId() != QMetaType::QString)
        return cell;
    const QString s = cell.toString();
    const qsizetype n = s.size();
    if (n == 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-') && digits(s, 0, 4) && digits(s, 5, 2)
        && digits(s, 8, 2)) {
        const QDate d(number(s, 0, 4), number(s, 5, 2), number(s, 8, 2));
        // An impossible date such as month 13 makes QDate invalid, and the original text comes
        // back unchanged.
        return d.isValid() ? QVariant(d) : cell;
    }
    if ((n == 5 || n == 8) && s.at(2) == QLatin1Char(':') && digits(s, 0, 2) && digits(s, 3, 2)
        && (n == 5 || (s.at(5) == QLatin1Char(':') && digits(s, 6, 2)))) {
        // Read digit by digit: a time of day is in most rows, and the
        // format-driven parser costs more than the query itself.
        const QTime t(number(s, 0, 2), number(s, 3, 2), n == 5 ? 0 : number(s, 6, 2));
        // For "HH:mm" the seconds are 0; an hour such as "25:00" makes the time invalid, so the
        // text is kept.
        return t.isValid() ? QVariant(t) : cell;
    }
    // Only the year and hour digits and the separators are checked here; the rest, including
    // optional seconds and milliseconds up to 26 characters, is left to the ISO parser.
    if (n >= 16 && n <= 26 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')
        && (s.at(10) == QLatin1Char(' ') || s.at(10) == QLatin1Char('T')) && s.at(13) == QLatin1Char(':')
        && digits(s, 0, 4) && digits(s, 11, 2)) {
        QString iso = s;
        // Written with a 'T' in a copy, so text stored with either separator goes through the same
        // ISO parse.
        iso[10] = QLatin1Char('T');
        const QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
        return dt.isValid() ? QVariant(dt) : cell;
    }
    return cell;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    // The QSQLITE driver exposes its sqlite3* in a QVariant. With no driver, or a driver of
    // another type, the type name differs and null is returned, which query() reports as
    // DatabaseCannotOpen.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The handle stays owned by the Qt connection and is never closed here.
    return *static_cast<sqlite3 *const *>(handle.constData());
}

int bindValue(sqlite3_stmt *statement, int slot, const QVariant &value)
{
    // Slots are 1-based, as SQLite's bind indices are. The return value is SQLite's result code,
    // which prepare() checks.
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, slot);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        // Integer types and bool bind as 64-bit integers, with true as 1.
        return sqlite3_bind_int64(statement, slot, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, slot, value.toDouble());
    default: {
        const QByteArray text = value.toString().toUtf8();
        // Everything else binds as UTF-8 text, including the date strings made by bindable().
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is destroyed
        // when this returns.
        return sqlite3_bind_text(statement, slot, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

// The current row's cell: integers as 64-bit integers, reals as doubles,
// texts typed where they hold a date or time, Null as an invalid value.
QVariant cellValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        // Dates and times of day are read from the bytes, without a text in between.
        auto digit = [&](int i) { return text[i] >= '0' && text[i] <= '9'; };
        auto number = [&](int from, int count) {
            int value = 0;
            for (int i = from; i < from + count; ++i)
                value = value * 10 + (text[i] - '0');
            return value;
        };
        if (size == 10 && text[4] == '-' && text[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) && digit(5)
            && digit(6) && digit(8) && digit(9)) {
            const QDate d(number(0, 4), number(5, 2), number(8, 2));
            // A date that fails QDate's check falls through to the plain text at the end, like a
            // time that fails below.
            if (d.isValid())
                return QVariant(d);
        } else if ((size == 8 || size == 5) && text[2] == ':' && digit(0) && digit(1) && digit(3) && digit(4)
                   && (size == 5 || (text[5] == ':' && digit(6) && digit(7)))) {
            const QTime t(number(0, 2), number(3, 2), size == 5 ? 0 : number(6, 2));
            if (t.isValid())
                return QVariant(t);
        } else if (size >= 16 && size <= 26 && text[10] == ' ' && text[13] == ':') {
            // A moment: mostly the same one in every row of a column (the
            // clock's), so each column keeps the last one it read.
            struct Last
            {
                QByteArray text;
                QVariant value;
            };
            // thread_local gives each thread that reads rows, such as a RowStream on another
            // thread, its own cache. Columns share slots by column % 8, so columns 0 and 8 evict
            // each other, which costs only a reparse.
            thread_local Last last[8];
            Last &l = last[column % 8];
            // A hit needs identical bytes, so the cached value is exactly what typed() made from
            // this text.
            if (l.text.size() == size && std::memcmp(l.text.constData(), text, size_t(size)) == 0)
                return l.value;
            // Only the space-separated form reaches here; a 'T' form fails the test above and
            // stays text. A text that typed() cannot parse is cached as text too, so it is not
            // parsed again.
            l.value = typed(QVariant(QString::fromUtf8(text, size)));
            l.text = QByteArray(text, size);
            return l.value;
        }
        return QVariant(QString::fromUtf8(text, size));
    }
    case SQLITE_BLOB: {
        const char *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        // The blob's bytes are copied into a QByteArray of their own.
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default:
        // SQLITE_NULL lands here and becomes an invalid QVariant.
        return QVariant();
    }
}

} // namespace

// ------------------------------------------------------- CommandRegistry

void CommandRegistry::add(const CommandDef &command)
{
    // A name that folds to an existing key replaces that command in place, so it keeps its
    // position in names().
    const QString key = folded(command.name);
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        m_commands[*it] = command;
        return;
    }
    // A new command's index is the position it is about to take in m_commands.
    m_index.insert(key, int(m_commands.size()));
    m_commands.append(command);
}

const CommandDef *CommandRegistry::find(const QString &name) const
{
    const auto it = m_index.constFind(folded(name));
    // The pointer is into m_commands; a later add() that appends may move the list's storage.
    return it == m_index.constEnd() ? nullptr : &m_commands.at(*it);
}

QStringList CommandRegistry::names() const
{
    QStringList names;
    // Names are returned as spelled in the last added definition, not folded.
    for (const CommandDef &c : m_commands)
        names.append(c.name);
    return names;
}

// ------------------------------------------------------------ DataReport

DataReport::DataReport(const QString &databaseFile, CommandRegistry commands)
    : m_file(databaseFile), m_commands(std::move(commands)),
      m_connection(QStringLiteral("conReports-%1").arg(++g_connections))
{
}

DataReport::~DataReport()
{
    // The open row sets are handed to releaseLater() before the connection goes away.
    closeAll();
    if (QSqlDatabase::contains(m_connection)) {
        {
            // The inner scope destroys this QSqlDatabase copy before removeDatabase(), which Qt
            // requires so that no handle to the connection is still in use.
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

CommandRegistry &DataReport::programCommands()
{
    // A function-local static, created at the first call. instance() takes a copy of it, so
    // commands added after that copy are not seen by the existing environment.
    static CommandRegistry registry;
    return registry;
}

DataReport &DataReport::instance()
{
    if (!g_instance) {
        // Created lazily, on the first call after startup or after release().
        g_instance = std::make_unique<DataReport>(DataComponent::databaseFile(), programCommands());
    }
    return *g_instance;
}

void DataReport::setInstance(std::unique_ptr<DataReport> environment)
{
    // The previous environment is destroyed here. Passing null leaves none, so the next instance()
    // builds a fresh one.
    g_instance = std::move(environment);
}

void DataReport::release()
{
    g_instance.reset();
}

bool DataReport::exists()
{
    return g_instance != nullptr;
}

void DataReport::open()
{
    // Once open, later calls return at once; nothing here resets m_opened.
    if (m_opened)
        return;
    // An empty path or a path that is not a regular file throws before Qt is involved, with the
    // path in the message.
    if (m_file.isEmpty() || !QFileInfo(m_file).isFile())
        throw AppError(ErrorNumber::DatabaseCannotOpen, QStringLiteral("Could not find file '%1'.").arg(m_file));
    // Reuses a Qt connection of this name if one is already registered, for example after an
    // earlier failed open.
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                           : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_file);
    // The file is opened read-only, and a locked database is waited on for up to 5000 ms before a
    // statement fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw AppError(ErrorNumber::DatabaseCannotOpen, db.lastError().text());
    QSqlQuery probe(db);
    // Reading sqlite_master makes SQLite read the file itself, so a file that is not a database
    // fails here rather than at the first command.
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString message = probe.lastError().text();
        // The query is released before close(), so no statement still belongs to the connection
        // while it closes.
        probe = QSqlQuery();
        db.close();
        throw AppError(ErrorNumber::DatabaseCannotOpen, message);
    }
    // Reads go through memory mapped pages rather than a system call for
    // each page where the file is on a local disk, and large sorts use more
    // than one thread.
    m_mapBytes = mapBytes(m_file);
    for (const QString &pragma : {QStringLiteral("PRAGMA mmap_size = %1").arg(m_mapBytes),
                                  QStringLiteral("PRAGMA threads = %1").arg(sortThreads())})
        probe.exec(pragma);
    m_opened = true;
}

qint64 DataReport::mapBytes(const QString &file)
{
    // On a shared folder an I/O error in a mapped page ends the program
    // where a read would only fail: such a file is read page by page.
    return FileSystem::onLocalDisk(file) ? qint64(256) << 20 : 0;
}

int DataReport::sortThreads()
{
    // Half the ideal thread count, kept between 1 and 4. For example, 6 gives 3, 16 gives 4, and 1
    // gives 0, which is raised to 1.
    return qBound(1, QThread::idealThreadCount() / 2, 4);
}

const CommandDef &DataReport::commandOf(const QString &name, const QVariantList &values) const
{
    // The lookup ignores case. The values must match the declared count exactly, with no defaults,
    // and a null counts as a value.
    const CommandDef *command = m_commands.find(name);
    if (!command)
        throw AppError(ReportError::ItemNotFound, QStringLiteral("The command %1 does not exist").arg(name));
    if (values.size() != command->parameters.size())
        throw AppError(ReportError::BadArguments,
                       QStringLiteral("The command %1 takes %2 parameter values, not %3")
                           .arg(command->name)
                           .arg(command->parameters.size())
                           .arg(values.size()));
    return *command;
}

sqlite3_stmt *DataReport::prepare(sqlite3 *handle, const CommandDef &command, const QVariantList &values)
{
    QList<Placeholder> placeholders;
    const QString sql = positional(command, &placeholders);
    QVariantList bound;
    for (int i = 0; i < values.size(); ++i)
        bound.append(bindable(command, i, values.at(i)));
    auto failed = [&] {
        // sqlite3_errmsg is read when the error is built, so failed() must be called right after
        // the failing SQLite call.
        return AppError(ErrorNumber::DatabaseError,
                        QStringLiteral("%1: %2").arg(command.name, QString::fromUtf8(sqlite3_errmsg(handle))));
    };
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK || !raw) {
        // The error is built before finalizing, which would otherwise replace the message;
        // finalizing a null statement does nothing.
        const AppError error = failed();
        sqlite3_finalize(raw);
        throw error;
    }
    // If a bind fails, this pointer finalizes the statement as the throw leaves; release() hands
    // ownership to the caller only on success.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
    // The clock is read once per statement, so every ":Now" and ":Today" in one command shares the
    // same moment.
    const QDateTime now = Clock::now();
    const QVariant nowText = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QVariant todayText = now.date().toString(Qt::ISODate);
    int slot = 0;
    for (const Placeholder &p : placeholders) {
        // Slots are numbered from 1 in placeholder order, which is the order of the "?" marks in
        // the rewritten text.
        ++slot;
        QVariant value;
        if (p.parameter >= 0)
            value = bound.at(p.parameter);
        else if (p.implicit == QLatin1String("now"))
            value = nowText;
        else
            value = todayText;
        if (bindValue(raw, slot, value) != SQLITE_OK)
            throw failed();
    }
    return statement.release();
}

namespace {

QStringList columnsOf(sqlite3_stmt *statement)
{
    QStringList columns;
    const int n = sqlite3_column_count(statement);
    for (int i = 0; i < n; ++i)
        columns.append(QString::fromUtf8(sqlite3_column_name(statement, i)));
    return columns;
}

// Steps the statement for up to count rows into rows (count < 0: all);
// SQLITE_ROW when more may follow, else what the last step said.
int readRows(sqlite3_stmt *statement, ReportRows &rows, int count)
{
    const int n = sqlite3_column_count(statement);
    int status = SQLITE_ROW;
    // A count of 0 reads nothing and returns SQLITE_ROW, meaning more may follow. With count 100
    // and 30 rows left, 30 are appended and the 31st step returns SQLITE_DONE.
    for (int read = 0; count < 0 || read < count; ++read) {
        status = sqlite3_step(statement);
        if (status != SQLITE_ROW)
            return status;
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values.append(cellValue(statement, i));
        rows.appendRow(values);
    }
    return status;
}

}

ReportRows DataReport::query(const QString &name, const QVariantList &values)
{
    const CommandDef &command = commandOf(name, values);
    open();
    // The rows are read straight from SQLite's own statement: the cells come
    // as UTF-8 and go into the row set once, where the driver's row cache
    // would convert every text to UTF-16 and copy each cell twice.
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database(m_connection, false));
    if (!handle)
        throw AppError(ErrorNumber::DatabaseCannotOpen, QStringLiteral("%1: the database is not open").arg(command.name));
    // The statement is finalized on every exit, whether it returns or throws.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(prepare(handle, command, values),
                                                                           sqlite3_finalize);
    ReportRows rows(columnsOf(statement.get()));
    // Anything but SQLITE_DONE throws, and the rows read so far are discarded.
    if (readRows(statement.get(), rows, -1) != SQLITE_DONE)
        throw AppError(ErrorNumber::DatabaseError,
                       QStringLiteral("%1: %2").arg(command.name, QString::fromUtf8(sqlite3_errmsg(handle))));
    // Grouping needs every row, so it is applied only after the statement is exhausted.
    if (command.grouping)
        return ReportRows::grouped(rows, *command.grouping);
    return rows;
}

std::unique_ptr<RowStream> DataReport::stream(const QString &name, const QVariantList &values)
{
    const CommandDef &command = commandOf(name, values);
    if (!canStream(command.name))
        throw AppError(ReportError::BadArguments,
                       QStringLiteral("The rows of %1 cannot be read as they come").arg(command.name));
    open(); // the file is checked as for any run
    std::unique_ptr<RowStream> stream(new RowStream);
    stream->m_command = command.name;
    const QByteArray file = m_file.toUtf8();
    // SQLITE_OPEN_NOMUTEX drops SQLite's own locking, since one thread at a time uses this
    // connection. If the open fails with m_db set, the stream's destructor closes it as the throw
    // unwinds.
    if (sqlite3_open_v2(file.constData(), &stream->m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw AppError(ErrorNumber::DatabaseCannotOpen,
                       QString::fromUtf8(stream->m_db ? sqlite3_errmsg(stream->m_db) : "out of memory"));
    // Waits on a locked database for the same 5000 ms as the Qt connection.
    sqlite3_busy_timeout(stream->m_db, 5000);
    const QByteArray pragmas = QStringLiteral("PRAGMA mmap_size = %1; PRAGMA threads = %2;")
                                   .arg(m_mapBytes)
                                   .arg(sortThreads())
                                   .toUtf8();
    sqlite3_exec(stream->m_db, pragmas.constData(), nullptr, nullptr, nullptr);
    // Only prepared and bound here; no row is stepped until read().
    stream->m_statement = prepare(stream->m_db, command, values);
    stream->m_columns = columnsOf(stream->m_statement);
    if (command.grouping) {
        // Only commands that passed canStream() get here, so the grouper can take rows as they
        // come.
        stream->m_grouper = std::make_unique<RowGrouper>(stream->m_columns, *command.grouping);
    }
    return stream;
}

bool DataReport::canStream(const QString &name) const
{
    const CommandDef *command = m_commands.find(name);
    // An ungrouped command always streams; a grouped one streams only when its GroupSpec has
    // rowsTogether set and no childColumns.
    return command
           && (!command->grouping || (command->grouping->rowsTogether && command->grouping->childColumns.isEmpty()));
}

RowStream::~RowStream()
{
    // The statement is finalized before its connection is closed, and both calls accept null for a
    // stream that failed halfway.
    sqlite3_finalize(m_statement);
    sqlite3_close(m_db);
}

ReportRows RowStream::empty() const
{
    // With a grouper, the empty set has the grouped layout rather than the raw SELECT columns.
    return m_grouper ? m_grouper->empty() : ReportRows(m_columns);
}

bool RowStream::step(ReportRows &rows, int count)
{
    // Once done, the finished statement is not stepped again.
    if (m_done)
        return false;
    const int status = readRows(m_statement, rows, count);
    if (status == SQLITE_ROW)
        return true;
    // m_done is set before the possible throw, so a stream that failed stays done.
    m_done = true;
    if (status != SQLITE_DONE)
        throw AppError(ErrorNumber::DatabaseError,
                       QStringLiteral("%1: %2").arg(m_command, QString::fromUtf8(sqlite3_errmsg(m_db))));
    return false;
}

bool RowStream::read(ReportRows &rows, int count)
{
    if (!m_grouper)
        return step(rows, count);
    // A batch is read flat, then fed to the grouper one row at a time.
    ReportRows batch(m_columns);
    const bool more = step(batch, count);
    for (int r = 0; r < batch.rowCount(); ++r) {
        // When add() refuses a row, that row and the rest of the batch are kept in m_held in
        // order. Rows already added stay in rows, and GroupsApart tells the caller to use
        // regroup().
        if (!m_grouper->add(rows, batch.row(r))) {
            for (int rest = r; rest < batch.rowCount(); ++rest)
                m_held.append(batch.row(rest));
            throw GroupsApart();
        }
    }
    return more;
}

ReportRows RowStream::regroup(const ReportRows &sofar)
{
    ReportRows flat(m_columns);
    flat.reserve(sofar.rowCount() + int(m_held.size()));
    // The flat set is rebuilt in SELECT order: rows so far, then the held rows, then whatever the
    // statement has left.
    for (int r = 0; r < sofar.rowCount(); ++r)
        flat.appendRow(sofar.row(r));
    for (const QVariantList &row : std::as_const(m_held))
        flat.appendRow(row);
    m_held.clear();
    // Reads the statement to its end; a failure there throws after m_held is already cleared.
    step(flat, -1);
    return m_grouper ? ReportRows::grouped(flat, m_grouper->spec()) : flat;
}

void DataReport::openPending(const QString &command, std::function<ReportRows()> complete)
{
    // Drops any kept row set first, so rows() cannot return stale rows; complete is called later
    // by rows().
    m_open.remove(folded(command));
    m_pending.insert(folded(command), std::move(complete));
}

void DataReport::run(const QString &name, const QVariantList &values)
{
    // query() runs first, so a failing command leaves the previous row set and any pending entry
    // in place.
    ReportRows rows = query(name, values);
    // Clears a pending entry, so rows() does not replace the fresh rows with the streamed ones.
    m_pending.remove(folded(name));
    m_open.insert(folded(name), std::move(rows));
}

bool DataReport::isOpen(const QString &command) const
{
    return m_open.contains(folded(command)) || m_pending.contains(folded(command));
}

void DataReport::close(const QString &command)
{
    // A big row set is freed on the releasing thread; rows still being
    // read go with their layout, which hands them over there as well.
    Report::releaseLater([rows = m_open.take(folded(command))] {});
    m_pending.remove(folded(command));
}

void DataReport::closeAll()
{
    // std::exchange empties m_open at once, while the old table travels with the lambda.
    Report::releaseLater([open = std::exchange(m_open, {})] {});
    m_pending.clear();
}

const ReportRows &DataReport::rows(const QString &command)
{
    const auto pending = m_pending.find(folded(command));
    if (pending != m_pending.end()) {
        // The function is moved out and its entry erased before it runs, so a complete() that
        // throws leaves the command neither pending nor open.
        const std::function<ReportRows()> complete = std::move(*pending);
        m_pending.erase(pending);
        m_open.insert(folded(command), complete());
    }
    const auto it = m_open.constFind(folded(command));
    if (it == m_open.constEnd())
        throw AppError(ReportError::RowSetClosed,
                       QStringLiteral("The row set of %1 is not open").arg(command));
    // The reference stays valid only until m_open next changes through run(), close(), closeAll()
    // or another completion.
    return *it;
}
