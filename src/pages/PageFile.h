#pragma once

#include "files/FileIdentity.h"
#include "files/TextFile.h"

#include <QObject>
#include <QString>

class Colourings;
class EditorControl;
class FileWatchHub;
class PageDiskWatch;

// The file side of a page, apart from its widgets: the file's name and
// folder, reading it into the editor and writing the editor's text back in
// the file's encoding and line breaks, the banner put on top of a file that
// does not carry it, and the file on disk: one another program changed is
// never written over unasked, a page without edits follows the file, and a
// removed file is told of once. What must be asked or told goes through
// Questions, which the page answers with its boxes.
class PageFile : public QObject {
    Q_OBJECT
public:
    class Questions {
    public:
        virtual ~Questions() = default;
        enum class OutsideChange { Reload, KeepMine, Cancel };
        // The file changed on disk while the page holds edits.
        virtual OutsideChange askAboutOutsideChange() = 0;
        // The file was removed or moved away by another program.
        virtual void tellRemoved() = 0;
        // The text holds characters the file's Latin-1 cannot store: true to
        // convert the whole file to UTF-8.
        virtual bool askConvertToUtf8() = 0;
        enum class LinkChange { WriteThrough, ReplaceLink, Cancel };
        // The file's name has become a link (to `target`, as the link
        // writes it) since the page read or wrote it.
        virtual LinkChange askAboutLink(const QString &target) = 0;
        virtual void showError(const QString &text) = 0;
        virtual void setStatusText(const QString &text) = 0;
    };

    // What a look at the disk decided for a write.
    enum class Verdict { Write, UpToDate, Cancel };

    // hub may be null (only the checks then tell of changes); colourings
    // too (the banner then takes Pascal's comments).
    PageFile(EditorControl *editor, FileWatchHub *hub, Questions *questions, const Colourings *colourings,
             QObject *parent);
    ~PageFile() override;

    // The full file name; empty for an untitled page.
    const QString &fileName() const { return m_fileName; }
    // A name chosen now: a link there is the user's choice.
    void setFileName(const QString &fileName);
    // The folder of the file, made current when the page is loaded,
    // activated or compiled (empty until a file with a folder was loaded).
    const QString &folder() const { return m_folder; }
    void setFolder(const QString &folder) { m_folder = folder; }
    // How the file stores the text (the editor keeps it for its line breaks).
    const TextFileFormat &format() const;
    PageDiskWatch *diskWatch() const { return m_diskWatch; }

    // Names the page and loads the file, entering its folder (an empty or
    // missing name gives an empty text); throws InOutError when it cannot.
    // Without withBanner the text stays as the file holds it (a page opened
    // for a compiler message, the debugger or a project, or by a learner
    // with the banner turned off): its lines are the compiler's.
    void load(const QString &fileName, bool withBanner = true);
    // Text kept from an earlier session under its file name (empty:
    // untitled) in its format, modified; the banner rule is not applied.
    void restore(const QString &fileName, const QByteArray &bytes, const TextFileFormat &format);

    // Save of a named page: looks at the disk first, then writes. False when
    // nothing was written and the page still differs from its file.
    bool save();
    // Writes the text under the file name, asking first when the text does
    // not fit the file's encoding, and when the name has become a link
    // since the page read or wrote the file (the write would reach another
    // file); an error is shown. True once written. folderSync: see
    // writeFileSafely.
    bool write(FolderSync folderSync = FolderSync::BeforeReturn);
    // Before a compile, for a named page: looks at the disk first (a file
    // another program changed is reloaded, or the user is asked when the
    // page holds edits; a removed file is told of), then writes only a page
    // that is modified, carries the unsaved banner or whose file is missing.
    // False when the user cancelled. A write that fails answers true.
    bool saveForCompile();
    // When the watch reports or the page is activated: reloads a page
    // without edits whose file changed; asks about one with edits, and tells
    // once of a removed file, only while the user is here (userHere).
    void review(bool userHere);

    // The last write failed (the page's text is then on no disk).
    bool lastWriteFailed() const { return m_writeFailed; }

    // The banner rule's mark, looked for in a file's first line.
    static QString bannerMark();
    // The banner's two lines for a file name (comment syntax of its
    // language, as the colourings tell it; none given: Pascal's).
    static QString bannerLine(const QString &fileName, const Colourings *colourings);
    static QString separatorLine(const QString &fileName, const Colourings *colourings);
    // The banner lines the page shows above the file's first line until the
    // next save (0 or 2): what the compiler and the debugger count as line
    // n is the page's line n + this.
    int unsavedBannerLines() const;

signals:
    // A write failed: the text the page holds is on no disk now.
    void writeFailed();

private:
    // Right before a write: userSave, the user asked for the save itself (a
    // removed file is then simply written again).
    Verdict reviewBeforeWrite(bool userSave);
    Verdict askAboutOutsideChange(const FileIdentity &now);
    void tellRemoved();
    void reloadFromDisk();
    void readIntoEditor();
    QString baseName() const;

    EditorControl *m_editor;
    Questions *m_questions;
    const Colourings *m_colourings;
    PageDiskWatch *m_diskWatch;
    QString m_fileName;
    QString m_folder;
    QString m_linkText; // the link at the name when last read or written; empty: none
    bool m_removalTold = false;   // the user knows the file was removed
    bool m_bannerUnsaved = false; // the banner was put on top at load
    bool m_withBanner = true;     // the file gets the banner when it is (re)loaded
    bool m_reviewing = false;
    bool m_writeFailed = false;
    // The outside change the user last answered (asked again only when the
    // file changes once more).
    FileIdentity m_changeAnswered;
};
