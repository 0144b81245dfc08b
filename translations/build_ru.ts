<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>CompileJob</name>
    <message>
        <source>Compilation stopped by user</source>
        <translation>Компиляция остановлена пользователем</translation>
    </message>
    <message>
        <source>Executing %1</source>
        <translation>Запуск: %1</translation>
    </message>
    <message>
        <source>Compilation completed successfully: %1</source>
        <translation>Компиляция успешно завершена: %1</translation>
    </message>
    <message>
        <source>Compilation completed successfully</source>
        <translation>Компиляция успешно завершена</translation>
    </message>
    <message>
        <source>Compilation failed: %1</source>
        <translation>Ошибка компиляции: %1</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>Не удаётся запустить %1: %2</translation>
    </message>
</context>
<context>
    <name>LazarusProject</name>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1 (строка %2)</translation>
    </message>
    <message>
        <source>The project file %1 cannot be read.</source>
        <translation>Не удаётся прочитать файл проекта %1.</translation>
    </message>
    <message>
        <source>The project file %1 is not a Lazarus project: %2</source>
        <translation>Файл %1 — не проект Lazarus: %2</translation>
    </message>
    <message>
        <source>The project file %1 names no main source.</source>
        <translation>В файле проекта %1 не указана главная программа.</translation>
    </message>
</context>
<context>
    <name>ParametersDialog</name>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>none: the program reads the keyboard</source>
        <translation>нет: программа читает с клавиатуры</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>О&amp;бзор…</translation>
    </message>
    <message>
        <source>&amp;Command line:</source>
        <translation>&amp;Командная строка:</translation>
    </message>
    <message>
        <source>&amp;Input from file:</source>
        <translation>&amp;Ввод из файла:</translation>
    </message>
    <message>
        <source>Run and Debug start the program with these until the page closes.</source>
        <translation>Запуск и отладка передают программе эти параметры, пока вкладка открыта.</translation>
    </message>
    <message>
        <source>This command line cannot be used: %1.</source>
        <translation>Эту командную строку нельзя использовать: %1.</translation>
    </message>
    <message>
        <source>The program gets no arguments.</source>
        <translation>Программа не получит аргументов.</translation>
    </message>
    <message>
        <source>The program gets 1 argument: %1</source>
        <translation>Программа получит 1 аргумент: %1</translation>
    </message>
    <message numerus="yes">
        <source>The program gets %n arguments: %1</source>
        <translation>
            <numerusform>Программа получит %n аргумент: %1</numerusform>
            <numerusform>Программа получит %n аргумента: %1</numerusform>
            <numerusform>Программа получит %n аргументов: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The input file %1 cannot be read.</source>
        <translation>Не удаётся прочитать файл ввода %1.</translation>
    </message>
    <message>
        <source>Input for the program</source>
        <translation>Ввод для программы</translation>
    </message>
    <message>
        <source>a &apos; is not closed</source>
        <translation>кавычка &apos; не закрыта</translation>
    </message>
    <message>
        <source>a &quot; is not closed</source>
        <translation>кавычка &quot; не закрыта</translation>
    </message>
</context>
<context>
    <name>RunJob</name>
    <message>
        <source>Execute test ..., pleae wait</source>
        <translation>Запуск программы… подожди</translation>
    </message>
    <message>
        <source>%1  can not be execute, sorry</source>
        <translation>Программу %1, к сожалению, не удаётся запустить</translation>
    </message>
    <message>
        <source>%1  running (no terminal was found)</source>
        <translation>%1  работает (терминал не найден)</translation>
    </message>
    <message>
        <source>%1  running (korvane-run was not found)</source>
        <translation>%1  работает (korvane-run не найден)</translation>
    </message>
    <message>
        <source>%1  running</source>
        <translation>%1  работает</translation>
    </message>
    <message>
        <source>Cannot start %1: a source file without an extension builds no program of another name</source>
        <translation>Не удаётся запустить %1: из исходного файла без расширения не получается программа с другим именем</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>Не удаётся запустить %1: %2</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Runtime error %1%2, at line %3 of %4</source>
        <translation>Ошибка выполнения %1%2, в строке %3 файла %4</translation>
    </message>
    <message>
        <source>Runtime error %1%2</source>
        <translation>Ошибка выполнения %1%2</translation>
    </message>
</context>
</TS>
