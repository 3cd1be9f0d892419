/*
 * Tips window logic, where the tip list and the current number live in file-scope globals shared
 * by every frmTips and kept after a close. g_window points at the loaded window, and the
 * constructor sets it before anything else. LoadTips appends the file and calls ShowNextTip, which
 * goes to DisplayCurrentTip and finds that window. closeEvent and done clear g_window, so a later
 * DisplayCurrentTip loads a new window through WindowRegistry. The static functions work with or
 * without a loaded window.
 */
#include "shell/frmTips.h"
#include "ui_frmTips.h"

#include "platform/Cursor.h"
#include "platform/Paths.h"
#include "shell/WindowRegistry.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

namespace {

// The run's tips.
QStringList g_tips;
// 1-based number of the tip shown; 0 means none yet.
int g_current = 0;

// The loaded window; set from the start of its load, so that the load's own
// first tip finds it.
QPointer<frmTips> g_window;

// The bulb is drawn in code at 40 by 40: a yellow round glass, a grey base and two thread lines.
QPixmap bulbPicture()
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.5));
    painter.setBrush(QColor(0xFF, 0xE0, 0x40));
    painter.drawEllipse(QRectF(8, 3, 24, 24));
    painter.setBrush(QColor(0xB0, 0xB0, 0xB0));
    painter.drawRect(QRectF(14, 26, 12, 8));
    painter.drawLine(QPointF(14, 30), QPointF(26, 30));
    painter.drawLine(QPointF(17, 37), QPointF(23, 37));
    return pixmap;
}

} // namespace

frmTips::frmTips(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmTips>())
{
    // Without this, the first tip's DisplayCurrentTip would find no window and ask the registry
    // for another one.
    g_window = this;
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());

    // Light grey window, white panel, buttons in the tool-tip colour.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(grey);
    setAutoFillBackground(true);
    QPalette white = ui->fraTip->palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->fraTip->setPalette(white);
    ui->fraTip->setAutoFillBackground(true);
    ui->imgTip->setPixmap(bulbPicture());
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setBold(true);
    for (QPushButton *button : {ui->cmdLastTip, ui->cmdOK, ui->cmdNextTip}) {
        QPalette colours = button->palette();
        colours.setColor(QPalette::Button, QGuiApplication::palette().color(QPalette::ToolTipBase));
        button->setPalette(colours);
        button->setAutoFillBackground(true);
        button->setFont(buttonFont);
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(ui->cmdNextTip, &QPushButton::clicked, this, &frmTips::cmdNextTip_Click);
    connect(ui->cmdLastTip, &QPushButton::clicked, this, &frmTips::cmdLastTip_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmTips::cmdOK_Click);

    Cursor::reset();
    // A missing file leaves the list unchanged and puts the not-found text on the label. An empty
    // file returns true but shows nothing, so the label keeps its designed text.
    if (!LoadTips(programTipFile()))
        showTip(notFoundText());
}

frmTips::~frmTips() = default;

// Closing unloads the window; the tips stay with the run.
void frmTips::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted() && g_window == this)
        g_window = nullptr;
}

void frmTips::done(int result)
{
    // done hides the dialog without a close event, so OK and Escape clear the pointer here.
    if (g_window == this)
        g_window = nullptr;
    QDialog::done(result);
}

QString frmTips::programTipFile()
{
    return QDir(Paths::shareDir()).filePath(QStringLiteral("utils/text/TIPOFDAY.TXT"));
}

QString frmTips::notFoundText()
{
    return QStringLiteral("The ") + QStringLiteral("TIPOFDAY.TXT")
           + QStringLiteral(" file was not found? \n\nThe file has either been deleted, renamed or moved to another folder. ");
}

bool frmTips::LoadTips(const QString &tipFile)
{
    if (tipFile.isEmpty() || !QFileInfo(tipFile).isFile())
        return false;
    QFile file(tipFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The whole file is read as UTF-8, and a leading byte-order mark is dropped.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // One tip per line; a line break at the very end opens no further tip.
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and "", and only that last empty entry goes; blank lines
    // inside the file stay as empty tips.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Appends rather than replaces, so a second load of a ten-line file leaves twenty entries.
    g_tips.append(lines);
    ShowNextTip();
    return true;
}

void frmTips::ShowNextTip()
{
    ++g_current;
    // With 3 tips, 3 becomes 4 and wraps to 1; with 300 tips, 255 becomes 256 and wraps to 1.
    if (g_current > g_tips.size() || g_current > MaxShownTips)
        g_current = 1;
    DisplayCurrentTip();
}

void frmTips::ShowPreviousTip()
{
    --g_current;
    // Stepping back from 1 goes to the last showable tip, min(list size, 255).
    if (g_current < 1)
        g_current = int(qMin<qsizetype>(g_tips.size(), MaxShownTips));
    DisplayCurrentTip();
}

void frmTips::DisplayCurrentTip()
{
    if (g_tips.isEmpty() || g_current < 1 || g_current > g_tips.size())
        return;
    frmTips *window = g_window;
    if (!window)
        window = qobject_cast<frmTips *>(WindowRegistry::load(QStringLiteral("frmTips")));
    if (window)
        window->showTip(g_tips.at(g_current - 1));
}

void frmTips::showTip(const QString &tip)
{
    ui->lblTipText->setText(tip);
}

void frmTips::cmdNextTip_Click()
{
    ShowNextTip();
}

void frmTips::cmdLastTip_Click()
{
    ShowPreviousTip();
}

void frmTips::cmdOK_Click()
{
    WindowRegistry::unload(this);
}

QStringList frmTips::tips()
{
    return g_tips;
}

int frmTips::currentTip()
{
    return g_current;
}

void frmTips::resetTips()
{
    g_tips.clear();
    g_current = 0;
}
