<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ConfirmReplaceDialog</name>
    <message>
        <source>Confirm replace</source>
        <translation>Ersetzen bestätigen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Yes to &amp;all</source>
        <translation>Ja, &amp;alle</translation>
    </message>
    <message>
        <source>Replace this occurence of &quot;%1&quot;?</source>
        <translation>„%1“ an dieser Stelle ersetzen?</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Pascal sources (%1)</source>
        <translation>Pascal-Quelltexte (%1)</translation>
    </message>
    <message>
        <source>Free Pascal (%1)</source>
        <translation>Free Pascal (%1)</translation>
    </message>
    <message>
        <source>Delphi Pascal (%1)</source>
        <translation>Delphi-Pascal (%1)</translation>
    </message>
    <message>
        <source>Lazarus projects (%1)</source>
        <translation>Lazarus-Projekte (%1)</translation>
    </message>
    <message>
        <source>Pascal (%1)</source>
        <translation>Pascal (%1)</translation>
    </message>
    <message>
        <source>Cannot enter folder &quot;%1&quot;.</source>
        <translation>In den Ordner „%1“ kann nicht gewechselt werden.</translation>
    </message>
</context>
<context>
    <name>MessageExplainer</name>
    <message>
        <source>The compiler&apos;s message points at line %1, column %2.</source>
        <translation>Die Meldung des Compilers zeigt auf Zeile %1, Spalte %2.</translation>
    </message>
    <message>
        <source>The compiler&apos;s message points at line %1, column %2 of %3.</source>
        <translation>Die Meldung des Compilers zeigt auf Zeile %1, Spalte %2 von %3.</translation>
    </message>
    <message>
        <source>The compiler&apos;s message points at line %1.</source>
        <translation>Die Meldung des Compilers zeigt auf Zeile %1.</translation>
    </message>
    <message>
        <source>The compiler&apos;s message points at line %1 of %2.</source>
        <translation>Die Meldung des Compilers zeigt auf Zeile %1 von %2.</translation>
    </message>
    <message>
        <source>No explanation is known for this message.</source>
        <translation>Für diese Meldung gibt es noch keine Erklärung.</translation>
    </message>
</context>
<context>
    <name>MessageModel</name>
    <message numerus="yes">
        <source>… [%n bytes]</source>
        <translation>
            <numerusform>… [%n Byte]</numerusform>
            <numerusform>… [%n Bytes]</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageNavigator</name>
    <message>
        <source>No earlier message</source>
        <translation>Keine frühere Meldung</translation>
    </message>
    <message>
        <source>No further message</source>
        <translation>Keine weitere Meldung</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; does not exist.</source>
        <translation>Die Datei „%1“ gibt es nicht.</translation>
    </message>
</context>
<context>
    <name>PageBuild</name>
    <message>
        <source>File &quot;./lib/rtl/fpc&quot; does not exist.

The Free Pascal compiler was looked for at %1 (below the program&apos;s folder) and as fpc on PATH, and found in neither place.

On Debian, install it with:
    sudo apt install fp-compiler</source>
        <translation>Die Datei „./lib/rtl/fpc“ gibt es nicht.

Der Free-Pascal-Compiler wurde unter %1 (im Ordner des Programms) und als fpc im PATH gesucht, aber an keiner der beiden Stellen gefunden.

Unter Debian installierst du ihn so:
    sudo apt install fp-compiler</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not compiled: the compiler would write the built program over the source file itself. Save the source under a name with an extension, such as .pas, and compile it again.</source>
        <translation>„%1“ wurde nicht kompiliert: Der Compiler würde das fertige Programm über die Quelldatei selbst schreiben. Speichere den Quelltext unter einem Namen mit Endung, zum Beispiel .pas, und kompiliere ihn noch einmal.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not compiled: the compiler would write the built program over &quot;%2&quot;, the program now running. Save the source under another name or in another folder, and compile it again.</source>
        <translation>„%1“ wurde nicht kompiliert: Der Compiler würde das fertige Programm über „%2“ schreiben, das Programm, das gerade läuft. Speichere den Quelltext unter einem anderen Namen oder in einem anderen Ordner und kompiliere ihn noch einmal.</translation>
    </message>
    <message>
        <source>Compilation completed successfully: the program was built, but this looks wrong</source>
        <translation>Kompilieren erfolgreich beendet: Das Programm wurde erstellt, aber das hier sieht nach einem Fehler aus</translation>
    </message>
