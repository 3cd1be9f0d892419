// Every window the program knows, shown through the registry as its menu
// entry shows it, on the standard test database: it opens at least at its
// designed size, fixed where it is designed fixed, and every control it
// shows lies inside the part of the main window the user can see, with its
// captions whole. Each window's picture goes to the build folder's
// screenshots.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "platform/MessageBox.h"
#include "shared/modShared.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

// The designed size of each window, in twips (15 to a pixel), and whether
// the user may change it.
struct Designed
{
    const char *window;
    int width;
    int height;
    bool fixed;
};

constexpr Designed kDesigned[] = {
    {"frmAbout", 7200, 6300, true},
    {"frmAddAgent", 7335, 3630, true},
    {"frmAddCasino", 12300, 6300, true},
    {"frmAddContract", 13200, 9000, true},
    {"frmAddEvent", 13500, 10200, true},
    {"frmAddNewGroup", 10500, 6540, true},
    {"frmAddPackage", 7890, 4275, true},
    {"frmAddTransport", 8655, 4815, true},
    {"frmAddVisit", 15600, 8400, true},
    {"frmArrivalProfile", 10215, 6585, true},
    {"frmCancelVisit", 11775, 6450, true},
    {"frmChartDayType", 9675, 6210, false},
    {"frmChartLastVisit", 9675, 6210, false},
    {"frmChartScheduleType", 9675, 6210, false},
    {"frmChartTimeType", 9675, 6210, false},
    {"frmChartTripType", 9675, 6210, false},
    {"frmDeleteAgent", 9615, 4815, true},
    {"frmDeleteContract", 10800, 6600, true},
    {"frmDeleteEvent", 10800, 6600, true},
    {"frmDeletePackage", 10650, 5235, true},
    {"frmDeleteTransport", 10650, 7155, true},
    {"frmDepartByDate", 5175, 1935, false},
    {"frmFutureVisits", 5295, 2235, false},
    {"frmHotelArrivals", 6975, 2955, false},
    {"frmMultiVisitList", 11175, 6975, true},
    {"frmPastVisits", 5295, 2235, false},
    {"frmPrintContract", 11400, 6900, true},
    {"frmReplaceAgent", 7410, 5115, true},
    {"frmReviewContracts", 10800, 6600, true},
    {"frmReviewEvents", 10800, 6600, true},
    {"frmSelectTax", 7200, 4950, true},
    {"frmSelectVisitsByGroup", 10335, 7035, true},
    {"frmTips", 6300, 3750, true},
    {"frmTransCoReport", 10575, 6975, false},
    {"frmUpdateAgent", 9630, 4830, true},
    {"frmUpdateCasino", 12300, 6300, true},
    {"frmUpdateDepartures", 10710, 7515, true},
    {"frmUpdatePackage", 9645, 5580, true},
    {"frmUpdateTransCo", 10890, 5670, true},
    {"frmZipLookUp", 4500, 5130, true},
};

constexpr int kTwipsPerPixel = 15;

const Designed *designOf(const QString &window)
{
    for (const Designed &d : kDesigned)
        if (window == QLatin1String(d.window))
            return &d;
    return nullptr;
}

// The controls the window shows, as one rectangle in the window's own
// coordinates.
QRect controlsOf(const QWidget *window)
{
    QRect all;
    for (const QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && control->isVisible())
            all |= control->geometry();
    return all;
}

struct Seen
{
    QSize size;
    QSize minimum;
    QSize maximum;
    QRect controls;            // in the window's coordinates
    QRect controlsInArea;      // in the main window's visible area; empty for a window of its own
    QRect frameInArea;
    bool maximiseButton = false;
    QStringList cut;           // controls whose text does not show whole
};

