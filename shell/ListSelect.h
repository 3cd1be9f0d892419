#pragma once
#include "shared/ErrorLog.h"
#include "zelvo/RowSet.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class ListViewFill;
class QLabel;
class QTreeWidgetItem;
class QWidget;

// A window that lists a member's rows and acts on the clicked line, written
// once:
//
//     m_select = new ListSelect(this, {
//         .list = m_list,                       // a keyed ListViewFill keeping the fields it needs
//         .selection = ui->lblID,               // the selection marker: the line's key
//         .read = [] { return dataAccess().GetGroupDeleteList(); },
//         .emptyWarning = "All Group records have been deleted!  ",
//         .readError = {...},                   // log title, wording, procedure
//         .copies = {{ui->lblBusCo, {"GroupName"}}, {ui->lblCity, {"City", "State"}}},
//         .noSelection = "No Group record selected!  \nClick on a record to select it. ",
//         .picked = [this] { ui->cmdDelete->setFocus(); },
//     });
//
// fill() empties the list and fills it under the hourglass with its progress
// bar; an empty list shows the window's warning (none when it has none), a read that fails is logged
// and shown in the error box (never taken for an empty list). A line picked
// (clicked, or Space or Enter on it: ListViewFill::picked) puts its key into
// the selection label, copies the named fields of its kept values into the
// labels and runs `picked`. A window that acts on a
// click below the lines (or in an empty list) names `nothingPicked`: such a
// click empties the selection and its labels, then runs it; without it the
// click does nothing. An action first asks hasSelection(), which shows the
// two-line warning when nothing is selected.
//
// A window that writes the clicked row back names the field of its row
// version (`.version = "RowVersion"`): pickedVersion() is the version the
// line had when it was clicked, what the window's inputs were read from.
// A refusal keeps it, so a row changed meanwhile is written only after it
// was clicked again.
class ListSelect : public QObject
{
    Q_OBJECT

public:
    // A label and the fields it shows, joined by the separator.
    struct Copy
    {
        QLabel *label = nullptr;
        QStringList fields;
        QString separator = QStringLiteral(", ");
    };
    struct Setup
    {
        ListViewFill *list = nullptr;
        QLabel *selection = nullptr;
        std::function<RowSet()> read;
        QString emptyWarning;
        ErrorHandler readError;
        QList<Copy> copies{};
        QString noSelection;
        std::function<void()> picked{};
        QString version{};
        std::function<void()> nothingPicked{};
    };

    ListSelect(QWidget *window, Setup setup);

    ListViewFill *list() const { return m_setup.list; }

    // Fills the list afresh. False when the read failed.
    bool fill();

    // The selected line's key ("" when none).
    QString selected() const;
    // True when a line is selected; otherwise shows the warning.
    bool hasSelection() const;
    // A kept value of the selected line (invalid when none). A line that a
    // sort or a page has taken out of the list gives the values it had when
    // it was clicked.
    QVariant value(const QString &field) const;
    // The row version of the selected line as it was clicked (invalid when
    // nothing is selected or no version field was named).
    QVariant pickedVersion() const { return m_pickedVersion; }

    // Empties the selection and the labels; the list stays.
    void clearSelection();

    // After an action that succeeded: no selection, the list filled afresh.
    void afterSuccess();
    // After an action the data component refused: the list filled afresh;
    // a line still listed stays selected (its labels from the fresh values,
    // its picked version as it was clicked), otherwise the selection is
    // emptied.
    void afterRefusal();

    // Closes the window.
    void exit();

private:
    class EmptyClick;

    void clicked(QTreeWidgetItem *row);
    void clickedOutside();
    void copyLabels(const QTreeWidgetItem *row);
    QTreeWidgetItem *selectedRow() const;

    void keepPicked(const QTreeWidgetItem *row);

    QPointer<QWidget> m_window;
    Setup m_setup;
    QVariant m_pickedVersion;
    // The clicked line's key and kept values.
    QString m_pickedKey;
    QVariantMap m_picked;
};
