<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>EditorDialog</name>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
</context>
<context>
    <name>FontEditing</name>
    <message>
        <source>ﾎﾞｰﾙﾄﾞ体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>ｲﾀﾘｯｸ体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>字変更</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>ｻｲｽﾞに入力された「%1」は使えません。
1から32767までの数値を入力してください。</source>
        <translation>&quot;%1&quot; cannot be used as the size.
Enter a number from 1 to 32767.</translation>
    </message>
    <message>
        <source>フォントの設定画面を開けませんでした。</source>
        <translation>Could not open the font dialog.</translation>
    </message>
    <message>
        <source>色の設定画面を開けませんでした。</source>
        <translation>Could not open the color dialog.</translation>
    </message>
    <message>
        <source>Sample サンプル</source>
        <translation>Sample サンプル</translation>
    </message>
</context>
<context>
    <name>IndexDialog</name>
    <message>
        <source>ｲﾝﾃﾞｯｸｽの設定 </source>
        <translation>Index Settings </translation>
    </message>
    <message>
        <source>色変更</source>
        <translation>Color...</translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>ｻｲｽﾞ:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>ｲﾝﾃﾞｯｸｽ:</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>位置:</source>
        <translation>Align:</translation>
    </message>
</context>
<context>
    <name>RearDialog</name>
    <message>
        <source>背表紙の設定</source>
        <translation>Rear Label Settings</translation>
    </message>
    <message>
        <source>ﾀｲﾄﾙ:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>MDｼｰﾙ数:</source>
        <translation>MD seals:</translation>
    </message>
    <message>
        <source>無し</source>
        <translation>None</translation>
    </message>
    <message>
        <source>１枚</source>
        <translation>1 seal</translation>
    </message>
    <message>
        <source>２枚</source>
        <translation>2 seals</translation>
    </message>
</context>
<context>
    <name>ShapeDialog</name>
    <message>
        <source>形状の設定</source>
        <translation>Shape Settings</translation>
    </message>
    <message>
        <source>横長シール</source>
        <translation>Landscape seal</translation>
    </message>
    <message>
        <source>縦長シール</source>
        <translation>Portrait seal</translation>
    </message>
    <message>
        <source>ミニシール</source>
        <translation>Mini seal</translation>
    </message>
    <message>
        <source>ﾀｲﾄﾙ･ｼｰﾙの形状:</source>
        <translation>Title seal shape:</translation>
    </message>
</context>
<context>
    <name>StandardDialog</name>
    <message>
        <source>標準文字と枠線の設定</source>
        <translation>Base Text and Frame Settings</translation>
    </message>
    <message>
        <source>色変更</source>
        <translation>Color...</translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>ｻｲｽﾞ:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>枠線:</source>
        <translation>Frame:</translation>
    </message>
    <message>
        <source>実線</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>鎖線</source>
        <translation>Dashed</translation>
    </message>
    <message>
        <source>点線</source>
        <translation>Dotted</translation>
    </message>
    <message>
        <source>一点鎖線</source>
        <translation>Dash-dot</translation>
    </message>
    <message>
        <source>二点鎖線</source>
        <translation>Dash-dot-dot</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>TimeSourceDialog</name>
    <message>
        <source>時間と音源の設定</source>
        <translation>Time &amp; Source</translation>
    </message>
    <message>
        <source>時間:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>音源:</source>
        <translation>Source:</translation>
    </message>
</context>
<context>
    <name>TitleDialog</name>
    <message>
        <source>ﾀｲﾄﾙの設定</source>
        <translation>Title Settings</translation>
    </message>
    <message>
        <source>表色変</source>
        <translation>Text Color...</translation>
    </message>
    <message>
        <source>裏色変</source>
        <translation>Back Color...</translation>
    </message>
    <message>
        <source>ﾀｲﾄﾙ:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>ｻｲｽﾞ:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>位置:</source>
        <translation>Align:</translation>
    </message>
    <message>
        <source>文字位置調整（上からのmm）:</source>
        <translation>Text offset (mm from top):</translation>
    </message>
    <message>
        <source>文字位置調整（上からのmm）に入力された「%1」は使えません。
0から30までの数値を入力してください。</source>
        <translation>&quot;%1&quot; cannot be used as the text offset (mm from top).
Enter a number from 0 to 30.</translation>
    </message>
</context>
<context>
    <name>TrackImportDialog</name>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>曲名</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>ｱｰﾃｨｽﾄ</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>長さ</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>曲目ﾘｽﾄの取込</source>
        <translation>Import Track List</translation>
    </message>
    <message>
        <source>ﾀｲﾄﾙ</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>背表紙</source>
        <translation>Rear label</translation>
    </message>
    <message>
        <source>ｲﾝﾃﾞｯｸｽ</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>時間 (%1)</source>
        <translation>Time (%1)</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>音源</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>音源 (%1)</source>
        <translation>Source (%1)</translation>
    </message>
    <message>
        <source>曲番号</source>
        <translation>Track numbers</translation>
    </message>
    <message>
        <source>曲目ﾘｽﾄ:</source>
        <translation>Track list:</translation>
    </message>
    <message>
        <source>埋める欄:</source>
        <translation>Fill in:</translation>
    </message>
    <message>
        <source>行の形式:</source>
        <translation>Line format:</translation>
    </message>
    <message>
        <source>見本:</source>
        <translation>Sample:</translation>
    </message>
    <message>
        <source>…（ほか %1 曲）</source>
        <translation>… (%1 more tracks)</translation>
    </message>
    <message>
        <source>文字コード:</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>ディスク:</source>
        <translation>Disc:</translation>
    </message>
    <message>
        <source>リリース:</source>
        <translation>Release:</translation>
    </message>
    <message>
        <source>%1 曲</source>
        <translation>%1 tracks</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>All</translation>
    </message>
    <message>
        <source>トラック 0（1 曲目の前の隠しトラック、%1）を入れる</source>
        <translation>Include track 0 (the hidden track before track 1, %1)</translation>
    </message>
    <message>
        <source>トラック 0（1 曲目の前の隠しトラック）を入れる</source>
        <translation>Include track 0 (the hidden track before track 1)</translation>
    </message>
    <message>
        <source>ほか %1 個</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>読めない音声ファイルを飛ばしました: %1</source>
        <translation>Audio files that could not be read were left out: %1</translation>
    </message>
    <message>
        <source>全曲が入るように文字を小さくする</source>
        <translation>Make the text smaller so that every track fits</translation>
    </message>
    <message>
        <source>ｲﾝﾃﾞｯｸｽの文字を %1 pt から %2 pt にします。</source>
        <translation>The index text goes from %1 pt to %2 pt.</translation>
    </message>
    <message>
        <source>%1 pt のままでは %2 曲目から先がカードから切れます。</source>
        <translation>At %1 pt the card is cut from track %2 on.</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Windows 版の Qorv95 が読めない文字があります: %1（ラベルファイルは UTF-8 で保存されます）</source>
        <translation>Characters the Windows version of Qorv95 cannot read: %1 (the label file is saved as UTF-8)</translation>
    </message>
    <message>
        <source>ほか %1 文字</source>
        <translation> and %1 more</translation>
    </message>
</context>
</TS>
