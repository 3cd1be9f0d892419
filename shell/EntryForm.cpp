#include "shell/EntryForm.h"

#include "platform/Error.h"
#include "shared/Format.h"
#include "shared/modShared.h"
#include "shell/DateTyping.h"
#include "zelvo/Money.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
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
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QStyleFactory>

#include <algorithm>
#include <memory>
#include <utility>
#include <cmath>
#include <limits>
#include <optional>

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

// While a popup is open (a drop-down list, a calendar, a completer), Esc
// is the popup's: no shortcut of a window under it (a window's Esc action)
// takes the key, which goes on to the popup and closes it. A drop-down list
// would otherwise close at the first sight of the key and leave the key to
// the window as well. One watch for the whole program.
class PopupKeepsEscape : public QObject
{
public:
    static void install()
    {
        static QPointer<PopupKeepsEscape> watch;
        if (!watch) {
            watch = new PopupKeepsEscape;
            watch->setParent(qApp);
            qApp->installEventFilter(watch);
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Cancel))
            return false;
        key->accept();
        return true;
    }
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

// Names the boxes of a window after their captions the first time it shows.
class CaptionNamer : public QObject
{
public:
    explicit CaptionNamer(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            nameNow();
            deleteLater();
        }
        return false;
    }

private:
    void nameNow();

    QWidget *m_window;
};

// A control's place in its window's coordinates.
QRect placeIn(const QWidget *window, const QWidget *control)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The text a label shows, on one line, without a closing colon.
QString captionText(const QLabel *label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text = text.chopped(1).trimmed();
    return text;
}

// Whether a label's text is only a sign, without a letter or a digit.
bool isSign(const QString &text)
{
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The window a control belongs to: its top-level window, or the form inside
// a child-window frame.
QWidget *formOf(const QWidget *control)
{
    QWidget *form = const_cast<QWidget *>(control);
    while (form->parentWidget() && !form->isWindow() && !qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        form = form->parentWidget();
    return form;
}

// The kind of a date or time box, as a word; "" for any other box.
QString kindWord(const QWidget *box)
{
    if (qobject_cast<const QTimeEdit *>(box))
        return QStringLiteral("time");
    if (qobject_cast<const QDateEdit *>(box))
        return QStringLiteral("date");
    return QString();
}

// The heading of the column a box stands in: the nearest caption above it
// that spans its whole width ("Hotel Information"); "" when none does.
QString headingWord(const QWidget *box)
{
    const QWidget *window = formOf(box);
    const QRect place = placeIn(window, box);
    QString heading;
    int distance = std::numeric_limits<int>::max();
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || EntryForm::isValueLabel(label))
            continue;
        const QRect r = placeIn(window, label);
        if (r.bottom() < place.top() && r.left() <= place.left() && r.right() >= place.right()
            && place.top() - r.bottom() < distance && !captionText(label).isEmpty()) {
            heading = captionText(label);
            distance = place.top() - r.bottom();
        }
    }
    return heading;
}

// Boxes a caption names alike ("City" in two columns, a date and its time
// under one caption) each take a word that tells them apart: their kind
// ("To Be Setup By, time"), else the heading of their column ("City, Hotel
// Information"). A word is taken only when it tells every one of them apart.
void tellApart(const QList<QWidget *> &boxes)
{
    QHash<QString, QList<QWidget *>> byName;
    for (QWidget *box : boxes)
        byName[box->accessibleName()] << box;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        const QList<QWidget *> &alike = it.value();
        if (alike.size() < 2)
            continue;
        for (const auto word : {kindWord, headingWord}) {
            QStringList words;
            for (const QWidget *box : alike)
                words << word(box);
            if (words.contains(QString()) || QSet<QString>(words.begin(), words.end()).size() != words.size())
                continue;
            for (qsizetype i = 0; i < alike.size(); ++i)
                alike.at(i)->setAccessibleName(it.key() + QLatin1String(", ") + words.at(i));
            break;
        }
    }
}

void CaptionNamer::nameNow()
{
    const QList<QWidget *> boxes = EntryForm::boxesOf(m_window);
    QList<QWidget *> captioned;
    for (QWidget *box : boxes) {
        if (!box->accessibleName().isEmpty())
            continue;
        QString name;
        if (QLabel *caption = EntryForm::captionOf(box)) {
            name = captionText(caption);
            // A caption of the same parent becomes the box's label too, which
            // is how a drop-down list is announced; never one whose "&"
            // would turn into an underlined shortcut.
            if (!caption->buddy() && caption->parentWidget() == box->parentWidget()
                && !caption->text().contains(QLatin1Char('&')))
                caption->setBuddy(box);
            if (!name.isEmpty())
                captioned << box;
        }
        if (name.isEmpty())
            name = box->toolTip().simplified();
        if (!name.isEmpty())
            box->setAccessibleName(name);
    }
    tellApart(captioned);
    // The text field of an editable drop-down list is announced as the list.
    for (QWidget *box : boxes)
        if (auto *list = qobject_cast<QComboBox *>(box); list && list->lineEdit()
                                                          && list->lineEdit()->accessibleName().isEmpty())
            list->lineEdit()->setAccessibleName(list->accessibleName());
}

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

