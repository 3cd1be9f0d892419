/*
 * Builds the form shared by the two casino windows, keeps their paired check boxes consistent and
 * runs their save. The constructor links the inputs into an Enter chain and a Tab order from
 * kChain, colours the form and wires the check boxes. Subclasses call loadLists to fill the state
 * lists and call save with their own write. readInputs gathers every control into a CasinoInput,
 * which ValidateCasino checks against CasinoRules and save hands to the write.
 */
#include "property/CasinoWindow.h"
#include "ui_CasinoWindow.h"

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListLoaders.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The Enter chain and Tab order of the inputs, ending at Save.
const char *const kChain[] = {
    "txtBox(0)",  "txtBox(1)",  "txtBox(2)",  "txtBox(3)",  "cboBox(0)",  "txtBox(4)",  "txtBox(5)",
    "txtBox(6)",  "txtBox(7)",  "txtBox(25)", "chkBox(0)",  "chkBox(3)",  "txtBox(8)",  "chkBox(1)",
    "chkBox(4)",  "txtBox(9)",  "chkBox(2)",  "chkBox(5)",  "txtBox(10)", "txtBox(11)", "txtBox(12)",
    "txtBox(13)", "txtBox(14)", "txtBox(15)", "cboBox(1)",  "txtBox(16)", "txtBox(17)", "txtBox(18)",
    "txtBox(19)", "txtBox(24)", "chkBox(6)",  "chkBox(9)",  "txtBox(20)", "chkBox(7)",  "chkBox(10)",
    "txtBox(21)", "chkBox(8)",  "chkBox(11)", "txtBox(22)", "txtBox(23)", "cmdSave",
};

// The six pairs: the standard box, its "Other" box, their text box and the standard text.
struct Pair
{
    int standard;
    int other;
    int box;
    const char *text;
};
// These are the same index pairs as kStandardTimes in CasinoRules, seen from the controls: ticking
// standard box 0 fills txtBox(8) with "24 - 7" and unticks "Other" box 3.
constexpr Pair kPairs[] = {
    {0, 3, 8, "24 - 7"}, {1, 4, 9, "24 - 7"}, {2, 5, 10, "24 - 7"},
    {6, 9, 20, "1:00 PM"}, {7, 10, 21, "4:00 PM"}, {8, 11, 22, "11:00 AM"},
};

// Failures of the casino windows are neither logged nor shown in the error box.
const ErrorHandler kQuiet = [] {
    ErrorHandler handler;
    handler.showsBox = false;
    return handler;
}();

void fill(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without autofill a child widget does not paint its Window palette colour, so the colour set
    // above would not show.
    widget->setAutoFillBackground(true);
}

MsgBox::Box notSaved()
{
    MsgBox::Box box;
    box.text = QStringLiteral("ERROR - Data was not saved! ");
    box.icon = MsgBox::Icon::Critical;
    return box;
}

} // namespace

CasinoWindow::CasinoWindow(const QString &firstMessage, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::CasinoWindow>()), m_firstMessage(firstMessage)
{
    ui->setupUi(this);
    // Runs before the chain is built, because the lookups below go by names such as "txtBox(0)".
    EntryForm::nameIndexedControls(this);

    QList<EntryForm::Link> chain;
    QList<QWidget *> stops;
    for (const char *name : kChain)
        stops << findChild<QWidget *>(QLatin1String(name));
    // Each stop links to the next, so the last link takes the Enter key from txtBox(23) to
    // cmdSave.
    for (qsizetype i = 0; i + 1 < stops.size(); ++i)
        chain << EntryForm::Link{stops.at(i), stops.at(i + 1)};
    EntryForm::setUp(this, {
        .font = arialFont(9.75),
        .buttons = {ui->cmdSave},
        .buttonColour = QColor(),
        .enterChain = chain,
    });
    // The two e-mail addresses are stored in small letters.
    EntryForm::storedIn(txtBox(11), EntryForm::StoredCase::SmallLetters);
    EntryForm::storedIn(txtBox(23), EntryForm::StoredCase::SmallLetters);
    // Clear and Exit are appended after the Enter chain was built, so Tab reaches them but Enter
    // never does.
    stops << ui->cmdClear << ui->cmdExit;
    for (qsizetype i = 0; i + 1 < stops.size(); ++i)
        setTabOrder(stops.at(i), stops.at(i + 1));
    ui->proBar->setFocusPolicy(Qt::NoFocus);
    // The two amounts as the information window shows the stored record:
    // a figure is taken only when that form fits its box.
    EntryForm::amountForm(txtBox(24), QStringLiteral("#0.#0"));
    EntryForm::amountForm(txtBox(25), QStringLiteral("###0.#0"));

    fill(this, QColor(0xC0, 0xC0, 0xC0));
    for (QLabel *label : findChildren<QLabel *>())
        fill(label, FocusColours::LightGrey);
    // Runs after the loop over every label, so the yellow of the two headers replaces the light
    // grey that loop gave them.
    for (QLabel *header : {ui->lblCasinoHeader, ui->lblHotelHeader}) {
        fill(header, QColor(0xFF, 0xFF, 0xC0));
        header->setFont(arialFont(9.75, true));
    }
    for (QCheckBox *box : findChildren<QCheckBox *>())
        fill(box, Qt::white);
    for (QPushButton *button : {ui->cmdSave, ui->cmdClear, ui->cmdExit})
        button->setFont(arialFont(9.75, true));

    // toggled also fires on setChecked calls from chkBox_Click; the partner that gets unticked
    // then runs chkBox_Click too, but returns at once because it is not checked.
    for (int index = 0; index < 12; ++index)
        connect(chkBox(index), &QCheckBox::toggled, this, [this, index] { chkBox_Click(index); });
    connect(ui->cmdClear, &QPushButton::clicked, this, &CasinoWindow::cmdClear_Click);
}

