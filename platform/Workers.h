#pragma once

class QThreadPool;

// The threads that work on the database behind a window (a long list's
// sort, a chart's counts, an older layout brought up to date behind the
// splash). They are a pool of the program's own: Qt paints some things with
// the threads of its global pool and waits for them, so a window would stop
// answering while long reads held every thread there. The pool keeps a few
// threads even on one or two cores, so that one read never waits behind
// another. The program waits for the work still running as it ends (the
// pool is made on its first use; the routines Qt runs at its end run latest
// first, so a list's sorts, which come after the first connection, are
// stopped and waited for before Qt closes the database connections).
namespace Workers {
QThreadPool *database();
}
