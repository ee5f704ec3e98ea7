<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AttemptsModel</name>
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
        <source>Grade</source>
        <translation>Оценка</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
</context>
<context>
    <name>LessonPage</name>
    <message>
        <source>&amp;Start the lesson</source>
        <translation>Нач&amp;ать урок</translation>
    </message>
    <message>
        <source>&amp;End the lesson</source>
        <translation>&amp;Закончить урок</translation>
    </message>
    <message>
        <source>Results come in</source>
        <translation>Приходящие результаты</translation>
    </message>
    <message>
        <source>The command that starts the test</source>
        <translation>Команда, которая запускает тест</translation>
    </message>
    <message>
        <source>quiz.ini names no results folder: set one on the tab «Settings» to collect the results.</source>
        <translation>В quiz.ini не указана папка результатов: укажите её на вкладке «Настройки», чтобы собирать результаты.</translation>
    </message>
    <message>
        <source>Results folder: %1</source>
        <translation>Папка результатов: %1</translation>
    </message>
    <message>
        <source>The lesson goes on: the results folder %1 is watched.</source>
        <translation>Идёт урок: папка результатов %1 под наблюдением.</translation>
    </message>
    <message numerus="yes">
        <source>The lesson has ended: %n results came in.</source>
        <translation>
            <numerusform>Урок закончен: пришёл %n результат.</numerusform>
            <numerusform>Урок закончен: пришло %n результата.</numerusform>
            <numerusform>Урок закончен: пришло %n результатов.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Порт:</translation>
    </message>
    <message>
        <source>The server&apos;s port</source>
        <translation>Порт сервера</translation>
    </message>
    <message>
        <source>Students of the lesson</source>
        <translation>Ученики на уроке</translation>
    </message>
    <message>
        <source>&amp;Watch the results folder</source>
        <translation>&amp;Следить за папкой результатов</translation>
    </message>
    <message>
        <source>The address and the class code for the board</source>
        <translation>Адрес и код класса для доски</translation>
    </message>
    <message>
        <source>The line for the students&apos; quiz.ini</source>
        <translation>Строка для quiz.ini учеников</translation>
    </message>
    <message>
        <source>any free one</source>
        <translation>любой свободный</translation>
    </message>
    <message>
        <source>The lesson&apos;s state</source>
        <translation>Состояние урока</translation>
    </message>
    <message numerus="yes">
        <source>The lesson has ended: %n students, their results are in %1.</source>
        <translation>
            <numerusform>Урок закончен: %n ученик, результаты в %1.</numerusform>
            <numerusform>Урок закончен: %n ученика, результаты в %1.</numerusform>
            <numerusform>Урок закончен: %n учеников, результаты в %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>the folder «results»</source>
        <translation>папке «results»</translation>
    </message>
    <message>
        <source>«Start the lesson» gives this folder&apos;s test from this computer: the students&apos; quiz takes the questions from here and the answers and grades stay here. Write the address and the class code on the board; the students&apos; quiz.ini needs the line shown below it.</source>
        <translation>«Начать урок» проводит тест этой папки с этого компьютера: тест на компьютерах учеников берёт вопросы отсюда, а ответы и оценки остаются здесь. Напишите на доске адрес и код класса; в quiz.ini учеников нужна строка, показанная под ними.</translation>
    </message>
    <message>
        <source>A test without the server: put this folder where the students&apos; computers reach it (a shared network folder, or a copy on each computer), then start the quiz in it on each computer: from the menu, or with the command below. Each student&apos;s result comes into the results folder as the test ends.</source>
        <translation>Тест без сервера: положите эту папку туда, где её видят компьютеры учеников (общая сетевая папка или копия на каждом компьютере), и запустите в ней тест на каждом компьютере: из меню или командой ниже. Результат каждого ученика приходит в папку результатов, как только он закончит тест.</translation>
    </message>
    <message>
        <source>The server is starting…</source>
        <translation>Сервер запускается…</translation>
    </message>
    <message>
        <source>Address: %1
Class code: %2</source>
        <translation>Адрес: %1
Код класса: %2</translation>
    </message>
    <message>
        <source>In the students&apos; quiz.ini, section [test]:
%1</source>
        <translation>В quiz.ini учеников, раздел [test]:
%1</translation>
    </message>
    <message>
        <source>The lesson goes on. Fingerprint of the server&apos;s certificate: %1</source>
        <translation>Идёт урок. Отпечаток сертификата сервера: %1</translation>
    </message>
    <message>
        <source>The lesson ends: every open attempt is closed…</source>
        <translation>Урок заканчивается: все открытые попытки закрываются…</translation>
    </message>
