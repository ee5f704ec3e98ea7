<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QuizFile</name>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="47"/>
        <source>1 question</source>
        <translation>1 вопрос</translation>
    </message>
    <message numerus="yes">
        <location filename="../../QuestionFileCheck.cpp" line="48"/>
        <source>%n questions</source>
        <translation>
            <numerusform>%n вопрос</numerusform>
            <numerusform>%n вопроса</numerusform>
            <numerusform>%n вопросов</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="51"/>
        <source>1 empty question</source>
        <translation>1 пустой вопрос</translation>
    </message>
    <message numerus="yes">
        <location filename="../../QuestionFileCheck.cpp" line="52"/>
        <source>%n empty questions</source>
        <translation>
            <numerusform>%n пустой вопрос</numerusform>
            <numerusform>%n пустых вопроса</numerusform>
            <numerusform>%n пустых вопросов</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="55"/>
        <source>1 option</source>
        <translation>1 вариант ответа</translation>
    </message>
    <message numerus="yes">
        <location filename="../../QuestionFileCheck.cpp" line="56"/>
        <source>%n options</source>
        <translation>
            <numerusform>%n вариант ответа</numerusform>
            <numerusform>%n варианта ответа</numerusform>
            <numerusform>%n вариантов ответа</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="112"/>
        <source>the file is UTF-16 text (what Notepad calls &quot;Unicode&quot;), but the quiz reads Windows-1251: it stops at the question count with &quot;Invalid numeric input&quot;; %1</source>
        <translation>файл записан в кодировке UTF-16 (в Блокноте она называется «Юникод»), а тест читает Windows-1251: он останавливается на числе вопросов с сообщением «Invalid numeric input»; %1</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="120"/>
        <source>the file starts with a UTF-8 byte order mark, which the quiz reads as part of the question count: it stops with &quot;Invalid numeric input&quot;; to remove the mark, %1</source>
        <translation>файл начинается с невидимой метки UTF-8 (BOM), которую тест читает как часть числа вопросов: он останавливается с сообщением «Invalid numeric input»; чтобы убрать метку, %1</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="127"/>
        <source>the question count is not a number: the quiz stops with &quot;Invalid numeric input&quot;</source>
        <translation>число вопросов записано не числом: тест останавливается с сообщением «Invalid numeric input»</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="247"/>
        <source>in &quot;02.dat&quot; the first question&apos;s text must follow the count on its line: the quiz shows an empty question and takes the next line as its first option</source>
        <translation>в «02.dat» текст первого вопроса должен стоять в одной строке с числом вопросов, после него: тест покажет пустой вопрос и возьмёт следующую строку как его первый вариант ответа</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="276"/>
        <source>&quot;otvet&quot; right after the question&apos;s text is taken as its first option: the quiz reads on to the next &quot;otvet&quot;</source>
        <translation>строка «otvet» сразу после текста вопроса считается его первым вариантом ответа: тест читает дальше, до следующей строки «otvet»</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="280"/>
        <source>option %1 is empty</source>
        <translation>вариант ответа %1 пустой</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="285"/>
        <source>%1 is not the end line &quot;otvet&quot;, which the quiz compares exactly: it is shown as an option; write &quot;otvet&quot; alone on its line and the answer&apos;s number on the next</source>
        <translation>%1 — не строка «otvet», которая завершает вопрос: тест сравнивает её буква в букву и показывает эту строку как вариант ответа; напишите «otvet» латинскими буквами одно в строке, а номер ответа — на следующей строке</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="289"/>
        <source>%1 is not the end line &quot;otvet&quot;, which the quiz compares exactly: it is shown as an option</source>
        <translation>%1 — не строка «otvet», которая завершает вопрос: тест сравнивает её буква в букву и показывает эту строку как вариант ответа</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="306"/>
        <source>the file ends after &quot;otvet&quot; without the answer line: the quiz grades this question wrong</source>
        <translation>файл кончается после «otvet» без строки с номером ответа: тест засчитывает этот вопрос как неверный</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="322"/>
        <source>the answer line is empty: it must be the number of the right option, from 1 to %1</source>
        <translation>строка ответа пустая: в ней должен быть номер верного варианта, от 1 до %1</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="327"/>
        <source>the answer %1 is never graded right: write it as &quot;%2&quot;, with no blanks, sign or zeros</source>
        <translation>ответ %1 никогда не засчитывается как верный: напишите «%2», без пробелов, знаков и нулей</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="333"/>
        <source>the answer %1 must be the number of the right option, from 1 to %2</source>
        <translation>ответ %1 должен быть номером верного варианта, от 1 до %2</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="353"/>
        <source>the file is empty: the quiz finds no question count and grades nothing</source>
        <translation>файл пустой: тест не находит числа вопросов и ничего не оценивает</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="358"/>
        <source>the question count is %1: the quiz grades no question</source>
        <translation>число вопросов равно %1: тест не оценивает ни одного вопроса</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="374"/>
        <source>the count is %1, but the file has %2: the quiz adds %3, graded wrong</source>
        <translation>число вопросов равно %1, а в файле %2: тест добавит ещё %3 и засчитает их как неверные</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="402"/>
        <source>this question has no &quot;otvet&quot; line before the end of the file: the quiz shows every line after it as an option and grades it wrong</source>
        <translation>у этого вопроса нет строки «otvet» до конца файла: тест показывает все строки после него как варианты ответа и засчитывает вопрос как неверный</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="423"/>
        <source>this question has only one option</source>
        <translation>у этого вопроса только один вариант ответа</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="435"/>
        <source>this question has %1: the quiz makes its option buttons 0 pixels high, and none can be seen</source>
        <translation>у этого вопроса %1: тест делает кнопки вариантов высотой 0 точек, и ни одной не видно</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="441"/>
        <source>this question has %1: the quiz makes each option button %2 pixels high, lower than a line of text (13)</source>
        <translation>у этого вопроса %1: тест делает каждую кнопку варианта высотой %2 точек экрана, ниже строки текста (13 точек)</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="460"/>
        <source>the count is %1, so the quiz never asks this question or any after it</source>
        <translation>число вопросов равно %1, поэтому тест никогда не задаст этот вопрос и все следующие</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="474"/>
        <source>a Ctrl-Z byte ends this line: the quiz does not read the rest of it</source>
        <translation>строку обрывает служебный символ Ctrl-Z (код 26): тест не читает остаток строки</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="494"/>
        <source>byte 0x98 is no character in Windows-1251: the quiz shows a replacement mark</source>
        <translation>в строке есть символ с кодом 0x98, которому в Windows-1251 не соответствует никакая буква: тест покажет на его месте знак замены</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="503"/>
        <source>this option holds only blanks, which the Aiken format drops</source>
        <translation>этот вариант ответа состоит только из пробелов, а формат Aiken такие строки отбрасывает</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="509"/>
        <source>the question&apos;s text must be 2 characters long at least in the Aiken format</source>
        <translation>в формате Aiken текст вопроса должен быть не короче 2 символов</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="513"/>
        <source>the question&apos;s text would be read as an option in the Aiken format</source>
        <translation>в формате Aiken текст этого вопроса будет прочитан как вариант ответа</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="517"/>
        <source>the question&apos;s text would be read as the answer in the Aiken format</source>
        <translation>в формате Aiken текст этого вопроса будет прочитан как строка ответа</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="529"/>
        <source>write it in Windows-1251 with &quot;quiz-file recode %1 %2&quot; and put %3 in its place</source>
        <translation>перепишите его в Windows-1251 командой «quiz-file recode %1 %2» и поставьте %3 на его место</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="540"/>
        <source>the question&apos;s line is empty: the quiz shows an empty question, with the next line %1 as its first option and every option one place further down, so the answer&apos;s number means another option</source>
        <translation>строка вопроса пустая: тест покажет пустой вопрос, следующая строка %1 станет его первым вариантом ответа, а каждый вариант сдвинется на одно место вниз, так что номер ответа будет указывать на другой вариант</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="558"/>
        <source>the window cuts this question at its edge: it shows %1 of its %2 characters, up to %3</source>
        <translation>окно обрезает этот вопрос по краю: видно %1 из %2 символов, до %3</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="560"/>
        <source>the window cuts this option at its edge: it shows %1 of its %2 characters, up to %3</source>
        <translation>окно обрезает этот вариант ответа по краю: видно %1 из %2 символов, до %3</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="569"/>
        <source>the file is UTF-8 text, but the quiz reads Windows-1251 and shows this garbled: %1</source>
        <translation>файл записан в кодировке UTF-8, а тест читает Windows-1251 и покажет текст искажённым: %1</translation>
    </message>
    <message>
        <location filename="../../CheckRun.cpp" line="61"/>
        <source>the name tells neither layout: give --as 1.dat or --as 02.dat</source>
        <translation>по имени файла не видно, как он устроен: укажите --as 1.dat или --as 02.dat</translation>
    </message>
    <message>
        <location filename="../../CheckRun.cpp" line="126"/>
        <source>there is no such file: the quiz shows &quot;File not found.&quot; when the subject &quot;%1&quot; is chosen</source>
        <translation>такого файла нет: тест покажет «File not found.», когда выбран предмет «%1»</translation>
    </message>
    <message>
        <location filename="../../CheckRun.cpp" line="140"/>
        <source>the quiz never opens this file: it opens &quot;%1&quot;, which is beside it</source>
        <translation>тест никогда не открывает этот файл: он открывает «%1», который лежит рядом</translation>
    </message>
    <message>
        <location filename="../../CheckRun.cpp" line="142"/>
        <source>the quiz opens only a file named exactly &quot;%1&quot; and shows &quot;File not found.&quot; without it: rename this file to &quot;%1&quot;</source>
        <translation>тест открывает только файл с именем точно «%1», а без него показывает «File not found.»: переименуйте этот файл в «%1»</translation>
    </message>
    <message>
        <location filename="../../CheckRun.cpp" line="162"/>
        <source>checked, nothing found: the quiz asks 1 question</source>
        <translation>проверен, ошибок нет: тест задаёт 1 вопрос</translation>
    </message>
    <message numerus="yes">
        <location filename="../../CheckRun.cpp" line="163"/>
        <source>checked, nothing found: the quiz asks %n questions</source>
        <translation>
            <numerusform>проверен, ошибок нет: тест задаёт %n вопрос</numerusform>
            <numerusform>проверен, ошибок нет: тест задаёт %n вопроса</numerusform>
            <numerusform>проверен, ошибок нет: тест задаёт %n вопросов</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../WindowTextCut.cpp" line="1"/>
        <source>the quiz window&apos;s font cannot be measured (%1): texts that the window cuts are not found</source>
        <translation>шрифт окна теста не удаётся измерить (%1): строки, которые окно обрезает, не проверяются</translation>
    </message>
</context>
</TS>
