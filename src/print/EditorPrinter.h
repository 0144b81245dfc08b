#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QString>

#include <memory>

class EditorControl;
class Highlighter;
class QPrinter;

// Prints the whole text of an editor control: every line with its number, in
// a chosen colouring (colour on white), in the editor's font and tab width.
// The editor's own colouring and its selection play no part, and the editor
// is left untouched. The printer is owned here so that a print dialog can set
// it up before Print.
class EditorPrinter {
public:
    EditorPrinter();
    ~EditorPrinter();
    EditorPrinter(const EditorPrinter &) = delete;
    EditorPrinter &operator=(const EditorPrinter &) = delete;

    // The device the text goes to (a print dialog works on it).
    QPrinter &printer();

    // Settings, with their defaults.
    QString title; // the print job's name; may be empty
    bool lineNumbers = true;
    bool colors = true;                           // false: black on white
    const Highlighter *syntaxColouring = nullptr; // null: plain text
    QMarginsF marginsMm{25, 25, 15, 25};          // left, top, right, bottom
    // No header or footer texts are defined; these are the fonts they use.
    QFont headerFont; // Arial, 13 px
    QFont footerFont; // Arial, 13 px
    QColor headerFooterColor = Qt::black;

    // Prints every page of the editor's whole text. False when the printer
    // could not be started (no file written, printer unavailable).
    bool print(const EditorControl &editor);

private:
    class Device;
    std::unique_ptr<Device> m_device;
};
