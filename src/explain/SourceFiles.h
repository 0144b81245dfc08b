#pragma once

#include "build/CompiledFiles.h"
#include "explain/SourceText.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

// The Pascal texts a mistake finder may read: the open pages' text (what
// the learner sees, saved or not) before the files on disk. Files are
// named as the compiler names them: relative to the folder it ran in, or
// by their bare name when it compiled them elsewhere (see CompiledFiles).
class SourceFiles {
public:
    void setFolder(const QString &folder)
    {
        m_folder = folder;
        m_compiled.setFolder(folder);
    }
    // What the compile tells of the files it compiled (found by bare name).
    void setCompiledFiles(const CompiledFiles &compiled) { m_compiled = compiled; }
    const CompiledFiles &compiledFiles() const { return m_compiled; }
    const QString &folder() const { return m_folder; }
    // Further folders where a bare file name is looked for.
    void setSearchFolders(const QStringList &folders) { m_searchFolders = folders; }
    // `linesAbove`: lines the page shows above the file's first (a banner
    // not saved yet), which the line numbers in explanations count too.
    void addOpenText(const QString &path, const QByteArray &utf8, int linesAbove = 0);
    int linesAbove(const QString &path) const { return m_linesAbove.value(path); }

    // The path of a file a message names; empty when there is none.
    QString resolve(const QString &file) const;
    // Its text, read once; null when there is none.
    const SourceText *text(const QString &file) const;

    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

private:
    QString m_folder;
    CompiledFiles m_compiled;
    QStringList m_searchFolders;
    QHash<QString, QByteArray> m_open; // by clean absolute path
    QHash<QString, int> m_linesAbove;
    mutable QHash<QString, std::shared_ptr<const SourceText>> m_read;
};
