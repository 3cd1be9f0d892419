#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QMdiArea;
class QWidget;

// How the child windows of the main window are arranged; the numbers are
// the ones the arrange operation has always taken.
enum class Arrangement {
    Cascade = 0,
    TileHorizontal = 1, // one above another
    TileVertical = 2,   // side by side
    ArrangeIcons = 3,   // the minimised child windows lined up along the bottom
};

// Arranges the child windows of an area. Minimised windows keep their place
// except under ArrangeIcons; maximised ones are restored before a cascade
// or a tiling. A cascaded window that would reach past the area is made
// smaller, down to what its contents need.
void arrangeChildWindows(QMdiArea *area, Arrangement arrangement);

// The one list of the program's windows and menu entries.
//
// A window is registered once, by its class name, with a factory that
// builds (loads) it and its kind:
//
//     WindowRegistry::registerWindow(QStringLiteral("frmAddNewGroup"),
//         [] { return new frmAddNewGroup; }, WindowRegistry::Kind::Child);
//
// The factory runs the window's load (its constructor) and returns the
// window without showing it; the registry owns it from then on. Each window
// exists at most once: show() loads a window that is not open and brings an
// open one to the front without loading it again. Closing the window (its
// close box, or unload()) deletes it, so the next show() loads it afresh.
//
// A menu entry is registered by the name of its menu item, with the handler
// its click runs and, where the handler opens a window, that window's name:
//
//     WindowRegistry::registerEntry(QStringLiteral("mnuAddGroup"),
//         MenuEntry::openWindow(QStringLiteral("frmAddNewGroup")),
//         QStringLiteral("frmAddNewGroup"));
//
// The main window enables a menu item only while its entry is registered
// (and the window it names is registered too); every other item stays
// visibly disabled. See MenuEntry.h for the handlers of the usual entries
// (open directly, check then open, count then open).
//
// Registration may happen at any time, before or after the main window
// exists; registering a name again replaces what it had. Each module
// registers its windows and entries from one function of its own, and the
// program calls them all from one list (app/Modules.cpp).
class WindowRegistry : public QObject
{
    Q_OBJECT

public:
    enum class Kind {
        Child,    // a child window inside the main window; cascaded after an entry opens it
        Separate, // a modeless window of its own beside the main window; never cascaded
        Modal,    // a modal dialog (a QDialog): show() waits until it closes, then releases it
    };
    using Factory = std::function<QWidget *()>;
    // A factory of a window that is told what to show (a record's keys).
    using ArgumentFactory = std::function<QWidget *(const QVariantMap &)>;
    using Handler = std::function<void()>;

    static WindowRegistry &instance();

    // Windows ---------------------------------------------------------------
    static void registerWindow(const QString &name, Factory factory, Kind kind);
    static void registerWindow(const QString &name, ArgumentFactory factory, Kind kind);
    static bool isRegistered(const QString &name);
    static QStringList windows(); // every registered window, by name, sorted
    static Kind kindOf(const QString &name); // Child when not registered

    // Loads the window when it is not open (without showing it) and returns
    // it; nullptr when no such window is registered. A modal dialog is not
    // loaded ahead: load() returns nullptr for it.
    static QWidget *load(const QString &name);
    // Shows the window: loads it when it is not open, otherwise only brings
    // it to the front and activates it. Returns the window (nullptr for a
    // modal dialog, which has closed and been released when show returns,
    // and for a window that is not registered).
    static QWidget *show(const QString &name);
    // The same, handing the arguments to the factory when the window is
    // loaded (an open window is only brought to the front).
    static QWidget *show(const QString &name, const QVariantMap &arguments);
    // The open window of that name, or nullptr.
    static QWidget *find(const QString &name);
    static bool isLoaded(const QString &name) { return find(name) != nullptr; }
    // Closes the window (its close handler runs) and releases it.
    static void unload(const QString &name);
    // The same for a window that closes itself (its exit button): closes the
    // child window frame around it, or the window itself.
    static void unload(QWidget *window);

    // Menu entries ----------------------------------------------------------
    // `window`, when given, is the window the entry opens: the entry is
    // available only once that window is registered too.
    static void registerEntry(const QString &menuName, Handler handler, const QString &window = QString());
    static bool isAvailable(const QString &menuName);
    static QStringList entries();
    // Runs the entry's handler. A failure that escapes it is logged and shown
    // in the common error box naming the main window; nothing else happens.
    // An entry that is not available does nothing.
    static void run(const QString &menuName);

    // The main window's client area -------------------------------------------
    static void setHost(QMdiArea *area);
    static QMdiArea *host();
    // Arranges the host's child windows; nothing without a host.
    static void arrange(Arrangement arrangement);
    static void cascade() { arrange(Arrangement::Cascade); }

    // Closes every open window of the registry (child windows first).
    static void unloadAll();

    // How many message boxes and modal windows are open over the program.
    // A window cannot be closed (by its own button, its frame's close box,
    // unload() or unloadAll()) while a box or a modal window opened after it
    // is open: the closing is dropped, as a click on it would be. So the
    // code that asked the question always finds its window when the answer
    // comes. A modal window may close itself while it is the topmost one.
    static int modalDepth();

signals:
    // A window or an entry was registered.
    void changed();

private:
    WindowRegistry() = default;
};

// Tells whether a window was closed while something else ran (a modal
// window it opened, a print): closed() is true once the window was closed
// (by its own button, its frame's close box or unload()) or deleted. Closing
// takes the delete-on-close mark off the window or its child window frame;
// a window without that mark is never taken for closed while it exists.
class CloseWatch
{
public:
    explicit CloseWatch(const QWidget *window);
    bool closed() const;

private:
    QPointer<const QWidget> m_window;
    QPointer<const QWidget> m_owner;
    bool m_deletesOnClose = false;
};
