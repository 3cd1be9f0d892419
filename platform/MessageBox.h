#pragma once
#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Message boxes and questions. Every box the program shows goes through
// here, so that tests can answer them and read back what was shown.
namespace MsgBox {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Box
{
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1; // 1 = first button, 2 = second, 3 = third
};

// The application title, used when a box names no title of its own.
QString appTitle();

Answer show(const Box &box, QWidget *parent = nullptr);

// How many boxes are open at this moment: shown and not answered yet (a
// scripted box while its responder runs).
int openBoxes();

// Shorthands for the common forms.
Answer ok(const QString &text, Icon icon = Icon::None, const QString &title = QString());
Answer ask(const QString &text, Buttons buttons, Icon icon, int defaultButton = 1,
           const QString &title = QString());

// The answer a box would get if the user pressed Enter at once.
Answer defaultAnswer(const Box &box);

// Test double. While scripting is on, no box is shown: each box is recorded
// and takes the next queued answer. A box with no queued answer ends the
// test run at once with a fatal message, instead of hanging.
namespace Script {
void begin();                       // start scripting, clear answers and records
void end();
bool active();
void answer(Answer next);          // queue one answer
void answers(std::initializer_list<Answer> next);
// Answers the boxes that find no queued answer (until end()), instead of
// ending the run: for tests that save many times with varying boxes.
void respond(std::function<Answer(const Box &)> responder);
QList<Box> shown();                 // every box shown since begin()
Box last();
int pending();                      // queued answers not yet used
void clearShown();
}

}