</context>
<context>
    <name>PageCommands</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>K&amp;opieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Wieder&amp;herstellen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen …</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>Rückwär&amp;ts suchen</translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <translation>Erset&amp;zen …</translation>
    </message>
    <message>
        <source>&amp;Compile</source>
        <translation>&amp;Kompilieren</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>A&amp;usführen</translation>
    </message>
    <message>
        <source>&amp;Next Message</source>
        <translation>&amp;Nächste Meldung</translation>
    </message>
    <message>
        <source>&amp;Previous Message</source>
        <translation>&amp;Vorherige Meldung</translation>
    </message>
    <message>
        <source>&amp;Go to Line...</source>
        <translation>Zu Zeile sprin&amp;gen …</translation>
    </message>
    <message>
        <source>&amp;Matching Begin/End</source>
        <translation>Zum &amp;passenden begin/end</translation>
    </message>
    <message>
        <source>Go to Rou&amp;tine...</source>
        <translation>Zu &amp;Unterprogramm springen …</translation>
    </message>
</context>
<context>
    <name>PageFile</name>
    <message>
        <source>Cannot enter folder &quot;%1&quot;.</source>
        <translation>In den Ordner „%1“ kann nicht gewechselt werden.</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%1&quot;. %2.</source>
        <translation>Die Datei „%1“ kann nicht gespeichert werden. %2.</translation>
    </message>
    <message>
        <source>Reloaded %1: changed by another program</source>
        <translation>%1 neu geladen: Ein anderes Programm hat die Datei geändert</translation>
    </message>
</context>
<context>
    <name>PagePrint</name>
    <message>
        <source>The page could not be printed.</source>
        <translation>Die Seite konnte nicht gedruckt werden.</translation>
    </message>
</context>
<context>
    <name>PageSearch</name>
    <message>
        <source>&quot;%1&quot; not found above the caret</source>
        <translation>„%1“ kommt oberhalb des Cursors nicht vor</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not found below the caret</source>
        <translation>„%1“ kommt unterhalb des Cursors nicht vor</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not found</source>
        <translation>„%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found between the start of the text and the caret.

Continue the search from the end?</source>
        <translation>„%1“ kommt zwischen dem Textanfang und dem Cursor nicht vor.

Am Textende weitersuchen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found between the caret and the end of the text.

Continue the search from the top?</source>
        <translation>„%1“ kommt zwischen dem Cursor und dem Textende nicht vor.

Am Textanfang weitersuchen?</translation>
    </message>
</context>
<context>
    <name>PageWindow</name>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Cannot enter folder &quot;%1&quot;.</source>
        <translation>In den Ordner „%1“ kann nicht gewechselt werden.</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Untitled%1</source>
        <translation>Unbenannt%1</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>Nur lesen</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>The text in the &quot;%1&quot; file has changed.<byte value="xd"/>
<byte value="xd"/>
Do you want to save the modifications?</source>
        <translation>Der Text in der Datei „%1“ wurde geändert.<byte value="xd"/>
<byte value="xd"/>
Möchtest du die Änderungen speichern?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open in another page.</source>
        <translation>„%1“ ist auf einer anderen Seite geöffnet.</translation>
    </message>
    <message>
        <source>Replace the file with this page&apos;s text and close the other page?</source>
        <translation>Die Datei durch den Text dieser Seite ersetzen und die andere Seite schließen?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>%1 was changed by another program.</source>
        <translation>%1 wurde von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>Reload it and lose your edits, or keep your text?</source>
        <translation>Neu laden und deine Änderungen verlieren – oder deinen Text behalten?</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Keep Mine</source>
        <translation>Meinen Text behalten</translation>
    </message>
    <message>
        <source>%1 was deleted or moved by another program. Save it to keep the text.</source>
        <translation>%1 wurde von einem anderen Programm gelöscht oder verschoben. Speichere die Datei, damit dein Text erhalten bleibt.</translation>
    </message>
    <message>
        <source>The text in the &quot;%1&quot; file holds characters that its encoding (Latin-1) cannot store.<byte value="xd"/>
<byte value="xd"/>
Convert the whole file to UTF-8?</source>
        <translation>Der Text in der Datei „%1“ enthält Zeichen, die ihre Kodierung (Latin-1) nicht speichern kann.<byte value="xd"/>
