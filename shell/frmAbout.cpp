/*
 * Builds the about box: a fixed-size white dialog centred on the primary screen, showing the
 * product name, version, description and support address from the build constants. Two drawn
 * corner pictures and set fonts and colours dress the labels. The text box holds the legal notice
 * read from the share folder, with {company} replaced. The constructor uses the static helpers
 * versionText and legalNoticeFile, and done resets the pointer whenever the dialog ends through
 * accept or reject.
 */
#include "shell/frmAbout.h"
#include "ui_frmAbout.h"

#include "platform/Cursor.h"
#include "platform/Paths.h"
#include "shared/modShared.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

// Works on a copy of the widget's palette and changes only WindowText, so every other colour role
// stays as the widget had it.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A corner picture: a playing card with a coach wheel on it.
QPixmap cornerPicture(bool mirrored)
{
    // The origin moves to the pixmap's centre (24, 24) so the tilt turns the card about its
    // middle; mirrored swaps the tilt from -12 to +12 degrees.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(24, 24);
    painter.rotate(mirrored ? 12 : -12);
    painter.setPen(QPen(QColor(0x00, 0x60, 0x00), 1.5));
    painter.setBrush(QColor(0xF4, 0xFF, 0xF4));
    painter.drawRoundedRect(QRectF(-15, -21, 30, 42), 4, 4);
    painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), 9, 9);
    // Four lines through the centre, at 0, 45, 90 and 135 degrees, make eight spokes; save and
    // restore keep each turn from adding to the next.
    for (int spoke = 0; spoke < 4; ++spoke) {
        painter.save();
        painter.rotate(spoke * 45);
        painter.drawLine(QPointF(-9, 0), QPointF(9, 0));
        painter.restore();
    }
    return pixmap;
}

} // namespace

frmAbout::frmAbout(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    // Fixed border, no buttons on the title bar, white, centred on the screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // Runs after setupUi, so the fixed size is the one the form file laid out.
    setFixedSize(size());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // With no primary screen the dialog keeps its position; otherwise the window's centre is put
    // on the centre of the screen's free area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ui->picLeft->setPixmap(cornerPicture(false));
    ui->picRight->setPixmap(cornerPicture(true));
    ui->lblTitle->setFont(titleFont(18));
    setTextColour(ui->lblTitle, QColor(0x00, 0x00, 0xFF));
    ui->lblVersion->setFont(arialFont(9, true));
    setTextColour(ui->lblVersion, QColor(0x00, 0x80, 0x00));
    ui->lblDescription->setFont(arialFont(9, true));
    ui->lblSupport->setFont(arialFont(9, true));
    setTextColour(ui->lblSupport, QColor(0x00, 0x00, 0xFF));
    ui->cmdOK->setFont(arialFont(11.25, true));

    connect(ui->cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // The load.
    Cursor::reset();
    ui->lblTitle->setText(QStringLiteral(ORVANTA_PRODUCT));
    ui->lblVersion->setText(versionText(ORVANTA_VERSION_MAJOR, ORVANTA_VERSION_MINOR, ORVANTA_VERSION_PATCH));
    ui->lblDescription->setText(QStringLiteral("A Tour Group tracking system for casinos and racinos"));
    ui->lblSupport->setText(QStringLiteral("Email: ") + QStringLiteral(ORVANTA_SUPPORT_EMAIL));
    QFile notice(legalNoticeFile());
    // If the notice cannot be opened, the text box keeps what the form file gave it.
    if (notice.open(QIODevice::ReadOnly))
        ui->rtBox->setPlainText(QString::fromUtf8(notice.readAll())
                                    .replace(QStringLiteral("{company}"), QStringLiteral(ORVANTA_COMPANY)));
}

frmAbout::~frmAbout() = default;

QString frmAbout::versionText(int major, int minor, int revision)
{
    // The minor number always gets a literal "0" in front of it: 3, 12, 1 gives "Version 3.012.1".
    return QStringLiteral("Version ") + QString::number(major) + QStringLiteral(".0") + QString::number(minor)
           + QLatin1Char('.') + QString::number(revision);
}

QString frmAbout::legalNoticeFile()
{
    return QDir(Paths::shareDir()).filePath(QStringLiteral("utils/text/LEGAL.TXT"));
}

// OK, Enter and Esc all close the box; closing resets the pointer.
void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::done(int result)
{
    // Runs for accept (the OK button) and reject alike, before the base class closes the dialog.
    Cursor::reset();
    QDialog::done(result);
}
