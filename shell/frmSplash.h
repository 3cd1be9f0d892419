#pragma once
#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>
#include <memory>

namespace Ui {
class frmSplash;
}

// The splash window of start-up: product, version and a progress bar that
// fills in about nine seconds while the start-up housekeeping runs.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // A step of start-up that runs on a worker while the splash shows (the
    // database brought up to date): the splash says `message` under its
    // description until the step ends and, its bar full, stays on the
    // screen until then, answering all the while. Given before Form_Load.
    void showWhileRunning(const QFuture<void> &step, const QString &message);

    // Shows the splash and runs the progress; returns when the bar is full
    // and the step given to showWhileRunning has ended.
    // False when a failure ended the program (only seen under a test hook).
    bool Form_Load();
    // Closes the splash: pointer back to the default.
    void Form_Unload();

    // "v 3.00.10" for version 3.0.10.
    static QString versionText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void RunStartupProgress();
    void fitProgressLabel();
    void waitForStep();

    std::unique_ptr<Ui::frmSplash> ui;
    bool m_unloading = false;
    QFuture<void> m_step;
    QFutureWatcher<void> m_stepWatch;
};
