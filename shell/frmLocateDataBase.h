#pragma once
#include <QDialog>
#include <QList>
#include <memory>

#include "shared/SettingsFile.h"

class QListWidgetItem;

namespace Ui {
class frmLocateDataBase;
}

// The locator: the user picks the place (home folder or a mounted volume),
// opens folders by double-clicking them until the database shows in the
// file box, and clicks the button. On success the settings file is written
// and the dialog returns with located() true; every other way out leaves
// located() false, and the caller ends the program.
class frmLocateDataBase : public QDialog
{
    Q_OBJECT

public:
    explicit frmLocateDataBase(QWidget *parent = nullptr);
    ~frmLocateDataBase() override;

    bool located() const { return m_located; }
    QString folder() const { return m_folder; }     // the folder box's path
    QString databaseFile() const;                  // the located file, "" before

    // The user's actions.
    void drvDataBase_Change(int index);            // a place picked
    void dirDataBase_Change(const QString &path);  // a folder double-clicked
    void dirDataBase_Click();                      // a folder clicked once
    void filDataBase_Click(QListWidgetItem *item);
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void fillFolders();
    void fillFiles();
    void writeSettings();
    void unload();

    std::unique_ptr<Ui::frmLocateDataBase> ui;
    QList<DatabasePlace> m_places;
    int m_placeIndex = -1;
    QString m_folder;
    QString m_chosenDrive;
    QString m_chosenFolder;
    bool m_located = false;
    bool m_unloading = false;
};
