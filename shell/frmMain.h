#pragma once
#include "shell/WindowRegistry.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QMdiArea;
class QMenu;

// The main window: the frame that holds the child windows, with the menu
// bar that leads to every function of the program. Each menu item's
// objectName is its menu name (mnuAddGroup); a submenu's QMenu and its
// menu action both carry the submenu's name. An item is enabled while the
// registry has its entry (WindowRegistry::registerEntry).
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The program's main window: the one alive, created (not loaded) on
    // first use. Start-up creates it, loads it and shows it maximised.
    static frmMain *instance();
    static bool exists();

    // The window's load, run once (later calls do nothing): opens the data
    // component into DataAccess, trying once more when the first attempt
    // fails; plays the start-up sound when its file is there; sets the
    // caption; reads the casino's name for the reports. Throws AppError when
    // the database cannot be opened on the second attempt either; start-up
    // reports that and stops.
    void load();
    bool isLoaded() const { return m_loaded; }

    // The arrange operation: 0 cascade, 1 tile horizontally (one above
    // another), 2 tile vertically (side by side), 3 arrange icons.
    void Arrange(Arrangement arrangement);

    QMdiArea *mdiArea() const { return m_mdiArea; }

    // The caption the load sets: " Orvanta  v3.0.10".
    static QString mainCaption();

protected:
    // The window's unload: the child windows are unloaded first, each with
    // its own close handler; then ShutDown ends the program.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void updateEntries();
    void updateWindowList();
    void registerOwnEntries();
    void hostReportPreviews();

    // Handlers of the entries the main window answers itself.
    void mnuExit_Click();
    void mnuHelp_Click();
    void mnuLocara_Click();
    void mnuHelpTips_Click();
    void mnuWebSiteDL_Click();
    void mnuWebSiteBug_Click();
    void mnuWebSiteGI_Click();
    void mnuHelpAbout_Click();
    void openWebSite(const QString &address);

    QMdiArea *m_mdiArea = nullptr;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_entryActions;
    QList<QAction *> m_windowListActions;
    bool m_loaded = false;
    bool m_closing = false;
};

// The shell's own windows: the tips window and the about box.
void registerShellWindows();

// The casino's name for every report's title, from the stored casino
// record; called by the main window's load.
void loadCasinoDisplayName();
