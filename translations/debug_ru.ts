<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>CheckCompiler</name>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>line %1 of %2: %3</source>
        <translation>строка %1 файла %2: %3</translation>
    </message>
    <message>
        <source>the compiler ended with exit code %1</source>
        <translation>компилятор завершился с кодом %1</translation>
    </message>
</context>
<context>
    <name>CheckController</name>
    <message>
        <source>Choose Exercise</source>
        <translation>Выбор задания</translation>
    </message>
    <message>
        <source>%1 is not an exercise: an exercise folder holds exercise.txt (the statement) and its cases, NAME.in and NAME.out.</source>
        <translation>%1 — не задание: в папке задания лежат exercise.txt (условие) и тесты, NAME.in и NAME.out.</translation>
    </message>
    <message>
        <source>Exercise: %1</source>
        <translation>Задание: %1</translation>
    </message>
    <message>
        <source>The exercise cannot be used: %1.</source>
        <translation>Это задание нельзя использовать: %1.</translation>
    </message>
    <message>
        <source>The exercise cannot be used</source>
        <translation>Это задание нельзя использовать</translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 expected outputs exist already (%2). Overwrite them with what %3 prints?</source>
        <translation>
            <numerusform>%n из %1 ожидаемых выводов уже есть (%2). Заменить их тем, что выводит %3?</numerusform>
            <numerusform>%n из %1 ожидаемых выводов уже есть (%2). Заменить их тем, что выводит %3?</numerusform>
            <numerusform>%n из %1 ожидаемых выводов уже есть (%2). Заменить их тем, что выводит %3?</numerusform>
        </translation>
    </message>
    <message>
        <source>Making the expected output…</source>
        <translation>Создаётся ожидаемый вывод…</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Проверка…</translation>
    </message>
    <message>
        <source>Running the cases…</source>
        <translation>Идут тесты…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n cases run…</source>
        <translation>
            <numerusform>Выполнено тестов: %1 из %n…</numerusform>
            <numerusform>Выполнено тестов: %1 из %n…</numerusform>
            <numerusform>Выполнено тестов: %1 из %n…</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing could be checked: %1.</source>
        <translation>Ничего не удалось проверить: %1.</translation>
    </message>
    <message>
        <source>Nothing could be checked</source>
        <translation>Ничего не удалось проверить</translation>
    </message>
    <message numerus="yes">
        <source>Check stopped after %1 of %n cases</source>
        <translation>
            <numerusform>Проверка остановлена после %1 из %n теста</numerusform>
            <numerusform>Проверка остановлена после %1 из %n тестов</numerusform>
            <numerusform>Проверка остановлена после %1 из %n тестов</numerusform>
        </translation>
    </message>
    <message>
        <source>The program does not compile</source>
        <translation>Программа не компилируется</translation>
    </message>
    <message numerus="yes">
        <source>%n expected outputs written</source>
        <translation>
            <numerusform>Записан %n ожидаемый вывод</numerusform>
            <numerusform>Записано %n ожидаемых вывода</numerusform>
            <numerusform>Записано %n ожидаемых выводов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n expected outputs written</source>
        <translation>
            <numerusform>Записано ожидаемых выводов: %1 из %n</numerusform>
            <numerusform>Записано ожидаемых выводов: %1 из %n</numerusform>
            <numerusform>Записано ожидаемых выводов: %1 из %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n cases passed</source>
        <translation>
            <numerusform>Пройдено тестов: %1 из %n</numerusform>
            <numerusform>Пройдено тестов: %1 из %n</numerusform>
            <numerusform>Пройдено тестов: %1 из %n</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>П&amp;роверить</translation>
    </message>
    <message>
        <source>Choose &amp;Exercise...</source>
        <translation>&amp;Выбрать задание…</translation>
    </message>
    <message>
        <source>Make E&amp;xpected Output...</source>
        <translation>Создать &amp;ожидаемый вывод…</translation>
    </message>
