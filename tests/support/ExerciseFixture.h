#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The example exercise (examples/shopping-total: 5 cases, named 1, 2, 3, 4
// and 10) copied into a folder of the test's, and learners' programs for it,
// each written as a learner would get it wrong.
class ExerciseFixture {
public:
    // Copies the example into root/shopping-total; the programs go to
    // root/pupils.
    explicit ExerciseFixture(const QString &root);

    bool isValid() const { return m_valid; }
    const QString &folder() const { return m_folder; }
    // Writes a program into the pupils' folder and answers its path.
    QString writeProgram(const QString &fileName, const QByteArray &source) const;
    // Replaces the exercise's exercise.ini.
    bool writeIni(const QByteArray &text) const;

    // Right on every case.
    static QByteArray rightProgram();
    // Writes "Total:16" for case 4 (4 items): its line 2 differs.
    static QByteArray wrongOnCase4();
    // Writes spaces after the total: passed by lines, wrong by exact.
    static QByteArray trailingSpaces();
    // Divides by zero for case 3 (5 items), at line 9.
    static QByteArray divisionByZeroOnCase3();
    // Never ends for case 2 (1 item).
    static QByteArray endlessOnCase2();
    // Uses a variable it never declared, at line 3.
    static QByteArray compileError();

private:
    QString m_root;
    QString m_folder;
    bool m_valid = false;
};

// The processes alive (zombies not counted) whose program file lies below a
// folder.
QList<qint64> processesRunningFrom(const QString &folder);
