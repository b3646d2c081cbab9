<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>Batch</name>
    <message>
        <source>  qorv95-batch png IN.mdc OUT.png [--dpi N]
      メイン画面のプレビューを PNG 画像にします（N は 10 から 1200、既定 96）。
  qorv95-batch pdf|png IN.mdc... -d DIR
      いくつものラベルファイルを DIR に同じ名前の .pdf か .png で書き出します。
      読めないファイルがあっても残りを続け、終了コードは 1 になります。
</source>
        <translation>  qorv95-batch png IN.mdc OUT.png [--dpi N]
      Makes a PNG image of the main window&apos;s preview (N is 10 to 1200, default 96).
  qorv95-batch pdf|png IN.mdc... -d DIR
      Writes several label files into DIR as .pdf or .png under their own names.
      A file that cannot be read does not stop the rest; the exit code is then 1.
</translation>
    </message>
    <message>
        <source>  qorv95-batch convert IN.mdc OUT.mdc
      どの版のラベルファイルも読み込み、Ver2.1 の形式で書き出します。
</source>
        <translation>  qorv95-batch convert IN.mdc OUT.mdc
      Reads a label file of any version and writes it in the Ver2.1 format.
</translation>
    </message>
    <message>
        <source>  qorv95-batch import-access IN.mdb OUT.mdb
      Windows 版の Access 形式のラベルデータベースを、このプログラムの形式の
      新しいファイルに変換します（mdbtools が必要。OUT は上書きしません）。
</source>
        <translation>  qorv95-batch import-access IN.mdb OUT.mdb
      Converts a label database in the Access format of the Windows version into
      a new file in this program&apos;s format (needs mdbtools; OUT is never overwritten).
</translation>
    </message>
    <message>
        <source>  qorv95-batch --help
      この説明を表示します。
  qorv95-batch --version
      版を表示します。

OUT に - を指定すると、pdf と png は標準出力に書き出します。
画面がなくても動きます。出力は全部書けたときだけ置き換わります。
終了コード: 0 成功、1 読み込み・変換・書き込みの失敗、2 引数の誤り。
</source>
        <translation>  qorv95-batch --help
      Shows this help.
  qorv95-batch --version
      Shows the version.

With - as OUT, pdf and png write to standard output.
Works without a display. An output is replaced only when all of it could be written.
Exit codes: 0 success, 1 a read, conversion or write failed, 2 wrong arguments.
</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>知らないオプションです: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>%1 には値が必要です。</source>
        <translation>%1 needs a value.</translation>
    </message>
    <message>
        <source>使い方:
</source>
        <translation>Usage:
