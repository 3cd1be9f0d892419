/*
 * Looks up places by ZIP code prefix or by city name and shows them in the combo box; picking an
 * entry copies its last five characters into the ZIP box. The constructor styles the window, wires
 * the buttons and calls Form_Load, which creates the data access the searches query. cmdZip_Click
 * checks the typed prefix before FindZip runs, and cmdCity_Click trims the city and clears both
 * boxes before FindCity runs. Both searches fill the combo box with the progress bar and select
 * the first entry, whose index change fills the ZIP box.
 */
#include "groups/frmZipLookUp.h"
#include "ui_frmZipLookUp.h"

#include "groups/ZipSearch.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "platform/UrlOpener.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/FocusColours.h"
#include "shell/WindowRegistry.h"
#include "version.h"
#include "zelvo/DataComponent.h"

#include <QAccessibleWidget>
#include <QStyle>
#include <QUrl>

namespace {

// Screen readers announce the lookup as the separate dialog it is (a plain
// top-level widget would be read out as a "filler").
QAccessibleInterface *lookupAccessible(const QString &, QObject *object)
{
    // Any other object gets nullptr, which leaves it to the other installed factories and the
    // default interfaces.
    if (auto *window = qobject_cast<frmZipLookUp *>(object))
        return new QAccessibleWidget(window, QAccessible::Dialog);
    return nullptr;
}

// A search that cannot read the database has found nothing (and is logged).
const QString kSearchTitle = QStringLiteral("Zip LookUp Procedure");
const QString kBadZip = QStringLiteral("ZIP Code field must contain 3 to 5 NUMBERS for Zip LookUp! ");

} // namespace

