#pragma once
#include "shared/ErrorLog.h"
#include "shell/ListSelect.h"
#include "shell/ListViewFill.h"

#include <QList>
#include <QString>

class QLabel;
class QWidget;

// What the four contract list windows share beyond the list-and-select
// template: their two looks, their error handler and their columns.
namespace ContractLists {

// The review windows: a light cyan window, headings in the tool-tip colour,
// white values. The delete windows: a window in the tool-tip colour, light
// grey headings, white values in blue.
enum class Look { Review, Delete };
void paint(QWidget *window, Look look, const QList<QLabel *> &headings, const QList<QLabel *> &values);

// A column of one field.
ListViewFill::Column column(const char *caption, int widthTwips, const char *field,
                            ListViewFill::Format format = ListViewFill::asText(),
                            Qt::Alignment alignment = Qt::AlignLeft);

// A time of day as the lists show it: the system's long time.
ListViewFill::Format asLongTime();

// The window's list, its key field and its starting order (its second
// column), and the template over it; the load reads afresh on every fill.
struct Setup
{
    QTreeWidget *list = nullptr;
    QProgressBar *progress = nullptr;
    QList<ListViewFill::Column> columns;
    QString keyField;
    ListSelect::Setup select;
};
ListSelect *make(QWidget *window, Setup setup);

// The window's load: hourglass, caption, a fresh data component, the list.
void load(QWidget *window, const QString &caption, ListSelect *select);

} // namespace ContractLists
