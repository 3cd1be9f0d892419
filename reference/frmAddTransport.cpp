/*
 * Takes a new transportation company, stores it under a freshly drawn key, then offers to print
 * its data sheet and to add another. Form_Load fills the state and province box, setPickers sets
 * the insurance dates, and writeCompany draws the key and calls AddTransCo. cmdSave_Click builds
 * an EntrySave pattern that confirms before validating, with validation from
 * TransCoForm::validate. m_printChosen records whether the print step ran, so afterPrint clears
 * the entries only after a print.
 */
#include "reference/frmAddTransport.h"
#include "ui_frmAddTransport.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reference/ReferenceForms.h"
#include "reports/PrintSheets.h"
#include "shared/ErrorLog.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/ListLoaders.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QDateEdit>

frmAddTransport::frmAddTransport(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmAddTransport>())
{
    ui->setupUi(this);
    // Must come before the datBox loop and every indexed lookup below.
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmAddTransport"));
    for (int index : {0, 1})
        datBox(index)->setDisplayFormat(ReportFormat::shortDateFormat());

    // The EntryForm options come from TransCoForm::setup, which is given the three buttons.
    EntryForm::setUp(this, TransCoForm::setup(this, {ui->cmdSave, ui->cmdClear, ui->cmdExit}));
    EntryForm::limitNotes(ui->rtBox, 254);

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmAddTransport::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmAddTransport::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmAddTransport::cmdExit_Click);
    setFocusProxy(txtBox(0));

    Form_Load();
}

frmAddTransport::~frmAddTransport() = default;

QLineEdit *frmAddTransport::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QLineEdit *frmAddTransport::mskBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "mskBox", index);
}

QDateEdit *frmAddTransport::datBox(int index) const
{
    return EntryForm::indexed<QDateEdit>(this, "datBox", index);
}

// Caption, a fresh data component, the pickers, the states and provinces
// (nothing chosen). A list that cannot be read is logged; the window opens
// with what was read.
void frmAddTransport::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Add Transportation Company"));
    // Set before the guarded load, so the dates are in place even when a list fails.
    setPickers();
    passOver(QStringLiteral("Add Transportation Company Load Procedure"), [this] {
        CreateDataAccess();
        ListLoaders::LoadStates(ui->cboBox);
        // States and provinces go into the one box, states first.
        ListLoaders::LoadProvinces(ui->cboBox);
    });
    // Cleared after both loads so the box opens with nothing chosen.
    ui->cboBox->setCurrentIndex(-1);
}

// Insurance begins from two years back, ends from today on; both today.
void frmAddTransport::setPickers()
{
    const QDate today = Clock::today();
    // With today as day D, begins may go back to D-731 and ends may not go before D.
    datBox(0)->setMinimumDate(today.addDays(-731));
    datBox(0)->setDate(today);
    datBox(1)->setMinimumDate(today);
    datBox(1)->setDate(today);
}

// The key drawn, then one AddTransCo.
bool frmAddTransport::writeCompany()
{
    // The boxes are trimmed first, and the reads below take their text as it then stands.
    TrimTextBoxes(this);
    RowSet counter = dataAccess().GetNewTransCoID();
    const QString key = Keys::fromCounter(KeyFamily::TransCo, counter.value(QStringLiteral("NewTransCoID")));
    counter.close();
    // txtBox(4) goes in upper-case and txtBox(6) in lower-case. The two masked boxes go through
    // maskedText, the state is the box's shown text, and a fixed web prefix is passed.
    const bool stored = dataAccess().AddTransCo(
        txtBox(0)->text(), key, txtBox(1)->text(), datBox(0)->date(), datBox(1)->date(), txtBox(2)->text(),
        txtBox(3)->text(), ui->cboBox->currentText(), txtBox(4)->text().toUpper(), EntryForm::maskedText(mskBox(0)),
        txtBox(6)->text().toLower(), txtBox(5)->text(), EntryForm::maskedText(mskBox(1)), QStringLiteral("http://www."),
        EntryForm::notesText(ui->rtBox));
    if (stored)
        m_TransCoID = key;
    return stored;
}

void frmAddTransport::cmdSave_Click()
{
    // Reset on each save so a print from an earlier save does not clear this save's entries.
    m_printChosen = false;
    EntrySave::Pattern save;
    save.confirm = EntrySave::question(QStringLiteral("Is everything correct? "), MsgBox::Answer::Yes);
    save.confirmBeforeValidation = true;
    save.validate = [this] { return TransCoForm::validate(this, TransCoRules::Window::Entry); };
    save.write = [this] { return writeCompany(); };
    // A refused company keeps the entries, and no other is offered.
    save.refused = EntrySave::warning(QStringLiteral("This transaction was canceled! "));
    // The name is read when the pattern is built, before the write, and the default answer is No.
    save.offerPrint = EntrySave::question(TrimBlanks(txtBox(0)->text())
                                              + QStringLiteral(" has been added to the database! \n\n"
                                                               "Do you want to print the data sheet now? "),
                                          MsgBox::Answer::No);
    save.print = [this] {
        m_printChosen = true;
        // Prints the sheet for the key writeCompany has just stored.
        PrintSheets::printTransCoSheet(m_TransCoID);
    };
    // Printed (or tried): the entries are cleared before the next question.
    save.afterPrint = [this] {
        if (m_printChosen)
            cmdClear_Click();
    };
    save.offerAnother =
        EntrySave::question(QStringLiteral("Do you want to add another Transportation Company? "), MsgBox::Answer::No);
    // Another company clears the entries, and finish unloads the window.
    save.another = [this] { cmdClear_Click(); };
    save.finish = [this] { cmdExit_Click(); };
    save.onError.logTitle = QStringLiteral("Add Trans. Co. Procedure");
    save.onError.wording = BoxWording::InTheCodeModule;
    save.onError.procedureName = QStringLiteral("cmdSave");
    EntrySave::run(save, this);
}

// Every input emptied, no state chosen, the pickers on their opening dates,
// the focus on the name.
void frmAddTransport::cmdClear_Click()
{
    ClearForm(this);
    // setPickers after ClearForm restores the opening insurance dates.
    setPickers();
    txtBox(0)->setFocus();
}

void frmAddTransport::cmdExit_Click()
{
    Cursor::reset();
    WindowRegistry::unload(this);
}
