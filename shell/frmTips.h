#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

namespace Ui {
class frmTips;
}

// The tips window: one tip at a time from the program's tip file, stepped
// forwards and backwards. The tip list and the number of the tip on show
// belong to the run, not to the window: closing the window keeps them, and
// every load of the window appends the tip file to the list once more and
// steps on to the next tip.
class frmTips : public QDialog
{
    Q_OBJECT

public:
    explicit frmTips(QWidget *parent = nullptr); // the window's load
    ~frmTips() override;

    // Appends the lines of a tip file (one tip per line, UTF-8) to the list
    // and steps to the next tip. False, changing nothing, when the name is
    // empty or no such file exists.
    static bool LoadTips(const QString &tipFile);
    // Shows the current tip; an empty list changes nothing. Loads the
    // window (without showing it) when it is not loaded.
    static void DisplayCurrentTip();

    // The program's tip file in the share folder.
    static QString programTipFile();
    // What the tip label says when the program's tip file is missing.
    static QString notFoundText();

    // The list and the current number (1-based, 0 before the first tip).
    static QStringList tips();
    static int currentTip();
    static void resetTips(); // tests: a fresh run

    // Only the first 255 tips of the list are ever shown.
    static constexpr int MaxShownTips = 255;

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    static void ShowNextTip();
    static void ShowPreviousTip();
    void cmdNextTip_Click();
    void cmdLastTip_Click();
    void cmdOK_Click();
    void showTip(const QString &tip);

    std::unique_ptr<Ui::frmTips> ui;
};