// The property a design gives a label that shows a value, not a caption.
constexpr const char *kValueLabel = "valueLabel";

// The property that keeps a one-line box's designed limit in characters.
constexpr const char *kCharacterLimit = "characterLimit";
// The property that keeps a notes box's limit in characters.
constexpr const char *kNotesLimit = "notesLimit";
// The property that keeps the form a box shows its stored amount in.
constexpr const char *kAmountForm = "amountForm";
// The property that says a box's text is stored in capitals or small letters.
constexpr const char *kStoredCase = "storedCase";

// Tells whether a notes box's text is changing under the user's keys, a
// drop or a middle click (a paste of the selection): from such an event
// until the event loop comes round again.
class NotesInput : public QObject
{
public:
    using QObject::QObject;

    bool typing() const { return m_typing; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            if (!m_typing) {
                m_typing = true;
                QTimer::singleShot(0, this, [this] { m_typing = false; });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_typing = false;
};

// The characters of a text, a pair of surrogates counting once.
int characters(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    return count;
}

// The text without its blanks and its currency sign: the dollar sign,
// which the office's amounts are in whatever the locale, or the locale's own
// sign; before the number, after it, or after its sign.
QString bareNumber(const QString &text, const QLocale &locale)
{
    QString t = TrimBlanks(text);
    for (const QString &currency : {QStringLiteral("$"), locale.currencySymbol()}) {
        if (currency.isEmpty())
            continue;
        if (t.startsWith(currency))
            return TrimBlanks(t.mid(currency.size()));
        if (t.endsWith(currency))
            return TrimBlanks(t.left(t.size() - currency.size()));
        if (t.size() > 1 && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))
            && t.mid(1).startsWith(currency))
            return t.at(0) + TrimBlanks(t.mid(1 + currency.size()));
    }
    return t;
}

// Whether the text holds only what a plain decimal number of the locale
// holds: digits, a sign in front, its decimal and group separators. No
// exponent, no "inf" or "nan": no office enters those.
bool plainDecimal(const QString &bare, const QLocale &locale)
{
    bool digit = false;
    for (qsizetype i = 0; i < bare.size(); ++i) {
        const QChar c = bare.at(i);
        if (c.unicode() >= '0' && c.unicode() <= '9')
            digit = true;
        else if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+') || locale.negativeSign() == c
                            || locale.positiveSign() == c))
            continue;
        else if (locale.decimalPoint() != c && locale.groupSeparator() != c)
            return false;
    }
    return digit;
}

// The number a text reads as in the locale, or nothing.
std::optional<double> readNumber(const QString &text)
{
    const QLocale locale;
    const QString bare = bareNumber(text, locale);
    if (!plainDecimal(bare, locale))
        return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(bare, &ok); // checks the separators' places
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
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
    PopupKeepsEscape::install();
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

bool EntryForm::isBox(const QObject *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QTextEdit *>(control)
           || qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QComboBox *>(control)
           || qobject_cast<const QAbstractSpinBox *>(control);
}

bool EntryForm::isValueLabel(const QLabel *label)
{
    return label && label->property(kValueLabel).toBool();
}

QList<QWidget *> EntryForm::boxesOf(const QWidget *window)
{
    QList<QWidget *> boxes;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const QWidget *holder = control->parentWidget();
        const bool part = qobject_cast<const QComboBox *>(holder) || qobject_cast<const QAbstractSpinBox *>(holder);
        if (isBox(control) && !part)
            boxes << control;
    }
    return boxes;
}

