/*
 * Holds the program's shared data component and helpers for fonts, text and forms. dataAccess
 * builds the data component on first use, and CreateDataAccess replaces it. The form helpers walk
 * every descendant widget of a window, skipping widgets whose parent is a combo box or spin box,
 * and lock, trim or clear each according to its class.
 */
#include "shared/modShared.h"

#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "shared/ErrorLog.h"
#include "zelvo/DataComponent.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

QString CasinoDisplayName;
std::unique_ptr<DataComponent> DataAccess;

DataComponent &CreateDataAccess()
{
    // The old component is destroyed before the new one is built, so any reference taken earlier
    // from dataAccess or from here no longer refers to a live object.
    DataAccess.reset();
    DataAccess = std::make_unique<DataComponent>();
    return *DataAccess;
}

QFont arialFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont titleFont(double points)
{
    QFont font;
    // Qt takes the first installed family of the list, and the style hint picks a sans-serif font
    // when none is installed.
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(false);
    return font;
}

DataComponent &dataAccess()
{
    return DataAccess ? *DataAccess : CreateDataAccess();
}

RowSet rowsOrNone(const QString &logTitle, const std::function<RowSet()> &member)
{
    // rows stays an empty, default RowSet unless member returns inside passOver and its result is
    // assigned.
    RowSet rows;
    passOver(logTitle, [&] { rows = member(); });
    return rows;
}

// Only the space character counts as a blank, unlike QString::trimmed: "  a b " gives "a b", "\ta
// " gives "\ta", and all spaces give "".
QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

namespace {

// The character is removed from the caller's string itself, which keeps its outer spaces; only the
// returned copy is trimmed: " 1.234,5 " with '.' leaves text as " 1234,5 " and returns "1234,5".
QString strip(QString &text, QChar character)
{
    text.remove(character, Qt::CaseSensitive);
    return TrimBlanks(text);
}

// The controls of a window that are its own inputs: the line edits inside
// combo boxes, date pickers and spin boxes belong to those controls.
bool isInnerEdit(const QWidget *widget)
{
    // Only the direct parent is checked, so a combo box's own line edit is skipped while the combo
    // box itself stays in the list.
    const QWidget *parent = widget->parentWidget();
    return parent && (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent));
}

bool isMaskedBox(const QLineEdit *edit)
{
    return !edit->inputMask().isEmpty() || edit->property("masked").toBool();
}

bool isFrame(const QWidget *widget)
{
    // Frames proper, not the many controls derived from QFrame.
    const QMetaObject *meta = widget->metaObject();
    return meta == &QGroupBox::staticMetaObject || meta == &QFrame::staticMetaObject;
}

QList<QWidget *> controlsOf(QWidget *frm)
{
    QList<QWidget *> result;
    for (QWidget *w : frm->findChildren<QWidget *>()) {
        if (!isInnerEdit(w))
            result.append(w);
    }
    return result;
}

// Line edits and plain text edits become disabled and read-only, item views other than list
// widgets and push buttons only disabled; masked line edits, rich text edits, combo boxes, check
// boxes and every other class keep their state.
void setLocked(QWidget *frm, bool locked)
{
    for (QWidget *w : controlsOf(frm)) {
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !isMaskedBox(edit)) {
            edit->setEnabled(!locked);
            edit->setReadOnly(locked);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
            text->setEnabled(!locked);
            text->setReadOnly(locked);
        } else if (qobject_cast<QAbstractItemView *>(w) && !qobject_cast<QListWidget *>(w)) {
            w->setEnabled(!locked);
        } else if (qobject_cast<QPushButton *>(w)) {
            w->setEnabled(!locked);
        }
    }
}

} // namespace

QString StripCarriageReturns(QString &text) { return strip(text, QLatin1Char('\r')); }
QString StripPeriods(QString &text) { return strip(text, QLatin1Char('.')); }
QString StripBlanks(QString &text) { return strip(text, QLatin1Char(' ')); }
QString StripHyphens(QString &text) { return strip(text, QLatin1Char('-')); }
QString StripAsterisks(QString &text) { return strip(text, QLatin1Char('*')); }
QString StripCommas(QString &text) { return strip(text, QLatin1Char(',')); }

// The caller's string is cut at its first comma and also returned: "Smith, John" becomes "Smith",
// and a text without a comma stays as it is.
QString TextBeforeComma(QString &text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text.truncate(comma);
    return text;
}

void LockForm(QWidget *frm)
{
    setLocked(frm, true);
}

void UnlockForm(QWidget *frm)
{
    setLocked(frm, false);
}

void TrimTextBoxes(QWidget *frm)
{
    for (QWidget *w : controlsOf(frm)) {
        // Masked boxes are left as they are, and a box is written back only when its text had
        // leading or trailing spaces.
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !isMaskedBox(edit)) {
            const QString trimmed = TrimBlanks(edit->text());
            if (trimmed != edit->text())
                edit->setText(trimmed);
        } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
            const QString trimmed = TrimBlanks(rich->toPlainText());
            if (trimmed != rich->toPlainText())
                rich->setPlainText(trimmed);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            const QString trimmed = TrimBlanks(plain->toPlainText());
            if (trimmed != plain->toPlainText())
                plain->setPlainText(trimmed);
        }
    }
}

void ClearForm(QWidget *frm)
{
    static const char *const kLightGrey = "background-color: #E0E0E0;";
    for (QWidget *w : controlsOf(frm)) {
        if (auto *rich = qobject_cast<QTextEdit *>(w)) {
            rich->clear();
        } else if (qobject_cast<QLabel *>(w)) {
            w->setVisible(true);
            w->setEnabled(true);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            plain->setVisible(true);
            plain->setEnabled(true);
            plain->clear();
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setVisible(true);
            edit->setEnabled(true);
            if (isMaskedBox(edit)) {
                // Emptied even where the mask would refuse an empty text.
                const QString mask = edit->inputMask();
                edit->setInputMask(QString());
                edit->clear();
                edit->setInputMask(mask);
            } else {
                edit->clear();
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // An editable combo box loses its typed text but keeps its enabled state, while a
            // fixed one is re-enabled; both end with no current item.
            if (combo->isEditable())
                combo->clearEditText();
            else
                combo->setEnabled(true);
            combo->setCurrentIndex(-1);
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            list->setEnabled(true);
            list->setVisible(true);
            list->clear();
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            // The style sheet replaces any sheet the button had before.
            button->setStyleSheet(QString::fromLatin1(kLightGrey));
            button->setEnabled(true);
            button->setVisible(true);
        } else if (auto *option = qobject_cast<QRadioButton *>(w)) {
            const bool exclusive = option->autoExclusive();
            // A checked auto-exclusive radio button ignores setChecked(false), so exclusivity is
            // switched off around the call and then restored.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(exclusive);
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            check->setVisible(true);
            check->setEnabled(true);
            check->setChecked(false);
        } else if (auto *date = qobject_cast<QDateEdit *>(w)) {
            date->setVisible(true);
            date->setEnabled(true);
            // A date picker is never left empty; it is set to the program clock's date instead.
            date->setDate(Clock::today());
        } else if (isFrame(w)) {
            w->setVisible(true);
            w->setEnabled(true);
        }
    }
    Cursor::reset();
}
