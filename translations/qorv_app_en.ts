<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>FileSelectDialog</name>
    <message>
        <source>ﾌｧｲﾙ名:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>ﾒｯｾｰｼﾞ:</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>ﾄﾞﾗｲﾌﾞ:</source>
        <translation>Drive:</translation>
    </message>
    <message>
        <source>ﾃﾞｨﾚｸﾄﾘ:</source>
        <translation>Folders:</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ選択:</source>
        <translation>Files:</translation>
    </message>
    <message>
        <source>拡張子:</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ選択</source>
        <translation>Select File</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>前回のパスが存在しませんので、起動パスに変更します。</source>
        <translation>The last folder no longer exists, so the folder the program was started in is used.</translation>
    </message>
    <message>
        <source>保存するﾌｧｲﾙを選択</source>
        <translation>Choose the file to save</translation>
    </message>
    <message>
        <source>読込するﾌｧｲﾙを選択</source>
        <translation>Choose the file to load</translation>
    </message>
    <message>
        <source>するﾌｧｲﾙを選択</source>
        <translation>: choose the file</translation>
    </message>
    <message>
        <source>Drive not ready</source>
        <translation>Drive not ready</translation>
    </message>
    <message>
        <source>File Select</source>
        <translation>File Select</translation>
    </message>
    <message>
        <source>ﾃﾞｨﾚｸﾄﾘ「%1」を開けません。</source>
        <translation>Cannot open the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名を入力してください。</source>
        <translation>Please enter a file name.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名に「/」は使えません。ﾃﾞｨﾚｸﾄﾘはﾃﾞｨﾚｸﾄﾘの一覧で選んでください。</source>
        <translation>A file name cannot contain &quot;/&quot;. Choose the folder in the folder list.</translation>
    </message>
    <message>
        <source>読込中</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>保存中</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>File Mode Error</source>
        <translation>File Mode Error</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
</TS>
