#pragma once
#include <QWidget>
#include <memory>

class ListSelect;
class ListPages;
class ListViewFill;

namespace Ui {
class frmDeleteGroup;
}

// "Delete Tour Group": the tour groups in a list; a click selects one and
// shows its name, contact and "City, ST"; Delete removes it without a
// question. A child window of the main window.
//
// Controls: Label2, lvBusCo (16 columns), Label4/lblBusCo, Label5/lblContact,
// Label6/lblCity, lblID (the selected group's key, under the list), proBar,
// cmdDelete, cmdClear, cmdExit.
class frmDeleteGroup : public QWidget
{
    Q_OBJECT

public:
    explicit frmDeleteGroup(QWidget *parent = nullptr);
    ~frmDeleteGroup() override;

    ListViewFill *list() const { return m_list; }
    ListPages *pages() const { return m_pages; }

    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();

    std::unique_ptr<Ui::frmDeleteGroup> ui;
    ListViewFill *m_list = nullptr;
    ListPages *m_pages = nullptr;
    ListSelect *m_select = nullptr;
};
