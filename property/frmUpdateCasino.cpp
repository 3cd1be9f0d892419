/*
 * Loads the stored casino record into a CasinoWindow built in CasinoRules::UpdateFirst mode, and
 * writes the inputs back when Save is pressed. The constructor connects Save and Exit, then runs
 * Form_Load, which fills the lists before it reads the record. LoadCasinoInfo puts the two state
 * fields into the combo boxes and every other casino field into the next text box. It shows the
 * two amounts and keeps the row version. Save sends the texts, the amounts from boxes 24 and 25
 * and that version to UpdateCasinoInfo.
 */
#include "property/frmUpdateCasino.h"
#include "ui_CasinoWindow.h"

#include "platform/Cursor.h"
#include "shell/EntryForm.h"
#include "shared/modShared.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QComboBox>
#include <QLineEdit>

frmUpdateCasino::frmUpdateCasino(QWidget *parent) : CasinoWindow(CasinoRules::UpdateFirst, parent)
{
    setObjectName(QStringLiteral("frmUpdateCasino"));
    connect(ui->cmdSave, &QPushButton::clicked, this, &frmUpdateCasino::cmdSave_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmUpdateCasino::cmdExit_Click);
    Form_Load();
}

void frmUpdateCasino::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Update Casino and Hotel Information"));
    // The lists are filled first so that select can find the stored state text; findText gives -1
    // for a text not listed, and setCurrentIndex(-1) leaves the box with nothing chosen.
    loadLists();
    LoadCasinoInfo();
}

// Every input from the stored record (the last row when there were more);
// the check boxes stay unticked whatever the times say. A record that
// cannot be read leaves the inputs empty.
void frmUpdateCasino::LoadCasinoInfo()
{
    RowSet rows;
    if (!quietly([&rows] { rows = dataAccess().GetCasinoInfo(); }))
        return;
    const QStringList &fields = DataComponent::casinoFields();
    const auto select = [](QComboBox *list, const QString &text) {
        list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    };
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Only text fields advance box, so the state fields take no text box: with State1 third in
        // the list, the fourth field goes to txtBox(2).
        int box = 0;
        for (const QString &field : fields) {
            if (field == QLatin1String("State1"))
                select(cboBox(0), rows.text(field));
            else if (field == QLatin1String("State2"))
                select(cboBox(1), rows.text(field));
            else
                txtBox(box++)->setText(rows.text(field));
        }
        // If the field loop also wrote into boxes 24 and 25, these amounts replace that text.
        EntryForm::showAmount(txtBox(24), rows.value(QStringLiteral("BagFee")));
        EntryForm::showAmount(txtBox(25), rows.value(QStringLiteral("DepAmt")));
        // Taken from the last row read and handed back unchanged by Save.
        m_rowVersion = rows.value(QStringLiteral("RowVersion"));
    }
}

void frmUpdateCasino::cmdSave_Click()
{
    save(QStringLiteral("Your casino information has been updated. "), [this](const CasinoInput &input) {
        // Boxes 24 and 25 go as amounts; every other text goes through updateTexts.
        return dataAccess().UpdateCasinoInfo(CasinoRules::updateTexts(input), CasinoRules::amount(input.texts.at(24)),
                                             CasinoRules::amount(input.texts.at(25)), m_rowVersion);
    }, true);
}

void frmUpdateCasino::cmdExit_Click()
{
    WindowRegistry::unload(this);
}
