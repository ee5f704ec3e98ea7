<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QuizFile</name>
    <message>
        <location filename="../../ResultFile.cpp" line="29"/>
        <source>&apos;%1&apos; is not text</source>
        <translation>&apos;%1&apos; — не текст</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="40"/>
        <source>&apos;%1&apos; is not a whole number from %2</source>
        <translation>&apos;%1&apos; — не целое число от %2</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="51"/>
        <source>&apos;%1&apos; is not a list</source>
        <translation>&apos;%1&apos; — не список</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="61"/>
        <source>&apos;%1&apos; is not true or false</source>
        <translation>&apos;%1&apos; — не true и не false</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="77"/>
        <source>&apos;%1&apos; is neither a whole number from 1 nor null</source>
        <translation>&apos;%1&apos; — не целое число от 1 и не null</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="104"/>
        <source>no field &apos;%1&apos;</source>
        <translation>нет поля &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="124"/>
        <source>not an object</source>
        <translation>не объект</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="135"/>
        <source>&apos;options&apos; and &apos;order&apos; differ in length</source>
        <translation>в &apos;options&apos; и &apos;order&apos; разное число элементов</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="141"/>
        <source>an option is not text</source>
        <translation>вариант ответа — не текст</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="144"/>
        <source>&apos;order&apos; holds something other than a whole number from 1</source>
        <translation>в &apos;order&apos; есть что-то кроме целых чисел от 1</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="152"/>
        <source>&apos;chosen&apos; is not one of its options</source>
        <translation>&apos;chosen&apos; — не номер ни одного из вариантов этого вопроса</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="154"/>
        <source>&apos;right_option&apos; is not one of its options</source>
        <translation>&apos;right_option&apos; — не номер ни одного из вариантов этого вопроса</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="173"/>
        <source>not valid JSON: %1</source>
        <translation>ошибка в записи JSON: %1</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="176"/>
        <source>not a result file: not a JSON object</source>
        <translation>не файл результатов: не объект JSON</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="186"/>
        <source>not a result file: %1</source>
        <translation>не файл результатов: %1</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="188"/>
        <source>not a result file: &apos;started&apos; is not an ISO 8601 time with its UTC offset</source>
        <translation>не файл результатов: &apos;started&apos; — не время в формате ISO 8601 со смещением от UTC</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="192"/>
        <source>not a result file: &apos;end&apos; is not finished, time or closed</source>
        <translation>не файл результатов: &apos;end&apos; — не finished, не time и не closed</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="198"/>
        <source>not a result file: question %1 of the list: %2</source>
        <translation>не файл результатов: вопрос %1 в списке: %2</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="212"/>
        <source>question %1 of the list is marked %2, but the option chosen says otherwise</source>
        <translation>вопрос %1 в списке отмечен как %2, но выбранный вариант говорит об ином</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="210"/>
        <source>right</source>
        <comment>a question marked so</comment>
        <translation>верный</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="211"/>
        <source>wrong</source>
        <comment>a question marked so</comment>
        <translation>неверный</translation>
    </message>
    <message>
        <location filename="../../ResultFile.cpp" line="219"/>
        <source>&apos;right&apos; is %1, but the count of questions marked right is %2</source>
        <translation>&apos;right&apos; равно %1, но вопросов, отмеченных как верные, %2</translation>
    </message>
    <message>
        <location filename="../../ResultFiles.cpp" line="75"/>
        <source>cannot be read: %1</source>
        <translation>не удаётся прочитать: %1</translation>
    </message>
    <message>
        <location filename="../../ResultFiles.cpp" line="79"/>
        <source>larger than %1 MiB, too large for a result file, not read</source>
        <translation>больше %1 МиБ, слишком велик для файла результатов, не прочитан</translation>
    </message>
    <message>
        <location filename="../../ResultFiles.cpp" line="90"/>
        <source>a symbolic link, not read</source>
        <translation>символическая ссылка, не прочитана</translation>
    </message>
    <message>
        <location filename="../../ResultFiles.cpp" line="96"/>
        <source>not a regular file, not read</source>
        <translation>не обычный файл, не прочитан</translation>
    </message>
    <message>
        <location filename="../../ResultFiles.cpp" line="164"/>
        <source>%1; reported as it is</source>
        <translation>%1; в отчёт входит как есть</translation>
    </message>
    <message>
        <location filename="../../ResultsCommand.cpp" line="25"/>
        <source>Try &apos;quiz-file --help&apos; for more information.</source>
        <translation>Подробности — по команде «quiz-file --help».</translation>
    </message>
    <message>
        <location filename="../../ResultsCommand.cpp" line="65"/>
        <source>%1 needs a FILE</source>
        <translation>после %1 нужно имя файла</translation>
    </message>
    <message>
        <location filename="../../ResultsCommand.cpp" line="68"/>
        <source>unknown option &apos;%1&apos; for results</source>
        <translation>неизвестный параметр &apos;%1&apos; команды results</translation>
    </message>
    <message>
        <location filename="../../ResultsCommand.cpp" line="73"/>
        <source>results needs a FOLDER</source>
        <translation>команде results нужна папка</translation>
    </message>
    <message>
        <location filename="../../ResultsCommand.cpp" line="75"/>
        <source>--csv and --html name the same file</source>
        <translation>--csv и --html указывают один и тот же файл</translation>
    </message>
    <message>
        <location filename="../../ResultsCommand.cpp" line="100"/>
        <source>the file exists: give --force to replace it</source>
        <translation>файл уже есть: чтобы заменить его, укажите --force</translation>
    </message>
    <message>
        <location filename="../../ResultsCommand.cpp" line="111"/>
        <source>no result files in the folders given</source>
        <translation>в указанных папках нет файлов результатов</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="36"/>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="47"/>
        <source>finished</source>
        <translation>пройден до конца</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="49"/>
        <source>time ran out</source>
        <translation>время вышло</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="50"/>
        <source>window closed</source>
        <translation>окно закрыто</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="95"/>
        <source>Attempts by grade</source>
        <translation>Число попыток по оценкам</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="123"/>
        <source>%1, question %2</source>
        <translation>%1, вопрос %2</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="134"/>
        <source>Share of answers right, by question</source>
        <translation>Доля верных ответов по вопросам</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="146"/>
        <source>no answers</source>
        <translation>нет ответов</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="168"/>
        <source>Grades</source>
        <translation>Оценки</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="172"/>
        <location filename="../../ResultsHtml.cpp" line="216"/>
        <source>Grade</source>
        <translation>Оценка</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="172"/>
        <source>Number of attempts</source>
        <translation>Число попыток</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="172"/>
        <source>Share</source>
        <translation>Доля</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="184"/>
        <source>Questions</source>
        <translation>Вопросы</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="187"/>
        <location filename="../../ResultsHtml.cpp" line="215"/>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="187"/>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="187"/>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="188"/>
        <source>Asked</source>
        <translation>Задан, раз</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="188"/>
        <source>Answered</source>
        <translation>Ответили</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="188"/>
        <source>Share right</source>
        <translation>Доля верных</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="189"/>
        <source>Wrong option chosen most</source>
        <translation>Неверный ответ, выбранный чаще всего</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="202"/>
        <source>%1. %2 (chosen: %3)</source>
        <translation>%1. %2 (выбрали: %3)</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="212"/>
        <source>Attempts</source>
        <translation>Попытки</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="214"/>
        <source>Started</source>
        <translation>Начало</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="214"/>
        <source>Student</source>
        <translation>Ученик</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="214"/>
        <source>Class</source>
        <translation>Класс</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="215"/>
        <source>Subject</source>
        <translation>Предмет</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="215"/>
        <source>Right</source>
        <translation>Верно</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="216"/>
        <source>Wrong</source>
        <translation>Неверно</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="216"/>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="217"/>
        <source>Computer</source>
        <translation>Компьютер</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="248"/>
        <source>Test results</source>
        <translation>Результаты теста</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="252"/>
        <source>en</source>
        <comment>the language code of the report&apos;s text</comment>
        <translation>ru</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="259"/>
        <source>No result files were read.</source>
        <translation>Не прочитано ни одного файла результатов.</translation>
    </message>
    <message>
        <location filename="../../ResultsHtml.cpp" line="262"/>
        <source>Attempts: %1, from %2 to %3.</source>
        <translation>Попыток: %1, с %2 по %3.</translation>
    </message>
</context>
</TS>
