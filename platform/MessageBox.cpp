/*
 * Routes every message box through show(), which either runs a real QMessageBox or, while
 * scripting is on, records the box and returns a queued or responder-made answer. The file-level
 * state (scripting flag, answer queue, shown list, responder and open count) is shared by show and
 * the Script functions. Script::begin clears the queue, so answers must be queued after it. Both
 * paths map the button set and the 1-based default button the same way, through buttonsOf and a
 * clamp.
 */
#include "platform/MessageBox.h"

#include "version.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace {

bool g_scripting = false;
QQueue<MsgBox::Answer> g_answers;
QList<MsgBox::Box> g_shown;
std::function<MsgBox::Answer(const MsgBox::Box &)> g_responder;
// The number of show() calls in progress. An OpenBox on show's stack keeps it exact, also when a
// responder throws.
int g_open = 0;

// Counts a box as open while it waits for its answer.
struct OpenBox
{
    OpenBox() { ++g_open; }
    ~OpenBox() { --g_open; }
    OpenBox(const OpenBox &) = delete;
    OpenBox &operator=(const OpenBox &) = delete;
};

struct ButtonSpec
{
    QMessageBox::StandardButton button;
    MsgBox::Answer answer;
};

// Lists the Qt buttons in display order, each paired with the answer it yields. The position in
// this list is what defaultButton counts from, starting at 1.
QList<ButtonSpec> buttonsOf(MsgBox::Buttons buttons)
{
    using MsgBox::Answer;
    switch (buttons) {
    case MsgBox::Buttons::Ok:
        return {{QMessageBox::Ok, Answer::Ok}};
    case MsgBox::Buttons::OkCancel:
        return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case MsgBox::Buttons::YesNo:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case MsgBox::Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
    case MsgBox::Buttons::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    case MsgBox::Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
    }
    // Reached only for a value outside the enum; it falls back to a single Ok.
    return {{QMessageBox::Ok, Answer::Ok}};
}

QMessageBox::Icon iconOf(MsgBox::Icon icon)
{
    switch (icon) {
    case MsgBox::Icon::Critical: return QMessageBox::Critical;
    case MsgBox::Icon::Question: return QMessageBox::Question;
    case MsgBox::Icon::Exclamation: return QMessageBox::Warning;
    case MsgBox::Icon::Information: return QMessageBox::Information;
    case MsgBox::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The window a box opens over, centred: the modal dialog the user is in
// (whichever window the desktop takes for the active one), else the active
// window, else the program's main window.
QWidget *boxParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    return nullptr;
}

} // namespace

QString MsgBox::appTitle()
{
    return QStringLiteral(ORVANTA_PRODUCT);
}

MsgBox::Answer MsgBox::defaultAnswer(const Box &box)
{
    const auto specs = buttonsOf(box.buttons);
    // Clamps the 1-based default to the buttons offered. For example, defaultButton 3 on YesNo
    // gives index 1, which is No; 0 or a negative value gives the first button.
    const int index = qBound(1, box.defaultButton, int(specs.size())) - 1;
    return specs.at(index).answer;
}

MsgBox::Answer MsgBox::show(const Box &request, QWidget *parent)
{
    Box box = request;
    if (box.title.isEmpty())
        box.title = appTitle();
    // The box counts as open from here, so openBoxes includes it also while a scripted responder
    // runs.
    const OpenBox open;

    if (g_scripting) {
        g_shown.append(box);
        // The responder is asked only when no queued answer is waiting, so queued answers come
        // first.
        if (g_answers.isEmpty() && g_responder)
            g_answers.enqueue(g_responder(box));
        if (g_answers.isEmpty())
            qFatal("Unscripted message box: title \"%s\", text \"%s\"", qPrintable(box.title), qPrintable(box.text));
        const Answer answer = g_answers.dequeue();
        const auto specs = buttonsOf(box.buttons);
        // An answer the box could not give, such as Yes for an Ok box, also ends the run.
        const bool offered = std::any_of(specs.begin(), specs.end(), [answer](const ButtonSpec &s) { return s.answer == answer; });
        if (!offered)
            qFatal("Scripted answer not offered by the box \"%s\"", qPrintable(box.text));
        return answer;
    }

    // With no parent given, the box centres over the window boxParent picks.
    QMessageBox message(parent ? parent : boxParent());
    // Plain text, so markup characters in the message show as typed.
    message.setTextFormat(Qt::PlainText);
    message.setWindowTitle(box.title);
    message.setText(box.text);
    message.setIcon(iconOf(box.icon));
    const auto specs = buttonsOf(box.buttons);
    QMessageBox::StandardButtons standard;
    for (const auto &spec : specs)
        standard |= spec.button;
    message.setStandardButtons(standard);
    const int index = qBound(1, box.defaultButton, int(specs.size())) - 1;
    message.setDefaultButton(specs.at(index).button);
    const auto pressed = static_cast<QMessageBox::StandardButton>(message.exec());
    for (const auto &spec : specs) {
        if (spec.button == pressed)
            return spec.answer;
    }
    // Closed with the window's close button: the box's cancel or only answer.
    for (const auto &spec : specs) {
        // Takes the first Cancel or No in list order: OkCancel gives Cancel and YesNo gives No. Ok
        // and AbortRetryIgnore have neither and fall through to their first button.
        if (spec.answer == Answer::Cancel || spec.answer == Answer::No)
            return spec.answer;
    }
    return specs.first().answer;
}

int MsgBox::openBoxes()
{
    return g_open;
}

MsgBox::Answer MsgBox::ok(const QString &text, Icon icon, const QString &title)
{
    return show(Box{text, title, icon, Buttons::Ok, 1});
}

MsgBox::Answer MsgBox::ask(const QString &text, Buttons buttons, Icon icon, int defaultButton, const QString &title)
{
    return show(Box{text, title, icon, buttons, defaultButton});
}

void MsgBox::Script::begin()
{
    // Clears the shown records as well as the answers. end() keeps the records, so a test can
    // still read them afterwards.
    g_scripting = true;
    g_answers.clear();
    g_shown.clear();
    g_responder = nullptr;
}

void MsgBox::Script::end()
{
    g_scripting = false;
    g_answers.clear();
    g_responder = nullptr;
}

bool MsgBox::Script::active()
{
    return g_scripting;
}

void MsgBox::Script::answer(Answer next)
{
    g_answers.enqueue(next);
}

void MsgBox::Script::answers(std::initializer_list<Answer> next)
{
    for (Answer a : next)
        g_answers.enqueue(a);
}

void MsgBox::Script::respond(std::function<Answer(const Box &)> responder)
{
    g_responder = std::move(responder);
}

QList<MsgBox::Box> MsgBox::Script::shown()
{
    return g_shown;
}

MsgBox::Box MsgBox::Script::last()
{
    // Returns an empty Box with default fields when nothing was shown.
    return g_shown.isEmpty() ? Box{} : g_shown.last();
}

int MsgBox::Script::pending()
{
    return int(g_answers.size());
}

void MsgBox::Script::clearShown()
{
    g_shown.clear();
}
