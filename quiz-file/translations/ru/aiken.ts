<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QuizFile</name>
    <message>
        <location filename="../../AikenReader.cpp" line="101"/>
        <source>the file holds no question</source>
        <translation>в файле нет ни одного вопроса</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="118"/>
        <source>the file is UTF-16 text, as its byte order mark says: Aiken files are UTF-8, save it as UTF-8</source>
        <translation>файл записан в кодировке UTF-16, как говорит его метка порядка байтов, а файлы Aiken пишутся в UTF-8: сохраните его в UTF-8</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="132"/>
        <source>a NUL byte, which the quiz shows as a box</source>
        <translation>нулевой байт (NUL): тест показывает его квадратиком</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="139"/>
        <source>a line of one character, &quot;%1&quot;, which the Aiken format passes over: it needs 2 at least</source>
        <translation>строка из одного знака «%1»: формат Aiken пропускает такие строки, в строке нужно хотя бы 2 знака</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="145"/>
        <location filename="../../AikenReader.cpp" line="153"/>
        <source>this line is not UTF-8 text</source>
        <translation>эта строка записана не в кодировке UTF-8</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="177"/>
        <source>the answer line must start with &quot;ANSWER:&quot;, in capitals</source>
        <translation>строка ответа должна начинаться с «ANSWER:» заглавными буквами</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="181"/>
        <source>this option is labelled with the Cyrillic letter &quot;%1&quot;: Aiken&apos;s letters are Latin (A, B, C ...), and Moodle reads this line as a new question</source>
        <translation>вариант ответа помечен русской буквой «%1», а в формате Aiken буквы латинские (A, B, C ...): Moodle прочтёт эту строку как новый вопрос</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="188"/>
        <source>&quot;%1&quot; is written in Cyrillic letters: Aiken&apos;s letters are Latin, and its answer line starts with &quot;ANSWER:&quot;</source>
        <translation>«%1» написано русскими буквами, а в формате Aiken буквы латинские и строка ответа начинается с «ANSWER:»</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="223"/>
        <source>this line shows nothing but holds a no-break, wide or invisible space: Moodle reads it as a new question and drops the question before it</source>
        <translation>эта строка выглядит пустой, но в ней есть неразрывный, широкий или невидимый пробел: Moodle прочтёт её как новый вопрос и потеряет вопрос перед ней</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="229"/>
        <source>this line shows nothing but holds a no-break, wide or invisible space: Moodle reads it as a question with no options, and import passes over it</source>
        <translation>эта строка выглядит пустой, но в ней есть неразрывный, широкий или невидимый пробел: Moodle прочтёт её как вопрос без вариантов ответа, а import её пропускает</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="239"/>
        <source>an option with no question before it</source>
        <translation>вариант ответа, перед которым нет вопроса</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="246"/>
        <source>this option is labelled %1 where %2 comes next: the answer&apos;s letter counts the options in order</source>
        <translation>вариант ответа помечен буквой %1, а по порядку здесь должна быть %2: буква в строке ответа считает варианты по порядку</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="260"/>
        <source>this option is empty</source>
        <translation>этот вариант ответа пустой</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="263"/>
        <source>this option shows nothing: it holds only blanks that Moodle does not trim, such as no-break spaces</source>
        <translation>этот вариант ответа ничего не показывает: в нём одни пробелы, которые Moodle не убирает, например неразрывные</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="268"/>
        <source>an option %1 would end the question&apos;s options in the question file</source>
        <translation>вариант ответа %1 в файле вопросов закончил бы список вариантов</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="279"/>
        <source>an answer line with no question before it</source>
        <translation>строка ответа, перед которой нет вопроса</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="287"/>
        <source>this question has 1 option: it needs 2 at least</source>
        <translation>у этого вопроса 1 вариант ответа, а нужно хотя бы 2</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="288"/>
        <source>this question has no option: it needs 2 at least</source>
        <translation>у этого вопроса нет вариантов ответа, а нужно хотя бы 2</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="296"/>
        <source>the answer&apos;s letter &quot;%1&quot; is Cyrillic: Aiken&apos;s letters are Latin (A, B, C ...)</source>
        <translation>буква ответа «%1» русская, а в формате Aiken буквы латинские (A, B, C ...)</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="307"/>
        <source>the answer must be a letter from A to Z, or for the options after the 26th the character that follows Z in ASCII: [ for option 27, \ for 28 and so on to %1</source>
        <translation>ответ должен быть латинской буквой от A до Z, а для вариантов после 26-го — знаком, который идёт после Z в таблице ASCII: [ для 27-го, \ для 28-го и так далее до %1</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="310"/>
        <source>the answer must be a letter from A to %1</source>
        <translation>ответ должен быть латинской буквой от A до %1</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="318"/>
        <source>the answer %1 names no option: the question has options A to %2</source>
        <translation>ответ %1 не указывает ни на один вариант: у вопроса варианты от A до %2</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="334"/>
        <source>this question has no ANSWER line</source>
        <translation>у этого вопроса нет строки ANSWER</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="342"/>
        <source>an invisible character %1, which has no Windows-1251 form: left out</source>
        <translation>невидимый знак %1, которого нет в кодировке Windows-1251: он пропущен</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="350"/>
        <source>a wide space %1, which has no Windows-1251 form: written as a blank</source>
        <translation>широкий пробел %1, которого нет в кодировке Windows-1251: записан обычный пробел</translation>
    </message>
    <message>
        <location filename="../../AikenReader.cpp" line="386"/>
        <source>a Ctrl-Z character, which ends the line for the quiz</source>
        <translation>знак Ctrl-Z: на нём тест обрывает строку</translation>
    </message>
    <message>
        <location filename="../../Cp1251Conversion.cpp" line="25"/>
        <source>%1 has no Windows-1251 form</source>
        <translation>знака %1 нет в кодировке Windows-1251</translation>
    </message>
    <message>
        <location filename="../../Cp1251Conversion.cpp" line="38"/>
        <source>%1 has no Windows-1251 form: written as %2</source>
        <translation>знака %1 нет в кодировке Windows-1251: вместо него записано %2</translation>
    </message>
    <message>
        <location filename="../../Recoding.cpp" line="58"/>
        <source>the file is not UTF-8 text from here on: is it in Windows-1251 already?</source>
        <translation>с этого места файл записан не в UTF-8: может быть, он уже в кодировке Windows-1251?</translation>
    </message>
    <message>
        <location filename="../../Recoding.cpp" line="75"/>
        <source>the file ends within a UTF-16 character</source>
        <translation>файл обрывается посреди знака UTF-16</translation>
    </message>
    <message>
        <location filename="../../Recoding.cpp" line="83"/>
        <source>the file is not UTF-16 text from here on</source>
        <translation>с этого места файл записан не в UTF-16</translation>
    </message>
    <message>
        <location filename="../../FileConversions.cpp" line="62"/>
        <source>the file changed while it was read</source>
        <translation>файл изменился, пока его читали</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="322"/>
        <source>the right option is number %1, and Moodle names the right one in Aiken among the first %2 only</source>
        <translation>верный вариант — %1-й, а в формате Aiken Moodle может назвать верным только один из первых %2</translation>
    </message>
    <message>
        <location filename="../../QuestionFileCheck.cpp" line="515"/>
        <source>a NUL byte, which the quiz shows as a box and an Aiken file cannot hold</source>
        <translation>нулевой байт (NUL): тест показывает его квадратиком, а в файле Aiken его быть не может</translation>
    </message>
    <message>
        <location filename="../../QuizFileCommand.cpp" line="28"/>
        <source>       quiz-file recode [--force] [--replace] IN OUT
</source>
        <translation>               quiz-file recode [--force] [--replace] ФАЙЛ КОПИЯ
</translation>
    </message>
    <message>
        <location filename="../../QuizFileCommand.cpp" line="41"/>
        <source>  recode  write the question file IN, saved as UTF-8 or UTF-16, to OUT in
          Windows-1251 with CR LF line ends, as the quiz reads it
</source>
        <translation>  recode  записать файл вопросов ФАЙЛ, сохранённый в UTF-8 или UTF-16, в файл
          КОПИЯ в кодировке Windows-1251 с концами строк CR LF, как его читает тест
</translation>
    </message>
    <message>
        <location filename="../../QuizFileCommand.cpp" line="55"/>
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
        <location filename="../../QuizFileCommand.cpp" line="209"/>
        <source>recode needs IN and OUT</source>
        <translation>команде recode нужны IN и OUT</translation>
    </message>
</context>
</TS>
