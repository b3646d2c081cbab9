<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>CsvExchange</name>
    <message>
        <source>ファイルに項目がひとつもありません。</source>
        <translation>The file holds no fields.</translation>
    </message>
    <message>
        <source>タイトルの終わりを示す項目「---」がありません。</source>
        <translation>The field &quot;---&quot; that ends the title is missing.</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙを保存できませんでした。</source>
        <translation>Could not save the CSV file.</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙを読み込めませんでした。</source>
        <translation>Could not load the CSV file.</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙを読み込みました。</source>
        <translation>The CSV file has been loaded.</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>%1 行目: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Data File Error.</source>
        <translation>Data File Error.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>FailureReasons</name>
    <message>
        <source>保存先のフォルダがありません。</source>
        <translation>The destination folder does not exist.</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>書き込みが許可されていません。</source>
        <translation>Writing is not permitted.</translation>
    </message>
    <message>
        <source>読み取りが許可されていません。</source>
        <translation>Reading is not permitted.</translation>
    </message>
    <message>
        <source>読み取り専用の場所（書き込めない媒体やマウント）です。</source>
        <translation>The location is read-only (a read-only medium or mount).</translation>
    </message>
    <message>
        <source>ディスクの空きが足りません。</source>
        <translation>Not enough free disk space.</translation>
    </message>
    <message>
        <source>ファイルの大きさの上限を超えました。</source>
        <translation>The file size limit was exceeded.</translation>
    </message>
    <message>
        <source>パスまたはファイル名が長すぎます（パスは %1 バイト未満、名前は 255 バイトまでです）。</source>
        <translation>The path or file name is too long (a path must be under %1 bytes, a name at most 255 bytes).</translation>
    </message>
    <message>
        <source>パスの途中にフォルダではないものがあります。</source>
        <translation>Part of the path is not a folder.</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダです。</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>シンボリックリンクが多すぎるか、循環しています。</source>
        <translation>Too many symbolic links, or a loop of them.</translation>
    </message>
    <message>
        <source>ディスクの入出力エラーです。</source>
        <translation>Disk input/output error.</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます。</source>
        <translation>Too many open files.</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>ほかのプログラムが使用中です。</source>
        <translation>Another program is using it.</translation>
    </message>
    <message>
        <source>同じ名前のファイルがすでにあります。</source>
        <translation>A file with the same name already exists.</translation>
    </message>
    <message>
        <source>別のディスクをまたいで置き換えることはできません。</source>
        <translation>A file cannot be replaced across different disks.</translation>
    </message>
    <message>
        <source>この場所では使えないファイル名です。</source>
        <translation>This file name cannot be used here.</translation>
    </message>
    <message>
        <source>装置がありません。</source>
        <translation>No such device.</translation>
    </message>
    <message>
        <source>ネットワーク上のファイルが見えなくなりました。</source>
        <translation>The network file is no longer available.</translation>
    </message>
    <message>
        <source>今は使えません。しばらくしてからもう一度お試しください。</source>
        <translation>Not available right now. Please try again later.</translation>
    </message>
    <message>
        <source>書き込みに失敗しました（システムのエラー番号 %1）。</source>
        <translation>Writing failed (system error %1).</translation>
    </message>
    <message>
        <source>読み取りに失敗しました（システムのエラー番号 %1）。</source>
        <translation>Reading failed (system error %1).</translation>
    </message>
    <message>
        <source>データベースファイルが、開いている間に削除されたか移動されました。開き直してください。</source>
        <translation>The database file was deleted or moved while it was open. Please open it again.</translation>
    </message>
    <message>
        <source>データベースのあるフォルダに書き込めません（作業用のファイルを作れません）。</source>
        <translation>Cannot write to the database&apos;s folder (no working file can be created).</translation>
    </message>
    <message>
        <source>データベースファイルではなくフォルダです。</source>
        <translation>This is a folder, not a database file.</translation>
    </message>
    <message>
        <source>データベースファイルのパスを調べられません（長すぎるか、途中のフォルダにアクセスできません）。</source>
        <translation>Cannot resolve the database file&apos;s path (it is too long, or a folder on the way cannot be accessed).</translation>
    </message>
    <message>
        <source>ほかのプログラムがデータベースを使用中です。しばらくしてからもう一度お試しください。</source>
        <translation>Another program is using the database. Please try again later.</translation>
    </message>
    <message>
        <source>データベースファイルに書き込めません（読み取り専用です）。</source>
        <translation>Cannot write to the database file (it is read-only).</translation>
    </message>
    <message>
        <source>データベースの処理が中断されました。</source>
        <translation>The database operation was interrupted.</translation>
    </message>
    <message>
        <source>データベースファイルを読み書きできませんでした（ディスクの入出力エラー）。</source>
        <translation>Could not read or write the database file (disk input/output error).</translation>
    </message>
    <message>
        <source>データベースファイルが壊れています。</source>
        <translation>The database file is damaged.</translation>
    </message>
    <message>
        <source>ディスクがいっぱいで、データベースファイルに書き込めません。</source>
        <translation>The disk is full; the database file cannot be written.</translation>
    </message>
    <message>
        <source>データベースファイルまたはそのフォルダにアクセスできません。</source>
        <translation>Cannot access the database file or its folder.</translation>
    </message>
    <message>
        <source>データベースのロックの取り合いが続いています。しばらくしてからもう一度お試しください。</source>
        <translation>The database stays locked by competing programs. Please try again later.</translation>
    </message>
    <message>
        <source>ほかのプログラムがデータベースの作りを変えました。開き直してください。</source>
        <translation>Another program changed the database&apos;s structure. Please open it again.</translation>
    </message>
    <message>
        <source>データが大きすぎて、データベースに収まりません。</source>
        <translation>The data is too large for the database.</translation>
    </message>
    <message>
        <source>データベースの制約に反するため、保存できません。</source>
        <translation>Cannot save: this breaks a constraint of the database.</translation>
    </message>
    <message>
        <source>データベースの列の型が合いません。</source>
        <translation>A database column has the wrong type.</translation>
    </message>
    <message>
        <source>このデータベースファイルの作りには対応していません（ほかのプログラムか、新しい版の SQLite で作られたものです）。</source>
        <translation>This database file&apos;s structure is not supported (it was made by another program or a newer SQLite).</translation>
    </message>
    <message>
        <source>データベースの内部エラーです。</source>
        <translation>Internal database error.</translation>
    </message>
    <message>
        <source>このシステムでは大きなデータベースファイルを扱えません。</source>
        <translation>This system cannot handle large database files.</translation>
    </message>
    <message>
        <source>データベースへのアクセスが許可されていません。</source>
        <translation>Access to the database is not permitted.</translation>
    </message>
    <message>
        <source>データベースの内部エラーです（引数の番号が範囲外です）。</source>
        <translation>Internal database error (parameter index out of range).</translation>
    </message>
    <message>
        <source>データベースのエラーです（SQLite のエラー番号 %1）。</source>
        <translation>Database error (SQLite error %1).</translation>
    </message>