</translation>
    </message>
    <message>
        <source>処理（%1）を指定してください。</source>
        <translation>Please give a command (%1).</translation>
    </message>
    <message>
        <source>知らない処理です: %1（%2 のどれかです）</source>
        <translation>Unknown command: %1 (one of %2)</translation>
    </message>
    <message>
        <source>%1 は %2 にだけ使えます。</source>
        <translation>%1 can only be used with %2.</translation>
    </message>
    <message>
        <source>%1 は最初の引数にしてください（オプションはその後に書きます）。</source>
        <translation>Please give %1 as the first argument (options come after it).</translation>
    </message>
    <message>
        <source>警告: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>使い方は qorv95-batch --help で表示します。</source>
        <translation>Run qorv95-batch --help for usage.</translation>
    </message>
    <message>
        <source>Qorv95 のラベルファイルではありません（%1）。</source>
        <translation>Not a Qorv95 label file (%1).</translation>
    </message>
    <message>
        <source>%1 には入力と出力のファイルを 1 つずつ指定してください。</source>
        <translation>Please give %1 one input file and one output file.</translation>
    </message>
    <message>
        <source>%1 の出力に標準出力（-）は使えません。</source>
        <translation>%1 cannot write to standard output (-).</translation>
    </message>
    <message>
        <source>出力先が入力のラベルファイルと同じです: %1</source>
        <translation>The output is the input label file itself: %1</translation>
    </message>
    <message>
        <source>%1を標準出力に書き出せませんでした。</source>
        <translation>Could not write the %1 to standard output.</translation>
    </message>
    <message>
        <source>%1を保存できませんでした。</source>
        <translation>Could not save the %1.</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>シートを PDF に印刷できませんでした: %1</source>
        <translation>Could not print the sheet to PDF: %1</translation>
    </message>
    <message>
        <source>PDFファイル</source>
        <translation>PDF file</translation>
    </message>
    <message>
        <source>PNG 画像を作れませんでした（%1）。</source>
        <translation>Could not make the PNG image (%1).</translation>
    </message>
    <message>
        <source>PNG 画像</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>知らない用紙です: %1（A4、B5、Letter のどれかです）</source>
        <translation>Unknown paper: %1 (one of A4, B5, Letter)</translation>
    </message>
    <message>
        <source>--offset は X,Y（mm、それぞれ -10 から 10）です: %1</source>
        <translation>--offset is X,Y (mm, each -10 to 10): %1</translation>
    </message>
    <message>
        <source>--dpi は 10 から 1200 の整数です: %1</source>
        <translation>--dpi is a whole number from 10 to 1200: %1</translation>
    </message>
    <message>
        <source>-d には保存先のフォルダを指定してください。</source>
        <translation>Please give -d the destination folder.</translation>
    </message>
    <message>
        <source>%1 -d にはラベルファイルを 1 つ以上指定してください。</source>
        <translation>Please give %1 -d one or more label files.</translation>
    </message>
    <message>
        <source>出力先の名前が重なります: %1 と %2（どちらも %3）</source>
        <translation>Output names collide: %1 and %2 (both %3)</translation>
    </message>
    <message>
        <source>保存先のフォルダがありません: %1</source>
        <translation>The destination folder does not exist: %1</translation>
    </message>
    <message>
        <source>%1 個のうち %2 個を書き出せませんでした（ほかは書き出しました）:</source>
        <translation>Could not write %2 of %1 (the others were written):</translation>
    </message>
    <message>
        <source>%1 個のどれも書き出せませんでした:</source>
        <translation>None of the %1 could be written:</translation>
    </message>
    <message>
        <source>書き出せませんでした:</source>
        <translation>Could not write:</translation>
    </message>
    <message>
        <source>「%1」をラベルデータベース「%2」に変換できませんでした。
%3</source>
        <translation>Could not convert &quot;%1&quot; into the label database &quot;%2&quot;.
%3</translation>
    </message>
    <message>
        <source>%1 件のレコードを「%2」に書き出しました。</source>
        <translation>Wrote %1 records to &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 の後にファイル名を指定してください。</source>
        <translation>Please give a file name after %1.</translation>
    </message>
    <message>
        <source>出力のラベルファイルは 1 つだけ指定してください。</source>
        <translation>Please give only one output label file.</translation>
    </message>
    <message>
        <source>--base は 1 つだけ指定してください。</source>
        <translation>Please give --base only once.</translation>
    </message>
    <message>
        <source>tracks には読み込む曲目ﾘｽﾄを 1 つ以上指定してください。</source>
        <translation>Please give tracks one or more track lists to read.</translation>
    </message>
    <message>
        <source>tracks には出力のラベルファイルを -o で指定してください。</source>
        <translation>Please give tracks the output label file with -o.</translation>
    </message>
    <message>
        <source>ラベルファイルを作れませんでした。
%1</source>
        <translation>Could not make the label file.
