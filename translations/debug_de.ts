<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CheckCompiler</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>line %1 of %2: %3</source>
        <translation>Zeile %1 von %2: %3</translation>
    </message>
    <message>
        <source>the compiler ended with exit code %1</source>
        <translation>der Compiler endete mit Exit-Code %1</translation>
    </message>
</context>
<context>
    <name>CheckController</name>
    <message>
        <source>Choose Exercise</source>
        <translation>Aufgabe wählen</translation>
    </message>
    <message>
        <source>%1 is not an exercise: an exercise folder holds exercise.txt (the statement) and its cases, NAME.in and NAME.out.</source>
        <translation>%1 ist keine Aufgabe: Ein Aufgabenordner enthält exercise.txt (die Aufgabenstellung) und seine Testfälle, NAME.in und NAME.out.</translation>
    </message>
    <message>
        <source>Exercise: %1</source>
        <translation>Aufgabe: %1</translation>
    </message>
    <message>
        <source>The exercise cannot be used: %1.</source>
        <translation>Die Aufgabe kann nicht benutzt werden: %1.</translation>
    </message>
    <message>
        <source>The exercise cannot be used</source>
        <translation>Die Aufgabe kann nicht benutzt werden</translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 expected outputs exist already (%2). Overwrite them with what %3 prints?</source>
        <translation>
            <numerusform>%n der %1 erwarteten Ausgaben gibt es schon (%2). Mit dem überschreiben, was %3 ausgibt?</numerusform>
            <numerusform>%n der %1 erwarteten Ausgaben gibt es schon (%2). Mit dem überschreiben, was %3 ausgibt?</numerusform>
        </translation>
    </message>
    <message>
        <source>Making the expected output…</source>
        <translation>Erwartete Ausgabe wird erzeugt …</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft …</translation>
    </message>
    <message>
        <source>Running the cases…</source>
        <translation>Testfälle laufen …</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n cases run…</source>
        <translation>
            <numerusform>%1 von %n Testfall gelaufen …</numerusform>
            <numerusform>%1 von %n Testfällen gelaufen …</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing could be checked: %1.</source>
        <translation>Es konnte nichts geprüft werden: %1.</translation>
    </message>
    <message>
        <source>Nothing could be checked</source>
        <translation>Es konnte nichts geprüft werden</translation>
    </message>
    <message numerus="yes">
        <source>Check stopped after %1 of %n cases</source>
        <translation>
            <numerusform>Prüfung nach %1 von %n Testfall abgebrochen</numerusform>
            <numerusform>Prüfung nach %1 von %n Testfällen abgebrochen</numerusform>
        </translation>
    </message>
    <message>
        <source>The program does not compile</source>
        <translation>Das Programm lässt sich nicht kompilieren</translation>
    </message>
    <message numerus="yes">
        <source>%n expected outputs written</source>
        <translation>
            <numerusform>%n erwartete Ausgabe geschrieben</numerusform>
            <numerusform>%n erwartete Ausgaben geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n expected outputs written</source>
        <translation>
            <numerusform>%1 von %n erwarteten Ausgabe geschrieben</numerusform>
            <numerusform>%1 von %n erwarteten Ausgaben geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n cases passed</source>
        <translation>
            <numerusform>%1 von %n Testfall bestanden</numerusform>
            <numerusform>%1 von %n Testfällen bestanden</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>Choose &amp;Exercise...</source>
        <translation>&amp;Aufgabe wählen …</translation>
    </message>
    <message>
        <source>Make E&amp;xpected Output...</source>
        <translation>Erwartete Ausgabe &amp;erzeugen …</translation>
    </message>
