/*
 * Sets up the start-up splash and runs it: the constructor builds a fixed-size white frameless
 * window with the progress row and status label hidden, and Form_Load fills in product and
 * version, shows the bar centred, steps it through RunStartupProgress, then waits in waitForStep.
 * showWhileRunning has to come before Form_Load, because waitForStep only waits on the step it
 * stored. A failure in the load is logged, shown in a message box and ends the program through
 * ShutDown. Keys do nothing, and the only close the window accepts is the one Form_Unload starts,
 * which it marks in m_unloading.
 */
#include "shell/frmSplash.h"
#include "ui_frmSplash.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/MessageBox.h"
#include "shared/ErrorLog.h"
#include "shared/modShared.h"
#include "shell/modMain.h"
#include "version.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <qdrawutil.h>

namespace {

// Must stay even: the loop steps by two, so an odd maximum would never be reached and the bar
// would stop short of full.
constexpr int kLastValue = 18;

void setPointSize(QWidget *widget, qreal points)
{
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

// Runs one step whose failure changes nothing.
template<typename Step>
void skipFailure(Step step)
{
    // Only std::exception is swallowed; anything else thrown still leaves the step and its caller.
    try {
        step();
    } catch (const std::exception &) {
    }
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      ui(std::make_unique<Ui::frmSplash>())
{
    ui->setupUi(this);
    // Locks the window to the size the form was designed at.
    setFixedSize(size());
    QPalette white = palette();
    white.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    setPalette(white);
    setAutoFillBackground(true);
    ui->lblProduct->setFont(titleFont(21.75));
    setPointSize(ui->lblVersion, 9.75);
    ui->lblProgress->setVisible(false);
    ui->ProBar->setVisible(false);
    ui->lblStatus->setVisible(false);
    // The status label hides itself when the worker step ends, whether or not Form_Load is waiting
    // at that moment.
    connect(&m_stepWatch, &QFutureWatcher<void>::finished, ui->lblStatus, &QLabel::hide);
}

frmSplash::~frmSplash() = default;

QString frmSplash::versionText()
{
    // The 0 before the minor number is literal text, not padding: major 3, minor 0, patch 10 give
    // "v 3.00.10".
    return QStringLiteral("v %1.0%2.%3").arg(ORVANTA_VERSION_MAJOR).arg(ORVANTA_VERSION_MINOR).arg(ORVANTA_VERSION_PATCH);
}

void frmSplash::showWhileRunning(const QFuture<void> &step, const QString &message)
{
    m_step = step;
    ui->lblStatus->setText(message);
    // The message appears only while the step is still running.
    ui->lblStatus->setVisible(!step.isFinished());
    m_stepWatch.setFuture(step);
}

bool frmSplash::Form_Load()
{
    // On success the hourglass stays until Form_Unload resets it; the failure branch resets it
    // itself.
    Cursor::hourglass();
    try {
        ui->lblProduct->setText(MsgBox::appTitle());
        ui->lblVersion->setText(versionText());
        ui->lblVersion->adjustSize();

        // The error log starts afresh at every start on a Tuesday.
        if (Clock::today().dayOfWeek() == Qt::Tuesday)
            PurgeErrorLog();

        ui->lblProgress->setText(QStringLiteral("Initializing:"));
        // Needs the caption set first, since it measures that text.
        fitProgressLabel();
        ui->lblProgress->setVisible(true);
        ui->ProBar->setVisible(true);

        // Centres on the window's own screen; with no screen the position is left unchanged.
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        show();
        raise();
        RunStartupProgress();
        waitForStep();
        return true;
    } catch (const std::exception &failure) {
        // An AppError keeps its number; any other exception is reported as number 0 with its
        // what() text.
        const AppError error = [&failure] {
            if (const auto *app = dynamic_cast<const AppError *>(&failure))
                return *app;
            return AppError(0, QString::fromLocal8Bit(failure.what()));
        }();
        ErrorLog::writeEntry(QStringLiteral("Splash Screen Load Procedure"), error.number(), error.description());
        Cursor::reset();
        MsgBox::ok(QStringLiteral("ERROR NO: ") + QString::number(error.number()) + QStringLiteral("\n\n")
                       + error.description() + QStringLiteral("\n") + QStringLiteral("In the Splash Screen code module ")
                       + QStringLiteral("\n") + QStringLiteral("Form Load Procedure "),
                   MsgBox::Icon::Critical);
        ShutDown();
        return false;
    }
}

void frmSplash::RunStartupProgress()
{
    skipFailure([this] { ui->ProBar->setRange(0, kLastValue); });
    // 0, 2, 4, ..., 18: ten values with a wait for the next second between
    // each two, so the splash stays about nine seconds on any machine.
    for (int n = 0; n <= kLastValue; n += 2) {
        skipFailure([this, n] { ui->ProBar->setValue(n); });
        // No wait follows the last value, so the ten values take nine waits.
        if (n < kLastValue)
            skipFailure([] { WaitSeconds(0); });
    }
    // The attribute resets run only after the bar is full, each one independent of the others'
    // failure.
    skipFailure([] { ResetTipFileAttributes(); });
    skipFailure([] { ResetSettingsFileAttributes(); });
    skipFailure([] { ResetDocumentAttributes(); });
}

// The bar full, the splash stays until the step has ended, its window
// events processed meanwhile.
void frmSplash::waitForStep()
{
    // Nothing to wait for: no step was given, or it has already ended.
    if (!m_step.isValid() || m_step.isFinished())
        return;
    QEventLoop loop;
    connect(&m_stepWatch, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    // The second check comes after the connection, because the step may end between the first
    // check and the connect, and then no finished signal would arrive to end the loop.
    if (!m_step.isFinished())
        loop.exec();
}

// The caption keeps its place; where the font draws it wider than its box,
// the bar starts after it.
void frmSplash::fitProgressLabel()
{
    QLabel *label = ui->lblProgress;
    // Four pixels of margin: a caption 70 wide in a 60-wide label gives needed 74 and grow 14, so
    // the bar's left edge moves 14 to the right while its right edge stays.
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 4;
    if (needed <= label->width())
        return;
    const int grow = needed - label->width();
    label->resize(needed, label->height());
    ui->ProBar->setGeometry(ui->ProBar->geometry().adjusted(grow, 0, 0, 0));
}

void frmSplash::Form_Unload()
{
    // Set before close() so that closeEvent accepts this close.
    m_unloading = true;
    close();
    Cursor::reset();
}

void frmSplash::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Draws a raised panel border around the whole window.
    qDrawWinPanel(&painter, rect(), palette(), false);
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // The splash answers no key, Escape included.
    event->accept();
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}
