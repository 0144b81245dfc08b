/*
 * Turns the compile options into command-line arguments and into entries of the settings file, and
 * reads them back from there. Two tables drive the conversions: one ties each run-time check to
 * its key, option and member, the other ties modes to their names. The extra options stay one
 * string in memory and in the file and are split only when arguments are asked for.
 */
#include "build/CompilerSettings.h"

#include "files/IniFile.h"

#include <QProcess>

namespace {
const QString kSection = QStringLiteral("Compiler");
const QString kMode = QStringLiteral("Mode");
const QString kExtra = QStringLiteral("ExtraOptions");

struct Check {
    const char *key;
    const char *option;
    bool CompilerSettings::*flag;
};
// A row here is enough for arguments, read and write to handle a check; operator== names the
// members itself and has to be extended by hand.
const Check kChecks[] = {
    {"RangeChecks", "-Cr", &CompilerSettings::rangeChecks},
    {"OverflowChecks", "-Co", &CompilerSettings::overflowChecks},
    {"StackChecks", "-Ct", &CompilerSettings::stackChecks},
    {"IOChecks", "-Ci", &CompilerSettings::ioChecks},
};

struct ModeName {
    CompilerSettings::Mode mode;
    const char *name;
};
// CompilerDefault has no row: modeName gives an empty string for it, and modeFromName turns that
// back into CompilerDefault.
const ModeName kModes[] = {
    {CompilerSettings::Mode::Fpc, "fpc"},
    {CompilerSettings::Mode::ObjFpc, "objfpc"},
    {CompilerSettings::Mode::Delphi, "delphi"},
    {CompilerSettings::Mode::Tp, "tp"},
};
} // namespace

QString CompilerSettings::modeName(Mode mode)
{
    for (const ModeName &m : kModes)
        if (m.mode == mode)
            return QString::fromLatin1(m.name);
    return QString();
}

CompilerSettings::Mode CompilerSettings::modeFromName(const QString &name)
{
    for (const ModeName &m : kModes)
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return m.mode;
    return Mode::CompilerDefault;
}

// For example, -dDEBUG "-Fu/my units" gives two arguments, the second without its quotes.
QStringList CompilerSettings::extraArguments() const { return QProcess::splitCommand(extraOptions); }

QStringList CompilerSettings::arguments() const
{
    QStringList args;
    if (mode != Mode::CompilerDefault)
        args << QStringLiteral("-M") + modeName(mode);
    for (const Check &check : kChecks)
        args << QString::fromLatin1(check.option) + (this->*check.flag ? QString() : QStringLiteral("-"));
    return args + extraArguments();
}

CompilerSettings CompilerSettings::read(const IniFile &ini)
{
    CompilerSettings settings;
    settings.mode = modeFromName(ini.readString(kSection, kMode, QString()));
    // A missing key reads as 1, so the check is on; a stored number other than 0 counts as on too.
    for (const Check &check : kChecks)
        settings.*check.flag = ini.readInteger(kSection, QLatin1String(check.key), 1) != 0;
    settings.extraOptions = ini.readString(kSection, kExtra, QString());
    return settings;
}

void CompilerSettings::write(IniFile &ini) const
{
    ini.writeString(kSection, kMode, modeName(mode));
    for (const Check &check : kChecks)
        ini.writeInteger(kSection, QLatin1String(check.key), this->*check.flag ? 1 : 0);
    // A value on one line always fits; the dialog's field holds one line.
    ini.writeString(kSection, kExtra, extraOptions);
}

bool CompilerSettings::operator==(const CompilerSettings &other) const
{
    return mode == other.mode && rangeChecks == other.rangeChecks && overflowChecks == other.overflowChecks
           && stackChecks == other.stackChecks && ioChecks == other.ioChecks && extraOptions == other.extraOptions;
}
