/*
 * Checks the error log and the error handler built on it: the text of each kind of entry, a log
 * path that cannot be opened, purging, and the message box that runGuarded shows. readLog reads
 * the whole file at ErrorLog::path(), so each check compares exact bytes. Every test makes its own
 * TestEnv, which starts with no log, as the first check of bannerThenAppend asserts. Entry stamps
 * differ by locale, so they come from LocaleForms::perLocale, and the clock is moved with
 * Clock::setFixed before an entry that needs a later stamp.
 */
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "support/LocaleForms.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <QtTest>

namespace {

// The hyphen rule frames the banner and also closes every entry. kBlanks opens each entry, so the
// first entry in a new log is kBanner followed by kBlanks.
const QByteArray kHyphens = "%---------------------------------------------------%\n";
const QByteArray kBlanks = "%                                                   %\n";
const QByteArray kBanner = kHyphens + "           Orvanta - Error Log\n" + kHyphens;

// The entry's date and time as the system writes them: 10:30 on the tests'
// today, and 16:05:09 the day after.
QByteArray stamp()
{
    // The date and the time run together with no blank between them. Each expected entry puts
    // "Error:" straight after the stamp, so the stamp ends the way the log line continues.
    return LocaleForms::perLocale(QStringLiteral("12/15/2610:30:00 AM"), QStringLiteral("15/12/202610:30:00"),
                                  QStringLiteral("15.12.2610:30:00"))
        .toUtf8();
}
QByteArray stampNextDay()
{
    return LocaleForms::perLocale(QStringLiteral("12/16/264:05:09 PM"), QStringLiteral("16/12/202616:05:09"),
                                  QStringLiteral("16.12.2616:05:09"))
        .toUtf8();
}

// A missing log, or one that cannot be opened, reads as an empty array. A comparison against
// expected text then fails instead of throwing.
QByteArray readLog()
{
    QFile file(ErrorLog::path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestErrorLog : public QObject
{
    Q_OBJECT

private slots:
    // Writing to a missing log puts the banner first. A second write appends only kBlanks, the
    // stamp and the entry, with no second banner. An entry holds the stamp, "Error: " and the
    // number, the title, a "---" line, the description and the closing hyphen rule.
    void bannerThenAppend()
    {
        TestEnv env;
        QVERIFY(!QFile::exists(ErrorLog::path()));
        ErrorLog::writeEntry(QStringLiteral("Add Sales Agent Procedure"), 5, QStringLiteral("Invalid procedure call"));
        const QByteArray first = kBanner + kBlanks + stamp() + "Error: 5\n"
                                 "Add Sales Agent Procedure\n---\nInvalid procedure call\n" + kHyphens;
        QCOMPARE(readLog(), first);

        // The clock is fixed before the second write because that entry's stamp must read as
        // stampNextDay.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(16, 5, 9)));
        ErrorLog::writeEntry(QStringLiteral("Delete Group Procedure"), 3146, QStringLiteral("disk I/O error"));
        QCOMPARE(readLog(), first + kBlanks + stampNextDay() + "Error: 3146\n"
                                              "Delete Group Procedure\n---\ndisk I/O error\n" + kHyphens);
    }

    // ReportEntry puts a full hyphen rule between title and description, where the other forms put
    // "---". On a new log ReportEntry writes " Error:" with a leading blank, which is absent once
    // the log exists. StartUp writes no blank after the colon for a negative number: 53 gives
    // "Error: 53", but -2147467259 gives "Error:-2147467259".
    void variants_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("logExists");
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("entry");
        const QByteArray title = "7-Day Report - FormMain\n";
        QTest::newRow("report entry, new log") << int(LogVariant::ReportEntry) << false << 94
            << kBlanks + stamp() + " Error: 94\n" + title + kHyphens + "Invalid use of Null\n" + kHyphens;
        QTest::newRow("report entry, log exists") << int(LogVariant::ReportEntry) << true << 94
            << kBlanks + stamp() + "Error: 94\n" + title + kHyphens + "Invalid use of Null\n" + kHyphens;
        QTest::newRow("start-up, positive") << int(LogVariant::StartUp) << false << 53
            << kBlanks + stamp() + "Error: 53\n" + title + "---\nInvalid use of Null\n" + kHyphens;
        QTest::newRow("start-up, negative") << int(LogVariant::StartUp) << false << -2147467259
            << kBlanks + stamp() + "Error:-2147467259\n" + title + "---\nInvalid use of Null\n" + kHyphens;
    }

    void variants()
    {
        QFETCH(int, variant);
        QFETCH(bool, logExists);
        QFETCH(int, number);
        QFETCH(QByteArray, entry);
        TestEnv env;
        QByteArray before;
        // With logExists the log already holds a banner and one entry, and those bytes become the
        // expected prefix. Otherwise the prefix is the bare kBanner.
        if (logExists) {
            ErrorLog::writeEntry(QStringLiteral("Earlier"), 1, QStringLiteral("x"));
            before = readLog();
        }
        // The data table stores the variant as an int, so it is cast back to LogVariant for the
        // call.
        ErrorLog::writeEntry(QStringLiteral("7-Day Report - FormMain"), number, QStringLiteral("Invalid use of Null"),
                             LogVariant(variant));
        QCOMPARE(readLog(), (logExists ? before : kBanner) + entry);
    }

    // Making a folder at the log's path means the log cannot be opened as a file. writeEntry must
    // return without throwing and leave the folder in place.
    void unwritableLogIsPassedOver()
    {
        TestEnv env;
        // A folder where the log should be: it cannot be opened as a file.
        QVERIFY(QDir().mkpath(ErrorLog::path()));
        ErrorLog::writeEntry(QStringLiteral("Any"), 1, QStringLiteral("x"));
        QVERIFY(QFileInfo(ErrorLog::path()).isDir());
    }

    // purge reports success both when there is no log and after removing one, and the file is gone
    // afterwards.
    void purge()
    {
        TestEnv env;
        QVERIFY(ErrorLog::purge());
        ErrorLog::writeEntry(QStringLiteral("Any"), 1, QStringLiteral("x"));
        QVERIFY(QFile::exists(ErrorLog::path()));
        QVERIFY(ErrorLog::purge());
        QVERIFY(!QFile::exists(ErrorLog::path()));
    }

    // Each BoxWording decides how the box's third line names the window: "In the:" or "See the",
    // with or without "code". The window title "Add Agent" supplies the name.
    void boxWordings_data()
    {
        QTest::addColumn<int>("wording");
        QTest::addColumn<QString>("line");
        QTest::newRow("in the code module") << int(BoxWording::InTheCodeModule) << QStringLiteral("In the: Add Agent code module");
        QTest::newRow("in the module") << int(BoxWording::InTheModule) << QStringLiteral("In the: Add Agent module");
        QTest::newRow("see the module") << int(BoxWording::SeeTheModule) << QStringLiteral("See the Add Agent module");
        QTest::newRow("see the code module") << int(BoxWording::SeeTheCodeModule) << QStringLiteral("See the Add Agent code module");
    }

    // runGuarded returns false when the guarded call throws. The AppError's number and text make
    // the first lines, the wording line follows, and procedureName comes last. A single Ok is
    // scripted for the single box. The same error also lands in the log under logTitle, and
    // ErrorProcedureName is left holding the procedure's name.
    void boxWordings()
    {
        QFETCH(int, wording);
        QFETCH(QString, line);
        TestEnv env;
        QWidget window;
        window.setWindowTitle(QStringLiteral("Add Agent"));
        ErrorHandler handler;
        handler.logTitle = QStringLiteral("Add Sales Agent Procedure");
        handler.wording = BoxWording(wording);
        handler.procedureName = QStringLiteral("cmdSave");
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        const bool done = runGuarded(handler, &window, [] { throw AppError(3146, QStringLiteral("Disk full")); });
        QVERIFY(!done);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.text, QStringLiteral("ERROR #3146\n\nDisk full\n") + line + QStringLiteral("\nProcedure: cmdSave"));
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        QCOMPARE(box.buttons, MsgBox::Buttons::Ok);
        QCOMPARE(box.title, QStringLiteral("Orvanta"));
        QCOMPARE(ErrorProcedureName, QStringLiteral("cmdSave"));
        QVERIFY(readLog().contains("Add Sales Agent Procedure\n---\nDisk full\n"));
    }

    // With fixedBoxText set and no window passed, that text fills the third line in place of a
    // wording built from a window title.
    void fixedWindowLine()
    {
        TestEnv env;
        ErrorHandler handler;
        handler.fixedBoxText = QStringLiteral("In the: ModMain code module");
        handler.procedureName = QStringLiteral("SubMain Load Procedure");
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        runGuarded(handler, nullptr, [] { throw AppError(53, QStringLiteral("File not found")); });
        QCOMPARE(MsgBox::Script::last().text,
                 QStringLiteral("ERROR #53\n\nFile not found\nIn the: ModMain code module\nProcedure: SubMain Load Procedure"));
    }

    // With showsBox false the error is still logged, with ReportEntry's hyphen rule after the
    // title, but no box appears. For that reason no answer is scripted.
    void logOnlyHandlerShowsNoBox()
    {
        TestEnv env;
        ErrorHandler handler;
        handler.logTitle = QStringLiteral("30-Day Report - FormMain");
        handler.variant = LogVariant::ReportEntry;
        handler.showsBox = false;
        QVERIFY(!runGuarded(handler, nullptr, [] { throw AppError(94, QStringLiteral("Invalid use of Null")); }));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QVERIFY(readLog().contains("30-Day Report - FormMain\n" + kHyphens));
    }

    // skippable swallows numbers listed in skip, and the rest of the guarded call still runs, with
    // nothing logged. Any other number escapes to runGuarded, which stops the call, logs the error
    // and shows a box. So "never" is not appended and steps keeps one item.
    void skippedErrorsLetTheProcedureGoOn()
    {
        TestEnv env;
        ErrorHandler handler;
        handler.logTitle = QStringLiteral("Add Offer Package Procedure");
        handler.skip = {13};
        QStringList steps;
        const bool done = runGuarded(handler, nullptr, [&] {
            skippable(handler, [&] { throw AppError(13, QStringLiteral("Type mismatch")); });
            steps << QStringLiteral("after the mismatch");
        });
        QVERIFY(done);
        QCOMPARE(steps, QStringList{QStringLiteral("after the mismatch")});
        QVERIFY(!QFile::exists(ErrorLog::path()));

        MsgBox::Script::answer(MsgBox::Answer::Ok);
        const bool second = runGuarded(handler, nullptr, [&] {
            skippable(handler, [&] { throw AppError(94, QStringLiteral("Invalid use of Null")); });
            steps << QStringLiteral("never");
        });
        QVERIFY(!second);
        QCOMPARE(steps.size(), 1);
        QVERIFY(QFile::exists(ErrorLog::path()));
    }
};

QTEST_MAIN(TestErrorLog)
#include "test_errorLog.moc"
