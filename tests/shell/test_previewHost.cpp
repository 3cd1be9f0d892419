// Report previews open as child windows of the main window and are
// cascaded with the others; a re-run replaces the old preview.
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reports/ReportsModule.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

class TestPreviewHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerReports(); }

    void previewsAreCascadedChildWindows()
    {
        TestEnv env;
        const QString file = QDir(env.dataDir()).filePath(QStringLiteral("probe.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE tblProbe (GroupName TEXT)")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO tblProbe VALUES ('Silver Lake Seniors')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        CommandRegistry commands;
        commands.add({QStringLiteral("cmdProbe"), QStringLiteral("SELECT GroupName FROM tblProbe"), {}, std::nullopt});
        DataReport::setInstance(std::make_unique<DataReport>(file, commands));
        ReportProtocol::reports().add(QStringLiteral("rptProbe"), [] {
            Report::ReportDef definition;
            definition.name = QStringLiteral("rptProbe");
            definition.displayName = QStringLiteral("Probe Groups");
            definition.command = QStringLiteral("cmdProbe");
            Report::Section &detail = definition.section(Report::SectionKind::Detail);
            detail.height = 300;
            detail.textBox(0, 0, 4000, 240, QStringLiteral("GroupName"));
            return definition;
        });

        frmMain window;
        window.showNormal();
        window.resize(900, 700);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowRegistry::registerWindow(QStringLiteral("frmPreviewNeighbour"), [] { return new QWidget; },
                                       WindowRegistry::Kind::Child);
        auto *neighbour = qobject_cast<QMdiSubWindow *>(
            WindowRegistry::show(QStringLiteral("frmPreviewNeighbour"))->parentWidget());
        neighbour->move(300, 200);

        ReportPreview *first = ReportProtocol::preview(QStringLiteral("rptProbe"));
        auto *frame = qobject_cast<QMdiSubWindow *>(first->parentWidget());
        QVERIFY2(frame, "the preview is a child window");
        QCOMPARE(frame->mdiArea(), window.mdiArea());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Probe Groups"));
        QCOMPARE(window.mdiArea()->activeSubWindow(), frame);
        QCOMPARE(neighbour->pos(), QPoint(0, 0));
        QVERIFY(frame->pos().x() > 0);

        QPointer<QMdiSubWindow> oldFrame = frame;
        ReportPreview *second = ReportProtocol::preview(QStringLiteral("rptProbe"));
        QVERIFY(second != first);
        QTRY_VERIFY(oldFrame.isNull());
        QCOMPARE(window.mdiArea()->subWindowList().size(), 2);

        WindowRegistry::unloadAll();
        ReportProtocol::unload(QStringLiteral("rptProbe"));
        DataReport::setInstance(nullptr);
    }
};

QTEST_MAIN(TestPreviewHost)
#include "test_previewHost.moc"
