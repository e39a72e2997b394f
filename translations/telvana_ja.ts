<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>telvana</name>
    <message>
        <source>no graphical display is available; telvana-calc calculates without one</source>
        <translation>グラフィック表示のできるディスプレイがありません。telvana-calc ならディスプレイなしで計算できます</translation>
    </message>
</context>
</TS>
