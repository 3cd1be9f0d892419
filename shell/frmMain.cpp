#include "shell/frmMain.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/System.h"
#include "platform/UrlOpener.h"
#include "reports/engine/ReportProtocol.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/frmAbout.h"
#include "shell/frmTips.h"
#include "shell/MenuEntry.h"
#include "shell/modMain.h"
#include "version.h"
#include "zelvo/DataComponent.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QUrl>

namespace {

frmMain *g_instance = nullptr;

// Opens the address in the browser; when no browser can be started, the
// error log's entry and the common box name the procedure.
void openInBrowser(QWidget *window, const QUrl &url, const QString &address, const QString &procedure)
{
    ErrorHandler onError;
    onError.logTitle = procedure;
    onError.procedureName = procedure;
    onError.wording = BoxWording::SeeTheCodeModule;
    runGuarded(onError, window, [&] {
        if (!UrlOpener::open(url))
            throw AppError(ErrorNumber::FileNotFound, QStringLiteral("The web browser could not be started for ") + address);
    });
}

// One item of the menu tree; a submenu when it has items of its own.
struct MenuItem
{
    const char *caption;
    const char *name;
    bool hidden = false;
    std::vector<MenuItem> items = {};
};

// The menu bar's menus, left to right. The exit command on the bar itself
// and the Window menu's list of open windows are added apart.
const std::vector<MenuItem> &menuTree()
{
    static const std::vector<MenuItem> tree = {
        {"&Add", "mnuAdd", false, {
            {"New Visit For Existing Group", "mnuAddNewVisit"},
            {"New Tour Operator Contract", "mnuAddContract"},
            {"New Tour Group", "mnuAddGroup"},
            {"New Transportation Company", "mnuAddTransCo"},
            {"New Event / Function Contract", "mnuAddFunction"},
            {"New Promotion Offer Package", "mnuAddPackage"},
            {"New Sales Agent", "mnuAddAgent"},
            {"Add / Change Sales Tax Rate", "mnuAddTaxRate"},
            {"eXit", "mnuFileExit"},
        }},
        {"&Update", "mnuEdit", false, {
            {"Departures", "mnuDepartures"},
            {"Manifest Received", "mnuManifestReceipt"},
            {"Cancel Visits", "mnuUpdateCancelVisits"},
            {"Existing Tour Group", "mnuUpdateBusCo"},
            {"Motor Coach / Transportation Co.", "mnuEditTransCo"},
            {"Promotion Offer Package", "mnuEditPackage"},
            {"Sales Agent Record", "mnuEditAgent"},
            {"Sales Agent Reassignment", "mnuEditReassignAgent"},
            {"No-Show Groups", "mnuEditNoShow", true},
            {"Casino Information", "mnuUpdateCasino", true},
        }},
        {"&Delete", "mnuDelete", false, {
            {"Existing Group", "mnuDeleteBusCo"},
            {"Sales Agent", "mnuDeleteAgent"},
            {"Promotion Offer", "mnuDeletePackage"},
            {"Transportation Company", "mnuDeleteTransCo"},
            {"Event / Function Contract", "mnuReviewDeleteEvent"},
            {"Tour Operator Contract", "mnuRemoveGroupContract"},
        }},
        {"&Reports", "mnuReports", false, {
            {"Group Arrival / Departures Reports", "mnuCheckIn", false, {
                {"Groups Due Today", "mnuReportsBusesDueToday"},
                {"Groups Due Tomorrow", "mnuReportsBusesDueTomorrow"},
                {"Cancellations", "mnuArrivalsReportCancellations"},
                {"Departures", "mnuReportsDeparturesMenu", false, {
                    {"Departures - Past 14 Days", "mnuReportsDepartures"},
                    {"Departures - Past 30 Days", "mnuReportsDeparturesPast30Days"},
                    {"Departures - Past 60 Days", "mnuReportsDeparturesPast60Days"},
                    {"Departures - Past 90 Days", "mnuReportsDeparturesPast90Days"},
                    {"Departures - Past 180 Days", "mnuReportsDeparturesPast180Days"},
                    {"Departures By Date", "mnuReportsDeparturesByDate"},
                }},
                {"Arrivals", "mnuArrivals", false, {
                    {"Arrivals - No Contract Prepared", "mnuArrivalsNoContract"},
                    {"Arrivals - No Manifest Received", "mnuActivityNoManifest"},
                    {"Arrivals - No Tax Form On File", "mnuReportsNoTaxForm"},
                    {"Arrivals - Hotel Guests", "mnuAddHotelArrivals"},
                    {"Arrivals - Profile Report", "mnuActivityArrival"},
                }},
            }},
            {"Advance Schedules", "mnuAdvanceSchedules", false, {
                {"7 Day Schedule", "mnu7DaySchedule"},
                {"30 Day Schedule", "mnuActivityBusSchedule"},
                {"60 Day Schedule", "mnu60DaySchedule"},
                {"90 Day Schedule", "mnu90DaySchedule"},
                {"180 Day Schedule", "mnu180DaySchedule"},
                {"180 Day Advance List", "mnu180DayAdvanceList"},
                {"180 Day MultiVisit List By Group", "mnu180DayMultiVisitList"},
            }},
            {"Insurance and Commissions Reports", "mnuReportsInsurance", false, {
                {"Expired and Unverified Insurance", "mnuReportsNoInsurance"},
                {"Insurance Expiration Dates", "mnuReportsInsuranceExpDate"},
                {"Year-To-Date Commissions Paid", "mnuSpreadSheet"},
            }},
            {"Contracts", "mnuContracts", false, {
                {"Tour Operator Contracts", "mnuFileReviewContracts"},
                {"Event / Function Contracts", "mnuAddEventFunction", false, {
                    {"Select Event / Function Contract", "mnuReviewEvents"},
                    {"12 Month Review (All Contracts)", "mnuReviewEventsAll"},
                }},
            }},
            {"Miscellaneous", "mnuMiscReports", false, {
                {"Agent Assignments", "mnuReportsAgents"},
                {"Current Promotion Packages", "mnuReportsPackages"},
                {"Distance Traveled (Radius) Report", "mnuDistanceTraveled"},
                {"Year To Date Charts", "mnuCharts", false, {
                    {"YTD Trip Types", "mnuChartsTripType"},
                    {"YTD Visitation Schedules", "mnuVisitChart"},
                    {"YTD Preferred Days", "mnuChartsDays"},
                    {"YTD Preferred Times", "mnuChartTimes"},
                    {"YTD Visits By Month", "mnuChartsLastVisit"},
                }},
            }},
            {"Group Reports", "mnuBusGroups", false, {
                {"Active Groups - BUS", "mnuReportsBusCo"},
                {"Active Groups - AIR", "mnuActiveAirJunkets"},
                {"Group Profiles", "mnuReportsProfiles"},
                {"Groups By Schedule", "mnuReportsSchedule"},
                {"Groups By ZIP Code", "mnuReportsZipCode"},
                {"Groups By State", "mnuReportsState"},
                {"Groups By Area Code", "mnuReportsAreaCode"},
                {"Inactive / Reserve Groups", "mnuReportsInactive"},
                {"Motor Coach With With Groups", "mnuTransCo"},
                {"Motor Coach Only", "mnuTransCoOnly"},
                {"Groups Deleted - Past Year", "mnuGroupsDeleted"},
            }},
            {"Coin-In Reports", "mnuCoinIn", false, {
                {"Groups Over $100K", "mnuCheckInTop100List"},
                {"Groups $50K to $100K", "mnuCheckInTop50List"},
                {"Groups $10K to $50K", "mnuCheckInTop10List"},
                {"Groups $1K to $10K", "mnuCheckInTop1List"},
                {"Theoretical", "mnuTheo", true},
            }},
            {"Visits", "mnuVisits", false, {
                {"Future Visits", "mnuReportsBusesDue"},
                {"Past Visits", "mnuPastVisits"},
                {"Group Visits - Year To Date", "mnuPastVisitsByYear", true},
                {"Y-T-D No-Show Report", "mnuReportsNoShow", true},
            }},
        }},
        {"&Window", "mnuWindows", false, {
            {"Cascade", "mnuWindowsCascade"},
            {"Tile Vertically", "mnuWindowsTile_V"},
            {"Tile Horizontally", "mnuWindowsTile_H"},
            {"Arrange Icons", "mnuWindowsIcons"},
        }},
        {"&Help", "mnuHelpContents", false, {
            {"Help Contents", "mnuHelp"},
            {"Locara", "mnuLocara"},
            {"Tips", "mnuHelpTips"},
            {"Orvanta", "mnuOVN", false, {
                {"Updates and Downloads", "mnuWebSiteDL"},
                {"Report Errors / Bugs", "mnuWebSiteBug"},
                {"General Information", "mnuWebSiteGI"},
            }},
            {"About", "mnuHelpAbout"},
        }},
    };
    return tree;
}

// Fills a menu: a separator between every two neighbouring items, hidden
// with the item that follows it. Leaf items run their registry entry.
void fillMenu(QMenu *menu, const std::vector<MenuItem> &items, QList<QAction *> &entryActions)
{
    bool first = true;
    for (const MenuItem &item : items) {
        if (!first) {
            QAction *separator = menu->addSeparator();
            separator->setVisible(!item.hidden);
        }
        first = false;
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromUtf8(item.caption);
        if (item.items.empty()) {
            QAction *action = menu->addAction(caption);
            action->setObjectName(name);
            action->setVisible(!item.hidden);
            QObject::connect(action, &QAction::triggered, action, [name] { WindowRegistry::run(name); });
            entryActions.append(action);
        } else {
            QMenu *submenu = menu->addMenu(caption);
            submenu->setObjectName(name);
            submenu->menuAction()->setObjectName(name);
            submenu->menuAction()->setVisible(!item.hidden);
            fillMenu(submenu, item.items, entryActions);
        }
    }
}

// Alt and a letter go to the active child window first: a button of its own
// with that letter ("e&Xit", "&Save") is pressed, and the menu bar's entry of
// the same letter ("e&Xit", which ends the program) is not run. Without such
// a button the menu bar has the key, as before. The key is the button's
// alone: the box that has the focus never receives it as a typed letter,
// nor, in any window, a letter typed with Alt that nothing took.
class AltKeys : public QObject
{
public:
    explicit AltKeys(frmMain *main) : QObject(main), m_main(main) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        QAbstractButton *button = buttonFor(watched, key);
        if (!button)
            return event->type() == QEvent::KeyPress && typedIntoABox(watched, key);
        // Claiming the key keeps the menu bar's shortcut from running; the
        // key press that follows presses the button and goes no further.
        event->accept();
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
            // Pressed once this key event is over: the button may close the
            // window that holds the focus.
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        }
        return true;
    }

