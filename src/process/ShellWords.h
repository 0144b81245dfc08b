#pragma once

// Command lines as a shell splits them, without a shell: shared by the IDE
// (a program's parameters) and the terminal helper (the command gdb hands
// its "shell"). Plain C++, no Qt: the helpers use it too.
#include <string>
#include <vector>

// Splits a line into words as a POSIX shell does, expanding nothing: blanks
// separate words; '...' keeps everything inside; "..." keeps everything but
// the backslash escapes \" \\ \$ \` and a line end; outside quotes a
// backslash keeps the next character. False, with the reason in *error,
// for an unmatched quote.
bool splitShellWords(const std::string &line, std::vector<std::string> *words, std::string *error = nullptr);

// One word as the splitter reads it back unchanged (in single quotes when
// it holds anything but letters, digits and -_./=:,+@%).
std::string quoteShellWord(const std::string &word);
