/*
 * Lists the motor coach companies and writes one company's edited details back under its key.
 * Picking a row first empties every input, then fills the text boxes, the state combo, the masked
 * telephone and fax, the notes and the two insurance date pickers from the row's kept fields.
 * Update hands EntrySave::run a pattern that validates through TransCoForm, writes with the row
 * version from the click and offers to print a data sheet; afterwards the form is cleared and the
 * list read again. The telephone and fax go back exactly as stored unless the user edited them.
 * setPickers resets the picker limits before each company's dates are shown, so a limit lowered
 * for one company does not carry over.
 */
#include "reference/frmUpdateTransCo.h"
#include "ui_frmUpdateTransCo.h"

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
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"
#include "zelvo/DataComponent.h"

#include <QDateEdit>

namespace {

// The earliest insurance date the pickers offer, in days before today.
constexpr int kInsuranceDaysBack = 731;

} // namespace

frmUpdateTransCo::frmUpdateTransCo(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmUpdateTransCo>())
{
    ui->setupUi(this);
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmUpdateTransCo"));
    // Both insurance pickers use the same short date format as the reports.
    for (int index : {0, 1})
        datBox(index)->setDisplayFormat(ReportFormat::shortDateFormat());

    // The buttons go back to the system's button face; Enter goes on from
    // the telephone to the fax and the notes.
    EntryForm::Setup setup = TransCoForm::setup(this, {ui->cmdSave, ui->cmdClear, ui->cmdExit});
    setup.buttonColour = QColor();
    setup.enterChain.append({{mskBox(0), mskBox(1)}, {mskBox(1), ui->rtBox}});
    EntryForm::setUp(this, setup);
    EntryForm::limitNotes(ui->rtBox, 254);

    using L = ListViewFill;
    // A plain column: left-aligned by default, one field, no special format.
    const auto column = [](const char *caption, int width, const char *field, Qt::Alignment align = Qt::AlignLeft) {
        return L::Column{QString::fromLatin1(caption), width, align, {QString::fromLatin1(field)}};
    };
    // TransCoID appears twice, as the first and the last column, and both are marked as key;
    // setKeyField names the field the selection uses.
    m_list = new ListViewFill(ui->lvTransCo, {
        {QStringLiteral("TID"), 1440, Qt::AlignLeft, {QStringLiteral("TransCoID")}, L::asKey()},
        column("Motor Coach Company", 4500, "TransCo"), column("Address", 3000, "TransCoAdd1"),
        column("Address", 1500, "TransCoAdd2"), column("City", 2000, "TransCoCity"),
        column("State", 800, "TransCoState", Qt::AlignHCenter), column("Zip Code", 1100, "TransCoZip"),
        column("Telephone", 1500, "TransCoPhone"), column("Email Address", 2500, "TransCoEmail"),
        column("Contact", 2000, "TransCoContact"),
        {QStringLiteral("Ins Begins"), 1440, Qt::AlignLeft, {QStringLiteral("InsBegins")}, L::asShortDate()},
        {QStringLiteral("Ins Ends"), 1440, Qt::AlignLeft, {QStringLiteral("InsEnds")}, L::asShortDate()},
        column("Notes", 2500, "TransNotes"), column("FAX", 1440, "TransCoFax"),
        {QStringLiteral("TID"), 1000, Qt::AlignHCenter, {QStringLiteral("TransCoID")}, L::asKey()},
    }, ui->proBar);
    m_list->setKeyField(QStringLiteral("TransCoID"));
    // These kept fields cover every field that lvTransCo_Click and phoneOf read back through
    // m_select->value.
    m_list->setKeptFields({QStringLiteral("TransCo"), QStringLiteral("TransCoAdd1"), QStringLiteral("TransCoAdd2"),
                           QStringLiteral("TransCoCity"), QStringLiteral("TransCoState"), QStringLiteral("TransCoZip"),
                           QStringLiteral("TransCoPhone"), QStringLiteral("TransCoEmail"),
                           QStringLiteral("TransCoContact"), QStringLiteral("InsBegins"), QStringLiteral("InsEnds"),
                           QStringLiteral("TransNotes"), QStringLiteral("TransCoFax")});

    // Rows come from GetTransCoList, a pick calls lvTransCo_Click, and "RowVersion" supplies
    // pickedVersion for UpdateTransCo.
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblID,
        .read = [] { return dataAccess().GetTransCoList(); },
        .emptyWarning = QString(),
        .readError = ReferenceForms::listReadError(QStringLiteral("Load Company List Procedure")),
        .noSelection = QStringLiteral("No Motor Coach record selected!\nClick a record to select it.  "),
        .picked = [this] { lvTransCo_Click(); },
        .version = QStringLiteral("RowVersion"),
    });

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmUpdateTransCo::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmUpdateTransCo::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmUpdateTransCo::cmdExit_Click);
    setFocusProxy(ui->lvTransCo);

    // Runs last, once m_select exists, because Form_Load ends with m_select->fill().
    Form_Load();
}

