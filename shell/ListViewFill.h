#pragma once
#include "zelvo/RowSet.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QProgressBar>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>

#include <functional>
#include <optional>
#include <type_traits>

// A list view in report style, filled from a row set with its progress bar
// and sorted by a click on a column header. Every list window uses it:
//
//     m_list = new ListViewFill(ui->lvTransCo, {
//         {"TID", 1000, Qt::AlignLeft, {"TransCoID"}, ListViewFill::asKey()},
//         {"Motor Coach Company Name", 3500, Qt::AlignLeft, {"TransCo"}},
//         {"City, State", 3500, Qt::AlignLeft, {"City", "State"}, ListViewFill::joined(", ")},
//     }, ui->proBar);
//     m_list->fill(rows);
//
// Filling: the progress bar goes from 0 to the row set's record count (0 to
// 1 for an empty set, which stays at 0), one step per row (shown a few
// dozen times a second, however many rows there are). Each row of the
// set adds a list row whose cells the columns read from the row's fields;
// a one-field cell whose value is Null is left as it is (empty in a new
// row). With a key field, rows with the same key share one list row: a
// later row adds no row and writes its values into the existing one, so
// the row shows each column's last value that was not Null.
//
// Sorting: a click on a column header reverses the list's sort order (one
// order for the whole list) and sorts the rows by that column in the new
// order, so clicking one header twice sorts one way and then the other;
// the first click sorts ascending. Numbers, dates and times sort by value;
// texts (keys among them) in TextOrder: without regard to case and with
// runs of digits by their number, so "B2.67" comes before "B10.68" and "4"
// before "12". Empty cells come first in ascending order. Rows that tie keep
// the order they had. A list that holds only part of its rows (ListPages)
// leaves the sorting to its sorter (setSorter).
//
// Picking: a window acts on the line the user picks (`picked`), with a
// click on it or with Space or Enter on the highlighted line; the arrow
// keys only move the highlight. The list keeps Space and Enter for itself,
// so Enter on a line never presses the window's default button.
class ListViewFill : public QObject
{
    Q_OBJECT

public:
    // The text a cell shows and the value it sorts by (invalid: its text).
    struct Cell
    {
        QString text;
        QVariant sortValue;
    };
    // How a column's cells sort: by their text (TextOrder: without regard
    // to case, runs of digits by number; an empty cell first), or by the
    // value of the column's one field (numbers, dates, times; Null first).
    enum class SortBy { Text, Value };

    // Turns the values of a column's fields on one row (in the order of
    // the column's fields) into its cell; nothing leaves the cell as it is.
    // The factories below also say how the cells sort, so that a list read
    // a page at a time can have the database sort it the same way; a cell
    // made by a function of the window's own cannot be sorted there.
    struct Format
    {
        using Make = std::function<std::optional<Cell>(const QVariantList &values)>;

        Format() = default;
        template<class F>
            requires std::is_invocable_r_v<std::optional<Cell>, F, const QVariantList &>
        Format(F make) : make(std::move(make))
        {
        }
        Format(Make make, SortBy sortBy, QStringList separators = {})
            : make(std::move(make)), sortBy(sortBy), separators(std::move(separators)), described(true)
        {
        }

        std::optional<Cell> operator()(const QVariantList &values) const { return make(values); }

        Make make;
        SortBy sortBy = SortBy::Text;
        // SortBy::Text over several fields: the texts the cell puts between
        // them (a Null field counting as empty text).
        QStringList separators;
        // False for a window's own function.
        bool described = false;
    };

    struct Column
    {
        QString caption;
        int widthTwips = 1440;
        Qt::Alignment alignment = Qt::AlignLeft;
        QStringList fields;     // the row-set fields the cell is made of
        Format format = asText();
    };

    // The value as text. Null leaves the cell.
    static Format asText();
    // A number shown as stored (whole numbers without decimals), sorted by
    // value. Null leaves the cell.
    static Format asNumber();
    // A record key such as "B10.68", "3.36" or "12": shown as stored,
    // sorted by its letters and then by its number (as every text is).
    static Format asKey();
    // A date in the system's short form (four-digit year) or long form,
    // sorted by date. Null leaves the cell.
    static Format asShortDate();
    static Format asLongDate();
    // A time of day in a Format pattern such as "h:mm AMPM", sorted by time.
    static Format asTime(const QString &pattern);
    // A number in a Format pattern such as "###,##0.00" or "\"$\"####0.00",
    // sorted by value. Null leaves the cell.
    static Format asAmount(const QString &pattern);
    // The fields' texts joined by the separator, a Null field counting as
    // empty text (so two Nulls still give the separator).
    static Format joined(const QString &separator);
    // The same with a text of its own between each field and the next
    // ({", ", " "}: "Reno, NV 89501").
    static Format joined(const QStringList &separators);

