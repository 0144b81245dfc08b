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
    QPrinter &Printer();

    // Settings, with their defaults.
    QString Title;                           // the print job's name; may be empty
    bool LineNumbers = true;
    bool Colors = true;                      // false: black on white
    const Highlighter *SyntaxColouring = nullptr; // null: plain text
    QMarginsF MarginsMm{25, 25, 15, 25};     // left, top, right, bottom
    // No header or footer texts are defined; these are the fonts they use.
    QFont HeaderFont;                        // Arial, 13 px
    QFont FooterFont;                        // Arial, 13 px
    QColor HeaderFooterColor = Qt::black;

    // Prints every page of the editor's whole text. False when the printer
    // could not be started (no file written, printer unavailable).
    bool Print(const EditorControl &editor);

private:
    class Device;
    std::unique_ptr<Device> fDevice;
};