</context>
<context>
    <name>CheckJob</name>
    <message>
        <source>the Free Pascal compiler (fpc) was not found</source>
        <translation>der Free-Pascal-Compiler (fpc) wurde nicht gefunden</translation>
    </message>
    <message>
        <source>there is no file %1</source>
        <translation>es gibt keine Datei %1</translation>
    </message>
    <message>
        <source>no temporary folder could be made: %1</source>
        <translation>es konnte kein temporärer Ordner angelegt werden: %1</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>the compile took longer than %1 s and was stopped</source>
        <translation>das Kompilieren dauerte länger als %1 s und wurde abgebrochen</translation>
    </message>
    <message>
        <source>it built no program: a unit is not one, check the program that uses it</source>
        <translation>es ist kein Programm entstanden: Eine Unit ist keins, prüfe das Programm, das sie benutzt</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Written to %1.</source>
        <translation>In %1 geschrieben.</translation>
    </message>
</context>
<context>
    <name>CheckPanel</name>
    <message>
        <source>Stop (Esc)</source>
        <translation>Abbrechen (Esc)</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Testfall</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Cases</source>
        <translation>Testfälle</translation>
    </message>
    <message>
        <source>Exercise</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Expected output</source>
        <translation>Erwartete Ausgabe</translation>
    </message>
    <message>
        <source>Your program&apos;s output</source>
        <translation>Ausgabe deines Programms</translation>
    </message>
    <message>
        <source>%1 — making the expected output with %2</source>
        <translation>%1 — erwartete Ausgabe wird mit %2 erzeugt</translation>
    </message>
    <message>
        <source>%1 — checking %2</source>
        <translation>%1 — %2 wird geprüft</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>Compiling…</source>
        <translation>Wird kompiliert …</translation>
    </message>
    <message>
        <source>No check</source>
        <translation>Keine Prüfung</translation>
    </message>
    <message>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>not run</source>
        <translation>nicht gelaufen</translation>
    </message>
    <message>
        <source>(no input: the case has no .in file)</source>
        <translation>(keine Eingabe: der Testfall hat keine .in-Datei)</translation>
    </message>
    <message numerus="yes">
        <source>
… (%n bytes in all; only the start is shown)</source>
        <translation>
            <numerusform>
… (insgesamt %n Byte; nur der Anfang wird gezeigt)</numerusform>
            <numerusform>
… (insgesamt %n Bytes; nur der Anfang wird gezeigt)</numerusform>
        </translation>
    </message>
    <message>
        <source>(%1 cannot be read)</source>
        <translation>(%1 kann nicht gelesen werden)</translation>
    </message>
    <message>
        <source>The compiler&apos;s messages</source>
        <translation>Meldungen des Compilers</translation>
    </message>
    <message>
        <source>Your program does not compile: %1</source>
        <translation>Dein Programm lässt sich nicht kompilieren: %1</translation>
    </message>
    <message>
        <source>Not run yet.</source>
        <translation>Noch nicht gelaufen.</translation>
    </message>
    <message>
        <source>— on standard error —</source>
        <translation>— auf der Standardfehlerausgabe —</translation>
    </message>
