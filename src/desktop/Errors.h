#pragma once

#include <QString>
#include <stdexcept>

// The errors Korvane raises: a KorvaneError carries the message a user
// reads; an InOutError is one of the disk or the system, and an OsError one
// whose cause is a system call's errno. Each reaches the application's
// standard error box (see runGuarded) and the program goes on.
class KorvaneError : public std::runtime_error {
public:
    explicit KorvaneError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// An input-output error, e.g. a folder that cannot be entered.
class InOutError : public KorvaneError {
public:
    using KorvaneError::KorvaneError;
};

// The system's reason for an error code: a phrase without a final full stop
// ("Permission denied").
QString systemReason(int code);

// An operating-system call failed: carries errno and reads
// "System Error. Code: <n>. <text>".
class OsError : public InOutError {
public:
    explicit OsError(int code);

    int code() const noexcept { return m_code; }
    // The system's text for the code alone ("Permission denied").
    QString reason() const { return systemReason(m_code); }

private:
    int m_code;
};

// An internal invariant was broken: stops the program with "Assertion
// failure", naming the source file and the line.
[[noreturn]] void assertionFailure(const char *unit, int line);

// The application's standard error box: the message under the application's
// title with an OK button.
void showErrorBox(const QString &message);
// The same for news that is no error.
void showInformationBox(const QString &message);

// Runs f; an exception it raises is shown in the standard error box.
template <typename F> void runGuarded(F &&f)
{
    try {
        f();
    } catch (const KorvaneError &e) {
        showErrorBox(e.message());
    } catch (const std::exception &e) {
        showErrorBox(QString::fromLocal8Bit(e.what()));
    }
}
