#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

// Answers modal widgets the way a user would: it polls for the active modal
// widget and, once one is showing, runs the answer with it. It answers every
// modal widget that shows while it lives (a widget that stays up is answered
// again at the next poll); whenModal() below answers only the next one.
class ModalAnswerer {
public:
    using Answer = std::function<void(QWidget *)>;

    explicit ModalAnswerer(Answer answer, int intervalMs = 10);
    ModalAnswerer(const ModalAnswerer &) = delete;
    ModalAnswerer &operator=(const ModalAnswerer &) = delete;

    // Of every widget answered, in order: its object name, and its text (a
    // message box's) or its class name (any other widget).
    QStringList names;
    QStringList texts;

    // An answer for message boxes: clicks `button` (a box without it, or any
    // other widget, is closed).
    static Answer clicking(QMessageBox::StandardButton button);

private:
    void poll();

    Answer m_answer;
    QTimer m_timer;
};

// Runs `answer` with the next modal widget that shows up within timeoutMs;
// call it before the code that opens the widget. The flag turns true when
// the widget was met.
std::shared_ptr<bool> whenModal(ModalAnswerer::Answer answer, int timeoutMs = 5000);

// Answers the next message box with a button; keeps its text and title.
struct MessageBoxSeen {
    bool seen = false;
    QString text;
    QString title;
};
std::shared_ptr<MessageBoxSeen> answerMessageBox(QMessageBox::StandardButton button);

// Answers the next file dialog with a path (empty: cancels it).
std::shared_ptr<bool> answerFileDialog(const QString &path);