</context>
<context>
    <name>DebugController</name>
    <message>
        <source>Step &amp;Into</source>
        <translation>&amp;Hineinspringen</translation>
    </message>
    <message>
        <source>Step &amp;Over</source>
        <translation>&amp;Überspringen</translation>
    </message>
    <message>
        <source>Step O&amp;ut</source>
        <translation>He&amp;rausspringen</translation>
    </message>
    <message>
        <source>Run to &amp;Cursor</source>
        <translation>Bis zum &amp;Cursor ausführen</translation>
    </message>
    <message>
        <source>Co&amp;ntinue</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Toggle &amp;Breakpoint</source>
        <translation>Halte&amp;punkt setzen/entfernen</translation>
    </message>
    <message>
        <source>Debugging stopped: the program is built again.</source>
        <translation>Debuggen beendet: Das Programm wird neu erstellt.</translation>
    </message>
    <message>
        <source>%1 built no program to debug: a unit is debugged from the program that uses it.</source>
        <translation>%1 hat kein Programm zum Debuggen erstellt: Eine Unit wird aus dem Programm heraus debuggt, das sie benutzt.</translation>
    </message>
    <message>
        <source>The program ended with exit code %1.</source>
        <translation>Das Programm endete mit Exit-Code %1.</translation>
    </message>
    <message>
        <source>Starting %1 in the debugger...</source>
        <translation>%1 wird im Debugger gestartet …</translation>
    </message>
    <message>
        <source>Debugging stopped.</source>
        <translation>Debuggen beendet.</translation>
    </message>
    <message>
        <source>Paused where the program has no source lines</source>
        <translation>Angehalten an einer Stelle ohne Quelltextzeilen</translation>
    </message>
    <message>
        <source>at the start</source>
        <translation>am Anfang</translation>
    </message>
    <message>
        <source>at a breakpoint</source>
        <translation>an einem Haltepunkt</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>runtime error %1</source>
        <translation>Laufzeitfehler %1</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>Signal %1</translation>
    </message>
    <message>
        <source>runtime error %1 (%2)</source>
        <translation>Laufzeitfehler %1 (%2)</translation>
    </message>
    <message>
        <source>the program runs the code as it was at its start</source>
        <translation>das Programm läuft mit dem Code, wie er beim Start war</translation>
    </message>
    <message>
        <source>%1; the program runs the code as it was at its start</source>
        <translation>%1; das Programm läuft mit dem Code, wie er beim Start war</translation>
    </message>
    <message>
        <source>Paused at %1</source>
        <translation>Angehalten bei %1</translation>
    </message>
    <message>
        <source>Paused at %1: %2</source>
        <translation>Angehalten bei %1: %2</translation>
    </message>
    <message>
        <source>Running (Esc or Ctrl+F2 pauses it)</source>
        <translation>Läuft (Esc oder Strg+F2 hält es an)</translation>
    </message>
    <message>
        <source>The program waits for input: type it in its terminal window and press Enter</source>
        <translation>Das Programm wartet auf eine Eingabe: Tippe sie in seinem Terminalfenster ein und drücke Enter</translation>
    </message>
    <message>
        <source>The program runs on with the code as it was when it started: your changes count from its next start.</source>
        <translation>Das Programm läuft mit dem Code weiter, wie er beim Start war: Deine Änderungen gelten ab dem nächsten Start.</translation>
    </message>
</context>
<context>
    <name>DebugInspector</name>
    <message>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>(being read)</source>
        <translation>(wird gelesen)</translation>
    </message>
</context>
<context>
    <name>DebugPanel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>&amp;Add Watch</source>
        <translation>Über&amp;wachen</translation>
    </message>
    <message>
        <source>Remo&amp;ve</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Expression to watch</source>
        <translation>Ausdruck zum Überwachen</translation>
    </message>
    <message>
        <source>&amp;Variables</source>
        <translation>&amp;Variablen</translation>
    </message>
    <message>
        <source>&amp;Memory</source>
        <translation>Spei&amp;cher</translation>
    </message>
    <message>
        <source>Call Stack</source>
        <translation>Aufrufstapel</translation>
    </message>
    <message>
        <source>Watches</source>
        <translation>Überwachte Ausdrücke</translation>
    </message>
    <message>
        <source>Chosen in Memory</source>
        <translation>Im Speicher gewählt</translation>
    </message>
    <message>
        <source>Locals</source>
        <translation>Lokale Variablen</translation>
    </message>
    <message>
        <source>Locals of %1</source>
        <translation>Lokale Variablen von %1</translation>
    </message>
    <message>
        <source>Globals</source>
        <translation>Globale Variablen</translation>
    </message>
    <message>
        <source>(no source)</source>
        <translation>(kein Quelltext)</translation>
    </message>
    <message>
        <source>(read at the next pause)</source>
        <translation>(wird bei der nächsten Pause gelesen)</translation>
    </message>
