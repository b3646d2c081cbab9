<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>AccessFile</name>
    <message>
        <source>Access 形式のファイルを読むプログラム %1 が見つかりません。Debian ではパッケージ mdbtools を入れてください（sudo apt install mdbtools）。</source>
        <translation>The program %1 that reads Access files was not found. On Debian, install the package mdbtools (sudo apt install mdbtools).</translation>
    </message>
    <message>
        <source>%1 が %2 秒たっても終わらないため中止しました。ファイルが壊れている可能性があります。</source>
        <translation>%1 was stopped because it had not finished after %2 seconds. The file may be damaged.</translation>
    </message>
    <message>
        <source>%1 の出力が大きすぎるため中止しました。ファイルが壊れている可能性があります。</source>
        <translation>%1 was stopped because its output was too large. The file may be damaged.</translation>
    </message>
    <message>
        <source>%1 が異常終了しました。ファイルが壊れている可能性があります。</source>
        <translation>%1 terminated abnormally. The file may be damaged.</translation>
    </message>
    <message>
        <source>%1 が失敗しました（終了コード %2）。ファイルが壊れている可能性があります。</source>
        <translation>%1 failed (exit code %2). The file may be damaged.</translation>
    </message>
    <message>
        <source>%1 の出力を読み取れませんでした（%2）。</source>
        <translation>Could not read the output of %1 (%2).</translation>
    </message>
    <message>
        <source>UTF-8 ではありません</source>
        <translation>it is not UTF-8</translation>
    </message>
    <message>
        <source>途中で切れているか、形式が違います</source>
        <translation>it is cut short or in another format</translation>
    </message>
    <message>
        <source>件数がありません</source>
        <translation>no count</translation>
    </message>
</context>
<context>
    <name>AccessImport</name>
    <message>
        <source>書き込んだレコードの数（%1 件）が元の %2 件と合いません。</source>
        <translation>The number of records written (%1) does not match the %2 of the original.</translation>
    </message>
    <message>
        <source>同じ名前のファイルがすでにあります（上書きはしません）。</source>
        <translation>A file with the same name already exists (it is not overwritten).</translation>
    </message>
    <message>
        <source>Access 形式のファイルではありません。</source>
        <translation>Not an Access file.</translation>
    </message>
    <message>
        <source>テーブル「%1」がありません。</source>
        <translation>There is no table &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>（あるテーブル: %1）</source>
        <translation> (tables present: %1)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>テーブル「%1」に列 %2 がありません。</source>
        <translation>The table &quot;%1&quot; has no column %2.</translation>
    </message>
    <message>
        <source>読み取れたレコードは %1 件で、ファイルにある %2 件と合いません。ファイルが壊れている可能性があります。</source>
        <translation>%1 records could be read, which does not match the %2 in the file. The file may be damaged.</translation>
    </message>
    <message>
        <source>%1 件目のレコードの「%2」が長すぎて（%3 バイト近く）、最後まで読めたか確かめられません。変換はしません。</source>
        <translation>&quot;%2&quot; of record %1 is too long (nearly %3 bytes) to be sure it was read to the end. Nothing is converted.</translation>
    </message>
    <message>
        <source>データベースファイルの名前を付けられませんでした。</source>
        <translation>Could not name the database file.</translation>
    </message>
    <message>
        <source>出力先のファイルがすでにあります（上書きはしません）。</source>
        <translation>The output file already exists (it is not overwritten).</translation>
    </message>
    <message>
        <source>元のファイルを残す名前「%1」のファイルがすでにあります。そのファイルを移すか名前を変えてから、もう一度お試しください。</source>
        <translation>A file named &quot;%1&quot;, the name that keeps the original, already exists. Move or rename that file, then try again.</translation>
    </message>
    <message>
        <source>元のファイルの名前を「%1」に変えられませんでした。</source>
        <translation>Could not rename the original file to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>変換したデータベースに名前を付けられず、元のファイルも戻せませんでした。元のファイルは「%1」にあります。</source>
        <translation>Could not name the converted database, nor put the original file back. The original file is at &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>変換したデータベースに名前を付けられませんでした。</source>
        <translation>Could not name the converted database.</translation>
    </message>
    <message>
        <source>データベースファイルを書けませんでした。</source>
        <translation>Could not write the database file.</translation>
    </message>
</context>
<context>
    <name>LabelDatabase</name>
    <message>
        <source>データベースを操作できませんでした。</source>
        <translation>The database operation failed.</translation>
    </message>
    <message>
        <source>新しい版の SQLite で作られたデータベースファイルのため、このプログラムでは読み書きできません。</source>
        <translation>This database file was made by a newer SQLite; this program cannot read or write it.</translation>
    </message>
    <message>
        <source>SQLite のデータベースドライバが見つかりません。</source>
        <translation>The SQLite database driver was not found.</translation>
    </message>
</context>
</TS>