CasinoWindow::~CasinoWindow() = default;

QLineEdit *CasinoWindow::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QCheckBox *CasinoWindow::chkBox(int index) const
{
    return EntryForm::indexed<QCheckBox>(this, "chkBox", index);
}

QComboBox *CasinoWindow::cboBox(int index) const
{
    return EntryForm::indexed<QComboBox>(this, "cboBox", index);
}

void CasinoWindow::loadLists()
{
    const QList<QComboBox *> lists = {cboBox(0), cboBox(1)};
    // Each step runs on its own, so a failing data component or state load does not stop the
    // province load that follows.
    quietly([] { CreateDataAccess(); });
    quietly([&] { ListLoaders::LoadStateNames(lists, ui->proBar); });
    quietly([&] { ListLoaders::LoadProvinceNames(lists); });
    // Leaves no entry chosen in either list; readInputs reads that as an empty state, which the
    // rule on cboBox(0) refuses.
    for (QComboBox *list : lists)
        list->setCurrentIndex(-1);
}

// A box that becomes ticked unticks its partner: a standard box writes its
// time, an "Other" box empties the text for the user's own time.
void CasinoWindow::chkBox_Click(int index)
{
    if (!chkBox(index)->isChecked())
        return;
    for (const Pair &pair : kPairs) {
        if (index == pair.standard) {
            chkBox(pair.other)->setChecked(false);
            txtBox(pair.box)->setText(QString::fromLatin1(pair.text));
        } else if (index == pair.other) {
            // Ticking "Other" box 9, for example, unticks box 6, empties txtBox(20) and puts the
            // cursor there for the user's own check-in time.
            chkBox(pair.standard)->setChecked(false);
            txtBox(pair.box)->clear();
            txtBox(pair.box)->setFocus();
        }
    }
}

void CasinoWindow::cmdClear_Click()
{
    ClearForm(this);
}

CasinoInput CasinoWindow::readInputs() const
{
    CasinoInput input;
    for (int index = 0; index <= 25; ++index)
        input.texts << txtBox(index)->text();
    // A negative index means nothing is chosen, so it is read as empty text instead of the box's
    // current text.
    input.state1 = cboBox(0)->currentIndex() < 0 ? QString() : cboBox(0)->currentText();
    input.state2 = cboBox(1)->currentIndex() < 0 ? QString() : cboBox(1)->currentText();
    for (int index = 0; index < 12; ++index)
        input.ticked[index] = chkBox(index)->isChecked();
    return input;
}

bool CasinoWindow::ValidateCasino()
{
    const QList<EntryRules::Rule<CasinoInput>> rules = CasinoRules::rules(m_firstMessage);
    // firstBroken gives the index of the first failing rule in list order, or a negative number
    // when every rule passes.
    const int broken = EntryRules::firstBroken(rules, readInputs());
    if (broken < 0)
        return true;
    const EntryRules::Rule<CasinoInput> &rule = rules.at(broken);
    EntryRules::answer(this, {.message = rule.message, .control = rule.control, .icon = rule.icon});
    return false;
}

bool CasinoWindow::quietly(const std::function<void()> &step)
{
    return runGuarded(kQuiet, this, step);
}

void CasinoWindow::save(const QString &savedText, const std::function<bool(const CasinoInput &)> &write, bool asRead)
{
    CasinoInput input;
    EntrySave::Pattern pattern;
    pattern.validate = [this] { return ValidateCasino(); };
    pattern.confirm = EntrySave::question(QStringLiteral("Is everything correct? "), MsgBox::Answer::No);
    // The input is read here, just before the write, and the finish step later takes the stored
    // name from this same copy instead of reading the boxes again.
    pattern.write = [&] {
        input = readInputs();
        return write(input);
    };
    pattern.refused = asRead ? EntrySave::changedMeanwhile(notSaved(), EntrySave::ShownAgain::OnReopening) : notSaved();
    MsgBox::Box saved;
    saved.text = savedText;
    saved.icon = MsgBox::Icon::Information;
    pattern.saved = saved;
    // The lambdas capture locals by reference, so the pattern has to be run before save returns,
    // as it is below.
    pattern.finish = [this, &input] {
        CasinoDisplayName = TrimBlanks(input.texts.at(0));
        WindowRegistry::unload(this);
    };
    pattern.onError = kQuiet;
    // A run that ends in failure shows the same box as a refused write.
    if (EntrySave::run(pattern, this) == EntrySave::Result::Failed)
        MsgBox::show(notSaved());
}