</context>
<context>
    <name>DebugSession</name>
    <message>
        <source>The debugger (gdb) did not answer within %1 seconds and was ended.</source>
        <translation>Der Debugger (gdb) hat nicht innerhalb von %1 Sekunden geantwortet und wurde beendet.</translation>
    </message>
    <message>
        <source>Debugging stopped.</source>
        <translation>Debuggen beendet.</translation>
    </message>
    <message>
        <source>The debugger gdb is not installed. Install it with: sudo apt install gdb</source>
        <translation>Der Debugger gdb ist nicht installiert. Installiere ihn mit: sudo apt install gdb</translation>
    </message>
    <message>
        <source>The program %1 does not exist.</source>
        <translation>Das Programm %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>The input file %1 cannot be read.</source>
        <translation>Die Eingabedatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The program&apos;s terminal was closed.</source>
        <translation>Das Terminal des Programms wurde geschlossen.</translation>
    </message>
    <message>
        <source>gdb cannot load %1: %2</source>
        <translation>gdb kann %1 nicht laden: %2</translation>
    </message>
    <message>
        <source>The program could not be started: %1</source>
        <translation>Das Programm konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>No breakpoint at %1 line %2: %3</source>
        <translation>Kein Haltepunkt in %1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>The debugger ended (%1). The debugging session is over.</source>
        <translation>Der Debugger wurde beendet (%1). Das Debuggen ist vorbei.</translation>
    </message>
    <message>
        <source>Program ended with exit code %1.</source>
        <translation>Das Programm endete mit Exit-Code %1.</translation>
    </message>
</context>
<context>
    <name>DebugTerminal</name>
    <message>
        <source>The terminal for the program closed before it was ready.</source>
        <translation>Das Terminal für das Programm wurde geschlossen, bevor es bereit war.</translation>
    </message>
    <message>
        <source>The terminal for the program could not be started: %1</source>
        <translation>Das Terminal für das Programm konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>No terminal was found to show the program in: install xterm (sudo apt install xterm).</source>
        <translation>Es wurde kein Terminal gefunden, in dem das Programm laufen kann: Installiere xterm (sudo apt install xterm).</translation>
    </message>
    <message>
        <source>The helper korvane-tty was not found beside Korvane.</source>
        <translation>Das Hilfsprogramm korvane-tty wurde neben Korvane nicht gefunden.</translation>
    </message>
    <message>
        <source>The program&apos;s terminal could not be prepared: %1</source>
        <translation>Das Terminal des Programms konnte nicht vorbereitet werden: %1</translation>
    </message>
    <message>
        <source>%1 (debugging)</source>
        <translation>%1 (Debuggen)</translation>
    </message>
    <message>
        <source>%1 Press Enter to close.</source>
        <translation>%1 Drücke Enter zum Schließen.</translation>
    </message>
