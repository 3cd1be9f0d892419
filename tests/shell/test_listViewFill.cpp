// The shared list filler: cells from the row set's fields, the progress bar,
// rows sharing a key, and sorting by a header click that reverses each time,
// with numbers, dates, times and keys sorting by value. Also the shared
// focus colours and default buttons.
#include "ListFillTestKit.h"

#include "platform/Error.h"
#include "shell/FocusColours.h"
#include "shell/ListViewFill.h"
#include "support/LocaleForms.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace ListFillTestKit;
using LocaleForms::longDate;
using LocaleForms::shortDate;
using LocaleForms::shown;

class TestListViewFill : public QObject
{
    Q_OBJECT

private slots:
    // Each row of the set becomes a row of the list, its cells formatted;
    // the bar runs from 0 to the record count, one step a row.
    void fillsRowsAndProgress()
    {
        TestEnv env;
        ListWindow w;
        RowSet rows(kFields, {row(QStringLiteral("B2.67"), QStringLiteral("Sunset Seniors"), 40, QDate(2026, 12, 16)),
                              row(QStringLiteral("A8.01"), QStringLiteral("Northern Lights"), 12.5, QDate(2027, 1, 24),
                                  QVariant(), QStringLiteral("AK"), QTime(14, 5))});
        QCOMPARE(w.list->fill(rows), 2);
        QVERIFY(rows.eof());
        const QString ampm = QStringLiteral("h:mm AMPM");
        const QDate first(2026, 12, 16), second(2027, 1, 24);
        QCOMPARE(w.list->texts(),
                 (QList<QStringList>{{"B2.67", "Sunset Seniors", "40", shortDate(first), "Reno, NV",
                                      shown(QTime(10, 0), ampm), longDate(first)},
                                     {"A8.01", "Northern Lights", shown(12.5, QString()), shortDate(second), ", AK",
                                      shown(QTime(14, 5), ampm), longDate(second)}}));
        QCOMPARE(w.bar->minimum(), 0);
        QCOMPARE(w.bar->maximum(), 2);
        QCOMPARE(w.bar->value(), 2);
        QCOMPARE(w.tree->headerItem()->text(1), QStringLiteral("Group Name"));
        QCOMPARE(w.tree->columnWidth(1), 3500 / 15);
        QCOMPARE(w.tree->headerItem()->textAlignment(2) & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
        QStyleOptionViewItem option;
        const QModelIndex cell = w.tree->model()->index(0, 2);
        QVERIFY(w.tree->itemDelegateForColumn(2));
        QVERIFY(!w.tree->itemDelegateForColumn(1) || w.tree->itemDelegateForColumn(1) != w.tree->itemDelegateForColumn(0));
        QCOMPARE(ListViewFill::sortValueOf(w.tree->topLevelItem(0), 2), QVariant(40.0));
        QCOMPARE(ListViewFill::sortValueOf(w.tree->topLevelItem(0), 3), QVariant(QDate(2026, 12, 16)));
        Q_UNUSED(option);
        Q_UNUSED(cell);
        QCOMPARE(ListViewFill::keyOf(w.tree->topLevelItem(0)), QString());
    }

    // No rows: an empty list and the bar at 0 of 1 (a maximum of 0 would
    // show a busy bar).
    void emptySetLeavesTheBarAtZero()
    {
        TestEnv env;
        ListWindow w;
        w.bar->setMaximum(7);
        w.bar->setValue(7);
        RowSet rows(kFields, {});
        QCOMPARE(w.list->fill(rows), 0);
        QCOMPARE(w.tree->topLevelItemCount(), 0);
        QCOMPARE(w.bar->maximum(), 1);
        QCOMPARE(w.bar->value(), 0);
        RowSet closed;
        QCOMPARE(w.list->fill(closed), 0);
    }

    // A Null field leaves its cell empty in a new row, and as it was in a
    // row that is written again.
    void nullLeavesTheCell()
    {
        TestEnv env;
        ListWindow w;
        w.list->setKeyField(QStringLiteral("GroupID"));
        RowSet rows(kFields, {row(QStringLiteral("B2.67"), QVariant(), QVariant(), QVariant()),
                              row(QStringLiteral("B5.34"), QStringLiteral("Valley Bingo"), 30, QDate(2026, 12, 20)),
                              row(QStringLiteral("B5.34"), QVariant(), 35, QVariant())});
        QCOMPARE(w.list->fill(rows), 2);
        QCOMPARE(w.list->texts().at(0).mid(0, 4), (QStringList{"B2.67", "", "", ""}));
        QCOMPARE(w.list->texts().at(1).mid(0, 4), (QStringList{"B5.34", "Valley Bingo", "35", shortDate(QDate(2026, 12, 20))}));
    }

    // One row per key: a later row of the same key (also with another key's
    // row between) writes its values into the first one's row.
    void rowsSharingAKeyShareOneRow()
    {
        TestEnv env;
        ListWindow w;
        w.list->setKeyField(QStringLiteral("GroupID"));
        RowSet rows(kFields, {row(QStringLiteral("B2.67"), QStringLiteral("Sunset Seniors"), 40, QDate(2026, 12, 16)),
                              row(QStringLiteral("B5.34"), QStringLiteral("Valley Bingo"), 30, QDate(2026, 12, 20)),
                              row(QStringLiteral("B2.67"), QStringLiteral("Sunset Seniors"), 44, QDate(2027, 7, 3))});
        QCOMPARE(w.list->fill(rows), 2);
        QCOMPARE(w.column(0), (QStringList{"B2.67", "B5.34"}));
        QCOMPARE(w.list->texts().at(0).mid(2, 2), (QStringList{"44", shortDate(QDate(2027, 7, 3))}));
        QCOMPARE(w.bar->value(), 3);
        QCOMPARE(ListViewFill::keyOf(w.tree->topLevelItem(0)), QStringLiteral("B2.67"));
        QCOMPARE(w.list->rowWithKey(QStringLiteral("B5.34")), w.tree->topLevelItem(1));

        // The key's row sorts by its new value.
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.clickHeader(3);
        QCOMPARE(w.column(0), (QStringList{"B5.34", "B2.67"}));

        w.list->clear();
        QCOMPARE(w.tree->topLevelItemCount(), 0);
        QVERIFY(!w.list->rowWithKey(QStringLiteral("B2.67")));
    }

    // The kept fields travel with each row as the set typed them: a date as a
    // date, a number as a number, Null as Null. A keyed row keeps its key's
    // last row; a flat list's new rows follow the set, after rows it held.
    void keepsTypedValues()
    {
        TestEnv env;
        ListWindow w;
        w.list->setKeptFields({QStringLiteral("NextVisit"), QStringLiteral("Patrons"), QStringLiteral("City")});
        RowSet first(kFields, {row(QStringLiteral("B2.67"), QStringLiteral("Sunset Seniors"), 40, QDate(2026, 12, 16))});
        w.list->fill(first);
        RowSet rows(kFields, {row(QStringLiteral("B5.34"), QStringLiteral("Valley Bingo"), 30, QVariant(), QVariant())});
        QCOMPARE(w.list->fill(rows), 1);
        const QTreeWidgetItem *sunset = w.tree->topLevelItem(0);
        const QTreeWidgetItem *valley = w.tree->topLevelItem(1);
        QCOMPARE(w.list->value(sunset, QStringLiteral("NextVisit")), QVariant(QDate(2026, 12, 16)));
        QCOMPARE(w.list->value(sunset, QStringLiteral("Patrons")).typeId(), QMetaType::Int);
        QCOMPARE(w.list->value(sunset, QStringLiteral("City")), QVariant(QStringLiteral("Reno")));
        QVERIFY(!w.list->value(valley, QStringLiteral("NextVisit")).isValid());
        QVERIFY(!w.list->value(valley, QStringLiteral("City")).isValid());
        QVERIFY(!w.list->value(sunset, QStringLiteral("GroupName")).isValid()); // not kept

        ListWindow keyed;
        keyed.list->setKeyField(QStringLiteral("GroupID"));
        keyed.list->setKeptFields({QStringLiteral("Patrons"), QStringLiteral("NextVisit")});
        RowSet twice(kFields, {row(QStringLiteral("B2.67"), QStringLiteral("Sunset Seniors"), 40, QDate(2026, 12, 16)),
                               row(QStringLiteral("B5.34"), QStringLiteral("Valley Bingo"), 30, QDate(2026, 12, 20)),
                               row(QStringLiteral("B2.67"), QStringLiteral("Sunset Seniors"), 44, QVariant())});
        QCOMPARE(keyed.list->fill(twice), 2);
        QTreeWidgetItem *key = keyed.list->rowWithKey(QStringLiteral("B2.67"));
        QCOMPARE(keyed.list->value(key, QStringLiteral("Patrons")), QVariant(44));
        QVERIFY(!keyed.list->value(key, QStringLiteral("NextVisit")).isValid());
        QVERIFY(twice.eof());

        // A kept field the set lacks is an error, as a column's is.
        keyed.list->setKeptFields({QStringLiteral("Nonsense")});
        RowSet more(kFields, {row(QStringLiteral("B8.01"), QStringLiteral("Gamma"), 1, QDate(2026, 12, 1))});
        QVERIFY_THROWS_EXCEPTION(AppError, keyed.list->fill(more));
    }

    void sortsByValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending"); // the group ids in ascending order of the column
        // Rows: B10.68 "alpha" 9 guests 2027-02-01 9:30; B2.67 "Beta" 10 2026-12-31 14:00;
        // A8.01 "" 100 2027-01-15 8:00.
        QTest::newRow("key: letters, then number") << 0 << QStringList{"A8.01", "B2.67", "B10.68"};
        QTest::newRow("text without regard to case, empty first") << 1 << QStringList{"A8.01", "B10.68", "B2.67"};
        QTest::newRow("numbers by value") << 2 << QStringList{"B10.68", "B2.67", "A8.01"};
        QTest::newRow("short dates by date") << 3 << QStringList{"B2.67", "A8.01", "B10.68"};
        QTest::newRow("times by time") << 5 << QStringList{"A8.01", "B10.68", "B2.67"};
        QTest::newRow("long dates by date") << 6 << QStringList{"B2.67", "A8.01", "B10.68"};
    }

