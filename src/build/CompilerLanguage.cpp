/*
 * Picks the translated message file for a language from a small table and builds the compiler
 * option that selects it. A language is known when it has a row in the table; messageFile also
 * looks on disk, while isKnown and translatesExplanations go by the table alone.
 */
#include "build/CompilerLanguage.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {
// The UTF-8 variants: the plain errord.msg and errorr.msg are in 8-bit
// code pages.
struct LanguageFile {
    QLatin1String language;
    QLatin1String file;
    bool explanations; // the explanations are translated as well
};
constexpr LanguageFile kFiles[] = {
    {QLatin1String("de"), QLatin1String("errordu.msg"), false},
    {QLatin1String("ru"), QLatin1String("errorru.msg"), true},
};
} // namespace

QString CompilerLanguage::messageFile(const QString &englishFile, const QString &language)
{
    if (englishFile.isEmpty())
        return {};
    for (const LanguageFile &entry : kFiles) {
        if (language != entry.language)
            continue;
        const QString file = QFileInfo(englishFile).absoluteDir().filePath(entry.file);
        // A known language whose file is missing gives an empty path, and arguments then passes no
        // option.
        return QFileInfo(file).isFile() ? file : QString();
    }
    return {};
}

bool CompilerLanguage::isKnown(const QString &language)
{
    return std::any_of(std::begin(kFiles), std::end(kFiles), [&](const LanguageFile &entry) { return language == entry.language; });
}

bool CompilerLanguage::translatesExplanations(const QString &language)
{
    for (const LanguageFile &entry : kFiles)
        if (language == entry.language)
            return entry.explanations;
    return false;
}

QStringList CompilerLanguage::arguments(const QString &englishFile, const QString &language)
{
    const QString file = messageFile(englishFile, language);
    if (file.isEmpty())
        return {};
    // Option and path form one argument, so blanks in the path need no quotes.
    return {QStringLiteral("-Fr") + file};
}
