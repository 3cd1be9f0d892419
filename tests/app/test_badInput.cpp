// Bad input in every text box of every data-entry window. Each window is
// filled so that its save passes; then one box at a time takes one awkward
// value and the window saves, every box answered by a script (questions Yes,
// except the offers to print or to go on with another record).
//
// The rule for each box and value:
// - Nothing reaches the error log: no SQL error, no failure of any kind.
// - The save stores the value as the box shows it, or refuses it with a
//   message of the window's own (a box the window shows, with nothing
//   stored). A save that stores the record without the value is a fault:
//   the value was cut or changed silently.
// - "As the box shows it": a box with a maximum length stops typing there,
//   in sight of the user, so what the box shows after typing is what must be
//   stored; blanks around an entry are taken off (every window trims them),
//   and a box the window keeps in capitals (or, for e-mail and web
//   addresses, in small letters) may be stored so. A
//   column that joins several boxes (a city, state and ZIP line) holds the
//   value as a part. A box that shows nothing after typing (its validator
//   took nothing) has nothing to find.
// - A box that holds only a number, a date, a phone number or a card number
//   (kind Number) may refuse any text, or read it as the number its window's
//   rules make of it (test_amountBoxes holds each amount box to its reading);
//   it fails when an error is logged or the text it showed is stored cut.
// - Never cut: no stored text (of two characters or more) is the beginning
//   of what the box showed.
// - The city and ZIP searches treat % and _ as themselves: a search for "%"
//   or "_" finds nothing in the shipped postal data.
//
// Every registered window is looked at: one with a text box that has no row
// in the table fails the test, so a new window or box cannot be missed.
//
// The programs test_badInput_1 to test_badInput_3 are built from this file,
// each with its part (BAD_INPUT_PART of BAD_INPUT_PARTS): each part saves
// every third row of the table, and the first also looks at the table and
// the searches.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "contracts/ContractTestKit.h"
#include "groups/GroupTestKit.h"
#include "contracts/frmPrintContract.h"
#include "property/frmSelectTax.h"
#include "reports/engine/DataReport.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "shared/modShared.h"
#include "shared/ErrorLog.h"
#include "shell/ListViewFill.h"
#include "shell/WindowRegistry.h"
#include "support/LocaleForms.h"
#include "support/WindowTestKit.h"
#include "zelvo/DataComponent.h"
#include "zelvo/Schema.h"
#include "zelvo/testing/Fixture.h"

#include <QAbstractSpinBox>
#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

using namespace WindowTestKit;

constexpr int Part = BAD_INPUT_PART;   // this program's part, from 1
constexpr int Parts = BAD_INPUT_PARTS; // the programs the rows are shared out among
using AppTestKit::option;
using AppTestKit::selectLine;

