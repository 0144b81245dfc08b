/*
 * Carries out the file, edit, compile and search commands of one page by passing them to its
 * window and editor. It keeps the page's name, folder and untitled number itself: loadFile(),
 * restoreText() and setFileName() set the name, and while there is none title() shows a number
 * taken from the command module. Without a window, queries give fixed answers and the commands
 * that need one do nothing. Running builds on compiling, and compiling on saving, so each step
 * passes through the one before.
 */
#include "pages/PageDocument.h"

#include "pages/CommandModule.h"
#include "pages/MessageNavigator.h"
#include "pages/PageWindow.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool folderExists(const QString &dir) { return !dir.isEmpty() && QFileInfo(dir).isDir(); }

// Changes the current folder of the whole process, not just of this page: relative names used
// afterwards start from dir.
void enterFolder(const QString &dir)
{
    if (!QDir::setCurrent(dir))
        throw InOutError(QStringLiteral("Cannot enter folder \"%1\".").arg(dir));
}

// SQL comments begin with two dashes; Pascal, C/C++ and plain text take //.
QString commentPrefix(const QString &fileName)
{
    // The highlighter is compared by address, so a file counts as SQL when the module returns its
    // one SQL highlighter for it. Without a module the prefix is //.
    if (gCommandModule && gCommandModule->highlighterForFile(fileName) == &gCommandModule->sqlHighlighter())
        return QStringLiteral("--");
    return QStringLiteral("//");
}
} // namespace

std::shared_ptr<PageDocument> PageDocument::create(PageWindow *window)
{
    return std::make_shared<PageDocument>(window);
}

PageDocument::PageDocument(PageWindow *window) : m_window(window)
{
    if (!window)
        assertionFailure("frmEditor", __LINE__);
}

// loadFile() looks for this text in the first line, so bannerLine() has to contain it; otherwise a
// file saved with its banner would get another at the next load.
QString PageDocument::bannerMark() { return QStringLiteral("Korvane IDE"); }

QString PageDocument::bannerLine(const QString &fileName)
{
    return commentPrefix(fileName) + QStringLiteral(" Korvane IDE ver. 1.0");
}

QString PageDocument::separatorLine(const QString &fileName)
{
    // Both prefixes are two characters long, so the line has 63 characters for any file: prefix,
    // space and 60 dashes.
    return commentPrefix(fileName) + QStringLiteral(" ") + QString(60, QLatin1Char('-'));
}

// IEditorPage -----------------------------------------------------------------

void PageDocument::activate()
{
    if (m_window)
        m_window->activatePage();
}

bool PageDocument::queryClose() { return m_window ? m_window->confirmClose() : true; }

bool PageDocument::hasWindow() { return m_window != nullptr; }

void PageDocument::close()
{
    if (!m_fileName.isEmpty() && gCommandModule)
        gCommandModule->addRecentFile(m_fileName);
    if (m_untitledNumber != -1 && gCommandModule)
        gCommandModule->releaseUntitledNumber(m_untitledNumber);
    if (m_window)
        m_window->requestClose();
}

BufferCoord PageDocument::caretPosition()
{
    return m_window ? m_window->editor()->caretPosition() : BufferCoord{-1, -1};
}

void PageDocument::setConsoleView(bool value)
{
    if (!m_window)
        return;
    m_consoleView = value;
    m_window->applyConsoleLayout(value);
}

bool PageDocument::consoleView() { return m_window ? m_consoleView : false; }

void PageDocument::setMousePosition(BufferCoord pos)
{
    // The column is kept in x and the line in y; mousePosition() reads them back the same way.
    if (m_window)
        m_mousePosition = QPoint(pos.column, pos.line);
}

void PageDocument::mousePosition(BufferCoord &pos)
{
    // Without a window pos keeps the value the caller gave it.
    if (m_window)
        pos = BufferCoord{m_mousePosition.x(), m_mousePosition.y()};
}

