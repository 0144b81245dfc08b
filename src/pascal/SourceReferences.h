#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a Pascal source is and which other sources it brings in: the kind
// its heading names, the units of its uses clauses and the files of its
// include directives ({$I name}, {$INCLUDE 'name'}), in text order.
// Comments and strings are passed over; {$I+} and {$I-} (the I/O check
// switch) and {$I %DATE%} (a compile-time text) include nothing.
struct SourceReferences {
    // None: no heading (an include file, or a program without one).
    enum class Kind { None, Program, Unit, Library };
    Kind kind = Kind::None;
    struct UsedUnit {
        QString name;     // as written, dots kept: "System.SysUtils"
        QString fileName; // of `name in 'file.pas'`; else empty
    };
    QList<UsedUnit> units;
    QStringList includes;
};

SourceReferences readSourceReferences(const QByteArray &utf8);
