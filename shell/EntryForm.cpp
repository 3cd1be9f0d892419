#include "shell/EntryForm.h"

#include "platform/Error.h"
#include "shared/modShared.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleFactory>

#include <algorithm>
#include <memory>
#include <utility>
#include <cmath>

namespace {

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Moves the focus on Enter in the watched control.
class EnterLink : public QObject
{
public:
    EnterLink(QWidget *from, QWidget *to) : QObject(from), m_to(to) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent *>(event)))
            return false;
        if (m_to)
            m_to->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    QPointer<QWidget> m_to;
};

// Runs functions when the watched control gains and loses the focus.
class FocusHook : public QObject
{
public:
    FocusHook(QWidget *input, std::function<void()> gained, std::function<void()> lost, bool caretToStart)
        : QObject(input), m_gained(std::move(gained)), m_lost(std::move(lost)), m_caretToStart(caretToStart)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            m_gained();
            if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && m_caretToStart) {
                // The box takes the focus first (it places its caret), then the caret goes to the start.
                static_cast<QObject *>(edit)->event(event);
                edit->deselect();
                edit->setCursorPosition(0);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            m_lost();
        }
        return false;
    }

private:
    std::function<void()> m_gained;
    std::function<void()> m_lost;
    bool m_caretToStart;
};

// Takes the maximise button off the child-window frame around a window
// once the window shows inside one, and fits the frame to the window.
// Keeps a combo box's drop-down list as wide as its widest entry: the
// entries added are measured as they come (a list filled one entry at a
// time is measured once), all of them again when entries change or go.
class DropDownWidth : public QObject
{
public:
    explicit DropDownWidth(QComboBox *box) : QObject(box), m_box(box)
    {
        QAbstractItemModel *model = box->model();
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { measure(first, last); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) { measure(from.row(), to.row()); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { measureAll(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { measureAll(); });
        measureAll();
    }

private:
    void measureAll()
    {
        m_widest = 0;
        measure(0, m_box->count() - 1);
    }

    void measure(int first, int last)
    {
        QAbstractItemView *view = m_box->view();
        const int column = m_box->modelColumn();
        for (int row = qMax(0, first); row <= last && row < m_box->count(); ++row)
            m_widest = qMax(m_widest, view->sizeHintForIndex(m_box->model()->index(row, column, m_box->rootModelIndex())).width());
        int width = m_widest + 2 * view->frameWidth();
        if (m_box->count() > m_box->maxVisibleItems())
            width += view->verticalScrollBar()->sizeHint().width();
        view->setMinimumWidth(width);
    }

    QComboBox *m_box;
    int m_widest = 0;
};

// The program's style, with the box of a right-to-left check box (and its
// caption beside it) drawn a few pixels in from the right edge.
class RightHandBoxStyle : public QProxyStyle
{
public:
    RightHandBoxStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    // The box, its caption and its focus frame are laid out in the check
    // box less its right-hand inset; the background fills the whole.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_CheckBox && option && option->direction == Qt::RightToLeft) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                QStyleOptionButton inset = *button;
                inset.rect.setRight(inset.rect.right() - Inset);
                QProxyStyle::drawControl(element, &inset, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    static constexpr int Inset = 4;
};

class ChildFrameFixer : public QObject
{
public:
    ChildFrameFixer(QWidget *window, Qt::WindowFlags hints) : QObject(window), m_hints(hints) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *frame = qobject_cast<QMdiSubWindow *>(static_cast<QWidget *>(watched)->parentWidget());
        if (frame && (frame->windowFlags() & Qt::WindowMaximizeButtonHint)) {
            const bool visible = frame->isVisible();
            frame->setWindowFlags((frame->windowFlags() & Qt::WindowType_Mask) | m_hints);
            frame->setFixedSize(frame->sizeHint());
            if (visible)
                frame->show();
        }
        return false;
    }

private:
    Qt::WindowFlags m_hints;
};

// The positions of an input mask: true where the mask holds a literal.
struct Mask
{
    QList<bool> literal;
    QChar blank = QLatin1Char(' ');
};

Mask parseMask(const QString &inputMask)
{
    static const QString placeholders = QStringLiteral("AaNnXx90Dd#HhBb");
    Mask mask;
    const qsizetype delimiter = inputMask.indexOf(QLatin1Char(';'));
    const QString positions = delimiter < 0 ? inputMask : inputMask.left(delimiter);
    if (delimiter >= 0 && delimiter + 1 < inputMask.size())
        mask.blank = inputMask.at(delimiter + 1);
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const QChar c = positions.at(i);
        if (c == QLatin1Char('\\') && i + 1 < positions.size()) {
            ++i;
            mask.literal.append(true);
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) {
            continue;
        } else {
            mask.literal.append(!placeholders.contains(c));
        }
    }
    return mask;
}

// The locale's number without its blanks and currency sign; empty when the
// text holds nothing else.
QString bareNumber(const QString &text)
{
    const QLocale locale;
    QString t = TrimBlanks(text);
    const QString currency = locale.currencySymbol();
    if (!currency.isEmpty()) {
        if (t.startsWith(currency))
            t = TrimBlanks(t.mid(currency.size()));
        else if (t.endsWith(currency))
            t = TrimBlanks(t.left(t.size() - currency.size()));
        else if (t.size() > 1 && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))
                 && t.mid(1).startsWith(currency))
            t = t.at(0) + TrimBlanks(t.mid(1 + currency.size()));
    }
    return t;
}

} // namespace

