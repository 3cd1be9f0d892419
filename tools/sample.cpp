// zelvo-sample: writes the large sample database for benchmarks.
//   zelvo-sample <folder> [--groups N] [--visits N] [--agents N] [--companies N]
//                         [--packages N] [--contracts N] [--events N] [--deleted N]
//                         [--today YYYY-MM-DD] [--standard]
// --standard writes the small standard database of the tests instead
// (six groups, their visits and contracts), dated from today.
#include "platform/Error.h"
#include "zelvo/testing/Fixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    QString folder;
    Fixture::Sizes sizes;
    // --today replaces this date, and a date that does not parse as yyyy-MM-dd ends in the usage
    // message.
    QDate today = QDate::currentDate();
    bool standard = false;
    // Each count flag points at the Sizes field it sets; fields no flag names keep whatever Sizes
    // starts with.
    const std::pair<const char *, int *> options[] = {
        {"--groups", &sizes.groups}, {"--visits", &sizes.visits}, {"--agents", &sizes.agents},
        {"--companies", &sizes.companies}, {"--packages", &sizes.packages}, {"--contracts", &sizes.contracts},
        {"--events", &sizes.events}, {"--deleted", &sizes.deletedGroups},
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        bool known = false;
        for (const auto &[name, target] : options) {
            // A flag with no argument after it is not consumed, and since it starts with --, it
            // ends in the usage message.
            if (a == QLatin1String(name) && i + 1 < args.size()) {
                bool ok = false;
                *target = args.at(++i).toInt(&ok);
                // The value is consumed even when it fails to parse; a non-number or a negative
                // count leaves known false and exits with 2.
                known = ok && *target >= 0;
            }
        }
        if (!known && a == QLatin1String("--today") && i + 1 < args.size()) {
            today = QDate::fromString(args.at(++i), QStringLiteral("yyyy-MM-dd"));
            known = today.isValid();
        }
        if (!known && a == QLatin1String("--standard")) {
            standard = true;
            known = true;
        }
        // The first bare argument becomes the folder; a second one is refused.
        if (!known && !a.startsWith(QLatin1String("--")) && folder.isEmpty()) {
            folder = a;
            known = true;
        }
        if (!known) {
            err << "Usage: zelvo-sample <folder> [--groups N] [--visits N] [--agents N] [--companies N] "
                   "[--packages N] [--contracts N] [--events N] [--deleted N] [--today YYYY-MM-DD] [--standard]\n";
            return 2;
        }
    }
    if (folder.isEmpty()) {
        err << "Usage: zelvo-sample <folder> [options]\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    try {
        // --standard ignores every size flag and builds only the small database dated from today.
        if (standard) {
            out << "Wrote " << Fixture::build(folder, today) << "\n";
            return 0;
        }
        // The elapsed time reported below covers this build alone.
        const QString path = Fixture::buildLarge(folder, today, sizes);
        out << "Wrote " << path << " in " << timer.elapsed() << " ms (" << sizes.groups << " groups, " << sizes.visits
            << " visits)\n";
    } catch (const AppError &e) {
        // A failure reported by the build exits with 1, distinct from the usage exit code 2.
        err << "zelvo-sample: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
