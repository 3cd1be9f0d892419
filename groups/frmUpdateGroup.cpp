#include "groups/frmUpdateGroup.h"
#include "ui_frmUpdateGroup.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "reports/PrintSheets.h"
#include "shared/ErrorLog.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/EntrySave.h"
#include "shell/FocusColours.h"
#include "shell/ListLoaders.h"
#include "shell/ListPages.h"
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "zelvo/DataComponent.h"

#include <QRegularExpression>

namespace {

// A list that cannot be read stays as far as it got; the window opens all the same.
const QString kLoadTitle = QStringLiteral("Update Group Load Procedure");

// The fields a row click copies, beside the key.
const QStringList kRowFields = {
    QStringLiteral("GroupName"), QStringLiteral("Contact"), QStringLiteral("Add1"), QStringLiteral("Add2"),
    QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zip"), QStringLiteral("AreaCode"),
    QStringLiteral("Phone1"), QStringLiteral("FAX"), QStringLiteral("Email"), QStringLiteral("URL"),
    QStringLiteral("TaxID"), QStringLiteral("Miles"), QStringLiteral("Agent"), QStringLiteral("TripType"),
    QStringLiteral("PrefDay"), QStringLiteral("PrefTime"), QStringLiteral("TransCoID"), QStringLiteral("Schedule"),
    QStringLiteral("InsExpires"), QStringLiteral("Notes"), QStringLiteral("Insurance"), QStringLiteral("W9"),
    QStringLiteral("IsCorp"), QStringLiteral("Active"), QStringLiteral("Junket"),
};

// What the telephone mask "###-###-####" can show.
bool fitsTheMask(const QString &telephone)
{
    static const QRegularExpression full(QStringLiteral("^\\d{3}-\\d{3}-\\d{4}$"));
    return full.match(telephone).hasMatch();
}

void setTextColour(QLineEdit *box, const QColor &colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

} // namespace

frmUpdateGroup::frmUpdateGroup(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmUpdateGroup>())
{
    ui->setupUi(this);
    EntryForm::nameIndexedControls(this);
    setObjectName(QStringLiteral("frmUpdateGroup"));

    const auto blue = [](QWidget *box) {
        return std::pair<QWidget *, EntryForm::Highlight>{box, {.label = box, .labelColour = FocusColours::Blue}};
    };
    EntryForm::setUp(this, {
        .font = arialFont(9, true),
        // Captions are boxes in the tool-tip colour, and so are the check and option boxes.
        .captionBoxes = {ui->lblBusCo, ui->lblContact, ui->lblAdd1, ui->lblAdd2, ui->lblCity, ui->lblState,
                         ui->lblZip, ui->lblPhone, ui->lblFax, ui->lblEmail, ui->lblURL, ui->lblTaxID, ui->lblMiles,
                         ui->lblAgent, ui->lblGroupType, ui->lblPreferences, ui->lblTripType, ui->lblPrefDay,
                         ui->lblPrefTime, ui->lblTransCo, ui->lblInsCaption, ui->lblSchedule, ui->lblNotes, chkBox(0),
                         chkBox(1), chkBox(2), chkBox(3), optButton(0), optButton(1)},
        .buttons = {ui->cmdSave, ui->cmdClear, ui->cmdExit},
        .buttonColour = QColor(),
        // The focused check or option box's caption blue; no Enter chain.
        .highlights = {blue(chkBox(0)), blue(chkBox(1)), blue(chkBox(2)), blue(chkBox(3)), blue(optButton(0)),
                       blue(optButton(1))},
    });
    // The city and ZIP code are stored in capitals, the e-mail and web
    // addresses in small letters, as the new group stores them.
    EntryForm::storedIn(txtBox(4), EntryForm::StoredCase::Capitals);
    EntryForm::storedIn(txtBox(5), EntryForm::StoredCase::Capitals);
    EntryForm::storedIn(txtBox(8), EntryForm::StoredCase::SmallLetters);
    EntryForm::storedIn(txtBox(9), EntryForm::StoredCase::SmallLetters);

    using L = ListViewFill;
    const auto column = [](const char *caption, int width, const char *field) {
        return L::Column{QString::fromLatin1(caption), width, Qt::AlignLeft, {QString::fromLatin1(field)}};
    };
    QList<L::Column> columns = {
        {QStringLiteral("GID"), 1440, Qt::AlignLeft, {QStringLiteral("GroupID")}, L::asKey()},
        column("Group Name", 3000, "GroupName"), column("Address", 1440, "Add1"), column("Address", 1440, "Add2"),
        column("City", 1440, "City"), column("State", 1440, "State"), column("Zip Code", 1440, "Zip"),
        {QStringLiteral("Telephone"), 1440, Qt::AlignLeft, {QStringLiteral("AreaCode"), QStringLiteral("Phone1")},
         L::joined(QStringLiteral("-"))},
        column("Fax Phone", 1440, "FAX"), column("Contact Name", 1440, "Contact"),
        column("Email Address", 1440, "Email"), column("Web Site URL", 1440, "URL"),
        column("Sales Agent", 1440, "Agent"), column("Schedule", 1440, "Schedule"), column("Notes", 1440, "Notes"),
        column("Insurance", 1440, "Insurance"), column("Offer Package", 1440, "Package"),
        column("Package Code", 1440, "PackageCode"), column("Tax Form", 1440, "W9"), column("Tax ID", 1440, "TaxID"),
        column("Preferred Time", 1440, "PrefTime"), column("Trip Type", 1440, "TripType"),
        column("Preferred Day", 1440, "PrefDay"), column("Inc", 1440, "IsCorp"),
        {QStringLiteral("Ins Expires"), 1440, Qt::AlignLeft, {QStringLiteral("InsExpires")}, L::asShortDate()},
        column("Transportation", 1440, "TransCo"), column("Junket", 1440, "Junket"),
        {QStringLiteral("Conf ID"), 1440, Qt::AlignLeft, {QStringLiteral("ConfNo")}, L::asKey()},
        {QStringLiteral("Active"), 1200, Qt::AlignHCenter, {QStringLiteral("Active")}},
        {QStringLiteral("Miles"), 800, Qt::AlignHCenter, {QStringLiteral("Miles")}, L::asNumber()},
        {QStringLiteral("No Show"), 1000, Qt::AlignHCenter, {QStringLiteral("NoShow")}},
        {QStringLiteral("TID"), 1000, Qt::AlignHCenter, {QStringLiteral("TransCoID")}, L::asKey()},
    };
    m_list = new ListViewFill(ui->lvBusCo, columns, ui->proBar);
    m_list->setKeyField(QStringLiteral("GroupID"));
    m_list->setKeptFields(kRowFields);

    ErrorHandler readError;
    readError.logTitle = QStringLiteral("Load Group List Procedure");
    readError.procedureName = QStringLiteral("LoadGroupList");
    // Every group is listed: on a large file they come a page at a time.
    m_pages = new ListPages(this, {
        .list = m_list,
        .source = ListPages::longList(DataComponent::LongList::GroupList),
        .readError = readError,
    });
    m_select = new ListSelect(this, {
        .list = m_list,
        .selection = ui->lblID,
        .read = [this] { return m_pages->firstPage(); },
        .emptyWarning = QStringLiteral("No Active Group records were found!  "),
        .readError = readError,
        .noSelection = QStringLiteral("No record has been selected!  \nClick on a record to select it.  "),
        .picked = [this] { lvBusCo_Click(); },
        .version = QStringLiteral("RowVersion"),
    });

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmUpdateGroup::cmdSave_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmUpdateGroup::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmUpdateGroup::cmdExit_Click);
    // A choice made from code runs the same handler as the user's.
    connect(cboBox(5), &QComboBox::currentIndexChanged, this, &frmUpdateGroup::companyPicked);
    for (int index : {0, 1, 2, 3})
        connect(chkBox(index), &QCheckBox::toggled, this, &frmUpdateGroup::chkBox_Click);
    ui->lblInsNotice->hide();
    setFocusProxy(ui->lvBusCo);