</context>
<context>
    <name>ExerciseFolder</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine normale Datei</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 is not an exercise: it holds no %2</source>
        <translation>%1 ist keine Aufgabe: Es gibt darin keine %2</translation>
    </message>
    <message>
        <source>%1 is too large for a statement (%2 bytes)</source>
        <translation>%1 ist zu groß für eine Aufgabenstellung (%2 Bytes)</translation>
    </message>
    <message>
        <source>%1 is not text in UTF-8</source>
        <translation>%1 ist kein Text in UTF-8</translation>
    </message>
    <message>
        <source>%1: %2; the defaults are used</source>
        <translation>%1: %2; die Standardwerte werden benutzt</translation>
    </message>
    <message>
        <source>%1: %2=%3 %4; %5 is used</source>
        <translation>%1: %2=%3 %4; %5 wird benutzt</translation>
    </message>
    <message>
        <source>is not a number of seconds above 0 and at most %1</source>
        <translation>ist keine Zahl von Sekunden über 0 und höchstens %1</translation>
    </message>
    <message>
        <source>is not one of lines, exact, numbers</source>
        <translation>ist keins von lines, exact, numbers</translation>
    </message>
    <message>
        <source>is not a number of 0 or more</source>
        <translation>ist keine Zahl ab 0</translation>
    </message>
    <message>
        <source>%1: the key %2 is unknown and not used (the keys are TimeLimit, Compare and Tolerance)</source>
        <translation>%1: der Schlüssel %2 ist unbekannt und wird nicht benutzt (die Schlüssel sind TimeLimit, Compare und Tolerance)</translation>
    </message>
    <message>
        <source>the case %1 is both in %2 and in %3: keep one of them</source>
        <translation>der Testfall %1 liegt in %2 und in %3: Behalte nur einen davon</translation>
    </message>
    <message>
        <source>%1 has no %2.out beside it: the expected output of that case is missing</source>
        <translation>neben %1 liegt keine %2.out: Die erwartete Ausgabe dieses Testfalls fehlt</translation>
    </message>
    <message>
        <source>%1 is larger than 1 MB, more than a program may print</source>
        <translation>%1 ist größer als 1 MB, mehr als ein Programm ausgeben darf</translation>
    </message>
    <message>
        <source>%1 holds no case: a case is a pair NAME.in and NAME.out, in the folder or in tests/</source>
        <translation>%1 enthält keinen Testfall: Ein Testfall ist ein Paar NAME.in und NAME.out, im Ordner oder in tests/</translation>
    </message>
    <message>
        <source>%1 holds no input: a case&apos;s input is a file NAME.in, in the folder or in tests/</source>
        <translation>%1 enthält keine Eingabe: Die Eingabe eines Testfalls ist eine Datei NAME.in, im Ordner oder in tests/</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>there is no folder %1</source>
        <translation>es gibt keinen Ordner %1</translation>
    </message>
</context>
<context>
    <name>GdbChannel</name>
    <message>
        <source>exit code %1</source>
        <translation>Exit-Code %1</translation>
    </message>
</context>
<context>
    <name>HelpLibrary</name>
    <message>
        <source>Page not found</source>
        <translation>Seite nicht gefunden</translation>
    </message>
    <message>
        <source>&lt;p&gt;The page %1 cannot be read.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Seite %1 kann nicht gelesen werden.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>The Free Pascal documentation is not installed</source>
        <translation>Die Free-Pascal-Dokumentation ist nicht installiert</translation>
    </message>
    <message>
        <source>&lt;p&gt;Help shows pages of the Free Pascal documentation, which is not installed on this computer (it was looked for in %1).&lt;/p&gt;&lt;p&gt;Install the package &lt;b&gt;%2&lt;/b&gt;, for example with &lt;tt&gt;sudo apt install %2&lt;/tt&gt;, and press F1 again.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Hilfe zeigt Seiten der Free-Pascal-Dokumentation, die auf diesem Computer nicht installiert ist (gesucht wurde in %1).&lt;/p&gt;&lt;p&gt;Installiere das Paket &lt;b&gt;%2&lt;/b&gt;, zum Beispiel mit &lt;tt&gt;sudo apt install %2&lt;/tt&gt;, und drücke dann noch einmal F1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The Free Pascal documentation has no page for %1.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Free-Pascal-Dokumentation hat keine Seite zu %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Did you mean:&lt;/p&gt;&lt;ul&gt;</source>
        <translation>&lt;p&gt;Meinst du:&lt;/p&gt;&lt;ul&gt;</translation>
    </message>
    <message>
        <source>No help for &quot;%1&quot;</source>
        <translation>Keine Hilfe zu „%1“</translation>
    </message>
    <message>
        <source>an empty word: put the cursor on a word first</source>
        <translation>ein leeres Wort: Setze den Cursor zuerst auf ein Wort</translation>
    </message>
    <message>
        <source>%1 is declared in the unit %2, which this program does not use: add %2 to its uses clause (uses %2;).</source>
        <translation>%1 ist in der Unit %2 deklariert, die dieses Programm nicht benutzt: Füge %2 zu seiner uses-Klausel hinzu (uses %2;).</translation>
    </message>
    <message>
        <source>%1: declared in your own code</source>
        <translation>%1: in deinem eigenen Code deklariert</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 is not part of Free Pascal: it is declared in %2:&lt;/p&gt;&lt;pre&gt;%3&lt;/pre&gt;</source>
        <translation>&lt;p&gt;%1 gehört nicht zu Free Pascal: Es ist in %2 deklariert:&lt;/p&gt;&lt;pre&gt;%3&lt;/pre&gt;</translation>
    </message>
    <message>
        <source>No help for this message</source>
        <translation>Keine Hilfe zu dieser Meldung</translation>
    </message>
    <message>
        <source>&lt;p&gt;The user&apos;s guide of Free Pascal has no entry for the message&lt;/p&gt;&lt;pre&gt;%1&lt;/pre&gt;</source>
        <translation>&lt;p&gt;Das Benutzerhandbuch von Free Pascal hat keinen Eintrag zur Meldung&lt;/p&gt;&lt;pre&gt;%1&lt;/pre&gt;</translation>
    </message>
