#pragma once

#include "exercises/CaseResult.h"
#include "exercises/CheckSettings.h"

#include <QByteArray>
#include <QString>

class CaseRun;

// The verdict of a case from its run and expected output (see Verdict for
// the rules' order), with the brief words and the learner's sentence. A
// run whose output went past the limit is wrong: the program was stopped
// there.
CaseResult judgeRun(const QString &name, const CaseRun &run, const QByteArray &expected, const CheckSettings &settings);

// A case of a source that did not compile: `message` is the first error.
CaseResult compileErrorResult(const QString &name, const QString &message);

// A piece of output as it stands in a sentence: UTF-8 (bytes that are not
// shown as replacement characters), at most maxChars characters.
QString shownText(const QByteArray &bytes, int maxChars = 120);
