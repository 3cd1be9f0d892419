#pragma once
#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;

namespace Ui {
class frmDeleteAgent;
}

// "Delete Sales Agents": the sales agents in a list; a click chooses one and
// shows its name and department; Delete removes it without a question. The
// component refuses an agent whom groups still name. A child window of the
// main window.
//
// Controls: Label1 (heading), lvAgents, Label2 / lblAgent, Label3 / lblDept,
// proBar, cmdDelete, cmdClear, cmdExit, lblID (hidden: the chosen key).
class frmDeleteAgent : public QWidget
{
    Q_OBJECT

public:
    explicit frmDeleteAgent(QWidget *parent = nullptr);
    ~frmDeleteAgent() override;

    ListViewFill *list() const { return m_list; }

    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    std::unique_ptr<Ui::frmDeleteAgent> ui;
    ListViewFill *m_list = nullptr;
    ListSelect *m_select = nullptr;
};
