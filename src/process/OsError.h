#pragma once

#include <stdexcept>

// An operating-system call failed: carries errno and reads
// "System Error. Code: <n>. <text>".
class OSError : public std::runtime_error
{
public:
    explicit OSError(int code);

    int code() const noexcept { return fCode; }

private:
    int fCode;
};