    Form_Load();
}

frmUpdateGroup::~frmUpdateGroup() = default;

QComboBox *frmUpdateGroup::cboBox(int index) const
{
    return EntryForm::indexed<QComboBox>(this, "cboBox", index);
}

QLineEdit *frmUpdateGroup::txtBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "txtBox", index);
}

QLineEdit *frmUpdateGroup::mskBox(int index) const
{
    return EntryForm::indexed<QLineEdit>(this, "mskBox", index);
}

QCheckBox *frmUpdateGroup::chkBox(int index) const
{
    return EntryForm::indexed<QCheckBox>(this, "chkBox", index);
}

QRadioButton *frmUpdateGroup::optButton(int index) const
{
    return EntryForm::indexed<QRadioButton>(this, "optButton", index);
}

// ---- Opening ----

// Hourglass, caption, a fresh DataAccess, the lists in their order, the
// groups. Every input empty, "Bus Group" chosen. The lists share one
// component, so a busy database is waited for once; a list that still
// cannot be read is logged and said in the common box, and the groups are
// not read after it (the group list's own failure is shown by its fill).
void frmUpdateGroup::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral("Update Group Records"));
    ErrorHandler onError;
    onError.logTitle = kLoadTitle;
    onError.wording = BoxWording::InTheCodeModule;
    onError.procedureName = QStringLiteral("Form_Load");
    const bool loaded = runGuarded(onError, this, [this] {
        CreateDataAccess();
        ListLoaders::LoadStates(cboBox(0));
        ListLoaders::LoadProvinces(cboBox(0));
        ListLoaders::LoadSchedules(cboBox(6));
        ListLoaders::LoadAgents(cboBox(1));
        cboBox(1)->model()->sort(0);
        ListLoaders::LoadTransCos(cboBox(5));
    });
    for (int index = 0; index <= 6; ++index)
        cboBox(index)->setCurrentIndex(-1);
    optButton(0)->setChecked(true);
    if (loaded)
        m_select->fill();
}