    // The first click on a header sorts ascending, the next one (on that
    // header or another) reverses the order.
    void sortsByValue()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        TestEnv env;
        ListWindow w;
        RowSet rows(kFields, {row(QStringLiteral("B10.68"), QStringLiteral("alpha"), 9, QDate(2027, 2, 1),
                                  QStringLiteral("Reno"), QStringLiteral("NV"), QTime(9, 30)),
                              row(QStringLiteral("B2.67"), QStringLiteral("Beta"), 10, QDate(2026, 12, 31),
                                  QStringLiteral("Reno"), QStringLiteral("NV"), QTime(14, 0)),
                              row(QStringLiteral("A8.01"), QString(), 100, QDate(2027, 1, 15),
                                  QStringLiteral("Reno"), QStringLiteral("NV"), QTime(8, 0))});
        w.list->fill(rows);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        QSignalSpy sorted(w.list, &ListViewFill::sorted);
        w.clickHeader(column);
        QCOMPARE(w.column(0), ascending);
        QCOMPARE(w.list->sortOrder(), Qt::AscendingOrder);
        QCOMPARE(w.list->sortColumn(), column);
        QCOMPARE(w.tree->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(sorted.size(), 1);

        w.clickHeader(column);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(w.column(0), descending);
        QCOMPARE(w.list->sortOrder(), Qt::DescendingOrder);

        // One order for the whole list: the next header continues from it.
        w.clickHeader(column == 0 ? 1 : 0);
        QCOMPARE(w.list->sortOrder(), Qt::AscendingOrder);
    }