private:
    // The button of the active child window whose letter the key is.
    QAbstractButton *buttonFor(QObject *watched, const QKeyEvent *key) const
    {
        if (!(key->modifiers() & Qt::AltModifier) || key->key() < Qt::Key_0 || key->key() > Qt::Key_Z)
            return nullptr;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_main)
            return nullptr;
        const QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
        if (!active || !active->widget())
            return nullptr;
        const QKeySequence typed(key->keyCombination());
        for (QAbstractButton *button : active->widget()->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(active->widget()) && button->isEnabled()
                && QKeySequence::mnemonic(button->text()) == typed)
                return button;
        }
        return nullptr;
    }

    // Whether the key press is a character typed with Alt (no shortcut took
    // it) on its way into a box: a text box or a drop-down list, which
    // would type it or pick an entry by it.
    static bool typedIntoABox(QObject *watched, const QKeyEvent *key)
    {
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
            || key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        return EntryForm::isBox(watched);
    }

    frmMain *m_main;
};

// The client area: dark green behind the child windows, with the
// program's emblem drawn in the middle.
class MdiClient : public QMdiArea
{
public:
    MdiClient()
    {
        setObjectName(QStringLiteral("MDIClient"));
        setBackground(QColor(0x00, 0x80, 0x00));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMdiArea::paintEvent(event);
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = viewport()->rect();
        const qreal size = qMin(area.width(), area.height()) * 0.35;
        if (size < 40)
            return;
        const QRectF emblem(area.center().x() - size / 2, area.center().y() - size / 2 - size * 0.1, size, size);

        // A coach wheel: rim, hub and spokes, in a lighter green.
        const QColor light(0x33, 0xA0, 0x33);
        painter.setPen(QPen(light, size * 0.05));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(emblem.adjusted(size * 0.05, size * 0.05, -size * 0.05, -size * 0.05));
        painter.setPen(QPen(light, size * 0.025));
        for (int spoke = 0; spoke < 8; ++spoke) {
            painter.save();
            painter.translate(emblem.center());
            painter.rotate(spoke * 22.5);
            painter.drawLine(QPointF(-size * 0.4, 0), QPointF(size * 0.4, 0));
            painter.restore();
        }
        painter.setBrush(light);
        painter.drawEllipse(emblem.center(), size * 0.08, size * 0.08);

        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(qMax(12, int(size * 0.18)));
        painter.setFont(font);
        painter.setPen(QColor(0x55, 0xC0, 0x55));
        const QRectF title(area.left(), emblem.bottom() + size * 0.05, area.width(), size * 0.3);
        painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral(ORVANTA_PRODUCT));
    }
};