QString PageDocument::editMode()
{
    if (!m_window)
        return QString();
    // Read-only is tested first, so it hides the insert or overwrite state.
    if (m_window->editor()->isReadOnly())
        return QStringLiteral("Read Only");
    return m_window->editor()->isInsertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite");
}

QString PageDocument::fileName() { return m_fileName; }

QString PageDocument::title()
{
    // The part after the last slash: "/p/a.pas" has it at index 2 and gives "a.pas". Without a
    // slash lastIndexOf() returns -1, and mid(0) keeps the whole name.
    if (!m_fileName.isEmpty())
        return m_fileName.mid(m_fileName.lastIndexOf(QLatin1Char('/')) + 1);
    // The number is taken when a title is first asked for and then kept, so that later calls give
    // the same title.
    if (m_untitledNumber == -1 && gCommandModule)
        m_untitledNumber = gCommandModule->takeUntitledNumber();
    return QStringLiteral("Untitled") + QString::number(m_untitledNumber);
}

bool PageDocument::isModified() { return m_window ? m_window->editor()->isModified() : false; }

void PageDocument::loadFile(const QString &fileName)
{
    m_fileName = fileName;
    if (!m_window)
        return;
    EditorControl *ed = m_window->editor();
    const QFileInfo fi(fileName);
    if (!fileName.isEmpty() && fi.isFile()) {
        m_fileDir = fi.absolutePath();
        if (folderExists(m_fileDir))
            enterFolder(m_fileDir);
        QString error;
        // A failed read leaves by the exception, so no banner is added to whatever the editor
        // holds.
        if (!ed->loadFromFile(m_fileName, error))
            throw InOutError(error);
        // A file that does not carry the mark in its first line gets the
        // banner; it reaches the disk only with the next save.
        const QString first = ed->lineCount() > 0 ? ed->line(0) : QString();
        // The file's own first line moves from index 0 to 2, so line numbers counted on disk are 2
        // less than those in the editor until the page is saved. An empty file has no first line
        // to carry the mark and gets the banner too.
        if (!first.contains(bannerMark())) {
            ed->insertLineUnrecorded(0, bannerLine(m_fileName));
            ed->insertLineUnrecorded(1, separatorLine(m_fileName));
        }
    } else {
        // There is no such file: the page starts empty under the given name, and the folder it had
        // before, if it still exists, becomes the current one.
        if (folderExists(m_fileDir))
            enterFolder(m_fileDir);
        ed->clearLines();
    }
    m_window->refreshTitle();
    m_window->refreshHighlighter();
}

// Unlike loadFile(), this reads nothing from disk, leaves the current folder alone and adds no
// banner: the editor gets the bytes and format as passed. An unnamed page keeps the folder it had.
void PageDocument::restoreText(const QString &fileName, const QByteArray &bytes, const TextFileFormat &format)
{
    m_fileName = fileName;
    if (!m_window)
        return;
    if (!fileName.isEmpty())
        m_fileDir = QFileInfo(fileName).absolutePath();
    m_window->editor()->restoreText(bytes, format);
    m_window->refreshTitle();
    m_window->refreshHighlighter();
}

// IEditActions ----------------------------------------------------------------

bool PageDocument::copyAllowed() { return m_window && m_hasSelection; }
bool PageDocument::cutAllowed() { return m_window && m_hasSelection && !m_isReadOnly; }
bool PageDocument::deleteAllowed() { return cutAllowed(); }
bool PageDocument::pasteAllowed() { return m_window && m_window->editor()->canPaste(); }
bool PageDocument::redoAllowed() { return m_window && m_window->editor()->canRedo(); }
bool PageDocument::selectAllAllowed() { return m_window != nullptr; }
bool PageDocument::undoAllowed() { return m_window && m_window->editor()->canUndo(); }
void PageDocument::copyExecute()
{
    if (m_window)
        m_window->editor()->copyToClipboard();
}
void PageDocument::cutExecute()
{
    if (m_window)
        m_window->editor()->cutToClipboard();
}
void PageDocument::deleteExecute()
{
    // Replacing the selection with an empty text removes it without going through the clipboard
    // calls that cutExecute() uses.
    if (m_window)
        m_window->editor()->replaceSelection(QString());
}
void PageDocument::pasteExecute()
{
    if (m_window)
        m_window->editor()->pasteFromClipboard();
}
void PageDocument::redoExecute()
{
    if (m_window)
        m_window->editor()->redo();
}
void PageDocument::selectAllExecute()
{
    if (m_window)
        m_window->editor()->selectAll();
}
void PageDocument::undoExecute()
{
    if (m_window)
        m_window->editor()->undo();
}

