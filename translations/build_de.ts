<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CompileJob</name>
    <message>
        <source>Compilation stopped by user</source>
        <translation>Kompilieren vom Benutzer abgebrochen</translation>
    </message>
    <message>
        <source>Executing %1</source>
        <translation>Ausführen: %1</translation>
    </message>
    <message>
        <source>Compilation completed successfully: %1</source>
        <translation>Kompilieren erfolgreich beendet: %1</translation>
    </message>
    <message>
        <source>Compilation completed successfully</source>
        <translation>Kompilieren erfolgreich beendet</translation>
    </message>
    <message>
        <source>Compilation failed: %1</source>
        <translation>Kompilieren fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>LazarusProject</name>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1 (Zeile %2)</translation>
    </message>
    <message>
        <source>The project file %1 cannot be read.</source>
        <translation>Die Projektdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The project file %1 is not a Lazarus project: %2</source>
        <translation>Die Projektdatei %1 ist kein Lazarus-Projekt: %2</translation>
    </message>
    <message>
        <source>The project file %1 names no main source.</source>
        <translation>Die Projektdatei %1 nennt kein Hauptprogramm.</translation>
    </message>
</context>
<context>
    <name>ParametersDialog</name>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>none: the program reads the keyboard</source>
        <translation>keine: das Programm liest von der Tastatur</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>&amp;Command line:</source>
        <translation>&amp;Befehlszeile:</translation>
    </message>
    <message>
        <source>&amp;Input from file:</source>
        <translation>&amp;Eingabe aus Datei:</translation>
    </message>
    <message>
        <source>Run and Debug start the program with these until the page closes.</source>
        <translation>Ausführen und Debuggen starten das Programm damit, bis die Seite geschlossen wird.</translation>
    </message>
    <message>
        <source>This command line cannot be used: %1.</source>
        <translation>Diese Befehlszeile geht so nicht: %1.</translation>
    </message>
    <message>
        <source>The program gets no arguments.</source>
        <translation>Das Programm bekommt keine Argumente.</translation>
    </message>
    <message>
        <source>The program gets 1 argument: %1</source>
        <translation>Das Programm bekommt 1 Argument: %1</translation>
    </message>
    <message numerus="yes">
        <source>The program gets %n arguments: %1</source>
        <translation>
            <numerusform>Das Programm bekommt %n Argument: %1</numerusform>
            <numerusform>Das Programm bekommt %n Argumente: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The input file %1 cannot be read.</source>
        <translation>Die Eingabedatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Input for the program</source>
        <translation>Eingabe für das Programm</translation>
    </message>
    <message>
        <source>a &apos; is not closed</source>
        <translation>ein &apos; ist nicht geschlossen</translation>
    </message>
    <message>
        <source>a &quot; is not closed</source>
        <translation>ein &quot; ist nicht geschlossen</translation>
    </message>
</context>
<context>
    <name>RunJob</name>
    <message>
        <source>Execute test ..., pleae wait</source>
        <translation>Programm wird gestartet … bitte warten</translation>
    </message>
    <message>
        <source>%1  can not be execute, sorry</source>
        <translation>%1 kann leider nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>%1  running (no terminal was found)</source>
        <translation>%1  läuft (kein Terminal gefunden)</translation>
    </message>
    <message>
        <source>%1  running (korvane-run was not found)</source>
        <translation>%1  läuft (korvane-run nicht gefunden)</translation>
    </message>
    <message>
        <source>%1  running</source>
        <translation>%1  läuft</translation>
    </message>
    <message>
        <source>Cannot start %1: a source file without an extension builds no program of another name</source>
        <translation>%1 kann nicht gestartet werden: aus einer Quelldatei ohne Endung entsteht kein Programm mit anderem Namen</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Runtime error %1%2, at line %3 of %4</source>
        <translation>Laufzeitfehler %1%2, in Zeile %3 von %4</translation>
    </message>
    <message>
        <source>Runtime error %1%2</source>
        <translation>Laufzeitfehler %1%2</translation>
    </message>
</context>
</TS>
