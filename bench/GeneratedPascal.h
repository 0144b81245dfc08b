/*
 * Composes a Pascal source text of a chosen number of lines in memory and writes it to a file.
 * writePascal() seeds one Random from the line count alone and hands it by reference to
 * identifier() and words(), so names, numbers, words and statement kinds all come from a single
 * sequence of draws. Adding, dropping or moving one draw changes the text after it, and figures
 * taken before and after such a change no longer measure the same input.
 */
#pragma once

// Pascal text for the benchmarks: the same generated file in every one, so
// their figures can be set side by side.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace generated {

// A deterministic generator, so every run sees the same text.
class Random {
public:
    // The seed must not be 0: shifting and XORing a zero state gives zero again, so next() would
    // return 0 for ever.
    explicit Random(uint64_t seed) : m_state(seed) {}
    uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return uint32_t(m_state >> 11);
    }
    // Gives 0 to n - 1, so n must be above 0. A draw of 11 with n = 3 gives 11 % 3 = 2.
    int below(int n) { return int(next() % uint32_t(n)); }
    template <typename T, size_t N> const T &pick(const T (&items)[N]) { return items[below(int(N))]; }

private:
    uint64_t m_state;
};

const char *const kNouns[] = {"LineCount",  "TotalSize",  "ItemIndex",  "FieldValue", "FileName",
                              "ReadBuffer", "ResultCode", "UpperLimit", "ByteOffset", "ColWidth",
                              "RowHeight",  "Score",      "SourceLine", "ListItem"};
// The empty prefix lets a noun stand alone, as in Score42. pick() divides by the array's length,
// so even one more entry here shifts the choices made throughout the text.
const char *const kPrefixes[] = {"", "Max", "Min", "Current", "Previous", "Next", "Last", "First"};
// These go unescaped into string literals and into comments of each kind, so a word with an
// apostrophe or a closing brace would break the generated Pascal.
const char *const kWords[] = {"the",       "value",     "is",        "checked", "before", "use",     "loop",
                              "ends",      "here",      "when",      "list",    "empty",  "sorted",  "input",
                              "file",      "reads",     "each",      "record",  "count",  "again",   "position",
                              "remaining", "character", "separator", "current", "buffer", "returns", "without",
                              "changing",  "total",     "negative",  "length"};

inline std::string identifier(Random &r)
{
    return std::string(r.pick(kPrefixes)) + r.pick(kNouns) + std::to_string(r.below(500));
}

inline std::string words(Random &r, int count)
{
    // Taken before the loop so that spaces stand only between words; a count of 0 still gives one
    // word.
    std::string s = r.pick(kWords);
    for (int i = 1; i < count; ++i)
        s += std::string(" ") + r.pick(kWords);
    return s;
}

// A Pascal program (or unit) of exactly `lines` lines (about 54 bytes each): procedures
// with var sections and begin/end blocks holding assignments, conditions,
// loops, calls with string literals and comments of all three kinds.
inline uint64_t writePascal(const std::filesystem::path &path, int lines, bool unit = false)
{
    // The constant keeps the state from being 0 for a small line count. Another count is another
    // seed, so a shorter file is not simply the start of a longer one.
    Random r(0x5eed1234u + uint64_t(lines));
    std::string text;
    text.reserve(size_t(lines) * 56);
    int written = 0;
    // Drops what comes after the last allowed line, but its argument has been built by then, so
    // the draws in it are used up all the same.
    auto line = [&](const std::string &s) {
        if (written < lines) {
            text += s;
            text += '\n';
            ++written;
        }
    };
    if (unit) {
        line("unit Generated;  { generated for the benchmarks }");
        line("interface");
        line("implementation");
    } else {
        line("program Generated;  { generated for the start benchmark }");
        line("");
    }
    line("uses SysUtils, Classes;");
    // Room kept at the end: the longest statement (7 lines), a procedure's
    // last 4 lines and the main block's 3.
    const int statementsEnd = lines - 14;
    int procedure = 0;
    std::string first;
    // A procedure opens with at most 11 lines, so 12 leave room for a statement. For 100 lines,
    // statementsEnd is 86 and the last procedure starts at 73 written at most: 84 after its
    // opening, 92 after a 7-line statement begun at 85, 96 after its closing lines. A program gets
    // its first procedure from 30 lines on, as 3 are already written.
    while (written < statementsEnd - 12) {
        const std::string name = std::string("Process") + r.pick(kNouns) + std::to_string(++procedure);
        if (first.empty())
            first = name;
        line("");
        line("{ " + name + ": " + words(r, 4 + r.below(4)) + " }");
        line("procedure " + name + "(const AName: string; ACount: Integer);");
        line("var");
        const int vars = 2 + r.below(3);
        for (int v = 0; v < vars; ++v)
            line("  " + identifier(r) + ", " + identifier(r) + ": Integer;  // " + words(r, 4 + r.below(4)));
        line("begin");
        line("  " + name + "Lock.Acquire;");
        line("  try");
        const int statements = 10 + r.below(20);
        // The limit is tested only between statements, so one that has begun is finished and may
        // run up to 6 lines past statementsEnd.
        for (int s = 0; s < statements && written < statementsEnd; ++s) {
            const std::string a = identifier(r), b = identifier(r);
            // Cases 0 to 5 come up about once in ten each; the Pos line and the default take two
            // numbers each, so they are twice as frequent.
            switch (r.below(10)) {
            case 0:
                line("    " + a + " := " + b + " * " + std::to_string(r.below(1000)) + " + ACount;  // "
                     + words(r, 3 + r.below(3)));
                break;
            case 1:
                line("    if " + a + " > " + b + " then");
                line("    begin");
                line("      WriteLn('" + words(r, 4 + r.below(4)) + ": ', " + a + ");");
                line("      " + b + " := " + a + " div 2;  // " + words(r, 3 + r.below(3)));
                // No semicolon here: Pascal does not allow one before else.
                line("    end");
                line("    else");
                line("      Inc(" + b + ", " + std::to_string(r.below(100)) + ");");
                break;
            case 2:
                line("    for " + a + " := 0 to ACount - 1 do");
                line("      " + b + " := " + b + " + Length(AName) * " + a + ";  { " + words(r, 2) + " }");
                break;
            case 3: line("    (* " + words(r, 7 + r.below(6)) + " *)"); break;
            case 4:
                line("    WriteLn(Format('" + words(r, 3 + r.below(3)) + " %d of %d', [" + a + ", " + b + "]));");
                break;
            case 5:
                line("    while " + a + " < " + std::to_string(r.below(5000)) + " do");
                line("    begin");
                line("      " + a + " := " + a + " + " + b + " mod 7;  { " + words(r, 2 + r.below(2)) + " }");
                line("    end;");
                break;
            case 6:
            case 7:
                line("    " + a + " := Pos('" + words(r, 2) + "', AName) + " + b + ";  // " + words(r, 2 + r.below(3)));
                break;
            default:
                line("    " + a + " := Min(" + b + ", " + identifier(r) + " - " + std::to_string(r.below(100))
                     + ");  { " + words(r, 2 + r.below(3)) + " }");
                break;
            }
        }
        line("  finally");
        line("    " + name + "Lock.Release;  // " + words(r, 3 + r.below(3)));
        line("  end;");
        line("end;");
    }
    // Fills up to the closing three lines, which makes the count exact: in the example of 100,
    // blank lines up to 97, then 3 more.
    while (written < lines - 3)
        line("");
    line(unit ? "initialization" : "begin");
    line("  " + first + "('start', 10);");
    line("end.");
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    return text.size();
}

} // namespace generated