void EntryForm::nameIndexedControls(QWidget *window)
{
    static const QRegularExpression indexed(QStringLiteral("^([A-Za-z]+)_(\\d+)$"));
    for (QObject *child : window->findChildren<QObject *>()) {
        const QRegularExpressionMatch m = indexed.match(child->objectName());
        if (m.hasMatch())
            child->setObjectName(m.captured(1) + QLatin1Char('(') + m.captured(2) + QLatin1Char(')'));
    }
}

void EntryForm::fixedSingleBorder(QWidget *window)
{
    constexpr Qt::WindowFlags frameHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    window->setFixedSize(window->size());
    window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | frameHints);
    window->installEventFilter(new ChildFrameFixer(window, frameHints));
}

void EntryForm::centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    QRect centred = window->frameGeometry();
    centred.moveCenter(screen->availableGeometry().center());
    window->move(centred.topLeft());
}

void EntryForm::enterChain(const QList<Link> &links)
{
    for (const Link &link : links) {
        if (!link.from)
            continue;
        auto *filter = new EnterLink(link.from, link.to);
        link.from->installEventFilter(filter);
        if (auto *combo = qobject_cast<QComboBox *>(link.from)) {
            combo->setInsertPolicy(QComboBox::NoInsert);
            if (combo->lineEdit())
                combo->lineEdit()->installEventFilter(filter);
        }
    }
}

void EntryForm::escapeRuns(QWidget *window, std::function<void()> action)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, window, std::move(action));
}

void EntryForm::highlightOnFocus(QWidget *input, const Highlight &h)
{
    if (!input)
        return;
    QPointer<QWidget> label(h.label);
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton *button : h.buttons)
        buttons.append(button);
    const QColor labelColour = h.labelColour;
    const QColor buttonColour = h.buttonColour;
    QPointer<QPushButton> defaultButton(h.defaultButton);
    auto *hook = new FocusHook(
        input,
        [label, buttons, labelColour, defaultButton] {
            if (defaultButton)
                makeDefault(defaultButton);
            if (label && labelColour.isValid())
                setCaptionColour(label, labelColour);
            for (const QPointer<QPushButton> &button : buttons)
                FocusColours::setBackColour(button, FocusColours::Green);
        },
        [label, buttons, buttonColour] {
            if (label)
                setCaptionColour(label, FocusColours::Black);
            for (const QPointer<QPushButton> &button : buttons)
                FocusColours::setBackColour(button, buttonColour);
        },
        h.caretToStart);
    input->installEventFilter(hook);
}

void EntryForm::setCaptionColour(QWidget *caption, const QColor &colour)
{
    if (auto *label = qobject_cast<QLabel *>(caption)) {
        FocusColours::setForeColour(label, colour);
    } else if (caption) {
        caption->setProperty("foreColour", colour);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::ButtonText, colour);
        caption->setPalette(palette);
    }
}

