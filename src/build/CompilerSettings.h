#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// How the compiler is asked to build a learner's program: the language mode
// and the run-time checks, and options a teacher adds. One value for every
// compile of the IDE (Compile, Run, the debugger's build, the exercise
// checker): each asks arguments() for the options. A `{$mode}` or `{$R-}` in
// the source still wins, as the compiler has it.
//
// In the settings file, section Compiler: Mode (fpc, objfpc, delphi, tp;
// missing or empty: the compiler's own default), RangeChecks,
// OverflowChecks, StackChecks, IOChecks (0 or 1; missing: on, so a
// learner's mistake stops the program at its line instead of giving a wrong
// number) and ExtraOptions (as typed, split as a shell would, never run
// through one).
class CompilerSettings {
public:
    enum class Mode { CompilerDefault, Fpc, ObjFpc, Delphi, Tp };

    Mode mode = Mode::CompilerDefault;
    bool rangeChecks = true;
    bool overflowChecks = true;
    bool stackChecks = true;
    bool ioChecks = true;
    QString extraOptions;

    // The compiler's options, in this order: -M<mode> (none for the
    // compiler's default), -Cr, -Co, -Ct, -Ci (with a trailing '-' for a
    // check that is off, so a check the compiler's own configuration turns
    // on is off too), then the extra options.
    QStringList arguments() const;
    // The extra options as arguments: split at blanks, quotes kept together.
    QStringList extraArguments() const;

    // The mode's name in the settings file and after -M ("objfpc"); empty
    // for the compiler's default.
    static QString modeName(Mode mode);
    // The mode of a name in any letter case; CompilerDefault for an empty
    // or unknown one.
    static Mode modeFromName(const QString &name);

    static CompilerSettings read(const IniFile &ini);
    // Writes every key of the section (a teacher's file then says what it
    // holds, whatever later defaults are).
    void write(IniFile &ini) const;

    bool operator==(const CompilerSettings &other) const;
    bool operator!=(const CompilerSettings &other) const { return !(*this == other); }
};
