#pragma once
#include "shared/ErrorLog.h"

#include <QWidget>
#include <memory>

class QLineEdit;

namespace Ui {
class frmAddAgent;
}

// "Add Sales Agent": a new sales agent's name, department and notes; Save
// refuses a name already on record, draws the agent's key and stores the
// agent. A child window of the main window.
//
// Controls (objectName): lblAgent / txtBox(0) name, lblDept / txtBox(1)
// department, lblNotes / rtBox notes, Image1, cmdSave, cmdClear, cmdExit.
class frmAddAgent : public QWidget
{
    Q_OBJECT

public:
    explicit frmAddAgent(QWidget *parent = nullptr);
    ~frmAddAgent() override;

    // The key of the last agent this window stored ("" before the first).
    QString lastAgentId() const { return m_AgentID; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    bool ValidateEntries();
    bool nameIsFree();
    QString MakeAgentID();
    bool writeAgent();
    ErrorHandler saveHandler() const;

    QLineEdit *txtBox(int index) const;

    std::unique_ptr<Ui::frmAddAgent> ui;
    QString m_AgentID;
    QString m_AgentName;
};
