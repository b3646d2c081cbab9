<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>PrintCommands</name>
    <message>
        <source>PDFファイルに印刷</source>
        <translation>Print to PDF File</translation>
    </message>
    <message>
        <source>PDFﾌｧｲﾙ(*.pdf)|*.pdf</source>
        <translation>PDF files(*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>保存先を選べませんでした。</source>
        <translation>Could not choose where to save.</translation>
    </message>
    <message>
        <source>PDFファイルを保存できませんでした。</source>
        <translation>Could not save the PDF file.</translation>
    </message>
    <message>
        <source>プリンターのエラーです。</source>
        <translation>Printer error.</translation>
    </message>
    <message>
        <source>%1
印刷はこのまま続けます。</source>
        <translation>%1
Printing continues.</translation>
    </message>
    <message>
        <source>プリンターがありません。</source>
        <translation>There is no printer.</translation>
    </message>
    <message>
        <source>プリンター: %1&#x3000;用紙: %2&#x3000;原点: 右へ %3 mm、下へ %4 mm</source>
        <translation>Printer: %1  Paper: %2  Origin: %3 mm right, %4 mm down</translation>
    </message>
    <message>
        <source>PDFファイル&#x3000;用紙: %1&#x3000;原点: 用紙の左上</source>
        <translation>PDF file  Paper: %1  Origin: top left of the paper</translation>
    </message>
    <message>
        <source>補正できるプリンターがありません。
「プリンタの設定」でプリンターを選んでください（PDF には補正は効きません）。</source>
        <translation>There is no printer to calibrate.
Choose a printer in Print Setup (a PDF takes no calibration).</translation>
    </message>
    <message>
        <source>Qorv95 印刷位置の補正</source>
        <translation>Qorv95 print position calibration</translation>
    </message>
    <message>
        <source>位置の補正(&amp;C)...</source>
        <translation>&amp;Calibrate Position...</translation>
    </message>
</context>
<context>
    <name>Shutdown</name>
    <message>
        <source>本当に終了しますか？</source>
        <translation>Do you really want to quit?</translation>
    </message>
    <message>
        <source>Qorv終了確認</source>
        <translation>Quit Qorv</translation>
    </message>
</context>
</TS>
