#pragma once
#include <QWidget>
#include <memory>

class ListViewFill;
class QTreeWidgetItem;

namespace Ui {
class frmReplaceAgent;
}

// "Sales Agent Reassignment": the agents twice, the placeholder among them;
// the agent chosen above hands every group over to the agent chosen below.
// No agent is deleted or renamed. A child window of the main window.
//
// Controls: Label1 / lvOldAgents / lblOldAgent (the name chosen above),
// Label2 / lvNewAgents / lblNewAgent (the name chosen below), cmdSave,
// cmdClear, cmdExit, lblNewID (hidden: the key chosen below).
class frmReplaceAgent : public QWidget
{
    Q_OBJECT

public:
    explicit frmReplaceAgent(QWidget *parent = nullptr);
    ~frmReplaceAgent() override;

    ListViewFill *oldAgents() const { return m_oldAgents; }
    ListViewFill *newAgents() const { return m_newAgents; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void LoadList();
    void lvOldAgents_Click(QTreeWidgetItem *row);
    void lvNewAgents_Click(QTreeWidgetItem *row);
    bool bothChosen() const;
    static bool bothOnRecord(const QString &oldName, const QString &newName, const QString &newId);

    std::unique_ptr<Ui::frmReplaceAgent> ui;
    ListViewFill *m_oldAgents = nullptr;
    ListViewFill *m_newAgents = nullptr;
};
