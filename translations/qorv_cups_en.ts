<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>CupsJob</name>
    <message>
        <source>プリンター %1 が見つかりません</source>
        <translation>Printer %1 was not found</translation>
    </message>
    <message>
        <source>プリンター %1 につながりません</source>
        <translation>Could not connect to printer %1</translation>
    </message>
    <message>
        <source>プリンター %1 の情報を読めません</source>
        <translation>Could not read the details of printer %1</translation>
    </message>
    <message>
        <source>印刷ジョブを作れません</source>
        <translation>Could not create the print job</translation>
    </message>
    <message>
        <source>文書を送り始められません</source>
        <translation>Could not start sending the document</translation>
    </message>
    <message>
        <source>文書を送れません</source>
        <translation>Could not send the document</translation>
    </message>
    <message>
        <source>文書を送り終えられません</source>
        <translation>Could not finish sending the document</translation>
    </message>
    <message>
        <source>印刷ジョブ %1 の状態を読めません</source>
        <translation>Could not read the state of print job %1</translation>
    </message>
    <message>
        <source>印刷システムのスケジューラー（%1）につながりません。止まっているか、起動していません。</source>
        <translation>Could not connect to the print scheduler (%1). It has stopped or was not started.</translation>
    </message>
</context>
</TS>