</context>
<context>
    <name>FileWrite</name>
    <message>
        <source>ファイル名がありません。</source>
        <translation>No file name was given.</translation>
    </message>
    <message>
        <source>ファイル名に、ファイル名として使えない文字があります。</source>
        <translation>The file name holds a character no file name can hold.</translation>
    </message>
    <message>
        <source>同じ名前のフォルダがあります。</source>
        <translation>A folder with the same name exists.</translation>
    </message>
    <message>
        <source>読み取り専用のファイルです。</source>
        <translation>The file is read-only.</translation>
    </message>
    <message>
        <source>通常のファイルではないため（デバイスや名前付きパイプなど）、上書きしません。</source>
        <translation>Not a regular file (a device, a named pipe or the like); it is not overwritten.</translation>
    </message>
    <message>
        <source>シンボリックリンクの指す先のファイルがありません。</source>
        <translation>The file the symbolic link points to does not exist.</translation>
    </message>
    <message>
        <source>保存先のフォルダに書き込みが許可されていません（ファイルを安全に置き換えるには、フォルダへの書き込みの許可が必要です）。</source>
        <translation>Writing to the destination folder is not permitted (replacing a file safely needs permission to write to its folder).</translation>
    </message>
    <message>
        <source>ディスクの空きが足りないか、ファイルの大きさの上限を超えました。</source>
        <translation>Not enough free disk space, or the file size limit was exceeded.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 MiB を超えています）。</source>
        <translation>The file is too large (over %1 MiB).</translation>
    </message>
    <message>
        <source>通常のファイルではありません（名前付きパイプやデバイスなど）。</source>
        <translation>Not a regular file (a named pipe, a device or the like).</translation>
    </message>
    <message>
        <source>このファイルにはほかの名前（ハードリンク）もあります。置き換えるとほかの名前に古い内容が残るため、上書きしません。別の名前で保存してください。</source>
        <translation>The file has other names too (hard links). Replacing it would leave the old content under the other names, so it is not overwritten. Save under another name.</translation>
    </message>
    <message>
        <source>このファイルはほかのユーザー（%1）のものです。置き換えると持ち主が変わるため、上書きしません。別の名前で保存してください。</source>
        <translation>The file belongs to another user (%1). Replacing it would change its owner, so it is not overwritten. Save under another name.</translation>
    </message>
    <message>
        <source>このフォルダでは、ほかのユーザーのファイルは置き換えられません（フォルダにスティッキービットが付いていて、このファイルは %1 のものです）。</source>
        <translation>Files of other users cannot be replaced in this folder (the folder has the sticky bit set, and this file belongs to %1).</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます（このフォルダでは名前は %1 バイトまでで、この名前は %2 バイトです）。</source>
        <translation>The file name is too long (names in this folder take at most %1 bytes; this one has %2).</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 MiB を超え、読み込めなくなるため、書き込みません）。文字を減らしてください。</source>
        <translation>The file would be too large (over %1 MiB, which cannot be read back), so it is not written. Shorten the texts.</translation>
    </message>
