<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QuizFile</name>
    <message>
        <source>the file holds no question</source>
        <translation>в файле нет ни одного вопроса</translation>
    </message>
    <message>
        <source>the file is UTF-16 text, as its byte order mark says: Aiken files are UTF-8, save it as UTF-8</source>
        <translation>файл записан в кодировке UTF-16, как говорит его метка порядка байтов, а файлы Aiken пишутся в UTF-8: сохраните его в UTF-8</translation>
    </message>
    <message>
        <source>a NUL byte, which the quiz shows as a box</source>
        <translation>нулевой байт (NUL): тест показывает его квадратиком</translation>
    </message>
    <message>
        <source>a line of one character, &quot;%1&quot;, which the Aiken format passes over: it needs 2 at least</source>
        <translation>строка из одного знака «%1»: формат Aiken пропускает такие строки, в строке нужно хотя бы 2 знака</translation>
    </message>
    <message>
        <source>this line is not UTF-8 text</source>
        <translation>эта строка записана не в кодировке UTF-8</translation>
    </message>
    <message>
        <source>the answer line must start with &quot;ANSWER:&quot;, in capitals</source>
        <translation>строка ответа должна начинаться с «ANSWER:» заглавными буквами</translation>
    </message>
    <message>
        <source>this option is labelled with the Cyrillic letter &quot;%1&quot;: Aiken&apos;s letters are Latin (A, B, C ...), and Moodle reads this line as a new question</source>
        <translation>вариант ответа помечен русской буквой «%1», а в формате Aiken буквы латинские (A, B, C ...): Moodle прочтёт эту строку как новый вопрос</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is written in Cyrillic letters: Aiken&apos;s letters are Latin, and its answer line starts with &quot;ANSWER:&quot;</source>
        <translation>«%1» написано русскими буквами, а в формате Aiken буквы латинские и строка ответа начинается с «ANSWER:»</translation>
    </message>
    <message>
        <source>this line shows nothing but holds a no-break, wide or invisible space: Moodle reads it as a new question and drops the question before it</source>
        <translation>эта строка выглядит пустой, но в ней есть неразрывный, широкий или невидимый пробел: Moodle прочтёт её как новый вопрос и потеряет вопрос перед ней</translation>
    </message>
    <message>
        <source>this line shows nothing but holds a no-break, wide or invisible space: Moodle reads it as a question with no options, and import passes over it</source>
        <translation>эта строка выглядит пустой, но в ней есть неразрывный, широкий или невидимый пробел: Moodle прочтёт её как вопрос без вариантов ответа, а import её пропускает</translation>
    </message>
    <message>
        <source>an option with no question before it</source>
        <translation>вариант ответа, перед которым нет вопроса</translation>
    </message>
    <message>
        <source>this option is labelled %1 where %2 comes next: the answer&apos;s letter counts the options in order</source>
        <translation>вариант ответа помечен буквой %1, а по порядку здесь должна быть %2: буква в строке ответа считает варианты по порядку</translation>
    </message>
    <message>
        <source>this option is empty</source>
        <translation>этот вариант ответа пустой</translation>
    </message>
    <message>
        <source>this option shows nothing: it holds only blanks that Moodle does not trim, such as no-break spaces</source>
        <translation>этот вариант ответа ничего не показывает: в нём одни пробелы, которые Moodle не убирает, например неразрывные</translation>
    </message>
    <message>
        <source>an option %1 would end the question&apos;s options in the question file</source>
        <translation>вариант ответа %1 в файле вопросов закончил бы список вариантов</translation>
    </message>
    <message>
        <source>an answer line with no question before it</source>
        <translation>строка ответа, перед которой нет вопроса</translation>
    </message>
    <message>
        <source>this question has 1 option: it needs 2 at least</source>
        <translation>у этого вопроса 1 вариант ответа, а нужно хотя бы 2</translation>
    </message>
    <message>
        <source>this question has no option: it needs 2 at least</source>
        <translation>у этого вопроса нет вариантов ответа, а нужно хотя бы 2</translation>
    </message>
    <message>
        <source>the answer&apos;s letter &quot;%1&quot; is Cyrillic: Aiken&apos;s letters are Latin (A, B, C ...)</source>
        <translation>буква ответа «%1» русская, а в формате Aiken буквы латинские (A, B, C ...)</translation>
    </message>
    <message>
        <source>the answer must be a letter from A to Z, or for the options after the 26th the character that follows Z in ASCII: [ for option 27, \ for 28 and so on to %1</source>
        <translation>ответ должен быть латинской буквой от A до Z, а для вариантов после 26-го — знаком, который идёт после Z в таблице ASCII: [ для 27-го, \ для 28-го и так далее до %1</translation>
    </message>
    <message>
        <source>the answer must be a letter from A to %1</source>
        <translation>ответ должен быть латинской буквой от A до %1</translation>
    </message>
    <message>
        <source>the answer %1 names no option: the question has options A to %2</source>
        <translation>ответ %1 не указывает ни на один вариант: у вопроса варианты от A до %2</translation>
    </message>
    <message>
        <source>this question has no ANSWER line</source>
        <translation>у этого вопроса нет строки ANSWER</translation>
    </message>
    <message>
        <source>an invisible character %1, which has no Windows-1251 form: left out</source>
        <translation>невидимый знак %1, которого нет в кодировке Windows-1251: он пропущен</translation>
    </message>
    <message>
        <source>a wide space %1, which has no Windows-1251 form: written as a blank</source>
        <translation>широкий пробел %1, которого нет в кодировке Windows-1251: записан обычный пробел</translation>
    </message>
    <message>
        <source>a Ctrl-Z character, which ends the line for the quiz</source>
        <translation>знак Ctrl-Z: на нём тест обрывает строку</translation>
    </message>
    <message>
        <source>%1 has no Windows-1251 form</source>
        <translation>знака %1 нет в кодировке Windows-1251</translation>
    </message>
    <message>
        <source>%1 has no Windows-1251 form: written as %2</source>
        <translation>знака %1 нет в кодировке Windows-1251: вместо него записано %2</translation>
    </message>
    <message>
        <source>the file is not UTF-8 text from here on: is it in Windows-1251 already?</source>
        <translation>с этого места файл записан не в UTF-8: может быть, он уже в кодировке Windows-1251?</translation>
    </message>
    <message>
        <source>the file ends within a UTF-16 character</source>
        <translation>файл обрывается посреди знака UTF-16</translation>
    </message>
    <message>
        <source>the file is not UTF-16 text from here on</source>
        <translation>с этого места файл записан не в UTF-16</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>файл изменился, пока его читали</translation>
    </message>
    <message>
        <source>1 question</source>
        <translation>1 вопрос</translation>
    </message>
    <message numerus="yes">
        <source>%n questions</source>
        <translation>
            <numerusform>%n вопрос</numerusform>
            <numerusform>%n вопроса</numerusform>
            <numerusform>%n вопросов</numerusform>
        </translation>
    </message>
    <message>
        <source>1 empty question</source>
        <translation>1 пустой вопрос</translation>
    </message>
    <message numerus="yes">
        <source>%n empty questions</source>
        <translation>
            <numerusform>%n пустой вопрос</numerusform>
            <numerusform>%n пустых вопроса</numerusform>
            <numerusform>%n пустых вопросов</numerusform>
        </translation>
    </message>
    <message>
        <source>1 option</source>
        <translation>1 вариант ответа</translation>
    </message>
    <message numerus="yes">
        <source>%n options</source>
        <translation>
            <numerusform>%n вариант ответа</numerusform>
            <numerusform>%n варианта ответа</numerusform>
            <numerusform>%n вариантов ответа</numerusform>
        </translation>
    </message>
    <message>
        <source>the file is UTF-16 text (what Notepad calls &quot;Unicode&quot;), but the quiz reads Windows-1251: it stops at the question count with &quot;Invalid numeric input&quot;; %1</source>
        <translation>файл записан в кодировке UTF-16 (в Блокноте она называется «Юникод»), а тест читает Windows-1251: он останавливается на числе вопросов с сообщением «Invalid numeric input»; %1</translation>
    </message>
    <message>
        <source>the file starts with a UTF-8 byte order mark, which the quiz reads as part of the question count: it stops with &quot;Invalid numeric input&quot;; to remove the mark, %1</source>
        <translation>файл начинается с невидимой метки UTF-8 (BOM), которую тест читает как часть числа вопросов: он останавливается с сообщением «Invalid numeric input»; чтобы убрать метку, %1</translation>
    </message>
    <message>
        <source>the question count is not a number: the quiz stops with &quot;Invalid numeric input&quot;</source>
        <translation>число вопросов записано не числом: тест останавливается с сообщением «Invalid numeric input»</translation>
    </message>
    <message>
        <source>in &quot;02.dat&quot; the first question&apos;s text must follow the count on its line: the quiz shows an empty question and takes the next line as its first option</source>
        <translation>в «02.dat» текст первого вопроса должен стоять в одной строке с числом вопросов, после него: тест покажет пустой вопрос и возьмёт следующую строку как его первый вариант ответа</translation>
    </message>
    <message>
        <source>&quot;otvet&quot; right after the question&apos;s text is taken as its first option: the quiz reads on to the next &quot;otvet&quot;</source>
        <translation>строка «otvet» сразу после текста вопроса считается его первым вариантом ответа: тест читает дальше, до следующей строки «otvet»</translation>
    </message>
    <message>
        <source>option %1 is empty</source>
        <translation>вариант ответа %1 пустой</translation>
    </message>
    <message>
        <source>%1 is not the end line &quot;otvet&quot;, which the quiz compares exactly: it is shown as an option; write &quot;otvet&quot; alone on its line and the answer&apos;s number on the next</source>
        <translation>%1 — не строка «otvet», которая завершает вопрос: тест сравнивает её буква в букву и показывает эту строку как вариант ответа; напишите «otvet» латинскими буквами одно в строке, а номер ответа — на следующей строке</translation>
    </message>
    <message>
        <source>%1 is not the end line &quot;otvet&quot;, which the quiz compares exactly: it is shown as an option</source>
        <translation>%1 — не строка «otvet», которая завершает вопрос: тест сравнивает её буква в букву и показывает эту строку как вариант ответа</translation>
    </message>
    <message>
        <source>the file ends after &quot;otvet&quot; without the answer line: the quiz grades this question wrong</source>
        <translation>файл кончается после «otvet» без строки с номером ответа: тест засчитывает этот вопрос как неверный</translation>
    </message>
    <message>
        <source>the right option is number %1, and Moodle names the right one in Aiken among the first %2 only</source>
        <translation>верный вариант — %1-й, а в формате Aiken Moodle может назвать верным только один из первых %2</translation>
    </message>
    <message>
        <source>the answer line is empty: it must be the number of the right option, from 1 to %1</source>
        <translation>строка ответа пустая: в ней должен быть номер верного варианта, от 1 до %1</translation>
    </message>
    <message>
        <source>the answer %1 is never graded right: write it as &quot;%2&quot;, with no blanks, sign or zeros</source>
        <translation>ответ %1 никогда не засчитывается как верный: напишите «%2», без пробелов, знаков и нулей</translation>
    </message>
    <message>
        <source>the answer %1 must be the number of the right option, from 1 to %2</source>
        <translation>ответ %1 должен быть номером верного варианта, от 1 до %2</translation>
    </message>
    <message>
        <source>the file is empty: the quiz finds no question count and grades nothing</source>
        <translation>файл пустой: тест не находит числа вопросов и ничего не оценивает</translation>
    </message>
    <message>
        <source>the question count is %1: the quiz grades no question</source>
        <translation>число вопросов равно %1: тест не оценивает ни одного вопроса</translation>
    </message>
    <message>
        <source>the count is %1, but the file has %2: the quiz adds %3, graded wrong</source>
        <translation>число вопросов равно %1, а в файле %2: тест добавит ещё %3 и засчитает их как неверные</translation>
    </message>
    <message>
        <source>this question has no &quot;otvet&quot; line before the end of the file: the quiz shows every line after it as an option and grades it wrong</source>
        <translation>у этого вопроса нет строки «otvet» до конца файла: тест показывает все строки после него как варианты ответа и засчитывает вопрос как неверный</translation>
    </message>
    <message>
        <source>this question has only one option</source>
        <translation>у этого вопроса только один вариант ответа</translation>
    </message>
    <message>
        <source>this question has %1: the quiz makes its option buttons 0 pixels high, and none can be seen</source>
        <translation>у этого вопроса %1: тест делает кнопки вариантов высотой 0 точек, и ни одной не видно</translation>
    </message>
    <message>
        <source>this question has %1: the quiz makes each option button %2 pixels high, lower than a line of text (13)</source>
        <translation>у этого вопроса %1: тест делает каждую кнопку варианта высотой %2 точек экрана, ниже строки текста (13 точек)</translation>
    </message>
    <message>
        <source>the count is %1, so the quiz never asks this question or any after it</source>
        <translation>число вопросов равно %1, поэтому тест никогда не задаст этот вопрос и все следующие</translation>
    </message>
    <message>
        <source>a Ctrl-Z byte ends this line: the quiz does not read the rest of it</source>
        <translation>строку обрывает служебный символ Ctrl-Z (код 26): тест не читает остаток строки</translation>
    </message>
    <message>
        <source>byte 0x98 is no character in Windows-1251: the quiz shows a replacement mark</source>
        <translation>в строке есть символ с кодом 0x98, которому в Windows-1251 не соответствует никакая буква: тест покажет на его месте знак замены</translation>
    </message>
    <message>
        <source>this option holds only blanks, which the Aiken format drops</source>
        <translation>этот вариант ответа состоит только из пробелов, а формат Aiken такие строки отбрасывает</translation>
    </message>
    <message>
        <source>the question&apos;s text must be 2 characters long at least in the Aiken format</source>
        <translation>в формате Aiken текст вопроса должен быть не короче 2 символов</translation>
    </message>
    <message>
        <source>the question&apos;s text would be read as an option in the Aiken format</source>
        <translation>в формате Aiken текст этого вопроса будет прочитан как вариант ответа</translation>
    </message>
    <message>
        <source>a NUL byte, which the quiz shows as a box and an Aiken file cannot hold</source>
        <translation>нулевой байт (NUL): тест показывает его квадратиком, а в файле Aiken его быть не может</translation>
    </message>
    <message>
        <source>the question&apos;s text would be read as the answer in the Aiken format</source>
        <translation>в формате Aiken текст этого вопроса будет прочитан как строка ответа</translation>
    </message>
    <message>
        <source>write it in Windows-1251 with &quot;quiz-file recode %1 %2&quot; and put %3 in its place</source>
        <translation>перепишите его в Windows-1251 командой «quiz-file recode %1 %2» и поставьте %3 на его место</translation>
    </message>
    <message>
        <source>the question&apos;s line is empty: the quiz shows an empty question, with the next line %1 as its first option and every option one place further down, so the answer&apos;s number means another option</source>
        <translation>строка вопроса пустая: тест покажет пустой вопрос, следующая строка %1 станет его первым вариантом ответа, а каждый вариант сдвинется на одно место вниз, так что номер ответа будет указывать на другой вариант</translation>
    </message>
    <message>
        <source>the window cuts this question at its edge with the standard font settings, 96 dpi: it shows %1 of its %2 characters, up to %3</source>
        <translation>окно обрезает этот вопрос по краю при стандартных настройках шрифта, 96 dpi: видно %1 из %2 знаков, до %3</translation>
    </message>
    <message>
        <source>the window cuts this option at its edge with the standard font settings, 96 dpi: it shows %1 of its %2 characters, up to %3</source>
        <translation>окно обрезает этот вариант ответа по краю при стандартных настройках шрифта, 96 dpi: видно %1 из %2 знаков, до %3</translation>
    </message>
    <message>
        <source>the file is UTF-8 text, but the quiz reads Windows-1251 and shows this garbled: %1</source>
        <translation>файл записан в кодировке UTF-8, а тест читает Windows-1251 и покажет текст искажённым: %1</translation>
    </message>
    <message>
        <source>       quiz-file recode [--force] [--replace] IN OUT
</source>
        <translation>               quiz-file recode [--force] [--replace] ФАЙЛ КОПИЯ
</translation>
    </message>
    <message>
        <source>  recode  write the question file IN, saved as UTF-8 or UTF-16, to OUT in
          Windows-1251 with CR LF line ends, as the quiz reads it
</source>
        <translation>  recode  записать файл вопросов ФАЙЛ, сохранённый в UTF-8 или UTF-16, в файл
          КОПИЯ в кодировке Windows-1251 с концами строк CR LF, как его читает тест
</translation>
    </message>
    <message>
        <source>  --replace          for import and recode: write a character that
                     Windows-1251 lacks as the system transliterates it,
                     where it can, with a warning
</source>
        <translation>  --replace          для import и recode: знак, которого нет в Windows-1251,
                     записать похожим, как его заменяет система, если это
                     возможно, с предупреждением
</translation>
    </message>
    <message>
        <source>recode needs IN and OUT</source>
        <translation>команде recode нужны IN и OUT</translation>
    </message>
    <message>
        <source>the name tells neither layout: give --as 1.dat or --as 02.dat</source>
        <translation>по имени файла не видно, как он устроен: укажите --as 1.dat или --as 02.dat</translation>
    </message>
    <message>
        <source>there is no such file: the quiz shows &quot;File not found.&quot; when the subject &quot;%1&quot; is chosen</source>
        <translation>такого файла нет: тест покажет «File not found.», когда выбран предмет «%1»</translation>
    </message>
    <message>
        <source>the quiz never opens this file: it opens &quot;%1&quot;, which is beside it</source>
        <translation>тест никогда не открывает этот файл: он открывает «%1», который лежит рядом</translation>
    </message>
    <message>
        <source>the quiz opens only a file named exactly &quot;%1&quot; and shows &quot;File not found.&quot; without it: rename this file to &quot;%1&quot;</source>
        <translation>тест открывает только файл с именем точно «%1», а без него показывает «File not found.»: переименуйте этот файл в «%1»</translation>
    </message>
    <message>
        <source>checked, nothing found: the quiz asks 1 question</source>
        <translation>проверен, ошибок нет: тест задаёт 1 вопрос</translation>
    </message>
    <message numerus="yes">
        <source>checked, nothing found: the quiz asks %n questions</source>
        <translation>
            <numerusform>проверен, ошибок нет: тест задаёт %n вопрос</numerusform>
            <numerusform>проверен, ошибок нет: тест задаёт %n вопроса</numerusform>
            <numerusform>проверен, ошибок нет: тест задаёт %n вопросов</numerusform>
        </translation>
    </message>
    <message>
        <source>the quiz window&apos;s font cannot be measured (%1): texts that the window cuts are not found</source>
        <translation>шрифт окна теста не удаётся измерить (%1): строки, которые окно обрезает, не проверяются</translation>
    </message>
    <message>
        <source>the line is not UTF-8 text</source>
        <translation>строка записана не в кодировке UTF-8</translation>
    </message>
    <message>
        <source>the line is neither a [section], a comment nor key = value</source>
        <translation>строка не является ни [разделом], ни комментарием, ни записью «ключ = значение»</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; stands outside the section [test]</source>
        <translation>ключ «%1» стоит вне раздела [test]</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;</source>
        <translation>неизвестный ключ «%1»</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is given a second time</source>
        <translation>ключ «%1» задан второй раз</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; has no value</source>
        <translation>у ключа «%1» нет значения</translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; of &quot;%2&quot; holds a comma: put a text with a comma in quotes, and write a decimal point as &quot;.&quot;</source>
        <translation>в значении «%1» ключа «%2» есть запятая: текст с запятой возьмите в кавычки, а дробную часть числа отделяйте точкой</translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; of &quot;%2&quot; must be true or false</source>
        <translation>значение «%1» ключа «%2» должно быть true или false</translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; of &quot;%2&quot; must be a whole number from 1 to %3</source>
        <translation>значение «%1» ключа «%2» должно быть целым числом от 1 до %3</translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; of &quot;%2&quot; must be minutes above 0 and at most %3, with a decimal point</source>
        <translation>значение «%1» ключа «%2» должно быть числом минут больше 0 и не больше %3, дробная часть через точку</translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; of &quot;%2&quot; cannot be read</source>
        <translation>значение «%1» ключа «%2» не удаётся прочитать</translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; of &quot;%2&quot; must be a server&apos;s address as quiz-server prints it: HOST:PORT#FINGERPRINT</source>
        <translation>значение «%1» ключа «%2» должно быть адресом сервера в том виде, в каком его выводит quiz-server: АДРЕС:ПОРТ#ОТПЕЧАТОК</translation>
    </message>
    <message>
        <source>the file is larger than %1 KB</source>
        <translation>файл больше %1 КБ</translation>
    </message>
    <message>
        <source>the picture names question %1, but the quiz asks %2 questions of %3</source>
        <translation>рисунок относится к вопросу %1, а из файла %3 тест задаёт вопросов: %2</translation>
    </message>
    <message>
        <source>the picture has no description, so a screen reader says only that there is a picture: describe it in one paragraph in %1</source>
        <translation>у рисунка нет описания, и программа экранного доступа скажет только «рисунок без описания»: опишите рисунок одним абзацем в файле %1</translation>
    </message>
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
        <source>%1 needs a FILE</source>
        <translation>после %1 нужно имя файла</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; for results</source>
        <translation>неизвестный параметр &apos;%1&apos; команды results</translation>
    </message>
    <message>
        <source>results needs a FOLDER</source>
        <translation>команде results нужна папка</translation>
    </message>
    <message>
        <source>--csv and --html name the same file</source>
        <translation>--csv и --html указывают один и тот же файл</translation>
    </message>
    <message>
        <source>no result files in the folders given</source>
        <translation>в указанных папках нет файлов результатов</translation>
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
        <source>this is not a regular file: give another name to write to</source>
        <translation>это не обычный файл: укажите для записи другое имя</translation>
    </message>
    <message>
        <source>this is the same file as %1: give another name to write to</source>
        <translation>это тот же файл, что и %1: укажите для записи другое имя</translation>
    </message>
    <message>
        <source>a symbolic link of another user leads to this file: give another name to write to</source>
        <translation>к этому файлу ведёт символическая ссылка другого пользователя: укажите для записи другое имя</translation>
    </message>
    <message>
        <source>this file belongs to another user: give another name to write to</source>
        <translation>это файл другого пользователя: укажите для записи другое имя</translation>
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
    <message>
        <source>&apos;%1&apos; is not text</source>
        <translation>&apos;%1&apos; — не текст</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole number from %2</source>
        <translation>&apos;%1&apos; — не целое число от %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a list</source>
        <translation>&apos;%1&apos; — не список</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not true or false</source>
        <translation>&apos;%1&apos; — не true и не false</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither a whole number from 1 nor null</source>
        <translation>&apos;%1&apos; — не целое число от 1 и не null</translation>
    </message>
    <message>
        <source>no field &apos;%1&apos;</source>
        <translation>нет поля &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>не объект</translation>
    </message>
    <message>
        <source>&apos;%1&apos; and &apos;%2&apos; differ in length</source>
        <translation>в &apos;%1&apos; и &apos;%2&apos; разное число элементов</translation>
    </message>
    <message>
        <source>an option is not text</source>
        <translation>вариант ответа — не текст</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds something other than a whole number from 1</source>
        <translation>в &apos;%1&apos; есть что-то кроме целых чисел от 1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not one of its options</source>
        <translation>&apos;%1&apos; — не номер ни одного из вариантов этого вопроса</translation>
    </message>
    <message>
        <source>not valid JSON: %1</source>
        <translation>ошибка в записи JSON: %1</translation>
    </message>
    <message>
        <source>not a result file: not a JSON object</source>
        <translation>не файл результатов: не объект JSON</translation>
    </message>
    <message>
        <source>not a result file: %1</source>
        <translation>не файл результатов: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an ISO 8601 time with its UTC offset</source>
        <translation>&apos;%1&apos; — не время в формате ISO 8601 со смещением от UTC</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not %2, %3, %4 or %5</source>
        <translation>&apos;%1&apos; — не %2, не %3, не %4 и не %5</translation>
    </message>
    <message>
        <source>not a result file: question %1 of the list: %2</source>
        <translation>не файл результатов: вопрос %1 в списке: %2</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>larger than %1 MiB, too large for a result file, not read</source>
        <translation>больше %1 МиБ, слишком велик для файла результатов, не прочитан</translation>
    </message>
    <message>
        <source>a symbolic link, not read</source>
        <translation>символическая ссылка, не прочитана</translation>
    </message>
    <message>
        <source>not a regular file, not read</source>
        <translation>не обычный файл, не прочитан</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>пройден до конца</translation>
    </message>
    <message>
        <source>time ran out</source>
        <translation>время вышло</translation>
    </message>
    <message>
        <source>the program was ended</source>
        <translation>программа была прервана</translation>
    </message>
    <message>
        <source>window closed</source>
        <translation>окно закрыто</translation>
    </message>
    <message>
        <source>Attempts by grade</source>
        <translation>Число попыток по оценкам</translation>
    </message>
    <message>
        <source>%1, question %2</source>
        <translation>%1, вопрос %2</translation>
    </message>
    <message>
        <source>Share of answers right, by question</source>
        <translation>Доля верных ответов по вопросам</translation>
    </message>
    <message>
        <source>no answers</source>
        <translation>нет ответов</translation>
    </message>
    <message>
        <source>Grades</source>
        <translation>Оценки</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Оценка</translation>
    </message>
    <message>
        <source>Number of attempts</source>
        <translation>Число попыток</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Доля</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Вопросы</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Asked</source>
        <translation>Задан, раз</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Ответили</translation>
    </message>
    <message>
        <source>Share right</source>
        <translation>Доля верных</translation>
    </message>
    <message>
        <source>Wrong option chosen most</source>
        <translation>Неверный ответ, выбранный чаще всего</translation>
    </message>
    <message>
        <source>%1. %2 (chosen: %3)</source>
        <translation>%1. %2 (выбрали: %3)</translation>
    </message>
    <message>
        <source>Attempts</source>
        <translation>Попытки</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Student</source>
        <translation>Ученик</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Класс</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Предмет</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Верно</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Неверно</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Компьютер</translation>
    </message>
    <message>
        <source>Test results</source>
        <translation>Результаты теста</translation>
    </message>
    <message>
        <source>en</source>
        <comment>the language code of the report&apos;s text</comment>
        <translation>ru</translation>
    </message>
    <message>
        <source>No result files were read.</source>
        <translation>Не прочитано ни одного файла результатов.</translation>
    </message>
    <message>
        <source>Attempts: %1, from %2 to %3.</source>
        <translation>Попыток: %1, с %2 по %3.</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>не хватает памяти</translation>
    </message>
    <message>
        <source>a control character %1, which XML cannot hold: Moodle&apos;s own export writes it and then cannot read its file</source>
        <translation>управляющий знак %1, которого не может быть в XML: экспорт самого Moodle записывает его, а потом не может прочитать свой файл</translation>
    </message>
    <message>
        <source>this option holds only blanks, which Moodle drops</source>
        <translation>в этом варианте ответа одни пробелы, а такие варианты Moodle отбрасывает</translation>
    </message>
    <message>
        <source>GIFT reads %1 at the start of an option as its %2, and its export cannot escape it</source>
        <translation>в начале варианта ответа GIFT читает %1 как %2, а экспорт не может это экранировать</translation>
    </message>
    <message>
        <source>weight</source>
        <translation>его вес</translation>
    </message>
    <message>
        <source>text format</source>
        <translation>формат его текста</translation>
    </message>
    <message>
        <source>a description (a text with no answers in braces)</source>
        <translation>описание (текст без ответов в фигурных скобках)</translation>
    </message>
    <message>
        <source>an essay question (empty braces &quot;{}&quot;)</source>
        <translation>вопрос-эссе (пустые скобки «{}»)</translation>
    </message>
    <message>
        <source>a numerical question (&quot;{#...}&quot;)</source>
        <translation>числовой вопрос («{#...}»)</translation>
    </message>
    <message>
        <source>a matching question (&quot;-&gt;&quot; pairs)</source>
        <translation>вопрос на соответствие (пары с «-&gt;»)</translation>
    </message>
    <message>
        <source>a true/false question (&quot;{T}&quot; or &quot;{F}&quot;)</source>
        <translation>вопрос «верно/неверно» («{T}» или «{F}»)</translation>
    </message>
    <message>
        <source>a short-answer question (answers with &quot;=&quot; and no &quot;~&quot;)</source>
        <translation>вопрос с коротким ответом (ответы с «=» и без «~»)</translation>
    </message>
    <message>
        <source>a multiple-choice question</source>
        <translation>вопрос с выбором ответа</translation>
    </message>
    <message>
        <source>the file is UTF-16 text, as its byte order mark says: Moodle&apos;s question banks are UTF-8, save it as UTF-8</source>
        <translation>файл записан в кодировке UTF-16, как говорит его метка порядка байтов, а банки вопросов Moodle пишутся в UTF-8: сохраните его в UTF-8</translation>
    </message>
    <message>
        <source>a category line: the quiz has no categories, and import skips it</source>
        <translation>строка категории: в тесте нет категорий, и import её пропускает</translation>
    </message>
    <message>
        <source>a question right under the category line, with no blank line between: Moodle reads it as part of the category&apos;s name and imports no question</source>
        <translation>вопрос сразу под строкой категории, без пустой строки между ними: Moodle прочтёт его как часть названия категории и не импортирует никакого вопроса</translation>
    </message>
    <message>
        <source>the title has no closing &quot;::&quot;: Moodle reads the text after the &quot;::&quot; as the question</source>
        <translation>у заголовка нет закрывающего «::»: Moodle прочтёт текст после «::» как вопрос</translation>
    </message>
    <message>
        <source>Moodle imports this as %1, which the quiz cannot ask: left out</source>
        <translation>Moodle импортирует это как %1, а такого тест задать не может: пропущено</translation>
    </message>
    <message>
        <source>this &quot;{&quot; has no &quot;}&quot; to close the answers: Moodle stops with a brace error (a blank line inside a question ends it)</source>
        <translation>у этой «{» нет «}», закрывающей ответы: Moodle остановится с ошибкой скобок (пустая строка внутри вопроса его заканчивает)</translation>
    </message>
    <message>
        <source>a &quot;}&quot; with no &quot;{&quot; before it: Moodle stops with a brace error; write \} for a brace in the text</source>
        <translation>«}» без «{» перед ней: Moodle остановится с ошибкой скобок; скобку в тексте пишите как \}</translation>
    </message>
    <message>
        <source>two questions with no blank line between them: Moodle reads them as one, with the second in its text</source>
        <translation>два вопроса без пустой строки между ними: Moodle прочтёт их как один, и второй попадёт в его текст</translation>
    </message>
    <message>
        <source>a brace after the answers: Moodle takes only the first &quot;{...}&quot; as the answers and shows the rest in the text; write \{ and \} for braces in the text</source>
        <translation>скобка после ответов: Moodle берёт как ответы только первые «{...}», а остальное показывает в тексте; скобки в тексте пишите как \{ и \}</translation>
    </message>
    <message>
        <source>text after the answers: Moodle shows the question with &quot;_____&quot; where the answers stand</source>
        <translation>текст после ответов: Moodle покажет вопрос с «_____» на месте ответов</translation>
    </message>
    <message>
        <source>the general feedback after &quot;####&quot; is dropped: the quiz shows none</source>
        <translation>общий отзыв после «####» отброшен: тест отзывов не показывает</translation>
    </message>
    <message>
        <source>no answer is marked right with &quot;=&quot;: Moodle imports this as a question with several right answers, which the quiz cannot ask: left out</source>
        <translation>ни один ответ не отмечен как верный знаком «=»: Moodle импортирует это как вопрос с несколькими верными ответами, а такого тест задать не может: пропущено</translation>
    </message>
    <message>
        <source>an &quot;=&quot; inside an answer: Moodle starts a right answer there; write \= for an &quot;=&quot; in the text</source>
        <translation>«=» внутри ответа: с него Moodle начнёт верный ответ; знак «=» в тексте пишите как \=</translation>
    </message>
    <message>
        <source>a multiple-choice question needs 2 answers at least: Moodle stops with an error</source>
        <translation>у вопроса с выбором ответа должно быть хотя бы 2 ответа: Moodle остановится с ошибкой</translation>
    </message>
    <message>
        <source>Moodle reads the &quot;%...%&quot; after &quot;=&quot; as part of the right answer&apos;s text</source>
        <translation>«%...%» после «=» Moodle прочтёт как часть текста верного ответа</translation>
    </message>
    <message>
        <source>Moodle cannot read this answer&apos;s weight and stops with an error</source>
        <translation>Moodle не может прочитать вес этого ответа и остановится с ошибкой</translation>
    </message>
    <message>
        <source>an answer weighs %1%: Moodle gives part of the mark for it, which the quiz cannot: left out</source>
        <translation>вес ответа %1 %: Moodle даёт за него часть балла, а тест так не умеет: пропущено</translation>
    </message>
    <message>
        <source>a &quot;#&quot; ends the answer &quot;%1&quot;: Moodle reads what follows it as feedback; write \# for a &quot;#&quot; in the text</source>
        <translation>ответ «%1» кончается знаком «#»: всё после него Moodle читает как отзыв; знак «#» в тексте пишите как \#</translation>
    </message>
    <message>
        <source>the feedback after &quot;#&quot; is dropped: the quiz shows none</source>
        <translation>отзыв после «#» отброшен: тест отзывов не показывает</translation>
    </message>
    <message>
        <source>%1 answers are marked right: the quiz asks questions with one right answer: left out</source>
        <translation>верными отмечено ответов: %1, а тест задаёт вопросы с одним верным ответом: пропущено</translation>
    </message>
    <message>
        <source>the question&apos;s text is empty once its formatting is dropped: left out</source>
        <translation>без оформления текст вопроса пуст: пропущено</translation>
    </message>
    <message>
        <source>an empty answer: Moodle drops it</source>
        <translation>пустой ответ: Moodle его отбрасывает</translation>
    </message>
    <message>
        <source>this answer is empty once its formatting is dropped</source>
        <translation>без оформления этот ответ пуст</translation>
    </message>
    <message>
        <source>the question&apos;s formatting holds a picture, a table or a video, which plain text drops</source>
        <translation>в оформлении вопроса есть рисунок, таблица или видео, а в простом тексте их не будет</translation>
    </message>
    <message>
        <source>  --format aiken|gift|xml
                     for import and export: the bank AIKEN is in the
                     Aiken, GIFT or Moodle XML format; without it the
                     name tells: .gift and .gift.txt are GIFT, .xml is
                     Moodle XML, anything else is Aiken
  --keep-going       for GIFT and Moodle XML import: write the questions
                     that have no error even where others have; the exit
                     status is still 1

Import takes Moodle&apos;s multiple-choice questions with one right answer;
it names and leaves out every other kind: true/false, short answer,
numerical, matching, essay, description, several right answers, and
answers worth part of the mark.
</source>
        <translation>  --format aiken|gift|xml
                     для import и export: банк AIKEN записан в формате
                     Aiken, GIFT или Moodle XML; без этого параметра формат
                     определяется по имени: .gift и .gift.txt — GIFT,
                     .xml — Moodle XML, всё остальное — Aiken
  --keep-going       для импорта GIFT и Moodle XML: записать вопросы без
                     ошибок, даже если в других ошибки есть; код
                     завершения всё равно 1

import берёт из Moodle вопросы с выбором одного верного ответа; все
остальные он называет и пропускает: «верно/неверно», короткий ответ,
числовой, на соответствие, эссе, описание, вопросы с несколькими
верными ответами и с ответами за часть балла.
</translation>
    </message>
    <message>
        <source>--format takes aiken, gift or xml</source>
        <translation>после --format укажите aiken, gift или xml</translation>
    </message>
    <message>
        <source>the right answer is empty, and Moodle drops it</source>
        <translation>верный ответ пуст, и Moodle его отбрасывает</translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB, more than a question bank holds: not read</source>
        <translation>файл больше %1 МиБ, больше, чем бывает банк вопросов: не прочитан</translation>
    </message>
    <message>
        <source>the file ends before its XML does</source>
        <translation>файл кончается раньше, чем его XML</translation>
    </message>
    <message>
        <source>not a Moodle XML question bank: no &lt;quiz&gt; element</source>
        <translation>это не банк вопросов Moodle XML: в нём нет элемента &lt;quiz&gt;</translation>
    </message>
    <message>
        <source>the lines end in CR alone: Moodle&apos;s importer joins them into one line</source>
        <translation>строки кончаются одним знаком CR: импорт Moodle сольёт их в одну строку</translation>
    </message>
    <message>
        <source>malformed XML: %1</source>
        <translation>ошибка в XML: %1</translation>
    </message>
    <message>
        <source>the bank is in %1, as its XML declaration says: read so, but Moodle refuses a bank that is not UTF-8</source>
        <translation>банк записан в кодировке %1, как говорит его объявление XML: он прочитан в ней, но Moodle не принимает банк не в UTF-8</translation>
    </message>
    <message>
        <source>the external entity &quot;%1&quot; is never read: it stands for nothing</source>
        <translation>внешняя сущность «%1» не читается: на её месте ничего не будет</translation>
    </message>
    <message>
        <source>not a Moodle XML question bank: its root element is &lt;%1&gt;, not &lt;quiz&gt;</source>
        <translation>это не банк вопросов Moodle XML: его корневой элемент &lt;%1&gt;, а не &lt;quiz&gt;</translation>
    </message>
    <message>
        <source>a category: the quiz has no categories, and import skips it</source>
        <translation>категория: в тесте нет категорий, и import её пропускает</translation>
    </message>
    <message>
        <source>a question of type &quot;%1&quot;, which the quiz cannot ask: left out</source>
        <translation>вопрос типа «%1», а такого тест задать не может: пропущен</translation>
    </message>
    <message>
        <source>&lt;single&gt;%1&lt;/single&gt;: Moodle imports this as a question with several right answers, which the quiz cannot ask: left out</source>
        <translation>&lt;single&gt;%1&lt;/single&gt;: Moodle импортирует это как вопрос с несколькими верными ответами, а такого тест задать не может: пропущено</translation>
    </message>
    <message>
        <source>&lt;single&gt;%1&lt;/single&gt; is neither true nor false: Moodle reads it as true</source>
        <translation>&lt;single&gt;%1&lt;/single&gt; — не true и не false: Moodle читает это как true</translation>
    </message>
    <message>
        <source>an answer without fraction=&quot;...&quot;: Moodle counts it wrong</source>
        <translation>ответ без fraction=&quot;...&quot;: Moodle считает его неверным</translation>
    </message>
    <message>
        <source>fraction=&quot;%1&quot; is no number: Moodle stops with an error</source>
        <translation>fraction=&quot;%1&quot; — не число: Moodle остановится с ошибкой</translation>
    </message>
    <message>
        <source>no answer has fraction=&quot;100&quot;: Moodle refuses a question with one right answer and none right</source>
        <translation>ни у одного ответа нет fraction=&quot;100&quot;: Moodle не принимает вопрос с одним верным ответом, в котором верного нет</translation>
    </message>
    <message>
        <source>another picture, %1: the quiz shows one picture a question, the first</source>
        <translation>ещё один рисунок, %1: тест показывает к вопросу один рисунок, первый</translation>
    </message>
    <message>
        <source>the picture %1 is neither PNG nor JPEG: left out</source>
        <translation>рисунок %1 — не PNG и не JPEG: пропущен</translation>
    </message>
    <message>
        <source>this is not a PNG picture</source>
        <translation>это не рисунок PNG</translation>
    </message>
    <message>
        <source>the file ends early</source>
        <translation>файл обрывается раньше конца</translation>
    </message>
    <message>
        <source>the quiz cannot read the picture: %1</source>
        <translation>тест не сможет прочитать рисунок: %1</translation>
    </message>
    <message>
        <source>the file is larger than %1 MB: the quiz will not show the picture</source>
        <translation>файл больше %1 МБ: тест не покажет этот рисунок</translation>
    </message>
    <message>
        <source>the picture is %1 x %2 pixels, more than the %3 million that the quiz shows: the quiz will not show it</source>
        <translation>рисунок размером %1 × %2 точек, больше %3 миллионов, которые показывает тест: тест его не покажет</translation>
    </message>
    <message>
        <source>the picture is damaged or cut short (%1): the quiz shows only part of it</source>
        <translation>рисунок повреждён или обрезан (%1): тест покажет только его часть</translation>
    </message>
    <message>
        <source>the file cannot be read: %1</source>
        <translation>файл не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>the question&apos;s text holds only blanks, which Moodle drops, and then the question</source>
        <translation>в тексте вопроса одни пробелы: Moodle их отбрасывает, а с ними и вопрос</translation>
    </message>
    <message>
        <source>Moodle trims the blanks around this option, and &quot;otvet&quot; would end the options of a question file</source>
        <translation>Moodle убирает пробелы вокруг этого варианта ответа, и получившееся «otvet» закончило бы список вариантов в файле вопросов</translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; of &quot;%2&quot; must be true, false or after_all</source>
        <translation>значение «%1» ключа «%2» должно быть true, false или after_all</translation>
    </message>
    <message>
        <source>&quot;%1&quot; = %2 needs the key &quot;attempts&quot;: the review comes after the last attempt, and without a number of attempts there is none</source>
        <translation>для «%1» = %2 нужен ключ «attempts»: работа над ошибками показывается после последней попытки, а без числа попыток последней нет</translation>
    </message>
    <message>
        <source>checked, nothing found: the quiz reads these settings as written</source>
        <translation>проверен, ошибок нет: тест читает эти настройки так, как они записаны</translation>
    </message>
    <message>
        <source>written: 1 question</source>
        <translation>записан: 1 вопрос</translation>
    </message>
    <message>
        <source>written in Windows-1251 with CR LF line ends</source>
        <translation>записан в кодировке Windows-1251, с концами строк CR LF</translation>
    </message>
    <message>
        <source>written: the report of 1 attempt</source>
        <translation>записан: отчёт об одной попытке</translation>
    </message>
    <message numerus="yes">
        <source>written: the report of %n attempts</source>
        <translation>
            <numerusform>записан: отчёт о %n попытке</numerusform>
            <numerusform>записан: отчёт о %n попытках</numerusform>
            <numerusform>записан: отчёт о %n попытках</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>written: %n questions</source>
        <translation>
            <numerusform>записан: %n вопрос</numerusform>
            <numerusform>записан: %n вопроса</numerusform>
            <numerusform>записан: %n вопросов</numerusform>
        </translation>
    </message>
    <message>
        <source>yyyy-MM-dd HH:mm</source>
        <comment>the format of a time in a report</comment>
        <translation>dd.MM.yyyy HH:mm</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>an attempt of a student&apos;s attempts</comment>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>Attempt</source>
        <translation>Попытка</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Учётная запись</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Ответы</translation>
    </message>
    <message>
        <source>To check</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a file&apos;s name and the start of its SHA-256</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The report shows the right answers, wrong answers and grades that each file&apos;s answers give. These files say otherwise, or were written otherwise than the quiz writes them:</source>
        <translation>Отчёт показывает верные и неверные ответы и оценки, которые дают ответы в каждом файле. Эти файлы говорят иное или записаны не так, как их записывает тест:</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Что не так</translation>
    </message>
    <message>
        <source>%1 more of this kind not shown: %2</source>
        <translation>ещё %1 такого рода не показано: %2</translation>
    </message>
    <message>
        <source>Answers by student</source>
        <translation>Ответы учеников</translation>
    </message>
    <message>
        <source>The number of the option chosen in the question file, ✓ when it is right, ✗ when wrong, — when none was chosen.</source>
        <translation>Номер выбранного варианта в файле вопросов: ✓ — верный, ✗ — неверный, — — ответа нет.</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Не вошло в отчёт</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a file: what is left out of it</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 more files with texts or questions left out</source>
        <translation>ещё %1 файлов, тексты или вопросы которых не вошли</translation>
    </message>
    <message>
        <source>Files to check: %1.</source>
        <translation>Проверить: %1.</translation>
    </message>
    <message>
        <source>%1 questions of the files fewest attempts were at, left out of the questions&apos; table</source>
        <translation>%1 вопросов из файлов с наименьшим числом попыток не вошли в таблицу вопросов</translation>
    </message>
    <message>
        <source>the answers at %1 question files that fewest attempts were at</source>
        <translation>ответы по %1 файлам вопросов с наименьшим числом попыток</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no grade</comment>
        <translation>нет</translation>
    </message>
    <message>
        <source>question %1 of the list is marked otherwise than the option chosen grades</source>
        <translation>вопрос %1 в списке отмечен не так, как оценивается выбранный вариант</translation>
    </message>
    <message>
        <source>the file gives right %1, wrong %2, grade %3, but its answers give right %4, wrong %5, grade %6</source>
        <translation>в файле верных %1, неверных %2, оценка %3, а его ответы дают верных %4, неверных %5, оценку %6</translation>
    </message>
    <message>
        <source>; the report shows what its answers give</source>
        <translation>; в отчёте — то, что дают ответы</translation>
    </message>
    <message>
        <source>the file belongs to the login %1, but it names the login %2</source>
        <translation>файл принадлежит учётной записи %1, а в нём названа учётная запись %2</translation>
    </message>
    <message>
        <source>the file was changed %1 min after the attempt ended</source>
        <translation>файл изменён через %1 мин после конца попытки</translation>
    </message>
    <message>
        <source>only the first %1 of its %2 questions are reported</source>
        <translation>в отчёт вошли только первые %1 из %2 его вопросов</translation>
    </message>
    <message>
        <source>its texts longer than %1 characters are cut</source>
        <translation>его тексты длиннее %1 знаков обрезаны</translation>
    </message>
    <message>
        <source>question %1 of the file reads otherwise than in the other attempts at the file</source>
        <translation>текст вопроса %1 файла не такой, как в других попытках по этому файлу</translation>
    </message>
    <message>
        <source>questions %1 of the file read otherwise than in the other attempts at the file</source>
        <translation>тексты вопросов %1 файла не такие, как в других попытках по этому файлу</translation>
    </message>
    <message>
        <source>attempt %1 of %2 at %3 by this student</source>
        <translation>попытка %1 из %2 этого ученика по %3</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a student and the class</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>figures that its answers do not give</source>
        <translation>числа, которых не дают ответы</translation>
    </message>
    <message>
        <source>a file of another login</source>
        <translation>файл другой учётной записи</translation>
    </message>
    <message>
        <source>a file changed after the attempt</source>
        <translation>файл изменён после попытки</translation>
    </message>
    <message>
        <source>a question that reads otherwise than in other attempts</source>
        <translation>вопрос, текст которого в других попытках другой</translation>
    </message>
    <message>
        <source>a repeated attempt</source>
        <translation>повторная попытка</translation>
    </message>
    <message>
        <source>left out of the report</source>
        <translation>не вошло в отчёт</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a student: what is flagged</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 more warnings of this kind not shown: %2</source>
        <translation>ещё %1 предупреждений такого рода не показано: %2</translation>
    </message>
    <message>
        <source>a blank beside an entity reference outside CDATA: Moodle&apos;s importer drops it, and reads the text otherwise</source>
        <translation>пробел рядом со ссылкой на сущность вне CDATA: импорт Moodle его отбрасывает и читает текст иначе</translation>
    </message>
    <message>
        <source>the picture needs more than %1 MB to decode (a large progressive JPEG): the quiz will not show it</source>
        <translation>рисунку нужно больше %1 МБ памяти (большой прогрессивный JPEG): тест его не покажет</translation>
    </message>
    <message>
        <source>the bank is in %1, as its XML declaration says, which import cannot read: save it as UTF-8</source>
        <translation>банк записан в кодировке %1, как говорит его объявление XML, а её import прочитать не может: сохраните его в UTF-8</translation>
    </message>
    <message>
        <source>its entities expand to far more text than the file holds: not read</source>
        <translation>его сущности разворачиваются в текст много больше самого файла: не прочитан</translation>
    </message>
</context>
</TS>
