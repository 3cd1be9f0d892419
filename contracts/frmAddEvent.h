#pragma once
#include "contracts/EventEntry.h"
#include "shared/ErrorLog.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QTextEdit;

namespace Ui {
class frmAddEvent;
}

// "Event/Function Worksheet": the worksheet on which an event/function
// contract is written, saved and printed; a child window of the main
// window. Controls (objectName): sponsor and contact txtBox(0) to
// txtBox(4), cboBox(0) state or province, mskBox(0) telephone with
// txtBox(22) extension, mskBox(1) fax, txtBox(17) e-mail, cboBox(3) sales
// person, txtBox(8) contact, txtBox(9) in charge; the event datBox(0) to
// datBox(3) (start and end, dates and times), txtBox(10) function type,
// txtBox(11) room or area, txtBox(18) guests, txtBox(19) rate; the hotel
// chkBox(0), txtBox(14) room rate, txtBox(15) nights, txtBox(12) paid and
// txtBox(13) comp'd rooms, txtBox(20) block; the fees chkBox(1) with
// cboBox(1), chkBox(2) with cboBox(2); chkBox(3) security, chkBox(4)
// transportation; the bar datBox(4), datBox(5), chkBox(5) bartender with
// txtBox(21); the set-up datBox(6), datBox(7); txtBox(23) menu amount; the
// notes rtBox(0) to rtBox(5) (rtBox(4) the hotel notes); captions
// lblLabel(n); cmdSave, cmdClear, cmdExit.
class frmAddEvent : public QWidget
{
    Q_OBJECT

public:
    explicit frmAddEvent(QWidget *parent = nullptr);
    ~frmAddEvent() override;

    double taxRate() const { return m_TaxRate; }
    // The account number of the last contract this window stored ("" before the first).
    QString lastAcctNo() const { return m_AcctNo; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void setDatesAndTimes();
    void chkBox_Click(int index);

    bool ValidateEvent();
    EventEntry readInputs() const;
    // Gathers the record and, for a hotel stay, writes the hotel sentence in
    // front of the user's hotel notes.
    void gather();
    // The hotel notes without this window's sentence in front.
    QString userHotelNotes() const;
    bool writeEvent();
    void offerPrint();
    ErrorHandler saveHandler() const;

    QLineEdit *txtBox(int index) const;
    QLineEdit *mskBox(int index) const;
    QComboBox *cboBox(int index) const;
    QCheckBox *chkBox(int index) const;
    QDateTimeEdit *datBox(int index) const;
    QTextEdit *rtBox(int index) const;

    std::unique_ptr<Ui::frmAddEvent> ui;
    double m_TaxRate = 0;
    QString m_AcctNo;
    EventRecord m_record;
    // The hotel sentence this window last put in front of the hotel notes
    // ("" when none stands there); what follows it are the user's notes.
    QString m_hotelSentence;
};
