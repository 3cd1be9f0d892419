#pragma once
#include "reports/engine/ReportDef.h"

#include <QDate>
#include <QString>
#include <QStringList>

class ReportRegistry;

// The list reports: lists of groups, companies, packages and events, and
// lists of visits, arrivals and departures. Each is a definition built from
// a table of columns and totals inside the common page frame; the reports
// that share one layout are built by one function with parameters.
namespace ListLayouts {

// Registers every list report (the two functions below together).
void registerAll(ReportRegistry &registry);
// Groups, companies, packages, events.
void registerGroupLists(ReportRegistry &registry);
// Visits, arrivals, schedules, departures.
void registerVisitLists(ReportRegistry &registry);

// The names of the list reports, in the order registered.
QStringList groupListNames();
QStringList visitListNames();
QStringList names(); // both

// ------------------------------------------------- families of one layout

// The day schedules, one group (and page) per visit date after a cover
// page: days is 7, 30, 60, 90 or 180.
Report::ReportDef daySchedule(int days);
// The departure lists of the past days: 14, 30, 60, 90 or 180.
Report::ReportDef departureList(int days);
// The coin-in tiers by their lower bound in thousands: 1, 10, 50 or 100.
Report::ReportDef coinInList(int thousands);
// The twins chosen by a day count or by one date.
Report::ReportDef hotelArrivals(bool byDate);
Report::ReportDef arrivalProfile(bool byDate);

// The display names that carry a date, as the report takes them when it
// is loaded.
QString busesDueTodayName(const QDate &today);
QString busesDueTomorrowName(const QDate &today);

}

// Registers the list reports; called from registerReportLayouts (ReportLayouts.h).
void registerListLayouts(ReportRegistry &registry);
