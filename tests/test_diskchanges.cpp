// Files changed, replaced or removed by another program while a page shows
// them, through the real window: a page without edits follows its file, a
// page with edits asks before anything is written, a removed file is told
// of once, a compile rewrites nothing it need not, and one file (under any
// name) has one page.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/PageCommands.h"
#include "pages/PageDiskWatch.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "editor/EditorControl.h"
#include "app/MainWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray kText = "{ Korvane IDE }\nprogram p;\nbegin\n  WriteLn('one');\nend.\n";
const QByteArray kOutside = "{ Korvane IDE }\nprogram p;\nbegin\n  WriteLn('changed elsewhere');\nend.\n";
const QString kChanged = QStringLiteral("p.pas was changed by another program.");
const QString kRemoved = QStringLiteral("p.pas was deleted or moved by another program. Save it to keep the text.");

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

bool sameStat(const struct stat &a, const struct stat &b)
{
    return a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Clicks the message box's button of that caption (any other widget is
// closed).
ModalAnswerer::Answer clickingButton(const QString &caption)
{
    return [caption](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w))
            for (QAbstractButton *b : box->buttons())
                if (b->text().remove('&') == caption) {
                    b->click();
                    return;
                }
        w->close();
    };
}
} // namespace

class TestDiskChanges : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QDir::setCurrent(m_dir->path());
        m_path = m_dir->filePath("p.pas");
        m_compiled = m_dir->filePath("compiled.txt");
        QVERIFY(writeFileBytes(m_path, kText));
        // A compiler that keeps what it was given to compile (its last
        // argument) and succeeds.
        const QString folder = m_dir->filePath("fake");
        QVERIFY(writeFileBytes(folder + "/lib/rtl/fpc", "#!/bin/sh\nfor a in \"$@\"; do f=$a; done\ncat \"$f\" >>'"
                                                            + m_compiled.toUtf8() + "'\nexit 0\n"));
        QVERIFY(::chmod(QFile::encodeName(folder + "/lib/rtl/fpc").constData(), 0755) == 0);
        m = m_program.start();
        m->setProgramFolder(folder);
    }
    void cleanup()
    {
        m_program.stop();
        m = nullptr;
        m_dir.reset();
    }

    // Another program changes the file of a page without edits: the page
    // reloads (caret line kept, said in the status bar, nothing asked), and
    // a compile neither rewrites the file nor compiles the old text.
    void pageWithoutEditsFollowsTheFile()
    {
        PageWindow *form = open(m_path);
        form->editor()->setCaretPosition(BufferCoord{3, 4});
        ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Cancel));

        QVERIFY(writeFileBytes(m_path, kOutside));
        QTRY_COMPARE(form->editor()->textBytes(), kOutside);
        QVERIFY(!form->isModified());
        QCOMPARE(form->editor()->caretPosition().line, 4);
        QCOMPARE(m->panelText(3), QString("Reloaded p.pas: changed by another program"));

        // Changed again, and F9 before the watch has reported it.
        const QByteArray again = kOutside + "{ again }\n";
        QVERIFY(writeFileBytes(m_path, again));
        const struct stat before = statOf(m_path);
        // F9, waited for to its end: a compile still finishing ignores the next.
        QVERIFY(compileAndWait(form) != kNoEnd);
        QTRY_COMPARE(readFileBytes(m_compiled), again);
        QCOMPARE(readFileBytes(m_path), again);
        QVERIFY(sameStat(statOf(m_path), before));
        QCOMPARE(form->editor()->textBytes(), again);

        // Nothing changed: F9 compiles without writing the file.
        QVERIFY(QFile::remove(m_compiled));
        // F9, waited for to its end: a compile still finishing ignores the next.
        QVERIFY(compileAndWait(form) != kNoEnd);
        QTRY_COMPARE(readFileBytes(m_compiled), again);
        QVERIFY(sameStat(statOf(m_path), before));
        settle();
        QCOMPARE(watch.texts, QStringList());
    }

    // A page with edits whose file changed: Save, a compile and the watch
    // itself ask first; the answer decides what the file and page hold.
    void pageWithEditsAsksFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("fileIsMine");
        QTest::addColumn<bool>("pageIsMine");
        QTest::addColumn<bool>("compiled");
        for (const QString command : {"save", "compile", "watch"}) {
            const bool compiles = command == "compile";
            // Keep Mine from the watch alone writes nothing yet.
            QTest::newRow(qPrintable(command + ", keep mine"))
                << command << "Keep Mine" << (command != "watch") << true << compiles;
            QTest::newRow(qPrintable(command + ", reload")) << command << "Reload" << false << false << compiles;
            QTest::newRow(qPrintable(command + ", cancel")) << command << "Cancel" << false << true << false;
        }
    }
    void pageWithEditsAsksFirst()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(bool, fileIsMine);
        QFETCH(bool, pageIsMine);
        QFETCH(bool, compiled);
        PageWindow *form = open(m_path);
        QTest::keyClicks(form->editor()->textArea(), "x");
        const QByteArray mine = form->editor()->textBytes();
        QVERIFY(mine != kText);
        QSignalSpy touched(form->diskWatch(), &PageDiskWatch::touched);
        ModalAnswerer watch(clickingButton(answer));

        // The command follows the outside write before the watch can report it.
        idleUpdate();
        QVERIFY(writeFileBytes(m_path, kOutside));
        if (command == "save")
            m->commands()->actFileSave->trigger();
        else if (command == "compile")
            m->commands()->actCompile->trigger();
        QTRY_COMPARE(watch.texts, QStringList{kChanged});
        // The watch's own report, once it comes, asks nothing more.
        QTRY_VERIFY(touched.count() > 0);
        settle();
        QCOMPARE(watch.texts, QStringList{kChanged});

        QCOMPARE(readFileBytes(m_path), fileIsMine ? mine : kOutside);
        QCOMPARE(form->editor()->textBytes(), pageIsMine ? mine : kOutside);
        QCOMPARE(form->isModified(), pageIsMine && !fileIsMine);
        if (compiled)
            QTRY_COMPARE(readFileBytes(m_compiled), readFileBytes(m_path));
        else
            QVERIFY(!QFile::exists(m_compiled));
    }

    // Another program puts a link in the file's place (rm p.pas; ln -s
    // other.txt p.pas): a save says so and asks, each time until answered,
    // and writes through the link only when told to.
    void linkInTheFilesPlace_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << "Cancel";
        QTest::newRow("replace the link") << "Replace the Link";
        QTest::newRow("save through it") << "Save to other.txt";
    }
    void linkInTheFilesPlace()
    {
        QFETCH(QString, answer);
        PageWindow *form = open(m_path);
        QTest::keyClicks(form->editor()->textArea(), "x");
        const QByteArray mine = form->editor()->textBytes();
        const QString other = m_dir->filePath("other.txt");
        QVERIFY(writeFileBytes(other, "another file"));
        QVERIFY(QFile::remove(m_path));
        QVERIFY(QFile::link("other.txt", m_path));
        idleUpdate();
        const QString linked = QStringLiteral("p.pas is now a link to other.txt.");
        ModalAnswerer boxes([&](QWidget *w) {
            const bool linkBox = w->objectName() == QLatin1String("linkAppearedBox");
            clickingButton(linkBox ? answer : QStringLiteral("Keep Mine"))(w);
        });

        m->commands()->actFileSave->trigger();
        QTRY_COMPARE(boxes.texts, QStringList({kChanged, linked}));
        settle();
        const bool linkStays = answer != "Replace the Link";
        QCOMPARE(QFileInfo(m_path).isSymLink(), linkStays);
        QCOMPARE(readFileBytes(other), answer == "Save to other.txt" ? mine : QByteArray("another file"));
        QCOMPARE(readFileBytes(m_path), answer == "Cancel" ? QByteArray("another file") : mine);
        QCOMPARE(form->isModified(), answer == "Cancel");
        if (answer != "Cancel")
            return;
        // Not answered: the next save asks again rather than write through.
        idleUpdate();
        m->commands()->actFileSave->trigger();
        QTRY_COMPARE(boxes.texts, QStringList({kChanged, linked, linked}));
        QCOMPARE(readFileBytes(other), QByteArray("another file"));
    }

    // A file removed while its page shows it: told once, the page becomes
    // modified, and nothing writes the file again until the user saves.
    void removedFileIsToldOnce()
    {
        PageWindow *form = open(m_path);
        ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Ok));
        QVERIFY(QFile::remove(m_path));
        QTRY_COMPARE(watch.texts, QStringList{kRemoved});
        QVERIFY(form->isModified());
        QVERIFY(!QFile::exists(m_path));

        // Coming back to the page tells nothing new.
        open(m_dir->filePath("other.pas"));
        form->activate();
        settle();
        QCOMPARE(m->pageManager()->currentPage(), form);
        QCOMPARE(watch.texts, QStringList{kRemoved});
        QVERIFY(!QFile::exists(m_path));

        pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readFileBytes(m_path), kText);
        QVERIFY(!form->isModified());
        QCOMPARE(watch.texts, QStringList{kRemoved});
    }

    // F9 right after the file went, before the watch reported it: told, and
    // neither written nor compiled.
    void compileOfARemovedFileTellsFirst()
    {
        PageWindow *form = open(m_path);
        ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Ok));
        QVERIFY(QFile::remove(m_path));
        m->commands()->actCompile->trigger();
        QCOMPARE(watch.texts, QStringList{kRemoved});
        QVERIFY(form->isModified());
        settle();
        QVERIFY(!QFile::exists(m_path));
        QVERIFY(!QFile::exists(m_compiled));
    }

    // The file open under another name selects its page.
    void oneFileOnePage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("relative name") << "relative";
        QTest::newRow("folder reached through a link") << "linked folder";
        QTest::newRow("hard link") << "hard link";
    }
    void oneFileOnePage()
    {
        QFETCH(QString, kind);
        QString other;
        if (kind == "relative") {
            other = "./sub/../p.pas";
            QVERIFY(QDir().mkpath("sub"));
        } else if (kind == "linked folder") {
            QVERIFY(QFile::link(m_dir->path(), m_dir->filePath("link")));
            other = m_dir->filePath("link/p.pas");
        } else {
            other = m_dir->filePath("q.pas");
            QVERIFY(::link(QFile::encodeName(m_path).constData(), QFile::encodeName(other).constData()) == 0);
        }
        PageWindow *first = open(m_path);
        QDir::setCurrent(m_dir->path());
        m->openFile(m_dir->filePath("other.pas")); // another page is current now
        QCOMPARE(m->pageManager()->pageCount(), 2);

        QDir::setCurrent(m_dir->path());
        QCOMPARE(m->openFile(other), first);
        settle();
        QCOMPARE(m->pageManager()->pageCount(), 2);
        QCOMPARE(m->pageManager()->currentPage(), first);
    }

private:
    PageWindow *open(const QString &path)
    {
        PageWindow *form = m->openFile(path);
        settle();
        return form;
    }

    ProgramFixture m_program;
    MainWindow *m = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QString m_compiled;
};

QTEST_MAIN(TestDiskChanges)
#include "test_diskchanges.moc"
