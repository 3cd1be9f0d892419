#pragma once
#include "property/CasinoWindow.h"

// "Update Casino and Hotel Information": the stored casino record in the
// inputs; Save writes it back. A child window of the main window.
class frmUpdateCasino : public CasinoWindow
{
    Q_OBJECT

public:
    explicit frmUpdateCasino(QWidget *parent = nullptr);

    void cmdSave_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void LoadCasinoInfo();
};
