// Rounding money to cents.
#include "zelvo/Money.h"

#include <QtTest>

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void roundToCents_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("cents");
        QTest::newRow("half just below in binary") << 54.125 << 54.13;
        QTest::newRow("four places") << 85.5175 << 85.52;
        // 1.005 is held in a double slightly below 1.005, yet 1.01 is expected, so the result must
        // follow the decimal half rather than the binary value just under it.
        QTest::newRow("1.005") << 1.005 << 1.01;
        QTest::newRow("4.015") << 4.015 << 4.02;
        // The sign is kept and the half goes away from zero, so -2.675 becomes -2.68 and not
        // -2.67.
        QTest::newRow("negative half away from zero") << -2.675 << -2.68;
        QTest::newRow("below a half") << 7.4249 << 7.42;
        // 89.95 * 0.0825 is 7.420875 before rounding, so the cent digit stays at 2.
        QTest::newRow("tax on 89.95") << 89.95 * 0.0825 << 7.42;
        QTest::newRow("whole") << 12345678.0 << 12345678.0;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("under half a cent") << 0.004 << 0.0;
        QTest::newRow("half a cent") << 0.005 << 0.01;
        // Far below half a cent, 1e-9 must come back as zero.
        QTest::newRow("tiny") << 1e-9 << 0.0;
    }

    void roundToCents()
    {
        QFETCH(double, value);
        QFETCH(double, cents);
        QCOMPARE(Money::roundToCents(value), cents);
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "test_money.moc"
