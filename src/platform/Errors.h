#pragma once

#include <QString>
#include <stdexcept>

// An error raised inside a handler; it reaches the application's standard
// error box (see ShowErrorBox) and the program goes on.
class KorvaneError : public std::runtime_error {
public:
    explicit KorvaneError(const QString &message)
        : std::runtime_error(message.toStdString()), fMessage(message) {}
    const QString &message() const { return fMessage; }

private:
    QString fMessage;
};

// An input-output error, e.g. a folder that cannot be entered.
class InOutError : public KorvaneError {
public:
    using KorvaneError::KorvaneError;
};

// An internal invariant was broken: stops the program with "Assertion
// failure", naming the unit and the line.
[[noreturn]] void AssertionFailure(const char *unit, int line);

// The application's standard error box: the message under the application's
// title with an OK button.
void ShowErrorBox(const QString &message);

// Runs f; an exception it raises is shown in the standard error box.
template <typename F>
void RunGuarded(F &&f)
{
    try {
        f();
    } catch (const KorvaneError &e) {
        ShowErrorBox(e.message());
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromLocal8Bit(e.what()));
    }
}