// The window icon: the same wheel, small.
QIcon programIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x00, 0x80, 0x00));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(2, 2, 60, 60));
    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(10, 10, 44, 44));
    painter.setPen(QPen(Qt::white, 2.5));
    for (int spoke = 0; spoke < 4; ++spoke) {
        painter.save();
        painter.translate(32, 32);
        painter.rotate(spoke * 45);
        painter.drawLine(QPointF(-20, 0), QPointF(20, 0));
        painter.restore();
    }
    return QIcon(pixmap);
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(programIcon());
    // Shown maximised; the normal size is most of the screen, for desktops
    // that leave maximising to nobody and for the restore button.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 9 / 10);
    setWindowState(Qt::WindowMaximized);

    m_mdiArea = new MdiClient;
    setCentralWidget(m_mdiArea);
    WindowRegistry::setHost(m_mdiArea);

    registerShellWindows();
    registerOwnEntries();
    hostReportPreviews();
    buildMenus();
    updateEntries();
    connect(&WindowRegistry::instance(), &WindowRegistry::changed, this, &frmMain::updateEntries);
    qApp->installEventFilter(new AltKeys(this));
}

frmMain::~frmMain()
{
    if (WindowRegistry::host() == m_mdiArea) {
        WindowRegistry::setHost(nullptr);
        ReportProtocol::setPreviewHost({});
    }
    if (g_instance == this)
        g_instance = nullptr;
}

