// The order of texts the lists and the database share: case aside, runs of
// digits by number, decimals after a point; the UTF-8 reading (the
// database's) agrees with the list's on every pair, letters beyond ASCII
// and beyond the first plane included; the collation orders a query so.
#include "support/TestSupport.h"

#include "zelvo/Schema.h"
#include "zelvo/SqlConnection.h"
#include "zelvo/TextOrder.h"

#include <QSqlQuery>
#include <QtTest>

class TestTextOrder : public QObject
{
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected"); // the sign of compare(a, b)
        const auto row = [](const char *name, const char *a, const char *b, int sign) {
            QTest::newRow(name) << QString::fromUtf8(a) << QString::fromUtf8(b) << sign;
        };
        row("case aside", "group 10", "GROUP 10", 0);
        row("number, not characters", "Group 9", "Group 10", -1);
        row("keys", "B2.67", "B10.68", -1);
        row("decimals", "2.67", "2.7", -1);
        row("decimal prefix", "2.5", "2.25", 1);
        row("leading zeros", "004 Oak", "4 Oak", 0);
        row("zero alone", "0", "00", 0);
        row("empty first", "", "a", -1);
        row("prefix first", "Club", "Club 1", -1);
        row("accented letters folded", "Élan", "élan", 0);
        row("beyond ASCII after ASCII", "Zoe", "Zoë", -1);
        row("sharp s", "Straße", "strasse", 1);
        row("beyond the first plane", "a\xF0\x9D\x9F\x8E", "a\xF0\x9D\x9F\x8F", -1);
        row("digits of another script", "\xD9\xA2", "\xD9\xA1\xD9\xA0", -1);
    }

    void order()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        QCOMPARE(sign(TextOrder::compare(a, b)), expected);
        QCOMPARE(sign(TextOrder::compare(b, a)), -expected);
        QCOMPARE(sign(TextOrder::compareUtf8(a.toUtf8(), b.toUtf8())), expected);
        QCOMPARE(sign(TextOrder::compareUtf8(b.toUtf8(), a.toUtf8())), -expected);
    }

    // Bytes that are no UTF-8 stand for themselves and order consistently.
    void brokenUtf8()
    {
        const QByteArray broken("a\xC3", 2);
        QVERIFY(TextOrder::compareUtf8(broken, QByteArray("a")) > 0);
        QCOMPARE(TextOrder::compareUtf8(broken, broken), 0);
    }

    // Every connection knows the collation.
    void collationOnEveryConnection()
    {
        TestEnv env;
        const QString file = Schema::createDatabase(env.dataDir());
        SqlConnection db(file);
        QSqlQuery q = db.exec(QStringLiteral("SELECT x FROM (SELECT 'Group 10' AS x UNION ALL SELECT 'group 9' "
                                             "UNION ALL SELECT 'Group 1') ORDER BY x COLLATE LISTTEXT"),
                              {}, QStringLiteral("test"));
        QStringList order;
        while (q.next())
            order << q.value(0).toString();
        QCOMPARE(order, (QStringList{"Group 1", "group 9", "Group 10"}));
    }
};

QTEST_MAIN(TestTextOrder)
#include "test_textOrder.moc"
