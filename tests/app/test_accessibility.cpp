// What a screen reader announces: every box of every window carries the
// caption beside it as its name, never a value shown beside it, and no two
// boxes of a window share a name; the controls whose caption says nothing to
// a listener (a picture, "|<", a bare date box) carry a name a user would
// say, and the ZIP lookup is announced as a dialog.
#include "AppTestKit.h"
#include "app/Modules.h"
#include "groups/frmAddNewGroup.h"
#include "groups/frmZipLookUp.h"
#include "platform/MessageBox.h"
#include "reports/engine/Paginator.h"
#include "reports/engine/ReportPreview.h"
#include "shared/modShared.h"
#include "shell/EntryForm.h"
#include "shell/frmAbout.h"
#include "shell/frmLocateDataBase.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"
#include "support/TestSupport.h"
#include "zelvo/DataComponent.h"
#include "zelvo/testing/Fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<std::unique_ptr<QWidget>()>;

const QMap<QString, Maker> &windows()
{
    static const QMap<QString, Maker> all = {
        {"frmAddNewGroup", [] { return std::unique_ptr<QWidget>(new frmAddNewGroup); }},
        {"frmZipLookUp", [] { return std::unique_ptr<QWidget>(new frmZipLookUp); }},
        {"frmLocateDataBase", [] { return std::unique_ptr<QWidget>(new frmLocateDataBase); }},
        {"frmAbout", [] { return std::unique_ptr<QWidget>(new frmAbout); }},
        {"ReportPreview",
         [] { return std::unique_ptr<QWidget>(new ReportPreview(std::make_shared<const Report::PageModel>())); }},
    };
    return all;
}

QString spokenName(QWidget *control)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

// The name a box is announced by. A drop-down list's spoken name is its
// chosen entry on some desktops, which announce it by its accessible name
// or else by the label that names it.
QString boxName(QWidget *box)
{
    if (!qobject_cast<QComboBox *>(box))
        return spokenName(box);
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(box);
    for (const auto &[label, relation] : spoken->relations(QAccessible::Label))
        return label->text(QAccessible::Name);
    return QString();
}

// What the windows another window opens are told to show: a visit with its
// contract, so that its values stand beside the boxes.
const QHash<QString, QVariantMap> &shownWith()
{
    static const QHash<QString, QVariantMap> all = {
        {"frmPrintContract", {{"GroupID", "B5.34"}, {"ConfNo", "10.08"}}},
    };
    return all;
}

