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
