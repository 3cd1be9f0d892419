#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "shared/IniFile.h"
#include "shared/SettingsFile.h"
#include "shell/frmLocateDataBase.h"
#include "shell/modMain.h"
#include "support/LocaleForms.h"
#include "support/TestSupport.h"
#include "version.h"
#include "zelvo/DataComponent.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using LocaleForms::perLocale;

namespace {

const QString kRule = QStringLiteral("%------------------------------------------------------------------%");
const QString kNotInFolder = QStringLiteral("The database is not in the folder you selected!  \n\n"
                                            "You must see the zelvo.mdb file in Box #3\n\n"
                                            "Click OK to restart Orvanta and try again. ");
const QString kAltered = QStringLiteral("The configuration file is missing or altered! \n\n"
                                        "Restart Orvanta and locate the \nDatabase when asked. ");
const QString kWhereIsIt = QStringLiteral("Orvanta needs to know where the database is located. \n"
                                          "Please select the server and database folder at the next screen. ");

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeSettingsPath(const QString &folder)
{
    QFile file(Paths::settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Product]\nApplication=Orvanta\n;\n[DataBase]\nServer=/\nPath=" + folder.toUtf8() + "\n");
}

QListWidgetItem *itemNamed(QListWidget *list, const QString &name)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().trimmed() == name)
            return list->item(i);
    }
    return nullptr;
}

