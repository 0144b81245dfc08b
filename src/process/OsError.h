#pragma once

#include <stdexcept>

// An operating-system call failed: carries errno and reads
// "System Error. Code: <n>. <text>".
class OsError : public std::runtime_error {
public:
    explicit OsError(int code);

    int code() const noexcept { return m_code; }

private:
    int m_code;
};
