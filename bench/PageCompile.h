#pragma once

// F9 on a program's page in the real main window, and its floor: the same
// compiler run alone on the same file with what the page gives it (the
// window's build context configures a compile job, whose arguments the
// compiler alone gets). The set-up bench_compile and bench_mistakes share.
#include "CompilerFolder.h"

#include "app/KorvaneProgram.h"
#include "app/MainWindow.h"
#include "build/BuildContext.h"
#include "build/CompileJob.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class PageCompile {
public:
    // Writes `text` into `fileName` in the scratch folder and opens it in a
    // page of a shown main window; ready() tells whether all went well.
    PageCompile(const QTemporaryDir &scratch, const QString &fileName, const QByteArray &text)
        : m_scratch(scratch.path()), m_source(scratch.filePath(fileName))
    {
        m_folder = benchCompilerFolder(scratch);
        if (!scratch.isValid() || m_folder.isEmpty())
            return;
        m_compiler = m_folder + QStringLiteral("/lib/rtl/fpc");
        QFile file(m_source);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return;
        file.close();
        m_program = std::make_unique<KorvaneProgram>(QStringList());
        MainWindow *main = m_program->mainWindow();
        main->show();
        main->setProgramFolder(m_folder);
        main->openFileInPage(m_source);
        QCoreApplication::processEvents();
        m_page = main->pageManager()->pageCount() > 0 ? main->pageManager()->page(0) : nullptr;
        CompileJob configured(m_source, m_compiler);
        if (BuildContext *context = main->buildContext())
            context->configure(configured, m_source);
        m_arguments = configured.compilerArguments();
    }

    ~PageCompile()
    {
        m_program.reset();
        // The window's settings file, written beside the benchmark.
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        QFile::remove(exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg"));
    }

    PageCompile(const PageCompile &) = delete;
    PageCompile &operator=(const PageCompile &) = delete;

    bool ready() const { return m_page != nullptr; }
    // Empty when no compiler was found.
    const QString &compiler() const { return m_compiler; }
    // The folder below which lib/rtl/fpc lies.
    const QString &compilerFolder() const { return m_folder; }
    const QString &source() const { return m_source; }
    // What the page gives the compiler, the source last.
    const QStringList &arguments() const { return m_arguments; }
    MainWindow *window() const { return m_program ? m_program->mainWindow() : nullptr; }
    PageWindow *page() const { return m_page; }

    // F9 on `page` (the source's page by default), to the page's report of
    // its end; the result.
    int f9(PageWindow *page = nullptr) const
    {
        PageWindow *form = page ? page : m_page;
        int result = -1;
        QEventLoop loop;
        const auto done = QObject::connect(form, &PageWindow::compileFinished, &loop, [&](int code) {
            result = code;
            loop.quit();
        });
        form->compileExecute();
        loop.exec();
        QObject::disconnect(done);
        return result;
    }

    // The compiler alone on the source with the page's arguments, its output
    // read; its exit code, -1 when it did not end by itself.
    int compilerAlone() const
    {
        QProcess fpc;
        fpc.setWorkingDirectory(m_scratch);
        fpc.setProcessChannelMode(QProcess::MergedChannels);
        fpc.start(m_compiler, m_arguments);
        fpc.waitForFinished(-1);
        fpc.readAll();
        return fpc.exitStatus() == QProcess::NormalExit ? fpc.exitCode() : -1;
    }

private:
    QString m_scratch;
    QString m_source;
    QString m_folder;
    QString m_compiler;
    QStringList m_arguments;
    std::unique_ptr<KorvaneProgram> m_program;
    PageWindow *m_page = nullptr;
};