</context>
<context>
    <name>CheckJob</name>
    <message>
        <source>the Free Pascal compiler (fpc) was not found</source>
        <translation>компилятор Free Pascal (fpc) не найден</translation>
    </message>
    <message>
        <source>there is no file %1</source>
        <translation>файла %1 нет</translation>
    </message>
    <message>
        <source>no temporary folder could be made: %1</source>
        <translation>не удалось создать временную папку: %1</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>не удалось запустить %1: %2</translation>
    </message>
    <message>
        <source>the compile took longer than %1 s and was stopped</source>
        <translation>компиляция шла дольше %1 с и была остановлена</translation>
    </message>
    <message>
        <source>it built no program: a unit is not one, check the program that uses it</source>
        <translation>программа не получилась: модуль (unit) — это не программа, проверяй программу, которая его использует</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>не удалось записать %1: %2.</translation>
    </message>
    <message>
        <source>Written to %1.</source>
        <translation>Записано в %1.</translation>
    </message>
</context>
<context>
    <name>CheckPanel</name>
    <message>
        <source>Stop (Esc)</source>
        <translation>Остановить (Esc)</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Cases</source>
        <translation>Тесты</translation>
    </message>
    <message>
        <source>Exercise</source>
        <translation>Задание</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Ввод</translation>
    </message>
    <message>
        <source>Expected output</source>
        <translation>Ожидаемый вывод</translation>
    </message>
    <message>
        <source>Your program&apos;s output</source>
        <translation>Вывод твоей программы</translation>
    </message>
    <message>
        <source>%1 — making the expected output with %2</source>
        <translation>%1 — ожидаемый вывод создаётся программой %2</translation>
    </message>
    <message>
        <source>%1 — checking %2</source>
        <translation>%1 — проверяется %2</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>ждёт</translation>
    </message>
    <message>
        <source>Compiling…</source>
        <translation>Компиляция…</translation>
    </message>
    <message>
        <source>No check</source>
        <translation>Нет проверки</translation>
    </message>
    <message>
        <source>written</source>
        <translation>записан</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message>
        <source>not run</source>
        <translation>не запускался</translation>
    </message>
    <message>
        <source>(no input: the case has no .in file)</source>
        <translation>(нет ввода: у теста нет файла .in)</translation>
    </message>
    <message numerus="yes">
        <source>
… (%n bytes in all; only the start is shown)</source>
        <translation>
            <numerusform>
… (всего %n байт; показано только начало)</numerusform>
            <numerusform>
… (всего %n байта; показано только начало)</numerusform>
            <numerusform>
… (всего %n байт; показано только начало)</numerusform>
        </translation>
    </message>
    <message>
        <source>(%1 cannot be read)</source>
        <translation>(не удаётся прочитать %1)</translation>
    </message>
    <message>
        <source>The compiler&apos;s messages</source>
        <translation>Сообщения компилятора</translation>
    </message>
    <message>
        <source>Your program does not compile: %1</source>
        <translation>Твоя программа не компилируется: %1</translation>
    </message>
    <message>
        <source>Not run yet.</source>
        <translation>Ещё не запускался.</translation>
    </message>
    <message>
        <source>— on standard error —</source>
        <translation>— в стандартный поток ошибок —</translation>
    </message>
