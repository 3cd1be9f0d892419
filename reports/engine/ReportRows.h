#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

// How the rows of a grouped command group: one parent row per distinct
// combination of the key columns' values (text compared without regard to
// case, Null equal to Null), in the order of each combination's first row;
// each parent holds exactly the rows with its combination, in the inner
// query's order.
struct GroupSpec
{
    QString childName;          // the child level's name, e.g. "cmdAgents"
    QStringList keyColumns;     // the BY columns
    // The parent's columns: the key columns followed by these, taken from
    // the group's first row. Empty: the key columns only.
    QStringList extraParentColumns;
    // The child rows' columns. Empty: every column of the inner query.
    QStringList childColumns;
    // The inner query's order keeps the rows of each parent together (their
    // texts may still differ in case), so the rows can be grouped as they
    // are read.
    bool rowsTogether = false;
};

// A materialised result: column names and rows of values (Null is an
// invalid QVariant; dates are QDate, times of day QTime, moments
// QDateTime). A grouped result also has its parent rows; the child rows of
// each parent lie together in rows(), at [first, first + count).
class ReportRows
{
public:
    struct Group
    {
        QVariantList parent; // values of parentColumns()
        int first = 0;
        int count = 0;
    };

    ReportRows() = default;
    explicit ReportRows(const QStringList &columns);

    const QStringList &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    // Column names are matched without regard to case; -1 when absent.
    int columnIndex(const QString &name) const;

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QVariantList &row(int index) const { return m_rows.at(index); }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &column) const;
    void appendRow(const QVariantList &values);
    void reserve(int rows) { m_rows.reserve(rows); }

    // Grouping.
    bool isGrouped() const { return m_grouped; }
    QString childName() const { return m_childName; }
    const QStringList &parentColumns() const { return m_parentColumns; }
    int parentColumnIndex(const QString &name) const;
    int groupCount() const { return int(m_groups.size()); }
    const Group &group(int index) const { return m_groups.at(index); }
    const QList<Group> &groups() const { return m_groups; }
    // The child rows of one parent, as a flat row set of their own.
    ReportRows childRows(int group) const;

    // Groups the rows of a flat result as the spec says. Throws AppError
    // when a named column does not exist.
    static ReportRows grouped(const ReportRows &inner, const GroupSpec &spec);

private:
    friend class RowGrouper;
    QStringList m_columns;
    QHash<QString, int> m_index; // case-folded name -> column
    QList<QVariantList> m_rows;
    bool m_grouped = false;
    QString m_childName;
    QStringList m_parentColumns;
    QHash<QString, int> m_parentIndex;
    QList<Group> m_groups;
};

// Groups the rows of an inner query as they are read, for a spec whose
// child rows are all the inner columns. The result is the one grouped()
// gives as long as each parent's rows come together.
class RowGrouper
{
public:
    // Throws as grouped() does for a missing column; AppError too when the
    // spec names child columns.
    RowGrouper(const QStringList &innerColumns, const GroupSpec &spec);

    const GroupSpec &spec() const { return m_spec; }
    // The grouped result before its first row.
    ReportRows empty() const;
    // Adds the next row of the inner query to the last parent, or to a new
    // one. False, and nothing added, when the row belongs to a parent
    // before the last: the rows do not come together, and only grouped()
    // over every row gives the parents.
    bool add(ReportRows &rows, const QVariantList &row);

private:
    GroupSpec m_spec;
    QStringList m_columns;
    QList<int> m_keys;
    QList<int> m_extras;
    QSet<QString> m_met;   // the keys of the parents so far
    QString m_lastKey;
};

// Rows that come a batch at a time: the layout reads them as it needs them
// (RowStream reads them from the database).
class RowSource
{
public:
    // Thrown by read() when a row belongs to a parent before the last one:
    // the rows do not come together after all (texts differing in case).
    struct GroupsApart
    {
    };

    virtual ~RowSource() = default;

    // The row set read() appends to: grouped for a grouped command.
    virtual ReportRows empty() const = 0;
    // Appends up to count more rows; false once every row is read. Throws
    // AppError when the rows cannot be read, GroupsApart as said.
    virtual bool read(ReportRows &rows, int count) = 0;
    // After GroupsApart: the rows read so far and the rest, grouped as a
    // whole.
    virtual ReportRows regroup(const ReportRows &sofar) = 0;
    // Every row still to read (grouped as a whole when they come apart).
    ReportRows readAll();
};
