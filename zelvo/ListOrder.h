#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The order a user gave a list by clicking its column headers, for the
// database to sort the list as the list itself would: the keys in turn,
// each a column's fields compared the way the list compares that column's
// cells.
struct ListSortKey
{
    QStringList fields;
    // True: the one field's value (numbers, dates and times), Null first.
    // False: the fields' texts (Null as empty text) joined by the separators
    // (the last one repeated where fewer are given), in TextOrder.
    bool byValue = false;
    QStringList separators;
    bool descending = false;
};

using ListOrder = QList<ListSortKey>;