frmUpdateTransCo::~frmUpdateTransCo() = default;

QLineEdit *frmUpdateTransCo::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QLineEdit *frmUpdateTransCo::mskBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "mskBox", index);
}

QDateEdit *frmUpdateTransCo::datBox(int index) const
{
    return EntryForm::indexed<QDateEdit>(this, "datBox", index);
}

// Caption, a fresh data component, the pickers, the states and provinces,
// then the companies. A state list that cannot be read is logged; the
// companies are listed all the same.
void frmUpdateTransCo::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Update Transportation Company"));
    setPickers();
    passOver(QStringLiteral("Update Transportation Company Load Procedure"), [this] {
        CreateDataAccess();
        // The states and then the provinces are loaded into the same cboBox.
        ListLoaders::LoadStates(ui->cboBox, ui->proBar);
        ListLoaders::LoadProvinces(ui->cboBox);
    });
    // Leaves no state showing as chosen when the form opens, whatever the loaders selected.
    ui->cboBox->setCurrentIndex(-1);
    // The companies are read only after the combo is loaded, so a later click can find the stored
    // state in it.
    m_select->fill();
}

// Both pickers today, from two years back.
void frmUpdateTransCo::setPickers()
{
    const QDate today = Clock::today();
    for (int index : {0, 1}) {
        // 731 days back is just over two years. The minimum is set again on every call, which
        // undoes a lower limit that showDate set for a company shown earlier.
        datBox(index)->setMinimumDate(today.addDays(-kInsuranceDaysBack));
        datBox(index)->setDate(today);
    }
}

// An older stored date lowers the picker's limit; no date shows today.
void frmUpdateTransCo::showDate(QDateEdit *picker, const QDate &date)
{
    const QDate shown = date.isValid() ? date : Clock::today();
    // Lowering the limit lets the picker hold a stored date older than its range, so saving
    // unchanged keeps that date.
    if (shown < picker->minimumDate())
        picker->setMinimumDate(shown);
    picker->setDate(shown);
}

// The stored number in the masked box (which shows what its mask makes of
// it); phoneOf sends the stored number back unless the user edited the box.
void frmUpdateTransCo::showPhone(QLineEdit *box, const QString &stored)
{
    box->setText(stored);
    // The cleared flag marks the box as showing the stored number, which is what phoneOf tests.
    box->setModified(false);
}

QString frmUpdateTransCo::phoneOf(const QLineEdit *box, const char *field) const
{
    // Only an edited box returns the masked text. An untouched one returns the stored field, so a
    // number that was only shown goes back as stored, not as the mask displays it.
    if (box->isModified())
        return EntryForm::maskedText(box);
    const QVariant stored = m_select->value(QString::fromLatin1(field));
    return stored.isValid() ? stored.toString() : QString();
}

