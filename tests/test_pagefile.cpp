// The page's file side on its own, with an editor but no page or window:
// a file read and written back in its own format, the banner rule, and a
// change another program made noticed.
#include "TestSupport.h"

#include "pages/PageFile.h"
#include "editor/EditorControl.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Answers the file's questions as a test sets them, and counts them.
struct Answers : PageFile::Questions {
    OutsideChange outsideChange = OutsideChange::Cancel;
    int changeAsked = 0;
    int removedTold = 0;
    QString status;
    OutsideChange askAboutOutsideChange() override
    {
        ++changeAsked;
        return outsideChange;
    }
    void tellRemoved() override { ++removedTold; }
    bool askConvertToUtf8() override { return false; }
    LinkChange askAboutLink(const QString &) override { return LinkChange::Cancel; }
    void showError(const QString &text) override { QFAIL(qPrintable(text)); }
    void setStatusText(const QString &text) override { status = text; }
};
} // namespace

class TestPageFile : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_editor = std::make_unique<EditorControl>();
        m_answers = Answers();
        m_file = std::make_unique<PageFile>(m_editor.get(), nullptr, &m_answers, nullptr, nullptr);
    }

    // A Latin-1 file with CRLF line breaks and no banner: shown with the
    // banner on top, written back with it, byte for byte in its format.
    void roundTripKeepsTheFormatAndAddsTheBanner()
    {
        const QString path = m_dir->filePath("caf\u00e9.pas");
        QVERIFY(writeFileBytes(path, "program caf\xe9;\r\nbegin\r\nend.\r\n"));
        m_file->load(path);
        QVERIFY(m_file->format().latin1);
        QVERIFY(m_file->format().crlf);
        QCOMPARE(m_editor->line(0), PageFile::bannerLine(path, nullptr));
        QCOMPARE(m_editor->line(2), QString("program caf\u00e9;"));
        QCOMPARE(m_file->unsavedBannerLines(), 2);
        QVERIFY(!m_editor->isModified());
        // The banner is no step to undo, and the caret starts on it.
        QVERIFY(!m_editor->canUndo());
        QVERIFY(m_editor->caretPosition() == (BufferCoord{1, 1}));

        QVERIFY(m_file->save());
        const QByteArray banner = (PageFile::bannerLine(path, nullptr) + "\r\n"
                                   + PageFile::separatorLine(path, nullptr) + "\r\n")
                                      .toLatin1();
        QCOMPARE(readFileBytes(path), banner + "program caf\xe9;\r\nbegin\r\nend.\r\n");
        QCOMPARE(m_file->unsavedBannerLines(), 0);

        // Read again: the mark is there, no second banner.
        m_file->load(path);
        QCOMPARE(m_editor->lineCount(), 6);
        QCOMPARE(m_file->unsavedBannerLines(), 0);
    }

    // Another program's change: a page without edits follows it; one with
    // edits asks once for that change, and only while the user is there.
    void outsideChangeIsNoticed()
    {
        const QString path = m_dir->filePath("a.pas");
        QVERIFY(writeFileBytes(path, "// Korvane IDE\nbegin\nend.\n"));
        m_file->load(path);
        QVERIFY(writeFileBytes(path, "// Korvane IDE\nbegin\n  writeln;\nend.\n"));
        m_file->review(true);
        QCOMPARE(m_editor->line(2), QString("  writeln;"));
        QCOMPARE(m_answers.status, QString("Reloaded a.pas: changed by another program"));
        QCOMPARE(m_answers.changeAsked, 0);

        m_editor->setText("// Korvane IDE\nmine.\n");
        QVERIFY(writeFileBytes(path, "// Korvane IDE\ntheirs.\n"));
        m_file->review(false);
        QCOMPARE(m_answers.changeAsked, 0);
        m_file->review(true);
        m_file->review(true);
        QCOMPARE(m_answers.changeAsked, 1);
        QCOMPARE(m_editor->line(1), QString("mine."));
        // Cancelled: a save asks again; Keep Mine then writes over theirs.
        m_answers.outsideChange = PageFile::Questions::OutsideChange::KeepMine;
        QVERIFY(m_file->save());
        QCOMPARE(m_answers.changeAsked, 2);
        QCOMPARE(readFileBytes(path), QByteArray("// Korvane IDE\nmine.\n"));
    }

    // A removed file is told of once, and the page then counts as modified.
    void removedFileIsToldOnce()
    {
        const QString path = m_dir->filePath("b.pas");
        QVERIFY(writeFileBytes(path, "// Korvane IDE\nbegin\nend.\n"));
        m_file->load(path);
        QVERIFY(QFile::remove(path));
        m_file->review(true);
        m_file->review(true);
        QCOMPARE(m_answers.removedTold, 1);
        QVERIFY(m_editor->isModified());
        // The user's own save writes it again.
        QVERIFY(m_file->save());
        QVERIFY(QFileInfo::exists(path));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<EditorControl> m_editor;
    Answers m_answers;
    std::unique_ptr<PageFile> m_file;
};

QTEST_MAIN(TestPageFile)
#include "test_pagefile.moc"
