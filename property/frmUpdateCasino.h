#pragma once
#include "property/CasinoWindow.h"

#include <QVariant>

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

    // The version of the record the inputs were read from: a record
    // changed since (by another copy of the program) is not overwritten.
    QVariant m_rowVersion;
};
