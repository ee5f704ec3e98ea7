<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QuizFile</name>
    <message>
        <source>
Tells what the quiz will do with its question files, and moves questions to
and from the Aiken format.

</source>
        <translation>
Сообщает, что тест сделает с файлами вопросов, и переносит вопросы
в формат Aiken и обратно.

</translation>
    </message>
    <message>
        <source>  import  write the questions of the Aiken file AIKEN (UTF-8) to the
          question file OUT (Windows-1251, CR LF)
</source>
        <translation>  import  записать вопросы из файла Aiken AIKEN (UTF-8) в файл вопросов
          ФАЙЛ (Windows-1251, концы строк CR LF)
</translation>
    </message>
    <message>
        <source>  export  write the questions that the quiz asks from FILE to the Aiken
          file AIKEN (UTF-8, LF)
</source>
        <translation>  export  записать вопросы, которые тест задаёт из файла ФАЙЛ, в файл
          Aiken AIKEN (UTF-8, концы строк LF)
</translation>
    </message>
    <message>
        <source>
  --as 1.dat|02.dat  lay the question file out as &quot;1.dat&quot; (the count alone
                     on line 1) or &quot;02.dat&quot; (the first question after the
                     count); without it the file&apos;s name tells
  --force            replace OUT or AIKEN if it exists
  -h, --help         print this help and exit
      --version      print the version and exit
</source>
        <translation>
  --as 1.dat|02.dat  читать файл вопросов как «1.dat» (в первой строке
                     только число вопросов) или как «02.dat» (первый вопрос
                     в первой строке после числа); без этого параметра —
                     по имени файла
  --force            заменить ФАЙЛ или AIKEN, если такой файл уже есть
  -h, --help         показать эту справку и выйти
      --version      показать версию и выйти
</translation>
    </message>
    <message>
        <source>
Exit status: 0 when there is no error, 1 when a file has errors, 2 when a
file cannot be read or written, or the command line is wrong.
</source>
        <translation>
Код завершения: 0 — ошибок нет, 1 — в файле есть ошибки, 2 — файл
не удалось прочитать или записать либо команда записана неверно.
</translation>
    </message>
    <message>
        <source>
The teachers&apos; guide to question files, in Russian: %1
</source>
        <translation>
Руководство для учителя по файлам вопросов: %1
</translation>
    </message>
    <message>
        <source>Try &apos;quiz-file --help&apos; for more information.</source>
        <translation>Подробности — по команде «quiz-file --help».</translation>
    </message>
    <message>
        <source>the name tells neither layout: give --as 1.dat or --as 02.dat</source>
        <translation>по имени файла не видно, как он устроен: укажите --as 1.dat или --as 02.dat</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>the file exists: give --force to replace it</source>
        <translation>файл уже есть: чтобы заменить его, укажите --force</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>не указана команда</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>неизвестная команда «%1»</translation>
    </message>
    <message>
        <source>--as takes 1.dat or 02.dat</source>
        <translation>после --as укажите 1.dat или 02.dat</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; for %2</source>
        <translation>неизвестный параметр «%1» для команды %2</translation>
    </message>
    <message>
        <source>check needs a FILE</source>
        <translation>команде check нужен ФАЙЛ</translation>
    </message>
    <message>
        <source>import needs AIKEN and OUT</source>
        <translation>команде import нужны AIKEN и ФАЙЛ</translation>
    </message>
    <message>
        <source>export needs FILE and AIKEN</source>
        <translation>команде export нужны ФАЙЛ и AIKEN</translation>
    </message>
    <message>
        <source>Usage: quiz-file check [--as 1.dat|02.dat] FILE...
       quiz-file import [--force] [--as 1.dat|02.dat] AIKEN OUT
       quiz-file export [--force] [--as 1.dat|02.dat] FILE AIKEN
       quiz-file results [--force] [--csv CSV] [--html HTML] FOLDER...
</source>
        <translation>Использование: quiz-file check [--as 1.dat|02.dat] ФАЙЛ...
               quiz-file import [--force] [--as 1.dat|02.dat] AIKEN ФАЙЛ
               quiz-file export [--force] [--as 1.dat|02.dat] ФАЙЛ AIKEN
               quiz-file results [--force] [--csv CSV] [--html HTML] ПАПКА...
</translation>
    </message>
    <message>
        <source>  results report the quiz&apos;s result files in each FOLDER: the attempts as
          a table to CSV (to standard output without --csv or --html) and
          as a page of grades, questions and attempts to HTML; --force
          replaces CSV or HTML if it exists
</source>
        <translation>  results отчёт по файлам результатов теста в каждой папке ПАПКА:
          попытки таблицей в файл CSV (без --csv и --html — на экран)
          и страницей с оценками, вопросами и попытками в файл HTML;
          --force заменяет CSV или HTML, если такой файл уже есть
</translation>
    </message>
    <message>
        <source>  check   report the mistakes of each question FILE, one a line, as
          FILE:LINE: error: TEXT or FILE:LINE: warning: TEXT; in a FILE
          that is a folder, its 1.dat, its 02.dat and the files misnamed
          for them
</source>
        <translation>  check   вывести ошибки каждого файла вопросов ФАЙЛ, по одной в строке,
          в виде ФАЙЛ:СТРОКА: error: ТЕКСТ (ошибка)
          или ФАЙЛ:СТРОКА: warning: ТЕКСТ (предупреждение); если ФАЙЛ —
          папка, проверить её 1.dat, её 02.dat и файлы с похожими,
          но неверными для них именами
</translation>
    </message>
</context>
</TS>