%1</translation>
    </message>
    <message>
        <source>%1 は 1 つだけ指定してください。</source>
        <translation>Give %1 only once.</translation>
    </message>
    <message>
        <source>知らない文字コードです: %1（%2 のどれかです）</source>
        <translation>Unknown encoding: %1 (one of %2)</translation>
    </message>
    <message>
        <source>--disc には 1 から 99 のディスクの番号か all を指定してください: %1</source>
        <translation>--disc takes a disc number from 1 to 99 or all: %1</translation>
    </message>
    <message>
        <source>--release には 1 から 999 のリリースの番号を指定してください: %1</source>
        <translation>--release takes a release number from 1 to 999: %1</translation>
    </message>
    <message>
        <source>  qorv95-batch pdf IN.mdc OUT.pdf [--paper A4|B5|Letter] [--offset X,Y]
      シートを印刷と同じ配置で 1 ページの PDF にします（既定の用紙は A4、
      B5 は JIS B5 182×257 mm）。原点は用紙の左上で、--offset で右へ X mm、
      下へ Y mm ずらします（-10 から 10、0.1 mm 単位）。
  qorv95-batch pdf IN.mdc... -o OUT.pdf [--per-page 1|2] [--paper ...] [--offset X,Y]
      いくつものラベルファイルを書いた順に 1 つの PDF にまとめます。A4 の
      用紙では 1 ページに 2 組（2 組目は 148.5 mm 下）、Letter や B5 では 1 組です
      （--per-page の既定は 2）。読めないファイルがあれば名前を示し、何も書き出しません。
</source>
        <translation>  qorv95-batch pdf IN.mdc OUT.pdf [--paper A4|B5|Letter] [--offset X,Y]
      Makes a one-page PDF of the sheet, laid out as it prints (default paper A4;
      B5 is JIS B5, 182×257 mm). The origin is the paper&apos;s top left corner;
      --offset moves it X mm right and Y mm down (-10 to 10, in steps of 0.1 mm).
  qorv95-batch pdf IN.mdc... -o OUT.pdf [--per-page 1|2] [--paper ...] [--offset X,Y]
      Puts many label files, in the order given, into one PDF: two sets to a page
      on A4 (the second 148.5 mm lower), one on Letter or B5 (--per-page defaults
      to 2). A file that cannot be read is named, and nothing is written.
</translation>
    </message>
    <message>
        <source>--per-page は 1 か 2 です: %1</source>
        <translation>--per-page is 1 or 2: %1</translation>
    </message>
    <message>
        <source>-o と -d は一緒に使えません。</source>
        <translation>-o and -d cannot be used together.</translation>
    </message>
    <message>
        <source>まとめるラベルファイルを指定してください。</source>
        <translation>Name the label files to put together.</translation>
    </message>
    <message>
        <source>一度にまとめられるのは %1 ファイルまでです。</source>
        <translation>At most %1 files can be put together at once.</translation>
    </message>
    <message>
        <source>出力先が入力と同じです: %1</source>
        <translation>The output is the same as an input: %1</translation>
    </message>
    <message>
        <source>読めないファイルがあるため、%1 は書き出しませんでした: %2</source>
        <translation>%1 was not written, as these files could not be read: %2</translation>
    </message>
    <message>
        <source>--per-page は -o OUT.pdf と一緒に使います。</source>
        <translation>--per-page goes with -o OUT.pdf.</translation>
    </message>
    <message>
        <source>  qorv95-batch tracks SOURCE... -o OUT.mdc [--base IN.mdc] [--encoding NAME]
                     [--disc N|all] [--release N] [--keep-size]
      曲目ﾘｽﾄ（CUE シート、Web MiniDisc Pro の CSV、M3U/M3U8、XSPF、freedb、MusicBrainz の
      JSON・XML、音声ファイルとそのフォルダー）を書いた順に読み（続けて書いた音声ファイルは
      フォルダーと同じ順に）、タイトル、背表紙、インデックス、時間を埋めたラベルファイルを
      作ります（--base の内容の上に）。
      --encoding はテキストの文字コード（UTF-8、Shift_JIS、EUC-JP、Windows-1252、
      UTF-16LE、UTF-16BE。既定は自動判別）、--disc は何枚目のディスクか（音声の
      ディスクだけを数えて 1 から。all ですべて。既定は 1）、--release はディスク ID
      の検索結果の何番目のリリースか（既定は 1）です。全曲がカードに入らないときは
      インデックスの文字を入る大きさ（6 pt まで）に小さくします。--keep-size で
      ラベルの大きさのままにします。
  qorv95-batch tracks --cd [DEVICE|IMAGE] [--lookup] [--server URL] [--print-disc-id]
                     -o OUT.mdc [--base IN.mdc]
      ドライブの CD（既定は最初のドライブ）か CD のイメージ（cdrdao の .toc、.cue と
      .bin、.nrg）の目次と CD-Text から作ります。--lookup はディスク ID を MusicBrainz
      （--server、既定は https://musicbrainz.org）に送って曲名を調べます。
      --print-disc-id はディスク ID を標準出力に書きます（-o がなければそれだけ）。
