/*
 * Takes a snapshot for finding mistakes: the compile's folder, the files picked out of the output
 * rows, and the UTF-8 text of each open page that has a file name, unsaved edits included.
 */
#include "pages/messages/PageSources.h"

#include "pages/messages/MessageModel.h"
#include "pages/messages/MessagePage.h"
#include "build/CompiledFiles.h"
#include "editor/EditorControl.h"
#include "explain/SourceFiles.h"

std::shared_ptr<const SourceFiles> pageSources(MessagePage *page, const QString &folder, const MessageModel &output)
{
    auto sources = std::make_shared<SourceFiles>();
    sources->setFolder(folder);
    CompiledFiles compiled(folder);
    if (!page->fileName().isEmpty())
        compiled.addSource(page->fileName());
    for (int row = 0; row < output.count(); ++row) {
        const QByteArrayView bytes = output.lines().bytes(row);
        if (bytes.startsWith(QByteArrayView(CompiledFiles::kNumberedLine)) || bytes.contains(QByteArrayView("Compiling ")))
            compiled.addOutputLine(output.lineText(row));
    }
    sources->setCompiledFiles(compiled);
    MessagePages *pages = page->pages();
    for (int i = 0; i < pages->pageCount(); ++i) {
        MessagePage *open = pages->messagePage(i);
        if (open->fileName().isEmpty())
            continue;
        QString text = open->textEditor()->text();
        // Each pass cuts the text after its first newline, so 2 lines above turn "a\nb\nprogram"
        // into "program". Without a newline indexOf gives -1, mid(0) keeps the text, and the loop
        // still ends with its count.
        for (int above = open->bannerLinesAbove(); above > 0; --above)
            text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
        sources->addOpenText(open->fileName(), text.toUtf8(), open->bannerLinesAbove());
    }
    return sources;
}
