<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AppCommands</name>
    <message>
        <source>

今のラベルを残さずに新規にしますか？</source>
        <translation>

Start a new label without keeping a copy of the current one?</translation>
    </message>
</context>
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>印刷位置の補正</source>
        <translation>Print Position Calibration</translation>
    </message>
    <message>
        <source>プリンター: %1</source>
        <translation>Printer: %1</translation>
    </message>
    <message>
        <source>補正用ページの四角（一辺 100 mm）の左上の角は、補正がなければ
用紙の左上から右へ %1 mm、下へ %2 mm に来ます。
印刷して測り、ずれた分を逆向きに入れてください（右や下へ
ずれたときは負の値。-10 から 10 mm、0.1 mm 単位）。
補正はこのプリンターへの印刷だけに効き、PDF には効きません。</source>
        <translation>Without calibration, the top left corner of the square on the test page
(100 mm a side) lies %1 mm right of and %2 mm below the top left of the paper.
Print it, measure, and enter the difference the other way round (negative
if it is off to the right or down; -10 to 10 mm, in steps of 0.1 mm).
The calibration applies only to printing on this printer, not to PDF.</translation>
    </message>
    <message>
        <source>横、右へ(&amp;X)</source>
        <translation>&amp;X, to the right</translation>
    </message>
    <message>
        <source>縦、下へ(&amp;Y)</source>
        <translation>&amp;Y, downwards</translation>
    </message>
    <message>
        <source>補正用ページを印刷(&amp;T)</source>
        <translation>Print &amp;Test Page</translation>
    </message>
