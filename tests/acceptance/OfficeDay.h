#pragma once
// One office's day, step by step, as a user does it: each step chooses its
// menu entry in the main window, fills the window that opens, answers its
// boxes and leaves it. The acceptance test checks what each step stored and
// printed; the office-day benchmark times the same steps on the large
// sample. A step ends the program (qFatal) when a control it needs is
// missing; what it stored is for the caller to check.
#include "contracts/ContractTestKit.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "shell/ListPages.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"

#include <QDateEdit>
#include <QTest>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace OfficeDay {

using namespace WindowTestKit;
using A = MsgBox::Answer;

// Where a benchmark reads its clock: each step marks "open" when its
// window stands filled and "save" when its save (with what it prints) is
// over; a save whose sheets print in the background marks "filled" just
// before Save is pressed, and "save" when the window is back, before its
// sheets are on paper. Nothing is called while no hook is set.
inline std::function<void(const char *)> &lapHook()
{
    static std::function<void(const char *)> hook;
    return hook;
}
inline void lap(const char *what)
{
    if (lapHook())
        lapHook()(what);
}

// The answers the step's boxes get, in order.
inline void answers(std::initializer_list<A> next)
{
    MsgBox::Script::answers(next);
}

// Chooses the menu entry; the step ends the program when it is missing or
// disabled.
inline void choose(QWidget *main, const char *entry)
{
    if (!trigger(main, QString::fromLatin1(entry)))
        qFatal("menu entry %s is not available", entry);
}

// The open window of that name; the program ends when there is none.
inline QWidget *window(const char *name)
{
    QWidget *w = WindowRegistry::find(QString::fromLatin1(name));
    if (!w)
        qFatal("window %s is not open", name);
    return w;
}

// Chooses the entry and returns the window it opened.
inline QWidget *open(QWidget *main, const char *entry, const char *name)
{
    choose(main, entry);
    QWidget *w = window(name);
    lap("open");
    return w;
}

inline void close(const char *name)
{
    WindowRegistry::unload(QString::fromLatin1(name));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A modal dialog the next entry opens waits in its own event loop: `act`
// runs on it once it is the active modal window.
inline void whenModal(const char *name, std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    const QString wanted = QString::fromLatin1(name);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, wanted, act] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != wanted)
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// The click on a list's line: the line whose key (or, in a list without
// keys, whose first cell) that is, as a user picks it. A list that is a
// view over a model (one that fetches its rows as it scrolls) is searched
// through its model's first column.
inline void pickLine(QWidget *w, const char *list, const QString &key)
{
    auto *view = child<QAbstractItemView>(w, QString::fromLatin1(list));
    if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
        // A list read a page at a time shows the line once scrolled to.
        auto *pages = w->findChild<ListPages *>();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *line = tree->topLevelItem(i);
            if (ListViewFill::keyOf(line) == key || (ListViewFill::keyOf(line).isEmpty() && line->text(0) == key)) {
                tree->scrollToItem(line);
                tree->setCurrentItem(line);
                emit tree->itemClicked(line, 0);
                return;
            }
            if (i + 1 == tree->topLevelItemCount() && pages && pages->hasMore())
                pages->showMore(pages->pageRows());
        }
    } else if (QAbstractItemModel *model = view->model()) {
        while (model->canFetchMore({}))
            model->fetchMore({});
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, key, 1, Qt::MatchExactly);
        if (!found.isEmpty()) {
            view->scrollTo(found.first());
            view->setCurrentIndex(found.first());
            emit view->clicked(found.first());
            return;
        }
    }
    qFatal("no line %s in %s", qPrintable(key), list);
}

inline QDateEdit *dateBox(QWidget *w, const char *name)
{
    return child<QDateEdit>(w, QString::fromLatin1(name));
}

// ---- The office's records ----

struct Casino
{
    QString name, dept, address, city, state, zip, phone;
};

struct Company
{
    QString name, address, city, state, zip, contact, email, phone;
    QDate insuredTo;
};

struct Package
{
    QString name, code, value;
    QDate starts, ends;
    QString contents;
};