<byte value="xd"/>
Die ganze Datei in UTF-8 umwandeln?</translation>
    </message>
    <message>
        <source>Convert to UTF-8</source>
        <translation>In UTF-8 umwandeln</translation>
    </message>
    <message>
        <source>%1 is now a link to %2.</source>
        <translation>%1 ist jetzt eine Verknüpfung auf %2.</translation>
    </message>
    <message>
        <source>Another program put the link there since the file was read or saved. Saving through it writes %1; replacing it puts your text in %2 and leaves %1 as it is.</source>
        <translation>Ein anderes Programm hat die Verknüpfung dort angelegt, nachdem die Datei gelesen oder gespeichert wurde. Speichern über die Verknüpfung schreibt in %1; Ersetzen legt deinen Text in %2 ab und lässt %1, wie es ist.</translation>
    </message>
    <message>
        <source>Save to %1</source>
        <translation>In %1 speichern</translation>
    </message>
    <message>
        <source>Replace the Link</source>
        <translation>Verknüpfung ersetzen</translation>
    </message>
    <message>
        <source>To build the program that uses it, open the program&apos;s page, or choose the program with Program &gt; Set as Main Program.</source>
        <translation>Um das Programm zu erstellen, das sie benutzt, öffne die Seite des Programms oder wähle das Programm mit Programm &gt; Als Hauptprogramm festlegen.</translation>
    </message>
    <message>
        <source>%1 is a unit: it is compiled alone, and there is no program to run. %2</source>
        <translation>%1 ist eine Unit: Sie wird allein kompiliert, und es gibt kein Programm zum Ausführen. %2</translation>
    </message>
    <message>
        <source>%1 is an include file: it is compiled as a part of the program that includes it, never alone. %2</source>
        <translation>%1 ist eine Include-Datei: Sie wird als Teil des Programms kompiliert, das sie einbindet, nie allein. %2</translation>
    </message>
    <message>
        <source>The program %1 cannot be opened, and %2, an include file, is never compiled alone. %3</source>
        <translation>Das Programm %1 lässt sich nicht öffnen, und %2 ist eine Include-Datei, die nie allein kompiliert wird. %3</translation>
    </message>
    <message>
        <source>The program %1 cannot be opened: %2 is compiled alone. %3</source>
        <translation>Das Programm %1 lässt sich nicht öffnen: %2 wird allein kompiliert. %3</translation>
    </message>
    <message>
        <source>Building %1, the program that uses %2</source>
        <translation>%1 wird erstellt, das Programm, das %2 benutzt</translation>
    </message>
    <message>
        <source>Not compiled: %1 is an include file</source>
        <translation>Nicht kompiliert: %1 ist eine Include-Datei</translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation>Zu Zeile springen</translation>
    </message>
    <message>
        <source>&amp;Line number (1 - %1):</source>
        <translation>&amp;Zeilennummer (1 – %1):</translation>
    </message>
    <message>
        <source>No matching begin/end or bracket at the caret</source>
        <translation>Kein passendes begin/end und keine passende Klammer am Cursor</translation>
    </message>
    <message>
        <source>No procedures or functions in &quot;%1&quot;</source>
        <translation>Keine Prozeduren oder Funktionen in „%1“</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>Unsaved changes cannot be kept for recovery: %1.</source>
        <translation>Ungespeicherte Änderungen können nicht für die Wiederherstellung aufbewahrt werden: %1.</translation>
    </message>
</context>
<context>
    <name>ReplaceDialog</name>
    <message>
        <source>Replace text</source>
        <translation>Text ersetzen</translation>
    </message>
    <message>
        <source>&amp;Replace with:</source>
        <translation>&amp;Ersetzen:</translation>
    </message>
</context>
<context>
    <name>RoutineListDialog</name>
    <message>
        <source>Go to Routine</source>
        <translation>Zu Unterprogramm springen</translation>
    </message>
    <message>
        <source>Routine</source>
        <translation>Unterprogramm</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
</context>
<context>
    <name>RunEndReporter</name>
    <message>
        <source>%1 ended with exit code %2 after %3 s</source>
        <translation>%1 endete nach %3 s mit dem Exit-Code %2</translation>
    </message>
    <message>
        <source>%1 was ended by signal %2 (%3) after %4 s</source>
        <translation>%1 wurde nach %4 s durch das Signal %2 (%3) beendet</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>%1  failed with runtime error %2</source>
        <translation>%1 ist mit dem Laufzeitfehler %2 abgebrochen</translation>
    </message>
    <message>
        <source>%1  ended normally</source>
        <translation>%1 wurde normal beendet</translation>
    </message>
    <message>
        <source>%1  ended with exit code %2</source>
        <translation>%1 endete mit dem Exit-Code %2</translation>
    </message>
    <message>
        <source>%1  was ended by signal %2</source>
        <translation>%1 wurde durch das Signal %2 beendet</translation>
    </message>
    <message>
        <source>%1  can not be execute, sorry</source>
        <translation>%1 kann leider nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>Signal %1 (%2), not reported by the program</source>
        <translation>Signal %1 (%2), vom Programm nicht gemeldet</translation>
    </message>
    <message>
        <source>the program ended with this code without reporting it</source>
        <translation>das Programm hat mit diesem Code geendet, ohne ihn zu melden</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>Search Text</source>
        <translation>Text suchen</translation>
    </message>
    <message>
        <source>&amp;Search for:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>C&amp;ase sensitivity</source>
        <translation>Groß/klein &amp;beachten</translation>
    </message>
    <message>
        <source>&amp;Whole words only</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>Search from &amp;caret</source>
        <translation>Ab &amp;Cursor suchen</translation>
    </message>
    <message>
        <source>&amp;Selected text only</source>
        <translation>Nur &amp;markierter Text</translation>
    </message>
    <message>
        <source>&amp;Regular expression</source>
        <translation>Re&amp;gulärer Ausdruck</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Backward</source>
        <translation>&amp;Rückwärts</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