// ---- The row click ----

// The clicked group's stored values into the inputs, after every input was
// emptied, so nothing of the group shown before stays. A stored value that
// a list does not hold, or a telephone the mask cannot show, leaves its box
// empty.
void frmUpdateGroup::lvBusCo_Click()
{
    ClearForm(this);
    const auto text = [this](const QString &field) {
        const QVariant value = m_select->value(field);
        return value.isValid() ? value.toString() : QString();
    };
    txtBox(0)->setText(text(QStringLiteral("GroupName")));
    txtBox(1)->setText(text(QStringLiteral("Contact")));
    txtBox(2)->setText(text(QStringLiteral("Add1")));
    txtBox(3)->setText(text(QStringLiteral("Add2")));
    txtBox(4)->setText(text(QStringLiteral("City")));
    selectEntry(cboBox(0), text(QStringLiteral("State")));
    txtBox(5)->setText(text(QStringLiteral("Zip")));
    const QString telephone = text(QStringLiteral("AreaCode")) + QLatin1Char('-') + text(QStringLiteral("Phone1"));
    mskBox(0)->setText(fitsTheMask(telephone) ? telephone : QString());
    const QString fax = text(QStringLiteral("FAX"));
    mskBox(1)->setText(fitsTheMask(fax) ? fax : QString());
    txtBox(8)->setText(text(QStringLiteral("Email")));
    txtBox(9)->setText(text(QStringLiteral("URL")));

    const QString taxId = text(QStringLiteral("TaxID"));
    setTextColour(txtBox(10), taxId.toUpper() == QLatin1String("NO TAX NUMBER") ? EntryForm::Red
                                                                                   : FocusColours::Black);
    txtBox(10)->setText(taxId);
    txtBox(11)->setText(text(QStringLiteral("Miles")));
    selectEntry(cboBox(1), text(QStringLiteral("Agent")));
    selectEntry(cboBox(2), text(QStringLiteral("TripType")));
    selectEntry(cboBox(3), text(QStringLiteral("PrefDay")));
    selectEntry(cboBox(4), text(QStringLiteral("PrefTime")));

    // The company by its key (names may repeat); then the group's own
    // insurance end date replaces the company's.
    const QString transCoId = text(QStringLiteral("TransCoID"));
    int company = -1;
    for (int i = 0; i < cboBox(5)->count() && company < 0; ++i)
        if (cboBox(5)->itemData(i, ListLoaders::TransCoIdRole).toString() == transCoId)
            company = i;
    cboBox(5)->setCurrentIndex(company);
    selectEntry(cboBox(6), text(QStringLiteral("Schedule")));
    ui->rtBox->setPlainText(text(QStringLiteral("Notes")));
    setInsuranceExpiry(m_select->value(QStringLiteral("InsExpires")).toDate());

    chkBox(0)->setChecked(text(QStringLiteral("Insurance")) == QLatin1String("YES"));
    chkBox(1)->setChecked(text(QStringLiteral("W9")) == QLatin1String("YES"));
    chkBox(2)->setChecked(text(QStringLiteral("IsCorp")) == QLatin1String("YES"));
    chkBox(3)->setChecked(text(QStringLiteral("Active")) != QLatin1String("YES"));
    chkBox_Click();
    (text(QStringLiteral("Junket")) == QLatin1String("BUS") ? optButton(0) : optButton(1))->setChecked(true);

    Cursor::reset();
    txtBox(0)->setFocus();
    txtBox(0)->deselect();
    txtBox(0)->end(false);
}