// Every input emptied first, then the clicked company's stored values, so
// nothing of the company shown before stays. A state the list does not
// hold leaves none chosen.
void frmUpdateTransCo::lvTransCo_Click()
{
    ClearForm(this);
    ui->lblID->hide();
    // setPickers runs before showDate below, so each company's dates are checked against fresh
    // limits.
    setPickers();
    const auto text = [this](const char *field) {
        const QVariant value = m_select->value(QString::fromLatin1(field));
        return value.isValid() ? value.toString() : QString();
    };
    txtBox(0)->setText(text("TransCo"));
    txtBox(1)->setText(text("TransCoAdd1"));
    txtBox(2)->setText(text("TransCoAdd2"));
    txtBox(3)->setText(text("TransCoCity"));
    // findText returns -1 when no entry matches, and setCurrentIndex(-1) leaves none chosen.
    // Because the match is exact and case-sensitive, a stored "ny" would not match an entry "NY".
    ui->cboBox->setCurrentIndex(ui->cboBox->findText(text("TransCoState"), Qt::MatchExactly | Qt::MatchCaseSensitive));
    txtBox(4)->setText(text("TransCoZip"));
    txtBox(5)->setText(text("TransCoContact"));
    txtBox(6)->setText(text("TransCoEmail"));
    showPhone(mskBox(0), text("TransCoPhone"));
    showPhone(mskBox(1), text("TransCoFax"));
    ui->rtBox->setPlainText(text("TransNotes"));
    showDate(datBox(0), m_select->value(QStringLiteral("InsBegins")).toDate());
    showDate(datBox(1), m_select->value(QStringLiteral("InsEnds")).toDate());
    Cursor::reset();
    txtBox(0)->setFocus();
    txtBox(0)->deselect();
    txtBox(0)->end(false);
}

// ---- Update ----

bool frmUpdateTransCo::writeCompany()
{
    // TrimTextBoxes runs before any box is read. Note that the arguments do not follow the box
    // order: the zip is upper-cased, the email (txtBox(6)) is lower-cased and comes before the
    // contact (txtBox(5)).
    TrimTextBoxes(this);
    return dataAccess().UpdateTransCo(
        m_select->selected(), txtBox(0)->text(), txtBox(1)->text(), datBox(0)->date(), datBox(1)->date(),
        txtBox(2)->text(), txtBox(3)->text(), ui->cboBox->currentText(), txtBox(4)->text().toUpper(),
        phoneOf(mskBox(0), "TransCoPhone"), txtBox(6)->text().toLower(), txtBox(5)->text(),
        phoneOf(mskBox(1), "TransCoFax"), EntryForm::notesText(ui->rtBox), m_select->pickedVersion());
}

void frmUpdateTransCo::cmdSave_Click()
{
    Cursor::reset();
    if (!m_select->hasSelection())
        return;
    // The key is taken now and captured by value in the print step, so printing does not depend on
    // m_select's selection at that moment.
    const QString key = m_select->selected();
    EntrySave::Pattern save;
    save.confirm = EntrySave::question(QStringLiteral("Is all the information correct?   "), MsgBox::Answer::Yes);
    save.confirmBeforeValidation = true;
    save.validate = [this] { return TransCoForm::validate(this, TransCoRules::Window::Update); };
    save.write = [this] { return writeCompany(); };
    // The refusal box is given its text and icon first, then wrapped by changedMeanwhile.
    save.refused.text = QStringLiteral("Record Was NOT Updated!   ");
    save.refused.icon = MsgBox::Icon::Critical;
    save.refused = EntrySave::changedMeanwhile(save.refused);
    // A company changed or removed meanwhile: the inputs stay, the list is read again.
    save.afterRefusal = [this] { m_select->afterRefusal(); };
    // This text is built when Update is clicked, from the name as typed and trimmed here. The
    // default answer is No.
    save.offerPrint = EntrySave::question(TrimBlanks(txtBox(0)->text())
                                              + QStringLiteral(" has been Updated!  \n\n"
                                                               "Do you want to print the updated Data Sheet?   "),
                                          MsgBox::Answer::No);
    save.print = [key] { PrintSheets::printTransCoSheet(key); };
    // Printed, declined or failed: cleared, and the list read again.
    save.afterPrint = [this] {
        HourglassGuard hourglass;
        cmdClear_Click();
        m_select->afterSuccess();
    };
    // Errors are logged under this title with the procedure name "cmdSave".
    save.onError.logTitle = QStringLiteral("Update MotorCoach Procedure");
    save.onError.wording = BoxWording::InTheCodeModule;
    save.onError.procedureName = QStringLiteral("cmdSave");
    EntrySave::run(save, this);
}

// ---- Clear, Exit ----

// Every input and the selection emptied, the pickers on today; the list stays.
void frmUpdateTransCo::cmdClear_Click()
{
    ClearForm(this);
    ui->lblID->hide();
    // The choice is dropped as well, so a following Update stops at hasSelection.
    m_select->clearSelection();
    setPickers();
    // The focus goes to the name box, not back to the list.
    txtBox(0)->setFocus();
}

void frmUpdateTransCo::cmdExit_Click()
{
    m_select->exit();
}