    // A list that starts sorted by a column stays so through its fills
    // until a header is clicked; that first click sorts descending, and
    // fills after it keep the set's order.
    void startsSortedByAColumn()
    {
        TestEnv env;
        ListWindow w;
        const auto group = [](const char *id, const char *name) {
            return row(QString::fromLatin1(id), QString::fromLatin1(name), 1, QDate(2027, 1, 1));
        };
        w.list->setKeyField(QStringLiteral("GroupID"));
        w.list->startSortedBy(1);
        RowSet first(kFields, {group("B2.67", "beta"), group("B5.34", "Alpha")});
        w.list->fill(first);
        QCOMPARE(w.column(0), (QStringList{"B5.34", "B2.67"}));
        w.list->clear();
        RowSet again(kFields, {group("B2.67", "beta"), group("B8.01", "Gamma"), group("B5.34", "Alpha")});
        w.list->fill(again);
        QCOMPARE(w.column(0), (QStringList{"B5.34", "B2.67", "B8.01"}));
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.clickHeader(1);
        QCOMPARE(w.list->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(w.column(0), (QStringList{"B8.01", "B2.67", "B5.34"}));
        w.list->clear();
        RowSet later(kFields, {group("B2.67", "beta"), group("B5.34", "Alpha")});
        w.list->fill(later);
        QCOMPARE(w.column(0), (QStringList{"B2.67", "B5.34"}));
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        using LocaleForms::perLocale;
        QTest::newRow("group separators") << "###,##0.00" << QVariant(1234.5)
                                          << perLocale("1,234.50", "1,234.50", "1.234,50");
        QTest::newRow("dollars, no separator") << "\"$\"####0.00" << QVariant(1000.5)
                                               << perLocale("$1000.50", "$1000.50", "$1000,50");
        QTest::newRow("whole dollars") << "\"$\"####0.00" << QVariant(5) << perLocale("$5.00", "$5.00", "$5,00");
    }

    // An amount in its pattern, sorted by its value; Null leaves the cell.
    void amounts()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariant, value);
        const ListViewFill::Format format = ListViewFill::asAmount(pattern);
        const std::optional<ListViewFill::Cell> cell = format({value});
        QVERIFY(cell);
        QTEST(cell->text, "text");
        QCOMPARE(cell->sortValue, QVariant(value.toDouble()));
        QVERIFY(!format({QVariant()}));
    }

    // A column whose field the row set lacks is an error naming the field.
    void missingFieldIsAnError()
    {
        TestEnv env;
        ListWindow w;
        RowSet rows({QStringLiteral("GroupID")}, {{QStringLiteral("B2.67")}});
        try {
            w.list->fill(rows);
            QFAIL("no error");
        } catch (const AppError &error) {
            QCOMPARE(error.number(), RowSet::ItemNotFound);
            QVERIFY(error.description().contains(QStringLiteral("GroupName")));
        }
    }

    // The filler on 20,000 keyed rows of seven columns fills every row and
    // its progress bar, and sorts by date (bench_groupData times the fill).
    void fillsTwentyThousandRows()
    {
        TestEnv env;
        ListWindow w;
        w.list->setKeyField(QStringLiteral("GroupID"));
        RowSet rows = keyedRows(20000);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(w.list->fill(rows), 20000);
        QCoreApplication::processEvents();
        w.clickHeader(3);
        QCOMPARE(w.bar->value(), 20000);
    }

    // A button turns green with the focus and back when it loses it.
    void buttonsTurnGreenWithTheFocus()
    {
        TestEnv env;
        QWidget window;
        auto *first = new QPushButton(QStringLiteral("&Report"), &window);
        auto *second = new QPushButton(QStringLiteral("e&Xit"), &window);
        second->move(0, 40);
        FocusColours::colourButtons({first}, FocusColours::LightGrey);
        FocusColours::colourButtons({second}, QColor());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        QCOMPARE(FocusColours::backColour(first), FocusColours::LightGrey);
        first->setFocus();
        QCOMPARE(FocusColours::backColour(first), FocusColours::Green);
        second->setFocus();
        QCOMPARE(FocusColours::backColour(first), FocusColours::LightGrey);
        QCOMPARE(FocusColours::backColour(second), FocusColours::Green);
        first->setFocus();
        QVERIFY(!FocusColours::backColour(second).isValid());
        QVERIFY(second->styleSheet().isEmpty());
    }

    // An input makes its button the default while it has the focus: Enter
    // in it presses the button; its caption turns blue, then black.
    void inputMakesItsButtonTheDefault()
    {
        TestEnv env;
        QWidget window;
        auto *caption = new QLabel(QStringLiteral("Days:"), &window);
        auto *box = new QLineEdit(&window);
        auto *picker = new QDateEdit(&window);
        auto *days = new QPushButton(QStringLiteral("&Days"), &window);
        box->move(0, 30);
        picker->move(0, 60);
        days->move(0, 90);
        FocusColours::highlight(box, {.label = caption, .button = days});
        FocusColours::enterPressesDefault(&window);
        QSignalSpy pressed(days, &QPushButton::clicked);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        box->setFocus();
        QVERIFY(days->isDefault());
        QCOMPARE(FocusColours::backColour(days), FocusColours::Green);
        QCOMPARE(FocusColours::foreColour(caption), FocusColours::Blue);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(pressed.size(), 1);

        picker->setFocus();
        QVERIFY(!days->isDefault());
        QCOMPARE(FocusColours::backColour(days), FocusColours::LightGrey);
        QCOMPARE(FocusColours::foreColour(caption), FocusColours::Black);
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(pressed.size(), 1);
    }
};

QTEST_MAIN(TestListViewFill)
#include "test_listViewFill.moc"