</context>
<context>
    <name>LessonRowsModel</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>no connection</source>
        <translation>нет связи</translation>
    </message>
    <message>
        <source>, grade %1</source>
        <translation>, оценка %1</translation>
    </message>
    <message>
        <source>answering</source>
        <translation>отвечает</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>закончил</translation>
    </message>
    <message>
        <source>time is up</source>
        <translation>время вышло</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>закрыто</translation>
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
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Осталось времени</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
</context>
<context>
    <name>LessonServer</name>
    <message>
        <source>The server program %1 cannot be started: %2</source>
        <translation>Программу сервера %1 не удаётся запустить: %2</translation>
    </message>
    <message>
        <source>The server did not start: %1</source>
        <translation>Сервер не запустился: %1</translation>
    </message>
    <message>
        <source>The server program quiz-server is not installed on this computer.</source>
        <translation>Программа сервера quiz-server не установлена на этом компьютере.</translation>
    </message>
    <message>
        <source>The teacher&apos;s key %1 cannot be read: %2</source>
        <translation>Ключ учителя %1 не читается: %2</translation>
    </message>
</context>
<context>
    <name>QuestionListModel</name>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <translation>
            <numerusform>%1 (и ещё %n)</numerusform>
            <numerusform>%1 (и ещё %n)</numerusform>
            <numerusform>%1 (и ещё %n)</numerusform>
        </translation>
    </message>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Right option</source>
        <translation>Верный ответ</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверка</translation>
    </message>
