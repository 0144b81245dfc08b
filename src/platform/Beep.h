#pragma once

// The system's sounds for a question and for information.
enum class TBeepKind { Question, Information };

void MessageBeep(TBeepKind kind);

// How many beeps of a kind have sounded (tests observe this).
int BeepCount(TBeepKind kind);