// Reads a label of a design up to its end: whether the design gives it a
// text, a picture or a box to caption (a buddy).
bool readCaption(QXmlStreamReader &xml)
{
    bool caption = false;
    while (xml.readNextStartElement()) {
        const auto property = xml.attributes().value(QLatin1String("name"));
        if (xml.name() == QLatin1String("property") && property == QLatin1String("text"))
            caption = caption || !xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().isEmpty();
        else if (xml.name() == QLatin1String("property")
                 && (property == QLatin1String("buddy") || property == QLatin1String("pixmap"))) {
            caption = true;
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    return caption;
}

// The labels each window's design leaves without a text, a picture or a box
// to caption: the program writes values into them. By the design's class,
// each label by the name the program gives it ("lblData(3)").
QHash<QString, QSet<QString>> valueLabelsOfDesigns()
{
    static const QRegularExpression indexed(QStringLiteral("^([A-Za-z]+)_(\\d+)$"));
    QHash<QString, QSet<QString>> designs;
    QDirIterator files(QStringLiteral(ORVANTA_SOURCE_DIR), {QStringLiteral("*.ui")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.fileName().contains(QLatin1String("/build")) || !file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        QString design;
        QSet<QString> values;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("class") && design.isEmpty()) {
                design = xml.readElementText();
            } else if (xml.name() == QLatin1String("widget")
                       && xml.attributes().value(QLatin1String("class")) == QLatin1String("QLabel")) {
                QString label = xml.attributes().value(QLatin1String("name")).toString();
                label.replace(indexed, QStringLiteral("\\1(\\2)"));
                if (!readCaption(xml))
                    values.insert(label);
            }
        }
        designs.insert(design, values);
    }
    return designs;
}

// The value labels of a window, by the design of its class or of a class it
// is made from.
QSet<QString> valueLabelsOf(const QWidget *window)
{
    static const QHash<QString, QSet<QString>> designs = valueLabelsOfDesigns();
    for (const QMetaObject *meta = window->metaObject(); meta; meta = meta->superClass())
        if (designs.contains(QLatin1String(meta->className())))
            return designs.value(QLatin1String(meta->className()));
    return {};
}

// A label's text as a name: on one line, without a closing colon.
QString asName(const QString &text)
{
    QString name = text.simplified();
    while (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    return name;
}

// What is wrong with the names of a window's boxes: a box without one (the
// text field of an editable drop-down list too), two boxes sharing one, a
// box named after a value shown beside it, a box a message would name with
// the "* " that marks a box the user must fill in.
QStringList namingFaults(const QWidget *window)
{
    QStringList faults;
    QHash<QString, QStringList> byName;
    QHash<QString, QString> values; // a value label's text, by that text as a name
    const QSet<QString> valueLabels = valueLabelsOf(window);
    for (QLabel *label : window->findChildren<QLabel *>())
        if (valueLabels.contains(label->objectName()) && !asName(label->text()).isEmpty())
            values.insert(asName(label->text()), label->objectName());
    for (QWidget *box : EntryForm::boxesOf(window)) {
        if (!box->isVisibleTo(window))
            continue;
        const QString name = boxName(box).trimmed();
        if (name.isEmpty()) {
            faults << box->objectName() + QLatin1String(" has no name");
            continue;
        }
        byName[name] << box->objectName();
        if (EntryForm::nameOf(box).startsWith(QLatin1Char('*')))
            faults << box->objectName() + QLatin1String(" is named in messages \"") + EntryForm::nameOf(box) + QLatin1Char('"');
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (name == it.key() || name.startsWith(it.key() + QLatin1String(", ")))
                faults << box->objectName() + QLatin1String(" is named after the value of ") + it.value() + QLatin1String(": \"")
                              + name + QLatin1Char('"');
        if (auto *list = qobject_cast<QComboBox *>(box); list && list->lineEdit()
            && spokenName(list->lineEdit()).trimmed().isEmpty())
            faults << box->objectName() + QLatin1String("'s text field has no name");
    }
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1)
            faults << it.value().join(QLatin1String(" and ")) + QLatin1String(" share the name \"") + it.key() + QLatin1Char('"');
    return faults;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerModules();
        registerShellWindows();
    }

    // The windows' loads leave their data component behind.
    void cleanup()
    {
        DataAccess.reset();
        DataComponent::setDatabaseFile(QString());
    }

    void names_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("first page") << "ReportPreview" << "cmdFirst" << "First page";
        QTest::newRow("previous page") << "ReportPreview" << "cmdPrevious" << "Previous page";
        QTest::newRow("next page") << "ReportPreview" << "cmdNext" << "Next page";
        QTest::newRow("last page") << "ReportPreview" << "cmdLast" << "Last page";
        QTest::newRow("page box") << "ReportPreview" << "txtPage" << "Page number";
        QTest::newRow("locator's hand") << "frmLocateDataBase" << "imgHand" << "Hand pointing to the database file";
        QTest::newRow("insurance date") << "frmAddNewGroup" << "datBox" << "Date Insurance Expires";
        QTest::newRow("about box's notice") << "frmAbout" << "rtBox" << "Legal notice";
        QTest::newRow("locator's drives") << "frmLocateDataBase" << "drvDataBase" << "1.. Select SERVER Drive >>>>";
    }

    void boxesAreNamed_data()
    {
        AppTestKit::rowPerWindow();
    }
    // Every box of every window, opened as the user opens it, is announced
    // by a name of its own: its caption, never a value shown beside it.
    void boxesAreNamed()
    {
        QFETCH(QString, window);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QStringList faults;
        int boxes = -1;
        AppTestKit::whileShown(
            window,
            [&](QWidget *shown) {
                boxes = int(EntryForm::boxesOf(shown).size());
                faults = namingFaults(shown);
            },
            shownWith().value(window));
        QVERIFY(boxes >= 0);
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(boxes) + QLatin1String(" boxes: ") + faults.join(QLatin1String("; "))));
        QVERIFY(MsgBox::Script::shown().isEmpty());
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A box is announced by the caption the user reads beside it.
    void captionsName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("casino name") << "frmUpdateCasino" << "txtBox(0)" << "Casino Name";
        QTest::newRow("hotel's city, right column") << "frmUpdateCasino" << "txtBox(15)" << "City, Hotel Information";
        QTest::newRow("casino's city, left column") << "frmUpdateCasino" << "txtBox(3)" << "City, Casino Information";
        QTest::newRow("drop-down list") << "frmUpdateCasino" << "cboBox(0)" << "State / Prov, Casino Information";
        QTest::newRow("across tick boxes") << "frmUpdateCasino" << "txtBox(8)" << "Hours (Mon-Fri)";
        QTest::newRow("first entry's own caption") << "frmAddCasino" << "txtBox(1)" << "Sales Department";
        QTest::newRow("area code") << "frmAddNewGroup" << "mskBox(0)" << "* AC & Telephone, area code";
        QTest::newRow("number after its area code") << "frmAddNewGroup" << "mskBox(1)" << "* AC & Telephone, number";
        QTest::newRow("past a sign") << "frmAddPackage" << "txtBox(2)" << "Value";
        QTest::newRow("notes under their caption") << "frmUpdateAgent" << "rtBox" << "Notes";
        QTest::newRow("date before its time") << "frmAddEvent" << "datBox(6)" << "To Be Setup By, date";
        QTest::newRow("time after its date") << "frmAddEvent" << "datBox(7)" << "To Be Setup By, time";
        QTest::newRow("notes under their caption, past a value") << "frmPrintContract" << "rtBox" << "Notes";
        QTest::newRow("caption the design gives") << "frmFutureVisits" << "txtBox" << "Days out to list future arrivals";
        QTest::newRow("report window") << "frmDepartByDate" << "datBox" << "Select Date to view departures";
        QTest::newRow("tax rate dialog") << "frmSelectTax" << "cboBox" << "Select or Enter Your Tax Percent Here";
    }
    void captionsName()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        frmMain main;
        main.show();
        QString spoken;
        AppTestKit::whileShown(
            window,
            [&](QWidget *shown) {
                if (QWidget *target = shown->findChild<QWidget *>(control))
                    spoken = boxName(target);
            },
            shownWith().value(window));
        QCOMPARE(spoken, name);
        WindowRegistry::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void names()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        const std::unique_ptr<QWidget> w = windows().value(window)();
        w->show();
        QWidget *target = w->findChild<QWidget *>(control);
        QVERIFY2(target, qPrintable(control));
        QCOMPARE(boxName(target), name);
    }

    // The lookup is a separate dialog, announced with its caption.
    void zipLookUpIsADialog()
    {
        TestEnv env;
        DataComponent::setDatabaseFile(Fixture::build(env.dataDir(), QDate(2026, 12, 15)));
        const std::unique_ptr<QWidget> w = windows().value(QStringLiteral("frmZipLookUp"))();
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(w.get());
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::Dialog);
        QCOMPARE(spoken->text(QAccessible::Name), w->windowTitle());
        QVERIFY(!w->windowTitle().isEmpty());
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
