#pragma once

#include <QString>

class EditorControl;
class Highlighter;
class QWidget;

// The print command of a page: shows the print dialog (PrintDialog1, modal
// over parentWindow) and, when the user confirms it, prints the whole text of
// editor with line numbers in the colouring pascal, whatever colouring the
// page uses, in colour, under the job name fileName (empty for an untitled
// page). Answers true when it printed; a cancelled dialog prints nothing.
bool printPage(QWidget *parentWindow, EditorControl *editor, const QString &fileName, const Highlighter *pascal);
