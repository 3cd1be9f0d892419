#pragma once
#include "shared/ErrorLog.h"
#include "visits/VisitBooking.h"
#include "zelvo/NewVisit.h"

#include <QDate>
#include <QWidget>
#include <memory>

class ListPages;
class ListSelect;
class ListViewFill;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidgetItem;

namespace Ui {
class frmAddVisit;
}

// "Add New Visit": books a visit for a group picked in the group list
// (lvBusCo, 15 columns). A child window of the main window.
//
// Controls (objectName): lblData(0) to lblData(11) the picked group's data
// (lblData(10), the miles, hidden), lblID its key (hidden), lblConfNo the
// number of the visit just booked; cboBox(0) agent and cboBox(1) package,
// each entry with its key as item data; txtBox(0) buses, txtBox(1) guests,
// datPik(0) visit date, datPik(1) arrival time, txtBox(12) hours to stay,
// chkBox(0) deposit, chkBox(1) meeting room, chkBox(2) hotel stay,
// chkBox(3) luggage, txtBox(2) nights, txtBox(3) luggage fee, txtBox(4)
// room rate, lblTotalAmt rate with tax, txtBox(5) paid rooms, txtBox(6)
// comp'd rooms, txtBox(7) deposit amount, txtBox(8) commission per guest,
// cmdTotalFee and txtBox(9) the commission in all, optbutton(0) to
// optbutton(2) the payment type, cboBox(3) card type, txtBox(10) card
// number, txtBox(11) name on card, mskBox expiry, rtBox notes, proBar,
// cmdSave, cmdClear, cmdExit.
class frmAddVisit : public QWidget
{
    Q_OBJECT

public:
    explicit frmAddVisit(QWidget *parent = nullptr);
    ~frmAddVisit() override;

    ListViewFill *list() const { return m_list; }
    double taxRate() const { return m_TaxRate; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();
    void cmdAddTax_Click();
    void cmdTotalFee_Click();
    void LoadGroups();

private:
    void Form_Load();
    void SetVisitDateDefaults();
    void lvBusCo_Click();
    void showGroup(const QTreeWidgetItem *row);
    void optbutton_Click(int index);
    void resetChoices();

    bool totalFee();
    bool beforeConfirm();
    // "This Group is already booked on ...": true when the user books the
    // visit all the same.
    bool bookAgain(const QDate &visitDate) const;
    bool ValidateVisit();
    VisitEntry readEntry() const;
    NewVisit readVisit() const;
    bool writeVisit();
    void offerContract();
    ErrorHandler saveHandler() const;

    QLabel *lblData(int index) const;
    QComboBox *cboBox(int index) const;
    QLineEdit *txtBox(int index) const;
    QCheckBox *chkBox(int index) const;
    QRadioButton *optbutton(int index) const;
    QDateTimeEdit *datPik(int index) const;

    std::unique_ptr<Ui::frmAddVisit> ui;
    ListViewFill *m_list = nullptr;
    ListSelect *m_select = nullptr;
    ListPages *m_pages = nullptr;
    double m_TaxRate = 0;
    // The picked group's values the window shows nowhere.
    QDate m_insExpires;
    QString m_transCoId;
    // The visit the last save stored.
    QString m_confNo;
    bool m_hotel = false;
    // The user agreed to a second visit on the day being saved.
    bool m_sameDayAgreed = false;
};
