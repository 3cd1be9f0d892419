#pragma once
#include <QString>

// The data-access component: every business read and write of the windows.
class DataComponent
{
public:
    // Opens the located database (see setDatabaseFile). Throws AppError
    // (DatabaseCannotOpen) when it cannot be opened.
    DataComponent();
    explicit DataComponent(const QString &databaseFile);
    ~DataComponent();

    static void setDatabaseFile(const QString &absolutePath);
    static QString databaseFile();
};
