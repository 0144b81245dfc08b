#pragma once

#include <QString>
#include <stdexcept>

// An error raised inside a handler; it reaches the application's standard
// error box (see showErrorBox) and the program goes on.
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

// An internal invariant was broken: stops the program with "Assertion
// failure", naming the unit and the line.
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