</context>
<context>
    <name>LabelFile</name>
    <message>
        <source>ファイルが途中で終わっています（%1の値がありません）。</source>
        <translation>The file ends too early (the value of %1 is missing).</translation>
    </message>
    <message>
        <source>%1の値「%2」が数値ではありません（%3 行目）。</source>
        <translation>The value &quot;%2&quot; of %1 is not a number (line %3).</translation>
    </message>
    <message>
        <source>%1の値「%2」が範囲外です（%3 行目）。</source>
        <translation>The value &quot;%2&quot; of %1 is out of range (line %3).</translation>
    </message>
    <message>
        <source>%1の値「%2」が実数として読めません（%3 行目）。</source>
        <translation>The value &quot;%2&quot; of %1 cannot be read as a real number (line %3).</translation>
    </message>
    <message>
        <source>版の行</source>
        <translation>the version line</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>the title</translation>
    </message>
    <message>
        <source>タイトルのフォント名</source>
        <translation>the title font</translation>
    </message>
    <message>
        <source>タイトルの文字サイズ</source>
        <translation>the title font size</translation>
    </message>
    <message>
        <source>タイトルの太字</source>
        <translation>the title bold setting</translation>
    </message>
    <message>
        <source>タイトルの斜体</source>
        <translation>the title italic setting</translation>
    </message>
    <message>
        <source>タイトルの位置</source>
        <translation>the title alignment</translation>
    </message>
    <message>
        <source>背表紙</source>
        <translation>the spine</translation>
    </message>
    <message>
        <source>インデックス</source>
        <translation>the index</translation>
    </message>
    <message>
        <source>インデックスのフォント名</source>
        <translation>the index font</translation>
    </message>
    <message>
        <source>インデックスの文字サイズ</source>
        <translation>the index font size</translation>
    </message>
    <message>
        <source>インデックスの位置</source>
        <translation>the index alignment</translation>
    </message>
    <message>
        <source>標準文字のフォント名</source>
        <translation>the standard font</translation>
    </message>
    <message>
        <source>標準文字のサイズ</source>
        <translation>the standard font size</translation>
    </message>
    <message>
        <source>標準文字の太字</source>
        <translation>the standard bold setting</translation>
    </message>
    <message>
        <source>標準文字の斜体</source>
        <translation>the standard italic setting</translation>
    </message>
    <message>
        <source>インデックスの太字</source>
        <translation>the index bold setting</translation>
    </message>
    <message>
        <source>インデックスの斜体</source>
        <translation>the index italic setting</translation>
    </message>
    <message>
        <source>枠線</source>
        <translation>the frame line</translation>
    </message>
    <message>
        <source>MDシール数</source>
        <translation>the number of MD seals</translation>
    </message>
    <message>
        <source>タイトルの文字位置</source>
        <translation>the title text position</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>the time</translation>
    </message>
    <message>
        <source>音源</source>
        <translation>the source</translation>
    </message>
    <message>
        <source>標準文字の色</source>
        <translation>the standard text color</translation>
    </message>
    <message>
        <source>タイトルの色</source>
        <translation>the title color</translation>
    </message>
    <message>
        <source>インデックスの色</source>
        <translation>the index color</translation>
    </message>
    <message>
        <source>タイトルの背景色</source>
        <translation>the title background color</translation>
    </message>
    <message>
        <source>タイトル・シールの形状</source>
        <translation>the title seal shape</translation>
    </message>
    <message>
        <source>終わりの行</source>
        <translation>the end line</translation>
    </message>
    <message>
        <source>文字コードが正しくありません（UTF-8 として読めないバイトがあります）。</source>
        <translation>Invalid character encoding (some bytes are not valid UTF-8).</translation>
    </message>
    <message>
        <source>文字コードが正しくありません（Shift_JIS として読めないバイトがあります）。</source>
        <translation>Invalid character encoding (some bytes are not valid Shift_JIS).</translation>
    </message>
    <message>
        <source>ラベルファイルを保存できませんでした。</source>
        <translation>Could not save the label file.</translation>
    </message>
    <message>
        <source>ラベルファイルを読み込めませんでした。</source>
        <translation>Could not load the label file.</translation>
    </message>
    <message>
        <source>バックアップファイルを書き込めませんでした。</source>
        <translation>Could not write the backup file.</translation>
    </message>