</context>
<context>
    <name>DebugController</name>
    <message>
        <source>Step &amp;Into</source>
        <translation>Шаг с &amp;заходом</translation>
    </message>
    <message>
        <source>Step &amp;Over</source>
        <translation>&amp;Шаг с обходом</translation>
    </message>
    <message>
        <source>Step O&amp;ut</source>
        <translation>&amp;Выйти из подпрограммы</translation>
    </message>
    <message>
        <source>Run to &amp;Cursor</source>
        <translation>До &amp;курсора</translation>
    </message>
    <message>
        <source>Co&amp;ntinue</source>
        <translation>&amp;Продолжить</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Остановить</translation>
    </message>
    <message>
        <source>Toggle &amp;Breakpoint</source>
        <translation>&amp;Точка останова вкл/выкл</translation>
    </message>
    <message>
        <source>Debugging stopped: the program is built again.</source>
        <translation>Отладка остановлена: программа собирается заново.</translation>
    </message>
    <message>
        <source>%1 built no program to debug: a unit is debugged from the program that uses it.</source>
        <translation>%1 не дал программы для отладки: модуль отлаживают из программы, которая его использует.</translation>
    </message>
    <message>
        <source>The program ended with exit code %1.</source>
        <translation>Программа завершилась с кодом %1.</translation>
    </message>
    <message>
        <source>Starting %1 in the debugger...</source>
        <translation>%1 запускается в отладчике…</translation>
    </message>
    <message>
        <source>Debugging stopped.</source>
        <translation>Отладка остановлена.</translation>
    </message>
    <message>
        <source>Paused where the program has no source lines</source>
        <translation>Пауза там, где у программы нет строк исходного текста</translation>
    </message>
    <message>
        <source>at the start</source>
        <translation>в начале</translation>
    </message>
    <message>
        <source>at a breakpoint</source>
        <translation>на точке останова</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>прервано</translation>
    </message>
    <message>
        <source>runtime error %1</source>
        <translation>ошибка выполнения %1</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>сигнал %1</translation>
    </message>
    <message>
        <source>runtime error %1 (%2)</source>
        <translation>ошибка выполнения %1 (%2)</translation>
    </message>
    <message>
        <source>the program runs the code as it was at its start</source>
        <translation>программа выполняет код таким, каким он был при запуске</translation>
    </message>
    <message>
        <source>%1; the program runs the code as it was at its start</source>
        <translation>%1; программа выполняет код таким, каким он был при запуске</translation>
    </message>
    <message>
        <source>Paused at %1</source>
        <translation>Пауза в %1</translation>
    </message>
    <message>
        <source>Paused at %1: %2</source>
        <translation>Пауза в %1: %2</translation>
    </message>
    <message>
        <source>Running (Esc or Ctrl+F2 pauses it)</source>
        <translation>Выполняется (Esc или Ctrl+F2 — пауза)</translation>
    </message>
    <message>
        <source>The program waits for input: type it in its terminal window and press Enter</source>
        <translation>Программа ждёт ввода: набери его в её окне терминала и нажми Enter</translation>
    </message>
    <message>
        <source>The program runs on with the code as it was when it started: your changes count from its next start.</source>
        <translation>Программа продолжает работать с кодом, каким он был при запуске: твои изменения вступят в силу при следующем запуске.</translation>
    </message>
</context>
<context>
    <name>DebugInspector</name>
    <message>
        <source>cannot be read</source>
        <translation>не удаётся прочитать</translation>
    </message>
    <message>
        <source>(being read)</source>
        <translation>(читается)</translation>
    </message>
</context>
<context>
    <name>DebugPanel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>&amp;Add Watch</source>
        <translation>&amp;Следить</translation>
    </message>
    <message>
        <source>Remo&amp;ve</source>
        <translation>&amp;Убрать</translation>
    </message>
    <message>
        <source>Expression to watch</source>
        <translation>Выражение для наблюдения</translation>
    </message>
    <message>
        <source>&amp;Variables</source>
        <translation>&amp;Переменные</translation>
    </message>
    <message>
        <source>&amp;Memory</source>
        <translation>П&amp;амять</translation>
    </message>
    <message>
        <source>Call Stack</source>
        <translation>Стек вызовов</translation>
    </message>
    <message>
        <source>Watches</source>
        <translation>Наблюдения</translation>
    </message>
    <message>
        <source>Chosen in Memory</source>
        <translation>Выбрано в памяти</translation>
    </message>
    <message>
        <source>Locals</source>
        <translation>Локальные переменные</translation>
    </message>
    <message>
        <source>Locals of %1</source>
        <translation>Локальные переменные %1</translation>
    </message>
    <message>
        <source>Globals</source>
        <translation>Глобальные переменные</translation>
    </message>
    <message>
        <source>(no source)</source>
        <translation>(нет исходного текста)</translation>
    </message>
    <message>
        <source>(read at the next pause)</source>
        <translation>(прочитается при следующей паузе)</translation>
    </message>