frmMain *frmMain::instance()
{
    if (!g_instance)
        new frmMain;
    return g_instance;
}

bool frmMain::exists()
{
    return g_instance != nullptr;
}

QString frmMain::mainCaption()
{
    return QStringLiteral(" ") + QStringLiteral(ORVANTA_PRODUCT) + QStringLiteral("  v")
           + QString::number(ORVANTA_VERSION_MAJOR) + QLatin1Char('.') + QString::number(ORVANTA_VERSION_MINOR)
           + QLatin1Char('.') + QString::number(ORVANTA_VERSION_PATCH);
}

void frmMain::load()
{
    if (m_loaded)
        return;
    HourglassGuard hourglass;
    try {
        CreateDataAccess();
    } catch (const AppError &) {
        // Once more; a second failure goes to start-up, which reports it.
        CreateDataAccess();
    }

    // From here on a failing step is passed over (and logged).
    const QString title = QStringLiteral("Main Form Load Procedure");
    passOver(title, [] { Sound::play(QDir(Paths::shareDir()).filePath(QStringLiteral("utils/sound/OVN.wav"))); });
    setWindowTitle(mainCaption());
    passOver(title, [] { loadCasinoDisplayName(); });
    m_loaded = true;
}

void frmMain::Arrange(Arrangement arrangement)
{
    arrangeChildWindows(m_mdiArea, arrangement);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Not while a box or a modal window waits for an answer: the code that
    // asked goes on with its window once it is answered.
    if (!m_closing && WindowRegistry::modalDepth() > 0) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_closing)
        return;
    m_closing = true;
    WindowRegistry::unloadAll();
    m_mdiArea->closeAllSubWindows();
    Cursor::hourglass();
    ShutDown();
}

