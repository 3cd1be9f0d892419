/*
 * Exercises the platform layer through the seams it offers to tests: message boxes answered from a
 * queue or a responder and recorded, a clock that can be fixed, the wait cursor, the URL opener,
 * printing to PDF and on a worker thread, an injectable wait, file-system type checks, sounds and
 * permission resets. Tests that use a Script build a TestEnv first, then check what the script
 * recorded, such as the boxes shown, the URLs opened or the files and titles printed, instead of a
 * real screen, browser or printer. Tests that replace a global hook call its reset after use, so
 * later tests get the real behaviour back.
 */
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "platform/System.h"
#include "platform/UrlOpener.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <condition_variable>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void scriptedQuestion_data()
    {
        // The answer is kept as an int in the data table and cast back to MsgBox::Answer in
        // scriptedQuestion.
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(MsgBox::Answer::Yes);
        QTest::newRow("no") << int(MsgBox::Answer::No);
    }

    void scriptedQuestion()
    {
        QFETCH(int, answer);
        TestEnv env;
        // The queued answer is what the next ask returns, so each data row drives the call to Yes
        // or No.
        MsgBox::Script::answer(MsgBox::Answer(answer));
        // The trailing spaces in the text and the last argument, default button number 2, are both
        // checked below as recorded unchanged.
        const auto got = MsgBox::ask(QStringLiteral("Is all the information correct?   "), MsgBox::Buttons::YesNo,
                                     MsgBox::Icon::Question, 2);
        QCOMPARE(int(got), answer);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.text, QStringLiteral("Is all the information correct?   "));
        // No title was passed, so the box carries the program's standard title.
        QCOMPARE(box.title, QStringLiteral("Orvanta"));
        QCOMPARE(box.icon, MsgBox::Icon::Question);
        QCOMPARE(box.buttons, MsgBox::Buttons::YesNo);
        QCOMPARE(box.defaultButton, 2);
        // With Yes/No buttons and default button 2, defaultAnswer picks No, the second button.
        QCOMPARE(MsgBox::defaultAnswer(box), MsgBox::Answer::No);
    }

    void responderAnswersWhatTheQueueDoesNot()
    {
        TestEnv env;
        MsgBox::Script::answer(MsgBox::Answer::No);
        // The queue is read first and the responder only once the queue is empty: "one" takes the
        // queued No, "two" goes to the responder and gets Yes, and the Ok box "three" gets Ok.
        MsgBox::Script::respond([](const MsgBox::Box &box) {
            return box.buttons == MsgBox::Buttons::Ok ? MsgBox::Answer::Ok : MsgBox::Answer::Yes;
        });
        QCOMPARE(MsgBox::ask(QStringLiteral("one"), MsgBox::Buttons::YesNo, MsgBox::Icon::Question), MsgBox::Answer::No);
        QCOMPARE(MsgBox::ask(QStringLiteral("two"), MsgBox::Buttons::YesNo, MsgBox::Icon::Question), MsgBox::Answer::Yes);
        QCOMPARE(MsgBox::ok(QStringLiteral("three")), MsgBox::Answer::Ok);
        // Every box is recorded, whether the queue or the responder answered it.
        QCOMPARE(MsgBox::Script::shown().size(), 3);
    }

    void boxKeepsItsOwnTitleAndLineBreaks()
    {
        TestEnv env;
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        // Leading and trailing spaces and the blank line stay in the text, and the given title
        // replaces the standard one.
        MsgBox::ok(QStringLiteral(" two\n\nlines "), MsgBox::Icon::Exclamation, QStringLiteral("Own Title"));
        QCOMPARE(MsgBox::Script::last().text, QStringLiteral(" two\n\nlines "));
        QCOMPARE(MsgBox::Script::last().title, QStringLiteral("Own Title"));
    }

    void clockIsSettable()
    {
        const QDateTime moment(QDate(2027, 2, 3), QTime(4, 5, 6));
        // While the clock is fixed, now() returns the moment and today() returns its date.
        Clock::setFixed(moment);
        QCOMPARE(Clock::now(), moment);
        QCOMPARE(Clock::today(), QDate(2027, 2, 3));
        Clock::reset();
        // After reset the clock follows real time again; the five-second margin allows for a slow
        // run.
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
    }

    void hourglassIsNeverStackedTwice()
    {
        // Two calls followed by a single reset leave no override cursor, which shows that the
        // second call did not stack another cursor on Qt's override stack.
        Cursor::hourglass();
        Cursor::hourglass();
        QVERIFY(Cursor::isHourglass());
        Cursor::reset();
        QVERIFY(!Cursor::isHourglass());
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            // The guard puts up the wait cursor for its scope and takes it down when it is
            // destroyed.
            HourglassGuard guard;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void urlOpenerRecords()
    {
        TestEnv env;
        // Before Script::begin the open succeeds; begin(false) makes later opens fail while still
        // recording them, and opened() lists only the URLs since begin, so the first URL is
        // absent.
        QVERIFY(UrlOpener::open(QUrl(QStringLiteral("https://example.com/a"))));
        UrlOpener::Script::begin(false);
        QVERIFY(!UrlOpener::open(QUrl(QStringLiteral("https://example.com/b"))));
        QCOMPARE(UrlOpener::Script::opened(), QList<QUrl>{QUrl(QStringLiteral("https://example.com/b"))});
    }

    void printedPagesReachAPdf()
    {
        TestEnv env;
        PrintJob job;
        job.title = QStringLiteral("Sample");
        // Letter paper turned to landscape with zero margins.
        job.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF());
        job.pageCount = 2;
        // paintPage gets zero-based page numbers, hence page + 1, giving "Page number 1" and "Page
        // number 2" for the two pages.
        job.paintPage = [](QPainter &p, int page) {
            p.setFont(QFont(QStringLiteral("Arial"), 12));
            p.drawText(QPointF(72, 72), QStringLiteral("Page number %1").arg(page + 1));
        };
        Printing::print(job);
        // The scripted printer records one file per print call, and pdfPageCount and pdfText read
        // that file back.
        QCOMPARE(Printing::Script::printedFiles().size(), 1);
        const QString file = Printing::Script::printedFiles().first();
        QCOMPARE(pdfPageCount(file), 2);
        const QString text = pdfText(file);
        QVERIFY(text.contains(QStringLiteral("Page number 1")));
        QVERIFY(text.contains(QStringLiteral("Page number 2")));
    }

    void stoppedPdfLeavesNoFile_data()
    {
        QTest::addColumn<bool>("existing");  // a file of that name is there before
        QTest::addColumn<int>("stopAfter");  // pages painted when the job is stopped; 0: not stopped
        QTest::newRow("stopped, no file before") << false << 2;
        QTest::newRow("stopped, a file before") << true << 1;
        QTest::newRow("finished over a file") << true << 0;
    }

    // A PDF is written under a temporary name and takes its own only when
    // whole: a job stopped halfway leaves the folder as it was.
    void stoppedPdfLeavesNoFile()
    {
        QFETCH(bool, existing);
        QFETCH(int, stopAfter);
        TestEnv env;
        const QString path = QDir(env.root()).filePath(QStringLiteral("out.pdf"));
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier");
        }
        PrintJob job;
        job.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
        job.pageCount = 4;
        job.paintPage = [](QPainter &p, int page) { p.drawText(QPointF(72, 72), QStringLiteral("Page %1").arg(page + 1)); };
        QList<int> told;
        // The callback gets the number of pages painted so far, and returning false stops the job.
        // With stopAfter 2 it is told 1 and 2 and stops; with 0 the count never matches, so the
        // job runs to all 4 pages.
        const bool written = Printing::writePdf(job, path, [&](int done) {
            told << done;
            return done != stopAfter;
        });
        QCOMPARE(written, stopAfter == 0);
        QCOMPARE(told.size(), stopAfter == 0 ? 4 : stopAfter);
        // out.pdf may be listed only if it was there before or the job finished, and no
        // half-written file with that prefix may remain.
        QCOMPARE(QDir(env.root()).entryList({QStringLiteral("out*")}, QDir::Files), existing || written ? QStringList{"out.pdf"} : QStringList{});
        if (written) {
            QCOMPARE(pdfPageCount(path), 4);
        } else if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            // A stopped job leaves the earlier file's bytes unchanged.
            QCOMPARE(old.readAll(), QByteArray("earlier"));
        }
    }

    // Printing put aside: the call returns at once and the documents print
    // on the worker in the order given, after those put aside before. The
    // first failure ends the documents after it and is told once, on this
    // thread, by its event loop; finishPrinting() waits for the rest.
    void printingPutAside()
    {
        TestEnv env;
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        // Each document is a callable that builds a one-page PrintJob titled with its name, or
        // throws AppError with the given number instead when that number is nonzero.
        const auto document = [](const QString &title, int number = 0) {
            return [title, number] {
                if (number)
                    throw AppError(number, title + QStringLiteral(" could not be made"));
                PrintJob job;
                job.title = title;
                job.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
                job.pageCount = 1;
                job.paintPage = [title](QPainter &p, int) { p.drawText(QPointF(72, 72), title); };
                return job;
            };
        };
        QList<std::pair<int, Qt::HANDLE>> failures; // error number, thread told on
        const auto failed = [&failures](const AppError &error) {
            failures.append({error.number(), QThread::currentThreadId()});
        };
        // The first document waits until the test lets it be made.
        Printing::printLater({[&, first = document(QStringLiteral("First"))] {
                                  std::unique_lock lock(mutex);
                                  // The worker blocks here until open is set, so all three
                                  // printLater calls return and the emptiness check after them
                                  // sees nothing printed.
                                  changed.wait(lock, [&] { return open; });
                                  return first();
                              },
                              document(QStringLiteral("Second"))},
                             failed);
        // Third throws, which drops Fourth from the same batch, while Fifth, queued by a later
        // call, still prints.
        Printing::printLater({document(QStringLiteral("Third"), ErrorNumber::PathFileAccess),
                              document(QStringLiteral("Fourth"))},
                             failed);
        Printing::printLater({document(QStringLiteral("Fifth"))}, failed);
        QVERIFY(Printing::Script::printedTitles().isEmpty()); // the calls have returned, nothing is printed yet
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
        // QTRY_COMPARE runs this thread's event loop, which is where the failure is delivered.
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first, ErrorNumber::PathFileAccess);
        // The failure handler ran on the test's own thread, not on the worker.
        QCOMPARE(failures.first().second, QThread::currentThreadId());
        // Waits until the worker has handled every queued document.
        Printing::finishPrinting();
        // Third failed and Fourth was dropped after it; the other three printed in the order
        // given.
        QCOMPARE(Printing::Script::printedTitles(), (QStringList{"First", "Second", "Fifth"}));
        QCOMPARE(failures.size(), 1);

        // Without a printer the call itself fails, and nothing is put aside.
        Printing::Script::divertTo(env.printDir(), true);
        QVERIFY_THROWS_EXCEPTION(AppError, Printing::printLater({document(QStringLiteral("Sixth"))}, failed));
        Printing::finishPrinting();
        QVERIFY(Printing::Script::printedTitles().isEmpty());
        // A throw from printLater itself does not reach the failure handler.
        QCOMPARE(failures.size(), 1);
    }

    void noPrinterIsAnError()
    {
        TestEnv env;
        Printing::Script::divertTo(env.printDir(), true);
        PrintJob job;
        job.pageCount = 1;
        job.paintPage = [](QPainter &, int) {};
        try {
            // print must throw; reaching QFAIL means it returned normally.
            Printing::print(job);
            QFAIL("printing without a printer succeeded");
        } catch (const AppError &error) {
            // The missing printer surfaces as ErrorNumber::PrinterError.
            QCOMPARE(error.number(), ErrorNumber::PrinterError);
        }
        QVERIFY(Printing::Script::printedFiles().isEmpty());
    }

    void waitIsInjectable()
    {
        double waited = 0;
        // The replacement waiter adds up the seconds instead of sleeping, so the test takes no
        // time.
        Wait::setWaiter([&](double s) { waited += s; });
        Wait::seconds(1.5);
        Wait::resetWaiter();
        QCOMPARE(waited, 1.5);
    }

    // Disks and memory are local; network and FUSE file systems, and types
    // the program does not know, are not.
    void localFileSystems_data()
    {
        QTest::addColumn<qint64>("type"); // statfs's f_type
        QTest::addColumn<bool>("local");
        QTest::newRow("ext4") << qint64(0xEF53) << true;
        QTest::newRow("xfs") << qint64(0x58465342) << true;
        QTest::newRow("btrfs") << qint64(0x9123683E) << true;
        QTest::newRow("tmpfs") << qint64(0x01021994) << true;
        QTest::newRow("overlay") << qint64(0x794C7630) << true;
        QTest::newRow("NFS") << qint64(0x6969) << false;
        QTest::newRow("SMB") << qint64(0x517B) << false;
        QTest::newRow("CIFS") << qint64(0xFF534D42) << false;
        QTest::newRow("SMB2") << qint64(0xFE534D42) << false;
        QTest::newRow("FUSE") << qint64(0x65735546) << false;
        QTest::newRow("9P") << qint64(0x01021997) << false;
        QTest::newRow("Ceph") << qint64(0x00C36400) << false;
        QTest::newRow("unknown") << qint64(0x12345678) << false;
        QTest::newRow("unreadable") << qint64(-1) << false;
    }

    void localFileSystems()
    {
        QFETCH(qint64, type);
        QFETCH(bool, local);
        QCOMPARE(FileSystem::isLocalType(type), local);
        // The injected reader returns the row's type for any path, so onLocalDisk can be checked
        // on a path that need not exist.
        FileSystem::setTypeReader([type](const QString &) { return type; });
        QCOMPARE(FileSystem::onLocalDisk(QStringLiteral("/srv/share/Zelvo.mdb")), local);
        FileSystem::resetTypeReader();
    }

    void missingFileIsNotOnALocalDisk()
    {
        QTemporaryDir dir;
        // With the real type reader, a path under a missing folder counts as not local.
        QVERIFY(!FileSystem::onLocalDisk(dir.filePath(QStringLiteral("missing/Zelvo.mdb"))));
    }

    void soundIsSilentWithoutItsFile()
    {
        // A missing sound file makes play return false rather than throw.
        QVERIFY(!Sound::play(QStringLiteral("/nonexistent/OVN.wav")));
    }

    void setNormalGivesTheOwnerWriteBack_data()
    {
        QTest::addColumn<int>("mode");     // the file's permission bits
        QTest::addColumn<bool>("foreign"); // owned by another user
        QTest::addColumn<bool>("normal");  // setNormal's answer
        // The permission bits expected afterwards.
        QTest::addColumn<int>("after");
        // setNormal adds the owner's write bit and keeps the rest: 0440 becomes 0640, 0000 becomes
        // 0200 and 0640 stays as it is, while another user's file stays at 0444 and the call
        // answers false.
        QTest::newRow("read-only") << 0440 << false << true << 0640;
        QTest::newRow("no permissions at all") << 0000 << false << true << 0200;
        QTest::newRow("already writable") << 0640 << false << true << 0640;
        QTest::newRow("another user's, read-only") << 0444 << true << false << 0444;
    }

    // Permission bits as the file manager shows them, whoever runs the test.
    void setNormalGivesTheOwnerWriteBack()
    {
        QFETCH(int, mode);
        QFETCH(bool, foreign);
        QFETCH(bool, normal);
        QFETCH(int, after);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Zelvo.mdb"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        if (foreign) {
            // Only root can give a file to another user, so the foreign row is skipped otherwise.
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        QCOMPARE(FileAttributes::setNormal(file), normal);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        // The mask keeps the permission bits plus setuid, setgid and sticky, and drops the
        // file-type bits of st_mode.
        QCOMPARE(int(st.st_mode & 07777), after);
        // A missing file also makes setNormal answer false.
        QVERIFY(!FileAttributes::setNormal(dir.filePath(QStringLiteral("missing.mdb"))));
    }
};

// QTEST_MAIN supplies main for the suite, and the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
