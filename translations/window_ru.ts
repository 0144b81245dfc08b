<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AboutWindow</name>
    <message>
        <source>The application uses some of the solutions inspired by the Free Software released</source>
        <translation>Программа использует идеи свободных программ, выпущенных</translation>
    </message>
    <message>
        <source>under the terms of the GNU/GPL/MPL General Public Licenses:</source>
        <translation>на условиях лицензий GNU/GPL/MPL:</translation>
    </message>
    <message>
        <source>donation</source>
        <translation>Помочь</translation>
    </message>
    <message>
        <source>Copyright (C) %1 the Korvane developers</source>
        <translation>Copyright (C) %1 разработчики Korvane</translation>
    </message>
    <message>
        <source>Donations are handled by a secure outside payment service.</source>
        <translation>Пожертвования принимает надёжный внешний платёжный сервис.</translation>
    </message>
</context>
<context>
    <name>CompilerSettingsDialog</name>
    <message>
        <source>The compiler&apos;s default</source>
        <translation>По умолчанию компилятора</translation>
    </message>
    <message>
        <source>The compiler&apos;s own default mode (fpc, unless its configuration says otherwise).</source>
        <translation>Режим, который компилятор выбирает сам (fpc, если в его настройках не указано другое).</translation>
    </message>
    <message>
        <source>Free Pascal&apos;s dialect: Integer has 16 bits, no classes or exceptions.</source>
        <translation>Диалект Free Pascal: Integer занимает 16 бит, классов и исключений нет.</translation>
    </message>
    <message>
        <source>Object Pascal: classes, exceptions (try), Result in functions; Integer has 32 bits.</source>
        <translation>Object Pascal: классы, исключения (try), Result в функциях; Integer занимает 32 бита.</translation>
    </message>
    <message>
        <source>Delphi 7 compatibility: classes, exceptions; Integer has 32 bits.</source>
        <translation>Совместимость с Delphi 7: классы, исключения; Integer занимает 32 бита.</translation>
    </message>
    <message>
        <source>Turbo Pascal 7 compatibility, for older textbooks.</source>
        <translation>Совместимость с Turbo Pascal 7 — для старых учебников.</translation>
    </message>
    <message>
        <source>Compiler Settings</source>
        <translation>Настройки компилятора</translation>
    </message>
    <message>
        <source>Checks while the program runs</source>
        <translation>Проверки во время работы программы</translation>
    </message>
    <message>
        <source>&amp;Range checks (-Cr)</source>
        <translation>Проверка &amp;диапазонов (-Cr)</translation>
    </message>
    <message>
        <source>Stops at an array index or a value outside its type&apos;s range.</source>
        <translation>Останавливает программу, если индекс массива или значение выходит за границы своего типа.</translation>
    </message>
    <message>
        <source>&amp;Overflow checks (-Co)</source>
        <translation>Проверка &amp;переполнения (-Co)</translation>
    </message>
    <message>
        <source>Stops when a calculation&apos;s result does not fit in its integer type.</source>
        <translation>Останавливает программу, если результат вычисления не помещается в свой целый тип.</translation>
    </message>
    <message>
        <source>&amp;Stack checks (-Ct)</source>
        <translation>Проверка &amp;стека (-Ct)</translation>
    </message>
    <message>
        <source>Stops when recursion goes too deep, before the stack overflows.</source>
        <translation>Останавливает слишком глубокую рекурсию, пока стек не переполнился.</translation>
    </message>
    <message>
        <source>&amp;I/O checks (-Ci)</source>
        <translation>Проверка &amp;ввода-вывода (-Ci)</translation>
    </message>
    <message>
        <source>Stops at a failed file operation or a ReadLn that gets no number.</source>
        <translation>Останавливает программу при ошибке работы с файлом или если ReadLn не получил число.</translation>
    </message>
    <message>
        <source>for example -Sa -vw</source>
        <translation>например, -Sa -vw</translation>
    </message>
    <message>
        <source>&amp;Mode:</source>
        <translation>&amp;Режим:</translation>
    </message>
    <message>
        <source>&amp;Extra options:</source>
        <translation>Дополнительные &amp;ключи:</translation>
    </message>
    <message>
        <source>Passed to the compiler as they stand, after the ones above.</source>
        <translation>Передаются компилятору как есть, после настроек выше.</translation>
    </message>
    <message>
        <source>A {$mode ...} or {$R-} line in a program still wins over these settings.</source>
        <translation>Строка {$mode ...} или {$R-} в самой программе по-прежнему важнее этих настроек.</translation>
    </message>
</context>
<context>
    <name>DonationWindow</name>
    <message>
        <source>If you think this little editor is useful to you, then it&apos;s a good reason to do a donation.</source>
        <translation>Если этот редактор вам полезен — это хороший повод его поддержать.</translation>
    </message>
    <message>
        <source>Your gratitude and finance help will motivate me to continue this project development.</source>
        <translation>Ваша благодарность и помощь придают нам сил развивать проект дальше.</translation>
    </message>
    <message>
        <source>Thank you for your</source>
        <translation>Спасибо за вашу</translation>
    </message>
    <message>
        <source>donation</source>
        <translation>помощь</translation>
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
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IndentationDialog</name>
    <message>
        <source>Indent with &amp;tab characters</source>
        <translation>Отступ символами &amp;табуляции</translation>
    </message>
    <message>
        <source>Indentation</source>
        <translation>Отступы</translation>
    </message>
    <message>
        <source> columns</source>
        <translation> симв.</translation>
    </message>
    <message>
        <source>Indent &amp;width:</source>
        <translation>&amp;Ширина отступа:</translation>
    </message>
    <message>
        <source>Tab and Shift+Tab indent and unindent the line, or every line of a selection, by one step. Tab characters show this wide.</source>
        <translation>Tab сдвигает строку (или все выделенные строки) на один шаг вправо, Shift+Tab — обратно влево. Символ табуляции показывается такой же ширины.</translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>Aby zamknąć to okno kliknij na tło</source>
        <translation>Чтобы закрыть окно, щёлкните по фону</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>As the &amp;System</source>
        <translation>Как в &amp;системе</translation>
    </message>
    <message>
        <source>The language could not be stored in %1: %2</source>
        <translation>Не удалось сохранить язык в %1: %2</translation>
    </message>
    <message>
        <source>The new language is used from the next start of Korvane.</source>
        <translation>Новый язык включится при следующем запуске Korvane.</translation>
    </message>
</context>
<context>
    <name>PreferenceCommands</name>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Увеличить</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>У&amp;меньшить</translation>
    </message>
    <message>
        <source>&amp;Normal Size</source>
        <translation>&amp;Обычный размер</translation>
    </message>
    <message>
        <source>&amp;Indentation...</source>
        <translation>&amp;Отступы...</translation>
    </message>
    <message>
        <source>&amp;Banner in Opened Files</source>
        <translation>&amp;Заголовок в открытых файлах</translation>
    </message>
</context>
</TS>
