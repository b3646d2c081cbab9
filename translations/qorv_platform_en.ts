<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>FontDialog</name>
    <message>
        <source>標準</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>太字</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>太字 斜体</source>
        <translation>Bold Italic</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>フォント名(&amp;F):</source>
        <translation>&amp;Font:</translation>
    </message>
    <message>
        <source>スタイル(&amp;Y):</source>
        <translation>Font st&amp;yle:</translation>
    </message>
    <message>
        <source>サイズ(&amp;S):</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>サンプル</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Aaあぁアァ亜宇</source>
        <translation>AaBbYyZz あア亜</translation>
    </message>
    <message>
        <source>この書体はこのコンピュータにありません。</source>
        <translation>This typeface is not installed on this computer.</translation>
    </message>
    <message>
        <source>Windows の書体です。%1 で表示・印刷します。</source>
        <translation>A Windows typeface: shown and printed in %1.</translation>
    </message>
</context>
<context>
    <name>QtCommonDialogBackend</name>
    <message>
        <source>プリンタの設定</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>このﾌｫﾙﾀﾞを選ぶ</source>
        <translation>Choose This Folder</translation>
    </message>
</context>
<context>
    <name>QtMessageService</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>はい</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>QtWaitIndicator</name>
    <message>
        <source>待っています…</source>
        <translation>Waiting…</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
