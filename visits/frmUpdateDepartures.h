#pragma once
#include <QHash>
#include <QVariantMap>
#include <QWidget>
#include <memory>

class ListPages;
class ListViewFill;
class QTreeWidgetItem;

namespace DepartureRules {
struct Input;
}

namespace Ui {
class frmUpdateDepartures;
}

// "Update Departure Record": the visits of the last 91 days still waiting
// for their departure record (read a page at a time as it scrolls); a click copies the booked figures into the
// inputs, the user corrects them to what really happened and saves. A child
// window of the main window.
//
// Controls: lblBusCo (the selected group's name: empty, nothing selected),
// lblBusID, lblJunket, datBox(0)/timBox(0) arrival, datBox(1)/timBox(1)
// departure, txtBox(0) guests, txtBox(1) coin-in, txtBox(2) hours,
// txtBox(3) nights, txtBox(4) paid rooms, txtBox(5) comp'd rooms, txtBox(6)
// room rate, txtBox(7) commission, txtBox(8) buses, txtBox(9) bus number,
// txtBagFee, chkBox Hotel Stay, cboBox(0) package, cboBox(1) agent, rtBox
// notes, the hidden cboBox(2), lblConfNo, lblID, lblValue; lvGroup (24
// columns), proBar, cmdSave, cmdClear, cmdExit.
class frmUpdateDepartures : public QWidget
{
    Q_OBJECT

public:
    explicit frmUpdateDepartures(QWidget *parent = nullptr);
    ~frmUpdateDepartures() override;

    ListViewFill *list() const { return m_list; }
    ListPages *pages() const { return m_pages; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void LoadGroup();
    void SetDepartureDateDefaults();
    void lvGroup_Click(QTreeWidgetItem *row);
    void hotelStayRule();
    DepartureRules::Input input() const;

    std::unique_ptr<Ui::frmUpdateDepartures> ui;
    ListViewFill *m_list = nullptr;
    ListPages *m_pages = nullptr;
    QVariantMap m_selected;                 // the clicked row's values (empty: none)
    QHash<QString, double> m_packageValues; // PackageID -> PackageValue
};
