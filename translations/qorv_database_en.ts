<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>AccessConversionPrompt</name>
    <message>
        <source>%1 は Windows 版の Access 形式です。このプログラムの形式に変換しますか？（元のファイルは %2 として残します）</source>
        <translation>%1 is an Access database of the Windows version. Convert it to this program&apos;s format? (The original file is kept as %2.)</translation>
    </message>
    <message>
        <source>「%1」をこのプログラムの形式に変換できませんでした。
%2</source>
        <translation>Could not convert &quot;%1&quot; to this program&apos;s format.
%2</translation>
    </message>
    <message>
        <source>
ファイルは元のままです。</source>
        <translation>
The file is unchanged.</translation>
    </message>
</context>
<context>
    <name>DataBaseDialog</name>
    <message>
        <source>ラベルデータベース「%1」がありません。
%2

空のラベルデータベースをここに作成しますか？</source>
        <translation>The label database &quot;%1&quot; does not exist.
%2

Create an empty label database here?</translation>
    </message>
    <message>
        <source>ラベルデータベースがありません。
%1</source>
        <translation>The label database does not exist.
%1</translation>
    </message>
    <message>
        <source>「%1」はこのプログラムのラベルデータベース（SQLite 形式）ではないか、壊れています。
ほかのプログラムのデータベースは使えません。</source>
        <translation>&quot;%1&quot; is not a label database of this program (SQLite format), or it is damaged.
Databases of other programs cannot be used.</translation>
    </message>
    <message>
        <source>「%1」にはテーブル「%2」がありません。</source>
        <translation>&quot;%1&quot; has no table &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>「%1」のテーブル「%2」には列 %3 がありません。</source>
        <translation>The table &quot;%2&quot; of &quot;%1&quot; has no column %3.</translation>
    </message>
    <message>
        <source>データベース操作</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>タイトル:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>検索文字 =</source>
        <translation>Search for =</translation>
    </message>
    <message>
        <source>検索開始</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>次を検索</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>データベース追加</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <source>データベース読込</source>
        <translation>Load Record</translation>
    </message>
    <message>
        <source>データベース削除</source>
        <translation>Delete Record</translation>
    </message>
    <message>
        <source>タイトルの変更をデータベースに保存できませんでした。</source>
        <translation>Could not save the changed title in the database.</translation>
    </message>
    <message>
        <source>レコードを読み込めませんでした。</source>
        <translation>Could not read the record.</translation>
    </message>
    <message>
        <source>検索できませんでした。</source>
        <translation>Could not search.</translation>
    </message>
    <message>
        <source>データベースに追加できませんでした。</source>
        <translation>Could not add to the database.</translation>
    </message>
    <message>
        <source>レコードを削除できませんでした。</source>
        <translation>Could not delete the record.</translation>
    </message>
    <message>
        <source>ラベルデータベースを作成できませんでした。</source>
        <translation>Could not create the label database.</translation>
    </message>
    <message>
        <source>ラベルデータベースを開けませんでした。</source>
        <translation>Could not open the label database.</translation>
    </message>
    <message>
        <source>表示していたレコードは、ほかのプログラムによって削除されていました。
変更したタイトルは、そのレコードのインデックスと背タイトルとともに、新しいレコードとして最後に追加しました。</source>
        <translation>The record shown had been deleted by another program.
The changed title was added as a new last record, with that record&apos;s index and spine title.</translation>
    </message>
</context>
<context>
    <name>DataLabelBar</name>
    <message>
        <source>最初のレコード</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>前のレコード</source>
        <translation>Previous record</translation>
    </message>
    <message>
        <source>次のレコード</source>
        <translation>Next record</translation>
    </message>
    <message>
        <source>最後のレコード</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>データベースファイル=Qorvdb.mdb</source>
        <translation>Database file=Qorvdb.mdb</translation>
    </message>
</context>
</TS>