</context>
<context>
    <name>DebugSession</name>
    <message>
        <source>The debugger (gdb) did not answer within %1 seconds and was ended.</source>
        <translation>Отладчик (gdb) не ответил за %1 с и был остановлен.</translation>
    </message>
    <message>
        <source>Debugging stopped.</source>
        <translation>Отладка остановлена.</translation>
    </message>
    <message>
        <source>The debugger gdb is not installed. Install it with: sudo apt install gdb</source>
        <translation>Отладчик gdb не установлен. Установи его командой: sudo apt install gdb</translation>
    </message>
    <message>
        <source>The program %1 does not exist.</source>
        <translation>Программы %1 нет.</translation>
    </message>
    <message>
        <source>The input file %1 cannot be read.</source>
        <translation>Не удаётся прочитать файл ввода %1.</translation>
    </message>
    <message>
        <source>The program&apos;s terminal was closed.</source>
        <translation>Терминал программы закрыт.</translation>
    </message>
    <message>
        <source>gdb cannot load %1: %2</source>
        <translation>gdb не может загрузить %1: %2</translation>
    </message>
    <message>
        <source>The program could not be started: %1</source>
        <translation>Не удалось запустить программу: %1</translation>
    </message>
    <message>
        <source>No breakpoint at %1 line %2: %3</source>
        <translation>Нет точки останова в %1, строка %2: %3</translation>
    </message>
    <message>
        <source>The debugger ended (%1). The debugging session is over.</source>
        <translation>Отладчик завершился (%1). Сеанс отладки окончен.</translation>
    </message>
    <message>
        <source>Program ended with exit code %1.</source>
        <translation>Программа завершилась с кодом %1.</translation>
    </message>
</context>
<context>
    <name>DebugTerminal</name>
    <message>
        <source>The terminal for the program closed before it was ready.</source>
        <translation>Терминал для программы закрылся раньше, чем был готов.</translation>
    </message>
    <message>
        <source>The terminal for the program could not be started: %1</source>
        <translation>Не удалось запустить терминал для программы: %1</translation>
    </message>
    <message>
        <source>No terminal was found to show the program in: install xterm (sudo apt install xterm).</source>
        <translation>Не найден терминал, чтобы показать программу: установи xterm (sudo apt install xterm).</translation>
    </message>
    <message>
        <source>The helper korvane-tty was not found beside Korvane.</source>
        <translation>Вспомогательная программа korvane-tty не найдена рядом с Korvane.</translation>
    </message>
    <message>
        <source>The program&apos;s terminal could not be prepared: %1</source>
        <translation>Не удалось подготовить терминал программы: %1</translation>
    </message>
    <message>
        <source>%1 (debugging)</source>
        <translation>%1 (отладка)</translation>
    </message>
    <message>
        <source>%1 Press Enter to close.</source>
        <translation>%1 Нажми Enter, чтобы закрыть окно.</translation>
    </message>
