<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutWindow</name>
    <message>
        <source>The application uses some of the solutions inspired by the Free Software released</source>
        <translation>Das Programm nutzt Ideen aus freier Software, veröffentlicht</translation>
    </message>
    <message>
        <source>under the terms of the GNU/GPL/MPL General Public Licenses:</source>
        <translation>unter den Bedingungen der Lizenzen GNU/GPL/MPL:</translation>
    </message>
    <message>
        <source>donation</source>
        <translation>Spende</translation>
    </message>
    <message>
        <source>Copyright (C) %1 the Korvane developers</source>
        <translation>Copyright (C) %1 die Korvane-Entwickler</translation>
    </message>
    <message>
        <source>Donations are handled by a secure outside payment service.</source>
        <translation>Spenden laufen über einen sicheren externen Zahlungsdienst.</translation>
    </message>
</context>
<context>
    <name>CompilerSettingsDialog</name>
    <message>
        <source>The compiler&apos;s default</source>
        <translation>Voreinstellung des Compilers</translation>
    </message>
    <message>
        <source>The compiler&apos;s own default mode (fpc, unless its configuration says otherwise).</source>
        <translation>Der Modus, den der Compiler von sich aus nimmt (fpc, wenn seine Konfiguration nichts anderes sagt).</translation>
    </message>
    <message>
        <source>Free Pascal&apos;s dialect: Integer has 16 bits, no classes or exceptions.</source>
        <translation>Der Dialekt von Free Pascal: Integer hat 16 Bit, keine Klassen und keine Exceptions.</translation>
    </message>
    <message>
        <source>Object Pascal: classes, exceptions (try), Result in functions; Integer has 32 bits.</source>
        <translation>Object Pascal: Klassen, Exceptions (try), Result in Funktionen; Integer hat 32 Bit.</translation>
    </message>
    <message>
        <source>Delphi 7 compatibility: classes, exceptions; Integer has 32 bits.</source>
        <translation>Wie Delphi 7: Klassen, Exceptions; Integer hat 32 Bit.</translation>
    </message>
    <message>
        <source>Turbo Pascal 7 compatibility, for older textbooks.</source>
        <translation>Wie Turbo Pascal 7, für ältere Lehrbücher.</translation>
    </message>
    <message>
        <source>Compiler Settings</source>
        <translation>Compiler-Einstellungen</translation>
    </message>
    <message>
        <source>Checks while the program runs</source>
        <translation>Prüfungen, während das Programm läuft</translation>
    </message>
    <message>
        <source>&amp;Range checks (-Cr)</source>
        <translation>&amp;Bereichsprüfung (-Cr)</translation>
    </message>
    <message>
        <source>Stops at an array index or a value outside its type&apos;s range.</source>
        <translation>Hält an, wenn ein Array-Index oder ein Wert außerhalb des Bereichs seines Typs liegt.</translation>
    </message>
    <message>
        <source>&amp;Overflow checks (-Co)</source>
        <translation>&amp;Überlaufprüfung (-Co)</translation>
    </message>
    <message>
        <source>Stops when a calculation&apos;s result does not fit in its integer type.</source>
        <translation>Hält an, wenn das Ergebnis einer Rechnung nicht in seinen Ganzzahltyp passt.</translation>
    </message>
    <message>
        <source>&amp;Stack checks (-Ct)</source>
        <translation>&amp;Stapelprüfung (-Ct)</translation>
    </message>
    <message>
        <source>Stops when recursion goes too deep, before the stack overflows.</source>
        <translation>Hält an, wenn eine Rekursion zu tief geht, bevor der Stapel überläuft.</translation>
    </message>
    <message>
        <source>&amp;I/O checks (-Ci)</source>
        <translation>&amp;Ein-/Ausgabeprüfung (-Ci)</translation>
    </message>
    <message>
        <source>Stops at a failed file operation or a ReadLn that gets no number.</source>
        <translation>Hält an, wenn eine Dateioperation fehlschlägt oder ReadLn keine Zahl bekommt.</translation>
    </message>
    <message>
        <source>for example -Sa -vw</source>
        <translation>zum Beispiel -Sa -vw</translation>
    </message>
    <message>
        <source>&amp;Mode:</source>
        <translation>&amp;Modus:</translation>
    </message>
    <message>
        <source>&amp;Extra options:</source>
        <translation>&amp;Weitere Optionen:</translation>
    </message>
    <message>
        <source>Passed to the compiler as they stand, after the ones above.</source>
        <translation>Gehen unverändert an den Compiler, nach den Einstellungen oben.</translation>
    </message>
    <message>
        <source>A {$mode ...} or {$R-} line in a program still wins over these settings.</source>
        <translation>Eine Zeile {$mode ...} oder {$R-} im Programm hat weiterhin Vorrang vor diesen Einstellungen.</translation>
    </message>
