#pragma once
// What the list-filler test and its benchmark share: a list of visits in a
// window of its own, the row sets it is filled from, and a large one.
#include "shell/ListViewFill.h"
#include "support/WindowTestKit.h"
#include "zelvo/RowSet.h"

#include <QDate>
#include <QProgressBar>
#include <QTime>
#include <QTreeWidget>

namespace ListFillTestKit {

using L = ListViewFill;

inline QList<L::Column> visitColumns()
{
    return {
        {QStringLiteral("GID"), 1000, Qt::AlignLeft, {QStringLiteral("GroupID")}, L::asKey()},
        {QStringLiteral("Group Name"), 3500, Qt::AlignHCenter, {QStringLiteral("GroupName")}},
        {QStringLiteral("Guests"), 1000, Qt::AlignHCenter, {QStringLiteral("Patrons")}, L::asNumber()},
        {QStringLiteral("Next Visit"), 1500, Qt::AlignHCenter, {QStringLiteral("NextVisit")}, L::asShortDate()},
        {QStringLiteral("City, State"), 3500, Qt::AlignLeft, {QStringLiteral("City"), QStringLiteral("State")},
         L::joined(QStringLiteral(", "))},
        {QStringLiteral("Arrive Time"), 1500, Qt::AlignLeft, {QStringLiteral("ArriveTime")}, L::asTime(QStringLiteral("h:mm AMPM"))},
        {QStringLiteral("Arrive Date"), 3000, Qt::AlignLeft, {QStringLiteral("NextVisit")}, L::asLongDate()},
    };
}

inline const QStringList kFields{QStringLiteral("GroupID"), QStringLiteral("GroupName"), QStringLiteral("Patrons"),
                                 QStringLiteral("NextVisit"), QStringLiteral("City"),      QStringLiteral("State"),
                                 QStringLiteral("ArriveTime")};

inline QVariantList row(const QString &id, const QVariant &name, const QVariant &patrons, const QVariant &date,
                        const QVariant &city = QStringLiteral("Reno"), const QVariant &state = QStringLiteral("NV"),
                        const QVariant &time = QTime(10, 0))
{
    return {id, name, patrons, date, city, state, time};
}

// A list in a window of its own with a progress bar.
struct ListWindow
{
    QWidget window;
    QTreeWidget *tree = new QTreeWidget(&window);
    QProgressBar *bar = new QProgressBar(&window);
    ListViewFill *list = new ListViewFill(tree, visitColumns(), bar);

    ListWindow()
    {
        tree->setGeometry(0, 0, 900, 300);
        bar->setGeometry(0, 310, 300, 20);
        window.resize(900, 340);
    }

    QStringList column(int c) const
    {
        QStringList texts;
        for (const QStringList &r : list->texts())
            texts << r.at(c);
        return texts;
    }

    void clickHeader(int c) { WindowTestKit::clickHeader(tree, c); }
};

// `count` rows with the keys B0, B1, ...: guests, dates, cities and times
// repeat at different periods, so that sorting has work to do.
inline RowSet keyedRows(int count)
{
    QList<QVariantList> data;
    for (int i = 0; i < count; ++i)
        data << row(QStringLiteral("B%1").arg(i), QStringLiteral("Group %1").arg(i), i % 60, QDate(2026, 1, 1).addDays(i % 700),
                    QStringLiteral("City %1").arg(i % 97), QStringLiteral("NV"), QTime(8, 0).addSecs(60 * (i % 600)));
    return RowSet(kFields, data);
}

} // namespace ListFillTestKit
