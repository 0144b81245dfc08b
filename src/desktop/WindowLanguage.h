#pragma once

#include <QString>

// The language the window speaks ("de", "ru", "en"), as the program set it
// at the start (the default locale's language): the compiler's messages and
// the learners' explanations follow it.
QString windowLanguage();
