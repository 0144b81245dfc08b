/*
 * Splits a command line into words in one pass over its characters, and quotes a single word for
 * the way back. Each quoted stretch is consumed whole inside one turn of the loop and appended to
 * the current word, so ab'c d'e gives the one word abc de.
 */
#include "process/ShellWords.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool isPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || std::string("-_./=:,+@%").find(c) != std::string::npos;
}
} // namespace

bool splitShellWords(const std::string &line, std::vector<std::string> *words, std::string *error)
{
    words->clear();
    std::string word;
    // Kept apart from the text in word, so that an empty pair of quotes still counts: a '' b gives
    // three words, the second one empty.
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (isBlank(c)) {
            if (inWord)
                words->push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\\') {
            // A trailing backslash stands for itself.
            if (i + 1 < line.size() && line[i + 1] != '\n')
                word += line[++i];
            else if (i + 1 >= line.size())
                word += c;
            else
                ++i; // backslash and line end join the lines
        } else if (c == '\'') {
            const size_t end = line.find('\'', i + 1);
            if (end == std::string::npos) {
                if (error)
                    *error = "a ' is not closed";
                // Words finished before the open quote stay in *words.
                return false;
            }
            word.append(line, i + 1, end - i - 1);
            // Stands on the closing quote; the loop's ++i steps past it.
            i = end;
        } else if (c == '"') {
            size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                if (line[j] == '\\' && j + 1 < line.size()
                    && std::string("\"\\$`\n").find(line[j + 1]) != std::string::npos) {
                    if (line[++j] != '\n')
                        word += line[j];
                } else {
                    word += line[j];
                }
            }
            if (j >= line.size()) {
                if (error)
                    *error = "a \" is not closed";
                return false;
            }
            i = j;
        } else {
            word += c;
        }
    }
    if (inWord)
        words->push_back(word);
    return true;
}

std::string quoteShellWord(const std::string &word)
{
    // An empty word must be quoted, or it would vanish when the line is split.
    bool plain = !word.empty();
    for (char c : word)
        plain = plain && isPlain(c);
    if (plain)
        return word;
    // Nothing can be escaped inside single quotes, so a quote closes them, adds \' and opens them
    // again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}