struct Group
{
    QString company, name, contact, address, phone, schedule, agent;
    QString citySearch; // typed into the city box, then searched
    QString place;      // then the first place found that begins so is picked
    QString zipSearch;  // typed into the ZIP box, then searched (when no city search)
};

struct Visit
{
    QString groupId, package;
    QDate day;
    QString buses, guests, hours, deposit;
    bool hotel = false;
    QString nights, rate;
    QString card, nameOnCard, cardExpiry; // a hotel stay is paid by card
};

// ---- The day's records ----

inline Casino casino()
{
    return {QStringLiteral("Lucky Star Casino"), QStringLiteral("Group Sales"), QStringLiteral("1 Star Way"),
            QStringLiteral("Reno"), QStringLiteral("NV - Nevada"), QStringLiteral("89501"), QStringLiteral("800-555-0300")};
}

inline const QString kTaxRate = QStringLiteral("0.0825");

inline QList<std::pair<QString, QString>> agents()
{
    return {{QStringLiteral("Maria Lopez"), QStringLiteral("Sales")}, {QStringLiteral("Tom Becker"), QStringLiteral("Sales")}};
}

inline Company company(const QDate &today)
{
    return {QStringLiteral("Desert Sun Coaches"), QStringLiteral("1 Depot Road"), QStringLiteral("Mesa"), QStringLiteral("AZ"),
            QStringLiteral("85201"), QStringLiteral("Al Reyes"), QStringLiteral("dispatch@desertsun.example"),
            QStringLiteral("4805551234"), today.addYears(1)};
}

inline Package package(const QDate &today)
{
    return {QStringLiteral("Gold Play"), QStringLiteral("GP-100"), QStringLiteral("25"), today, today.addDays(90),
            QStringLiteral("$25 slot play")};
}

// The first group's city is searched by name, the second's place by ZIP code.
inline Group groupByCity()
{
    return {QStringLiteral("Desert Sun Coaches"), QStringLiteral("Highland Bridge Club"), QStringLiteral("Ruth Miller"),
            QStringLiteral("12 Oak Street"), QStringLiteral("7025551234"), QStringLiteral("Weekly"),
            QStringLiteral("Maria Lopez"), QStringLiteral("henderson"), QStringLiteral("Henderson, NV"), QString()};
}

inline Group groupByZip()
{
    return {QStringLiteral("Desert Sun Coaches"), QStringLiteral("Sunset Seniors Club"), QStringLiteral("Pat Jones"),
            QStringLiteral("9 Palm Drive"), QStringLiteral("7025550100"), QStringLiteral("Monthly"),
            QStringLiteral("Maria Lopez"), QString(), QString(), QStringLiteral("891")};
}

// The card the hotel stay is paid with, as typed.
inline const QString kCard = QStringLiteral("4111 1111-1111 1111");

// A week ahead, two nights, paid by card.
inline Visit hotelStay(const QString &groupId, const QDate &today)
{
    return {groupId, QStringLiteral("GOLD PLAY"), today.addDays(7), QStringLiteral("1"), QStringLiteral("40"),
            QStringLiteral("6"), LocaleForms::typed(200), true, QStringLiteral("2"), LocaleForms::typed(80), kCard, QStringLiteral("Ruth Miller"),
            QStringLiteral("122028")};
}

// Today, paid by check.
inline Visit dayTrip(const QString &groupId, const QDate &today)
{
    return {groupId, QStringLiteral("GOLD PLAY"), today, QStringLiteral("1"), QStringLiteral("35"), QStringLiteral("5"),
            LocaleForms::typed(100), false, {}, {}, {}, {}, {}};
}


// ---- The steps ----

// The first-entry window offered at the first start.
inline void enterCasino(QWidget *entry, const Casino &c)
{
    type(entry, QStringLiteral("txtBox(0)"), c.name);
    type(entry, QStringLiteral("txtBox(1)"), c.dept);
    type(entry, QStringLiteral("txtBox(2)"), c.address);
    type(entry, QStringLiteral("txtBox(3)"), c.city);
    pick(cboBox(entry, 0), c.state);
    type(entry, QStringLiteral("txtBox(4)"), c.zip);
    type(entry, QStringLiteral("txtBox(5)"), c.phone);
    answers({A::Yes, A::Ok});
    click(entry, QStringLiteral("cmdSave"));
}

