#pragma once

#include <cstddef>
#include <string>

// Watches a program's output for the report the Free Pascal runtime writes
// when a runtime error ends the program; with line information (-gl) the
// first frame that names a line is where it happened:
//
//   Runtime error 200 at $0000000000401110
//     $0000000000401110  main,  line 9 of rt.pas
//     $0000000000422F2C
//
// and, in a program that uses SysUtils, for an unhandled exception:
//
//   An unhandled exception occurred at $00000000004010AD:
//   EDivByZero: Division by zero
//     $00000000004010AD  BOOM,  line 7 of ex.pas
//
// The report may follow output that did not end its line. The last report
// seen counts. Only a bounded tail of each line is kept, so output without
// line ends costs no memory.
class RuntimeErrorScanner {
public:
    void feed(const char *bytes, std::size_t size);
    // The output ended: a last line without its line end counts too.
    void finish();

    bool found() const { return m_code != 0; }
    int code() const { return m_code; }
    int line() const { return m_line; } // 0 when no frame names a line
    const std::string &file() const { return m_file; }
    const std::string &exception() const { return m_exception; } // "EDivByZero: Division by zero"

    static constexpr std::size_t kMaxLine = 4096;

private:
    void scanLine(std::string line);

    enum class State { Idle, ExceptionText, Frames };
    State m_state = State::Idle;
    std::string m_partial;
    int m_code = 0;
    int m_line = 0;
    std::string m_file;
    std::string m_exception;
};
