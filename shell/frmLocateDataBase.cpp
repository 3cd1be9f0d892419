/*
 * Lets the user browse to the folder that holds the database. A place list, a folder list and a
 * file list of *.mdb files make up the browser. m_places, m_placeIndex and m_folder are the shared
 * state: drvDataBase_Change and dirDataBase_Change move them, then refill both lists through
 * fillFolders and fillFiles. cmdOK_Click checks the folder, rewrites the settings file, makes the
 * chosen folder current and ends through unload. closeEvent ends through unload too, so the result
 * always follows m_located.
 */
#include "shell/frmLocateDataBase.h"
#include "ui_frmLocateDataBase.h"

#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shell/EntryForm.h"
#include "shell/modMain.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

namespace {

void setPointSize(QWidget *widget, qreal points)
{
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

// A hand whose index finger points to the right, at the file box.
QPixmap pointingHand()
{
    // The drawing order matters: the palm is drawn after the folded fingers and covers their left
    // ends, and the cuff is drawn last, against the palm's left edge.
    QPixmap pixmap(138, 62);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2.5));
    p.setBrush(QColor(0xF5, 0xD0, 0xA9));
    p.drawRoundedRect(QRectF(58, 14, 76, 14), 7, 7);      // index finger
    for (int i = 0; i < 3; ++i)                             // folded fingers
        p.drawRoundedRect(QRectF(50, 26 + i * 10, 30, 11), 5, 5);
    p.drawRoundedRect(QRectF(18, 10, 46, 46), 10, 10);     // palm
    QPainterPath thumb;
    thumb.moveTo(40, 12);
    thumb.cubicTo(48, 2, 62, 4, 70, 14);
    p.drawPath(thumb);
    p.setBrush(QColor(0x40, 0x60, 0xC0));
    p.drawRect(QRectF(2, 14, 16, 38));                     // cuff
    return pixmap;
}

// Shown by cmdOK_Click when DatabaseFileIn finds nothing in the open folder; it is converted as
// Latin-1 there.
const char kNotInFolder[] = "The database is not in the folder you selected!  \n\n"
                            "You must see the zelvo.mdb file in Box #3\n\n"
                            "Click OK to restart Orvanta and try again. ";

} // namespace

frmLocateDataBase::frmLocateDataBase(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::frmLocateDataBase>())
{
    HourglassGuard hourglass;
    ui->setupUi(this);
    setFixedSize(size());
    setWindowTitle(MsgBox::appTitle());

    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);
    setPointSize(this, 9.75);
    setPointSize(ui->Label1, 12);
    for (QWidget *label : {ui->Label2, ui->Label3, ui->Label4})
        setPointSize(label, 11.25);
    // Label1 takes the style's tooltip background and text colours in place of the silver window
    // colours.
    QPalette tip = ui->Label1->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    ui->Label1->setPalette(tip);
    ui->imgHand->setPixmap(pointingHand());
    // Stays hidden until the file box's zelvo.mdb entry is clicked; see filDataBase_Click.
    ui->imgHand->setVisible(false);
    EntryForm::nameBoxesByCaptions(this);

    m_located = false;
    m_places = databasePlaces();
    // The boxes start at the current folder.
    m_folder = QDir::cleanPath(QDir::currentPath());
    // When the current folder's place is not among the listed places, it is appended both to the
    // combo box and to m_places. This keeps combo index i and m_places index i the same place,
    // which drvDataBase_Change relies on.
    const DatabasePlace start = placeOf(m_folder);
    for (const DatabasePlace &place : m_places)
        ui->drvDataBase->addItem(place.entry, place.root);
    m_placeIndex = ui->drvDataBase->findData(start.root);
    if (m_placeIndex < 0) {
        ui->drvDataBase->addItem(start.entry, start.root);
        m_places.append(start);
        m_placeIndex = ui->drvDataBase->count() - 1;
    }
    ui->drvDataBase->setCurrentIndex(m_placeIndex);
    // Must follow setting m_placeIndex, because fillFolders reads the place's root from m_places
    // at that index.
    fillFolders();
    fillFiles();

    // activated fires only on the user's choice, not on setCurrentIndex, so the revert in
    // drvDataBase_Change does not call it again.
    connect(ui->drvDataBase, &QComboBox::activated, this, &frmLocateDataBase::drvDataBase_Change);
    // Double-click or Enter opens the folder whose full path the item stores under Qt::UserRole.
    connect(ui->dirDataBase, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { dirDataBase_Change(item->data(Qt::UserRole).toString()); });
    connect(ui->dirDataBase, &QListWidget::itemClicked, this, [this] { dirDataBase_Click(); });
    connect(ui->filDataBase, &QListWidget::itemClicked, this, &frmLocateDataBase::filDataBase_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmLocateDataBase::cmdOK_Click);
}

frmLocateDataBase::~frmLocateDataBase() = default;

QString frmLocateDataBase::databaseFile() const
{
    return m_located ? DatabaseFileIn(m_chosenFolder) : QString();
}

void frmLocateDataBase::drvDataBase_Change(int index)
{
    // An index outside m_places (such as -1) is ignored.
    if (index < 0 || index >= m_places.size())
        return;
    HourglassGuard hourglass;
    const QString root = QDir::cleanPath(m_places.at(index).root);
    const QFileInfo info(root);
    // A folder must be a readable, searchable directory for its contents to be listed.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        // A place that cannot be opened: keep the previous one.
        ui->drvDataBase->setCurrentIndex(m_placeIndex);
        return;
    }
    m_placeIndex = index;
    dirDataBase_Change(root);
}