</context>
<context>
    <name>HelpMessages</name>
    <message>
        <source>From the user&apos;s guide of Free Pascal, appendix &quot;Compiler messages&quot;; arg1, arg2 stand for the names the compiler puts in.</source>
        <translation>Aus dem Benutzerhandbuch von Free Pascal, Anhang „Compiler messages“; arg1, arg2 stehen für die Namen, die der Compiler einsetzt.</translation>
    </message>
</context>
<context>
    <name>HelpPane</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Search the reference</source>
        <translation>In der Referenz suchen</translation>
    </message>
    <message>
        <source>your program, line %1</source>
        <translation>dein Programm, Zeile %1</translation>
    </message>
    <message>
        <source>your unit %1, line %2</source>
        <translation>deine Unit %1, Zeile %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;Press F1 on a word of your program, or on a compiler message, to read what it means here.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Drücke F1 auf einem Wort deines Programms oder auf einer Meldung des Compilers, um hier zu lesen, was es bedeutet.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>parameter %1</source>
        <translation>Parameter %1</translation>
    </message>
</context>
<context>
    <name>MemoryView</name>
    <message>
        <source>No pointer variables at this pause.</source>
        <translation>Bei dieser Pause gibt es keine Zeigervariablen.</translation>
    </message>
    <message>
        <source>...more</source>
        <translation>… mehr</translation>
    </message>
