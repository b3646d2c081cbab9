<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>main</name>
    <message>
        <source>使い方: qorv95 [ラベルファイル.mdc]
MD（ミニディスク）のケースに入れるラベルを作って印刷します。
ラベルファイルを指定すると、それを開いて始めます。

  -h, --help   この説明を表示して終わります。
  --version    版を表示して終わります。

ファイルを画面なしで PDF や PNG にするには qorv95-batch を使います。
</source>
        <translation>Usage: qorv95 [LABELFILE.mdc]
Makes and prints labels for MiniDisc (MD) cases.
Given a label file, it starts with that file open.

  -h, --help   show this help and exit
  --version    show the version and exit

To turn files into PDF or PNG without a display, use qorv95-batch.
</translation>
    </message>
</context>
</TS>
