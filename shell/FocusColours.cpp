/*
 * Gives buttons and caption labels colours that follow the focus, and lets Enter press a window's
 * default button, by attaching event filters that are children of the widget they watch.
 * FocusWatcher runs one callback on FocusIn and another on FocusOut. colourButtons and highlight
 * each create one watcher per widget, whose callbacks hold QPointer guards so that a destroyed
 * label or button is skipped. Each colour set is also stored in a dynamic property, so backColour
 * and foreColour can read it back. DefaultButtonFilter on a window clicks a visible, enabled
 * default button on an Enter press that reaches the window.
 */
#include "shell/FocusColours.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Runs a function on the focus events (and, optionally, Enter) of one widget.
class FocusWatcher : public QObject
{
public:
    // Parented to the watched widget, so the watcher is deleted with it; each call creates another
    // watcher.
    FocusWatcher(QWidget *watched, std::function<void()> gained, std::function<void()> lost)
        : QObject(watched), m_gained(std::move(gained)), m_lost(std::move(lost))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && m_gained)
            m_gained();
        else if (event->type() == QEvent::FocusOut && m_lost)
            m_lost();
        // Never consumes the event, so the widget still handles its own focus change.
        return false;
    }

private:
    std::function<void()> m_gained;
    std::function<void()> m_lost;
};

// Presses the window's default button on an Enter that no control used.
class DefaultButtonFilter : public QObject
{
public:
    explicit DefaultButtonFilter(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt passes a key press that no child accepted up to its parents, so an Enter a control
        // did not use reaches this filter.
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad Enter carries KeypadModifier, which is masked out; Shift+Enter or Ctrl+Enter
        // are left alone.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The first matching button found wins; returning true consumes the Enter.
        for (QPushButton *button : m_window->findChildren<QPushButton *>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_window;
};

QString colourName(const QColor &colour)
{
    // For example, Green gives "#00FF00".
    return colour.name(QColor::HexRgb).toUpper();
}

} // namespace

void FocusColours::setBackColour(QPushButton *button, const QColor &colour)
{
    if (!button)
        return;
    button->setProperty("backColour", colour);
    // An invalid colour clears the style sheet, which brings back the platform's button face.
    button->setStyleSheet(colour.isValid() ? QStringLiteral("background-color: %1;").arg(colourName(colour)) : QString());
}

QColor FocusColours::backColour(const QPushButton *button)
{
    return button ? button->property("backColour").value<QColor>() : QColor();
}

void FocusColours::setForeColour(QLabel *label, const QColor &colour)
{
    if (!label)
        return;
    label->setProperty("foreColour", colour);
    // Changes only WindowText and keeps the label's other palette roles.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QColor FocusColours::foreColour(const QLabel *label)
{
    if (!label)
        return QColor();
    const QVariant set = label->property("foreColour");
    // A label never coloured here reports its palette's text colour.
    return set.isValid() ? set.value<QColor>() : label->palette().color(QPalette::WindowText);
}

void FocusColours::colourButtons(const QList<QPushButton *> &buttons, const QColor &normal)
{
    for (QPushButton *button : buttons) {
        if (!button)
            continue;
        // With autoDefault set, QPushButton clicks itself on Enter while focused.
        button->setAutoDefault(true);
        setBackColour(button, normal);
        QPointer<QPushButton> guarded(button);
        new FocusWatcher(
            button, [guarded] { setBackColour(guarded, Green); }, [guarded, normal] { setBackColour(guarded, normal); });
    }
}

void FocusColours::highlight(QWidget *input, const Highlight &h)
{
    if (!input)
        return;
    QPointer<QLabel> label(h.label);
    QPointer<QPushButton> button(h.button);
    // h is captured by value, so the caller's struct need not outlive this call.
    new FocusWatcher(
        input,
        [label, button, h] {
            if (label && h.labelColour.isValid())
                setForeColour(label, h.labelColour);
            if (button) {
                button->setDefault(true);
                if (h.colourButton)
                    setBackColour(button, Green);
            }
        },
        [label, button, h] {
            // Turns black on leaving even when labelColour is invalid.
            if (label)
                setForeColour(label, Black);
            if (button) {
                // With keepDefault, the button stays default, so enterPressesDefault can still
                // press it from other controls.
                if (!h.keepDefault)
                    button->setDefault(false);
                if (h.colourButton)
                    setBackColour(button, LightGrey);
            }
        });
}

void FocusColours::enterPressesDefault(QWidget *window)
{
    if (window)
        new DefaultButtonFilter(window);
}
