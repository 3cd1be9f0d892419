#pragma once

class QThreadPool;

// The threads that read the database behind a window (a long list's sort, a
// chart's counts). They are a pool of the program's own: Qt paints some
// things with the threads of its global pool and waits for them, so a
// window would stop answering while long reads held every thread there.
// The pool keeps a few threads even on one or two cores, so that one read
// never waits behind another. The program waits for the reads still running
// as it ends, before Qt closes the database connections (the pool is made
// on its first read, which comes after the program's first connection; the
// routines Qt runs at its end run latest first).
namespace Workers {
QThreadPool *databaseReads();
}
