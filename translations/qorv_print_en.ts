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
    <name>PrinterSurface</name>
    <message>
        <source>座標の単位 %1 は使えません。</source>
        <translation>Scale mode %1 cannot be used.</translation>
    </message>
    <message>
        <source>線の種類 %1 は使えません。</source>
        <translation>Line style %1 cannot be used.</translation>
    </message>
    <message>
        <source>塗りつぶしの種類 %1 は使えません。</source>
        <translation>Fill style %1 cannot be used.</translation>
    </message>
    <message>
        <source>印刷を始められませんでした。</source>
        <translation>Could not start printing.</translation>
    </message>
    <message>
        <source>印刷を終えられませんでした。</source>
        <translation>Could not finish printing.</translation>
    </message>
    <message>
        <source>プリンターが印刷を受け付けませんでした。</source>
        <translation>The printer did not accept the print job.</translation>
    </message>
    <message>
        <source>%1 に失敗しました。</source>
        <translation>%1 failed.</translation>
    </message>
    <message>
        <source>フォント「%1」を %2 ポイントで読み込めませんでした。</source>
        <translation>The font &quot;%1&quot; could not be loaded at %2 points.</translation>
    </message>
    <message>
        <source>次のページを始められませんでした。</source>
        <translation>Could not start the next page.</translation>
    </message>
</context>
</TS>