frmZipLookUp::frmZipLookUp(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmZipLookUp>())
{
    // The function-local static runs the install once per process, so opening a second lookup
    // window does not register the factory again.
    static const bool accessible = [] {
        QAccessible::installFactory(lookupAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmZipLookUp"));
    // Qt::Window makes this a top-level window even though it has a parent, so it stays modeless
    // while showEvent can still centre it on the parent.
    setWindowFlags(Qt::Window);
    EntryForm::fixedSingleBorder(this);

    setFont(arialFont(8.25));
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(back);
    setAutoFillBackground(true);

    QFont title(QStringLiteral("MS Sans Serif"));
    title.setPointSizeF(9.75);
    title.setBold(true);
    ui->Label1->setFont(title);
    QPalette banner = ui->Label1->palette();
    banner.setColor(QPalette::Window, QColor(0x00, 0x00, 0xC0));
    banner.setColor(QPalette::WindowText, Qt::white);
    ui->Label1->setPalette(banner);
    ui->Label1->setAutoFillBackground(true);
    ui->cmdUSPS->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    ui->cmdUSPS->setIconSize(QSize(32, 32));
    // NoInsert keeps a typed city out of the list, so the drop-down holds only what a search
    // returned.
    ui->cboBox->setInsertPolicy(QComboBox::NoInsert);

    // Buttons rest in the tool-tip colour and turn green with the focus; the
    // box with the focus makes its search button the default one.
    const QColor rest = palette().color(QPalette::ToolTipBase);
    FocusColours::colourButtons({ui->cmdClear, ui->cmdExit, ui->cmdUSPS}, rest);
    FocusColours::setBackColour(ui->cmdZip, rest);
    FocusColours::setBackColour(ui->cmdCity, rest);
    EntryForm::highlightOnFocus(ui->txtBox,
                                {.buttons = {ui->cmdZip}, .buttonColour = rest, .defaultButton = ui->cmdZip});
    EntryForm::highlightOnFocus(ui->cboBox,
                                {.buttons = {ui->cmdCity}, .buttonColour = rest, .defaultButton = ui->cmdCity});
    // Enter presses whichever button is the default at that moment, which the focus highlighting
    // above switches between cmdZip and cmdCity.
    FocusColours::enterPressesDefault(this);

    connect(ui->cmdZip, &QPushButton::clicked, this, &frmZipLookUp::cmdZip_Click);
    connect(ui->cmdCity, &QPushButton::clicked, this, &frmZipLookUp::cmdCity_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmZipLookUp::cmdClear_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmZipLookUp::cmdExit_Click);
    connect(ui->cmdUSPS, &QPushButton::clicked, this, &frmZipLookUp::cmdUSPS_Click);
    connect(ui->cboBox, &QComboBox::currentIndexChanged, this, &frmZipLookUp::cboBox_Click);
    setFocusProxy(ui->txtBox);

    Form_Load();
}

frmZipLookUp::~frmZipLookUp() = default;

// Caption and a fresh DataAccess; the ZIP search is the default button.
void frmZipLookUp::Form_Load()
{
    HourglassGuard hourglass;
    setWindowTitle(QStringLiteral(" Locara v1.2"));
    // A failure here is swallowed without a message, so the window still opens.
    try {
        CreateDataAccess();
    } catch (const AppError &) {
    }
    EntryForm::makeDefault(ui->cmdZip);
}

// Centred on the main window when it first shows.
void frmZipLookUp::showEvent(QShowEvent *event)
{
    // m_placed limits centring to the first show, so a window the user has moved is not pulled
    // back when it is shown again.
    if (!m_placed && parentWidget()) {
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
        m_placed = true;
    }
    QWidget::showEvent(event);
}

void frmZipLookUp::cmdZip_Click()
{
    HourglassGuard hourglass;
    const QString typed = ui->txtBox->text();
    // The length check uses the trimmed text, so " 12" (two characters once trimmed) empties the
    // old results, while isZipPrefix is given the untrimmed text.
    const QString zip = TrimBlanks(typed);
    if (zip.size() < 3)
        ui->cboBox->clear();
    if (!ZipSearch::isZipPrefix(typed)) {
        // The hourglass is released before the message box, so the user answers with the normal
        // pointer.
        hourglass.release();
        MsgBox::ok(kBadZip, MsgBox::Icon::Exclamation);
        ui->txtBox->setFocus();
        return;
    }
    FindZip(zip);
}

void frmZipLookUp::FindZip(const QString &zip)
{
    HourglassGuard hourglass;
    // Clearing first means a failed search leaves the box empty; the index change to -1 this
    // causes is ignored by cboBox_Click.
    ui->cboBox->clear();
    ui->cboBox->clearEditText();
    RowSet rows = rowsOrNone(kSearchTitle, [&zip] { return dataAccess().FindCityByZip(zip); });
    if (rows.isEmpty()) {
        hourglass.release();
        MsgBox::ok(QStringLiteral("Zip Code: ") + zip + QStringLiteral(" was NOT found!  "),
                   MsgBox::Icon::Exclamation);
        ui->txtBox->setFocus();
        return;
    }
    ZipSearch::fillEntries(ui->cboBox, ui->proBar, rows);
    // Selecting entry 0 emits currentIndexChanged, so cboBox_Click copies that entry's ZIP into
    // txtBox straight away.
    ui->cboBox->setCurrentIndex(0);
}

void frmZipLookUp::cmdCity_Click()
{
    HourglassGuard hourglass;
    QString city = TrimBlanks(ui->cboBox->currentText());
    if (city.isEmpty()) {
        hourglass.release();
        MsgBox::ok(QStringLiteral("Enter a city name and try again. "), MsgBox::Icon::Exclamation);
        ui->cboBox->setFocus();
        return;
    }
    TextBeforeComma(city);
    ui->cboBox->clear();
    ui->cboBox->clearEditText();
    // The ZIP box is emptied here, so no earlier ZIP is left beside the new city's results.
    ui->txtBox->clear();
    FindCity(city);
}

void frmZipLookUp::FindCity(const QString &city)
{
    HourglassGuard hourglass;
    RowSet rows = rowsOrNone(kSearchTitle, [&city] { return dataAccess().FindZipByCity(city); });
    if (rows.isEmpty()) {
        hourglass.release();
        // The city is shown in capitals, whatever case it was typed in.
        MsgBox::ok(QStringLiteral("No city name like: ") + city.toUpper() + QStringLiteral(" was found!  "),
                   MsgBox::Icon::Exclamation);
        ui->cboBox->clearEditText();
        ui->txtBox->clear();
        return;
    }
    ZipSearch::fillEntries(ui->cboBox, ui->proBar, rows);
    ui->cboBox->setCurrentIndex(0);
}

// A chosen entry's ZIP code, its last five characters, into the ZIP box.
void frmZipLookUp::cboBox_Click(int index)
{
    // Index -1 comes from clearing the box and is skipped; an entry ending in 12345 puts 12345 in
    // the box, and an entry shorter than five characters is copied whole.
    if (index >= 0)
        ui->txtBox->setText(ui->cboBox->itemText(index).right(5));
}

void frmZipLookUp::cmdClear_Click()
{
    ui->cboBox->clear();
    ui->cboBox->clearEditText();
    ui->txtBox->clear();
    ui->txtBox->setFocus();
    // The default button goes back to cmdZip because the focus returns to the ZIP box.
    EntryForm::makeDefault(ui->cmdZip);
    ui->proBar->setValue(0);
}

void frmZipLookUp::cmdExit_Click()
{
    WindowRegistry::unload(this);
}

// The postal service's ZIP+4 page in the browser, after the user says the
// computer is online.
void frmZipLookUp::cmdUSPS_Click()
{
    const QString question = QStringLiteral("This will connect  you to the USPS Web Site\n"
                                            "where you can do a search for Zip Codes that\n"
                                            "are new and are not included in the Locara \n"
                                            "database.  You must have a connection to the \n"
                                            "Internet to use this option. \n"
                                            "\n"
                                            "Are you connected to the Internet?");
    // Any answer other than Yes returns before the address is built or opened.
    if (MsgBox::ask(question, MsgBox::Buttons::YesNo, MsgBox::Icon::Question, 2) != MsgBox::Answer::Yes)
        return;
    const QUrl page(QStringLiteral(ORVANTA_URL_ZIP4));
    // An invalid or empty address and a failed open all end in the same message.
    if (!page.isValid() || page.isEmpty() || !UrlOpener::open(page))
        MsgBox::ok(QStringLiteral("Unable to connect to the USPS Web Site at this time. "), MsgBox::Icon::Exclamation);
}