QLabel *EntryForm::captionOf(const QWidget *box)
{
    // How far a caption may stand from its box, and a box from the box
    // before it on the same line whose caption it shares, in pixels.
    constexpr int leftGap = 200;
    constexpr int aboveGap = 40;
    constexpr int nextBoxGap = 10;
    constexpr int overlap = 4;

    const QWidget *window = formOf(box);
    // A label whose buddy the box is captions it, as its design says.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == box && !captionText(label).isEmpty())
            return label;
    const QRect place = placeIn(window, box);
    const QList<QWidget *> boxes = boxesOf(window);
    // Whether a control stands on the first line of another (a notes box
    // is several lines high; its caption stands beside its top).
    const auto sameLine = [](const QRect &r, const QRect &on) {
        const int middle = on.top() + qMin(on.height(), r.height()) / 2;
        return middle >= r.top() && middle <= r.bottom();
    };

    // On the left: the nearest control on the same line. A label with a
    // text is the caption; a box of the same height right beside this one
    // shares its caption (an area code and its number); anything else (a
    // button, a box further off, a label showing a value) means there is none.
    const QWidget *nearest = nullptr;
    int nearestGap = leftGap + 1;
    QList<QRect> others; // the boxes and buttons, which no caption above is read across
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (control == box || !control->isVisibleTo(window) || box->isAncestorOf(control))
            continue;
        const QRect r = placeIn(window, control);
        if (boxes.contains(control) || qobject_cast<const QPushButton *>(control))
            others << r;
        // A tick box on the line belongs to the box ("24 - 7", "Other"), and
        // so does a sign before it ("$").
        if (qobject_cast<const QAbstractButton *>(control) && !qobject_cast<const QPushButton *>(control))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(control);
            label && !isValueLabel(label) && isSign(captionText(label)))
            continue;
        if (r.right() < place.left() + overlap && sameLine(r, place) && place.left() - r.right() - 1 < nearestGap) {
            nearest = control;
            nearestGap = place.left() - r.right() - 1;
        }
    }
    if (nearest) {
        auto *label = qobject_cast<QLabel *>(const_cast<QWidget *>(nearest));
        if (label && !isValueLabel(label) && !captionText(label).isEmpty())
            return label;
        const QRect r = placeIn(window, nearest);
        const bool twin = qAbs(r.top() - place.top()) <= overlap && qAbs(r.height() - place.height()) <= overlap;
        if (boxes.contains(nearest) && twin && nearestGap <= nextBoxGap)
            return captionOf(nearest);
    }

    // Above: the nearest label over the box, with nothing between them,
    // that is not already the caption on the left of another control.
    QLabel *above = nullptr;
    int aboveDistance = aboveGap + 1;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || isValueLabel(label) || captionText(label).isEmpty())
            continue;
        const QRect r = placeIn(window, label);
        if (r.bottom() >= place.top() + overlap || r.left() >= place.right() || r.right() <= place.left())
            continue;
        const int distance = place.top() - r.bottom() - 1;
        const QRect gap(QPoint(qMax(r.left(), place.left()), r.bottom() + 1),
                        QPoint(qMin(r.right(), place.right()), place.top() - 1));
        const bool crossed = std::any_of(others.begin(), others.end(), [&gap](const QRect &o) { return o.intersects(gap); });
        const bool leads = std::any_of(others.begin(), others.end(), [&](const QRect &o) {
            return o.left() > r.right() - overlap && o.left() - r.right() - 1 <= leftGap && sameLine(r, o);
        });
        if (distance < aboveDistance && !crossed && !leads) {
            above = label;
            aboveDistance = distance;
        }
    }
    return above;
}

void EntryForm::nameBoxesByCaptions(QWidget *window)
{
    window->installEventFilter(new CaptionNamer(window));
}

QString EntryForm::nameOf(const QWidget *box)
{
    // A caption of a box that must be filled in starts with the required
    // mark, "* Total Buses"; a message names the box without it.
    const auto unmarked = [](const QString &name) {
        return name.startsWith(QLatin1String("* ")) ? name.mid(2).trimmed() : name;
    };
    if (qobject_cast<const QComboBox *>(box->parentWidget()))
        box = box->parentWidget();
    if (!box->accessibleName().isEmpty())
        return unmarked(box->accessibleName());
    if (const QLabel *caption = captionOf(box); caption && !captionText(caption).isEmpty())
        return unmarked(captionText(caption));
    const QString tip = box->toolTip().simplified();
    return tip.isEmpty() ? box->objectName() : unmarked(tip);
}

bool EntryForm::isNumeric(const QString &text)
{
    return readNumber(text).has_value();
}

bool EntryForm::isWholeNumber(const QString &text)
{
    const std::optional<double> value = readNumber(text);
    if (!value)
        return false;
    const double whole = std::nearbyint(*value);
    return whole >= -32768.0 && whole <= 32767.0;
}

