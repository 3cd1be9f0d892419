// zelvo-createdb: creates a fresh database.
//   zelvo-createdb <folder>    creates <folder>/Zelvo.mdb with the shipped postal
//                              data; refuses when it exists or the postal data
//                              file is missing, damaged or holds no place
//   zelvo-createdb --first-run when no settings file exists: creates the database
//                              in the default data folder (unless one is there)
//                              and a settings file naming that folder
#include "FirstRunSettings.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "version.h"
#include "zelvo/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace {

enum Exit { Ok = 0, Refused = 1, Usage = 2, Failed = 3 };

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

int create(const QString &folder)
{
    if (QFileInfo::exists(Schema::filePath(folder))) {
        err() << "zelvo-createdb: " << Schema::filePath(folder) << " exists already; nothing was changed." << Qt::endl;
        return Refused;
    }
    // Without the places the ZIP and city look-ups of the group windows
    // find nothing, for good: the installation is incomplete.
    const QString places = Schema::zipCodesFile();
    if (!QFileInfo(places).isFile()) {
        err() << "zelvo-createdb: the postal data file " << places << " is missing; no database was created."
              << Qt::endl;
        return Failed;
    }
    try {
        const QString path = Schema::createDatabase(folder);
        out() << "Created " << path << "\n";
        return Ok;
    } catch (const AppError &e) {
        err() << "zelvo-createdb: " << e.description() << " No database was created.\n";
        return Failed;
    }
}

int firstRun()
{
    const QString settings = Paths::settingsFile();
    if (QFileInfo::exists(settings))
        return Ok;
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                               .filePath(QStringLiteral(ORVANTA_PRODUCT));
    if (!QFileInfo::exists(Schema::filePath(folder))) {
        const int result = create(folder);
        if (result != Ok)
            return result;
    }
    if (!writeFirstRunSettings(settings, QDir(folder).absolutePath())) {
        err() << "zelvo-createdb: the settings file " << settings << " cannot be written.\n";
        return Failed;
    }
    out() << "Wrote " << settings << "\n";
    return Ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 || args.first().isEmpty() || args.first() == QLatin1String("--help")) {
        err() << "Usage: zelvo-createdb <folder>\n"
                 "       zelvo-createdb --first-run\n";
        return Usage;
    }
    if (args.first() == QLatin1String("--first-run"))
        return firstRun();
    if (args.first().startsWith(QLatin1String("--"))) {
        err() << "zelvo-createdb: unknown option " << args.first() << "\n";
        return Usage;
    }
    return create(args.first());
}
