/*
 * Picks the error code, source line, file and exception text out of a byte stream that may arrive
 * in pieces of any size. feed() gathers bytes in m_partial until a line feed, and scanLine()
 * judges the line, with m_state telling what the lines before it led to. finish() must be called
 * at the end to scan a last line without a line feed. Results stay until another report replaces
 * them.
 */
#include "pascal/RuntimeErrorScanner.h"

#include <cstring>

namespace {

// The decimal number at `at` (at most six digits); 0 when there is none.
// `at` moves past it.
int numberAt(const std::string &s, std::size_t &at)
{
    // Six digits always fit an int; a seventh makes the result 0 rather than a cut-off number.
    int value = 0;
    std::size_t digits = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9' && digits < 6) {
        value = value * 10 + (s[at] - '0');
        ++at;
        ++digits;
    }
    return digits == 0 || (at < s.size() && s[at] >= '0' && s[at] <= '9') ? 0 : value;
}

bool startsWithAt(const std::string &s, std::size_t at, const char *text)
{
    // The position must not exceed the string's size, or compare() throws; numberAt() leaves it in
    // range.
    return s.compare(at, std::strlen(text), text) == 0;
}

} // namespace

void RuntimeErrorScanner::feed(const char *bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            scanLine(std::move(m_partial));
            m_partial.clear();
            continue;
        }
        m_partial += c;
        // Only a line's tail can hold a report's start.
        if (m_partial.size() > 2 * kMaxLine)
            m_partial.erase(0, m_partial.size() - kMaxLine);
    }
}

void RuntimeErrorScanner::finish()
{
    if (!m_partial.empty())
        scanLine(std::move(m_partial));
    m_partial.clear();
}

void RuntimeErrorScanner::scanLine(std::string line)
{
    // feed() lets a line reach twice kMaxLine before trimming it, so that its erase runs rarely.
    if (line.size() > kMaxLine)
        line.erase(0, line.size() - kMaxLine);
    // Otherwise a CR LF ending would leave a CR on the file name.
    while (!line.empty() && line.back() == '\r')
        line.pop_back();

    const std::size_t runtime = line.rfind("Runtime error ");
    if (runtime != std::string::npos) {
        std::size_t at = runtime + std::strlen("Runtime error ");
        const int code = numberAt(line, at);
        if (code > 0 && startsWithAt(line, at, " at $")) {
            m_code = code;
            m_line = 0;
            m_file.clear();
            m_exception.clear();
            m_state = State::Frames;
            return;
        }
    }
    if (line.find("An unhandled exception occurred at $") != std::string::npos) {
        m_code = 217;
        m_line = 0;
        m_file.clear();
        m_exception.clear();
        m_state = State::ExceptionText;
        return;
    }
    switch (m_state) {
    case State::Idle: return;
    case State::ExceptionText:
        m_exception = line.substr(0, 512);
        m_state = State::Frames;
        return;
    case State::Frames: break;
    }
    // A frame: "  $ADDRESS", perhaps "  NAME,  line N of FILE" after it.
    const std::size_t first = line.find_first_not_of(' ');
    // Going idle only ends the reading of frames; the code, line and file found so far remain.
    if (first == std::string::npos || line[first] != '$') {
        m_state = State::Idle;
        return;
    }
    if (m_line != 0)
        return;
    for (std::size_t found = line.find(" line ", first); found != std::string::npos;
         found = line.find(" line ", found + 1)) {
        std::size_t at = found + std::strlen(" line ");
        const int number = numberAt(line, at);
        if (number > 0 && startsWithAt(line, at, " of ") && at + 4 < line.size()) {
            m_line = number;
            m_file = line.substr(at + 4);
            return;
        }
    }
}
