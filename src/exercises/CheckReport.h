#pragma once

#include "exercises/CaseResult.h"

#include <QList>
#include <QString>

// What the checker prints for a source's results.

// One line: "anna.pas: 4/5 passed; 03: wrong (line 2)", every case that
// did not pass named after the count; a source that does not compile:
// "anna.pas: 0/5 passed; compile-error (line 4: ...)".
QString checkSummaryLine(const QString &source, const QList<CaseResult> &results);

// The CSV header "source,case,verdict,time_ms" and a row per case, fields
// quoted as RFC 4180 says (only where they hold a comma, a quote or a line
// break; quotes doubled), lines ended by CR LF; time_ms empty for a
// compile error.
QString csvHeader();
QString csvRows(const QString &source, const QList<CaseResult> &results);
QString csvField(const QString &field);
