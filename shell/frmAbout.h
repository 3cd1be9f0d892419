#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmAbout;
}

// The about box: the program's name, version, purpose, support address and
// legal notice. Modal; OK (or Enter, or Esc) closes it.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr); // the window's load
    ~frmAbout() override;

    // "Version " major ".0" minor "." revision: Version 3.00.10 for 3, 0, 10.
    static QString versionText(int major, int minor, int revision);
    // The legal notice in the share folder, shown in the text box.
    static QString legalNoticeFile();

    void done(int result) override; // the unload

private:
    void cmdOK_Click();

    std::unique_ptr<Ui::frmAbout> ui;
};
