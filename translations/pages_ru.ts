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
    <name>PagePrint</name>
    <message>
        <source>The page could not be printed.</source>
        <translation>Не удалось напечатать страницу.</translation>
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