// Whether a caption (a one-line label), check box, option or button shows
// its whole text: a label and a box with their margins, a button its text
// within the button's margins.
bool textFits(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->wordWrap() || label->text().isEmpty() || label->sizeHint().width() <= label->width();
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return button->fontMetrics().horizontalAdvance(text) + 2 * margin <= button->width();
    }
    if (const auto *box = qobject_cast<const QAbstractButton *>(control))
        return box->text().isEmpty() || box->sizeHint().width() <= box->width();
    return true;
}

Seen look(QWidget *window, QMdiArea *area)
{
    Seen seen;
    seen.size = window->size();
    seen.minimum = window->minimumSize();
    seen.maximum = window->maximumSize();
    seen.controls = controlsOf(window);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        seen.controlsInArea = QRect(window->mapTo(area->viewport(), seen.controls.topLeft()), seen.controls.size());
        seen.frameInArea = frame->geometry();
        seen.maximiseButton = frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    } else {
        seen.maximiseButton = window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    }
    for (const QWidget *control : window->findChildren<QWidget *>())
        if (control->isVisible() && !textFits(control))
            seen.cut << QStringLiteral("%1 (%2 pixels wide)").arg(control->objectName()).arg(control->width());
    return seen;
}

} // namespace

class TestWindowSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerModules();
        registerShellWindows();
    }

    void opensAtItsDesignedSize_data()
    {
        AppTestKit::rowPerWindow();
    }
    void opensAtItsDesignedSize()
    {
        QFETCH(QString, window);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        frmMain main;
        main.showNormal();
        main.resize(1160, 960);
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QMdiArea *area = main.mdiArea();

        Seen seen;
        AppTestKit::whileShown(window, [&](QWidget *shown) {
            QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
            seen = look(shown, area);
            shown->window()->grab().save(WindowTestKit::screenshotPath(QStringLiteral("size-%1.png").arg(window)));
        });
        QVERIFY2(seen.size.isValid(), "the window was not shown");
        QVERIFY(MsgBox::Script::shown().isEmpty());

        // The designed size: from the table, or else the least size the
        // window declares for itself.
        const Designed *designed = designOf(window);
        const QSize size = designed ? QSize(designed->width, designed->height) / kTwipsPerPixel : seen.minimum;
        QVERIFY2(!size.isEmpty(), "the window declares no designed size");
        QVERIFY2(seen.size.width() >= size.width() && seen.size.height() >= size.height(),
                 qPrintable(QStringLiteral("opened at %1 x %2, designed %3 x %4")
                                .arg(seen.size.width())
                                .arg(seen.size.height())
                                .arg(size.width())
                                .arg(size.height())));
        QVERIFY2(seen.minimum.width() >= size.width() && seen.minimum.height() >= size.height(),
                 "the window can be made smaller than designed");
        if (designed) {
            QCOMPARE(seen.minimum == seen.maximum, designed->fixed);
            if (designed->fixed) {
                QCOMPARE(seen.size, size);
                QVERIFY(!seen.maximiseButton);
            }
        }

        QVERIFY2(seen.cut.isEmpty(), qPrintable(QStringLiteral("texts cut: ") + seen.cut.join(QStringLiteral(", "))));

        // Every control is inside the window, and the window's frame and
        // controls inside the area the user sees.
        QVERIFY(!seen.controls.isEmpty());
        QVERIFY2(QRect(QPoint(0, 0), seen.size).contains(seen.controls),
                 qPrintable(QStringLiteral("controls reach to %1, %2").arg(seen.controls.right()).arg(seen.controls.bottom())));
        if (WindowRegistry::kindOf(window) == WindowRegistry::Kind::Child) {
            const QRect visible = area->viewport()->rect();
            QVERIFY(seen.frameInArea.width() >= size.width() && seen.frameInArea.height() >= size.height());
            QVERIFY2(visible.contains(seen.frameInArea), "the window reaches past the main window");
            QVERIFY(visible.contains(seen.controlsInArea));
        }
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataAccess.reset();
    }
};

QTEST_MAIN(TestWindowSizes)
#include "test_windowSizes.moc"
