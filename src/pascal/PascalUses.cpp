/*
 * Walks the tokens once and gathers lower-case unit names from uses clauses into a list that
 * starts with system. Words and dots build up one pending name, which a comma, a semicolon or a
 * word that follows no dot hands to the list.
 */
#include "pascal/PascalUses.h"

#include "pascal/PascalTokenizer.h"

#include <QByteArray>

QStringList pascalUsedUnits(const char *data, int length)
{
    QStringList units{QStringLiteral("system")};
    bool objpas = false;
    PascalTokenizer tokenizer(data, length);
    tokenizer.setReportDirectives(true);
    PascalToken t;
    bool inUses = false;
    bool joinNext = false;
    QString unit;
    auto endUnit = [&] {
        // A name already listed is skipped, so "uses System" adds nothing.
        if (!unit.isEmpty() && !units.contains(unit))
            units.append(unit);
        unit.clear();
    };
    while (tokenizer.next(t)) {
        if (t.kind == PascalToken::Kind::Directive) {
            // {$mode objfpc} and the delphi modes bring the objpas unit.
            const QByteArray d = QByteArray(data + t.offset, t.length).toLower();
            if (d.contains("$mode") && (d.contains("objfpc") || d.contains("delphi")))
                objpas = true;
        } else if (pascalTokenIs(data, t, "uses")) {
            inUses = true;
            joinNext = false;
        } else if (!inUses) {
            continue;
        } else if (t.kind == PascalToken::Kind::Word && !pascalTokenIs(data, t, "in")) {
            // After a dot the word extends the pending name: System.Classes becomes
            // system.classes.
            if (!joinNext)
                endUnit();
            unit += pascalTokenText(data, t).toLower();
            joinNext = false;
        } else if (pascalTokenIs(data, t, '.')) {
            unit += QLatin1Char('.');
            joinNext = true;
        } else if (pascalTokenIs(data, t, ',')) {
            endUnit();
        } else if (pascalTokenIs(data, t, ';')) {
            endUnit();
            inUses = false;
        }
    }
    // Inserted last because the directive may turn up late; index 1 puts it right behind system.
    if (objpas)
        units.insert(1, QStringLiteral("objpas"));
    return units;
}
