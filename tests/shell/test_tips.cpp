// The tips window: cycling, the kept tip number, and the empty and missing
// tip files.
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmTips.h"
#include "support/TestSupport.h"
#include "version.h"
#include "zelvo/DataComponent.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

frmTips *tipsWindow()
{
    return qobject_cast<frmTips *>(WindowRegistry::find(QStringLiteral("frmTips")));
}

QString shownTip()
{
    frmTips *window = tipsWindow();
    return window ? window->findChild<QLabel *>(QStringLiteral("lblTipText"))->text() : QStringLiteral("<no window>");
}

void click(const char *button)
{
    tipsWindow()->findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

} // namespace

class TestTips : public QObject
{
    Q_OBJECT

private:
    // One run of the program: a main window, no tips yet.
    struct Run
    {
        TestEnv env;
        frmMain window;
        Run()
        {
            frmTips::resetTips();
            DataComponent::setDatabaseFile(QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb")));
        }
        ~Run()
        {
            WindowRegistry::unloadAll();
            DataComponent::setDatabaseFile(QString());
        }
        void chooseTips() { window.findChild<QAction *>(QStringLiteral("mnuHelpTips"))->trigger(); }
        void programTips(const QByteArray &bytes) { writeFile(frmTips::programTipFile(), bytes); }
    };

private slots:
    void threeTipsCycle()
    {
        Run run;
        run.programTips("Tip one\r\nTip two\r\nTip three\r\n");
        run.chooseTips();
        QVERIFY(tipsWindow());
        QVERIFY(tipsWindow()->isVisible());
        QCOMPARE(tipsWindow()->windowTitle(), QStringLiteral("Orvanta Tips"));
        QCOMPARE(shownTip(), QStringLiteral("Tip one"));
        click("cmdNextTip");
        QCOMPARE(shownTip(), QStringLiteral("Tip two"));
        click("cmdNextTip");
        QCOMPARE(shownTip(), QStringLiteral("Tip three"));
        click("cmdNextTip");
        QCOMPARE(shownTip(), QStringLiteral("Tip one"));
        click("cmdLastTip");
        QCOMPARE(shownTip(), QStringLiteral("Tip three"));
        click("cmdLastTip");
        QCOMPARE(shownTip(), QStringLiteral("Tip two"));
    }

    // The list and the number outlive the window: the next load appends the
    // file again and steps on from the kept number.
    void reopeningStepsOn()
    {
        Run run;
        run.programTips("Tip one\nTip two\nTip three\n");
        run.chooseTips();
        click("cmdNextTip");
        QCOMPARE(shownTip(), QStringLiteral("Tip two"));
        click("cmdOK");
        QVERIFY(!tipsWindow());
        run.chooseTips();
        QCOMPARE(shownTip(), QStringLiteral("Tip three"));
        QCOMPARE(frmTips::tips().size(), 6);
        QCOMPARE(frmTips::currentTip(), 3);
    }

    // Choosing Tips while the window is open brings it forward; it is not
    // loaded again, so the list does not grow.
    void choosingAgainDoesNotReload()
    {
        Run run;
        run.programTips("Tip one\nTip two\nTip three\n");
        run.chooseTips();
        frmTips *first = tipsWindow();
        click("cmdNextTip");
        run.chooseTips();
        QCOMPARE(tipsWindow(), first);
        QCOMPARE(frmTips::tips().size(), 3);
        QCOMPARE(shownTip(), QStringLiteral("Tip two"));
    }

    // An empty file loads: an empty tip area, not the not-found text.
    void emptyTipFile()
    {
        Run run;
        run.programTips("");
        run.chooseTips();
        QCOMPARE(shownTip(), QString());
        click("cmdNextTip");
        click("cmdLastTip");
        QCOMPARE(shownTip(), QString());
        QVERIFY(frmTips::tips().isEmpty());
    }

    void missingTipFile()
    {
        Run run;
        run.chooseTips();
        QVERIFY(tipsWindow()->isVisible());
        const QString notFound = QStringLiteral("The TIPOFDAY.TXT file was not found? \n\n"
                                                "The file has either been deleted, renamed or moved to another folder. ");
        QCOMPARE(frmTips::notFoundText(), notFound);
        QCOMPARE(shownTip(), notFound);
        click("cmdNextTip");
        QCOMPARE(shownTip(), notFound);
        click("cmdLastTip");
        QCOMPARE(shownTip(), notFound);
    }

    void loadTipsRefusesEmptyAndMissingNames()
    {
        Run run;
        QVERIFY(!frmTips::LoadTips(QString()));
        QVERIFY(!frmTips::LoadTips(QDir(run.env.root()).filePath(QStringLiteral("nothing.txt"))));
        QVERIFY(frmTips::tips().isEmpty());
        QCOMPARE(frmTips::currentTip(), 0);
        QVERIFY2(!tipsWindow(), "a refused load does not load the window");
    }

    // A "tipofday.txt" beside the database joins the list ahead of the
    // program's own tips; the blank line in it is a tip of its own.
    void databaseFolderTipsComeFirst()
    {
        Run run;
        run.programTips("Program tip\n");
        writeFile(QDir(run.env.dataDir()).filePath(QStringLiteral("tipofday.txt")), "Office tip A\r\n\r\nOffice tip B");
        run.chooseTips();
        QCOMPARE(frmTips::tips(), (QStringList{QStringLiteral("Office tip A"), QString(), QStringLiteral("Office tip B"),
                                               QStringLiteral("Program tip")}));
        QVERIFY(tipsWindow()->isVisible());
        QCOMPARE(shownTip(), frmTips::tips().at(frmTips::currentTip() - 1));
    }

    void enterShowsNextEscapeCloses()
    {
        Run run;
        run.programTips("Tip one\nTip two\n");
        run.chooseTips();
        frmTips *window = tipsWindow();
        QVERIFY(window->findChild<QPushButton *>(QStringLiteral("cmdNextTip"))->isDefault());
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(shownTip(), QStringLiteral("Tip two"));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!tipsWindow());
        QCOMPARE(frmTips::currentTip(), 2);
    }

    // Only the first 255 tips are shown: the next tip after the 255th is the
    // first again, and the last tip before the first is the 255th.
    void onlyTheFirst255TipsShow()
    {
        Run run;
        QByteArray bytes;
        for (int i = 1; i <= 300; ++i)
            bytes += "Tip " + QByteArray::number(i) + "\n";
        run.programTips(bytes);
        run.chooseTips();
        QCOMPARE(shownTip(), QStringLiteral("Tip 1"));
        click("cmdLastTip");
        QCOMPARE(shownTip(), QStringLiteral("Tip 255"));
        click("cmdNextTip");
        QCOMPARE(shownTip(), QStringLiteral("Tip 1"));
    }

    // The tip file the program ships: a dozen tips, one a line, none empty.
    void shippedTipFile()
    {
        Run run;
        QVERIFY(frmTips::LoadTips(QStringLiteral(ORVANTA_BUILD_SHARE_DIR "/utils/text/TIPOFDAY.TXT")));
        const QStringList tips = frmTips::tips();
        QCOMPARE(tips.size(), 12);
        for (const QString &tip : tips) {
            QVERIFY(!tip.trimmed().isEmpty());
            QVERIFY(!tip.contains(QLatin1Char('\r')));
        }
    }
};

QTEST_MAIN(TestTips)
#include "test_tips.moc"
