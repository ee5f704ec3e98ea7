<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QuizFile</name>
    <message>
        <location filename="../../OutputRefusal.cpp" line="11"/>
        <source>the file exists: give --force to replace it</source>
        <translation>файл уже есть: чтобы заменить его, укажите --force</translation>
    </message>
    <message>
        <location filename="../../OutputRefusal.cpp" line="13"/>
        <source>this is not a regular file: give another name to write to</source>
        <translation>это не обычный файл: укажите для записи другое имя</translation>
    </message>
    <message>
        <location filename="../../OutputRefusal.cpp" line="16"/>
        <source>this is the same file as %1: give another name to write to</source>
        <translation>это тот же файл, что и %1: укажите для записи другое имя</translation>
    </message>
    <message>
        <location filename="../../main.cpp" line="35"/>
        <source>out of memory</source>
        <translation>не хватает памяти</translation>
    </message>
</context>
</TS>
