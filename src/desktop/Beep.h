#pragma once

// The system's sounds for a question and for information.
enum class BeepKind { Question, Information };

void messageBeep(BeepKind kind);

// How many beeps of a kind have sounded (tests observe this).
int beepCount(BeepKind kind);
