#pragma once

// Every margin and marker number of the editor, handed out here and nowhere
// else: QScintilla knows them only as small integers, and two helpers that
// picked the same one would take each other's marks.
namespace EditorMargin {
constexpr int LineNumbers = 0;
constexpr int Messages = 1; // the compiler's message marks
constexpr int Folding = 2;
constexpr int Debug = 3; // breakpoints and the paused line's arrow
} // namespace EditorMargin

namespace EditorMarker {
// The compiler's message marks, one per kind.
constexpr int Error = 0;
constexpr int Warning = 1;
constexpr int Hint = 2;
// The debugger's.
constexpr int Breakpoint = 3;
constexpr int Arrow = 4;
constexpr int CurrentLine = 5; // the paused line's background
constexpr int ErrorLine = 6;   // the first error's line background
constexpr int FollowedLine = 7; // unseen: lines followed through edits while a program is debugged
// QScintilla's folding keeps its markers at 25-31.
} // namespace EditorMarker