namespace {

enum class Kind {
    Text,   // stored as shown, or refused
    Number, // numbers, dates, phone and card numbers: may refuse any text
};

struct Window
{
    QString name;                            // as registered
    QString save = QStringLiteral("cmdSave"); // the button that saves
    std::function<void(QWidget *)> fill = [](QWidget *) {}; // a record that saves
    QHash<QString, Kind> boxes;              // every text box, by name
    // Opens the window (when it must be told what to show); otherwise the registry loads it.
    std::function<QWidget *()> open = nullptr;
    // Set up before the value is typed into that box (the boxes a choice shows).
    QHash<QString, std::function<void(QWidget *)>> before = {};
};

const QStringList Values = {
    QStringLiteral("' % _ \" ; --"),
    QString(),               // 300 characters, made below
    QStringLiteral("é ü 中文 🙂"),
    QStringLiteral("     "),
};

QString longValue()
{
    QString text;
    for (int i = 0; text.size() < 300; ++i)
        text += QStringLiteral("W%1 ").arg(i, 3, 10, QLatin1Char('0'));
    return text.left(299) + QLatin1Char('Z');
}

QString valueName(int index)
{
    static const char *names[] = {"quotes and wildcards", "300 characters", "accents, CJK, emoji", "only blanks"};
    return QString::fromLatin1(names[index]);
}

void setBox(QWidget *w, const QString &name, const QString &text)
{
    QWidget *box = child(w, name);
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->clear();
        line->insert(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(box)) {
        combo->lineEdit()->clear();
        combo->lineEdit()->insert(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(box)) {
        rich->clear();
        rich->insertPlainText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        plain->clear();
        plain->insertPlainText(text);
    }
}

QString shown(QWidget *w, const QString &name)
{
    QWidget *box = child(w, name);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        return rich->toPlainText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->toPlainText();
    return QString();
}

// The names of the window's text boxes: one-line boxes (not those inside a
// combo box or a date picker), notes boxes and editable combo boxes, each
// that the user can type into.
QStringList textBoxes(QWidget *w)
{
    QStringList names;
    for (QLineEdit *line : w->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(line->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(line->parentWidget())
            && !line->isReadOnly())
            names << line->objectName();
    for (QComboBox *combo : w->findChildren<QComboBox *>())
        if (combo->isEditable())
            names << combo->objectName();
    for (QTextEdit *rich : w->findChildren<QTextEdit *>())
        if (!rich->isReadOnly())
            names << rich->objectName();
    for (QPlainTextEdit *plain : w->findChildren<QPlainTextEdit *>())
        if (!plain->isReadOnly())
            names << plain->objectName();
    names.sort();
    return names;
}

// The queries that read every text value a database of the fixture's layout
// holds (the postal data aside): every column of every table but the postal
// data's, its values that are not Null, a few hundred columns a query (SQLite
// takes at most 500 terms in one compound SELECT).
QStringList textQueries(const QString &file)
{
    QStringList columns;
    for (const QStringList &row :
         DbProbe::texts(file, QStringLiteral("SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
                                             "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' "
                                             "AND m.name <> 'tblZipCodes'")))
        columns << QStringLiteral("SELECT \"%2\" FROM \"%1\" WHERE \"%2\" IS NOT NULL").arg(row.at(0), row.at(1));
    constexpr qsizetype terms = 400;
    QStringList queries;
    for (qsizetype i = 0; i < columns.size(); i += terms)
        queries << columns.mid(i, terms).join(QLatin1String(" UNION ALL "));
    return queries;
}

// Every text value the database holds (the postal data aside), with how
// often it occurs, read by textQueries.
QHash<QString, int> storedTexts(const QString &file, const QStringList &queries)
{
    QHash<QString, int> texts;
    for (const QString &query : queries)
        for (const QString &text : DbProbe::column(file, query))
            ++texts[text];
    return texts;
}

// The texts that were added or became more frequent.
QStringList newTexts(const QHash<QString, int> &before, const QHash<QString, int> &after)
{
    QStringList added;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (it.value() > before.value(it.key()))
            added << it.key();
    return added;
}

MsgBox::Answer respond(const MsgBox::Box &box)
{
    switch (box.buttons) {
    case MsgBox::Buttons::Ok:
    case MsgBox::Buttons::OkCancel: return MsgBox::Answer::Ok;
    case MsgBox::Buttons::RetryCancel: return MsgBox::Answer::Cancel;
    case MsgBox::Buttons::AbortRetryIgnore: return MsgBox::Answer::Abort;
    case MsgBox::Buttons::YesNo:
    case MsgBox::Buttons::YesNoCancel: break;
    }
    const QString text = box.text.toLower();
    const bool offer = text.contains(QLatin1String("print")) || text.contains(QLatin1String("another"));
    return offer ? MsgBox::Answer::No : MsgBox::Answer::Yes;
}

const QHash<QString, Kind> all(std::initializer_list<const char *> text, std::initializer_list<const char *> numbers = {})
{
    QHash<QString, Kind> boxes;
    for (const char *name : text)
        boxes.insert(QString::fromLatin1(name), Kind::Text);
    for (const char *name : numbers)
        boxes.insert(QString::fromLatin1(name), Kind::Number);
    return boxes;
}

void payByCard(QWidget *w)
{
    option(w, 0);
    pick(cboBox(w, 3), QStringLiteral("Visa"));
    txtBox(w, 10)->setText(QStringLiteral("4111111111111111"));
    txtBox(w, 11)->setText(QStringLiteral("PAT JONES"));
    child<QLineEdit>(w, QStringLiteral("mskBox"))->setText(QStringLiteral("06/%1").arg(T.year() + 1));
}

QHash<QString, Kind> casinoBoxes()
{
    QHash<QString, Kind> boxes;
    for (int i = 0; i <= 25; ++i)
        boxes.insert(QStringLiteral("txtBox(%1)").arg(i), Kind::Text);
    return boxes;
}

// The casino's opening and check-in times keep what is typed once their
// "Other" box is ticked: box -> its "Other" box.
QHash<QString, std::function<void(QWidget *)>> ownTimes()
{
    QHash<QString, std::function<void(QWidget *)>> before;
    for (auto [box, other] : {std::pair{8, 3}, {9, 4}, {10, 5}, {20, 9}, {21, 10}, {22, 11}})
        before.insert(QStringLiteral("txtBox(%1)").arg(box), [other](QWidget *w) {
            if (!chkBox(w, other)->isChecked())
                chkBox(w, other)->click();
        });
    return before;
}

// The table: every data-entry window, how to fill it, and its boxes.
QList<Window> windows()
{
    return {
        {.name = QStringLiteral("frmAddNewGroup"),
         .fill = [](QWidget *w) { GroupTestKit::fillValidGroup(w); },
         .boxes = all({"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "cboBox(2)", "txtBox(6)", "txtBox(7)",
                       "txtBox(9)", "rtBox"},
                      {"txtBox(4)", "txtBox(8)", "mskBox(0)", "mskBox(1)", "mskBox(2)"})},
        {.name = QStringLiteral("frmUpdateGroup"),
         .fill = [](QWidget *w) { selectLine(w, QStringLiteral("B2.67")); },
         .boxes = all({"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(4)", "txtBox(8)", "txtBox(9)",
                       "txtBox(10)", "rtBox"},
                      {"txtBox(5)", "txtBox(11)", "mskBox(0)", "mskBox(1)"})},
        {.name = QStringLiteral("frmAddVisit"),
         .fill = AppTestKit::fillBooking,
         .boxes = all({"txtBox(11)", "rtBox"},
                      {"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(4)", "txtBox(5)", "txtBox(6)",
                       "txtBox(7)", "txtBox(8)", "txtBox(9)", "txtBox(10)", "txtBox(12)", "mskBox"}),
         .before = {{QStringLiteral("txtBox(11)"), payByCard}, {QStringLiteral("txtBox(10)"), payByCard},
                    {QStringLiteral("mskBox"), payByCard}}},
        {.name = QStringLiteral("frmUpdateDepartures"),
         .fill =
             [](QWidget *w) {
                 selectLine(w, QStringLiteral("6.72"));
                 txtBox(w, 1)->setText(QStringLiteral("1000"));
                 txtBox(w, 7)->setText(LocaleForms::typed(2.5));
             },
         .boxes = all({"txtBox(9)", "rtBox", "cboBox(0)", "cboBox(1)"},
                      {"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(4)", "txtBox(5)", "txtBox(6)",
                       "txtBox(7)", "txtBox(8)", "txtBagFee"})},
        {.name = QStringLiteral("frmAddEvent"),
         .fill = [](QWidget *w) { ContractTestKit::fillExampleStay(w); },
         .boxes = all({"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(8)", "txtBox(9)", "txtBox(10)",
                       "txtBox(11)", "txtBox(17)", "txtBox(20)", "rtBox(0)", "rtBox(1)", "rtBox(2)",
                       "rtBox(3)", "rtBox(4)", "rtBox(5)"},
                      {"txtBox(4)", "txtBox(12)", "txtBox(13)", "txtBox(14)", "txtBox(15)", "txtBox(18)",
                       "txtBox(19)", "txtBox(21)", "txtBox(22)", "txtBox(23)", "mskBox(0)", "mskBox(1)", "cboBox(1)",
                       "cboBox(2)"})},
        {.name = QStringLiteral("frmAddContract"),
         .fill = AppTestKit::fillTourContract,
         .boxes = all({"txtBox(11)", "rtBox"},
                      {"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(4)", "txtBox(5)", "txtBox(6)", "txtBox(7)",
                       "txtBox(8)", "txtBox(9)", "txtBox(10)", "txtBox(12)", "mskBox"})},
        {.name = QStringLiteral("frmAddAgent"),
         .fill =
             [](QWidget *w) {
                 txtBox(w, 0)->setText(QStringLiteral("Lee Parker"));
                 txtBox(w, 1)->setText(QStringLiteral("Group Sales"));
             },
         .boxes = all({"txtBox(0)", "txtBox(1)", "rtBox"})},
        {.name = QStringLiteral("frmUpdateAgent"),
         .fill = [](QWidget *w) { selectLine(w, QStringLiteral("A2")); },
         .boxes = all({"txtBox(0)", "txtBox(1)", "rtBox"})},
        {.name = QStringLiteral("frmAddPackage"),
         .fill =
             [](QWidget *w) {
                 AppTestKit::fillPackage(w);
                 WindowTestKit::txtBox(w, 2)->setText(QStringLiteral("12345678"));
             },
         .boxes = all({"txtBox(0)", "txtBox(1)", "rtBox"}, {"txtBox(2)"})},
        {.name = QStringLiteral("frmUpdatePackage"),
         .fill = [](QWidget *w) { selectLine(w, QStringLiteral("P3.2")); },
         .boxes = all({"txtBox(0)", "txtBox(2)", "rtBox"}, {"txtBox(1)"})},
        {.name = QStringLiteral("frmAddTransport"),
         .fill = AppTestKit::fillTransport,
         .boxes = all({"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(5)", "txtBox(6)", "rtBox"},
                      {"txtBox(4)", "mskBox(0)", "mskBox(1)"})},
        {.name = QStringLiteral("frmUpdateTransCo"),
         .fill = [](QWidget *w) { selectLine(w, QStringLiteral("4")); },
         .boxes = all({"txtBox(0)", "txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(5)", "txtBox(6)", "rtBox"},
                      {"txtBox(4)", "mskBox(0)", "mskBox(1)"})},
        {.name = QStringLiteral("frmUpdateCasino"), .boxes = casinoBoxes(), .before = ownTimes()},
        {.name = QStringLiteral("frmAddCasino"),
         .fill = [](QWidget *w) { AppTestKit::fillCasino(w, QStringLiteral("Lucky Star Casino")); },
         .boxes = casinoBoxes(),
         .before = ownTimes()},
        {.name = QStringLiteral("frmSelectTax"), .boxes = all({}, {"cboBox"}), .open = [] { return new frmSelectTax; }},
        // The worksheet shown after a booking, told the visit.
        {.name = QStringLiteral("frmPrintContract"),
         .save = QStringLiteral("cmdPrint"),
         .boxes = all({"txtBox(2)", "rtBox"}, {"txtBox(12)"}),
         .open = [] {
             return new frmPrintContract({{QStringLiteral("GroupID"), Fixture::Ids::NorthernLights},
                                          {QStringLiteral("ConfNo"), QStringLiteral("15.12")}});
         }},
    };
}

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT

    QString m_postal; // a fixture with the shipped postal data, copied for each case
    QStringList m_textQueries; // read every text its copies hold (storedTexts)

private slots:
    void initTestCase()
    {
        registerModules();
        static QTemporaryDir store;
        TestEnv env; // the clock at the tests' today
        m_postal = GroupTestKit::fixtureWithPostalData(store.path());
        m_textQueries = textQueries(m_postal);
    }

    void cleanup()
    {
        // No event loop runs in a row: what its window posted (layout and
        // polish requests) is delivered here, before the window goes. Qt
        // clears the events a deleted widget takes back out of the list only
        // when the list is next delivered whole, so without this the list
        // grows row after row, and each widget deleted searches all of it.
        QCoreApplication::sendPostedEvents();
        AppTestKit::releaseWindows();
    }

    // Every registered window with a text box has its row, and every text
    // box of a window in the table has its rule.
    void everyBoxHasARow()
    {
        if (Part != 1)
            QSKIP("the first part looks at the table");
        TestEnv env;
        QFile::copy(m_postal, Schema::filePath(env.dataDir()));
        DataComponent::setDatabaseFile(Schema::filePath(env.dataDir()));
        QHash<QString, Window> table;
        for (const Window &w : windows())
            table.insert(w.name, w);
        QStringList missing;
        for (const QString &name : WindowRegistry::windows()) {
            if (!table.contains(name) && Elsewhere.contains(name))
                continue;
            const Window row = table.value(name);
            std::unique_ptr<QWidget> own(row.open ? row.open() : nullptr);
            QWidget *w = own ? own.get() : WindowRegistry::load(name);
            // A modal dialog is not loaded ahead: its row opens it.
            QVERIFY2(w, qPrintable(name + QStringLiteral(": a modal window needs a row that opens it")));
            for (const QString &box : textBoxes(w))
                if (!row.boxes.contains(box))
                    missing << name + QLatin1Char('.') + box;
            if (!own)
                WindowRegistry::unload(name);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("text boxes without a row: ") + missing.join(QLatin1String(", "))));
    }

    void badInput_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("value");
        int row = 0;
        for (const Window &w : windows()) {
            QStringList boxes = w.boxes.keys();
            boxes.sort();
            for (const QString &box : std::as_const(boxes))
                for (int v = 0; v < Values.size(); ++v)
                    if (row++ % Parts == Part - 1)
                        QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(w.name, box, valueName(v))))
                            << w.name << box << v;
        }
    }

    void badInput()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(int, value);
        Window row;
        for (const Window &w : windows())
            if (w.name == window)
                row = w;
        const QString typed = value == 1 ? longValue() : Values.at(value);

        TestEnv env;
        const QString file = Schema::filePath(env.dataDir());
        QVERIFY(QFile::copy(m_postal, file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        DataComponent::setDatabaseFile(file);
        MsgBox::Script::respond(respond);

        Printing::Script::divertTo(env.printDir());
        // A window the row opens closes itself after its save (and may go).
        QPointer<QWidget> own = row.open ? row.open() : nullptr;
        const auto release = qScopeGuard([&own] { delete own.data(); });
        QWidget *w = own ? own.data() : WindowRegistry::load(window);
        QVERIFY(w);
        w->show();
        row.fill(w);
        if (row.before.contains(box))
            row.before.value(box)(w);
        setBox(w, box, typed);
        const QString expected = shown(w, box).trimmed();
        const QHash<QString, int> before = storedTexts(file, m_textQueries);
        MsgBox::Script::clearShown();
        click(w, row.save);

        QVERIFY2(logText().isEmpty(), qPrintable(logText()));
        const QStringList added = newTexts(before, storedTexts(file, m_textQueries));
        QStringList messages;
        for (const MsgBox::Box &b : MsgBox::Script::shown())
            messages << b.text;
        if (added.isEmpty()) {
            // Refused: the window said so.
            QVERIFY2(!messages.isEmpty(), "refused without a word");
            return;
        }
        if (expected.isEmpty())
            return;
        const QStringList forms = {expected, expected.toUpper(), expected.toLower()};
        // Cut: a stored text that is the beginning of what the box showed.
        for (const QString &text : added)
            for (const QString &form : forms)
                QVERIFY2(text.size() < 2 || text.size() >= form.size() || !form.startsWith(text),
                         qPrintable(QStringLiteral("\"%1\" stored cut to \"%2\"").arg(expected, text)));
        // A number box reads text by its own rules: refused, or the number the window makes of it.
        if (row.boxes.value(box) == Kind::Number)
            return;
        const bool kept = std::any_of(added.cbegin(), added.cend(), [&forms](const QString &text) {
            return std::any_of(forms.cbegin(), forms.cend(), [&text](const QString &f) { return text.contains(f); });
        });
        QVERIFY2(kept, qPrintable(QStringLiteral("saved without \"%1\" as shown; new values: %2")
                                      .arg(expected, added.join(QLatin1String(" | ")))));
    }

    // The city and ZIP searches of the group window and the lookup find
    // nothing for a % or _: they are characters, not wildcards (a city
    // search for "S" alone lists thousands of places).
    void searchesTakeWildcardsAsCharacters_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("value");
        if (Part != 1)
            QSKIP("the first part tries the searches");
        for (const char *value : {"%", "_", "%%%", "___", "S%", "8%", "89_", "%1"}) {
            const QString v = QString::fromLatin1(value);
            QTest::newRow(qPrintable(QStringLiteral("group city ") + v))
                << "frmAddNewGroup" << "cboBox(2)" << "cmdCity" << "cboBox(2)" << v;
            QTest::newRow(qPrintable(QStringLiteral("group zip ") + v))
                << "frmAddNewGroup" << "txtBox(4)" << "cmdZip" << "cboBox(2)" << v;
            QTest::newRow(qPrintable(QStringLiteral("lookup city ") + v))
                << "frmZipLookUp" << "cboBox" << "cmdCity" << "cboBox" << v;
            QTest::newRow(qPrintable(QStringLiteral("lookup zip ") + v))
                << "frmZipLookUp" << "txtBox" << "cmdZip" << "cboBox" << v;
        }
    }
    void searchesTakeWildcardsAsCharacters()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, search);
        QFETCH(QString, list);
        QFETCH(QString, value);
        TestEnv env;
        const QString file = Schema::filePath(env.dataDir());
        QVERIFY(QFile::copy(m_postal, file));
        DataComponent::setDatabaseFile(file);
        MsgBox::Script::respond(respond);
        QWidget *w = WindowRegistry::load(window);
        w->show();
        setBox(w, box, value);
        click(w, search);
        QCOMPARE(child<QComboBox>(w, list)->count(), 0);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(logText(), QString());

        // The component alike, with a prefix that does match for contrast.
        DataComponent data(file);
        QCOMPARE(data.FindZipByCity(value).recordCount(), 0);
        QCOMPARE(data.FindCityByZip(value).recordCount(), 0);
        QVERIFY(data.FindZipByCity(QStringLiteral("S")).recordCount() > 1000);
    }

private:
    // Registered windows whose text boxes store nothing: the searches (tested
    // above) and the report selections, whose boxes take a number of days or
    // a group's key for the report's own rules (their tests are the report
    // windows').
    const QStringList Elsewhere = {QStringLiteral("frmZipLookUp"), QStringLiteral("frmArrivalProfile"),
                                   QStringLiteral("frmFutureVisits"), QStringLiteral("frmHotelArrivals"),
                                   QStringLiteral("frmPastVisits")};
};

QTEST_MAIN(TestBadInput)
#include "test_badInput.moc"
