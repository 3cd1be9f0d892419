#pragma once
// What every window test shares: finding a window's controls by name,
// typing, clicking, picking from a list or a menu, the lists' cells and
// headers, and reading back what the window shows or wrote to the error
// log. Header-only, so that the support library stays on the platform
// layer; a test that includes it links the shared layer or one above it.
#include "shared/ErrorLog.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

namespace WindowTestKit {

// The window's control of that name; the test ends when there is none.
template<class W = QWidget>
W *child(const QWidget *window, const QString &name)
{
    W *found = window->findChild<W *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The members of the windows' control arrays, by index.
inline QComboBox *cboBox(const QWidget *w, int i) { return child<QComboBox>(w, QStringLiteral("cboBox(%1)").arg(i)); }
inline QLineEdit *txtBox(const QWidget *w, int i) { return child<QLineEdit>(w, QStringLiteral("txtBox(%1)").arg(i)); }
inline QLineEdit *mskBox(const QWidget *w, int i) { return child<QLineEdit>(w, QStringLiteral("mskBox(%1)").arg(i)); }
inline QCheckBox *chkBox(const QWidget *w, int i) { return child<QCheckBox>(w, QStringLiteral("chkBox(%1)").arg(i)); }

inline QPushButton *button(const QWidget *window, const QString &name)
{
    return child<QPushButton>(window, name);
}

inline QString labelText(const QWidget *window, const QString &label)
{
    return child<QLabel>(window, label)->text();
}

// Clicks an enabled button; the test ends when it is disabled.
inline void click(const QWidget *window, const QString &name)
{
    QPushButton *b = button(window, name);
    if (!b->isEnabled())
        qFatal("button %s is disabled", qPrintable(name));
    b->click();
}

inline void type(const QWidget *window, const QString &box, const QString &text)
{
    child<QLineEdit>(window, box)->setText(text);
}

// Picks the entry of that text; the test ends when there is none.
inline void pick(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index < 0)
        qFatal("no entry %s", qPrintable(text));
    box->setCurrentIndex(index);
}

// The entries of a combo box, top to bottom.
inline QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Chooses the menu entry of that name: false when the window has none or
// it is disabled.
inline bool trigger(const QWidget *window, const QString &entry)
{
    QAction *action = window->findChild<QAction *>(entry);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// Shows the window and makes it the active one, so that focus can be read.
inline bool showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// The name of the control that has the focus ("" when none has).
inline QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The list's cells of one column, top to bottom.
inline QStringList column(const QTreeWidget *list, int c)
{
    QStringList texts;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        texts << list->topLevelItem(r)->text(c);
    return texts;
}

inline QStringList captions(const QTreeWidget *list)
{
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts << list->headerItem()->text(c);
    return texts;
}

// A mouse click on the row whose first cell is `first`.
inline bool clickRow(QTreeWidget *list, const QString &first)
{
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = list->topLevelItem(r);
        if (row->text(0) != first)
            continue;
        list->scrollToItem(row);
        // The row may be wider than the list: click its first column.
        const QRect rect = list->visualRect(list->indexFromItem(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        return true;
    }
    return false;
}

// A mouse click on the list's empty part, below its last line.
inline void clickBelowLines(QTreeWidget *list)
{
    const QPoint below(4, list->viewport()->height() - 4);
    if (list->itemAt(below))
        qFatal("the list %s has no empty part", qPrintable(list->objectName()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
}

// A mouse click on the header of column c.
inline void clickHeader(QTreeWidget *list, int c)
{
    QHeaderView *header = list->header();
    // Scroll sideways until the header is in sight.
    QScrollBar *bar = list->horizontalScrollBar();
    for (int v = bar->minimum(); v <= bar->maximum(); v += 5) {
        bar->setValue(v);
        const int left = header->sectionViewportPosition(c);
        if (left >= 0 && left + header->sectionSize(c) / 2 < header->viewport()->width())
            break;
    }
    const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Everything the error log holds ("" when there is none).
inline QString logText()
{
    QFile file(ErrorLog::path());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The refusal of a write on a record that another user changed or removed
// since the window's list was read: the window's own refusal, then why.
inline QString changedMeanwhile(const QString &refusal)
{
    return refusal + QStringLiteral("\n\nThe record was changed by another user since the list was read. "
                                    "The list now shows it as it is.");
}

#ifdef ORVANTA_SCREENSHOT_DIR
// Where a test puts the picture of a window: fileName in the build
// folder's screenshots/ folder, which is made if need be.
// A run under British or German settings keeps its pictures in a folder of
// its own (ORVANTA_SCREENSHOT_SUBDIR): ctest runs it beside the first.
inline QString screenshotPath(const QString &fileName)
{
    QDir dir(QStringLiteral(ORVANTA_SCREENSHOT_DIR));
    const QString subfolder = qEnvironmentVariable("ORVANTA_SCREENSHOT_SUBDIR");
    if (!subfolder.isEmpty())
        dir.setPath(dir.filePath(subfolder));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(fileName);
}
#endif

} // namespace WindowTestKit
