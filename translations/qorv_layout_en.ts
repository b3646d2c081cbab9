<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>PrintSheet</name>
    <message>
        <source>PDF を作れませんでした。</source>
        <translation>Could not make the PDF.</translation>
    </message>
    <message>
        <source>ページの画像を作れませんでした。</source>
        <translation>Could not make the image of the page.</translation>
    </message>
</context>
<context>
    <name>SheetExport</name>
    <message>
        <source>画像を PNG 形式に変換できません</source>
        <translation>Cannot convert the image to PNG format</translation>
    </message>
</context>
</TS>
