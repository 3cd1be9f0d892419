#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmZipLookUp;
}

// The stand-alone ZIP code and city lookup ("Locara"), a modeless window
// beside the main window. Controls (objectName): txtBox (ZIP digits) with
// cmdZip, cboBox (city; its drop-down the places found) with cmdCity,
// cmdUSPS (the postal service's ZIP+4 page in the browser), cmdClear,
// cmdExit, proBar. Enter in the ZIP box runs the ZIP search, in the city box
// the city search: the box with the focus makes its button the default one.
class frmZipLookUp : public QWidget
{
    Q_OBJECT

public:
    explicit frmZipLookUp(QWidget *parent = nullptr);
    ~frmZipLookUp() override;

    void cmdZip_Click();
    void cmdCity_Click();
    void cmdClear_Click();
    void cmdExit_Click();
    void cmdUSPS_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void FindZip(const QString &zip);
    void FindCity(const QString &city);
    void cboBox_Click(int index);

    std::unique_ptr<Ui::frmZipLookUp> ui;
    bool m_placed = false;
};
