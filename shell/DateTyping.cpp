#include "shell/DateTyping.h"

#include "platform/MessageBox.h"
#include "shared/Format.h"
#include "shell/EntryForm.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QValidator>

namespace {

// ---- Reading a typed text ----

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isDateSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(' ');
}

// The order of day, month and year in a numeric display format, and the
// digits of its year; nothing for a format with names in it.
struct DateForm
{
    QString order; // "Mdy", "dMy", "yMd", ...
    int yearDigits = 4;
};

std::optional<DateForm> dateForm(const QString &format)
{
    DateForm form;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            if ((c != QLatin1Char('y') && run > 2) || form.order.contains(c))
                return std::nullopt;
            form.order += c;
            if (c == QLatin1Char('y'))
                form.yearDigits = run >= 4 ? 4 : 2;
        } else if (c.isLetter() || c == QLatin1Char('\'')) {
            return std::nullopt;
        }
        i += run;
    }
    if (form.order.size() != 3)
        return std::nullopt;
    return form;
}

bool twelveHour(const QString &format)
{
    return format.contains(QLatin1Char('A'), Qt::CaseInsensitive);
}

bool isTimeBox(const QDateTimeEdit *box)
{
    return !(box->displayedSections() & QDateTimeEdit::DateSections_Mask);
}

// What the refusal of a typed text says: what was typed, in which box, and
// what the box takes.
QString refusal(const QDateTimeEdit *box, const QString &typed, bool exists)
{
    const QString name = EntryForm::nameOf(box);
    if (isTimeBox(box)) {
        const QString example = QLocale().toString(QTime(8, 30), box->displayFormat());
        return QStringLiteral("\"%1\" is not a time: the %2 box takes a time as it shows one, such as %3.  ")
            .arg(typed, name, example);
    }
    const QString format = box->displayFormat();
    const QString from = QLocale().toString(box->minimumDate(), format);
    const QString to = QLocale().toString(box->maximumDate(), format);
    const bool openEnded = box->maximumDate().year() >= 9999;
    const QString range = openEnded ? QStringLiteral("on or after %1").arg(from)
                                    : QStringLiteral("from %1 to %2").arg(from, to);
    if (!exists)
        return QStringLiteral("\"%1\" is not a date.  \nThe %2 box takes a date %3, typed as the box shows one.  ")
            .arg(typed, name, range);
    return QStringLiteral("%1 lies outside the dates the %2 box takes.  \nType a date %3.  ").arg(typed, name, range);
}

// ---- The behaviour of one box ----

// Takes the typing of a date or time box over from the box's own part by
// part editing: the typed characters go into its line edit as they would
// into any text box, with the box's own checks off until the text is read
// as a whole.
class Typist : public QObject
{
public:
    Typist(QDateTimeEdit *box, QLineEdit *edit) : QObject(box), m_box(box), m_edit(edit)
    {
        box->installEventFilter(this);
        edit->installEventFilter(this);
    }

    bool typing() const { return m_typing && m_box->dateTime() == m_before; }

    // Reads what was typed; false when it is refused (nothing shown yet).
    bool take()
    {
        if (!m_typing)
            return true;
        if (m_box->dateTime() != m_before) {
            // The program gave the box another value meanwhile.
            stopTyping();
            return true;
        }
        const QString typed = m_typed;
        if (isTimeBox(m_box)) {
            const std::optional<QTime> time = DateTyping::readTime(typed, m_box->displayFormat());
            if (!time || *time < m_box->minimumTime() || *time > m_box->maximumTime())
                return refuseLater(refusal(m_box, typed, false));
            stopTyping();
            m_box->setTime(*time);
            return true;
        }
        const std::optional<QDate> date = DateTyping::readDate(typed, m_box->displayFormat());
        if (!date)
            return refuseLater(refusal(m_box, typed, false));
        if (*date < m_box->minimumDate() || *date > m_box->maximumDate())
            return refuseLater(refusal(m_box, typed, true));
        stopTyping();
        m_box->setDate(*date);
        return true;
    }

