#pragma once
#include "contracts/TourContract.h"
#include "shared/ErrorLog.h"
#include "zelvo/RowSet.h"

#include <QWidget>
#include <memory>
#include <optional>

class ListPages;
class ListSelect;
class ListViewFill;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Ui {
class frmAddContract;
}

// "Tour Contract WorkSheet": the visits that need a tour-operator contract
// in a list (lvBusCo, 36 columns); a click copies the visit into the
// worksheet, Save stores its contract and offers to print it. A child
// window of the main window.
//
// Controls (objectName): lblData(0) to lblData(8) the group's name,
// address lines, city line, telephone, fax, e-mail, company and contact;
// lblData(9) (hidden) the package key, lblID (hidden) the group key,
// lblTransCoID (hidden) the company key, lblConfNo the visit; cboBox(0)
// package, cboBox(1) agent, cboBox(2) hotel stay, cboBox(3) card type;
// txtBox(10) nights, txtBox(5) paid rooms, txtBox(6) comp'd rooms,
// txtBox(7) room rate, txtBox(8) deposit, txtBox(9) baggage fee per
// guest, txtBox(12) hours; optButton(0) "Cash", optButton(1) "Check",
// optButton(2) "Credit Card", txtBox(2) check number, txtBox(0) card
// number, mskBox card expiry, txtBox(11) name on card; txtBox(3) guests,
// txtBox(4) buses; datBox(0) and datBox(1) arrive and depart dates,
// datBox(2) and datBox(3) arrive and depart times; rtBox notes; cmdSave,
// cmdClear, cmdExit.
class frmAddContract : public QWidget
{
    Q_OBJECT

public:
    explicit frmAddContract(QWidget *parent = nullptr);
    ~frmAddContract() override;

    ListViewFill *list() const { return m_list; }
    double taxRate() const { return m_TaxRate; }
    // The visits are read a page at a time as the list scrolls towards its
    // end; a header click reads them all first.
    static constexpr int PageRows = 100;
    bool hasMoreVisits() const;

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void LoadPackages();
    void LoadAgents();
    void LoadTaxRate();
    void LoadVisitsNeedingContracts();
    void lvBusCo_Click();
    void cboBox_Click(int index);
    void optbutton_Click(int index);
    void setHotelCaptions(bool marked);
    void setCardCaptions(bool marked);
    void optionsOff();
    void setDateNotBelowMinimum(QDateTimeEdit *picker, const QDate &date);

    TourContract::Worksheet readInputs() const;
    bool beforeSave();
    bool ContractExists(const QString &confNo);
    bool ValidateContract();
    bool departAndOfferChecks();
    bool writeContract();
    void printContract();
    ErrorHandler saveHandler() const;

    QComboBox *cboBox(int index) const;
    QLineEdit *txtBox(int index) const;
    QLabel *lblData(int index) const;
    QRadioButton *optButton(int index) const;
    QDateTimeEdit *datBox(int index) const;

    std::unique_ptr<Ui::frmAddContract> ui;
    ListViewFill *m_list = nullptr;
    ListPages *m_pages = nullptr;
    ListSelect *m_select = nullptr;
    double m_TaxRate = 0;
    // The card number the clicked visit put into txtBox(0) (stored masked).
    QString m_copiedCard;
    // The record of the save under way and the key it was stored under.
    std::optional<TourContract::Record> m_record;
    QString m_contractId;
};