</context>
<context>
    <name>CollectionDialog</name>
    <message>
        <source>まとめて印刷</source>
        <translation>Print Collection</translation>
    </message>
    <message>
        <source>印刷するラベル(&amp;L)</source>
        <translation>&amp;Labels to print</translation>
    </message>
    <message>
        <source>データベースのレコード(&amp;R)</source>
        <translation>Database &amp;records</translation>
    </message>
    <message>
        <source>追加(&amp;A)...</source>
        <translation>&amp;Add...</translation>
    </message>
    <message>
        <source>レコードを追加(&amp;D)</source>
        <translation>Add recor&amp;ds</translation>
    </message>
    <message>
        <source>上へ(&amp;U)</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>下へ(&amp;W)</source>
        <translation>Do&amp;wn</translation>
    </message>
    <message>
        <source>削除(&amp;X)</source>
        <translation>Remove (&amp;X)</translation>
    </message>
    <message>
        <source>部数(&amp;N)</source>
        <translation>Copies (&amp;N)</translation>
    </message>
    <message>
        <source>1 ページに 2 組(&amp;2)</source>
        <translation>&amp;2 sets to a page</translation>
    </message>
    <message>
        <source>倍率(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>ＰＤＦ保存(&amp;S)</source>
        <translation>&amp;Save as PDF</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>データベースのレコードを読めませんでした。
%1</source>
        <translation>Could not read the records of the database.
%1</translation>
    </message>
    <message>
        <source>まとめて印刷するラベル</source>
        <translation>Labels to print together</translation>
    </message>
    <message>
        <source>ﾃﾞｰﾀﾌｧｲﾙ(*.mdc)|*.mdc</source>
        <translation>Label files (*.mdc)|*.mdc</translation>
    </message>
    <message>
        <source>ファイルを選べませんでした。</source>
        <translation>Could not choose the files.</translation>
    </message>
    <message>
        <source>読めないファイルは入れませんでした。
%1</source>
        <translation>Files that could not be read were left out.
%1</translation>
    </message>
    <message>
        <source>[DB] %1</source>
        <translation>[DB] %1</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>%1 組、%2 ページ</source>
        <translation>%1 sets, %2 pages</translation>
    </message>
    <message>
        <source>この用紙には 1 ページに 1 組だけ印刷します。</source>
        <translation>This paper takes one set to a page.</translation>
    </message>
    <message>
        <source>%1 組目は印刷できない余白にかかるため、次のページに移しました。</source>
        <translation>Set %1 would cross the printer's unprintable margin and was moved to the next page.</translation>
    </message>
    <message>
        <source>このページは表示できません。</source>
        <translation>This page cannot be shown.</translation>
    </message>
</context>
<context>
    <name>CsvCommands</name>
    <message>
        <source>ファイルを選ぶ画面を開けませんでした。</source>
        <translation>Could not open the file selection dialog.</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙ(*.CSV)|*.CSV</source>
        <translation>CSV files (*.CSV)|*.CSV</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙの保存</source>
        <translation>Save CSV File</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙの読込</source>
        <translation>Load CSV File</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>保存先を選ぶ画面を開けませんでした。</source>
        <translation>Could not open the dialog to choose where to save.</translation>
    </message>
    <message>
        <source>ＰＤＦ保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDFﾌｧｲﾙ(*.pdf)|*.pdf</source>
        <translation>PDF files (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>PDFファイルを作れませんでした。
%1</source>
        <translation>Could not create the PDF file.
%1</translation>
    </message>
    <message>
        <source>ＰＮＧ保存</source>
        <translation>Save as PNG</translation>
    </message>
    <message>
        <source>PNGﾌｧｲﾙ(*.png)|*.png</source>
        <translation>PNG files (*.png)|*.png</translation>
    </message>
    <message>
        <source>PNGファイルを作れませんでした。
%1</source>
        <translation>Could not create the PNG file.
%1</translation>
    </message>
    <message>
        <source>PDFファイルを保存できませんでした。</source>
        <translation>Could not save the PDF file.</translation>
    </message>
    <message>
        <source>PNGファイルを保存できませんでした。</source>
        <translation>Could not save the PNG file.</translation>
    </message>
</context>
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
<context>
    <name>HelpDialog</name>
    <message>
        <source>Qorv95 ヘルプ</source>
        <translation>Qorv95 Help</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>MenuToolbar</name>
    <message>
        <source>&amp;F/ﾌｧｲﾙ</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;N/新規</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;S/保存</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;L/読込</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;C/CSV保存</source>
        <translation>Save &amp;CSV</translation>
    </message>
    <message>
        <source>&amp;V/CSV読込</source>
        <translation>Load CS&amp;V</translation>
    </message>
    <message>
        <source>&amp;T/曲目ﾘｽﾄ取込...</source>
        <translation>Import &amp;Track List...</translation>
    </message>
    <message>
        <source>&amp;P/ＰＤＦ保存</source>
        <translation>Save as &amp;PDF</translation>
    </message>
    <message>
        <source>&amp;G/ＰＮＧ保存</source>
        <translation>Save as PN&amp;G</translation>
    </message>
    <message>
        <source>&amp;D/データベース操作</source>
        <translation>&amp;Database</translation>
    </message>
    <message>
        <source>&amp;Q/終了</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;E/編集</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;M/標準文字と枠線</source>
        <translation>Base Text and &amp;Frame</translation>
    </message>
    <message>
        <source>&amp;I/ﾀｲﾄﾙ名</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <source>&amp;J/時間と音源</source>
        <translation>Time and &amp;Source</translation>
    </message>
    <message>
        <source>&amp;B/背表紙とMDシール数</source>
        <translation>&amp;Rear Label and MD Seals</translation>
    </message>
    <message>
        <source>&amp;N/ｲﾝﾃﾞｯｸｽ</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>&amp;K/ﾀｲﾄﾙ･ｼｰﾙ形状</source>
        <translation>Title Seal Sh&amp;ape</translation>
    </message>
    <message>
        <source>&amp;P/印刷</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;2/印刷</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;3/プリンタの設定</source>
        <translation>Print &amp;Setup</translation>
    </message>
    <message>
        <source>&amp;4/印刷プレビュー</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>&amp;5/印刷位置の補正...</source>
        <translation>Print Position &amp;Calibration...</translation>
    </message>
    <message>
        <source>&amp;H/ﾍﾙﾌﾟ</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;A/QORVについて</source>
        <translation>&amp;About QORV</translation>
    </message>
    <message>
        <source>&amp;H/QORVヘルプ</source>
        <translation>QORV &amp;Help</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Load a label file</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save the label file</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>標準文字</source>
        <translation>Base text and frame</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>題目</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Disk Time</source>
        <translation>Disk Time</translation>
    </message>
    <message>
        <source>時間と音源</source>
        <translation>Time and source</translation>
    </message>
    <message>
        <source>Rear</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>背表紙とラベル数</source>
        <translation>Rear label and number of seals</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>曲名（インデックス）</source>
        <translation>Track names (index)</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Title seal shape</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>挿絵無し印刷</source>
        <translation>Print without pictures</translation>
    </message>
    <message>
        <source>Print Set</source>
        <translation>Print Set</translation>
    </message>
    <message>
        <source>印刷設定</source>
        <translation>Print setup</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>データベース</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;R/CDから取込...</source>
        <translation>&amp;Read from CD...</translation>
    </message>
    <message>
        <source>&amp;6/まとめて印刷...</source>
        <translation>Print Co&amp;llection...</translation>
    </message>
</context>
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
    <message>
        <source>プリンター %1 の印刷ジョブ %2 は中止されました。</source>
        <translation>Print job %2 on printer %1 was aborted.</translation>
    </message>
    <message>
        <source>プリンター %1 の印刷ジョブ %2 は取り消されました。</source>
        <translation>Print job %2 on printer %1 was cancelled.</translation>
    </message>
    <message>
        <source>プリンター %1 が止まっています。印刷ジョブ %2 は待っています。</source>
        <translation>Printer %1 has stopped. Print job %2 is waiting.</translation>
    </message>
    <message>
        <source>%1 組目「%2」（%3 ページ目）で止まりました。</source>
        <translation>It stopped at set %1 &quot;%2&quot; (page %3).</translation>
    </message>
    <message>
        <source>1 組目から %1 組目までは印刷に送られました。</source>
        <translation>Sets 1 to %1 were sent to the printer.</translation>
    </message>
    <message>
        <source>どの組も印刷されていません。</source>
        <translation>No set was printed.</translation>
    </message>
</context>
<context>
    <name>PrintPreviewDialog</name>
    <message>
        <source>印刷プレビュー</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>倍率(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>このページは表示できません。</source>
        <translation>This page cannot be shown.</translation>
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
<context>
    <name>TrackCommands</name>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>曲目ﾘｽﾄの取込</source>
        <translation>Import Track List</translation>
    </message>
    <message>
        <source>ファイルを選ぶ画面を開けませんでした。</source>
        <translation>Could not open the file selection dialog.</translation>
    </message>
    <message>
        <source>ラベルファイルは一度に 1 つだけ読み込めます。</source>
        <translation>Only one label file can be loaded at a time.</translation>
    </message>
    <message>
        <source>CD ドライブが見つかりません。CD のイメージファイルなら読み込めます。</source>
        <translation>No CD drive was found. A CD image file can still be read.</translation>
    </message>
    <message>
        <source>CD のイメージファイル</source>
        <translation>CD image file</translation>
    </message>
    <message>
        <source>CD のイメージ (*.toc;*.cue;*.nrg)|*.toc;*.cue;*.nrg</source>
        <translation>CD images (*.toc;*.cue;*.nrg)|*.toc;*.cue;*.nrg</translation>
    </message>
    <message>
        <source>CDから取込</source>
        <translation>Read from CD</translation>
    </message>
</context>
</TS>
