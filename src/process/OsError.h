#pragma once

#include <stdexcept>
#include <string>

// An operating-system call failed: carries errno and reads
// "System Error. Code: <n>. <text>".
class OsError : public std::runtime_error {
public:
    explicit OsError(int code);

    int code() const noexcept { return m_code; }
    // The system's text for the code alone ("Permission denied").
    const std::string &reason() const noexcept { return m_reason; }

private:
    int m_code;
    std::string m_reason;
};
