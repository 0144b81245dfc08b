<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>DebugInspector</name>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpLibrary</name>
    <message>
        <source>Page not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The page %1 cannot be read.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Free Pascal documentation is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Help shows pages of the Free Pascal documentation, which is not installed on this computer (it was looked for in %1).&lt;/p&gt;&lt;p&gt;Install the package &lt;b&gt;%2&lt;/b&gt;, for example with &lt;tt&gt;sudo apt install %2&lt;/tt&gt;, and press F1 again.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The Free Pascal documentation has no page for %1.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Did you mean:&lt;/p&gt;&lt;ul&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No help for &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an empty word: put the cursor on a word first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is declared in the unit %2, which this program does not use: add %2 to its uses clause (uses %2;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: declared in your own code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 is not part of Free Pascal: it is declared in %2:&lt;/p&gt;&lt;pre&gt;%3&lt;/pre&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No help for this message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The user&apos;s guide of Free Pascal has no entry for the message&lt;/p&gt;&lt;pre&gt;%1&lt;/pre&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpMessages</name>
    <message>
        <source>From the user&apos;s guide of Free Pascal, appendix &quot;Compiler messages&quot;; arg1, arg2 stand for the names the compiler puts in.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpPane</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search the reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>your program, line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>your unit %1, line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Press F1 on a word of your program, or on a compiler message, to read what it means here.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MemoryView</name>
    <message>
        <source>No pointer variables at this pause.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...more</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
