/*
 * Builds the exception's message from the code and keeps the bare reason beside it.
 */
#include "process/OsError.h"

#include <string>
#include <system_error>

OsError::OsError(int code)
    : std::runtime_error("System Error. Code: " + std::to_string(code) + ". " + std::system_category().message(code)),
      m_code(code), m_reason(std::system_category().message(code))
{}
