// Report previews open as child windows of the main window and are
// cascaded with the others; a re-run replaces the old preview.
#include "reports/engine/DataReport.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportProtocol.h"
#include "reports/ReportsModule.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/WindowTestKit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using WindowTestKit::screenshotPath;

namespace {

// A one-table database and the report "rptProbe" over it, on the paper given.
void registerProbe(const TestEnv &env, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    // The database file lives in the TestEnv data directory, so each test starts from its own
    // copy.
    const QString file = QDir(env.dataDir()).filePath(QStringLiteral("probe.db"));
    {
        // db and query live inside this block so they are destroyed before removeDatabase below;
        // removing a connection with handles still alive makes Qt warn that it is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(file);
        // QVERIFY in a void helper returns from the helper only; the calling test carries on after
        // a failed open.
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE tblProbe (GroupName TEXT)")));
        // A single row, so the detail section prints one line.
        QVERIFY(query.exec(QStringLiteral("INSERT INTO tblProbe VALUES ('Silver Lake Seniors')")));
        db.close();
    }
    // The named connection is dropped here; DataReport is handed the file path to open it itself.
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    CommandRegistry commands;
    // The command is stored under the name cmdProbe; the report definition points at that name,
    // not at the SQL.
    commands.add({QStringLiteral("cmdProbe"), QStringLiteral("SELECT GroupName FROM tblProbe"), {}, std::nullopt});
    // A process-wide instance; each test sets it back to nullptr at its end so the next
    // registerProbe starts fresh.
    DataReport::setInstance(std::make_unique<DataReport>(file, commands));
    // orientation is captured by value, so each data row of a test builds its report on its own
    // paper.
    ReportProtocol::reports().add(QStringLiteral("rptProbe"), [orientation] {
        Report::ReportDef definition;
        definition.name = QStringLiteral("rptProbe");
        definition.displayName = QStringLiteral("Probe Groups");
        definition.command = QStringLiteral("cmdProbe");
        definition.page.orientation = orientation;
        Report::Section &detail = definition.section(Report::SectionKind::Detail);
        detail.height = 300;
        // One text box bound to the GroupName column fills the detail section.
        detail.textBox(0, 0, 4000, 240, QStringLiteral("GroupName"));
        return definition;
    });
}

} // namespace

class TestPreviewHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerReports(); }

    void previewsAreCascadedChildWindows()
    {
        TestEnv env;
        registerProbe(env);
        frmMain window;
        // showNormal and a fixed size override the maximised start, so positions inside the area
        // are predictable.
        window.showNormal();
        window.resize(900, 700);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowRegistry::registerWindow(QStringLiteral("frmPreviewNeighbour"), [] { return new QWidget; },
                                       WindowRegistry::Kind::Child);
        auto *neighbour = qobject_cast<QMdiSubWindow *>(
            WindowRegistry::show(QStringLiteral("frmPreviewNeighbour"))->parentWidget());
        // Moving the neighbour off the origin lets the later cascade be seen moving it back.
        neighbour->move(300, 200);

        ReportPreview *first = ReportProtocol::preview(QStringLiteral("rptProbe"));
        auto *frame = qobject_cast<QMdiSubWindow *>(first->parentWidget());
        QVERIFY2(frame, "the preview is a child window");
        QCOMPARE(frame->mdiArea(), window.mdiArea());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Probe Groups"));
        // The new preview becomes the active child window.
        QCOMPARE(window.mdiArea()->activeSubWindow(), frame);
        // Opening a preview cascades all children: the neighbour moves from (300, 200) to the
        // origin and the preview sits to its right.
        QCOMPARE(neighbour->pos(), QPoint(0, 0));
        QVERIFY(frame->pos().x() > 0);

        // QPointer turns null when the old frame is deleted.
        QPointer<QMdiSubWindow> oldFrame = frame;
        // Running the same report again gives a new ReportPreview rather than reusing the old one.
        ReportPreview *second = ReportProtocol::preview(QStringLiteral("rptProbe"));
        QVERIFY(second != first);
        // The old frame goes away through the event loop, so the check polls instead of testing at
        // once.
        QTRY_VERIFY(oldFrame.isNull());
        // Two children remain, the neighbour and the new preview; the replaced frame does not
        // linger.
        QCOMPARE(window.mdiArea()->subWindowList().size(), 2);

        // Windows are unloaded before the report and the data instance they use.
        WindowRegistry::unloadAll();
        ReportProtocol::unload(QStringLiteral("rptProbe"));
        DataReport::setInstance(nullptr);
    }

    // Close leaves no empty frame behind, and the report's rows go with it.
    void closeClosesTheFrame()
    {
        TestEnv env;
        registerProbe(env);
        frmMain window;
        window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        ReportPreview *preview = ReportProtocol::preview(QStringLiteral("rptProbe"));
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow *>(preview->parentWidget());
        QVERIFY(frame);
        // Opening the preview opens the command's rows in DataReport.
        QVERIFY(DataReport::instance().isOpen(QStringLiteral("cmdProbe")));
        // Clicks the preview's own Close button, as a user would.
        preview->findChild<QAbstractButton *>(QStringLiteral("cmdClose"))->click();
        QTRY_VERIFY(frame.isNull());
        QVERIFY(window.mdiArea()->subWindowList().isEmpty());
        QVERIFY(!ReportProtocol::isLoaded(QStringLiteral("rptProbe")));
        QVERIFY(!DataReport::instance().isOpen(QStringLiteral("cmdProbe")));
        // No unloadAll is needed here: closing removed the only child window.
        DataReport::setInstance(nullptr);
    }

    void opensShowingThePageWidth_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::newRow("portrait") << QPageLayout::Portrait;
        QTest::newRow("landscape") << QPageLayout::Landscape;
    }
    // A preview opens inside the main window's area, as tall as the area,
    // with the page fitted to its width: no part of the page's width is
    // out of sight.
    void opensShowingThePageWidth()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        TestEnv env;
        registerProbe(env, orientation);
        frmMain window;
        window.showNormal();
        window.resize(1160, 960);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        ReportPreview *preview = ReportProtocol::preview(QStringLiteral("rptProbe"));
        auto *frame = qobject_cast<QMdiSubWindow *>(preview->parentWidget());
        QVERIFY(frame);
        // Lets layouts and the width fit settle before anything is measured.
        QCoreApplication::processEvents();
        // The viewport rect is used because child windows are placed in the viewport's
        // coordinates.
        const QRect area = window.mdiArea()->viewport()->rect();
        QVERIFY(area.contains(frame->geometry()));
        // The frame fills the area's height unless its size hint asks for less.
        QVERIFY(frame->height() >= qMin(area.height(), frame->sizeHint().height()));

        auto *scroll = preview->findChild<QScrollArea *>(QStringLiteral("scrPage"));
        QVERIFY(scroll);
        // A horizontal scroll range of zero means the whole page width is in view.
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        const int page = scroll->widget()->width();
        QVERIFY(page <= scroll->viewport()->width());
        // Within 30 pixels of the viewport width: fitted to it, not just smaller than it.
        QVERIFY2(page >= scroll->viewport()->width() - 30, "the page is fitted to the width");
        QCOMPARE(preview->findChild<QComboBox *>(QStringLiteral("cboZoom"))->currentText(), QStringLiteral("Fit Width"));
        // One screenshot per data row, e.g. preview-portrait.png.
        frame->grab().save(screenshotPath(QStringLiteral("preview-%1.png").arg(QTest::currentDataTag())));

        // A narrower window fits the page again.
        frame->resize(frame->width() / 2, frame->height());
        QCoreApplication::processEvents();
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QVERIFY(scroll->widget()->width() < page);

        WindowRegistry::unloadAll();
        ReportProtocol::unload(QStringLiteral("rptProbe"));
        DataReport::setInstance(nullptr);
    }

    void buttonsKeepTheirCaptions_data()
    {
        QTest::addColumn<QString>("arrangement");
        QTest::newRow("tiled side by side") << QStringLiteral("tiled");
        QTest::newRow("a third of the area") << QStringLiteral("third");
        QTest::newRow("as narrow as it goes") << QStringLiteral("narrowest");
    }
    // However narrow the preview is made, every control shows its whole
    // caption inside the window: the controls go on to a second line
    // rather than shrink.
    void buttonsKeepTheirCaptions()
    {
        QFETCH(QString, arrangement);
        TestEnv env;
        registerProbe(env);
        frmMain window;
        window.showNormal();
        window.resize(1160, 960);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowRegistry::registerWindow(QStringLiteral("frmPreviewNeighbour"), [] { return new QWidget; },
                                       WindowRegistry::Kind::Child);
        WindowRegistry::show(QStringLiteral("frmPreviewNeighbour"));
        ReportPreview *preview = ReportProtocol::preview(QStringLiteral("rptProbe"));
        auto *frame = qobject_cast<QMdiSubWindow *>(preview->parentWidget());
        // Measured before arranging, so each arrangement's width bound is taken against the same
        // area.
        const int areaWidth = window.mdiArea()->viewport()->width();
        // Tiling beside the neighbour, a third of the area, or the frame's minimum size hint, the
        // narrowest its layout allows.
        if (arrangement == QLatin1String("tiled"))
            WindowRegistry::arrange(Arrangement::TileVertical);
        else if (arrangement == QLatin1String("third"))
            frame->resize(areaWidth / 3, 500);
        else
            frame->resize(frame->minimumSizeHint().width(), 500);
        QCoreApplication::processEvents();
        // Each arrangement must leave the frame at most half the area, plus one pixel for
        // rounding; with an area 1140 wide the bound is 571.
        QVERIFY(frame->width() <= areaWidth / 2 + 1);

        const QRect inside = preview->rect();
        // Only visible buttons, combo boxes, spin boxes and labels are judged; containers and
        // hidden controls are skipped.
        for (QWidget *control : preview->findChildren<QWidget *>()) {
            if (!control->isVisible() || !(qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control)
                                           || qobject_cast<QSpinBox *>(control) || qobject_cast<QLabel *>(control)))
                continue;
            // Mapping the control's origin into the preview lets controls nested in inner layouts
            // be compared against the preview's own rect.
            const QRect place(control->mapTo(preview, QPoint(0, 0)), control->size());
            QVERIFY2(inside.contains(place), qPrintable(control->objectName()));
            // No control may be squeezed below the width its caption asks for.
            QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));
        }
        auto *exportButton = preview->findChild<QPushButton *>(QStringLiteral("cmdExport"));
        QCOMPARE(exportButton->text(), QStringLiteral("Export PDF..."));
        // The export button is at least as wide as its caption drawn in its own font.
        QVERIFY(exportButton->width() >= exportButton->fontMetrics().horizontalAdvance(exportButton->text()));
        frame->grab().save(screenshotPath(QStringLiteral("preview-narrow-%1.png").arg(arrangement)));

        WindowRegistry::unloadAll();
        ReportProtocol::unload(QStringLiteral("rptProbe"));
        DataReport::setInstance(nullptr);
    }
};

QTEST_MAIN(TestPreviewHost)
#include "test_previewHost.moc"