double EntryForm::number(const QString &text)
{
    const std::optional<double> value = readNumber(text);
    if (!value)
        throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
    return *value;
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
    box->setProperty(kNotesLimit, limit);
    auto *input = new NotesInput(box);
    box->installEventFilter(input);
    box->viewport()->installEventFilter(input);
    QObject::connect(box, &QTextEdit::textChanged, box, [box, input] {
        const QString text = box->toPlainText();
        const int limit = notesLimit(box);
        if (text.size() <= limit || !input->typing())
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

int EntryForm::notesLimit(const QTextEdit *box)
{
    return box->property(kNotesLimit).toInt();
}

void EntryForm::setNotesLimit(QTextEdit *box, int limit)
{
    box->setProperty(kNotesLimit, limit);
}

QString EntryForm::textFault(const QWidget *box)
{
    if (!box->isEnabled())
        return QString();
    if (const auto *line = qobject_cast<const QLineEdit *>(box)) {
        const QVariant limit = line->property(kCharacterLimit);
        if (!limit.isValid() || line->isReadOnly())
            return QString();
        const QString text = line->text();
        const int count = characters(text);
        if (limit.toInt() > 0 && count > limit.toInt())
            return QStringLiteral("The %1 box holds %2 characters, more than the %3 it takes.  \nShorten its text.  ")
                .arg(nameOf(box))
                .arg(count)
                .arg(limit.toInt());
        if (oneLine(text, 0) != text)
            return QStringLiteral("The %1 box holds a line break, a tab or another control character.  \n"
                                  "Keep its text on one line.  ")
                .arg(nameOf(box));
        const QVariant storedCase = line->property(kStoredCase);
        if (storedCase.isValid() && limit.toInt() > 0) {
            const bool capitals = storedCase.toInt() == int(StoredCase::Capitals);
            const int stored = characters(capitals ? text.toUpper() : text.toLower());
            if (stored > limit.toInt())
                return QStringLiteral("The %1 box holds %2 characters once in %3, more than the %4 it takes.  \n"
                                      "Shorten its text.  ")
                    .arg(nameOf(box))
                    .arg(stored)
                    .arg(capitals ? QStringLiteral("capitals") : QStringLiteral("small letters"))
                    .arg(limit.toInt());
        }
        const QString form = line->property(kAmountForm).toString();
        if (!form.isEmpty() && limit.toInt() > 0 && isAmount(text)) {
            const QString shown = ReportFormat::format(Money::roundToCents(valueOf(text)), form);
            if (characters(shown) > limit.toInt())
                return QStringLiteral("The %1 of %2 does not fit its box.  \nEnter a smaller amount.  ")
                    .arg(nameOf(box), shown);
        }
        return QString();
    }
    if (const auto *notes = qobject_cast<const QTextEdit *>(box)) {
        const int limit = notesLimit(notes);
        const int count = characters(notesText(notes));
        if (limit > 0 && !notes->isReadOnly() && count > limit)
            return QStringLiteral("The %1 box holds %2 characters, more than the %3 it takes.  \nShorten its text.  ")
                .arg(nameOf(box))
                .arg(count)
                .arg(limit);
    }
    return QString();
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

bool EntryForm::isAmount(const QString &text)
{
    const std::optional<double> value = readNumber(text);
    return value && *value >= 0;
}

bool EntryForm::isCount(const QString &text)
{
    const std::optional<double> value = readNumber(text);
    return value && *value >= 0 && *value <= 32767.0 && std::trunc(*value) == *value;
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
    DateTyping::takeOver(window);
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

void EntryForm::storedIn(QLineEdit *box, StoredCase storedCase)
{
    box->setProperty(kStoredCase, int(storedCase));
}

void EntryForm::amountForm(QLineEdit *box, const QString &pattern)
{
    box->setProperty(kAmountForm, pattern);
}

void EntryForm::showAmount(QLineEdit *box, const QVariant &value)
{
    box->setText(value.isNull() ? QString()
                                : ReportFormat::format(value, box->property(kAmountForm).toString()));
}

int EntryForm::characterLimit(const QLineEdit *box)
{
    const QVariant kept = box->property(kCharacterLimit);
    if (kept.isValid())
        return kept.toInt();
    return box->maxLength() < 32767 ? box->maxLength() : 0;
}

void EntryForm::oneLineBoxes(QWidget *window)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (!box->inputMask().isEmpty() || qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            continue;
        // The box's own limit would cut a text given from code; the filter
        // below keeps what is typed or pasted within the limit, counted in
        // characters, and the save refuses any other text beyond it.
        const int limit = box->maxLength() < 32767 ? box->maxLength() : 0;
        box->setProperty(kCharacterLimit, limit);
        box->setMaxLength(32767);
        QObject::connect(box, &QLineEdit::textEdited, box, [box, limit](const QString &text) {
            const QString kept = oneLine(text, limit);
            if (kept == text)
                return;
            const int cursor = box->cursorPosition();
            box->setText(kept);
            box->setCursorPosition(qMin(cursor, int(kept.size())));
        });
    }
}
