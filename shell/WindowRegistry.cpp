#include "shell/WindowRegistry.h"

#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shell/DateTyping.h"
#include "shell/EntryForm.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <cmath>

namespace {

// One registered window: its factory and kind, plus the last window built. The QPointer clears
// itself once that window is deleted.
struct WindowEntry
{
    WindowRegistry::ArgumentFactory factory;
    WindowRegistry::Kind kind = WindowRegistry::Kind::Child;
    QPointer<QWidget> open;
};

// `window` is empty for an entry that opens no window; isAvailable then asks only for a handler.
struct MenuEntryRecord
{
    WindowRegistry::Handler handler;
    QString window;
};

QHash<QString, WindowEntry> &windowTable()
{
    static QHash<QString, WindowEntry> table;
    return table;
}

QHash<QString, MenuEntryRecord> &menuEntries()
{
    static QHash<QString, MenuEntryRecord> table;
    return table;
}

QPointer<QMdiArea> &hostArea()
{
    static QPointer<QMdiArea> area;
    return area;
}

// Non-null only when the widget sits directly in a QMdiSubWindow; null for a top-level window or a
// null pointer.
QMdiSubWindow *frameOf(QWidget *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

// The modal windows shown through the registry that are open now.
int &openModalWindows()
{
    static int open = 0;
    return open;
}

// Drops the closing of its window (and of the window's child window frame)
// while a box or a modal window opened after the window is open: `level` is
// the depth at which the window takes input.
class CloseGuard : public QObject
{
public:
    // The guard is a child of the window, so it is deleted with it. It watches the frame too,
    // because the frame's close box sends Close to the frame, not to the window inside it.
    CloseGuard(QWidget *window, int level) : QObject(window), m_level(level)
    {
        window->installEventFilter(this);
        if (QMdiSubWindow *frame = frameOf(window))
            frame->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Closes pass while the depth is at most the window's level. A child built with nothing
        // open has level 0; one open message box makes the depth 1, so its close is dropped. A
        // dialog built at depth 0 has level 1 and may close itself while running, but not while a
        // box it opened is up (depth 2).
        if (event->type() != QEvent::Close || WindowRegistry::modalDepth() <= m_level)
            return QObject::eventFilter(watched, event);
        // The close is ignored and the event consumed, so it is refused and not passed on.
        event->ignore();
        return true;
    }

private:
    int m_level;
};

// A window is open from its load until it is closed. A closed window is only
// deleted once control is back in the event loop (it may be closing itself
// from one of its own buttons); closing takes the delete-on-close mark off
// the window (or its child window frame), so that tells a closed window
// from one that is merely hidden.
QWidget *openWindow(const WindowEntry &entry)
{
    QWidget *window = entry.open.data();
    if (!window)
        return nullptr;
    // A modal dialog is deleted by show() right after exec, so while it still exists it is taken
    // as open.
    if (entry.kind == WindowRegistry::Kind::Modal)
        return window;
    QWidget *owner = frameOf(window) ? frameOf(window) : window;
    return owner->testAttribute(Qt::WA_DeleteOnClose) ? window : nullptr;
}

// Builds the window and puts it where its kind says, hidden.
QWidget *build(const QString &name, WindowEntry &entry, const QVariantMap &arguments = {})
{
    // When the factory returns null, nothing is recorded and the entry keeps its earlier pointer.
    QWidget *window = entry.factory(arguments);
    if (!window)
        return nullptr;
    if (window->objectName().isEmpty())
        window->setObjectName(name);
    EntryForm::nameBoxesByCaptions(window);
    DateTyping::takeOver(window);

    // A modal dialog counts itself, since show() adds it to openModalWindows() while exec runs.
    const int level = WindowRegistry::modalDepth() + (entry.kind == WindowRegistry::Kind::Modal ? 1 : 0);
    QMdiArea *area = hostArea();
    QWidget *frame = area ? area->window() : nullptr;
    switch (entry.kind) {
    case WindowRegistry::Kind::Child:
        if (area) {
            QMdiSubWindow *sub = area->addSubWindow(window);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setObjectName(name + QStringLiteral("Frame"));
            // The frame stays hidden until show() brings it to the front; load() leaves it hidden.
            sub->hide();
        } else {
            // No main window (a window tried on its own): a window of its own.
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        break;
    case WindowRegistry::Kind::Separate:
    case WindowRegistry::Kind::Modal:
        // A window without a parent gets the main window as its parent. A plain widget also gets
        // Qt::Window, because without it the widget would be embedded inside the main window
        // rather than become a window of its own.
        if (!window->parentWidget() && frame) {
            const Qt::WindowFlags flags = window->windowFlags();
            window->setParent(frame, (flags & Qt::WindowType_Mask) == Qt::Widget ? flags | Qt::Window : flags);
        }
        // A Modal dialog is not deleted on close: show() deletes it after exec, and openWindow()
        // treats any live dialog as open.
        window->setAttribute(Qt::WA_DeleteOnClose, entry.kind == WindowRegistry::Kind::Separate);
        break;
    }
    new CloseGuard(window, level);
    entry.open = window;
    return window;
}

void bringToFront(QWidget *window)
{
    // Inside the area, a minimised frame is restored. Both frame and window are shown, and the
    // frame is made the active subwindow.
    if (QMdiSubWindow *sub = frameOf(window)) {
        if (sub->isMinimized())
            sub->showNormal();
        else
            sub->show();
        window->show();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

// The geometry of one tiling: `across` windows in the first direction,
// the remainder spread so that the last lines hold one more.
void tile(QMdiArea *area, const QList<QMdiSubWindow *> &subs, bool sideBySide)
{
    const int n = int(subs.size());
    if (n == 0)
        return;
    const QRect r = area->viewport()->rect();
    const int lines = n <= 3 ? n : int(std::ceil(std::sqrt(double(n))));
    const int base = n / lines;
    const int extra = n % lines;
    int index = 0;
    for (int line = 0; line < lines; ++line) {
        const int inLine = base + (line >= lines - extra ? 1 : 0);
        for (int k = 0; k < inLine; ++k, ++index) {
            QRect cell;
            if (sideBySide) {
                // The edges come from integer fractions of the whole extent, so neighbouring cells
                // meet without gaps (width 1000 over 3 lines: 0, 333, 666, 1000). The far point is
                // edge minus 1 because QRect's two-point form is inclusive.
                const int x0 = r.left() + r.width() * line / lines;
                const int x1 = r.left() + r.width() * (line + 1) / lines;
                const int y0 = r.top() + r.height() * k / inLine;
                const int y1 = r.top() + r.height() * (k + 1) / inLine;
                cell = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
            } else {
                const int y0 = r.top() + r.height() * line / lines;
                const int y1 = r.top() + r.height() * (line + 1) / lines;
                const int x0 = r.left() + r.width() * k / inLine;
                const int x1 = r.left() + r.width() * (k + 1) / inLine;
                cell = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
            }
            // Never smaller than its contents need: a window may then
            // overlap its neighbour rather than cut its controls.
            cell.setSize(cell.size().expandedTo(subs.at(index)->minimumSizeHint()));
            subs.at(index)->setGeometry(cell);
        }
    }
}

// A window that reaches past the right or bottom edge of the area is made
// smaller to end there, as far as its contents allow; a window of fixed
// size keeps its size.
void keepInside(QMdiArea *area, const QList<QMdiSubWindow *> &subs)
{
    const QRect room = area->viewport()->rect();
    for (QMdiSubWindow *sub : subs) {
        // A maximised frame already fills the area and is left alone.
        if (sub->isMaximized())
            continue;
        const QRect frame = sub->geometry();
        const QSize smallest = sub->minimumSizeHint().expandedTo(sub->minimumSize());
        // room.right() + 1 is the area's far edge. With a room 800 wide, a frame at x 600 and 300
        // wide shrinks to 200, but not below its smallest size (250 gives 250). A fixed-size
        // window has a minimum equal to its size, so it keeps that size.
        const int width = qMax(smallest.width(), qMin(frame.width(), room.right() + 1 - frame.left()));
        const int height = qMax(smallest.height(), qMin(frame.height(), room.bottom() + 1 - frame.top()));
        if (width != frame.width() || height != frame.height())
            sub->resize(width, height);
    }
}

// Lines the icons up from the bottom-left corner rightwards; the line height is taken from the
// first icon.
void arrangeIcons(QMdiArea *area, const QList<QMdiSubWindow *> &minimised)
{
    const QRect r = area->viewport()->rect();
    int x = r.left();
    int y = r.bottom() + 1;
    int rowHeight = 0;
    bool first = true;
    for (QMdiSubWindow *sub : minimised) {
        const QSize size = sub->size();
        if (first) {
            y -= size.height();
            rowHeight = size.height();
            first = false;
        } else if (x + size.width() > r.right() + 1 && x > r.left()) {
            x = r.left();
            y -= rowHeight;
        }
        sub->move(x, y);
        x += size.width();
    }
}

} // namespace

void arrangeChildWindows(QMdiArea *area, Arrangement arrangement)
{
    if (!area)
        return;
    QList<QMdiSubWindow *> normal;
    QList<QMdiSubWindow *> minimised;
    // Creation order sets the order of the tiles and icons. Hidden frames (loaded but never shown)
    // are left out.
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden())
            continue;
        (sub->isMinimized() ? minimised : normal).append(sub);
    }
    switch (arrangement) {
    case Arrangement::Cascade:
        area->cascadeSubWindows();
        keepInside(area, normal);
        break;
    case Arrangement::TileHorizontal:
    case Arrangement::TileVertical:
        for (QMdiSubWindow *sub : normal) {
            if (sub->isMaximized())
                sub->showNormal();
        }
        // TileVertical puts the windows side by side, so its lines are columns.
        tile(area, normal, arrangement == Arrangement::TileVertical);
        break;
    case Arrangement::ArrangeIcons:
        arrangeIcons(area, minimised);
        break;
    }
}

WindowRegistry &WindowRegistry::instance()
{
    // Made on first use and never deleted, so changed() can be emitted at any time during
    // registration.
    static WindowRegistry *registry = new WindowRegistry;
    return *registry;
}

void WindowRegistry::registerWindow(const QString &name, Factory factory, Kind kind)
{
    registerWindow(name, ArgumentFactory([factory = std::move(factory)](const QVariantMap &) { return factory(); }),
                   kind);
}

void WindowRegistry::registerWindow(const QString &name, ArgumentFactory factory, Kind kind)
{
    // operator[] creates the entry or replaces its factory and kind. The `open` pointer is kept,
    // so an open window is still found under its name.
    WindowEntry &entry = windowTable()[name];
    entry.factory = std::move(factory);
    entry.kind = kind;
    emit instance().changed();
}

bool WindowRegistry::isRegistered(const QString &name)
{
    return windowTable().contains(name);
}

WindowRegistry::Kind WindowRegistry::kindOf(const QString &name)
{
    const auto it = windowTable().constFind(name);
    return it == windowTable().cend() ? Kind::Child : it->kind;
}

QWidget *WindowRegistry::load(const QString &name)
{
    auto it = windowTable().find(name);
    // An unregistered name and a Modal dialog both give nullptr here.
    if (it == windowTable().end() || it->kind == Kind::Modal)
        return nullptr;
    if (QWidget *window = openWindow(*it))
        return window;
    return build(name, *it);
}

QWidget *WindowRegistry::show(const QString &name)
{
    return show(name, QVariantMap());
}

QWidget *WindowRegistry::show(const QString &name, const QVariantMap &arguments)
{
    auto it = windowTable().find(name);
    if (it == windowTable().end())
        return nullptr;
    if (it->kind == Kind::Modal) {
        // The keyboard goes back to the window the dialog was opened from
        // (the main window when none was active) once it has closed.
        QPointer<QWidget> opener = QApplication::activeWindow();
        if (!opener && hostArea())
            opener = hostArea()->window();
        QPointer<QWidget> dialog = build(name, *it, arguments);
        if (!dialog)
            return nullptr;
        if (auto *modal = qobject_cast<QDialog *>(dialog.data())) {
            ++openModalWindows();
            // The scope guard lowers the count even when exec leaves by an exception.
            const auto closed = qScopeGuard([] { --openModalWindows(); });
            modal->exec();
        }
        // A factory result that is not a QDialog is built but never shown, then deleted here too.
        delete dialog.data();
        if (opener && opener->isVisible())
            opener->activateWindow();
        return nullptr;
    }
    QWidget *window = openWindow(*it);
    // The arguments reach only a new window; an open one is reused as it stands.
    if (!window)
        window = build(name, *it, arguments);
    if (window)
        bringToFront(window);
    return window;
}

QWidget *WindowRegistry::find(const QString &name)
{
    const auto it = windowTable().constFind(name);
    return it == windowTable().cend() ? nullptr : openWindow(*it);
}

void WindowRegistry::unload(const QString &name)
{
    // A name that is not open gives nullptr, which unload(QWidget *) ignores.
    unload(find(name));
}

void WindowRegistry::unload(QWidget *window)
{
    if (!window)
        return;
    if (QMdiSubWindow *sub = frameOf(window))
        sub->close();
    else
        window->close();
}

void WindowRegistry::unloadAll()
{
    // Pointers are collected before closing, as QPointers, so a window that went away while an
    // earlier one closed is skipped. Child windows are listed first, then separate and modal ones.
    QList<QPointer<QWidget>> open;
    for (const auto &entry : std::as_const(windowTable())) {
        if (QWidget *window = openWindow(entry); window && entry.kind == Kind::Child)
            open.append(window);
    }
    for (const auto &entry : std::as_const(windowTable())) {
        if (QWidget *window = openWindow(entry); window && entry.kind != Kind::Child)
            open.append(window);
    }
    for (const QPointer<QWidget> &window : open)
        unload(window.data());
}

int WindowRegistry::modalDepth()
{
    return MsgBox::openBoxes() + openModalWindows();
}

CloseWatch::CloseWatch(const QWidget *window) : m_window(window)
{
    if (!window)
        return;
    // For a window in a child window frame the mark sits on the frame, so the frame is watched.
    m_owner = frameOf(const_cast<QWidget *>(window)) ? window->parentWidget() : window;
    m_deletesOnClose = m_owner->testAttribute(Qt::WA_DeleteOnClose);
}

bool CloseWatch::closed() const
{
    if (!m_window || !m_owner)
        return true;
    // Counts as closed only when the mark was there at the start and is gone now.
    return m_deletesOnClose && !m_owner->testAttribute(Qt::WA_DeleteOnClose);
}

void WindowRegistry::registerEntry(const QString &menuName, Handler handler, const QString &window)
{
    // Inserting under an existing name replaces its handler and window.
    menuEntries().insert(menuName, MenuEntryRecord{std::move(handler), window});
    emit instance().changed();
}

bool WindowRegistry::isAvailable(const QString &menuName)
{
    const auto it = menuEntries().constFind(menuName);
    if (it == menuEntries().cend() || !it->handler)
        return false;
    // An entry that names no window needs only its handler.
    return it->window.isEmpty() || isRegistered(it->window);
}

QStringList WindowRegistry::windows()
{
    QStringList names = windowTable().keys();
    names.sort();
    return names;
}

QStringList WindowRegistry::entries()
{
    // Unlike windows(), these come back in hash order, unsorted.
    return menuEntries().keys();
}

void WindowRegistry::run(const QString &menuName)
{
    if (!isAvailable(menuName))
        return;
    // The handler is copied out, so it lives on even if running it re-registers its own entry and
    // replaces the record.
    const Handler handler = menuEntries().value(menuName).handler;
    ErrorHandler onError;
    // "mnuAddGroup" gives the log title "mnuAddGroup_Click - FormMain" and the procedure name
    // "mnuAddGroup_Click".
    onError.logTitle = menuName + QStringLiteral("_Click - FormMain");
    onError.procedureName = menuName + QStringLiteral("_Click");
    onError.wording = BoxWording::InTheCodeModule;
    QMdiArea *area = host();
    runGuarded(onError, area ? area->window() : nullptr, handler);
}

void WindowRegistry::setHost(QMdiArea *area)
{
    // The area is held in a QPointer, so once it is deleted host() returns nullptr and arrange()
    // does nothing.
    hostArea() = area;
}

QMdiArea *WindowRegistry::host()
{
    return hostArea();
}

void WindowRegistry::arrange(Arrangement arrangement)
{
    arrangeChildWindows(host(), arrangement);
}
