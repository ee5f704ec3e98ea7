<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QuizFile</name>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="19"/>
        <source>the line is not UTF-8 text</source>
        <translation>строка записана не в кодировке UTF-8</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="21"/>
        <source>the line is neither a [section], a comment nor key = value</source>
        <translation>строка не является ни [разделом], ни комментарием, ни записью «ключ = значение»</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="24"/>
        <source>the key &quot;%1&quot; stands outside the section [test]</source>
        <translation>ключ «%1» стоит вне раздела [test]</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="26"/>
        <source>unknown key &quot;%1&quot;</source>
        <translation>неизвестный ключ «%1»</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="28"/>
        <source>the key &quot;%1&quot; is given a second time</source>
        <translation>ключ «%1» задан второй раз</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="30"/>
        <source>the key &quot;%1&quot; has no value</source>
        <translation>у ключа «%1» нет значения</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="32"/>
        <source>the value &quot;%1&quot; of &quot;%2&quot; holds a comma: put a text with a comma in quotes, and write a decimal point as &quot;.&quot;</source>
        <translation>в значении «%1» ключа «%2» есть запятая: текст с запятой возьмите в кавычки, а дробную часть числа отделяйте точкой</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="37"/>
        <source>the value &quot;%1&quot; of &quot;%2&quot; must be true or false</source>
        <translation>значение «%1» ключа «%2» должно быть true или false</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="41"/>
        <source>the value &quot;%1&quot; of &quot;%2&quot; must be a whole number from 1 to %3</source>
        <translation>значение «%1» ключа «%2» должно быть целым числом от 1 до %3</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="46"/>
        <source>the value &quot;%1&quot; of &quot;%2&quot; must be minutes above 0 and at most %3, with a decimal point</source>
        <translation>значение «%1» ключа «%2» должно быть числом минут больше 0 и не больше %3, дробная часть через точку</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="52"/>
        <source>the value &quot;%1&quot; of &quot;%2&quot; cannot be read</source>
        <translation>значение «%1» ключа «%2» не удаётся прочитать</translation>
    </message>
    <message>
        <location filename="../../QuizIniCheck.cpp" line="71"/>
        <source>the file is larger than %1 KB</source>
        <translation>файл больше %1 КБ</translation>
    </message>
    <message>
        <location filename="../../PictureFilesCheck.cpp" line="66"/>
        <source>the picture names question %1, but the quiz asks %2 questions of %3</source>
        <translation>рисунок относится к вопросу %1, а из файла %3 тест задаёт вопросов: %2</translation>
    </message>
</context>
</TS>
