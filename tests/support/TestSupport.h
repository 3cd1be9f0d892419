#pragma once
#include <QDate>
#include <QString>
#include <QTemporaryDir>

// The tests' today: TestEnv fixes the clock at 10:30 on this day, and the
// fixture databases are built around it.
inline const QDate T(2026, 12, 15);

// One test's private world: temporary configuration and share folders,
// scripted message boxes, recorded web pages, printing diverted to PDF
// files, and a fixed clock. Everything is put back when it goes.
class TestEnv
{
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString root() const { return m_dir.path(); }
    QString configDir() const;
    QString shareDir() const;
    QString printDir() const;
    QString dataDir() const; // a folder for a database

private:
    QTemporaryDir m_dir;
};

// The text of a PDF file, as pdftotext reads it (layout kept).
QString pdfText(const QString &path);
// The number of pages of a PDF file.
int pdfPageCount(const QString &path);
