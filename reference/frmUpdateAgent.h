#pragma once
#include "shared/ErrorLog.h"

#include <QWidget>
#include <memory>

class ListSelect;
class ListViewFill;
class QLineEdit;

namespace Ui {
class frmUpdateAgent;
}

// "Update Sales Agent": the sales agents in a list (lvAgents); a click puts
// the agent's name, department and notes into the inputs, Update writes
// them back under the same key. A child window of the main window.
//
// Controls (objectName): lvAgents, lblAgent / txtBox(0) name, lblDept /
// txtBox(1) department (both locked until a line is clicked), lblID the
// chosen agent's key (not readable), lblNotes / rtBox notes, cmdSave,
// cmdClear, cmdExit, proBar.
class frmUpdateAgent : public QWidget
{
    Q_OBJECT

public:
    explicit frmUpdateAgent(QWidget *parent = nullptr);
    ~frmUpdateAgent() override;

    ListViewFill *list() const { return m_list; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void lvAgents_Click();
    void LockTextBoxes(bool locked = true);
    bool ValidateEntries();
    bool nameIsFree();
    bool writeAgent();
    void afterUpdate();

    QLineEdit *txtBox(int index) const;

    std::unique_ptr<Ui::frmUpdateAgent> ui;
    ListViewFill *m_list = nullptr;
    ListSelect *m_select = nullptr;
    QString m_AgentName;
};