</context>
<context>
    <name>ExerciseFolder</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 — не обычный файл</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>не удаётся прочитать %1</translation>
    </message>
    <message>
        <source>%1 is not an exercise: it holds no %2</source>
        <translation>%1 — не задание: в ней нет %2</translation>
    </message>
    <message>
        <source>%1 is too large for a statement (%2 bytes)</source>
        <translation>%1 слишком велик для условия (%2 байт)</translation>
    </message>
    <message>
        <source>%1 is not text in UTF-8</source>
        <translation>%1 — не текст в UTF-8</translation>
    </message>
    <message>
        <source>%1: %2; the defaults are used</source>
        <translation>%1: %2; используются значения по умолчанию</translation>
    </message>
    <message>
        <source>%1: %2=%3 %4; %5 is used</source>
        <translation>%1: %2=%3 %4; используется %5</translation>
    </message>
    <message>
        <source>is not a number of seconds above 0 and at most %1</source>
        <translation>— не число секунд больше 0 и не больше %1</translation>
    </message>
    <message>
        <source>is not one of lines, exact, numbers</source>
        <translation>— не одно из lines, exact, numbers</translation>
    </message>
    <message>
        <source>is not a number of 0 or more</source>
        <translation>— не число от 0 и больше</translation>
    </message>
    <message>
        <source>%1: the key %2 is unknown and not used (the keys are TimeLimit, Compare and Tolerance)</source>
        <translation>%1: ключ %2 неизвестен и не используется (ключи: TimeLimit, Compare и Tolerance)</translation>
    </message>
    <message>
        <source>the case %1 is both in %2 and in %3: keep one of them</source>
        <translation>тест %1 есть и в %2, и в %3: оставь только один</translation>
    </message>
    <message>
        <source>%1 has no %2.out beside it: the expected output of that case is missing</source>
        <translation>рядом с %1 нет %2.out: для этого теста нет ожидаемого вывода</translation>
    </message>
    <message>
        <source>%1 is larger than 1 MB, more than a program may print</source>
        <translation>%1 больше 1 МБ — больше, чем программе можно вывести</translation>
    </message>
    <message>
        <source>%1 holds no case: a case is a pair NAME.in and NAME.out, in the folder or in tests/</source>
        <translation>в %1 нет тестов: тест — это пара NAME.in и NAME.out в папке или в tests/</translation>
    </message>
    <message>
        <source>%1 holds no input: a case&apos;s input is a file NAME.in, in the folder or in tests/</source>
        <translation>в %1 нет ввода: ввод теста — это файл NAME.in в папке или в tests/</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 — не папка</translation>
    </message>
    <message>
        <source>there is no folder %1</source>
        <translation>папки %1 нет</translation>
    </message>
</context>
<context>
    <name>GdbChannel</name>
    <message>
        <source>exit code %1</source>
        <translation>код завершения %1</translation>
    </message>
</context>
<context>
    <name>HelpLibrary</name>
    <message>
        <source>Page not found</source>
        <translation>Страница не найдена</translation>
    </message>
    <message>
        <source>&lt;p&gt;The page %1 cannot be read.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Не удаётся прочитать страницу %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>The Free Pascal documentation is not installed</source>
        <translation>Документация Free Pascal не установлена</translation>
    </message>
    <message>
        <source>&lt;p&gt;Help shows pages of the Free Pascal documentation, which is not installed on this computer (it was looked for in %1).&lt;/p&gt;&lt;p&gt;Install the package &lt;b&gt;%2&lt;/b&gt;, for example with &lt;tt&gt;sudo apt install %2&lt;/tt&gt;, and press F1 again.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Справка показывает страницы документации Free Pascal, а она не установлена на этом компьютере (искали в %1).&lt;/p&gt;&lt;p&gt;Установи пакет &lt;b&gt;%2&lt;/b&gt;, например командой &lt;tt&gt;sudo apt install %2&lt;/tt&gt;, и снова нажми F1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The Free Pascal documentation has no page for %1.&lt;/p&gt;</source>
        <translation>&lt;p&gt;В документации Free Pascal нет страницы для %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Did you mean:&lt;/p&gt;&lt;ul&gt;</source>
        <translation>&lt;p&gt;Может быть, имелось в виду:&lt;/p&gt;&lt;ul&gt;</translation>
    </message>
    <message>
        <source>No help for &quot;%1&quot;</source>
        <translation>Нет справки для «%1»</translation>
    </message>
    <message>
        <source>an empty word: put the cursor on a word first</source>
        <translation>пустое слово: сначала поставь курсор на слово</translation>
    </message>
    <message>
        <source>%1 is declared in the unit %2, which this program does not use: add %2 to its uses clause (uses %2;).</source>
        <translation>%1 объявлен в модуле %2, а эта программа его не подключает: добавь %2 в её раздел uses (uses %2;).</translation>
    </message>
    <message>
        <source>%1: declared in your own code</source>
        <translation>%1: объявлено в твоём коде</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 is not part of Free Pascal: it is declared in %2:&lt;/p&gt;&lt;pre&gt;%3&lt;/pre&gt;</source>
        <translation>&lt;p&gt;%1 не входит во Free Pascal: это объявлено в %2:&lt;/p&gt;&lt;pre&gt;%3&lt;/pre&gt;</translation>
    </message>
    <message>
        <source>No help for this message</source>
        <translation>Нет справки для этого сообщения</translation>
    </message>
    <message>
        <source>&lt;p&gt;The user&apos;s guide of Free Pascal has no entry for the message&lt;/p&gt;&lt;pre&gt;%1&lt;/pre&gt;</source>
        <translation>&lt;p&gt;В руководстве пользователя Free Pascal нет статьи для сообщения&lt;/p&gt;&lt;pre&gt;%1&lt;/pre&gt;</translation>
    </message>