QColor EntryForm::captionColour(const QWidget *caption)
{
    if (auto *label = qobject_cast<const QLabel *>(caption))
        return FocusColours::foreColour(label);
    if (!caption)
        return QColor();
    const QVariant set = caption->property("foreColour");
    return set.isValid() ? set.value<QColor>() : caption->palette().color(QPalette::WindowText);
}

void EntryForm::makeDefault(QPushButton *button)
{
    if (!button)
        return;
    for (QPushButton *other : button->window()->findChildren<QPushButton *>())
        if (other != button && other->isDefault())
            other->setDefault(false);
    button->setDefault(true);
}

QString EntryForm::maskedText(const QLineEdit *box)
{
    if (box->inputMask().isEmpty())
        return box->text();
    const Mask mask = parseMask(box->inputMask());
    const QString shown = box->displayText();
    QString value;
    qsizetype kept = 0; // the length up to the last typed character
    for (qsizetype i = 0; i < shown.size() && i < mask.literal.size(); ++i) {
        const QChar c = shown.at(i);
        if (mask.literal.at(i)) {
            value += c;
        } else if (c != mask.blank) {
            value += c;
            kept = value.size();
        }
    }
    value.truncate(kept);
    return value;
}

int EntryForm::typedCount(const QLineEdit *box)
{
    if (box->inputMask().isEmpty())
        return int(box->text().size());
    const Mask mask = parseMask(box->inputMask());
    const QString shown = box->displayText();
    int count = 0;
    for (qsizetype i = 0; i < shown.size() && i < mask.literal.size(); ++i)
        if (!mask.literal.at(i) && shown.at(i) != mask.blank)
            ++count;
    return count;
}

bool EntryForm::isNumeric(const QString &text)
{
    const QString bare = bareNumber(text);
    if (bare.isEmpty())
        return false;
    bool ok = false;
    const double value = QLocale().toDouble(bare, &ok);
    return ok && std::isfinite(value); // "inf" and "nan" are no amounts a user means
}

bool EntryForm::isWholeNumber(const QString &text)
{
    if (!isNumeric(text))
        return false;
    const double whole = std::nearbyint(number(text));
    return whole >= -32768.0 && whole <= 32767.0;
}

double EntryForm::number(const QString &text)
{
    bool ok = false;
    const QString bare = bareNumber(text);
    const double value = bare.isEmpty() ? 0.0 : QLocale().toDouble(bare, &ok);
    if (!ok || !std::isfinite(value))
        throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
    return value;
}

int EntryForm::wholeNumber(const QString &text)
{
    const double whole = std::nearbyint(number(text));
    if (!(whole >= -32768.0 && whole <= 32767.0))
        throw AppError(OverflowError, QStringLiteral("Overflow"));
    return int(whole);
}

void EntryForm::limitNotes(QTextEdit *box, int limit)
{
    box->setAcceptRichText(false);
    QObject::connect(box, &QTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        if (text.size() <= limit)
            return;
        QTextCursor cursor = box->textCursor();
        const int position = std::min<int>(cursor.position(), limit);
        QSignalBlocker quiet(box);
        QString kept = text.left(limit);
        if (kept.size() && kept.back().isHighSurrogate())
            kept.chop(1);
        box->setPlainText(kept);
        cursor = box->textCursor();
        cursor.setPosition(std::min<int>(position, kept.size()));
        box->setTextCursor(cursor);
    });
}

QString EntryForm::notesText(const QTextEdit *box)
{
    QString text = box->toPlainText();
    return StripCarriageReturns(text);
}