    // Lays the list out as a list view in report style with the columns
    // (widths in twips, fifteen to a pixel), one selected row at a time,
    // full-row selection, no in-place editing, and header clicks sorting.
    // The helper belongs to the list.
    ListViewFill(QTreeWidget *list, QList<Column> columns, QProgressBar *progress = nullptr);

    QTreeWidget *list() const { return m_list; }
    const QList<Column> &columns() const { return m_columns; }

    // Rows with the same value of this field share one list row ("" = every
    // row of the set is a row of the list).
    void setKeyField(const QString &field) { m_keyField = field; }
    QString keyField() const { return m_keyField; }

    // Fields whose values each list row keeps as the set holds them (dates
    // as QDate, numbers as numbers, Null as an invalid QVariant), for the
    // windows that act on a clicked row; a keyed row keeps its key's last
    // row. Read back with value().
    void setKeptFields(const QStringList &fields) { m_keptFields = fields; }
    QStringList keptFields() const { return m_keptFields; }
    // The kept value of a field on a list row; invalid when the field is not
    // kept or the value is Null.
    QVariant value(const QTreeWidgetItem *row, const QString &field) const;

    // Adds the rows of the set, from its first row to its end, and returns
    // the number of list rows added. The set is left at its end.
    int fill(RowSet &rows);
    // Removes every row (and the keys of a keyed list).
    void clear();

    // The list row with that key, or nullptr.
    QTreeWidgetItem *rowWithKey(const QString &key) const;
    // The key of a list row ("" when the list has no key field).
    static QString keyOf(const QTreeWidgetItem *row);
    // The value a cell sorts by (invalid: its text).
    static QVariant sortValueOf(const QTreeWidgetItem *row, int column);
    // The texts of one row's cells, or of the whole list in its present
    // order (tests and checks).
    static QStringList rowTexts(const QTreeWidgetItem *row);
    QList<QStringList> texts() const;

    // Until the first header click the rows stand sorted by the column,
    // ascending, after every fill too; that first click then sorts the
    // other way (descending).
    void startSortedBy(int column);
    // A header click: the order reversed, the rows sorted by the column.
    void sortByColumn(int column);
    Qt::SortOrder sortOrder() const { return m_order; }
    // The order the next header click reverses (descending at the start, so
    // that the first click sorts ascending; ascending makes it sort descending).
    void setSortOrder(Qt::SortOrder order) { m_order = order; }
    int sortColumn() const { return m_sortColumn; } // -1 before the first sort

    // Takes over the header clicks' sorting: the list reverses its order,
    // shows the indicator and asks the sorter, which sorts the rows or
    // answers false to have the list sort what it holds.
    void setSorter(std::function<bool(int column, Qt::SortOrder order)> sorter) { m_sorter = std::move(sorter); }

signals:
    void sorted(int column, Qt::SortOrder order);
    // The user picked the line: clicked it, or pressed Space or Enter on it
    // while it was the highlighted one. Once a pick; a held key picks once.
    void picked(QTreeWidgetItem *row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct FieldMap;
    class Progress;

    // The two ways fill() walks the set: every row a list row, or one list
    // row a key. Each returns the rows it made, for fill() to add.
    QList<QTreeWidgetItem *> fillFlat(RowSet &rows, const FieldMap &fields, Progress &progress);
    QList<QTreeWidgetItem *> fillKeyed(RowSet &rows, const FieldMap &fields, Progress &progress);

    int fillCells(RowSet &rows);
    void keepValues(RowSet &rows, int added);
    QTreeWidgetItem *newRow(const QString &key);
    void writeCell(QTreeWidgetItem *row, int column, const QVariantList &values) const;

    QPointer<QTreeWidget> m_list;
    QList<Column> m_columns;
    QPointer<QProgressBar> m_progress;
    QString m_keyField;
    QHash<QString, QTreeWidgetItem *> m_keys;
    // The order the next header click reverses: descending before the
    // first click, so that click sorts ascending.
    Qt::SortOrder m_order = Qt::DescendingOrder;
    int m_sortColumn = -1;
    int m_startColumn = -1;
    QStringList m_keptFields;
    std::function<bool(int, Qt::SortOrder)> m_sorter;
};
