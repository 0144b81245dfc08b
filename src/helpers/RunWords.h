#pragma once

// What korvane-run says under the program's output, in the languages the
// window speaks (the window hands its language over with --language).
// Each text is a whole sentence or clause with %1, %2, ... for its values,
// so that a language may order them as it needs. Plain C++, no Qt.
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

// A signal's name in one language.
struct SignalWord {
    int signal;
    const char *name;
};

struct RunWords {
    const char *runtimeError;          // "Runtime error %1"
    const char *runtimeErrorNamed;     // "Runtime error %1: %2"
    const char *exception;             // " (%1)": an unhandled exception's class and text
    const char *atLine;                // ", at line %1 of %2"
    const char *exited;                // "Program ended with exit code %1 after %2 s. ..."
    const char *signalled;             // "Program ended by signal %1 (%2) after %3 s. ..."
    const char *stopped;               // "Program stopped by signal %1 (%2). Press Enter to let it go on."
    const char *notStarted;            // "Cannot start %1: %2. ..."
    const char *inputUnreadable;       // "The input file %1 cannot be read: %2"
    char decimalPoint;                 // of the running time
    SignalWord signalNames[14];        // the usual signals' names; others as the system names them
};

inline constexpr RunWords kRunWordsEn{
    "Runtime error %1",
    "Runtime error %1: %2",
    " (%1)",
    ", at line %1 of %2",
    "Program ended with exit code %1 after %2 s. Press Enter to close.",
    "Program ended by signal %1 (%2) after %3 s. Press Enter to close.",
    "Program stopped by signal %1 (%2). Press Enter to let it go on.",
    "Cannot start %1: %2. Press Enter to close.",
    "The input file %1 cannot be read: %2",
    '.',
    {},
};

inline constexpr RunWords kRunWordsDe{
    "Laufzeitfehler %1",
    "Laufzeitfehler %1: %2",
    " (%1)",
    ", in Zeile %1 von %2",
    "Das Programm endete mit Exit-Code %1 nach %2 s. Drücke Enter zum Schließen.",
    "Das Programm wurde durch Signal %1 (%2) nach %3 s beendet. Drücke Enter zum Schließen.",
    "Das Programm wurde durch Signal %1 (%2) angehalten. Drücke Enter, damit es weiterläuft.",
    "%1 kann nicht gestartet werden: %2. Drücke Enter zum Schließen.",
    "Die Eingabedatei %1 kann nicht gelesen werden: %2",
    ',',
    {{SIGHUP, "Verbindung getrennt"},
     {SIGINT, "Unterbrechung"},
     {SIGQUIT, "Abbruch mit Speicherabzug"},
     {SIGILL, "Ungültiger Maschinenbefehl"},
     {SIGTRAP, "Haltepunkt"},
     {SIGABRT, "Abgebrochen"},
     {SIGBUS, "Busfehler"},
     {SIGFPE, "Rechenfehler"},
     {SIGKILL, "Zwangsweise beendet"},
     {SIGSEGV, "Speicherzugriffsfehler"},
     {SIGPIPE, "Datenkanal unterbrochen"},
     {SIGTERM, "Beendet"},
     {SIGSTOP, "Angehalten"},
     {SIGTSTP, "Angehalten (Strg+Z)"}},
};

inline constexpr RunWords kRunWordsRu{
    "Ошибка выполнения %1",
    "Ошибка выполнения %1: %2",
    " (%1)",
    ", в строке %1 файла %2",
    "Программа завершилась с кодом %1 через %2 с. Нажми Enter, чтобы закрыть окно.",
    "Программа остановлена сигналом %1 (%2) через %3 с. Нажми Enter, чтобы закрыть окно.",
    "Программа приостановлена сигналом %1 (%2). Нажми Enter, чтобы она продолжила работу.",
    "Не удалось запустить %1: %2. Нажми Enter, чтобы закрыть окно.",
    "Не удалось прочитать файл ввода %1: %2",
    ',',
    {{SIGHUP, "Обрыв связи"},
     {SIGINT, "Прерывание"},
     {SIGQUIT, "Выход с дампом памяти"},
     {SIGILL, "Недопустимая инструкция"},
     {SIGTRAP, "Точка останова"},
     {SIGABRT, "Аварийное завершение"},
     {SIGBUS, "Ошибка шины"},
     {SIGFPE, "Арифметическая ошибка"},
     {SIGKILL, "Принудительное завершение"},
     {SIGSEGV, "Ошибка сегментации"},
     {SIGPIPE, "Обрыв канала"},
     {SIGTERM, "Завершение"},
     {SIGSTOP, "Приостановка"},
     {SIGTSTP, "Приостановка (Ctrl+Z)"}},
};

// The words for `language` ("de", "ru"; anything else is English).
inline const RunWords &runWords(std::string_view language)
{
    if (language == "de")
        return kRunWordsDe;
    if (language == "ru")
        return kRunWordsRu;
    return kRunWordsEn;
}

// `text` with %1, %2, ... replaced by `values` in turn.
inline std::string fillIn(const char *text, std::initializer_list<std::string> values)
{
    std::string result;
    for (const char *c = text; *c; ++c) {
        const std::size_t index = c[0] == '%' && c[1] >= '1' && c[1] <= '9' ? std::size_t(c[1] - '1') : values.size();
        if (index < values.size()) {
            result += values.begin()[index];
            ++c;
        } else {
            result += *c;
        }
    }
    return result;
}

// The name of a signal in these words, else as the system names it.
inline std::string signalName(const RunWords &words, int signal)
{
    for (const SignalWord &word : words.signalNames)
        if (word.name && word.signal == signal)
            return word.name;
    return strsignal(signal);
}
