#include "pages/FileDialogs.h"

#include "pages/PageManager.h"
#include "desktop/Errors.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

// The first filter, chosen at first, shows every Pascal source and
// Lazarus project: a folder of .pas files must not look empty. The words
// are the learner's language; the patterns stay as they are.
QStringList FileDialogs::openFilters()
{
    return {
        tr("Pascal sources (%1)").arg(QStringLiteral("*.pas *.pp *.inc *.lpr *.dpr *.lpi")),
        tr("Free Pascal (%1)").arg(QStringLiteral("*.pp *.inc")),
        tr("Delphi Pascal (%1)").arg(QStringLiteral("*.pas *.dpr *.inc")),
        tr("Lazarus projects (%1)").arg(QStringLiteral("*.lpi")),
    };
}

QStringList FileDialogs::saveFilters()
{
    return {
        tr("Pascal sources (%1)").arg(QStringLiteral("*.pas *.pp *.inc *.lpr *.dpr")),
        tr("Free Pascal (%1)").arg(QStringLiteral("*.pp *.inc")),
        tr("Pascal (%1)").arg(QStringLiteral("*.pas *.dpr *.inc")),
    };
}

namespace {
void enterFolder(const QString &folder)
{
    if (!QDir::setCurrent(folder))
        throw InOutError(FileDialogs::tr("Cannot enter folder \"%1\".").arg(folder));
}

// A dialog that goes once exec() has returned, and the next request builds
// a new one: a hidden dialog's folder model would go on watching the
// folders it showed and their parents, and read again every file that
// changes there (each compile of the learner's program, anything in /tmp).
// Deleted from the caller's level, after the caller has read the choice
// (deleted inside its own loop, exec() would answer Rejected).
class ClosingFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    int exec() override
    {
        const int result = QFileDialog::exec();
        deleteLater();
        return result;
    }
};

QFileDialog *makeDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QStringList &filters,
                        const QString &folder)
{
    auto *d = new ClosingFileDialog(parent);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(mode);
    d->setNameFilters(filters);
    d->selectNameFilter(filters.first());
    d->setDirectory(folder);
    return d;
}

} // namespace

FileDialogs::FileDialogs(QWidget *parent, const PageManager *pages)
    : m_parent(parent), m_pages(pages), m_startFolder(QDir::currentPath())
{}

FileDialogs::~FileDialogs()
{
    delete m_openDialog;
    delete m_saveDialog;
}

QFileDialog *FileDialogs::openDialog()
{
    if (!m_openDialog) {
        m_openDialog = makeDialog(m_parent, QFileDialog::AcceptOpen, openFilters(), m_startFolder);
        m_openDialog->setFileMode(QFileDialog::ExistingFiles);
    }
    return m_openDialog;
}

QFileDialog *FileDialogs::saveDialog()
{
    if (!m_saveDialog) {
        m_saveDialog = makeDialog(m_parent, QFileDialog::AcceptSave, saveFilters(), m_startFolder);
        m_saveDialog->setDefaultSuffix(QStringLiteral("pp"));
        m_saveDialog->setFileMode(QFileDialog::AnyFile);
    }
    return m_saveDialog;
}

bool FileDialogs::askSaveFileName(QString &newName)
{
    QFileDialog *dialog = saveDialog();
    if (!newName.isEmpty()) {
        const QFileInfo fi(newName);
        const bool bare = !newName.contains(QLatin1Char('/'));
        const QString folder = bare ? dialogFolder() : fi.path();
        enterFolder(folder);
        dialog->setDirectory(folder);
        dialog->selectFile(fi.fileName());
    } else {
        const QString folder = dialogFolder();
        enterFolder(folder);
        dialog->setDirectory(folder);
        const QStringList filters = saveFilters();
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters.first());
    }
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    newName = dialog->selectedFiles().first();
    return true;
}

QString FileDialogs::dialogFolder() const
{
    if (IEditorPage *page = m_pages ? m_pages->currentPage() : nullptr) {
        const QString name = page->fileName();
        if (!name.isEmpty() && QFileInfo(QFileInfo(name).absolutePath()).isDir())
            return QFileInfo(name).absolutePath();
    }
    if (!m_lastOpenedFolder.isEmpty() && QFileInfo(m_lastOpenedFolder).isDir())
        return m_lastOpenedFolder;
    return QDir::currentPath();
}

void FileDialogs::noteFileOpened(const QString &fileName)
{
    if (!fileName.isEmpty())
        m_lastOpenedFolder = QFileInfo(fileName).absolutePath();
}