// IFileActions ----------------------------------------------------------------

bool PageDocument::closeAllowed() { return m_window != nullptr; }
bool PageDocument::printAllowed() { return false; }
// A page without a name can be saved even when unchanged, because saveExecute() then asks for
// saveFileAs().
bool PageDocument::saveAllowed() { return m_window && (m_modified || m_fileName.isEmpty()); }
bool PageDocument::saveAsAllowed() { return m_window != nullptr; }
void PageDocument::closeExecute() { close(); }
void PageDocument::printExecute()
{
    if (m_window)
        m_window->printPage();
}

void PageDocument::saveExecute()
{
    if (!m_window)
        return;
    if (!m_fileName.isEmpty())
        m_window->saveFile();
    else
        m_window->saveFileAs();
}

void PageDocument::saveAsExecute()
{
    if (m_window)
        m_window->saveFileAs();
}

int PageDocument::compileExecute()
{
    if (!m_window)
        return 2;
    // Saving comes before compiling, and an unnamed page goes through saveFileAs() here. The
    // window is tested again afterwards.
    saveExecute();
    return m_window ? m_window->compileSource() : 2;
}

int PageDocument::runExecute()
{
    // Zero means that the compile went through. Any other result, such as the 2 for a missing
    // window, is returned as it is and nothing is run.
    const int r = compileExecute();
    if (r != 0)
        return r;
    // Here 1 tells that the program was started and 0 that it was not.
    return m_window && m_window->runProgram() ? 1 : 0;
}

// Allowed as soon as some navigator has places, also at the last message: step() itself reports
// that there is no further one.
bool PageDocument::messageStepAllowed() { return m_window && MessageNavigator::forPage(m_window); }

void PageDocument::nextMessageExecute()
{
    // The navigator may belong to another page whose messages led here; the step then moves on
    // from that page's current message.
    if (MessageNavigator *navigator = m_window ? MessageNavigator::forPage(m_window) : nullptr)
        navigator->step(false);
}

void PageDocument::prevMessageExecute()
{
    if (MessageNavigator *navigator = m_window ? MessageNavigator::forPage(m_window) : nullptr)
        navigator->step(true);
}

// ISearchActions --------------------------------------------------------------

void PageDocument::findExecute()
{
    if (m_window)
        m_window->showSearchDialog(false);
}
void PageDocument::findNextExecute()
{
    // The second argument is the direction: false here for the next match, true in
    // findPrevExecute() for the previous one.
    if (m_window)
        m_window->applySearch(false, false);
}
void PageDocument::findPrevExecute()
{
    if (m_window)
        m_window->applySearch(false, true);
}
void PageDocument::replaceExecute()
{
    if (m_window)
        m_window->showSearchDialog(true);
}

// Naming and error line -------------------------------------------------------

void PageDocument::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    // A named page needs no number, so it goes back to the module. The -1 records this, so that
    // close() does not release it a second time.
    if (m_untitledNumber != -1) {
        if (gCommandModule)
            gCommandModule->releaseUntitledNumber(m_untitledNumber);
        m_untitledNumber = -1;
    }
}

void PageDocument::showErrorLine(int line)
{
    if (!m_window)
        return;
    EditorControl *ed = m_window->editor();
    ed->gotoLineAndCenter(line);
    ed->setSelectedColorBackground(QColor(255, 0, 0));
    // The line is shown as a selection on red from column 1 to column 100, with the caret at its
    // start.
    ed->setCaretAndSelection(BufferCoord{1, line}, BufferCoord{1, line}, BufferCoord{100, line});
}