</context>
<context>
    <name>ValueTree</name>
    <message>
        <source>Korvane cannot read the watch from &quot;%1&quot; on</source>
        <translation>Korvane kann den Ausdruck ab „%1“ nicht lesen</translation>
    </message>
    <message>
        <source>%1 cannot be computed with (it is %2)</source>
        <translation>mit %1 lässt sich nicht rechnen (sein Typ ist %2)</translation>
    </message>
    <message>
        <source>%1 is not an ordinal value</source>
        <translation>%1 ist kein ordinaler Wert</translation>
    </message>
    <message>
        <source>a %1 is missing in the watch</source>
        <translation>im Ausdruck fehlt ein %1</translation>
    </message>
    <message>
        <source>not needs a Boolean or an integer</source>
        <translation>not braucht einen Boolean-Wert oder eine ganze Zahl</translation>
    </message>
    <message>
        <source>a ] is missing in the watch</source>
        <translation>im Ausdruck fehlt eine ]</translation>
    </message>
    <message>
        <source>there is no variable called %1 here: did you mean %2?</source>
        <translation>hier gibt es keine Variable namens %1: Meinst du %2?</translation>
    </message>
    <message>
        <source>there is no variable called %1 here</source>
        <translation>hier gibt es keine Variable namens %1</translation>
    </message>
    <message>
        <source>%1 needs a variable</source>
        <translation>%1 braucht eine Variable</translation>
    </message>
    <message>
        <source>%1 is nil: it has no fields</source>
        <translation>%1 ist nil: Da gibt es keine Felder</translation>
    </message>
    <message>
        <source>%1 is a pointer: write %2^.%3</source>
        <translation>%1 ist ein Zeiger: Schreibe %2^.%3</translation>
    </message>
    <message>
        <source>%1 has no fields</source>
        <translation>%1 hat keine Felder</translation>
    </message>
    <message>
        <source>%1 has no field called %2</source>
        <translation>%1 hat kein Feld namens %2</translation>
    </message>
    <message>
        <source>index %1 is outside 1..%2 of %3</source>
        <translation>Index %1 liegt außerhalb von 1..%2 bei %3</translation>
    </message>
    <message>
        <source>index %1 is outside 0..%2 of %3</source>
        <translation>Index %1 liegt außerhalb von 0..%2 bei %3</translation>
    </message>
    <message>
        <source>index %1 is outside %2..%3 of %4</source>
        <translation>Index %1 liegt außerhalb von %2..%3 bei %4</translation>
    </message>
    <message>
        <source>%1 is a pointer: write %2^[...]</source>
        <translation>%1 ist ein Zeiger: Schreibe %2^[...]</translation>
    </message>
    <message>
        <source>%1 cannot be indexed</source>
        <translation>%1 lässt sich nicht mit [ ] indizieren</translation>
    </message>
    <message>
        <source>%1 is not a pointer</source>
        <translation>%1 ist kein Zeiger</translation>
    </message>
    <message>
        <source>%1 is nil: it points nowhere</source>
        <translation>%1 ist nil: Der Zeiger zeigt nirgendwohin</translation>
    </message>
    <message>
        <source>in needs a set on its right</source>
        <translation>in braucht rechts eine Menge</translation>
    </message>
    <message>
        <source>sets are compared with =, &lt;&gt;, &lt;= and &gt;=</source>
        <translation>Mengen vergleicht man mit =, &lt;&gt;, &lt;= und &gt;=</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be compared</source>
        <translation>%1 und %2 lassen sich nicht vergleichen</translation>
    </message>
    <message>
        <source>%1 cannot be worked out with %2 and %3</source>
        <translation>%1 lässt sich nicht auf %2 und %3 anwenden</translation>
    </message>
    <message>
        <source>%1 needs whole numbers</source>
        <translation>%1 braucht ganze Zahlen</translation>
    </message>
    <message>
        <source>division by zero</source>
        <translation>Division durch null</translation>
    </message>
    <message>
        <source>%1 takes one value</source>
        <translation>%1 nimmt genau einen Wert</translation>
    </message>
    <message>
        <source>length needs a string or an array</source>
        <translation>length braucht einen String oder ein Array</translation>
    </message>
    <message>
        <source>%1 needs an array, a string or an ordinal variable</source>
        <translation>%1 braucht ein Array, einen String oder eine Variable eines ordinalen Typs</translation>
    </message>
    <message>
        <source>chr needs a whole number</source>
        <translation>chr braucht eine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 has no successor</source>
        <translation>%1 hat keinen Nachfolger</translation>
    </message>
    <message>
        <source>%1 has no predecessor</source>
        <translation>%1 hat keinen Vorgänger</translation>
    </message>
    <message>
        <source>sizeof needs a variable</source>
        <translation>sizeof braucht eine Variable</translation>
    </message>
    <message>
        <source>abs needs a number</source>
        <translation>abs braucht eine Zahl</translation>
    </message>
    <message>
        <source>odd needs a whole number</source>
        <translation>odd braucht eine ganze Zahl</translation>
    </message>
    <message>
        <source>upcase needs a character or a string</source>
        <translation>upcase braucht ein Zeichen oder einen String</translation>
    </message>
    <message>
        <source>the watch ends before it is complete</source>
        <translation>der Ausdruck endet, bevor er vollständig ist</translation>
    </message>
</context>
<context>
    <name>Verdict</name>
    <message>
        <source>passed</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>falsch</translation>
    </message>
    <message>
        <source>runtime error</source>
        <translation>Laufzeitfehler</translation>
    </message>
    <message>
        <source>time limit</source>
        <translation>Zeitlimit</translation>
    </message>
    <message>
        <source>compile error</source>
        <translation>Kompilierfehler</translation>
    </message>
