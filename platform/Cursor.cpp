/*
 * Tracks one override cursor shape in file-level state, so that at most one override sits on Qt's
 * cursor stack. Each change first pops the previous override, then pushes the new one unless the
 * new shape is Default.
 */
#include "platform/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
enum class Shape { Default, Hourglass, Arrow };
Shape g_shape = Shape::Default;

void apply(Shape shape)
{
    if (g_shape != Shape::Default && qGuiApp)
        QGuiApplication::restoreOverrideCursor();
    // The shape is recorded even without a GUI application, so isHourglass still answers when
    // there is nothing to show.
    g_shape = shape;
    if (!qGuiApp)
        return;
    if (shape == Shape::Hourglass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (shape == Shape::Arrow)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}
}

void Cursor::hourglass()
{
    apply(Shape::Hourglass);
}

void Cursor::arrow()
{
    apply(Shape::Arrow);
}

void Cursor::reset()
{
    apply(Shape::Default);
}

bool Cursor::isHourglass()
{
    return g_shape == Shape::Hourglass;
}
