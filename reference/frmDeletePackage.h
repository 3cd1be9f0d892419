#pragma once
#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;

namespace Ui {
class frmDeletePackage;
}

// "Delete Promotion Offer": the offer packages in a list; a click shows one
// under the list and Delete removes it without a question. A child window
// of the main window.
//
// Controls: Label2 (heading), lblID (the selected package's key), lvPackages
// (7 columns), lblPackage, lblValue, lblStart, lblEnd, lblContents, proBar,
// cmdDelete, cmdClear, cmdExit.
class frmDeletePackage : public QWidget
{
    Q_OBJECT

public:
    explicit frmDeletePackage(QWidget *parent = nullptr);
    ~frmDeletePackage() override;

    ListViewFill *list() const { return m_list; }

    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void lvPackages_Click();

    std::unique_ptr<Ui::frmDeletePackage> ui;
    ListViewFill *m_list = nullptr;
    ListSelect *m_select = nullptr;
};
