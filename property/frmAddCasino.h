#pragma once
#include "property/CasinoWindow.h"

// The first entry of the casino record: a window of its own, centred on
// the screen and kept above the main window, which stays usable behind
// it. Its close box and Esc close it at any time; Exit only while the
// inputs pass the rules.
class frmAddCasino : public CasinoWindow
{
    Q_OBJECT

public:
    explicit frmAddCasino(QWidget *parent = nullptr);

    void cmdSave_Click();
    void cmdExit_Click();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
};