</context>
<context>
    <name>HelpMessages</name>
    <message>
        <source>From the user&apos;s guide of Free Pascal, appendix &quot;Compiler messages&quot;; arg1, arg2 stand for the names the compiler puts in.</source>
        <translation>Из руководства пользователя Free Pascal, приложение «Compiler messages»; arg1, arg2 — это имена, которые подставляет компилятор.</translation>
    </message>
</context>
<context>
    <name>HelpPane</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>Search the reference</source>
        <translation>Поиск по справочнику</translation>
    </message>
    <message>
        <source>your program, line %1</source>
        <translation>твоя программа, строка %1</translation>
    </message>
    <message>
        <source>your unit %1, line %2</source>
        <translation>твой модуль %1, строка %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;Press F1 on a word of your program, or on a compiler message, to read what it means here.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Нажми F1 на слове своей программы или на сообщении компилятора, чтобы прочитать здесь, что оно значит.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>parameter %1</source>
        <translation>параметр %1</translation>
    </message>
</context>
<context>
    <name>MemoryView</name>
    <message>
        <source>No pointer variables at this pause.</source>
        <translation>На этой паузе нет переменных-указателей.</translation>
    </message>
    <message>
        <source>...more</source>
        <translation>…ещё</translation>
    </message>
</context>
<context>
    <name>ValueTree</name>
    <message>
        <source>Korvane cannot read the watch from &quot;%1&quot; on</source>
        <translation>Korvane не может прочитать выражение начиная с «%1»</translation>
    </message>
    <message>
        <source>%1 cannot be computed with (it is %2)</source>
        <translation>с %1 нельзя вычислять (его тип — %2)</translation>
    </message>
    <message>
        <source>%1 is not an ordinal value</source>
        <translation>%1 — не значение порядкового типа</translation>
    </message>
    <message>
        <source>a %1 is missing in the watch</source>
        <translation>в выражении не хватает %1</translation>
    </message>
    <message>
        <source>not needs a Boolean or an integer</source>
        <translation>для not нужно логическое значение или целое число</translation>
    </message>
    <message>
        <source>a ] is missing in the watch</source>
        <translation>в выражении не хватает ]</translation>
    </message>
    <message>
        <source>there is no variable called %1 here: did you mean %2?</source>
        <translation>здесь нет переменной с именем %1: может быть, имелось в виду %2?</translation>
    </message>
    <message>
        <source>there is no variable called %1 here</source>
        <translation>здесь нет переменной с именем %1</translation>
    </message>
    <message>
        <source>%1 needs a variable</source>
        <translation>для %1 нужна переменная</translation>
    </message>
    <message>
        <source>%1 is nil: it has no fields</source>
        <translation>%1 равен nil: у него нет полей</translation>
    </message>
    <message>
        <source>%1 is a pointer: write %2^.%3</source>
        <translation>%1 — указатель: пиши %2^.%3</translation>
    </message>
    <message>
        <source>%1 has no fields</source>
        <translation>у %1 нет полей</translation>
    </message>
    <message>
        <source>%1 has no field called %2</source>
        <translation>у %1 нет поля с именем %2</translation>
    </message>
    <message>
        <source>index %1 is outside 1..%2 of %3</source>
        <translation>индекс %1 за пределами 1..%2 у %3</translation>
    </message>
    <message>
        <source>index %1 is outside 0..%2 of %3</source>
        <translation>индекс %1 за пределами 0..%2 у %3</translation>
    </message>
    <message>
        <source>index %1 is outside %2..%3 of %4</source>
        <translation>индекс %1 за пределами %2..%3 у %4</translation>
    </message>
    <message>
        <source>%1 is a pointer: write %2^[...]</source>
        <translation>%1 — указатель: пиши %2^[...]</translation>
    </message>
    <message>
        <source>%1 cannot be indexed</source>
        <translation>%1 нельзя индексировать через [ ]</translation>
    </message>
    <message>
        <source>%1 is not a pointer</source>
        <translation>%1 — не указатель</translation>
    </message>
    <message>
        <source>%1 is nil: it points nowhere</source>
        <translation>%1 равен nil: он никуда не указывает</translation>
    </message>
    <message>
        <source>in needs a set on its right</source>
        <translation>справа от in должно быть множество</translation>
    </message>
    <message>
        <source>sets are compared with =, &lt;&gt;, &lt;= and &gt;=</source>
        <translation>множества сравнивают с помощью =, &lt;&gt;, &lt;= и &gt;=</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be compared</source>
        <translation>%1 и %2 нельзя сравнить</translation>
    </message>
    <message>
        <source>%1 cannot be worked out with %2 and %3</source>
        <translation>%1 нельзя применить к %2 и %3</translation>
    </message>
    <message>
        <source>%1 needs whole numbers</source>
        <translation>для %1 нужны целые числа</translation>
    </message>
    <message>
        <source>division by zero</source>
        <translation>деление на ноль</translation>
    </message>
    <message>
        <source>%1 takes one value</source>
        <translation>%1 принимает ровно одно значение</translation>
    </message>
    <message>
        <source>length needs a string or an array</source>
        <translation>для length нужна строка или массив</translation>
    </message>
    <message>
        <source>%1 needs an array, a string or an ordinal variable</source>
        <translation>для %1 нужен массив, строка или переменная порядкового типа</translation>
    </message>
    <message>
        <source>chr needs a whole number</source>
        <translation>для chr нужно целое число</translation>
    </message>
    <message>
        <source>%1 has no successor</source>
        <translation>у %1 нет следующего значения</translation>
    </message>
    <message>
        <source>%1 has no predecessor</source>
        <translation>у %1 нет предыдущего значения</translation>
    </message>
    <message>
        <source>sizeof needs a variable</source>
        <translation>для sizeof нужна переменная</translation>
    </message>
    <message>
        <source>abs needs a number</source>
        <translation>для abs нужно число</translation>
    </message>
    <message>
        <source>odd needs a whole number</source>
        <translation>для odd нужно целое число</translation>
    </message>
    <message>
        <source>upcase needs a character or a string</source>
        <translation>для upcase нужен символ или строка</translation>
    </message>
    <message>
        <source>the watch ends before it is complete</source>
        <translation>выражение не дописано до конца</translation>
    </message>
