<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>Modules</name>
    <message>
        <source>印刷の部品</source>
        <translation>The printing module</translation>
    </message>
    <message>
        <source>CUE シートと音声ファイルを読む部品</source>
        <translation>The module that reads CUE sheets and audio files</translation>
    </message>
    <message>
        <source>ラベルデータベースの部品</source>
        <translation>The label database module</translation>
    </message>
    <message>
        <source>%1（%2）が見つかりません。Qorv95 を入れ直してください。</source>
        <translation>%1 (%2) was not found. Please reinstall Qorv95.</translation>
    </message>
    <message>
        <source>%1（%2）を読み込めません。Qorv95 を入れ直してください。
%3</source>
        <translation>%1 (%2) could not be loaded. Please reinstall Qorv95.
%3</translation>
    </message>
    <message>
        <source>%1（%2）の版（%3）がプログラムの版（%4）と合いません。Qorv95 を入れ直してください。</source>
        <translation>%1 (%2) is version %3 but the program is version %4. Please reinstall Qorv95.</translation>
    </message>
    <message>
        <source>%1（%2）が壊れています（%3 がありません）。Qorv95 を入れ直してください。</source>
        <translation>%1 (%2) is damaged (%3 is missing). Please reinstall Qorv95.</translation>
    </message>
</context>
</TS>