// `replacing`: a rate is in effect, and Yes to changing it.
inline void setTaxRate(QWidget *main, const QString &rate, bool replacing = false)
{
    if (replacing)
        answers({A::Yes});
    whenModal("frmSelectTax", [rate](QWidget *dialog) {
        auto *combo = child<QComboBox>(dialog, QStringLiteral("cboBox"));
        combo->setFocus();
        combo->setEditText(rate);
        answers({A::Ok});
        click(dialog, QStringLiteral("cmdSave"));
        lap("save");
    });
    choose(main, "mnuAddTaxRate");
}

inline void addAgents(QWidget *main, const QList<std::pair<QString, QString>> &agents)
{
    QWidget *w = open(main, "mnuAddAgent", "frmAddAgent");
    for (const auto &[name, dept] : agents) {
        txtBox(w, 0)->setText(name);
        txtBox(w, 1)->setText(dept);
        answers({A::Ok});
        click(w, QStringLiteral("cmdSave"));
        lap("save");
    }
    close("frmAddAgent");
}

// The company's data sheet is printed.
inline void addCompany(QWidget *main, const Company &c)
{
    QWidget *w = open(main, "mnuAddTransCo", "frmAddTransport");
    txtBox(w, 0)->setText(c.name);
    txtBox(w, 1)->setText(c.address);
    txtBox(w, 3)->setText(c.city);
    pick(child<QComboBox>(w, QStringLiteral("cboBox")), c.state);
    txtBox(w, 4)->setText(c.zip);
    txtBox(w, 5)->setText(c.contact);
    txtBox(w, 6)->setText(c.email);
    mskBox(w, 0)->setText(c.phone);
    dateBox(w, "datBox(1)")->setDate(c.insuredTo);
    answers({A::Yes, A::Yes, A::No});
    click(w, QStringLiteral("cmdSave"));
    lap("save");
}

inline void addPackage(QWidget *main, const Package &p)
{
    QWidget *w = open(main, "mnuAddPackage", "frmAddPackage");
    txtBox(w, 0)->setText(p.name);
    txtBox(w, 1)->setText(p.code);
    txtBox(w, 2)->setText(p.value);
    dateBox(w, "datPik(0)")->setDate(p.starts);
    dateBox(w, "datPik(1)")->setDate(p.ends);
    child<QTextEdit>(w, QStringLiteral("rtBox"))->setPlainText(p.contents);
    answers({A::Ok});
    click(w, QStringLiteral("cmdSave"));
    lap("save");
    close("frmAddPackage");
}

// The group's city from the city search, or its ZIP code from the ZIP
// search; its data sheet is printed, or with no printer there the error
// box is answered.
inline void addGroup(QWidget *main, const Group &g, bool noPrinter = false)
{
    QWidget *w = open(main, "mnuAddGroup", "frmAddNewGroup");
    pick(cboBox(w, 0), g.company);
    txtBox(w, 0)->setText(g.name);
    txtBox(w, 1)->setText(g.contact);
    txtBox(w, 2)->setText(g.address);
    if (!g.citySearch.isEmpty()) {
        cboBox(w, 2)->setEditText(g.citySearch);
        click(w, QStringLiteral("cmdCity"));
        QComboBox *city = cboBox(w, 2);
        const QStringList found = items(city);
        const auto chosen = std::find_if(found.begin(), found.end(), [&g](const QString &e) { return e.startsWith(g.place); });
        if (chosen == found.end())
            qFatal("the city search found no %s", qPrintable(g.place));
        city->setCurrentIndex(int(chosen - found.begin()));
    } else {
        txtBox(w, 4)->setText(g.zipSearch);
        click(w, QStringLiteral("cmdZip"));
    }
    mskBox(w, 0)->setText(g.phone.left(3));
    mskBox(w, 1)->setText(g.phone.mid(3));
    pick(cboBox(w, 3), g.schedule);
    pick(cboBox(w, 4), g.agent);
    if (noPrinter)
        answers({A::Yes, A::Yes, A::Ok, A::No});
    else
        answers({A::Yes, A::Yes, A::No});
    click(w, QStringLiteral("cmdSave"));
    lap("save");
}

