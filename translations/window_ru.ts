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
        <translation>Если этот редактор тебе полезен — это хороший повод его поддержать.</translation>
    </message>
    <message>
        <source>Your gratitude and finance help will motivate me to continue this project development.</source>
        <translation>Твоя благодарность и помощь придают нам сил развивать проект дальше.</translation>
    </message>
    <message>
        <source>Thank you for your</source>
        <translation>Спасибо за твою</translation>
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
        <translation>%1 - шаблон: %2</translation>
    </message>
    <message numerus="yes">
        <source>(%n more)</source>
        <translation>
            <numerusform>(ещё %n)</numerusform>
            <numerusform>(ещё %n)</numerusform>
            <numerusform>(ещё %n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Highlighter</name>
    <message>
        <source>C++ files</source>
        <translation>Файлы C++</translation>
    </message>
    <message>
        <source>Pascal Files</source>
        <translation>Файлы Pascal</translation>
    </message>
    <message>
        <source>SQL files</source>
        <translation>Файлы SQL</translation>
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
        <translation>Чтобы закрыть окно, щёлкни по фону</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>larger than %1 KB</source>
        <translation>больше %1 КБ</translation>
    </message>
    <message>
        <source>%1 was not read (%2)</source>
        <translation>%1 не прочитан (%2)</translation>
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
    <message>
        <source>Settings not saved to %1: %2</source>
        <translation>Настройки не сохранены в %1: %2</translation>
    </message>
    <message>
        <source>Double click to open/close mesages window</source>
        <translation>Двойной щелчок открывает или закрывает окно сообщений</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>Close All Fi&amp;les</source>
        <translation>Закрыть &amp;все</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Строка состояния</translation>
    </message>
    <message>
        <source>&amp;Message Window</source>
        <translation>О&amp;кно сообщений</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Recent Files</source>
        <translation>&amp;Недавние файлы</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>П&amp;рограмма</translation>
    </message>
    <message>
        <source>P&amp;arameters...</source>
        <translation>П&amp;араметры…</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>&amp;Debug</source>
        <translation>&amp;Отладка</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;License</source>
        <translation>&amp;Лицензия</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Project %1: main program %2</source>
        <translation>Проект %1: главная программа %2</translation>
    </message>
    <message>
        <source>Project %1: main program %2 (left out, with macros Korvane does not know: %3)</source>
        <translation>Проект %1: главная программа %2 (пропущены пути с макросами, которых Korvane не знает: %3)</translation>
    </message>
    <message>
        <source>No source code is now edited</source>
        <translation>Сейчас не открыт ни один исходный текст</translation>
    </message>
    <message>
        <source> Ln: %1  Col:%2</source>
        <translation> Стр: %1  Стлб:%2</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Изменён</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;, and another program has changed the file since.</source>
        <translation>Korvane был остановлен во время сохранения «%1», и с тех пор другая программа изменила этот файл.</translation>
    </message>
    <message>
        <source>Keep the other program&apos;s text, complete Korvane&apos;s save over it, or keep both (Korvane&apos;s text goes into a file beside it)?</source>
        <translation>Оставить текст другой программы, завершить сохранение Korvane поверх него или оставить оба (текст Korvane попадёт в файл рядом)?</translation>
    </message>
    <message>
        <source>Keep the Other Text</source>
        <translation>Оставить другой текст</translation>
    </message>
    <message>
        <source>Complete the Save</source>
        <translation>Завершить сохранение</translation>
    </message>
    <message>
        <source>Keep Both</source>
        <translation>Оставить оба</translation>
    </message>
    <message>
        <source>Damaged recovery copy skipped: %1</source>
        <translation>Повреждённая резервная копия пропущена: %1</translation>
    </message>
    <message>
        <source>Recovery copy larger than %1 MB skipped: %2</source>
        <translation>Резервная копия больше %1 МБ пропущена: %2</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Help on the &amp;Word</source>
        <translation>&amp;Справка по слову</translation>
    </message>
    <message>
        <source>Free Pascal &amp;Reference</source>
        <translation>Спра&amp;вочник Free Pascal</translation>
    </message>
    <message>
        <source>%1 no longer exists. Remove it from the recent files?</source>
        <translation>Файла %1 больше нет. Убрать его из недавних файлов?</translation>
    </message>
    <message>
        <source>Settings file &quot;%1&quot; ignored: %2.</source>
        <translation>Файл настроек «%1» пропущен: %2.</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>не удаётся создать папку %1</translation>
    </message>
</context>
<context>
    <name>OsError</name>
    <message>
        <source>System Error. Code: %1. %2</source>
        <translation>Системная ошибка. Код: %1. %2</translation>
    </message>
</context>
<context>
    <name>PageSwitchCommands</name>
    <message>
        <source>Ne&amp;xt Page</source>
        <translation>С&amp;ледующая вкладка</translation>
    </message>
    <message>
        <source>Pre&amp;vious Page</source>
        <translation>&amp;Предыдущая вкладка</translation>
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
        <translation>&amp;Отступы…</translation>
    </message>
    <message>
        <source>&amp;Banner in Opened Files</source>
        <translation>&amp;Заголовок в открытых файлах</translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <source>Cannot create folder &quot;%1&quot;</source>
        <translation>Не удаётся создать папку «%1»</translation>
    </message>
    <message>
        <source>Cannot open folder &quot;%1&quot;. %2</source>
        <translation>Не удаётся открыть папку «%1». %2</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is not yours alone: it must be your own folder (not a link), with mode 0700</source>
        <translation>Папка «%1» принадлежит не только тебе: это должна быть твоя собственная папка (не ссылка) с правами 0700</translation>
    </message>
</context>
<context>
    <name>ProgramCommands</name>
    <message>
        <source>Compiler &amp;Settings...</source>
        <translation>&amp;Настройки компилятора…</translation>
    </message>
    <message>
        <source>Set as &amp;Main Program</source>
        <translation>Сделать &amp;главной программой</translation>
    </message>
    <message>
        <source>C&amp;lear Main Program</source>
        <translation>С&amp;бросить главную программу</translation>
    </message>
    <message>
        <source>%1 is no program: choose the page of the program that uses it</source>
        <translation>%1 — не программа: выбери вкладку программы, которая его использует</translation>
    </message>
    <message>
        <source>Main program: %1</source>
        <translation>Главная программа: %1</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Recover unsaved pages</source>
        <translation>Восстановить несохранённые вкладки</translation>
    </message>
    <message>
        <source>Korvane ended without saving these pages. Their unsaved text was kept.</source>
        <translation>Korvane завершился, не сохранив эти вкладки. Их несохранённый текст не потерян.</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Вкладка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Последнее изменение</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Безымянный</translation>
    </message>
    <message>
        <source>Kept in %1</source>
        <translation>Хранится в %1</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 байт</translation>
    </message>
    <message>
        <source>The file has changed on disk since</source>
        <translation>С тех пор файл на диске изменился</translation>
    </message>
    <message>
        <source>Not checked: you may not write this file</source>
        <translation>Не отмечено: у тебя нет права записи в этот файл</translation>
    </message>
    <message>
        <source>Restore checked</source>
        <translation>Восстановить отмеченные</translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation>Отбросить все</translation>
    </message>
    <message>
        <source>Decide later</source>
        <translation>Решить позже</translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln байт</numerusform>
            <numerusform>%Ln байта</numerusform>
            <numerusform>%Ln байт</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>It is a link of another user&apos;s in a shared folder</source>
        <translation>Это ссылка другого пользователя в общей папке</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Это не обычный файл</translation>
    </message>
</context>
<context>
    <name>SaveJournal</name>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; the save cannot be completed now (%2). It is tried again the next time Korvane starts or opens the file.</source>
        <translation>Korvane был остановлен во время сохранения «%1»; сейчас завершить сохранение нельзя (%2). Korvane попробует снова при следующем запуске или открытии файла.</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; the file has been replaced or removed since, so the save was not completed.</source>
        <translation>Korvane был остановлен во время сохранения «%1»; с тех пор файл заменён или удалён, поэтому сохранение не завершено.</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; another program has changed the file since, and its text was kept.</source>
        <translation>Korvane был остановлен во время сохранения «%1»; с тех пор другая программа изменила файл, и её текст оставлен.</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;, and another program has changed the file since; the text Korvane was saving cannot be written beside it now (%2). It is tried again the next time Korvane starts or opens the file.</source>
        <translation>Korvane был остановлен во время сохранения «%1», и с тех пор другая программа изменила файл; текст, который сохранял Korvane, сейчас нельзя записать рядом (%2). Korvane попробует снова при следующем запуске или открытии файла.</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; another program has changed the file since, and its text was kept. The text Korvane was saving is in &quot;%2&quot;.</source>
        <translation>Korvane был остановлен во время сохранения «%1»; с тех пор другая программа изменила файл, и её текст оставлен. Текст, который сохранял Korvane, лежит в «%2».</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;; the save has now been completed.</source>
        <translation>Korvane был остановлен во время сохранения «%1»; теперь сохранение завершено.</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Это не обычный файл</translation>
    </message>
    <message>
        <source>The file is rewritten in place, and the journal that keeps it whole meanwhile cannot be written: %1</source>
        <translation>Файл перезаписывается на месте, а журнал, который тем временем бережёт его целым, записать нельзя: %1</translation>
    </message>
    <message>
        <source>%1; the old content could not be put back either (%2), the new one is written the next time Korvane starts</source>
        <translation>%1; вернуть старое содержимое тоже не удалось (%2), новое будет записано при следующем запуске Korvane</translation>
    </message>
    <message>
        <source>Korvane was stopped while it saved &quot;%1&quot;, and the record of that save is damaged: the file was left as it is.</source>
        <translation>Korvane был остановлен во время сохранения «%1», и запись об этом сохранении повреждена: файл оставлен как есть.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удаётся открыть файл «%1». %2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too large to edit (%2 MB; the limit is %3 MB).</source>
        <translation>Файл «%1» слишком велик для редактирования (%2 МБ; предел — %3 МБ).</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Не удаётся прочитать файл «%1». %2</translation>
    </message>
    <message>
        <source>The text holds characters that Latin-1 cannot store</source>
        <translation>В тексте есть символы, которые нельзя сохранить в Latin-1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The settings (window placement, recent files) could not be saved anywhere.

%1</source>
        <translation>Настройки (положение окна, недавние файлы) не удалось никуда сохранить.

%1</translation>
    </message>
</context>
</TS>