void clickItem(QListWidget *list, QListWidgetItem *item, bool twice)
{
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Double-clicks the sub-folders of the locator's folder box, one after another.
void openFolders(frmLocateDataBase *locator, const QStringList &names)
{
    auto *folders = locator->findChild<QListWidget *>(QStringLiteral("dirDataBase"));
    for (const QString &name : names) {
        QListWidgetItem *item = itemNamed(folders, name);
        QVERIFY2(item, qPrintable(name));
        const QString before = locator->folder();
        clickItem(folders, item, true);
        QCOMPARE(locator->folder(), QDir(before).filePath(name));
    }
}

void clickButton(frmLocateDataBase *locator)
{
    QTest::mouseClick(locator->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

} // namespace

class TestLocateDatabase : public QObject
{
    Q_OBJECT

    int m_shutDowns = 0;

private slots:
    void init()
    {
        m_shutDowns = 0;
        setShutDownHook([this] { ++m_shutDowns; });
        DataComponent::setDatabaseFile(QString());
    }

    void cleanup()
    {
        setShutDownHook(nullptr);
        QDir::setCurrent(ProgramFolder());
    }

    void installedDateLine_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("line");
        QTest::newRow("morning") << QDateTime(QDate(2026, 12, 15), QTime(9, 7, 59))
                                 << perLocale(QStringLiteral("Date=Tuesday, December 15, 2026 at 9:07 AM"),
                                              QStringLiteral("Date=Tuesday, 15 December 2026 at 9:07 am"),
                                              QStringLiteral("Date=Dienstag, 15. Dezember 2026 at 9:07 AM"));
        QTest::newRow("just after midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 5))
                                             << perLocale(QStringLiteral("Date=Friday, January 1, 2027 at 12:05 AM"),
                                                          QStringLiteral("Date=Friday, 1 January 2027 at 12:05 am"),
                                                          QStringLiteral("Date=Freitag, 1. Januar 2027 at 12:05 AM"));
        QTest::newRow("noon") << QDateTime(QDate(2026, 7, 4), QTime(12, 0))
                              << perLocale(QStringLiteral("Date=Saturday, July 4, 2026 at 12:00 PM"),
                                           QStringLiteral("Date=Saturday, 4 July 2026 at 12:00 pm"),
                                           QStringLiteral("Date=Samstag, 4. Juli 2026 at 12:00 PM"));
        QTest::newRow("evening") << QDateTime(QDate(2026, 2, 28), QTime(23, 59))
                                 << perLocale(QStringLiteral("Date=Saturday, February 28, 2026 at 11:59 PM"),
                                              QStringLiteral("Date=Saturday, 28 February 2026 at 11:59 pm"),
                                              QStringLiteral("Date=Samstag, 28. Februar 2026 at 11:59 PM"));
    }

    void installedDateLine()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, line);
        QCOMPARE(SettingsFile::lines(QStringLiteral("/"), QStringLiteral("/srv"), when).at(11), line);
    }

    // The locator writes the settings file line by line; the folder keeps its case.
    void locatorWritesTheSettingsFile()
    {
        TestEnv env;
        const QString folder = QDir(env.dataDir()).filePath(QStringLiteral("Casino Data"));
        touch(QDir(folder).filePath(QStringLiteral("Zelvo.mdb")));
        touch(QDir(folder).filePath(QStringLiteral("Other.MDB")));
        touch(QDir(folder).filePath(QStringLiteral("notes.txt")));
        QDir::setCurrent(env.root());

        frmLocateDataBase locator;
        locator.show();
        QCOMPARE(locator.folder(), QDir::cleanPath(env.root()));
        openFolders(&locator, {QStringLiteral("data"), QStringLiteral("Casino Data")});

        auto *files = locator.findChild<QListWidget *>(QStringLiteral("filDataBase"));
        QCOMPARE(files->count(), 2);
        QCOMPARE(files->item(0)->text(), QStringLiteral("Other.MDB"));
        QCOMPARE(files->item(1)->text(), QStringLiteral("Zelvo.mdb"));
        const QString place = locator.findChild<QComboBox *>(QStringLiteral("drvDataBase"))->currentText();
        QCOMPARE(place, placeOf(folder).entry);

        clickButton(&locator);
        QVERIFY(locator.located());
        QCOMPARE(locator.result(), int(QDialog::Accepted));
        QVERIFY(!locator.isVisible());
        QCOMPARE(m_shutDowns, 0);
        QCOMPARE(locator.databaseFile(), QDir(folder).filePath(QStringLiteral("Zelvo.mdb")));
        QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(folder));

        const QByteArray bytes = readAll(Paths::settingsFile());
        QVERIFY(!bytes.contains('\r'));
        QVERIFY(bytes.endsWith('\n'));
        const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n')).mid(0, 26);
        QCOMPARE(QString::fromUtf8(bytes).count(QLatin1Char('\n')), 26);
        const QStringList expected = {
            QStringLiteral("%-----------------------------[NOTICE]-----------------------------%"),
            QStringLiteral(";"),
            QStringLiteral("                        DO NOT EDIT THIS FILE"),
            QStringLiteral(";"),
            kRule,
            QStringLiteral(";"),
            QStringLiteral("[Product]"),
            QStringLiteral("Application=Orvanta"),
            QStringLiteral("Version=v3.0.10"),
            QStringLiteral(";"),
            QStringLiteral("[Installed]"),
            perLocale(QStringLiteral("Date=Tuesday, December 15, 2026 at 10:30 AM"),
                      QStringLiteral("Date=Tuesday, 15 December 2026 at 10:30 am"),
                      QStringLiteral("Date=Dienstag, 15. Dezember 2026 at 10:30 AM")),
            QStringLiteral(";"),
            QStringLiteral("[DataBase]"),
            QStringLiteral("Server=") + place,
            QStringLiteral("Path=") + folder,
            QStringLiteral(";"),
            QStringLiteral("[Support]"),
            QStringLiteral("Company=" ORVANTA_COMPANY),
            QStringLiteral("WebSite=" ORVANTA_URL_HOME),
            QStringLiteral("Email=" ORVANTA_SUPPORT_EMAIL),
            QStringLiteral(";"),
            QStringLiteral("[Notice]"),
            QStringLiteral("Copyright (C) " ORVANTA_COMPANY ". All rights reserved."),
            QStringLiteral(";"),
            kRule,
        };
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(lines.at(i) == expected.at(i), qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(lines.at(i))));
        QCOMPARE(expected.at(0).size(), 68);
        QCOMPARE(kRule.size(), 68);
        // The one value read back.
        QCOMPARE(GetIniString(QStringLiteral("DataBase"), QStringLiteral("Path"), Paths::settingsFile()), folder);
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    void handPointsAtTheDatabaseOnly()
    {
        TestEnv env;
        touch(QDir(env.dataDir()).filePath(QStringLiteral("ZELVO.MDB")));
        touch(QDir(env.dataDir()).filePath(QStringLiteral("archive.mdb")));
        QDir::setCurrent(env.dataDir());
        frmLocateDataBase locator;
        locator.show();
        auto *files = locator.findChild<QListWidget *>(QStringLiteral("filDataBase"));
        auto *hand = locator.findChild<QLabel *>(QStringLiteral("imgHand"));
        QVERIFY(!hand->isVisible());
        clickItem(files, itemNamed(files, QStringLiteral("ZELVO.MDB")), false);
        QVERIFY(hand->isVisible());
        clickItem(files, itemNamed(files, QStringLiteral("archive.mdb")), false);
        QVERIFY(!hand->isVisible());
    }

    // Only a double-click opens a folder: a single click leaves the boxes
    // on the folder before, and the button refuses it.
    void singleClickedFolderIsRefused()
    {
        TestEnv env;
        touch(QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb")));
        QDir::setCurrent(env.root());
        frmLocateDataBase locator;
        locator.show();
        auto *folders = locator.findChild<QListWidget *>(QStringLiteral("dirDataBase"));
        clickItem(folders, itemNamed(folders, QStringLiteral("data")), false);
        QCOMPARE(locator.folder(), QDir::cleanPath(env.root()));

        MsgBox::Script::answer(MsgBox::Answer::Ok);
        clickButton(&locator);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.text, kNotInFolder);
        QCOMPARE(box.title, QStringLiteral("Orvanta"));
        QCOMPARE(box.icon, MsgBox::Icon::Critical);
        QCOMPARE(box.buttons, MsgBox::Buttons::Ok);
        QVERIFY(!locator.located());
        QCOMPARE(locator.result(), int(QDialog::Rejected));
        QVERIFY(!locator.isVisible());
        QVERIFY(!QFile::exists(Paths::settingsFile()));
    }

    void placesAndClosing()
    {
        TestEnv env;
        QDir::setCurrent(env.root());
        frmLocateDataBase locator;
        locator.show();
        auto *places = locator.findChild<QComboBox *>(QStringLiteral("drvDataBase"));
        QVERIFY(places->count() >= 1);
        QCOMPARE(places->itemText(0), QDir::homePath() + QStringLiteral(" [Home]"));
        // Picking a place opens its root.
        emit places->activated(0);
        QCOMPARE(locator.folder(), QDir::cleanPath(QDir::homePath()));
        auto *folders = locator.findChild<QListWidget *>(QStringLiteral("dirDataBase"));
        QCOMPARE(folders->item(0)->data(Qt::UserRole).toString(), QDir::cleanPath(QDir::homePath()));

        // Escape does nothing; the close command leaves without a database.
        QTest::keyClick(&locator, Qt::Key_Escape);
        QVERIFY(locator.isVisible());
        locator.close();
        QVERIFY(!locator.isVisible());
        QVERIFY(!locator.located());
        QVERIFY(MsgBox::Script::shown().isEmpty());
    }

    // A settings file that can be neither deleted nor written: the locator
    // tries the write once more, then stays open with nothing written.
    void unwritableSettingsKeepTheLocatorOpen()
    {
        TestEnv env;
        touch(QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb")));
        QDir().mkpath(Paths::settingsFile()); // a folder in the file's place
        QDir::setCurrent(env.dataDir());
        frmLocateDataBase locator;
        locator.show();
        clickButton(&locator);
        QVERIFY(locator.isVisible());
        QVERIFY(!locator.located());
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QVERIFY(QFileInfo(Paths::settingsFile()).isDir());
        locator.close();
    }

    void foundAtOnce_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Zelvo.mdb") << QStringLiteral("Zelvo.mdb");
        QTest::newRow("name in lower case") << QStringLiteral("zelvo.mdb");
    }

    void foundAtOnce()
    {
        QFETCH(QString, fileName);
        TestEnv env;
        const QString folder = QDir(env.dataDir()).filePath(QStringLiteral("Mixed Case"));
        touch(QDir(folder).filePath(fileName));
        writeSettingsPath(folder);
        const QByteArray settings = readAll(Paths::settingsFile());

        QVERIFY(LocateDatabase());
        QVERIFY(MsgBox::Script::shown().isEmpty());
        QCOMPARE(m_shutDowns, 0);
        QCOMPARE(DataComponent::databaseFile(), QDir(folder).filePath(fileName));
        QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(folder));
        QCOMPARE(readAll(Paths::settingsFile()), settings);
    }

    // A folder that is not an absolute path is refused even where the
    // database lies there: the settings file goes and the program ends.
    void relativeFolderIsRefused()
    {
        TestEnv env;
        touch(QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb")));
        const QString relative = QDir(ProgramFolder()).relativeFilePath(env.dataDir());
        QVERIFY(!QDir::isAbsolutePath(relative));
        writeSettingsPath(relative);
        MsgBox::Script::answer(MsgBox::Answer::Ok);

        QVERIFY(!LocateDatabase());
        QCOMPARE(m_shutDowns, 1);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(MsgBox::Script::last().text, kAltered);
        QCOMPARE(MsgBox::Script::last().icon, MsgBox::Icon::Critical);
        QCOMPARE(MsgBox::Script::last().buttons, MsgBox::Buttons::Ok);
        QVERIFY(!QFile::exists(Paths::settingsFile()));
        QVERIFY(DataComponent::databaseFile().isEmpty());
    }

    // The question names the path the settings file gave and why no
    // database was found there; with no settings file there is none to name.
    void notFoundAndDeclined_data()
    {
        QTest::addColumn<QString>("settings");  // the folder written, "" for no settings file
        QTest::addColumn<QString>("make");      // what lies there
        QTest::addColumn<QString>("reason");    // the line after the question (%1: the data folder), "" for none
        QTest::newRow("no settings file") << "" << "" << "";
        QTest::newRow("database gone from its folder") << "data" << "" << "The database file %1/Zelvo.mdb is missing.";
        QTest::newRow("folder gone") << "data/gone" << "" << "The database folder %1/gone is missing.";
        QTest::newRow("folder is a file") << "data/Zelvo.mdb" << "file" << "The database folder %1/Zelvo.mdb is not a folder.";
        QTest::newRow("database unreadable") << "data" << "unreadable file" << "The database file %1/Zelvo.mdb cannot be read.";
        QTest::newRow("folder unreadable") << "data/locked" << "unreadable folder"
                                           << "The database folder %1/locked cannot be read.";
    }

    void notFoundAndDeclined()
    {
        QFETCH(QString, settings);
        QFETCH(QString, make);
        QFETCH(QString, reason);
        TestEnv env;
        const QString data = QDir::cleanPath(env.dataDir());
        const QString database = QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb"));
        const QString locked = QDir(env.dataDir()).filePath(QStringLiteral("locked"));
        if (make == QLatin1String("file")) {
            touch(database);
        } else if (make == QLatin1String("unreadable file")) {
            touch(database);
            QVERIFY(QFile::setPermissions(database, QFileDevice::Permissions()));
        } else if (make == QLatin1String("unreadable folder")) {
            QVERIFY(QDir().mkpath(locked));
            QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
        }
        if (!settings.isEmpty())
            writeSettingsPath(QDir(env.root()).filePath(settings));
        MsgBox::Script::answer(MsgBox::Answer::Cancel);

        QVERIFY(!LocateDatabase());
        const QFileDevice::Permissions left = QFileInfo(database).permissions();
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(m_shutDowns, 1);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        const MsgBox::Box box = MsgBox::Script::last();
        QCOMPARE(box.text, reason.isEmpty() ? kWhereIsIt : kWhereIsIt + QStringLiteral("\n\n") + reason.arg(data));
        QCOMPARE(box.title, QStringLiteral("Orvanta"));
        QCOMPARE(box.icon, MsgBox::Icon::Exclamation);
        QCOMPARE(box.buttons, MsgBox::Buttons::OkCancel);
        QCOMPARE(box.defaultButton, 1);
        QCOMPARE(QFile::exists(Paths::settingsFile()), !settings.isEmpty());
        QVERIFY(DataComponent::databaseFile().isEmpty());
        if (make == QLatin1String("unreadable file")) // the file is left as it was
            QCOMPARE(left & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup),
                     QFileDevice::Permissions());
    }

    void notFoundThenLocated()
    {
        TestEnv env;
        writeSettingsPath(QStringLiteral("/nowhere/at/all"));
        touch(QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb")));
        QDir::setCurrent(env.root());
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            auto *locator = qobject_cast<frmLocateDataBase *>(QApplication::activeModalWidget());
            QVERIFY(locator);
            shown = true;
            // The question deleted the old settings file before the locator showed.
            QVERIFY(!QFile::exists(Paths::settingsFile()));
            locator->dirDataBase_Change(env.root());
            openFolders(locator, {QStringLiteral("data")});
            clickButton(locator);
        });

        QVERIFY(LocateDatabase());
        QVERIFY(shown);
        QCOMPARE(m_shutDowns, 0);
        QCOMPARE(MsgBox::Script::shown().size(), 1);
        QCOMPARE(DataComponent::databaseFile(), QDir(env.dataDir()).filePath(QStringLiteral("Zelvo.mdb")));
        QCOMPARE(GetIniString(QStringLiteral("DataBase"), QStringLiteral("Path"), Paths::settingsFile()),
                 QDir::cleanPath(env.dataDir()));
    }

    void locatorLeftWithoutDatabase()
    {
        TestEnv env;
        MsgBox::Script::answer(MsgBox::Answer::Ok);
        QTimer::singleShot(0, this, [] {
            auto *locator = qobject_cast<frmLocateDataBase *>(QApplication::activeModalWidget());
            QVERIFY(locator);
            locator->close();
        });
        QVERIFY(!LocateDatabase());
        QCOMPARE(m_shutDowns, 1);
        QVERIFY(!QFile::exists(Paths::settingsFile()));
        QVERIFY(DataComponent::databaseFile().isEmpty());
    }
};

QTEST_MAIN(TestLocateDatabase)
#include "test_locateDatabase.moc"