inline void changeGroupAgent(QWidget *main, const QString &groupId, const QString &agent)
{
    QWidget *w = open(main, "mnuUpdateBusCo", "frmUpdateGroup");
    pickLine(w, "lvBusCo", groupId);
    pick(cboBox(w, 1), agent);
    answers({A::Yes, A::No, A::No});
    click(w, QStringLiteral("cmdSave"));
    lap("save");
}

// Books the visit; the data sheets print. `contract`: Yes to the
// contract worksheet offered after the save, whose print then runs.
inline void bookVisit(QWidget *main, const Visit &v, bool contract)
{
    QWidget *w = open(main, "mnuAddNewVisit", "frmAddVisit");
    pickLine(w, "lvBusCo", v.groupId);
    dateBox(w, "datPik(0)")->setDate(v.day);
    pick(cboBox(w, 1), v.package);
    txtBox(w, 0)->setText(v.buses);
    txtBox(w, 1)->setText(v.guests);
    txtBox(w, 12)->setText(v.hours);
    chkBox(w, 0)->setChecked(true);
    txtBox(w, 7)->setText(v.deposit);
    if (v.hotel) {
        chkBox(w, 2)->setChecked(true);
        txtBox(w, 2)->setText(v.nights);
        txtBox(w, 4)->setText(v.rate);
        child<QRadioButton>(w, QStringLiteral("optbutton(0)"))->setChecked(true);
        txtBox(w, 10)->setText(v.card);
        txtBox(w, 11)->setText(v.nameOnCard);
        child<QLineEdit>(w, QStringLiteral("mskBox"))->setText(v.cardExpiry);
    } else {
        child<QRadioButton>(w, QStringLiteral("optbutton(1)"))->setChecked(true);
    }
    if (contract)
        whenModal("frmPrintContract", [](QWidget *worksheet) { click(worksheet, QStringLiteral("cmdPrint")); });
    answers({A::Yes, A::Ok, contract ? A::Yes : A::No, A::No});
    lap("filled");
    click(w, QStringLiteral("cmdSave"));
    lap("save");
    Printing::finishPrinting();
}

// An event contract (the contract tests' example stay), printed.
inline void addEvent(QWidget *main, const QString &agent)
{
    QWidget *w = open(main, "mnuAddFunction", "frmAddEvent");
    ContractTestKit::fillExampleStay(w, agent);
    answers({A::Yes, A::Yes});
    click(w, QStringLiteral("cmdSave"));
    lap("save");
    close("frmAddEvent");
}

// The windows that list rows and act on the one picked: the line picked,
// the button pressed, the boxes answered. The window stays open.
inline void actOnLine(QWidget *main, const char *entry, const char *name, const char *list, const QString &key,
                      const char *button, std::initializer_list<A> replies)
{
    QWidget *w = open(main, entry, name);
    pickLine(w, list, key);
    answers(replies);
    click(w, QString::fromLatin1(button));
    lap("save");
}

// No to marking another.
inline void markManifest(QWidget *main, const QString &confNo)
{
    actOnLine(main, "mnuManifestReceipt", "frmUpdateManifest", "lvGroup", confNo, "cmdSave", {A::No});
}

// The departure with the coin-in and the commission per head; its sheet
// is printed.
inline void recordDeparture(QWidget *main, const QString &confNo, const QString &coinIn, const QString &perHead)
{
    QWidget *w = open(main, "mnuDepartures", "frmUpdateDepartures");
    pickLine(w, "lvGroup", confNo);
    txtBox(w, 1)->setText(coinIn);
    txtBox(w, 7)->setText(perHead);
    answers({A::Yes, A::Yes});
    // The last visit waiting: the list read again says there are no more.
    if (child<QTreeWidget>(w, QStringLiteral("lvGroup"))->topLevelItemCount() == 1)
        answers({A::Ok});
    lap("filled");
    click(w, QStringLiteral("cmdSave"));
    lap("save");
    Printing::finishPrinting();
    close("frmUpdateDepartures");
}

