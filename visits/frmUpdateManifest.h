#pragma once
#include <QWidget>
#include <memory>

class ListPages;
class ListSelect;
class ListViewFill;

namespace Ui {
class frmUpdateManifest;
}

// "Update Manifest Received": the visits whose manifest has not come in
// (read a page at a time as the list scrolls); a
// click shows one visit's group, place, date and confirmation number; Save
// marks its manifest received. A child window of the main window.
//
// Controls: lblTitle, lvGroup (9 columns), Label2, Label10/lblLabel(0) (group
// id), Label8/lblLabel(1) (name), Label6/lblLabel(2) ("City, ST"),
// Label4/lblLabel(3) (visit date), Label1/lblLabel(4) (confirmation number,
// the selection), proBar, cmdSave, cmdClear, cmdExit.
class frmUpdateManifest : public QWidget
{
    Q_OBJECT

public:
    explicit frmUpdateManifest(QWidget *parent = nullptr);
    ~frmUpdateManifest() override;

    ListViewFill *list() const { return m_list; }
    ListPages *pages() const { return m_pages; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();

    std::unique_ptr<Ui::frmUpdateManifest> ui;
    ListViewFill *m_list = nullptr;
    ListPages *m_pages = nullptr;
    ListSelect *m_select = nullptr;
};