double EntryForm::leadingNumber(const QString &text)
{
    QString digits;
    bool point = false;
    bool any = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (!any && digits.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            digits.append(c);
            continue;
        }
        if (c.isDigit() && c.unicode() < 128) {
            digits.append(c);
            any = true;
        } else if (c == QLatin1Char('.') && !point) {
            digits.append(c);
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return 0.0;
    bool ok = false;
    const double value = digits.toDouble(&ok); // C locale: "." always
    return ok && std::isfinite(value) ? value : 0.0;
}

double EntryForm::valueOf(const QString &text)
{
    return isNumeric(text) ? number(text) : leadingNumber(text);
}

int EntryForm::countOf(const QString &text)
{
    const double whole = std::nearbyint(valueOf(text));
    if (!(whole >= -32768.0 && whole <= 32767.0))
        throw AppError(OverflowError, QStringLiteral("Overflow"));
    return int(whole);
}

void EntryForm::setUp(QWidget *window, const Setup &setup)
{
    window->setFont(setup.font);
    if (setup.fixedSize)
        fixedSingleBorder(window);
    for (QWidget *caption : setup.captionBoxes) {
        caption->setBackgroundRole(QPalette::ToolTipBase);
        caption->setAutoFillBackground(true);
    }
    FocusColours::colourButtons(setup.buttons, setup.buttonColour);
    for (QPushButton *button : setup.searchButtons) {
        FocusColours::setBackColour(button, FocusColours::LightGrey);
        button->setAutoDefault(true);
    }
    for (const auto &[input, highlight] : setup.highlights)
        highlightOnFocus(input, highlight);
    enterChain(setup.enterChain);
    oneLineBoxes(window);
    showFromTheStart(window);
    insetRightHandBoxes(window);
    fitDropDowns(window);
    // Tab moves on from a notes box, as from every other box.
    for (QTextEdit *notes : window->findChildren<QTextEdit *>())
        notes->setTabChangesFocus(true);
    for (QPlainTextEdit *notes : window->findChildren<QPlainTextEdit *>())
        notes->setTabChangesFocus(true);
    if (setup.escape)
        escapeRuns(window, setup.escape);
}

void EntryForm::showFromTheStart(QWidget *window)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            continue;
        // A text set from code puts the caret at its end, even the text the
        // box holds already; away from the user it goes back to the start.
        // What is typed (an edit comes before its caret move) stays put.
        auto typed = std::make_shared<bool>(false);
        QObject::connect(box, &QLineEdit::textEdited, box, [typed] { *typed = true; });
        QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box, typed](int, int position) {
            if (std::exchange(*typed, false))
                return;
            if (position != 0 && !box->hasFocus() && !box->hasSelectedText())
                box->setCursorPosition(0);
        });
    }
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] {
            if (box->lineEdit())
                box->lineEdit()->setCursorPosition(0);
        });
    }
}

void EntryForm::insetRightHandBoxes(QWidget *window)
{
    static QPointer<RightHandBoxStyle> style;
    for (QCheckBox *box : window->findChildren<QCheckBox *>()) {
        if (box->layoutDirection() != Qt::RightToLeft)
            continue;
        if (!style) {
            style = new RightHandBoxStyle;
            style->setParent(qApp);
        }
        box->setStyle(style);
    }
}

void EntryForm::fitDropDowns(QWidget *window)
{
    for (QComboBox *box : window->findChildren<QComboBox *>())
        new DropDownWidth(box);
}

QString EntryForm::oneLine(const QString &text, int limit)
{
    QString line;
    line.reserve(text.size());
    int characters = 0;
    bool blank = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (limit > 0 && characters >= limit)
            break;
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
            // A line break or tab, or a run of them, becomes one blank.
            if (!blank) {
                line += QLatin1Char(' ');
                ++characters;
            }
            blank = true;
            continue;
        }
        blank = false;
        if (c.category() == QChar::Other_Control)
            continue;
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                line += c;
                line += text.at(++i);
                ++characters;
            }
            continue; // a lone half of a pair is no character
        }
        if (c.isLowSurrogate())
            continue;
        line += c;
        ++characters;
    }
    return line;
}

void EntryForm::oneLineBoxes(QWidget *window)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (!box->inputMask().isEmpty() || qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            continue;
        // The box's own limit counts UTF-16 units; twice the characters
        // leave room for any character, and the filter below keeps the count.
        const int limit = box->maxLength() < 32767 ? box->maxLength() : 0;
        if (limit > 0)
            box->setMaxLength(qMin(32767, 2 * limit));
        QObject::connect(box, &QLineEdit::textChanged, box, [box, limit](const QString &text) {
            const QString kept = oneLine(text, limit);
            if (kept == text)
                return;
            const int cursor = box->cursorPosition();
            box->setText(kept);
            box->setCursorPosition(qMin(cursor, int(kept.size())));
        });
    }
}
