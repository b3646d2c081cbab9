<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>FontCatalogue</name>
    <message>
        <source>存在しないフォント名ですので、フォント名をSystemに設定します。</source>
        <translation>This font name does not exist, so the font is set to System.</translation>
    </message>
    <message>
        <source>Font Error</source>
        <translation>Font Error</translation>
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
