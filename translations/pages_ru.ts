<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>ConfirmReplaceDialog</name>
    <message>
        <source>Confirm replace</source>
        <translation>Подтверждение замены</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Yes to &amp;all</source>
        <translation>Да, &amp;все</translation>
    </message>
    <message>
        <source>Replace this occurence of &quot;%1&quot;?</source>
        <translation>Заменить «%1» в этом месте?</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Pascal sources (%1)</source>
        <translation>Исходные тексты Pascal (%1)</translation>
    </message>
    <message>
        <source>Free Pascal (%1)</source>
        <translation>Free Pascal (%1)</translation>
    </message>
    <message>
        <source>Delphi Pascal (%1)</source>
        <translation>Delphi Pascal (%1)</translation>
    </message>
    <message>
        <source>Lazarus projects (%1)</source>
        <translation>Проекты Lazarus (%1)</translation>
    </message>
    <message>
        <source>Pascal (%1)</source>
        <translation>Pascal (%1)</translation>
    </message>
    <message>
        <source>Cannot enter folder &quot;%1&quot;.</source>
        <translation>Не удаётся перейти в папку «%1».</translation>
    </message>
</context>
<context>
    <name>MessageExplainer</name>
    <message>
        <source>The compiler&apos;s message points at line %1, column %2.</source>
        <translation>Сообщение компилятора указывает на строку %1, столбец %2.</translation>
    </message>
    <message>
        <source>The compiler&apos;s message points at line %1, column %2 of %3.</source>
        <translation>Сообщение компилятора указывает на строку %1, столбец %2 файла %3.</translation>
    </message>
    <message>
        <source>The compiler&apos;s message points at line %1.</source>
        <translation>Сообщение компилятора указывает на строку %1.</translation>
    </message>
    <message>
        <source>The compiler&apos;s message points at line %1 of %2.</source>
        <translation>Сообщение компилятора указывает на строку %1 файла %2.</translation>
    </message>
    <message>
        <source>No explanation is known for this message.</source>
        <translation>Для этого сообщения пока нет объяснения.</translation>
    </message>
</context>
<context>
    <name>MessageModel</name>
    <message numerus="yes">
        <source>… [%n bytes]</source>
        <translation>
            <numerusform>… [%n байт]</numerusform>
            <numerusform>… [%n байта]</numerusform>
            <numerusform>… [%n байт]</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageNavigator</name>
    <message>
        <source>No earlier message</source>
        <translation>Предыдущих сообщений нет</translation>
    </message>
    <message>
        <source>No further message</source>
        <translation>Следующих сообщений нет</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; does not exist.</source>
        <translation>Файл «%1» не существует.</translation>
    </message>
</context>
<context>
    <name>PageBuild</name>
    <message>
        <source>File &quot;./lib/rtl/fpc&quot; does not exist.

The Free Pascal compiler was looked for at %1 (below the program&apos;s folder) and as fpc on PATH, and found in neither place.

On Debian, install it with:
    sudo apt install fp-compiler</source>
        <translation>Файл «./lib/rtl/fpc» не существует.

Компилятор Free Pascal искали в %1 (в папке программы) и как fpc в PATH, но не нашли ни там, ни там.

В Debian его можно установить командой:
    sudo apt install fp-compiler</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not compiled: the compiler would write the built program over the source file itself. Save the source under a name with an extension, such as .pas, and compile it again.</source>
        <translation>«%1» не скомпилирован: компилятор записал бы готовую программу поверх самого исходного файла. Сохрани исходный текст под именем с расширением, например .pas, и скомпилируй снова.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not compiled: the compiler would write the built program over &quot;%2&quot;, the program now running. Save the source under another name or in another folder, and compile it again.</source>
        <translation>«%1» не скомпилирован: компилятор записал бы готовую программу поверх «%2» — программы, которая сейчас запущена. Сохрани исходный текст под другим именем или в другой папке и скомпилируй снова.</translation>
    </message>
    <message>
        <source>Compilation completed successfully: the program was built, but this looks wrong</source>
        <translation>Компиляция успешно завершена: программа собрана, но здесь, похоже, ошибка</translation>
    </message>
</context>
<context>
    <name>PageCommands</name>
    <message>
        <source>&amp;Save</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Печать…</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>О&amp;тменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить вс&amp;ё</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Найти…</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>Найти &amp;ранее</translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <translation>За&amp;менить…</translation>
    </message>
    <message>
        <source>&amp;Compile</source>
        <translation>&amp;Компилировать</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Запустить</translation>
    </message>
    <message>
        <source>&amp;Next Message</source>
        <translation>&amp;Следующее сообщение</translation>
    </message>
    <message>
        <source>&amp;Previous Message</source>
        <translation>&amp;Предыдущее сообщение</translation>
    </message>
    <message>
        <source>&amp;Go to Line...</source>
        <translation>Перейти к &amp;строке…</translation>
    </message>
    <message>
        <source>&amp;Matching Begin/End</source>
        <translation>К парному &amp;begin/end</translation>
    </message>
    <message>
        <source>Go to Rou&amp;tine...</source>
        <translation>Перейти к подпро&amp;грамме…</translation>
    </message>
