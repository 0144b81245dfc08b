#pragma once

#include <QString>
#include <QStringList>

// The compiler writes its messages in the window's language when it is
// given the UTF-8 message file of that language (-Fr), which lies beside
// its English one (errore.msg).
namespace CompilerLanguage {
// The message file for `language` ("de", "ru") beside `englishFile`;
// empty for English, another language or a file that is not there.
QString messageFile(const QString &englishFile, const QString &language);
// {"-Fr<file>"} for that file, none when there is none.
QStringList arguments(const QString &englishFile, const QString &language);
// True when the compiler has a message file for the language.
bool isKnown(const QString &language);
// True when the language's file translates the long explanations too
// (errorru.msg); the German one keeps an older English copy of them.
bool translatesExplanations(const QString &language);
} // namespace CompilerLanguage
