#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>

class QSqlQuery;

// The rows a list, find or counter member returns, read completely when the
// member runs, so the count is known at once and nothing stays open in the
// database. A row set is read by field name (without regard to case) on its
// current row and moved with first/next (last/previous too). An empty row set
// is at BOF and EOF at once; otherwise a new row set stands on its first row.
// Reading a field while there is no current row throws
// AppError(NoCurrentRecord); an unknown field name throws
// AppError(RowSet::ItemNotFound). Null values read as an invalid QVariant, ""
// as text, 0 as a number and an invalid QDate/QTime.
// Copies share the rows and keep their own position.
class RowSet
{
public:
    static constexpr int ItemNotFound = 3265;

    // A new row set holds nothing and is closed.
    RowSet();
    // A row set over the given rows; each row holds one value per column.
    RowSet(const QStringList &columns, const QList<QVariantList> &rows);
    // Reads an executed query to its end. Columns whose names are date or
    // time columns of the database come back as QDate and QTime values;
    // extraKinds names further columns (aliases) that hold dates or times.
    enum class Kind { Value, Date, Time };
    static RowSet fromQuery(QSqlQuery &query, const QHash<QString, Kind> &extraKinds = {});

    bool isOpen() const { return m_open; }
    void close();

    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    bool bof() const;
    bool eof() const;
    int position() const { return m_position; } // 0-based; -1 before the first, recordCount() after the last

    void moveFirst();
    void moveNext();
    void moveLast();
    void movePrevious();

    QStringList fieldNames() const;
    bool hasField(const QString &name) const;
    int fieldIndex(const QString &name) const; // -1 when unknown

    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    bool isNull(const QString &name) const;
    QString text(const QString &name) const;   // "" for Null
    double number(const QString &name) const;  // 0 for Null or text that is no number
    qint64 integer(const QString &name) const; // rounded half to even; 0 for Null
    QDate date(const QString &name) const;     // invalid for Null
    QTime time(const QString &name) const;     // invalid for Null

private:
    struct Data
    {
        QStringList columns;
        QHash<QString, int> index; // lower-case name -> column
        QList<QVariantList> rows;
    };
    const QVariantList &currentRow() const;
    int checkedIndex(const QString &name) const;

    std::shared_ptr<const Data> m_data;
    int m_position = 0;
    bool m_open = false;
};
