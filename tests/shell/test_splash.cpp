/*
 * Checks the startup splash form and its timing helper. Clock::setFixed pins the time and
 * Wait::setWaiter replaces real sleeping, so progress, day-of-week and wait lengths are repeatable
 * and take no real time. Each test builds its own TestEnv and frmSplash, calls Form_Load before
 * checking anything shown, and ends with Form_Unload, since only Form_Unload hides the splash.
 * Form_Load steps the progress bar in twos with a wait between steps, can be held open by a worker
 * step passed to showWhileRunning, and removes the error log depending on the day. WaitSeconds is
 * checked against the fixed clock, then once with the real waiter.
 */
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "shared/ErrorLog.h"
#include "shell/frmAbout.h"
#include "shell/frmSplash.h"
#include "shell/modMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPromise>
#include <QTimer>
#include <QtTest>

class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void progressStepsByTwoWithNineWaits()
    {
        TestEnv env;
        frmSplash splash;
        auto *bar = splash.findChild<QProgressBar *>(QStringLiteral("ProBar"));
        QVERIFY(bar);
        // The bar stays hidden until Form_Load shows it.
        QVERIFY(!bar->isVisibleTo(&splash));

        QList<int> values;
        // Every change is recorded, the reset to 0 included.
        connect(bar, &QProgressBar::valueChanged, this, [&values](int value) { values << value; });
        QList<int> valuesAtWaits;
        QList<double> waits;
        // Replaces real sleeping; each wait records the seconds asked for and the bar value at
        // that moment.
        Wait::setWaiter([&](double seconds) {
            waits << seconds;
            valuesAtWaits << bar->value();
        });

        QVERIFY(splash.Form_Load());
        // Ten values from 0 to 18 in steps of two: each of the first nine is followed by a wait,
        // the last, 18, by none.
        QCOMPARE(values, (QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
        QCOMPARE(valuesAtWaits, (QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 18);
        // Each wait runs to the next tick of the seconds clock: at most a second.
        QCOMPARE(waits.size(), 9);
        // Each wait is positive and at most one second.
        for (double seconds : waits)
            QVERIFY(seconds > 0 && seconds <= 1.0);
        QVERIFY(splash.isVisible());
        QVERIFY(bar->isVisible());
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblProgress"))->text(), QStringLiteral("Initializing:"));
        QVERIFY(splash.findChild<QLabel *>(QStringLiteral("lblProgress"))->isVisible());
        // Form_Unload is what hides the splash.
        splash.Form_Unload();
        QVERIFY(!splash.isVisible());
    }

    // A step running on a worker (here one the test ends): the splash says
    // so while it runs and, its bar full, stays on the screen until it
    // ends, its events going on meanwhile; the saying goes with the step.
    void staysAnsweringUntilItsStepEnds()
    {
        TestEnv env;
        frmSplash splash;
        auto *status = splash.findChild<QLabel *>(QStringLiteral("lblStatus"));
        QVERIFY(status);
        QVERIFY(!status->isVisibleTo(&splash));
        // Started but not finished, so the splash sees a step still running.
        QPromise<void> step;
        step.start();
        // The step is handed over before Form_Load, which then waits on it.
        splash.showWhileRunning(step.future(), QStringLiteral("Bringing the database up to date\u2026"));
        int ticks = 0;
        QString shown;
        int bar = -1;
        QTimer ticker;
        // A zero-interval timer fires on each turn of the event loop, so its ticks prove events
        // are handled while Form_Load waits; the third tick samples the status and bar, then
        // finishes the step and lets Form_Load return.
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (++ticks < 3)
                return;
            ticker.stop();
            shown = status->isVisible() ? status->text() : QString();
            bar = splash.findChild<QProgressBar *>(QStringLiteral("ProBar"))->value();
            step.finish();
        });
        ticker.start();

        QVERIFY(splash.Form_Load());
        // Exactly three ticks: Form_Load did not return before the timer finished the step.
        QCOMPARE(ticks, 3);
        QCOMPARE(shown, QStringLiteral("Bringing the database up to date\u2026"));
        // The bar was already full while the step ran.
        QCOMPARE(bar, 18);
        // The status label is hidden through the event loop after the step ends, so the check
        // polls.
        QTRY_VERIFY(!status->isVisible());
        QVERIFY(splash.isVisible());
        splash.Form_Unload();
    }

    // The product titles keep their bold upright face whichever family
    // stands in for "Comic Sans MS".
    void titlesStayBoldAndUpright()
    {
        TestEnv env;
        frmSplash splash;
        frmAbout about;
        for (const QLabel *title : {splash.findChild<QLabel *>(QStringLiteral("lblProduct")),
                                    about.findChild<QLabel *>(QStringLiteral("lblTitle"))}) {
            QVERIFY(title);
            const QFont font = title->font();
            // The requested font must not ask for a cursive face.
            QVERIFY(font.styleHint() != QFont::Cursive);
            // A family the fonts installed here hold in bold stands among them.
            bool boldFamily = false;
            // At least one of the font's families is installed and offers a Bold style.
            for (const QString &family : font.families())
                boldFamily = boldFamily
                             || (QFontDatabase::hasFamily(family)
                                 && QFontDatabase::styles(family).contains(QStringLiteral("Bold")));
            QVERIFY2(boldFamily, qPrintable(font.families().join(QLatin1Char(','))));
            // QFontInfo reports the face actually resolved, not the one requested.
            const QFontInfo face(font);
            QVERIFY2(face.bold(), qPrintable(title->objectName() + QLatin1Char(' ') + face.family()));
            QVERIFY2(!face.italic(), qPrintable(title->objectName() + QLatin1Char(' ') + face.family()));
        }
    }

    void labels()
    {
        TestEnv env;
        frmSplash splash;
        QVERIFY(splash.Form_Load());
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblProduct"))->text(), QStringLiteral("Orvanta"));
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("v 3.00.10"));
        QCOMPARE(frmSplash::versionText(), QStringLiteral("v 3.00.10"));
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblDescription"))->text(),
                 QStringLiteral("A Tour Group tracking system for casinos and racinos"));
        QCOMPARE(splash.size(), QSize(542, 238));
        splash.Form_Unload();
    }

    void errorLogPurgedOnTuesdays_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("logKept");
        // Two Tuesdays a week apart remove the log; the other weekdays keep it.
        QTest::newRow("Tuesday") << QDate(2026, 12, 15) << false;
        QTest::newRow("next Tuesday") << QDate(2026, 12, 22) << false;
        QTest::newRow("Wednesday") << QDate(2026, 12, 16) << true;
        QTest::newRow("Monday") << QDate(2026, 12, 14) << true;
        QTest::newRow("Sunday") << QDate(2026, 12, 20) << true;
    }

    void errorLogPurgedOnTuesdays()
    {
        QFETCH(QDate, day);
        QFETCH(bool, logKept);
        TestEnv env;
        // Writing an entry first creates the log file, so its removal can be observed.
        ErrorLog::writeEntry(QStringLiteral("Earlier Procedure"), 5, QStringLiteral("Invalid procedure call"));
        QVERIFY(QFile::exists(ErrorLog::path()));
        // The clock is pinned to 8:00 on the row's day before Form_Load reads it.
        Clock::setFixed(QDateTime(day, QTime(8, 0)));
        frmSplash splash;
        QVERIFY(splash.Form_Load());
        QCOMPARE(QFile::exists(ErrorLog::path()), logKept);
        splash.Form_Unload();
    }

    void splashIgnoresKeysAndCloseCommand()
    {
        TestEnv env;
        frmSplash splash;
        QVERIFY(splash.Form_Load());
        // Neither Escape nor close() hides the splash; only Form_Unload does.
        QTest::keyClick(&splash, Qt::Key_Escape);
        QVERIFY(splash.isVisible());
        splash.close();
        QVERIFY(splash.isVisible());
        splash.Form_Unload();
        QVERIFY(!splash.isVisible());
    }

    void waitSecondsRunsToTheNextTick_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<double>("expected");
        // Exactly on a tick, zero seconds waits a full 1.0 to the next one; at .900 it waits 0.1;
        // one second at .250 waits 0.75 to the tick plus 1, giving 1.75.
        QTest::newRow("0 on the tick") << 0 << QTime(10, 30, 0, 0) << 1.0;
        QTest::newRow("0 late in the second") << 0 << QTime(10, 30, 0, 900) << 0.1;
        QTest::newRow("1 early in the second") << 1 << QTime(10, 30, 0, 250) << 1.75;
    }

    void waitSecondsRunsToTheNextTick()
    {
        QFETCH(int, seconds);
        QFETCH(QTime, now);
        QFETCH(double, expected);
        TestEnv env;
        Clock::setFixed(QDateTime(QDate(2026, 12, 15), now));
        double waited = -1;
        Wait::setWaiter([&waited](double s) { waited = s; });
        QVERIFY(WaitSeconds(seconds));
        // Compared within 1e-9 because the wait is a floating-point value.
        QVERIFY(qAbs(waited - expected) < 1e-9);
    }

    void realWaitOfZeroEnds()
    {
        // Restores real sleeping, so WaitSeconds(0) really waits until the next tick of the
        // seconds clock, at most one second, and must still return true.
        Wait::resetWaiter();
        QVERIFY(WaitSeconds(0));
    }
};

QTEST_MAIN(TestSplash)
#include "test_splash.moc"