void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setNativeMenuBar(false);
    for (const MenuItem &top : menuTree()) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(QString::fromLatin1(top.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(top.name));
        fillMenu(menu, top.items, m_entryActions);
        if (qstrcmp(top.name, "mnuWindows") == 0) {
            m_windowMenu = menu;
            connect(menu, &QMenu::aboutToShow, this, &frmMain::updateWindowList);
        }
    }
    // The exit command sits on the menu bar itself and acts at once.
    QAction *exit = bar->addAction(QStringLiteral("e&Xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, exit, [] { WindowRegistry::run(QStringLiteral("mnuExit")); });
    m_entryActions.append(exit);
}

void frmMain::updateEntries()
{
    for (QAction *action : std::as_const(m_entryActions))
        action->setEnabled(WindowRegistry::isAvailable(action->objectName()));
}

// The Window menu's list of open child windows, after its four entries:
// numbered, the active one checked; choosing one activates it.
void frmMain::updateWindowList()
{
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow *> listed;
    for (QMdiSubWindow *child : children) {
        if (!child->isHidden() || child->isMinimized())
            listed.append(child);
    }
    if (listed.isEmpty())
        return;
    m_windowListActions.append(m_windowMenu->addSeparator());
    int number = 0;
    for (QMdiSubWindow *child : std::as_const(listed)) {
        ++number;
        const QString title = child->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString caption = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                            : QStringLiteral("%1 %2").arg(number).arg(title);
        QAction *action = m_windowMenu->addAction(caption);
        action->setCheckable(true);
        action->setChecked(child == m_mdiArea->activeSubWindow());
        QPointer<QMdiSubWindow> target = child;
        connect(action, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_mdiArea->setActiveSubWindow(target);
        });
        m_windowListActions.append(action);
    }
}

// Report previews open as child windows, cascaded with the others.
void frmMain::hostReportPreviews()
{
    QPointer<QMdiArea> area = m_mdiArea;
    PreviewHost host;
    host.show = [area](QWidget *preview, const QString &title) {
        if (!area) {
            preview->show();
            return;
        }
        QMdiSubWindow *sub = area->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(title);
        sub->show();
        area->setActiveSubWindow(sub);
    };
    host.cascade = [] { WindowRegistry::cascade(); };
    ReportProtocol::setPreviewHost(std::move(host));
}