void frmLocateDataBase::dirDataBase_Change(const QString &path)
{
    HourglassGuard hourglass;
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return; // a folder that cannot be opened: the boxes stay as they are
    // The path is stored absolute and cleaned, so fillFolders can compare it exactly with the
    // place's root and with its parents.
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    fillFolders();
    fillFiles();
}

void frmLocateDataBase::dirDataBase_Click()
{
    // A single click only refreshes the file box; it keeps its folder.
    fillFiles();
}

void frmLocateDataBase::filDataBase_Click(QListWidgetItem *item)
{
    // The name is compared case-insensitively; any other file, or a null item, hides the hand.
    ui->imgHand->setVisible(item && item->text().toLower() == QStringLiteral("zelvo.mdb"));
}

void frmLocateDataBase::fillFolders()
{
    QListWidget *box = ui->dirDataBase;
    box->clear();
    // value, unlike at, yields a default-constructed place rather than failing when m_placeIndex
    // is out of range.
    const QString root = QDir::cleanPath(m_places.value(m_placeIndex).root);

    // The open folders from the place's root down to the current one.
    QStringList chain;
    // Walks up from the open folder. For root /home/user and folder /home/user/data/orv the chain
    // becomes /home/user, /home/user/data, /home/user/data/orv. A folder outside the root stops at
    // the filesystem top, where a path is its own parent.
    for (QString path = m_folder;;) {
        chain.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (path == root || parent == path)
            break;
        path = parent;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString path = chain.at(depth);
        // The root row shows its full path; deeper rows show only the name, indented two spaces
        // per level (depth 2 gives four spaces).
        const QString name = depth == 0 ? path : QFileInfo(path).fileName();
        auto *item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, box);
        item->setData(Qt::UserRole, path);
        item->setToolTip(path);
        if (path == m_folder)
            box->setCurrentItem(item);
    }
    // Subfolders sit one level below the last chain entry: a chain of three gives six spaces.
    // Hidden folders are listed, sorted without regard to case.
    const QString indent(chain.size() * 2, QLatin1Char(' '));
    const QFileInfoList children = QDir(m_folder).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &child : children) {
        auto *item = new QListWidgetItem(closed, indent + child.fileName(), box);
        item->setData(Qt::UserRole, QDir::cleanPath(child.absoluteFilePath()));
        item->setToolTip(item->data(Qt::UserRole).toString());
    }
}

void frmLocateDataBase::fillFiles()
{
    QListWidget *box = ui->filDataBase;
    box->clear();
    // QDir name filters ignore case by default, so "DATA.MDB" is listed too.
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.mdb")},
                                                       QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    box->addItems(files);
}

void frmLocateDataBase::writeSettings()
{
    QDir::setCurrent(ProgramFolder());
    // The drive saved is the combo box's shown text, not the place's root path.
    m_chosenDrive = ui->drvDataBase->currentText();
    m_chosenFolder = m_folder;
    SettingsFile::write(m_chosenDrive, m_chosenFolder);
}

void frmLocateDataBase::cmdOK_Click()
{
    // With no database in the folder, the program folder is made current and the dialog ends
    // rejected.
    if (DatabaseFileIn(m_folder).isEmpty()) {
        MsgBox::ok(QString::fromLatin1(kNotInFolder), MsgBox::Icon::Critical);
        QDir::setCurrent(ProgramFolder());
        m_located = false;
        unload();
        return;
    }
    HourglassGuard hourglass;
    try {
        // A failed removal is raised as PathFileAccess. That error or FileNotFound, from the
        // removal or the first write, leads to exactly one more write. Any other AppError, or a
        // failing second write, reaches the outer handlers.
        try {
            if (!SettingsFile::remove())
                throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("Path/File access error"));
            writeSettings();
        } catch (const AppError &error) {
            // A file that could not be deleted or written is written once more.
            if (error.number() != ErrorNumber::FileNotFound && error.number() != ErrorNumber::PathFileAccess)
                throw;
            writeSettings();
        }
    } catch (const AppError &error) {
        // Nothing written: the window stays open and the user may try again.
        ErrorLog::writeEntry(QStringLiteral("Locate Database Procedure"), error.number(), error.description());
        return;
    } catch (const std::exception &error) {
        ErrorLog::writeEntry(QStringLiteral("Locate Database Procedure"), 0, QString::fromLocal8Bit(error.what()));
        return;
    }
    // The chosen folder becomes current only once the settings are written.
    QDir::setCurrent(m_chosenFolder);
    hourglass.release();
    m_located = true;
    unload();
}

void frmLocateDataBase::unload()
{
    // Marks the unload so that a closeEvent arriving afterwards does not call done a second time.
    m_unloading = true;
    done(m_located ? QDialog::Accepted : QDialog::Rejected);
}

void frmLocateDataBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Recentred on each show, on the screen the dialog is on; with no screen the position is kept.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmLocateDataBase::closeEvent(QCloseEvent *event)
{
    // The window's close command: the program ends unless the database
    // has been located.
    event->accept();
    // Closing from the title bar ends the dialog like any other unload: rejected unless already
    // located.
    if (!m_unloading)
        unload();
}

// Because Escape never reaches QDialog::reject, the only ways out are the button and the close
// command, and both go through unload.
void frmLocateDataBase::reject()
{
    // Escape does nothing; the window is left through its button.
}