</source>
        <translation>  qorv95-batch tracks SOURCE... -o OUT.mdc [--base IN.mdc] [--encoding NAME]
                     [--disc N|all] [--release N] [--keep-size]
      Reads track lists (CUE sheets, Web MiniDisc Pro CSV, M3U/M3U8, XSPF, freedb, MusicBrainz
      JSON or XML, audio files and their folders) in the order given (audio files given one
      after another in the order of a folder) and makes a label file with the title, spine,
      index and time filled in (on top of --base).
      --encoding is the text&apos;s encoding (UTF-8, Shift_JIS, EUC-JP, Windows-1252,
      UTF-16LE, UTF-16BE; found by itself when not given), --disc which disc to take
      (counting the audio discs only, from 1; all for every one; 1 when not given),
      --release which release of a disc-ID lookup (1 when not given). When not every
      track fits the card, the index is set smaller (down to 6 pt); --keep-size keeps
      the label&apos;s size.
  qorv95-batch tracks --cd [DEVICE|IMAGE] [--lookup] [--server URL] [--print-disc-id]
                     -o OUT.mdc [--base IN.mdc]
      Makes it from the table of contents and CD-Text of the CD in a drive (the first
      drive by default) or of a CD image (cdrdao .toc, .cue with .bin, .nrg). --lookup
      sends the disc ID to MusicBrainz (--server, https://musicbrainz.org by default)
      for the titles. --print-disc-id writes the disc ID to standard output (only that
      without -o).
</translation>
    </message>
    <message>
        <source>--cd は 1 つだけ指定してください。</source>
        <translation>Give --cd only once.</translation>
    </message>
    <message>
        <source>--cd と曲目ﾘｽﾄのファイルは一緒に指定できません。</source>
        <translation>--cd cannot be given together with track list files.</translation>
    </message>
    <message>
        <source>--lookup と --server は --cd と一緒に指定してください。</source>
        <translation>Give --lookup and --server together with --cd.</translation>
    </message>
    <message>
        <source>--print-disc-id は --cd と一緒に指定してください。</source>
        <translation>Give --print-disc-id together with --cd.</translation>
    </message>
    <message>
        <source>%1
CD ドライブが見つかりません。</source>
        <translation>%1
No CD drive was found.</translation>
    </message>
</context>
<context>
    <name>BatchEnvironment</name>
    <message>
        <source>文字を描けるフォントが見つかりません。フォントをインストールし、fc-cache を実行してください。</source>
        <translation>No font that can draw text was found. Install a font and run fc-cache.</translation>
    </message>
    <message>
        <source>警告: フォントのキャッシュが古いか書き込めないため、毎回フォントを読み直しています（%1）。フォントを入れたあとに fc-cache を実行してください。</source>
        <translation>Warning: the font cache is out of date or cannot be written, so the fonts are read again on every run (%1). Run fc-cache after installing fonts.</translation>
    </message>
    <message>
        <source>警告: フォントのキャッシュのフォルダー（%1）を作れないため、キャッシュを %2 に置きます。</source>
        <translation>Warning: the font cache folder (%1) cannot be made, so the cache is kept in %2.</translation>
    </message>
</context>
</TS>
