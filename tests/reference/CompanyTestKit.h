#pragma once
// What the tests of the package and company windows share beyond the
// window helpers: a window opened on a database, reading rows back, and
// the fixture's dates.
#include "platform/Clock.h"
#include "shared/modShared.h"
#include "shell/ListViewFill.h"
#include "support/DbProbe.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QDateEdit>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace CompanyTestKit {

using namespace WindowTestKit;

// Every stored package and company, in key order, as DbProbe::rows gives
// them.
inline QStringList packages(const QString &file)
{
    return DbProbe::rows(file, QStringLiteral("SELECT * FROM tblPackages ORDER BY PackageID"));
}

inline QStringList companies(const QString &file)
{
    return DbProbe::rows(file, QStringLiteral("SELECT * FROM tblTransCo ORDER BY TransCoID"));
}

// A window of class W opened on the database, shown and active.
template<class W>
struct Window
{
    std::unique_ptr<W> w;
    explicit Window(const QString &file)
    {
        DataComponent::setDatabaseFile(file);
        w = std::make_unique<W>();
        showActive(w.get());
    }
    W *operator->() const { return w.get(); }
    W *get() const { return w.get(); }
    QTreeWidget *list(const char *name) const { return child<QTreeWidget>(w.get(), QString::fromLatin1(name)); }
    QLineEdit *box(int index) const { return txtBox(w.get(), index); }
    QDateEdit *date(const char *name) const { return child<QDateEdit>(w.get(), QString::fromLatin1(name)); }
    QTextEdit *notes() const { return child<QTextEdit>(w.get(), QStringLiteral("rtBox")); }
    QString label(const char *name) const { return child<QLabel>(w.get(), QString::fromLatin1(name))->text(); }
};

// A statement that fails makes every write on the table fail.
inline void breakWrites(const QString &file, const QString &table, const QString &when)
{
    Fixture::Writer(file).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 "
                                              "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                                   .arg(when, table));
}

// The clock moved on by some days (the windows stay open).
inline void daysLater(int days)
{
    Clock::setFixed(QDateTime(T.addDays(days), QTime(10, 30)));
}

} // namespace CompanyTestKit
