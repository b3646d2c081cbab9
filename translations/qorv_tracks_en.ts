<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>Tracks</name>
    <message>
        <source>曲目ﾘｽﾄの形式が分かりません。</source>
        <translation>Unknown track list format.</translation>
    </message>
    <message>
        <source>曲目ﾘｽﾄを読み込めませんでした。</source>
        <translation>Could not load the track list.</translation>
    </message>
    <message>
        <source>曲がひとつもありません。</source>
        <translation>There are no tracks.</translation>
    </message>
    <message>
        <source>曲目ﾘｽﾄと音声ﾌｧｲﾙ|%1;%2</source>
        <translation>Track lists and audio files|%1;%2</translation>
    </message>
    <message>
        <source>|CUEｼｰﾄ(*.cue)|*.cue</source>
        <translation>|CUE sheets(*.cue)|*.cue</translation>
    </message>
    <message>
        <source>|ﾌﾟﾚｲﾘｽﾄ(*.m3u;*.m3u8)|*.m3u;*.m3u8</source>
        <translation>|Playlists(*.m3u;*.m3u8)|*.m3u;*.m3u8</translation>
    </message>
    <message>
        <source>|音声ﾌｧｲﾙ|%1</source>
        <translation>|Audio files|%1</translation>
    </message>
    <message>
        <source>|すべてのﾌｧｲﾙ(*.*)|*</source>
        <translation>|All files(*.*)|*</translation>
    </message>
    <message>
        <source>%1。長さの分からない曲があるため合計は出せません（時間は変えません）。</source>
        <translation>%1. Some track lengths are unknown, so there is no total (the time stays as it is).</translation>
    </message>
    <message>
        <source>%1、合計 %2</source>
        <translation>%1, total %2</translation>
    </message>
    <message>
        <source>%1。60分の MD に入ります。</source>
        <translation>%1. Fits on a 60-minute MD.</translation>
    </message>
    <message>
        <source>%1。74分の MD に入ります。</source>
        <translation>%1. Fits on a 74-minute MD.</translation>
    </message>
    <message>
        <source>%1。80分の MD に入ります。</source>
        <translation>%1. Fits on an 80-minute MD.</translation>
    </message>
    <message>
        <source>曲目ﾘｽﾄが長すぎます（ラベルファイルは 16 MiB までです）。</source>
        <translation>The track list is too long (a label file holds at most 16 MiB).</translation>
    </message>
    <message>
        <source>CUE シートに使えない制御文字があります。</source>
        <translation>The CUE sheet contains a control character it may not hold.</translation>
    </message>
    <message>
        <source>引用符（&quot;）が閉じていません。</source>
        <translation>A quotation mark (&quot;) is not closed.</translation>
    </message>
    <message>
        <source>CUE シートの命令ではありません: %1</source>
        <translation>Not a CUE sheet command: %1</translation>
    </message>
    <message>
        <source>FILE の後にファイル名と種類（WAVE、MP3、AIFF、FLAC、BINARY、MOTOROLA）が要ります。</source>
        <translation>FILE needs a file name and a type (WAVE, MP3, AIFF, FLAC, BINARY, MOTOROLA) after it.</translation>
    </message>
    <message>
        <source>TRACK の前に FILE がありません。</source>
        <translation>There is no FILE before TRACK.</translation>
    </message>
    <message>
        <source>TRACK の後に番号と種類（AUDIO など）が要ります。</source>
        <translation>TRACK needs a number and a type (AUDIO or the like) after it.</translation>
    </message>
    <message>
        <source>曲が %1 を超えています（CD は 99 曲までです）。</source>
        <translation>More than %1 tracks (a CD holds at most 99).</translation>
    </message>
    <message>
        <source>%1 の前に TRACK がありません。</source>
        <translation>There is no TRACK before %1.</translation>
    </message>
    <message>
        <source>INDEX の番号は 0 から 99 です: %1</source>
        <translation>An INDEX number is 0 to 99: %1</translation>
    </message>
    <message>
        <source>時刻が「分:秒:フレーム」ではありません: %1</source>
        <translation>The time is not &quot;minutes:seconds:frames&quot;: %1</translation>
    </message>
    <message>
        <source>時刻の秒は 0 から 59、フレームは 0 から 74 です: %1</source>
        <translation>Seconds are 0 to 59 and frames 0 to 74: %1</translation>
    </message>
    <message>
        <source>INDEX 01 が前の曲の INDEX 01 より前です: %1</source>
        <translation>INDEX 01 comes before the previous track&apos;s INDEX 01: %1</translation>
    </message>
    <message>
        <source>CUE シートとして読めません。</source>
        <translation>Cannot be read as a CUE sheet.</translation>
    </message>
    <message>
        <source>Web MiniDisc Pro の CSV の見出し行ではありません。</source>
        <translation>Not the header line of a Web MiniDisc Pro CSV.</translation>
    </message>
    <message>
        <source>欄の数が %1 です（%2 のはずです）。</source>
        <translation>The line has %1 fields (it should have %2).</translation>
    </message>
    <message>
        <source>INDEX が数字ではありません: %1</source>
        <translation>INDEX is not a number: %1</translation>
    </message>
    <message>
        <source>DURATION が秒数ではありません: %1</source>
        <translation>DURATION is not a number of seconds: %1</translation>
    </message>
    <message>
        <source>#EXTINF の秒数が数字ではありません: %1</source>
        <translation>The seconds of #EXTINF are not a number: %1</translation>
    </message>
    <message>
        <source>フレーム位置が数字ではありません: %1</source>
        <translation>A frame offset is not a number: %1</translation>
    </message>
    <message>
        <source>freedb の項目ではありません: %1</source>
        <translation>Not a freedb entry: %1</translation>
    </message>
    <message>
        <source>曲の番号が正しくありません: %1</source>
        <translation>Invalid track number: %1</translation>
    </message>
    <message>
        <source>JSON として読めません（%1）。</source>
        <translation>Cannot be read as JSON (%1).</translation>
    </message>
    <message>
        <source>MusicBrainz のリリース（曲の一覧つき）ではありません。</source>
        <translation>Not a MusicBrainz release (with its track list).</translation>
    </message>
    <message>
        <source>XML として読めません（%1）。</source>
        <translation>Cannot be read as XML (%1).</translation>
    </message>
    <message>
        <source>音声ファイルとして読めません。</source>
        <translation>Cannot be read as an audio file.</translation>
    </message>
    <message>
        <source>このフォルダーには音声ファイルがありません。</source>
        <translation>This folder holds no audio files.</translation>
    </message>
    <message numerus="yes">
        <source>%n 曲</source>
        <translation>
            <numerusform>%n track</numerusform>
            <numerusform>%n tracks</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 では読めない文字があります。</source>
        <translation>The text has bytes that %1 cannot read.</translation>
    </message>
    <message>
        <source>曲目ﾘｽﾄの形式が分かりません（CUE シート、Web MiniDisc Pro の CSV、M3U、freedb、MusicBrainz の JSON・XML、XSPF、音声ファイルのどれでもありません）。</source>
        <translation>Unknown track list format (not a CUE sheet, a Web MiniDisc Pro CSV, M3U, freedb, MusicBrainz JSON or XML, XSPF, nor an audio file).</translation>
    </message>
    <message>
        <source>ディスク %1 はありません（ディスクは %2 枚です）。</source>
        <translation>There is no disc %1 (there are %2 discs).</translation>
    </message>
    <message>
        <source>リリース %1 はありません（リリースは %2 件です）。</source>
        <translation>There is no release %1 (there are %2 releases).</translation>
    </message>
    <message>
        <source>XSPF のプレイリストではありません。</source>
        <translation>Not an XSPF playlist.</translation>
    </message>
    <message>
        <source>FLAGS に使えない値です: %1</source>
        <translation>Not a value for FLAGS: %1</translation>
    </message>
    <message>
        <source>入れ子が %1 段を超えています</source>
        <translation>nested more than %1 levels deep</translation>
    </message>
    <message>
        <source>書き方が正しくありません</source>
        <translation>not well-formed</translation>
    </message>
    <message>
        <source>オブジェクトが「}」で閉じていません</source>
        <translation>an object is not closed with &quot;}&quot;</translation>
    </message>
    <message>
        <source>名前の後に「:」がありません</source>
        <translation>no &quot;:&quot; after a name</translation>
    </message>
    <message>
        <source>配列が「]」で閉じていません</source>
        <translation>an array is not closed with &quot;]&quot;</translation>
    </message>
    <message>
        <source>値の間に「,」がありません</source>
        <translation>no &quot;,&quot; between values</translation>
    </message>
    <message>
        <source>値が正しくありません</source>
        <translation>a value is not valid</translation>
    </message>
    <message>
        <source>数の途中で終わっています</source>
        <translation>it ends inside a number</translation>
    </message>
    <message>
        <source>数が正しくありません</source>
        <translation>a number is not valid</translation>
    </message>
    <message>
        <source>「\」の後の文字が正しくありません</source>
        <translation>a character after &quot;\&quot; is not valid</translation>
    </message>
    <message>
        <source>UTF-8 として正しくない文字があります</source>
        <translation>it has characters that are not valid UTF-8</translation>
    </message>
    <message>
        <source>文字列が「&quot;」で閉じていません</source>
        <translation>a string is not closed with &apos;&quot;&apos;</translation>
    </message>
    <message>
        <source>「{」か「[」で始まっていません</source>
        <translation>it does not begin with &quot;{&quot; or &quot;[&quot;</translation>
    </message>
    <message>
        <source>大きすぎます</source>
        <translation>it is too large</translation>
    </message>
    <message>
        <source>終わりの後に余計な文字があります</source>
        <translation>there is more after its end</translation>
    </message>
    <message>
        <source>DTD があります。MusicBrainz のファイルにはありません</source>
        <translation>it has a DTD, which no MusicBrainz file has</translation>
    </message>
    <message>
        <source>要素が %1 個を超えています</source>
        <translation>more than %1 elements</translation>
    </message>
    <message>
        <source>途中で終わっています</source>
        <translation>it ends early</translation>
    </message>
    <message>
        <source>%1 文字目の書き方が正しくありません</source>
        <translation>not well-formed at character %1</translation>
    </message>
    <message>
        <source>%1 秒たっても読み終わりません（読み込みを待たせるファイルかもしれません）。</source>
        <translation>Still not read after %1 seconds (it may be a file that keeps a reader waiting).</translation>
    </message>
    <message>
        <source>TRACK の番号は 01 から 99 です: %1</source>
        <translation>TRACK numbers go from 01 to 99: %1</translation>
    </message>
    <message>
        <source>このフォルダーには読める音声ファイルがありません（%1）。</source>
        <translation>This folder has no audio file that can be read (%1).</translation>
    </message>
    <message>
        <source>%1。LP%2 で %3分の MD に入ります。</source>
        <translation>%1. Fits on a %3-minute MD in LP%2.</translation>
    </message>
    <message>
        <source>%1。LP4 でも 320分を超えるため MD に入りません（時間は変えません）。</source>
        <translation>%1. Longer than 320 minutes, even in LP4: does not fit on an MD (the time stays as it is).</translation>
    </message>
    <message>
        <source>%1 pt でも全曲は入りません。%2 曲目から先はカードから切れます。</source>
        <translation>Not every track fits even at %1 pt: the card is cut from track %2 on.</translation>
    </message>
    <message numerus="yes">
        <source>曲は %n 枚のアルバムから来ています。共通のアルバムアーティストがないため、タイトルと背表紙は変えません。</source>
        <translation>
            <numerusform>The tracks come from %n album, with no album artist in common: the title and the spine stay as they are.</numerusform>
            <numerusform>The tracks come from %n albums, with no album artist in common: the title and the spine stay as they are.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>曲は %n 枚のアルバムから来ています。タイトルと背表紙はアルバムアーティストの「%1」にします。</source>
        <translation>
            <numerusform>The tracks come from %n album: the title and the spine are their album artist, “%1”.</numerusform>
            <numerusform>The tracks come from %n albums: the title and the spine are their album artist, “%1”.</numerusform>
        </translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>英語</source>
        <translation>English</translation>
    </message>
    <message>
        <source>言語 %1</source>
        <translation>Language %1</translation>
    </message>
    <message>
        <source>CD を読み込めませんでした。</source>
        <translation>Could not read the CD.</translation>
    </message>
    <message>
        <source>音楽 CD ではありません（音声のトラックがありません）。</source>
        <translation>This is not an audio CD (it has no audio tracks).</translation>
    </message>
    <message>
        <source>MusicBrainz で調べられませんでした。</source>
        <translation>Could not look the disc up on MusicBrainz.</translation>
    </message>
    <message>
        <source>ディスク ID が正しくありません: %1</source>
        <translation>Not a disc ID: %1</translation>
    </message>
    <message>
        <source>サーバーの URL が正しくありません（https://… で始めてください）: %1</source>
        <translation>Not a server URL (start it with https://…): %1</translation>
    </message>
    <message>
        <source>キャンセルしました。</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>MusicBrainz にこのディスク ID のディスクはありません: %1</source>
        <translation>MusicBrainz knows no disc with this disc ID: %1</translation>
    </message>
    <message>
        <source>MusicBrainz が混み合っています（HTTP 503）。しばらくしてからもう一度調べてください。</source>
        <translation>MusicBrainz is busy (HTTP 503). Look the disc up again in a while.</translation>
    </message>
    <message>
        <source>MusicBrainz のサーバーのエラーです（HTTP %1）。</source>
        <translation>The MusicBrainz server failed (HTTP %1).</translation>
    </message>
    <message>
        <source>MusicBrainz の答えがディスク ID の検索結果ではありません。</source>
        <translation>The answer from MusicBrainz is not a disc ID lookup.</translation>
    </message>
    <message>
        <source>MusicBrainz にこのディスク ID のリリースがありません: %1</source>
        <translation>MusicBrainz has no release with this disc ID: %1</translation>
    </message>
    <message>
        <source>ドライブもイメージファイルも見つかりません。</source>
        <translation>There is no such drive or image file.</translation>
    </message>
    <message>
        <source>CD のイメージファイルではありません（cdrdao の .toc、.cue と .bin、.nrg を読めます）。</source>
        <translation>This is not a CD image file (cdrdao .toc, .cue with .bin and .nrg can be read).</translation>
    </message>
    <message>
        <source>作業用のファイルを書けません。</source>
        <translation>Cannot write a working file.</translation>
    </message>
    <message>
        <source>ドライブが使用中です。ほかのプログラムが使い終わってから読み込んでください。</source>
        <translation>The drive is busy. Read the disc once the other program has finished with it.</translation>
    </message>
    <message>
        <source>ドライブに CD が入っていません。</source>
        <translation>There is no CD in the drive.</translation>
    </message>
    <message>
        <source>CD ドライブを開けません。</source>
        <translation>Cannot open the CD drive.</translation>
    </message>
    <message>
        <source>曲はまだありません。</source>
        <translation>No tracks yet.</translation>
    </message>
    <message>
        <source>%1 秒待ってもドライブの準備ができません。CD を入れ直してから読み込んでください。</source>
        <translation>The drive is still not ready after %1 seconds. Put the CD in again and read it.</translation>
    </message>
    <message>
        <source>CD ドライブを読む権限がありません（cdrom グループに入っているか確かめてください）。</source>
        <translation>You may not read the CD drive (check that you are in the cdrom group).</translation>
    </message>
    <message>
        <source>MusicBrainz の答えが別のディスク ID のものです: %1</source>
        <translation>The answer from MusicBrainz is for another disc ID: %1</translation>
    </message>
    <message>
        <source>CD のイメージとして読めません。</source>
        <translation>Cannot read this as a CD image.</translation>
    </message>
    <message>
        <source>イメージにトラックがありません。</source>
        <translation>The image has no tracks.</translation>
    </message>
    <message>
        <source>目次（TOC）を読めません。</source>
        <translation>Cannot read the table of contents (TOC).</translation>
    </message>
    <message>
        <source>%1 が %2 秒以内に答えませんでした。</source>
        <translation>%1 did not answer within %2 seconds.</translation>
    </message>
    <message>
        <source>%1 の答えが大きすぎます。</source>
        <translation>The answer from %1 is too large.</translation>
    </message>
    <message>
        <source>%1 に接続できません（ネットワークを確かめてください）。</source>
        <translation>Cannot connect to %1 (check the network).</translation>
    </message>
</context>
</TS>
