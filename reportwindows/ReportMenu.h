#pragma once
#include "platform/MessageBox.h"

#include <QList>
#include <QString>

#include <functional>

// The Reports-menu entries that preview a list report: most first ask the
// data component whether there is anything to report and warn instead of
// showing an empty report; two open their report at once.
namespace ReportMenu {

struct Entry
{
    QString menuName;   // the menu item, e.g. "mnuReportsBusesDueToday"
    QString report;     // the report it previews
    // The pre-check: whether there is anything to report. None: the entry
    // opens its report at once.
    std::function<bool()> hasRows;
    QString warning;    // shown when the pre-check finds nothing
    MsgBox::Icon icon = MsgBox::Icon::Exclamation;
    // The advance-schedule entries: a failure is only logged, under this
    // title, and shows no box.
    QString logTitle;
};

// Every entry, in the order of the menu.
const QList<Entry> &entries();
const Entry *find(const QString &menuName);

// What a click on the entry does.
void run(const Entry &entry);

// The two-step check of "Active Groups - AIR" (its own handler): the
// groups are asked for twice, with a warning of its own for each empty
// answer. hasRows replaces the entry's check (tests).
void runAirJunkets();
void runAirJunkets(const std::function<bool()> &hasRows);

// The warnings of "Active Groups - AIR".
QString airJunketWarning();
QString airJunketRecheckWarning();

}

// Registers the entries with the window registry. Calling it again changes
// nothing.
void registerReportMenu();
