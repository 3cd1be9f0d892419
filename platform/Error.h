#pragma once
#include <QString>
#include <stdexcept>

// The one error type of the program: a number and a description, as the
// error box and the error log show them. Lower layers throw it; the window
// that started the operation decides what the user sees.
class AppError : public std::runtime_error
{
public:
    AppError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Error numbers the program raises itself.
namespace ErrorNumber {
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int PathFileAccess = 75;
constexpr int ObjectNotSet = 91;
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidPropertyValue = 380;
constexpr int PrinterError = 482;
constexpr int NoCurrentRecord = 3021;
constexpr int DatabaseError = 3146;       // the database refused a statement
constexpr int DatabaseCannotOpen = 3044;  // missing, unreadable, not a database, locked
}
