#pragma once
#include <QHash>
#include <QList>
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
    QStringList m_columns;
    QHash<QString, int> m_index; // case-folded name -> column
    QList<QVariantList> m_rows;
    bool m_grouped = false;
    QString m_childName;
    QStringList m_parentColumns;
    QHash<QString, int> m_parentIndex;
    QList<Group> m_groups;
};