</context>
<context>
    <name>PageFile</name>
    <message>
        <source>Cannot enter folder &quot;%1&quot;.</source>
        <translation>Не удаётся перейти в папку «%1».</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%1&quot;. %2.</source>
        <translation>Не удаётся сохранить файл «%1». %2.</translation>
    </message>
    <message>
        <source>Reloaded %1: changed by another program</source>
        <translation>%1 загружен заново: файл изменила другая программа</translation>
    </message>
</context>
<context>
    <name>PagePrint</name>
    <message>
        <source>The page could not be printed.</source>
        <translation>Не удалось напечатать текст вкладки.</translation>
    </message>
</context>
<context>
    <name>PageSearch</name>
    <message>
        <source>&quot;%1&quot; not found above the caret</source>
        <translation>«%1» выше курсора не найдено</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not found below the caret</source>
        <translation>«%1» ниже курсора не найдено</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not found</source>
        <translation>«%1» не найдено</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found between the start of the text and the caret.

Continue the search from the end?</source>
        <translation>«%1» не найдено между началом текста и курсором.

Продолжить поиск с конца текста?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found between the caret and the end of the text.

Continue the search from the top?</source>
        <translation>«%1» не найдено между курсором и концом текста.

Продолжить поиск с начала текста?</translation>
    </message>
</context>
<context>
    <name>PageWindow</name>
    <message>
        <source>Editor</source>
        <translation>Редактор</translation>
    </message>
    <message>
        <source>Cannot enter folder &quot;%1&quot;.</source>
        <translation>Не удаётся перейти в папку «%1».</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message>
        <source>Untitled%1</source>
        <translation>Безымянный%1</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставка</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Замена</translation>
    </message>
    <message>
        <source>The text in the &quot;%1&quot; file has changed.<byte value="xd"/>
<byte value="xd"/>
Do you want to save the modifications?</source>
        <translation>Текст в файле «%1» изменён.<byte value="xd"/>
<byte value="xd"/>
Сохранить изменения?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open in another page.</source>
        <translation>«%1» открыт на другой вкладке.</translation>
    </message>
    <message>
        <source>Replace the file with this page&apos;s text and close the other page?</source>
        <translation>Заменить файл текстом этой вкладки и закрыть другую вкладку?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>%1 was changed by another program.</source>
        <translation>Файл %1 изменён другой программой.</translation>
    </message>
    <message>
        <source>Reload it and lose your edits, or keep your text?</source>
        <translation>Загрузить его заново и потерять твои правки или оставить твой текст?</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Загрузить заново</translation>
    </message>
    <message>
        <source>Keep Mine</source>
        <translation>Оставить мой текст</translation>
    </message>
    <message>
        <source>%1 was deleted or moved by another program. Save it to keep the text.</source>
        <translation>Файл %1 удалён или перемещён другой программой. Сохрани его, чтобы не потерять текст.</translation>
    </message>
    <message>
        <source>The text in the &quot;%1&quot; file holds characters that its encoding (Latin-1) cannot store.<byte value="xd"/>
<byte value="xd"/>
Convert the whole file to UTF-8?</source>
        <translation>Текст в файле «%1» содержит символы, которые нельзя сохранить в его кодировке (Latin-1).<byte value="xd"/>