</context>
<context>
    <name>DonationWindow</name>
    <message>
        <source>If you think this little editor is useful to you, then it&apos;s a good reason to do a donation.</source>
        <translation>Wenn dir dieser kleine Editor nützt, ist das ein guter Grund für eine Spende.</translation>
    </message>
    <message>
        <source>Your gratitude and finance help will motivate me to continue this project development.</source>
        <translation>Dein Dank und deine finanzielle Hilfe spornen uns an, das Projekt weiterzuentwickeln.</translation>
    </message>
    <message>
        <source>Thank you for your</source>
        <translation>Danke für deine</translation>
    </message>
    <message>
        <source>donation</source>
        <translation>Spende</translation>
    </message>
</context>
<context>
    <name>EditorCompletion</name>
    <message>
        <source>%1 - template: %2</source>
        <translation>%1 - Vorlage: %2</translation>
    </message>
    <message numerus="yes">
        <source>(%n more)</source>
        <translation>
            <numerusform>(noch %n)</numerusform>
            <numerusform>(noch %n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Highlighter</name>
    <message>
        <source>C++ files</source>
        <translation>C++-Dateien</translation>
    </message>
    <message>
        <source>Pascal Files</source>
        <translation>Pascal-Dateien</translation>
    </message>
    <message>
        <source>SQL files</source>
        <translation>SQL-Dateien</translation>
    </message>
</context>
<context>
    <name>IndentationDialog</name>
    <message>
        <source>Indent with &amp;tab characters</source>
        <translation>Mit &amp;Tabulatorzeichen einrücken</translation>
    </message>
    <message>
        <source>Indentation</source>
        <translation>Einrückung</translation>
    </message>
    <message>
        <source> columns</source>
        <translation> Spalten</translation>
    </message>
    <message>
        <source>Indent &amp;width:</source>
        <translation>Einrückungs&amp;breite:</translation>
    </message>
    <message>
        <source>Tab and Shift+Tab indent and unindent the line, or every line of a selection, by one step. Tab characters show this wide.</source>
        <translation>Tab rückt die Zeile (oder jede markierte Zeile) um eine Stufe ein, Umschalt+Tab rückt sie wieder aus. Tabulatorzeichen erscheinen genauso breit.</translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>Aby zamknąć to okno kliknij na tło</source>
        <translation>Zum Schließen auf den Hintergrund klicken</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>not a regular file</source>
        <translation>keine normale Datei</translation>
    </message>
    <message>
        <source>larger than %1 KB</source>
        <translation>größer als %1 KB</translation>
    </message>
    <message>
        <source>%1 was not read (%2)</source>
        <translation>%1 wurde nicht gelesen (%2)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Language</source>
        <translation>Sp&amp;rache</translation>
    </message>
    <message>
        <source>As the &amp;System</source>
        <translation>Wie das &amp;System</translation>
    </message>
    <message>
        <source>The language could not be stored in %1: %2</source>
        <translation>Die Sprache konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The new language is used from the next start of Korvane.</source>
        <translation>Die neue Sprache gilt ab dem nächsten Start von Korvane.</translation>
    </message>
    <message>
        <source>Settings not saved to %1: %2</source>
        <translation>Einstellungen nicht in %1 gespeichert: %2</translation>
    </message>
    <message>
        <source>Double click to open/close mesages window</source>
        <translation>Doppelklick öffnet oder schließt das Meldungsfenster</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Close All Fi&amp;les</source>
        <translation>&amp;Alle schließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>&amp;Message Window</source>
        <translation>&amp;Meldungsfenster</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Recent Files</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programm</translation>
    </message>
    <message>
        <source>P&amp;arameters...</source>
        <translation>Pa&amp;rameter …</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debugger</translation>
    </message>
    <message>
        <source>&amp;Debug</source>
        <translation>Deb&amp;uggen</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;License</source>
        <translation>&amp;Lizenz</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Korvane</translation>
    </message>
    <message>
        <source>Project %1: main program %2</source>
        <translation>Projekt %1: Hauptprogramm %2</translation>
    </message>
    <message>
        <source>Project %1: main program %2 (left out, with macros Korvane does not know: %3)</source>
        <translation>Projekt %1: Hauptprogramm %2 (weggelassen, weil Korvane ihre Makros nicht kennt: %3)</translation>
    </message>
    <message>
        <source>No source code is now edited</source>
        <translation>Gerade wird kein Quelltext bearbeitet</translation>
    </message>
    <message>
        <source> Ln: %1  Col:%2</source>
        <translation> Z: %1  Sp:%2</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;, and another program has changed the file since.</source>
        <translation>Korvane wurde beim Speichern von „%1“ unterbrochen, und seitdem hat ein anderes Programm die Datei geändert.</translation>
    </message>
    <message>
        <source>Keep the other program&apos;s text, complete Korvane&apos;s save over it, or keep both (Korvane&apos;s text goes into a file beside it)?</source>
        <translation>Möchtest du den Text des anderen Programms behalten, das Speichern von Korvane darüber abschließen oder beide behalten (der Text von Korvane kommt dann in eine Datei daneben)?</translation>
    </message>
    <message>
        <source>Keep the Other Text</source>
        <translation>Anderen Text behalten</translation>
    </message>
    <message>
        <source>Complete the Save</source>
        <translation>Speichern abschließen</translation>
    </message>
    <message>
        <source>Keep Both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>Damaged recovery copy skipped: %1</source>
        <translation>Beschädigte Sicherungskopie übersprungen: %1</translation>
    </message>
    <message>
        <source>Recovery copy larger than %1 MB skipped: %2</source>
        <translation>Sicherungskopie größer als %1 MB übersprungen: %2</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Help on the &amp;Word</source>
        <translation>Hilfe zum &amp;Wort</translation>
    </message>
    <message>
        <source>Free Pascal &amp;Reference</source>
        <translation>Free-Pascal-&amp;Referenz</translation>
    </message>
    <message>
        <source>%1 no longer exists. Remove it from the recent files?</source>
        <translation>%1 gibt es nicht mehr. Aus der Liste der zuletzt geöffneten Dateien entfernen?</translation>
    </message>
    <message>
        <source>Settings file &quot;%1&quot; ignored: %2.</source>
        <translation>Einstellungsdatei „%1“ ignoriert: %2.</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>OsError</name>
    <message>
        <source>System Error. Code: %1. %2</source>
        <translation>Systemfehler. Code: %1. %2</translation>
    </message>
</context>
<context>
    <name>PageSwitchCommands</name>
    <message>
        <source>Ne&amp;xt Page</source>
        <translation>Nä&amp;chste Seite</translation>
    </message>
    <message>
        <source>Pre&amp;vious Page</source>
        <translation>V&amp;orherige Seite</translation>
    </message>
</context>
<context>
    <name>PreferenceCommands</name>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Normal Size</source>
        <translation>&amp;Normale Größe</translation>
    </message>
    <message>
        <source>&amp;Indentation...</source>
        <translation>&amp;Einrückung …</translation>
    </message>
    <message>
        <source>&amp;Banner in Opened Files</source>
        <translation>&amp;Kopfzeilen in geöffneten Dateien</translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <source>Cannot create folder &quot;%1&quot;</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot open folder &quot;%1&quot;. %2</source>
        <translation>Der Ordner „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is not yours alone: it must be your own folder (not a link), with mode 0700</source>
        <translation>Der Ordner „%1“ gehört nicht dir allein: Er muss dein eigener Ordner sein (keine Verknüpfung), mit den Rechten 0700</translation>
    </message>
</context>
<context>
    <name>ProgramCommands</name>
    <message>
        <source>Compiler &amp;Settings...</source>
        <translation>Compiler-Ein&amp;stellungen …</translation>
    </message>
    <message>
        <source>Set as &amp;Main Program</source>
        <translation>Als &amp;Hauptprogramm festlegen</translation>
    </message>
    <message>
        <source>C&amp;lear Main Program</source>
        <translation>Hauptprogramm &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>%1 is no program: choose the page of the program that uses it</source>
        <translation>%1 ist kein Programm: Wähle die Seite des Programms, das es benutzt</translation>
    </message>
    <message>
        <source>Main program: %1</source>
        <translation>Hauptprogramm: %1</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Recover unsaved pages</source>
        <translation>Ungespeicherte Seiten wiederherstellen</translation>
    </message>
    <message>
        <source>Korvane ended without saving these pages. Their unsaved text was kept.</source>
        <translation>Korvane wurde beendet, ohne diese Seiten zu speichern. Ihr ungespeicherter Text ist noch da.</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Letzte Änderung</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Kept in %1</source>
        <translation>Aufbewahrt in %1</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 Byte</translation>
    </message>
    <message>
        <source>The file has changed on disk since</source>
        <translation>Die Datei wurde seitdem auf dem Datenträger geändert</translation>
    </message>
    <message>
        <source>Not checked: you may not write this file</source>
        <translation>Nicht angehakt: Du darfst diese Datei nicht ändern</translation>
    </message>
    <message>
        <source>Restore checked</source>
        <translation>Angehakte wiederherstellen</translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation>Alle verwerfen</translation>
    </message>
    <message>
        <source>Decide later</source>
        <translation>Später entscheiden</translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln Byte</numerusform>
            <numerusform>%Ln Bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>It is a link of another user&apos;s in a shared folder</source>
        <translation>Es ist eine Verknüpfung eines anderen Benutzers in einem gemeinsamen Ordner</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine normale Datei</translation>
    </message>
</context>
<context>
    <name>SaveJournal</name>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; the save cannot be completed now (%2). It is tried again the next time Korvane starts or opens the file.</source>
        <translation>Korvane wurde beim Speichern von „%1“ unterbrochen; das Speichern kann jetzt nicht abgeschlossen werden (%2). Es wird beim nächsten Start von Korvane oder beim nächsten Öffnen der Datei wieder versucht.</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; the file has been replaced or removed since, so the save was not completed.</source>
        <translation>Korvane wurde beim Speichern von „%1“ unterbrochen; die Datei wurde seitdem ersetzt oder entfernt, deshalb wurde das Speichern nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; another program has changed the file since, and its text was kept.</source>
        <translation>Korvane wurde beim Speichern von „%1“ unterbrochen; seitdem hat ein anderes Programm die Datei geändert, und sein Text wurde behalten.</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;, and another program has changed the file since; the text Korvane was saving cannot be written beside it now (%2). It is tried again the next time Korvane starts or opens the file.</source>
        <translation>Korvane wurde beim Speichern von „%1“ unterbrochen, und seitdem hat ein anderes Programm die Datei geändert; der Text, den Korvane speichern wollte, kann jetzt nicht daneben geschrieben werden (%2). Es wird beim nächsten Start von Korvane oder beim nächsten Öffnen der Datei wieder versucht.</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; another program has changed the file since, and its text was kept. The text Korvane was saving is in &quot;%2&quot;.</source>
        <translation>Korvane wurde beim Speichern von „%1“ unterbrochen; seitdem hat ein anderes Programm die Datei geändert, und sein Text wurde behalten. Der Text, den Korvane speichern wollte, steht in „%2“.</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; the save has now been completed.</source>
        <translation>Korvane wurde beim Speichern von „%1“ unterbrochen; das Speichern ist jetzt abgeschlossen.</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine normale Datei</translation>
    </message>
    <message>
        <source>The file is rewritten in place, and the journal that keeps it whole meanwhile cannot be written: %1</source>
        <translation>Die Datei wird an ihrer Stelle neu geschrieben, und das Protokoll, das sie währenddessen schützt, kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>%1; the old content could not be put back either (%2), the new one is written the next time Korvane starts</source>
        <translation>%1; auch der alte Inhalt konnte nicht zurückgeschrieben werden (%2), der neue wird beim nächsten Start von Korvane geschrieben</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;, and the record of that save is damaged: the file was left as it is.</source>
        <translation>Korvane wurde beim Speichern von „%1“ unterbrochen, und die Aufzeichnung dieses Speicherns ist beschädigt: Die Datei wurde so gelassen, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too large to edit (%2 MB; the limit is %3 MB).</source>
        <translation>Die Datei „%1“ ist zu groß zum Bearbeiten (%2 MB; die Grenze ist %3 MB).</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden. %2</translation>
    </message>
    <message>
        <source>The text holds characters that Latin-1 cannot store</source>
        <translation>Der Text enthält Zeichen, die Latin-1 nicht speichern kann</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The settings (window placement, recent files) could not be saved anywhere.

%1</source>
        <translation>Die Einstellungen (Fensterposition, zuletzt geöffnete Dateien) konnten nirgends gespeichert werden.

%1</translation>
    </message>
</context>
</TS>
