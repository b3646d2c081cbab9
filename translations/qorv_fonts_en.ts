<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>FontCatalogue</name>
    <message>
        <source>存在しないフォント名ですので、フォント名をSystemに設定します。</source>
        <translation>This font name does not exist, so the font is set to System.</translation>
    </message>
    <message>
        <source>Font Error</source>
        <translation>Font Error</translation>
    </message>
</context>
</TS>