</context>
<context>
    <name>VerdictRules</name>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>line ends</source>
        <translation>Zeilenenden</translation>
    </message>
    <message>
        <source>The lines are right, but their ends differ (CR LF against LF, or a line break at the very end), and this exercise compares the output exactly.</source>
        <translation>Die Zeilen stimmen, aber ihre Enden unterscheiden sich (CR LF statt LF oder ein Zeilenumbruch ganz am Ende), und diese Aufgabe vergleicht die Ausgabe genau.</translation>
    </message>
    <message>
        <source>line %1: expected %2, your program wrote %3: the spaces at the end differ, and this exercise compares the output exactly.</source>
        <translation>Zeile %1: erwartet %2, dein Programm schrieb %3: Die Leerzeichen am Ende unterscheiden sich, und diese Aufgabe vergleicht die Ausgabe genau.</translation>
    </message>
    <message>
        <source>line %1: expected %2, but your program&apos;s output ended before it.</source>
        <translation>Zeile %1: erwartet %2, aber die Ausgabe deines Programms endete vorher.</translation>
    </message>
    <message>
        <source>line %1: your program wrote %2 after all that was expected.</source>
        <translation>Zeile %1: Dein Programm schrieb %2 nach allem, was erwartet war.</translation>
    </message>
    <message>
        <source>line %1: expected the number %2, your program wrote %3 (they may differ by %4 at most).</source>
        <translation>Zeile %1: erwartet die Zahl %2, dein Programm schrieb %3 (sie dürfen sich um höchstens %4 unterscheiden).</translation>
    </message>
    <message>
        <source>line %1: expected %2, your program wrote %3</source>
        <translation>Zeile %1: erwartet %2, dein Programm schrieb %3</translation>
    </message>
    <message>
        <source>runtime error %1</source>
        <translation>Laufzeitfehler %1</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, Zeile %2</translation>
    </message>
    <message>
        <source>Runtime error %1 (%2) at line %3 of %4.</source>
        <translation>Laufzeitfehler %1 (%2) in Zeile %3 von %4.</translation>
    </message>
    <message>
        <source>Runtime error %1 (%2).</source>
        <translation>Laufzeitfehler %1 (%2).</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>Signal %1</translation>
    </message>
    <message>
        <source>Your program was ended by signal %1 (%2).</source>
        <translation>Dein Programm wurde durch Signal %1 (%2) beendet.</translation>
    </message>
    <message>
        <source>exit code %1</source>
        <translation>Exit-Code %1</translation>
    </message>
    <message>
        <source>Your program ended with exit code %1; a program that ends normally gives 0 (does it call Halt?).</source>
        <translation>Dein Programm endete mit Exit-Code %1; ein Programm, das normal endet, gibt 0 zurück (ruft es Halt auf?).</translation>
    </message>
    <message>
        <source>cannot start: %1</source>
        <translation>startet nicht: %1</translation>
    </message>
    <message>
        <source>Your program could not be started: %1.</source>
        <translation>Dein Programm konnte nicht gestartet werden: %1.</translation>
    </message>
    <message>
        <source>took longer than %1: an endless loop?</source>
        <translation>dauerte länger als %1: eine Endlosschleife?</translation>
    </message>
    <message>
        <source>printed more than 1 MB</source>
        <translation>mehr als 1 MB ausgegeben</translation>
    </message>
    <message>
        <source>Your program printed more than 1 MB and was stopped there: an endless loop that prints?</source>
        <translation>Dein Programm hat mehr als 1 MB ausgegeben und wurde dort angehalten: eine Endlosschleife, die etwas ausgibt?</translation>
    </message>
    <message>
        <source>Your program wrote the expected output.</source>
        <translation>Dein Programm hat die erwartete Ausgabe geschrieben.</translation>
    </message>
    <message>
        <source>Your program does not compile: %1</source>
        <translation>Dein Programm lässt sich nicht kompilieren: %1</translation>
    </message>
</context>
</TS>
