#pragma once
#include <QDialog>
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

    // Shows the splash and runs the progress; returns when the bar is full.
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

    std::unique_ptr<Ui::frmSplash> ui;
    bool m_unloading = false;
};
