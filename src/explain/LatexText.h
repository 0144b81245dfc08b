#pragma once

#include <QString>
#include <QStringList>

// Plain, readable text from the LaTeX the compiler's message file writes
// its explanations in. Lines of a paragraph are joined into one line (the
// view wraps them), paragraphs are separated by a blank line, list items
// each get a line of their own with a bullet or a number, and verbatim
// blocks keep their lines as written, indented by four spaces. Commands
// that only mark up a word (\var{x}, \file{x}) leave the word; escaped
// characters (\$, \{, \_) stand for themselves; the manual's name macros
// (\fpc, \tp, \progref) become words; anything else unknown is dropped,
// keeping its argument.
QString plainTextFromLatex(const QStringList &lines);
