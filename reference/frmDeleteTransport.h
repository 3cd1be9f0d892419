#pragma once
#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;

namespace Ui {
class frmDeleteTransport;
}

// "Delete Transportation Company": the companies in a list; a click shows
// one under the list and Delete removes it without a question. A child
// window of the main window.
//
// Controls: Label12 (heading), lvTransCo (6 columns), Label4/lblID,
// Label2/lblTransCo, Label3/lblCity, proBar, cmdRemove, cmdClear, cmdExit.
class frmDeleteTransport : public QWidget
{
    Q_OBJECT

public:
    explicit frmDeleteTransport(QWidget *parent = nullptr);
    ~frmDeleteTransport() override;

    ListViewFill *list() const { return m_list; }

    void cmdRemove_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();

    std::unique_ptr<Ui::frmDeleteTransport> ui;
    ListViewFill *m_list = nullptr;
    ListSelect *m_select = nullptr;
};