void frmUpdateGroup::selectEntry(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The company's insurance end date becomes the group's.
void frmUpdateGroup::companyPicked()
{
    const int index = cboBox(5)->currentIndex();
    setInsuranceExpiry(index < 0 ? QDate() : cboBox(5)->itemData(index, ListLoaders::InsEndsRole).toDate());
}

// The date in lblInsExp, red when it has passed (today counts); the notice
// beside the notes while a selected group's insurance has expired or has
// no end date. The notes are not touched.
void frmUpdateGroup::setInsuranceExpiry(const QDate &expires)
{
    m_insExpires = expires;
    const bool expired = GroupUpdateRules::hasExpired(expires, Clock::today());
    ui->lblInsExp->setText(expires.isValid() ? ReportFormat::shortDate(expires) : QString());
    FocusColours::setForeColour(ui->lblInsExp, expired && expires.isValid() ? EntryForm::Red : FocusColours::Black);
    ui->lblInsNotice->setVisible(expired && !m_select->selected().isEmpty());
}

// Any check box: "Inactive / Reserve" red while checked.
void frmUpdateGroup::chkBox_Click()
{
    EntryForm::setCaptionColour(chkBox(3), chkBox(3)->isChecked() ? EntryForm::Red : FocusColours::Black);
}

// ---- Save ----

GroupUpdate frmUpdateGroup::readInputs() const
{
    GroupUpdate u;
    u.groupId = m_select->selected();
    u.groupName = txtBox(0)->text();
    u.contact = txtBox(1)->text();
    u.add1 = txtBox(2)->text();
    u.add2 = txtBox(3)->text();
    u.city = txtBox(4)->text();
    u.zip = txtBox(5)->text();
    u.email = txtBox(8)->text();
    u.url = txtBox(9)->text();
    u.taxId = txtBox(10)->text();
    u.miles = txtBox(11)->text();
    const auto phone = [](const QLineEdit *box) {
        return GroupUpdate::Phone{EntryForm::maskedText(box), EntryForm::typedCount(box), box->isModified()};
    };
    u.telephone = phone(mskBox(0));
    u.storedAreaCode = m_select->value(QStringLiteral("AreaCode"));
    u.storedPhone1 = m_select->value(QStringLiteral("Phone1")).toString();
    u.fax = phone(mskBox(1));
    u.storedFax = m_select->value(QStringLiteral("FAX")).toString();
    u.state = cboBox(0)->currentText();
    u.agent = cboBox(1)->currentText();
    u.tripType = cboBox(2)->currentText();
    u.prefDay = cboBox(3)->currentText();
    u.prefTime = cboBox(4)->currentText();
    const int company = cboBox(5)->currentIndex();
    u.transCo = cboBox(5)->currentText();
    u.transCoId = company < 0 ? QString() : cboBox(5)->itemData(company, ListLoaders::TransCoIdRole).toString();
    u.schedule = cboBox(6)->currentText();
    u.insExpires = m_insExpires;
    u.insuranceCurrent = chkBox(0)->isChecked();
    u.taxFormOnFile = chkBox(1)->isChecked();
    u.incorporated = chkBox(2)->isChecked();
    u.inactive = chkBox(3)->isChecked();
    u.bus = optButton(0)->isChecked();
    u.notes = ui->rtBox->toPlainText();
    u.today = Clock::today();
    return u;
}

// The text boxes trimmed (they keep the result), then the rules.
bool frmUpdateGroup::ValidateGroupUpdate()
{
    HourglassGuard hourglass;
    TrimTextBoxes(this);
    return EntryRules::validate(this, GroupUpdateRules::rules(), readInputs());
}

bool frmUpdateGroup::writeGroup()
{
    const GroupUpdateRecord record = groupUpdateRecord(readInputs());
    return dataAccess().UpdateGroup(record.cells, record.notes, record.insExpires, record.miles, record.areaCode,
                                    record.tripsPerYear, m_select->pickedVersion());
}

ErrorHandler frmUpdateGroup::saveHandler() const
{
    ErrorHandler handler;
    handler.wording = BoxWording::SeeTheModule;
    handler.procedureName = QStringLiteral("cmdSave");
    return handler;
}

void frmUpdateGroup::cmdSave_Click()
{
    Cursor::reset();
    if (!m_select->hasSelection())
        return;
    const QString groupId = m_select->selected();
    EntrySave::Pattern save;
    save.confirm = EntrySave::question(QStringLiteral("Is all the information correct?   "), MsgBox::Answer::Yes);
    save.confirmBeforeValidation = true;
    save.validate = [this] { return ValidateGroupUpdate(); };
    save.write = [this] { return writeGroup(); };
    save.refused = EntrySave::changedMeanwhile(EntrySave::warning(QStringLiteral("This transaction was canceled! ")));
    save.offerPrint = EntrySave::question(QStringLiteral("Record Saved\n\nPrint the updated data sheet? "),
                                          MsgBox::Answer::No);
    save.print = [groupId] { PrintSheets::printGroupUpdateSheet(groupId); };
    save.offerAnother = EntrySave::question(QStringLiteral("Update another record? "), MsgBox::Answer::No);
    save.another = [this] {
        cmdClear_Click();
        m_select->fill();
    };
    save.finish = [this] { WindowRegistry::unload(this); };
    save.onError = saveHandler();
    // A group changed or removed meanwhile: the inputs stay, the list is read again.
    if (EntrySave::run(save, this) == EntrySave::Result::Refused)
        m_select->afterRefusal();
}

// ---- Clear, Exit ----

// Every input, the expiry and the selection emptied; the list stays.
void frmUpdateGroup::cmdClear_Click()
{
    ClearForm(this);
    m_select->clearSelection();
    chkBox_Click();
    setInsuranceExpiry(QDate());
    ui->rtBox->clear();
    ui->lvBusCo->setFocus();
}

void frmUpdateGroup::cmdExit_Click()
{
    m_select->exit();
}