    // Shows the refusal now and puts the focus back in the box.
    void refuseNow()
    {
        if (m_refusal.isEmpty())
            return;
        const QString text = m_refusal;
        m_refusal.clear();
        MsgBox::ok(text, MsgBox::Icon::Exclamation);
        if (!m_box)
            return;
        m_box->setFocus(Qt::OtherFocusReason);
        showTyped(true);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_edit) {
            if (event->type() == QEvent::MouseButtonPress)
                m_enteredByKey = false;
            return false;
        }
        if (watched != m_box)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // While typing, the keys the box uses are its own, not the
            // window's shortcuts (Esc among them).
            auto *key = static_cast<QKeyEvent *>(event);
            if (typing() && (key->key() == Qt::Key_Escape || takesAsTyping(key))) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress:
            return keyPressed(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (typing()) {
                QTimer::singleShot(0, this, [this] { showTyped(false); });
            } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                       || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason
                       || reason == Qt::ActiveWindowFocusReason) {
                m_enteredByKey = true;
                QTimer::singleShot(0, this, [this] { selectWhole(); });
            } else {
                m_enteredByKey = false;
            }
            return false;
        }
        case QEvent::FocusOut: {
            if (!typing())
                return false;
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A box opening over the window, or the calendar: the typing
            // goes on when the focus is back.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
                QTimer::singleShot(0, this, [this] { showTyped(false); });
                return false;
            }
            if (!take()) {
                QTimer::singleShot(0, this, [this] { refuseNow(); });
                QTimer::singleShot(0, this, [this] { showTyped(false); });
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    // A character typed into the text, or a key that edits it.
    bool takesAsTyping(const QKeyEvent *key) const
    {
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (modifiers != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return m_typing;
        default:
            break;
        }
        const QString text = key->text();
        if (text.size() != 1)
            return false;
        const QChar c = text.at(0);
        if (isDigit(c))
            return true;
        if (!m_typing)
            return false;
        if (isTimeBox(m_box))
            return c == QLatin1Char(':') || c == QLatin1Char('.') || c == QLatin1Char(' ')
                   || QStringLiteral("apmAPM").contains(c);
        return isDateSeparator(c);
    }

    bool keyPressed(QKeyEvent *key)
    {
        if (m_box->isReadOnly())
            return false;
        if (m_typing && m_box->dateTime() != m_before)
            stopTyping();
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            if (!take()) {
                refuseNow();
                return true;
            }
            leave(key->key() == Qt::Key_Tab && !shift);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!take()) {
                refuseNow();
                return true;
            }
            return false;
        case Qt::Key_Escape:
            if (!m_typing)
                return false;
            stopTyping();
            m_enteredByKey = true;
            selectWhole();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            // The arrows and the calendar start from the date typed, or from
            // the box's own when what was typed is no date.
            if (m_typing && !take()) {
                m_refusal.clear();
                stopTyping();
            }
            m_enteredByKey = false;
            return false;
        default:
            break;
        }
        if (!m_typing) {
            if (!takesAsTyping(key)) {
                m_enteredByKey = false;
                return false;
            }
            startTyping();
        } else if (key->modifiers() & Qt::AltModifier) {
            return false;
        } else if (!takesAsTyping(key) && !(key->modifiers() & Qt::ControlModifier)) {
            // Any other character is no part of a date: it types nothing.
            return !key->text().isEmpty();
        }
        QCoreApplication::sendEvent(m_edit, key);
        m_typed = m_edit->text();
        return true;
    }

    void startTyping()
    {
        if (m_typing)
            return;
        m_typing = true;
        m_before = m_box->dateTime();
        m_validator = const_cast<QValidator *>(m_edit->validator());
        m_edit->setValidator(nullptr);
        m_signalsBlocked = m_edit->blockSignals(true);
        // Entered from the keyboard, the box takes a date typed at once in
        // place of its own.
        if (m_enteredByKey)
            m_edit->selectAll();
        m_enteredByKey = false;
        m_typed = m_edit->text();
    }

    void stopTyping()
    {
        if (!m_typing)
            return;
        m_typing = false;
        m_typed.clear();
        m_refusal.clear();
        m_edit->setValidator(m_validator);
        m_edit->blockSignals(m_signalsBlocked);
        // The box shows its value again, in its own form.
        m_box->setDateTime(m_box->dateTime());
    }

    bool refuseLater(const QString &text)
    {
        m_refusal = text;
        return false;
    }

    // Puts the typed text back where the box's own focus handling wrote its
    // value over it.
    void showTyped(bool selected)
    {
        if (!typing())
            return;
        if (m_edit->text() != m_typed)
            m_edit->setText(m_typed);
        if (selected)
            m_edit->setSelection(m_typed.size(), -m_typed.size());
        else
            m_edit->setCursorPosition(m_typed.size());
    }

    // Entered from the keyboard: the whole text is selected, the first part
    // current, so that a date typed at once replaces it and the arrows step
    // the first part as before.
    void selectWhole()
    {
        if (m_typing || !m_box->hasFocus())
            return;
        const qsizetype size = m_edit->text().size();
        m_edit->setSelection(size, -size);
    }

    // The box is left as any other box is by Tab or Shift+Tab.
    void leave(bool forward)
    {
        struct Focus : QWidget
        {
            using QWidget::focusNextPrevChild;
        };
        QWidget *parent = m_box->parentWidget();
        if (!parent)
            return;
        bool (QWidget::*next)(bool) = &Focus::focusNextPrevChild;
        (parent->*next)(forward);
    }

    QPointer<QDateTimeEdit> m_box;
    QLineEdit *m_edit;
    bool m_typing = false;
    bool m_enteredByKey = false;
    QDateTime m_before;
    QString m_typed;
    QPointer<QValidator> m_validator;
    bool m_signalsBlocked = false;
    QString m_refusal;
};

