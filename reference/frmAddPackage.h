#pragma once
#include "reference/PackageRules.h"
#include "shared/ErrorLog.h"

#include <QWidget>
#include <memory>

class QDateEdit;
class QLineEdit;

namespace Ui {
class frmAddPackage;
}

// "Add Promotion Offer": a new offer package is typed in and stored; the
// window clears itself for the next one. A child window of the main window.
//
// Controls (objectName): txtBox(0) name, txtBox(1) code, txtBox(2) value,
// datPik(0) start, datPik(1) end, rtBox contents, cmdSave, cmdClear, cmdExit.
class frmAddPackage : public QWidget
{
    Q_OBJECT

public:
    explicit frmAddPackage(QWidget *parent = nullptr);
    ~frmAddPackage() override;

    // The key of the last package this window stored ("" before the first).
    QString lastPackageId() const { return m_PackageID; }

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void Form_Load();
    void setPickers();
    PackageInput readInputs() const;
    bool ValidateEntries();
    bool isNew();
    bool writePackage();

    QLineEdit *txtBox(int index) const;
    QDateEdit *datPik(int index) const;

    std::unique_ptr<Ui::frmAddPackage> ui;
    QString m_PackageID;
};