void frmMain::registerOwnEntries()
{
    auto own = [this](const char *name, void (frmMain::*handler)()) {
        QPointer<frmMain> self = this;
        WindowRegistry::registerEntry(QString::fromLatin1(name), [self, handler] {
            if (self)
                (self.data()->*handler)();
        });
    };
    own("mnuExit", &frmMain::mnuExit_Click);
    own("mnuFileExit", &frmMain::mnuExit_Click);
    own("mnuHelp", &frmMain::mnuHelp_Click);
    own("mnuHelpTips", &frmMain::mnuHelpTips_Click);
    own("mnuWebSiteDL", &frmMain::mnuWebSiteDL_Click);
    own("mnuWebSiteBug", &frmMain::mnuWebSiteBug_Click);
    own("mnuWebSiteGI", &frmMain::mnuWebSiteGI_Click);
    own("mnuHelpAbout", &frmMain::mnuHelpAbout_Click);
    // The ZIP lookup comes with the group windows.
    QPointer<frmMain> self = this;
    WindowRegistry::registerEntry(QStringLiteral("mnuLocara"), [self] {
        if (self)
            self->mnuLocara_Click();
    }, QStringLiteral("frmZipLookUp"));

    // The Window menu's arrangements do nothing else: no pointer, no guard.
    auto arrange = [self](Arrangement arrangement) {
        return [self, arrangement] {
            if (self)
                self->Arrange(arrangement);
        };
    };
    WindowRegistry::registerEntry(QStringLiteral("mnuWindowsCascade"), arrange(Arrangement::Cascade));
    WindowRegistry::registerEntry(QStringLiteral("mnuWindowsTile_V"), arrange(Arrangement::TileVertical));
    WindowRegistry::registerEntry(QStringLiteral("mnuWindowsTile_H"), arrange(Arrangement::TileHorizontal));
    WindowRegistry::registerEntry(QStringLiteral("mnuWindowsIcons"), arrange(Arrangement::ArrangeIcons));
}

// Both exit entries: no question; the window's unload ends the program.
void frmMain::mnuExit_Click()
{
    Cursor::reset();
    close();
}

// The help document in the browser, which says so itself when the document
// is missing; a browser that cannot be started is logged and reported, as
// for the web pages.
void frmMain::mnuHelp_Click()
{
    const QString document = QDir(Paths::shareDir()).filePath(QStringLiteral("help/ovn.html"));
    openInBrowser(this, QUrl::fromLocalFile(document), document, QStringLiteral("Help Contents"));
}

void frmMain::mnuLocara_Click()
{
    // The lookup is a convenience; a failure to show it is passed over.
    passOver(QStringLiteral("Locara Procedure"), [] { WindowRegistry::show(QStringLiteral("frmZipLookUp")); });
}

// The tips: a "tipofday.txt" beside the database joins the list first, then
// the tips window shows (its first load reads the program's tip file).
void frmMain::mnuHelpTips_Click()
{
    HourglassGuard hourglass;
    const QString database = DataComponent::databaseFile();
    const QString localTips = database.isEmpty()
        ? QString()
        : QFileInfo(database).absoluteDir().filePath(QStringLiteral("tipofday.txt"));
    frmTips::LoadTips(localTips);
    WindowRegistry::show(QStringLiteral("frmTips"));
}

void frmMain::mnuWebSiteDL_Click()
{
    openWebSite(QStringLiteral(ORVANTA_URL_DOWNLOADS));
}

void frmMain::mnuWebSiteBug_Click()
{
    openWebSite(QStringLiteral(ORVANTA_URL_ERRORREPORT));
}

void frmMain::mnuWebSiteGI_Click()
{
    openWebSite(QStringLiteral(ORVANTA_URL_INFO));
}

// A page of the maker's web site in the browser; a browser that cannot be
// started is logged and reported, and the program goes on.
void frmMain::openWebSite(const QString &address)
{
    openInBrowser(this, QUrl(address), address, QStringLiteral("Web Site Access"));
}

void frmMain::mnuHelpAbout_Click()
{
    WindowRegistry::show(QStringLiteral("frmAbout"));
    Cursor::reset();
}

void registerShellWindows()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmTips")))
        WindowRegistry::registerWindow(QStringLiteral("frmTips"), [] { return new frmTips; },
                                       WindowRegistry::Kind::Separate);
    if (!WindowRegistry::isRegistered(QStringLiteral("frmAbout")))
        WindowRegistry::registerWindow(QStringLiteral("frmAbout"), [] { return new frmAbout; },
                                       WindowRegistry::Kind::Modal);
}

void loadCasinoDisplayName()
{
    if (DataAccess)
        CasinoDisplayName = DataAccess->casinoName();
}