<byte value="xd"/>
Преобразовать весь файл в UTF-8?</translation>
    </message>
    <message>
        <source>Convert to UTF-8</source>
        <translation>Преобразовать в UTF-8</translation>
    </message>
    <message>
        <source>%1 is now a link to %2.</source>
        <translation>%1 теперь ссылка на %2.</translation>
    </message>
    <message>
        <source>Another program put the link there since the file was read or saved. Saving through it writes %1; replacing it puts your text in %2 and leaves %1 as it is.</source>
        <translation>Другая программа поставила здесь ссылку после того, как файл был прочитан или сохранён. Сохранение через ссылку запишет %1; замена ссылки запишет твой текст в %2, а %1 останется как есть.</translation>
    </message>
    <message>
        <source>Save to %1</source>
        <translation>Сохранить в %1</translation>
    </message>
    <message>
        <source>Replace the Link</source>
        <translation>Заменить ссылку</translation>
    </message>
    <message>
        <source>To build the program that uses it, open the program&apos;s page, or choose the program with Program &gt; Set as Main Program.</source>
        <translation>Чтобы собрать программу, которая его использует, открой вкладку программы или выбери программу через Программа &gt; Сделать главной программой.</translation>
    </message>
    <message>
        <source>%1 is a unit: it is compiled alone, and there is no program to run. %2</source>
        <translation>%1 — модуль: он компилируется отдельно, и запускать здесь нечего. %2</translation>
    </message>
    <message>
        <source>%1 is an include file: it is compiled as a part of the program that includes it, never alone. %2</source>
        <translation>%1 — включаемый файл: он компилируется только как часть программы, которая его включает, и никогда отдельно. %2</translation>
    </message>
    <message>
        <source>The program %1 cannot be opened, and %2, an include file, is never compiled alone. %3</source>
        <translation>Не удаётся открыть программу %1, а %2 — включаемый файл и отдельно не компилируется. %3</translation>
    </message>
    <message>
        <source>The program %1 cannot be opened: %2 is compiled alone. %3</source>
        <translation>Не удаётся открыть программу %1: %2 компилируется отдельно. %3</translation>
    </message>
    <message>
        <source>Building %1, the program that uses %2</source>
        <translation>Собирается %1 — программа, которая использует %2</translation>
    </message>
    <message>
        <source>Not compiled: %1 is an include file</source>
        <translation>Не скомпилировано: %1 — включаемый файл</translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation>Переход к строке</translation>
    </message>
    <message>
        <source>&amp;Line number (1 - %1):</source>
        <translation>&amp;Номер строки (1–%1):</translation>
    </message>
    <message>
        <source>No matching begin/end or bracket at the caret</source>
        <translation>У курсора нет парного begin/end или скобки</translation>
    </message>
    <message>
        <source>No procedures or functions in &quot;%1&quot;</source>
        <translation>В «%1» нет процедур и функций</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>Unsaved changes cannot be kept for recovery: %1.</source>
        <translation>Не удаётся сохранить резервную копию несохранённых изменений: %1.</translation>
    </message>
</context>
<context>
    <name>ReplaceDialog</name>
    <message>
        <source>Replace text</source>
        <translation>Замена текста</translation>
    </message>
    <message>
        <source>&amp;Replace with:</source>
        <translation>&amp;Заменить:</translation>
    </message>
</context>
<context>
    <name>RoutineListDialog</name>
    <message>
        <source>Go to Routine</source>
        <translation>Переход к подпрограмме</translation>
    </message>
    <message>
        <source>Routine</source>
        <translation>Подпрограмма</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
</context>
<context>
    <name>RunEndReporter</name>
    <message>
        <source>%1 ended with exit code %2 after %3 s</source>
        <translation>Программа %1 завершилась с кодом завершения %2 через %3 с</translation>
    </message>
    <message>
        <source>%1 was ended by signal %2 (%3) after %4 s</source>
        <translation>Программа %1 остановлена сигналом %2 (%3) через %4 с</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Не удалось запустить программу %1: %2</translation>
    </message>
    <message>
        <source>%1  failed with runtime error %2</source>
        <translation>Программа %1 завершилась с ошибкой выполнения %2</translation>
    </message>
    <message>
        <source>%1  ended normally</source>
        <translation>Программа %1 завершилась нормально</translation>
    </message>
    <message>
        <source>%1  ended with exit code %2</source>
        <translation>Программа %1 завершилась с кодом завершения %2</translation>
    </message>
    <message>
        <source>%1  was ended by signal %2</source>
        <translation>Программа %1 остановлена сигналом %2</translation>
    </message>
    <message>
        <source>%1  can not be execute, sorry</source>
        <translation>Программу %1, к сожалению, не удаётся запустить</translation>
    </message>
    <message>
        <source>Signal %1 (%2), not reported by the program</source>
        <translation>Сигнал %1 (%2), программа о нём не сообщила</translation>
    </message>
    <message>
        <source>the program ended with this code without reporting it</source>
        <translation>программа завершилась с этим кодом, но не сообщила о нём</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>Search Text</source>
        <translation>Поиск текста</translation>
    </message>
    <message>
        <source>&amp;Search for:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>C&amp;ase sensitivity</source>
        <translation>&amp;Учитывать регистр</translation>
    </message>
    <message>
        <source>&amp;Whole words only</source>
        <translation>&amp;Только целые слова</translation>
    </message>
    <message>
        <source>Search from &amp;caret</source>
        <translation>От &amp;курсора</translation>
    </message>
    <message>
        <source>&amp;Selected text only</source>
        <translation>Только в в&amp;ыделенном</translation>
    </message>
    <message>
        <source>&amp;Regular expression</source>
        <translation>Ре&amp;гулярное выражение</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Вперёд</translation>
    </message>
    <message>
        <source>&amp;Backward</source>
        <translation>Н&amp;азад</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
</TS>
