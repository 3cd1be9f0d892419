#pragma once
#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class ListViewFill;
class QLabel;
class RowSet;

namespace Ui {
class frmArrivalProfile;
}

// "Future Arrivals - Profiles": list the visits due within a number of days
// or on one date, pick one, and preview its arrival profile; the kind of
// the last search decides which report Review opens. The search controls
// are usable at all times; the list, Review and Clear only after a search.
//
// Controls: lblLookFor, txtDays, cmdDays, lblLocate, datBox, cmdDate,
// lvBusCo (14 columns), the display labels lblID, lblBusCo, lblCity,
// lblContact, lblAgent, lblPackage, lblDate, lblTime, lblPatrons,
// lblBuses, lblJunket and the unseen lblConfNo, proBar, cmdReview,
// cmdClear, cmdExit.
class frmArrivalProfile : public QWidget
{
    Q_OBJECT

public:
    explicit frmArrivalProfile(QWidget *parent = nullptr);
    ~frmArrivalProfile() override;

    ListViewFill *list() const { return m_list; }
    int days() const { return m_Days; }
    QDate searchDate() const { return m_Date; }
    bool isSelected() const { return m_Selected; }

    void Form_Load();
    void cmdDays_Click();
    void cmdDate_Click();
    void lvBusCo_Click();
    void cmdReview_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    // Fills the list with the rows of a search; `procedure` names the search
    // in an error box.
    void LoadArrivals(const QString &procedure, const std::function<RowSet()> &rows, const QString &noneFound,
                      QWidget *focusWhenNone);
    void CloseArrivalReports();
    // LockForm, then the search controls usable again.
    void lockForSearch();
    QList<QLabel *> displayLabels() const;
    void clearDisplay();

    std::unique_ptr<Ui::frmArrivalProfile> ui;
    ListViewFill *m_list = nullptr;
    int m_Days = 0;
    QDate m_Date;
    bool m_Selected = false;
};
