#pragma once
#include "shared/ErrorLog.h"

#include <QDate>
#include <QDialog>
#include <QTime>
#include <QVariantMap>
#include <memory>

class QDateTimeEdit;
class QLabel;
class QLineEdit;

namespace Ui {
class frmPrintContract;
}

// "Print Contract WorkSheet": the contract of a visit just booked, shown
// modally after the booking. It is told the visit by the arguments
// "GroupID" and "ConfNo"; the user may correct the depart date and time and
// type a check number, the contracted hours and notes; "&Print Contract"
// stores the contract, prints it and closes.
//
// Controls (objectName): lblData(0) to lblData(8) the group's name,
// address lines, city line, telephone, fax, e-mail, company and contact;
// lblData(13) package, lblData(14) agent, lblData(15) hotel stay,
// lblData(16) arrive date, lblData(17) arrive time, lblData(19) payment
// type, lblData(12) card expiry, lblData(18) card type; lblData(9), lblID,
// lblTransCoID, lblConfNo the keys; txtBox(10) nights, txtBox(5) paid rooms,
// txtBox(6) comp'd rooms, txtBox(7) room rate, txtBox(8) deposit, txtBox(9)
// baggage fee, txtBox(0) card number, txtBox(11) name on card, txtBox(3)
// guests, txtBox(4) buses (all locked); txtBox(2) check number, txtBox(12)
// hours, datBox(0) depart date, datBox(1) depart time, rtBox notes;
// cmdPrint, cmdExit.
class frmPrintContract : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintContract(const QVariantMap &arguments, QWidget *parent = nullptr);
    ~frmPrintContract() override;

    double taxRate() const { return m_TaxRate; }
    // The key of the contract this window stored ("" before).
    QString contractId() const { return m_contractId; }

    void cmdPrint_Click();
    void cmdExit_Click();

private:
    void Form_Load(const QString &groupId, const QString &confNo);
    void LoadVisitForContract(const QString &groupId, const QString &confNo);
    bool printClick();
    bool storeContract();

    QLineEdit *txtBox(int index) const;
    QLabel *lblData(int index) const;
    QDateTimeEdit *datBox(int index) const;

    std::unique_ptr<Ui::frmPrintContract> ui;
    double m_TaxRate = 0;
    QDate m_arriveDate;
    QTime m_arriveTime;
    QString m_contractId;
};
