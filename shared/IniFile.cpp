/*
 * Scans the file line by line, tracking whether the latest [section] header names the wanted
 * section, and returns the first matching key's value with spaces trimmed; an unreadable file, a
 * missing section or a missing key gives an empty string.
 */
#include "shared/IniFile.h"

#include "shared/modShared.h"

#include <QFile>
#include <QTextStream>

QString GetIniString(const QString &section, const QString &key, const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&in);
    bool inSection = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // Only the first '=' splits the line, so a value may itself hold '='; a key repeated in
        // the section returns its first value.
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return TrimBlanks(line.mid(equals + 1));
    }
    return QString();
}
