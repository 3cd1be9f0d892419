#pragma once
#include "property/CasinoRules.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class CasinoWindow;
}

// What the two casino information windows share: the inputs of the casino
// record and their captions, the six pairs of check boxes, the Enter chain
// and Tab order, the state lists, the rules and the save.
//
// Controls (objectName): txtBox(0) ... txtBox(23) the texts of the record
// (see CasinoRules), txtBox(24) baggage fee, txtBox(25) deposit amount,
// cboBox(0) and cboBox(1) the casino's and the hotel's state, chkBox(0) ...
// chkBox(11) the standard and "Other" times, proBar, cmdSave, cmdClear,
// cmdExit.
class CasinoWindow : public QWidget
{
    Q_OBJECT

public:
    ~CasinoWindow() override;

    void cmdClear_Click();
    // True when the inputs pass every rule; otherwise the first broken
    // rule's message and focus.
    bool ValidateCasino();

protected:
    // `firstMessage` is the first rule's message in this window.
    CasinoWindow(const QString &firstMessage, QWidget *parent);

    // The states, "-Canada-" and the provinces into both lists, on a fresh
    // data component; a list that cannot be read stays as far as it got.
    void loadLists();
    // The save: the rules, "Is everything correct? ", the write, then
    // `savedText` and the window closed with the stored name as the reports'
    // title. A refused or failing write says "ERROR - Data was not saved! "
    // and leaves the window as it was; a write of the record as it was read
    // (`asRead`) is refused when another user changed it meanwhile, and the
    // refusal says so.
    void save(const QString &savedText, const std::function<bool(const CasinoInput &)> &write, bool asRead = false);

    CasinoInput readInputs() const;

    // Runs a step whose failure is neither logged nor shown: false then.
    bool quietly(const std::function<void()> &step);

    QLineEdit *txtBox(int index) const;
    QCheckBox *chkBox(int index) const;
    QComboBox *cboBox(int index) const;

    std::unique_ptr<Ui::CasinoWindow> ui;

private:
    void chkBox_Click(int index);

    QString m_firstMessage;
};