</context>
<context>
    <name>QuestionsPage</name>
    <message>
        <source>&amp;Subject:</source>
        <translation>Предм&amp;ет:</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Предмет</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Вопросы</translation>
    </message>
    <message>
        <source>&amp;Add question</source>
        <translation>&amp;Добавить вопрос</translation>
    </message>
    <message>
        <source>&amp;Delete question</source>
        <translation>Удалить в&amp;опрос</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>В&amp;ыше</translation>
    </message>
    <message>
        <source>Move the question up</source>
        <translation>Поднять вопрос выше</translation>
    </message>
    <message>
        <source>Move do&amp;wn</source>
        <translation>Ни&amp;же</translation>
    </message>
    <message>
        <source>Move the question down</source>
        <translation>Опустить вопрос ниже</translation>
    </message>
    <message>
        <source>Findings about the whole file:</source>
        <translation>Находки во всём файле:</translation>
    </message>
    <message>
        <source>Findings about the whole file</source>
        <translation>Находки во всём файле</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>&amp;Text of the question:</source>
        <translation>&amp;Текст вопроса:</translation>
    </message>
    <message>
        <source>Text of the question</source>
        <translation>Текст вопроса</translation>
    </message>
    <message>
        <source>Options (the right one marked):</source>
        <translation>Варианты ответа (верный отмечен):</translation>
    </message>
    <message>
        <source>Add &amp;option</source>
        <translation>Добавить вари&amp;ант</translation>
    </message>
    <message>
        <source>What the check finds in this question:</source>
        <translation>Что проверка находит в этом вопросе:</translation>
    </message>
    <message>
        <source>What the check finds in this question</source>
        <translation>Что проверка находит в этом вопросе</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Edit the text of question %1</source>
        <translation>Правка текста вопроса %1</translation>
    </message>
    <message>
        <source>Add an option to question %1</source>
        <translation>Новый вариант в вопросе %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Question %1</source>
        <translation>Вопрос %1</translation>
    </message>
    <message>
        <source>Option %1 is the right one</source>
        <translation>Вариант %1 верный</translation>
    </message>
    <message>
        <source>Option %1</source>
        <translation>Вариант %1</translation>
    </message>
    <message>
        <source>Move option %1 up</source>
        <translation>Поднять вариант %1</translation>
    </message>
    <message>
        <source>Move option %1 down</source>
        <translation>Опустить вариант %1</translation>
    </message>
    <message>
        <source>Delete option %1</source>
        <translation>Удалить вариант %1</translation>
    </message>
    <message>
        <source>Mark option %1 of question %2 right</source>
        <translation>Верный вариант %1 в вопросе %2</translation>
    </message>
    <message>
        <source>Edit option %1 of question %2</source>
        <translation>Правка варианта %1 в вопросе %2</translation>
    </message>
    <message>
        <source>Move option %1 of question %2</source>
        <translation>Перенос варианта %1 в вопросе %2</translation>
    </message>
    <message>
        <source>Delete option %1 of question %2</source>
        <translation>Удаление варианта %1 в вопросе %2</translation>
    </message>
    <message>
        <source>The quiz cannot show &quot;%1&quot;: its question files have no such character.</source>
        <translation>Тест не может показать «%1»: в его файлах вопросов нет такого знака.</translation>
    </message>
    <message>
        <source>&amp;Put &quot;%1&quot; instead</source>
        <translation>Вставит&amp;ь «%1» вместо него</translation>
    </message>
    <message>
        <source>New question</source>
        <translation>Новый вопрос</translation>
    </message>
    <message>
        <source>Option 1</source>
        <translation>Вариант 1</translation>
    </message>
    <message>
        <source>Option 2</source>
        <translation>Вариант 2</translation>
    </message>
    <message>
        <source>Add question %1</source>
        <translation>Добавление вопроса %1</translation>
    </message>
    <message>
        <source>Delete question %1</source>
        <translation>Удаление вопроса %1</translation>
    </message>
    <message>
        <source>Move question %1</source>
        <translation>Перенос вопроса %1</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Предупреждение: %1</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>Импорт %1</translation>
    </message>
    <message>
        <source>cannot be written to a scratch folder</source>
        <translation>нельзя записать во временную папку</translation>
    </message>
    <message>
        <source>Recode %1 to Windows-1251</source>
        <translation>Перекодировка %1 в Windows-1251</translation>
    </message>
    <message>
        <source>Picture of the question</source>
        <translation>Рисунок к вопросу</translation>
    </message>
    <message>
        <source>Choose a &amp;picture…</source>
        <translation>Выбрать рисуно&amp;к…</translation>
    </message>
    <message>
        <source>Remove the pi&amp;cture</source>
        <translation>Убрать р&amp;исунок</translation>
    </message>
    <message>
        <source>Remove the picture of question %1</source>
        <translation>Удаление рисунка к вопросу %1</translation>
    </message>
    <message>
        <source>The picture cannot be shown</source>
        <translation>Рисунок нельзя показать</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>Нет рисунка</translation>
    </message>
    <message>
        <source>%1 by %2 pixels</source>
        <translation>%1 на %2 точек</translation>
    </message>
    <message>
        <source>Picture of question %1</source>
        <translation>Рисунок к вопросу %1</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.png)</source>
        <translation>Рисунки (*.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a JPEG or PNG picture the quiz can show.</source>
        <translation>«%1» — не рисунок JPEG или PNG, который может показать тест.</translation>
    </message>
    <message>
        <source>The quiz&apos;s window cuts this question; it shows it so:</source>
        <translation>Окно теста обрезает этот вопрос; вот как оно его показывает:</translation>
    </message>
</context>
<context>
    <name>QuizGroupPreview</name>
    <message>
        <source>The question as the quiz shows it</source>
        <translation>Вопрос так, как его показывает тест</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>&amp;Class:</source>
        <translation>&amp;Класс:</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Класс</translation>
    </message>
    <message>
        <source>S&amp;ubject:</source>
        <translation>Пр&amp;едмет:</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Предмет</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>Read the results folder again</source>
        <translation>Прочитать папку результатов заново</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>&amp;Сохранить как…</translation>
    </message>
    <message>
        <source>Save the results as CSV or HTML</source>
        <translation>Сохранить результаты в CSV или HTML</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>Печат&amp;ь…</translation>
    </message>
    <message>
        <source>Print the class list with grades</source>
        <translation>Напечатать список класса с оценками</translation>
    </message>
    <message>
        <source>Attempts</source>
        <translation>Попытки</translation>
    </message>
    <message>
        <source>Grades</source>
        <translation>Оценки</translation>
    </message>
    <message>
        <source>Share answered right</source>
        <translation>Доля верных ответов</translation>
    </message>
    <message>
        <source>Chart of the grades</source>
        <translation>Диаграмма оценок</translation>
    </message>
    <message>
        <source>Chart of each question&apos;s share right</source>
        <translation>Диаграмма доли верных ответов на каждый вопрос</translation>
    </message>
    <message>
        <source>quiz.ini names no results folder: set one on the tab «Settings».</source>
        <translation>В quiz.ini не указана папка результатов: укажите её на вкладке «Настройки».</translation>
    </message>
    <message>
        <source>The results folder &quot;%1&quot; cannot be read: %2</source>
        <translation>Папку результатов «%1» нельзя прочитать: %2</translation>
    </message>
    <message numerus="yes">
        <source>Results folder: %1 (%n attempts)</source>
        <translation>
            <numerusform>Папка результатов: %1 (%n попытка)</numerusform>
            <numerusform>Папка результатов: %1 (%n попытки)</numerusform>
            <numerusform>Папка результатов: %1 (%n попыток)</numerusform>
        </translation>
    </message>
    <message>
        <source>every class</source>
        <translation>все классы</translation>
    </message>
    <message>
        <source>every subject</source>
        <translation>все предметы</translation>
    </message>
    <message>
        <source>Grades:</source>
        <translation>Оценки:</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n attempts</source>
        <translation>
            <numerusform>%1: %n попытка</numerusform>
            <numerusform>%1: %n попытки</numerusform>
            <numerusform>%1: %n попыток</numerusform>
        </translation>
    </message>
    <message>
        <source>no attempts</source>
        <translation>попыток нет</translation>
    </message>
    <message>
        <source>Share answered right:</source>
        <translation>Доля верных ответов:</translation>
    </message>
    <message>
        <source>%1, question %2: %3 of %4 (%5%)</source>
        <translation>%1, вопрос %2: %3 из %4 (%5%)</translation>
    </message>
    <message>
        <source>Share right, %</source>
        <translation>Доля верных, %</translation>
    </message>
    <message>
        <source>Answers of %1</source>
        <translation>Ответы: %1</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Ответ</translation>
    </message>
    <message>
        <source>Right?</source>
        <translation>Верно?</translation>
    </message>
    <message>
        <source>not answered</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>right</source>
        <translation>верно</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>неверно</translation>
    </message>
    <message>
        <source>Save the results as</source>
        <translation>Сохранить результаты как</translation>
    </message>
    <message>
        <source>CSV table (*.csv);;HTML page (*.html)</source>
        <translation>Таблица CSV (*.csv);;Страница HTML (*.html)</translation>
    </message>
    <message>
        <source>Not saved: %1: %2</source>
        <translation>Не сохранено: %1: %2</translation>
    </message>
    <message>
        <source>Class list with grades</source>
        <translation>Список класса с оценками</translation>
    </message>
    <message>
        <source>Student</source>
        <translation>Ученик</translation>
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
        <source>Grade</source>
        <translation>Оценка</translation>
    </message>
    <message>
        <source>Print the class list</source>
        <translation>Печать списка класса</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>The classroom settings of this folder&apos;s test, kept in its quiz.ini.</source>
        <translation>Настройки урока для теста этой папки; они хранятся в её quiz.ini.</translation>
    </message>
    <message>
        <source>Ask the student&apos;s &amp;name and class (ask_name)</source>
        <translation>Спрашивать &amp;имя и класс ученика (ask_name)</translation>
    </message>
    <message>
        <source>&amp;Results folder, relative to the test&apos;s folder (results):</source>
        <translation>Папка резуль&amp;татов, относительно папки теста (results):</translation>
    </message>
    <message>
        <source>Results folder</source>
        <translation>Папка результатов</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>Вы&amp;брать…</translation>
    </message>
    <message>
        <source>Choose the results folder</source>
        <translation>Выбрать папку результатов</translation>
    </message>
    <message>
        <source>Shuffle the &amp;questions (shuffle_questions)</source>
        <translation>Перемешивать вопр&amp;осы (shuffle_questions)</translation>
    </message>
    <message>
        <source>Shuffle the &amp;options (shuffle_options)</source>
        <translation>Перемешивать в&amp;арианты (shuffle_options)</translation>
    </message>
    <message>
        <source>Questions &amp;drawn at random, empty for all (draw):</source>
        <translation>Сколько вопросов в&amp;ыбрать случайно, пусто — все (draw):</translation>
    </message>
    <message>
        <source>Questions drawn at random</source>
        <translation>Сколько вопросов выбрать случайно</translation>
    </message>
    <message>
        <source>&amp;Time limit in minutes, empty for none (time_limit):</source>
        <translation>Ограничение вре&amp;мени в минутах, пусто — без ограничения (time_limit):</translation>
    </message>
    <message>
        <source>Time limit in minutes</source>
        <translation>Ограничение времени в минутах</translation>
    </message>
    <message>
        <source>Show the questions answered &amp;wrong at the end (review)</source>
        <translation>Показать в конце вопросы с неверным отв&amp;етом (review)</translation>
    </message>
    <message>
        <source>Other findings in quiz.ini:</source>
        <translation>Другие находки в quiz.ini:</translation>
    </message>
    <message>
        <source>Other findings in quiz.ini</source>
        <translation>Другие находки в quiz.ini</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
</context>
<context>
    <name>TeacherWindow</name>
    <message>
        <source>The results cannot be shown: %1</source>
        <translation>Результаты нельзя показать: %1</translation>
    </message>
    <message>
        <source>The lesson cannot be given: %1</source>
        <translation>Урок нельзя провести: %1</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Вкладки</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Recent folders</source>
        <translation>&amp;Недавние папки</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Open folder…</source>
        <translation>&amp;Открыть папку…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>&amp;Import from Aiken…</source>
        <translation>&amp;Импорт из Aiken…</translation>
    </message>
    <message>
        <source>Import from &amp;GIFT…</source>
        <translation>Импорт из &amp;GIFT…</translation>
    </message>
    <message>
        <source>Import from &amp;Moodle XML…</source>
        <translation>Импорт из &amp;Moodle XML…</translation>
    </message>
    <message>
        <source>Export to G&amp;IFT…</source>
        <translation>Экспорт в G&amp;IFT…</translation>
    </message>
    <message>
        <source>Export to Moodle &amp;XML…</source>
        <translation>Экспорт в Moodle &amp;XML…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Questions</source>
        <translation>&amp;Вопросы</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <source>&amp;Lesson</source>
        <translation>&amp;Урок</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Результаты</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be opened: there is no such folder.</source>
        <translation>Папку «%1» нельзя открыть: такой папки нет.</translation>
    </message>
    <message>
        <source>The changes to the test in &quot;%1&quot; are not saved. Save them?</source>
        <translation>Изменения теста в «%1» не сохранены. Сохранить их?</translation>
    </message>
    <message>
        <source>quiz.ini cannot be read: %1</source>
        <translation>quiz.ini нельзя прочитать: %1</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Не сохранено: %1</translation>
    </message>
    <message>
        <source>no folder</source>
        <translation>нет папки</translation>
    </message>
    <message>
        <source>Tests — %1</source>
        <translation>Тесты — %1</translation>
    </message>
    <message>
        <source>Test folder</source>
        <translation>Папка теста</translation>
    </message>
    <message>
        <source>None yet</source>
        <translation>Пока нет</translation>
    </message>
    <message>
        <source>Import from %1</source>
        <translation>Импорт из %1</translation>
    </message>
    <message>
        <source>Aiken files (*.txt);;All files (*)</source>
        <translation>Файлы Aiken (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>GIFT files (*.gift *.txt);;All files (*)</source>
        <translation>Файлы GIFT (*.gift *.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Moodle XML files (*.xml);;All files (*)</source>
        <translation>Файлы Moodle XML (*.xml);;Все файлы (*)</translation>
    </message>
    <message>
        <source>The changes are not saved. Save them before closing?</source>
        <translation>Изменения не сохранены. Сохранить их перед закрытием?</translation>
    </message>
    <message>
        <source>&amp;Export to Aiken…</source>
        <translation>&amp;Экспорт в Aiken…</translation>
    </message>
    <message>
        <source>The questions were added.</source>
        <translation>Вопросы добавлены.</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Ничего не импортировано.</translation>
    </message>
    <message>
        <source>Export to %1</source>
        <translation>Экспорт в %1</translation>
    </message>
    <message>
        <source>The questions were exported.</source>
        <translation>Вопросы экспортированы.</translation>
    </message>
    <message>
        <source>Nothing was exported.</source>
        <translation>Ничего не экспортировано.</translation>
    </message>
    <message>
        <source>The file %1 is written in Unicode (UTF-8 or UTF-16), which the quiz cannot read. Recode it to Windows-1251?</source>
        <translation>Файл %1 записан в Юникоде (UTF-8 или UTF-16), а тест его так прочитать не может. Перекодировать его в Windows-1251?</translation>
    </message>
    <message>
        <source>The file %1 is recoded: save it to keep it.</source>
        <translation>Файл %1 перекодирован: сохраните его, чтобы изменения остались.</translation>
    </message>
    <message>
        <source>The file %1 cannot be recoded.</source>
        <translation>Файл %1 нельзя перекодировать.</translation>
    </message>
    <message>
        <source>The converter found:</source>
        <translation>Конвертер нашёл:</translation>
    </message>
</context>
</TS>