</context>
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
        <source>CD を読む部品</source>
        <translation>The module that reads CDs</translation>
    </message>
    <message>
        <source>MusicBrainz に問い合わせる部品</source>
        <translation>The module that asks MusicBrainz</translation>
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
<context>
    <name>TextCodec</name>
    <message>
        <source>「%1」(%2)</source>
        <translation>&quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>Windows 版で使うときは、これらの文字をほかの文字に置き換えてから保存し直してください。</source>
        <translation>To use it with the Windows version, replace these characters with others and save again.</translation>
    </message>
    <message>
        <source>Shift_JIS のままでは半角カタカナの並びが UTF-8 と区別できないためです。</source>
        <translation>In Shift_JIS, this run of half-width katakana could not be told apart from UTF-8.</translation>
    </message>
    <message>
        <source>Windows 版で使うときは、半角カタカナを全角に直してから保存し直してください。</source>
        <translation>To use it with the Windows version, change the half-width katakana to full-width and save again.</translation>
    </message>
    <message>
        <source>次の文字が Shift_JIS（コードページ 932）で書けないためです：%1</source>
        <translation>These characters cannot be written in Shift_JIS (code page 932): %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>、ほか %1 文字</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>ファイルを UTF-8 で保存しました。Windows 版の Qorv95 ではこのファイルを読み込めません。
%1
%2
%3</source>
        <translation>The file was saved in UTF-8. The Windows version of Qorv95 cannot load it.
%1
%2
%3</translation>
    </message>
    <message>
        <source>文字コードを読み取れません（Shift_JIS でも UTF-8 でもありません）。</source>
        <translation>Unknown character encoding (neither Shift_JIS nor UTF-8).</translation>
    </message>
</context>
</TS>
