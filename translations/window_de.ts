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
        <translation>Ü&amp;berlaufprüfung (-Co)</translation>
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
        <translation>Wenn Ihnen dieser kleine Editor nützt, ist das ein guter Grund für eine Spende.</translation>
    </message>
    <message>
        <source>Your gratitude and finance help will motivate me to continue this project development.</source>
        <translation>Ihr Dank und Ihre finanzielle Hilfe spornen uns an, das Projekt weiterzuentwickeln.</translation>
    </message>
    <message>
        <source>Thank you for your</source>
        <translation>Danke für Ihre</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>(%n more)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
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
        <translation>&amp;Einrückung...</translation>
    </message>
    <message>
        <source>&amp;Banner in Opened Files</source>
        <translation>&amp;Kopfzeilen in geöffneten Dateien</translation>
    </message>
</context>
</TS>
