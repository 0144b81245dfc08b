#pragma once

#include "exercises/CaseResult.h"
#include "exercises/Exercise.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

// What a check shows a learner: the exercise's title and statement, one row
// per case with its verdict as it comes, and for the case selected its
// input, the expected output and the program's side by side, the first line
// that differs marked in both, with a sentence that says what is wrong.
class CheckPanel : public QWidget {
    Q_OBJECT
public:
    // The most of an input shown (a huge .in is not read whole).
    static constexpr qint64 kInputShown = 64 * 1024;

    explicit CheckPanel(QWidget *parent = nullptr);

    // A new check (or making of expected output) of `source` begins: the
    // rows wait, the exercise's warnings show.
    void begin(const Exercise &exercise, const QString &source, bool makingExpected);
    // The exercise could not be used (or nothing could be checked): why.
    void showError(const QString &text);
    // The source did not compile: every row tells it; the compiler's lines
    // show beside the message.
    void showCompileError(const QString &message, const QStringList &compilerOutput);
    void showResult(int index, const CaseResult &result);
    // The check is over (or stopped): the status line's text.
    void end(const QString &status);
    void setStatus(const QString &text);
    // Selects a case's row (and shows its details).
    void selectCase(int index);
    int selectedCase() const;
    const QList<CaseResult> &results() const { return m_results; }

    QTreeWidget *caseList() const { return m_cases; }
    QLabel *titleLabel() const { return m_title; }
    QTextBrowser *statementView() const { return m_statement; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *sentenceLabel() const { return m_sentence; }
    QPlainTextEdit *inputView() const { return m_input; }
    QPlainTextEdit *expectedView() const { return m_expected; }
    QPlainTextEdit *actualView() const { return m_actual; }
    QPushButton *stopButton() const { return m_stop; }
    // The lines (1-based) marked as the first that differ; 0: none.
    int markedExpectedLine() const { return m_markedExpected; }
    int markedActualLine() const { return m_markedActual; }

signals:
    void stopRequested();
    // The learner picked a case's row.
    void caseChosen(int index);

private:
    void showDetails(int index);
    static void markLine(QPlainTextEdit *view, int line);

    Exercise m_exercise;
    bool m_makingExpected = false;
    QList<CaseResult> m_results; // by case; a compile error's for rows not run
    QString m_compileError;
    QStringList m_compilerOutput;
    QLabel *m_title = nullptr;
    QTabWidget *m_sides = nullptr;
    QTextBrowser *m_statement = nullptr;
    QLabel *m_warnings = nullptr;
    QTreeWidget *m_cases = nullptr;
    QLabel *m_sentence = nullptr;
    QPlainTextEdit *m_input = nullptr;
    QPlainTextEdit *m_expected = nullptr;
    QPlainTextEdit *m_actual = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_stop = nullptr;
    int m_markedExpected = 0;
    int m_markedActual = 0;
};