</context>
<context>
    <name>Verdict</name>
    <message>
        <source>passed</source>
        <translation>пройден</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>неверно</translation>
    </message>
    <message>
        <source>runtime error</source>
        <translation>ошибка выполнения</translation>
    </message>
    <message>
        <source>time limit</source>
        <translation>превышено время</translation>
    </message>
    <message>
        <source>compile error</source>
        <translation>ошибка компиляции</translation>
    </message>
</context>
<context>
    <name>VerdictRules</name>
    <message>
        <source>line %1</source>
        <translation>строка %1</translation>
    </message>
    <message>
        <source>line ends</source>
        <translation>концы строк</translation>
    </message>
    <message>
        <source>The lines are right, but their ends differ (CR LF against LF, or a line break at the very end), and this exercise compares the output exactly.</source>
        <translation>Строки верные, но их концы различаются (CR LF вместо LF или перевод строки в самом конце), а это задание сравнивает вывод точно.</translation>
    </message>
    <message>
        <source>line %1: expected %2, your program wrote %3: the spaces at the end differ, and this exercise compares the output exactly.</source>
        <translation>строка %1: ожидалось %2, твоя программа вывела %3: пробелы в конце различаются, а это задание сравнивает вывод точно.</translation>
    </message>
    <message>
        <source>line %1: expected %2, but your program&apos;s output ended before it.</source>
        <translation>строка %1: ожидалось %2, но вывод твоей программы закончился раньше.</translation>
    </message>
    <message>
        <source>line %1: your program wrote %2 after all that was expected.</source>
        <translation>строка %1: твоя программа вывела %2 после всего, что ожидалось.</translation>
    </message>
    <message>
        <source>line %1: expected the number %2, your program wrote %3 (they may differ by %4 at most).</source>
        <translation>строка %1: ожидалось число %2, твоя программа вывела %3 (они могут различаться не больше чем на %4).</translation>
    </message>
    <message>
        <source>line %1: expected %2, your program wrote %3</source>
        <translation>строка %1: ожидалось %2, твоя программа вывела %3</translation>
    </message>
    <message>
        <source>runtime error %1</source>
        <translation>ошибка выполнения %1</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, строка %2</translation>
    </message>
    <message>
        <source>Runtime error %1 (%2) at line %3 of %4.</source>
        <translation>Ошибка выполнения %1 (%2) в строке %3 файла %4.</translation>
    </message>
    <message>
        <source>Runtime error %1 (%2).</source>
        <translation>Ошибка выполнения %1 (%2).</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>сигнал %1</translation>
    </message>
    <message>
        <source>Your program was ended by signal %1 (%2).</source>
        <translation>Твою программу остановил сигнал %1 (%2).</translation>
    </message>
    <message>
        <source>exit code %1</source>
        <translation>код завершения %1</translation>
    </message>
    <message>
        <source>Your program ended with exit code %1; a program that ends normally gives 0 (does it call Halt?).</source>
        <translation>Твоя программа завершилась с кодом %1; программа, которая завершается нормально, возвращает 0 (может, она вызывает Halt?).</translation>
    </message>
    <message>
        <source>cannot start: %1</source>
        <translation>не запускается: %1</translation>
    </message>
    <message>
        <source>Your program could not be started: %1.</source>
        <translation>Твою программу не удалось запустить: %1.</translation>
    </message>
    <message>
        <source>took longer than %1: an endless loop?</source>
        <translation>работала дольше %1: бесконечный цикл?</translation>
    </message>
    <message>
        <source>printed more than 1 MB</source>
        <translation>вывела больше 1 МБ</translation>
    </message>
    <message>
        <source>Your program printed more than 1 MB and was stopped there: an endless loop that prints?</source>
        <translation>Твоя программа вывела больше 1 МБ и была остановлена: бесконечный цикл с выводом?</translation>
    </message>
    <message>
        <source>Your program wrote the expected output.</source>
        <translation>Твоя программа вывела то, что ожидалось.</translation>
    </message>
    <message>
        <source>Your program does not compile: %1</source>
        <translation>Твоя программа не компилируется: %1</translation>
    </message>
</context>
</TS>
