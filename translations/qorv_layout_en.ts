<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>CalibrationPage</name>
    <message>
        <source>Qorv95 印刷位置の補正</source>
        <translation>Qorv95 print position correction</translation>
    </message>
    <message>
        <source>四角の一辺は 100 mm、左上の角は</source>
        <translation>The square is 100 mm a side, its top left</translation>
    </message>
    <message>
        <source>原点から右へ 10 mm、下へ 10 mm です。</source>
        <translation>corner 10 mm right of and below the origin.</translation>
    </message>
    <message>
        <source>用紙の左上から四角の左辺と上辺までを</source>
        <translation>Measure from the paper&apos;s top left to its left</translation>
    </message>
    <message>
        <source>測り、ずれを入力してください。</source>
        <translation>and top edges, and enter the offsets.</translation>
    </message>
</context>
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