// No to cancelling another (the window closes).
inline void cancelVisit(QWidget *main, const QString &confNo)
{
    actOnLine(main, "mnuUpdateCancelVisits", "frmCancelVisit", "lvBusCo", confNo, "cmdCancel", {A::No});
}

inline void reassignAgent(QWidget *main, const QString &oldId, const QString &newId)
{
    QWidget *w = open(main, "mnuEditReassignAgent", "frmReplaceAgent");
    pickLine(w, "lvOldAgents", oldId);
    pickLine(w, "lvNewAgents", newId);
    answers({A::Ok});
    click(w, QStringLiteral("cmdSave"));
    lap("save");
    close("frmReplaceAgent");
}

// The deletion windows: the one box answered, the window left.
inline void deleteLine(QWidget *main, const char *entry, const char *name, const char *list, const QString &key,
                       const char *button)
{
    actOnLine(main, entry, name, list, key, button, {A::Ok});
    close(name);
}


// ------------------------------------------------ the selection windows

// A Reports entry that first asks what to show: its window, how the user
// answers it (up to the button that shows the report), and what follows on
// the office's day: the preview's title, or the warning.
struct SelectionWindow
{
    const char *entry;
    const char *window;
    std::function<void(QWidget *)> ask;
    const char *outcome;
};

inline QList<SelectionWindow> selectionWindows(const QDate &today)
{
    using Ask = std::function<void(QWidget *)>;
    const auto days = [](const char *box, const char *button) {
        return Ask([box, button](QWidget *w) {
            type(w, QString::fromLatin1(box), QStringLiteral("30"));
            click(w, QString::fromLatin1(button));
        });
    };
    // Picks the list's first line, then presses the button.
    const auto firstLine = [](const char *list, const char *button) {
        return Ask([list, button](QWidget *w) {
            auto *tree = child<QTreeWidget>(w, QString::fromLatin1(list));
            QVERIFY2(tree->topLevelItemCount() > 0, list);
            QTreeWidgetItem *line = tree->topLevelItem(0);
            tree->setCurrentItem(line);
            emit tree->itemClicked(line, 0);
            click(w, QString::fromLatin1(button));
        });
    };
    return {
        {"mnuReportsDeparturesByDate", "frmDepartByDate",
         [today](QWidget *w) {
             dateBox(w, "datBox")->setDate(today);
             click(w, QStringLiteral("cmdReport"));
         },
         "Departures"},
        {"mnuAddHotelArrivals", "frmHotelArrivals", days("txtBox", "cmdDays"),
         "No groups with Hotel guests due to arrive during the next 30 days were found!  "},
        {"mnuActivityArrival", "frmArrivalProfile", days("txtDays", "cmdDays"), "No Groups due within 30 days were found!  "},
        {"mnu180DayMultiVisitList", "frmMultiVisitList", firstLine("lvGroup", "cmdReport"), "180 Day MultiVisit Schedule"},
        {"mnuTransCo", "frmTransCoReport", firstLine("lvTransCo", "cmdReport"), "Motor Coach Company With Groups"},
        {"mnuReportsBusesDue", "frmFutureVisits", days("txtBox", "cmdDays"), "Future Group Arrivals"},
        {"mnuPastVisits", "frmPastVisits", days("txtBox", "cmdDays"), "Past Visits History"},
        {"mnuFileReviewContracts", "frmReviewContracts", firstLine("lvBusCo", "cmdReview"), "Tour Operator Contract"},
        {"mnuReviewEvents", "frmReviewEvents", firstLine("lvEvents", "cmdPreview"), "Function / Event Contract"},
    };
}

} // namespace OfficeDay