Typist *typistOf(const QDateTimeEdit *box)
{
    for (QObject *child : box->children())
        if (auto *typist = dynamic_cast<Typist *>(child))
            return typist;
    return nullptr;
}

} // namespace

std::optional<QDate> DateTyping::readDate(const QString &typed, const QString &format)
{
    const std::optional<DateForm> form = dateForm(format);
    if (!form)
        return std::nullopt;
    const QString text = typed.trimmed();
    QStringList parts;
    QString part;
    bool separated = false;
    for (const QChar c : text) {
        if (isDigit(c)) {
            part += c;
        } else if (isDateSeparator(c) && !part.isEmpty()) {
            separated = true;
            parts.append(part);
            part.clear();
        } else {
            return std::nullopt;
        }
    }
    if (!part.isEmpty())
        parts.append(part);
    if (!separated) {
        // Digits only: two for the day and the month, the year's own count.
        const QString digits = parts.value(0);
        if (digits.size() != 4 + form->yearDigits)
            return std::nullopt;
        parts.clear();
        qsizetype at = 0;
        for (const QChar section : form->order) {
            const qsizetype width = section == QLatin1Char('y') ? form->yearDigits : 2;
            parts.append(digits.mid(at, width));
            at += width;
        }
    }
    if (parts.size() != 3)
        return std::nullopt;
    int day = 0;
    int month = 0;
    int year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString &digits = parts.at(i);
        const QChar section = form->order.at(i);
        if (section == QLatin1Char('y')) {
            if (digits.size() != form->yearDigits)
                return std::nullopt;
            year = digits.toInt() + (form->yearDigits == 2 ? 2000 : 0);
        } else if (digits.size() > 2) {
            return std::nullopt;
        } else if (section == QLatin1Char('d')) {
            day = digits.toInt();
        } else {
            month = digits.toInt();
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> DateTyping::readTime(const QString &typed, const QString &format)
{
    QString text = typed.trimmed().toLower();
    const QLocale locale;
    const QString am = locale.amText().toLower();
    const QString pm = locale.pmText().toLower();
    if (!am.isEmpty() && text.endsWith(am))
        text = text.left(text.size() - am.size()) + QStringLiteral("a");
    else if (!pm.isEmpty() && text.endsWith(pm))
        text = text.left(text.size() - pm.size()) + QStringLiteral("p");
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{1,2})(?:[:.]?(\\d{2}))?\\s*(?:([ap])\\.?\\s*(?:m\\.?)?)?$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    const QString marker = match.captured(3);
    if (!marker.isEmpty()) {
        if (!twelveHour(format) || hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (marker == QLatin1String("p") ? 12 : 0);
    }
    const QTime time(hour, minute);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

void DateTyping::takeOver(QWidget *window)
{
    for (QDateTimeEdit *box : window->findChildren<QDateTimeEdit *>()) {
        if (typistOf(box))
            continue;
        auto *edit = box->findChild<QLineEdit *>(QStringLiteral("qt_spinbox_lineedit"), Qt::FindDirectChildrenOnly);
        if (!edit)
            continue;
        new Typist(box, edit);
    }
}

bool DateTyping::takeTyped(const QWidget *window)
{
    if (!window)
        return true;
    for (QDateTimeEdit *box : window->findChildren<QDateTimeEdit *>()) {
        Typist *typist = typistOf(box);
        if (typist && !typist->take()) {
            typist->refuseNow();
            return false;
        }
    }
    return true;
}
