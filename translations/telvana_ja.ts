<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>Telvana</name>
    <message>
        <source>no graphical display is available; telvana-calc calculates without one</source>
        <translation>グラフィック表示のできるディスプレイがありません。ディスプレイなしで計算するには telvana-calc を使ってください。</translation>
    </message>
    <message>
        <source>the window&apos;s place is not kept: %1</source>
        <translation>ウィンドウの位置は保存なし: %1</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is not a settings file of Telvana!; both are left as they are (point the link at an empty file, or remove it)</source>
        <translation>%1 は Telvana! の設定ファイルでない %2 へのリンク。どちらも変更なし。リンク先を空のファイルにするか、リンクを削除</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is larger than a settings file of Telvana! can be; both are left as they are</source>
        <translation>%1 は Telvana! の設定ファイルとして大きすぎる %2 へのリンク。どちらも変更なし</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a folder, a named pipe or a device); it is left as it is</source>
        <translation>%1 は通常のファイルでない（フォルダー、名前付きパイプ、デバイス）。変更なし</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which is not a regular file (a folder, a named pipe or a device); both are left as they are</source>
        <translation>%1 は通常のファイルでない %2（フォルダー、名前付きパイプ、デバイス）へのリンク。どちらも変更なし</translation>
    </message>
    <message>
        <source>%1 stands where the lock file of the settings goes and is not one (%2); it is left as it is (remove it)</source>
        <translation>設定のロックファイルの場所にあるロックファイル以外のもの %1（%2）。変更なし。削除が必要</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>名前付きパイプ</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>シンボリックリンク</translation>
    </message>
    <message>
        <source>a device or a socket</source>
        <translation>デバイスまたはソケット</translation>
    </message>
    <message>
        <source>a file that cannot be read: %1</source>
        <translation>読めないファイル: %1</translation>
    </message>
    <message>
        <source>a file that holds no lock</source>
        <translation>ロックのないファイル</translation>
    </message>
    <message>
        <source>another Telvana! holds the lock %1 and does not let go</source>
        <translation>別の Telvana! がロック %1 を保持したまま</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 の書き込みに失敗: %2</translation>
    </message>
    <message>
        <source>%1 changed while the settings were being written; it is left as it is</source>
        <translation>設定の書き込み中に %1 が変化。変更なし</translation>
    </message>
    <message>
        <source>%1 is not a settings file of Telvana! and cannot be kept aside: %2</source>
        <translation>%1 は Telvana! の設定ファイルでなく、退避にも失敗: %2</translation>
    </message>
    <message>
        <source>%1 was not a settings file of Telvana! and is kept as %2</source>
        <translation>%1 は Telvana! の設定ファイルでないため、%2 として退避</translation>
    </message>
</context>
<context>
    <name>TelvanaCalc</name>
    <message>
        <source>
Try &apos;telvana-calc --help&apos; for more information.</source>
        <translation>
詳しくは telvana-calc --help</translation>
    </message>
    <message>
        <source>option %1 given more than once</source>
        <translation>オプション %1 の重複。1回だけ指定</translation>
    </message>
    <message>
        <source>size %1 is not WIDTHxHEIGHT in pixels, each from %2 to %3 (e.g. 960x600)</source>
        <translation>大きさ%1の形が不正。幅x高さ（ピクセル、各辺%2～%3）で指定（例: 960x600）</translation>
    </message>
    <message>
        <source>chart file %1 must end in .svg (a vector picture) or .png (a bitmap)</source>
        <translation>グラフのファイル名%1の拡張子が不正。.svg（ベクター画像）か .png（ビットマップ）で指定</translation>
    </message>
    <message>
        <source>more than one plan for slot %1 (%2)</source>
        <translation>スロット %1（%2）にプランが2つ以上。1スロットに1つだけ指定</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション%1</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>オプション %1 に値がない。値を続けて指定</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>余分な引数%1</translation>
    </message>
    <message>
        <source>--chart needs the call lengths: --range FROM:TO:STEP</source>
        <translation>--chart には利用時間の範囲が必要。--range FROM:TO:STEP で指定</translation>
    </message>
    <message>
        <source>--chart draws a picture; --csv does not go with it</source>
        <translation>--chart（グラフを描く）と --csv は同時に使えない</translation>
    </message>
    <message>
        <source>--log reads the bands of each call from its line; --distance and --time do not go with it</source>
        <translation>--log は各通話の距離区分と時間帯をログの行から読むため、--distance、--time とは同時に使えない</translation>
    </message>
    <message>
        <source>--log needs a file name, or - for standard input</source>
        <translation>--log にファイル名がない。ファイル名か、標準入力なら - を指定</translation>
    </message>
    <message>
        <source>--plan 0=40 (シャベリッチ) and 1=%1: the options dialog never holds シャベリッチ beside a plan of NTT(2); give --plans only one of them</source>
        <translation>--plan 0=40（シャベリッチ）と 1=%1 は同時に使えない（「設定」画面ではシャベリッチと NTT(2) のプランは並ばない）。--plans にはどちらか一方だけを指定</translation>
    </message>
    <message>
        <source>missing MINUTES</source>
        <translation>利用時間 MINUTES の指定がない</translation>
    </message>
    <message>
        <source>MINUTES %1 %2</source>
        <translation>利用時間%1%2</translation>
    </message>
    <message>
        <source>--batch, --range and --log do not go together</source>
        <translation>--batch、--range、--log は同時に使えない。どれか1つを指定</translation>
    </message>
    <message>
        <source>--plans goes with --log FILE</source>
        <translation>--plans は --log FILE と組み合わせて指定</translation>
    </message>
    <message>
        <source>--bom goes with --csv</source>
        <translation>--bom は --csv と組み合わせて指定</translation>
    </message>
    <message>
        <source>--csv goes with --range, --log or --cheapest</source>
        <translation>--csv は --range、--log、--cheapest のいずれかと組み合わせて指定</translation>
    </message>
    <message>
        <source>--batch reads every case from standard input and takes no other arguments but --line-buffered</source>
        <translation>--batch はすべてのケースを標準入力から読むため、--line-buffered 以外の引数は指定不可</translation>
    </message>
    <message>
        <source>%1 gives the minutes; unexpected argument %2</source>
        <translation>利用時間は %1 で指定済み。余分な引数%2</translation>
    </message>
    <message>
        <source>--size goes with --chart FILE</source>
        <translation>--size は --chart FILE と組み合わせて指定</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <extracomment>a field&apos;s name (MINUTES, FAR, …), the field quoted, what is wrong with it</extracomment>
        <translation>%1%2%3</translation>
    </message>
    <message>
        <source>expected %1 fields (MINUTES FAR ZONE P0 P1 P2 P3 P4 P5 P6 P7), found %2</source>
        <translation>フィールドの数が%2個（MINUTES FAR ZONE P0 P1 P2 P3 P4 P5 P6 P7 の%1個が必要）</translation>
    </message>
    <message>
        <source> written with a period</source>
        <translation>（小数点はピリオド）</translation>
    </message>
    <message>
        <source>is not a whole number from 0 to 6</source>
        <translation>が0～6の整数でない</translation>
    </message>
    <message>
        <source>is not a whole number from 0 to 2</source>
        <translation>が0～2の整数でない</translation>
    </message>
    <message>
        <source>cannot read standard input</source>
        <translation>標準入力を読めない</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>%1行目: </translation>
    </message>
    <message>
        <source>longer than %1 bytes</source>
        <translation>行が%1バイトを超える</translation>
    </message>
    <message>
        <source>a charge is out of range (the minutes or plan values are too large)</source>
        <translation>料金を計算できない（利用時間かプランの値が大きすぎる）</translation>
    </message>
    <message>
        <source>--chart needs --range FROM:TO:STEP</source>
        <translation>--chart には --range FROM:TO:STEP が必要</translation>
    </message>
    <message>
        <source>cannot draw the chart %1</source>
        <translation>グラフ%1を描けない</translation>
    </message>
    <message>
        <source>cannot write the chart %1: %2</source>
        <translation>グラフ%1を書けない: %2</translation>
    </message>
    <message>
        <source>range %1: the call lengths need TO above FROM</source>
        <translation>範囲 %1 が不正。利用時間の TO は FROM より大きく指定</translation>
    </message>
    <message>
        <source>range %1: the call lengths span at most %2 minutes</source>
        <translation>範囲 %1 が広すぎる。利用時間の幅は%2分まで</translation>
    </message>
    <message>
        <source>range %1: the call lengths lie within ±%2 minutes</source>
        <translation>範囲 %1 が不正。利用時間は ±%2分以内で指定</translation>
    </message>
    <message>
        <source>range %1: too many minutes: a charge is out of range</source>
        <translation>範囲 %1 の利用時間が大きすぎて料金を計算できない</translation>
    </message>
    <message>
        <source>--range %1 is not FROM:TO (minutes); e.g. --cheapest --range 0:10</source>
        <translation>--range の値%1の形が不正。FROM:TO（分）で指定（例: --cheapest --range 0:10）</translation>
    </message>
    <message>
        <source>--range %1 %2 %3</source>
        <extracomment>FROM, TO or STEP, the number quoted, what is wrong with it</extracomment>
        <translation>--range の %1%2%3</translation>
    </message>
    <message>
        <source>plan %1: SLOT must be 0 to %2; the plans are:
%3</source>
        <translation>プラン%1の SLOT が不正。SLOT は0～%2。プランは次のとおり:
%3</translation>
    </message>
    <message>
        <source>plan %1: slot %2 (%3) holds none but these codes:
%4</source>
        <translation>プラン%1のコードが不正。スロット %2（%3）のコードは次のものだけ:
%4</translation>
    </message>
    <message>
        <source>unknown plan %1; give one of these names, or SLOT=CODE:
%2</source>
        <translation>不明なプラン%1。次の名前か SLOT=CODE で指定:
%2</translation>
    </message>
    <message>
        <source>plan %1 is in more than one slot; say which as SLOT=CODE:</source>
        <translation>プラン%1は複数のスロットにある。SLOT=CODE でどれかを指定:</translation>
    </message>
    <message>
        <source>is not a number</source>
        <translation>は数値でない</translation>
    </message>
    <message>
        <source>is not a finite number</source>
        <translation>は有限の数値でない</translation>
    </message>
    <message>
        <source>is too large for a double (beyond 1.8e308 in size)</source>
        <translation>は大きすぎて扱えない（絶対値が 1.8e308 を超える）</translation>
    </message>
    <message>
        <source>is too close to 0 for a double (below 4.9e-324 in size)</source>
        <translation>は0に近すぎて扱えない（絶対値が 4.9e-324 未満）</translation>
    </message>
    <message>
        <source>is a number</source>
        <translation>は数値</translation>
    </message>
    <message>
        <source>; write it as in your locale, e.g. %1</source>
        <translation>。小数点などはロケールの書き方で（例: %1）</translation>
    </message>
    <message>
        <source>holds NUL bytes: the file is UTF-16 without a byte-order mark, UTF-32, or no text</source>
        <translation>NUL バイトがある。BOM のない UTF-16、UTF-32、またはテキスト以外のファイル</translation>
    </message>
    <message>
        <source>is not UTF-8 (%1), though the lines before it are</source>
        <translation>UTF-8 でない（%1）。これより前の行は UTF-8</translation>
    </message>
    <message>
        <source>is not UTF-8 (%1), though the file begins with a UTF-8 byte-order mark</source>
        <translation>UTF-8 でない（%1）。ファイルの先頭は UTF-8 の BOM</translation>
    </message>
    <message>
        <source>is not Shift_JIS (code page 932) (%1), though the lines before it are</source>
        <translation>Shift_JIS（コードページ 932）でない（%1）。これより前の行は Shift_JIS</translation>
    </message>
    <message>
        <source>is not UTF-8 (%1), and this build reads no Shift_JIS (code page 932)</source>
        <translation>UTF-8 でない（%1）。このビルドは Shift_JIS（コードページ 932）を読めない</translation>
    </message>
    <message>
        <source>is neither UTF-8 nor Shift_JIS (code page 932) (%1)</source>
        <translation>UTF-8 でも Shift_JIS（コードページ 932）でもない（%1）</translation>
    </message>
    <message>
        <source>; save the file as UTF-8 (Excel: CSV UTF-8; Notepad: encoding UTF-8) and try again</source>
        <translation>。ファイルを UTF-8 で保存し直して再実行（Excel: CSV UTF-8、メモ帳: 文字コード UTF-8）</translation>
    </message>
    <message>
        <source> (fields are separated by commas or tabs, not by semicolons)</source>
        <translation>（フィールドの区切りはコンマかタブ。セミコロンは不可）</translation>
    </message>
    <message>
        <source>expected 3 fields (MINUTES,DISTANCE,TIME), found %1</source>
        <translation>フィールドの数が%1個（利用時間、距離区分、時間帯の3個が必要）</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>標準入力</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1を開けない（%2）</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>%1を開けない</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1の%2行目: %3</translation>
    </message>
    <message>
        <source>a charge is out of range (too many minutes)</source>
        <translation>料金を計算できない（利用時間が大きすぎる）</translation>
    </message>
    <message>
        <source>%1: a total is out of range</source>
        <translation>%1の合計を計算できない（値が大きすぎる）</translation>
    </message>
    <message>
        <source>; no totals</source>
        <translation>。合計は出力なし</translation>
    </message>
    <message>
        <source>%1, line %2: is not UTF-16 as the file&apos;s byte-order mark says</source>
        <translation>%1の%2行目: ファイルの BOM が示す UTF-16 でない</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>%1を読めない</translation>
    </message>
    <message>
        <source>the length of the call, written as in your locale (1.5 or
1,5); a negative number may follow -- or stand alone (-3)</source>
        <translation>利用時間（分）。数値はロケールの書き方で書きます（ja_JP では
1.5。1,5 は小数点がコンマのロケールだけで読みます）。負の数は
-- の後か単独で書きます（-3）。</translation>
    </message>
    <message>
        <source>the distance band, by name or position (default 0, 市内)</source>
        <translation>距離区分。名前か位置で指定します（既定は 0、市内）。</translation>
    </message>
    <message>
        <source>the time band, by name or position (default 0, 平日昼間)</source>
        <translation>時間帯。名前か位置で指定します（既定は 0、平日昼間）。</translation>
    </message>
    <message>
        <source>a discount plan, by name or as SLOT=CODE; repeat it for plans
of other slots. Plans apply exactly as given: a plan of one
NTT slot does not clear the other.</source>
        <translation>割引プラン。名前か SLOT=CODE で指定します。ほかのスロットのプ
ランは繰り返して指定します。プランは指定どおりに適用され、NTT
の一方のスロットのプランがもう一方を解除することはありませ
ん。</translation>
    </message>
    <message>
        <source>the six charges for the call lengths FROM, FROM + STEP, …
up to TO minutes (a length within STEP/10^9 of TO counts
as TO), numbers as for MINUTES; at most 1000000 rows</source>
        <translation>利用時間 FROM、FROM + STEP、…、TO 分について、6事業者の料金を
示します（TO との差が STEP/10^9 以内なら TO とみなします）。
数値は MINUTES と同じ書き方で、1000000行までです。</translation>
    </message>
    <message>
        <source>totals over a list of calls, one a line (below); - reads
standard input</source>
        <translation>1行に1件の通話を書いた一覧（ログ）の合計を示します（後述）。-
なら標準入力を読みます。</translation>
    </message>
    <message>
        <source>with --log: what each discount plan saves on the log and
the best plans of each carrier (below)</source>
        <translation>--log と組み合わせて、ログの通話で各割引プランが節約する額
と、事業者ごとに最安のプランを示します（後述）。</translation>
    </message>
    <message>
        <source>with --range, --log, --plans or --cheapest: CSV (RFC 4180,
UTF-8, CRLF, numbers with a period) for a spreadsheet, not
aligned columns</source>
        <translation>--range、--log、--plans、--cheapest と組み合わせて、桁をそろ
えた表ではなく、表計算ソフト向けの CSV（RFC 4180、UTF-8、
CRLF、小数点はピリオド）を出力します。</translation>
    </message>
    <message>
        <source>with --csv: a UTF-8 byte-order mark first, which Japanese
spreadsheet programs need to read the file as UTF-8</source>
        <translation>--csv と組み合わせて、先頭に UTF-8 の BOM を書きます。日本語
の表計算ソフトがファイルを UTF-8 として読むのに必要です。</translation>
    </message>
    <message>
        <source>read cases from standard input (below)</source>
        <translation>標準入力からケースを読みます（後述）。</translation>
    </message>
    <message>
        <source>write each line of output at once, for programs that drive
telvana-calc a line at a time through pipes (output to a
terminal always is; otherwise it goes out in large blocks)</source>
        <translation>出力を1行ごとにすぐ書きます。telvana-calc をパイプ越しに1行ず
つ動かすプログラム向けです（端末への出力は常に1行ごとで、それ
以外は大きなまとまりで出力します）。</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>この説明を表示します。</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>バージョンを表示します。</translation>
    </message>
    <message>
        <source>

Batch mode reads one case a line, fields separated by spaces or tabs:
  MINUTES FAR ZONE P0 P1 P2 P3 P4 P5 P6 P7
numbers written with a period whatever the locale; FAR 0 to 6 and ZONE 0 to 2
are band positions; P0 to P7 are the eight plan slots, any finite values,
unchecked. Blank lines and lines beginning with # are skipped. Each case gives
one line: the six charges in the order above, separated by a space, each in the
shortest form that reads back to the same double. The first bad line stops the
run.

A log is UTF-8 (with or without a byte-order mark), UTF-16 with a byte-order
mark (Notepad&apos;s &quot;Unicode&quot;), or, when it is not UTF-8, Shift_JIS (code page
932) as Japanese Windows programs save it; any other file is refused with the
line that does not read. Batch input is UTF-8 (a byte-order mark at the start
is skipped). Both take LF or CRLF line ends; a line longer than
%1 bytes is a bad line.
</source>
        <translation>

バッチモードは1行に1ケースを読みます。フィールドは空白かタブで区切ります:
  MINUTES FAR ZONE P0 P1 P2 P3 P4 P5 P6 P7
数値はロケールにかかわらず小数点をピリオドで書きます。FAR（0～6）と ZONE（0～2）
は距離区分と時間帯の位置、P0～P7 は8つのプランスロットで、有限の値なら何でもよ
く、検査しません。空行と # で始まる行は読み飛ばします。各ケースに1行で答えます:
上の順の6事業者の料金を空白1つで区切り、それぞれ同じ double に読み戻せる最短の形
で書きます。最初の誤った行で止まります。

ログは UTF-8（BOM の有無は問いません）、BOM 付きの UTF-16（メモ帳の
「Unicode」）、または UTF-8 でなければ日本語版 Windows のプログラムが保存する
Shift_JIS（コードページ 932）です。それ以外のファイルは、読めない行を示して受け
付けません。バッチの入力は UTF-8 です（先頭の BOM は読み飛ばします）。どちらも
LF と CRLF の行末を受け付け、%1バイトより長い行は誤った行になります。
</translation>
    </message>
    <message>
        <source>
Chart mode draws each carrier&apos;s charge from FROM to TO minutes as a step line, a
step exactly where the charge changes (STEP sets how finely the range is
explored; the steps are found from the charges themselves). The title names the
bands and the plans; the legend the carriers, each in its own colour and dash
pattern, one entry for carriers with the same charges all along; a strip along
the minutes shows the cheapest carrier of each interval, as in the cheapest
table. An existing FILE is replaced only once the new chart is complete. No
display is needed.

Examples:
</source>
        <translation>
グラフモードは、各事業者の FROM～TO 分の料金を階段状の線で描き、料金の変わるちょ
うどその位置に段差を置きます（STEP は範囲を調べる細かさを決めるだけで、段差は料
金そのものから求めます）。タイトルは距離区分、時間帯とプランを示し、凡例は事業者
をそれぞれの色と破線の模様で示します（料金が全体で同じ事業者は1項目にまとめま
す）。分の軸に沿った帯は、最安の表と同じく区間ごとの最安の事業者を示します。既存
の FILE は新しいグラフが完成してから置き換えます。ディスプレイは要りません。

例:
</translation>
    </message>
    <message>
        <source>The line of the cheapest carrier ends in %1; on a tie, every line with the
lowest charge does.
</source>
        <translation>最安の事業者の行の末尾には「%1」が付きます。
同額のときは最安の行すべてに付きます。
</translation>
    </message>
    <message>
        <source>Distance bands:
</source>
        <translation>距離区分:
</translation>
    </message>
    <message>
        <source>Time bands:
</source>
        <translation>時間帯:
</translation>
    </message>
    <message>
        <source>Plans (SLOT=CODE, name, group; SLOT=0 is no plan):
</source>
        <translation>プラン（SLOT=CODE、名前、グループ。SLOT=0 はプランなし）:
</translation>
    </message>
    <message>
        <source> (だんぜん年割 has no effect beside だんぜん昼割)</source>
        <translation>（だんぜん昼割と並ぶとだんぜん年割は効果なし）</translation>
    </message>
    <message>
        <source> (choose the NTT(2) plan first in the options dialog)</source>
        <translation>（「設定」画面では NTT(2) のプランを先に選択）</translation>
    </message>
    <message>
        <source>if you have been a customer for %1</source>
        <translation>契約%1の場合</translation>
    </message>
    <message>
        <source>no plans</source>
        <translation>プランなし</translation>
    </message>
    <message>
        <source>no plan of its own</source>
        <translation>この事業者のプランなし</translation>
    </message>
    <message>
        <source>given plans only: %1</source>
        <translation>指定のプランのみ: %1</translation>
    </message>
    <message>
        <source>no plan</source>
        <translation>プランなし</translation>
    </message>
    <message>
        <source>best: %1</source>
        <translation>最安の組み合わせ: %1</translation>
    </message>
    <message>
        <source>best if you have been a customer for %1: %2</source>
        <translation>契約%1の場合の最安の組み合わせ: %2</translation>
    </message>
    <message>
        <source>%1 without a plan</source>
        <translation>%1（プランなし）</translation>
    </message>
    <message>
        <source>%1 with %2</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>total</source>
        <translation>合計</translation>
    </message>
    <message>
        <source>saving</source>
        <translation>節約額</translation>
    </message>
    <message>
        <source>%1 call. %2</source>
        <translation>通話%1件。%2</translation>
    </message>
    <message>
        <source>%1 calls. %2</source>
        <translation>通話%1件。%2</translation>
    </message>
    <message>
        <source>plans</source>
        <translation>プラン</translation>
    </message>
    <message>
        <source>Whole log</source>
        <translation>ログ全体</translation>
    </message>
    <message>
        <source>The built-in tariffs have no monthly fees: compare a saving with the plan&apos;s fee.</source>
        <translation>組み込み料金表に月額料金はありません。節約額はプランの月額料金と比べてください。</translation>
    </message>
    <message>
        <source>--range %1 is not FROM:TO:STEP; e.g. --range 0:10:0.5</source>
        <translation>--range の値%1の形が不正。FROM:TO:STEP で指定（例: --range 0:10:0.5）</translation>
    </message>
    <message>
        <source>--range STEP must be above 0, not %1</source>
        <translation>--range の STEP %1 が不正。0より大きい値で指定</translation>
    </message>
    <message>
        <source>--range FROM (%1) is above TO (%2)</source>
        <translation>--range の FROM（%1）が TO（%2）より大きい。FROM は TO 以下で指定</translation>
    </message>
    <message>
        <source>--range %1 has more than %2 rows; take a larger STEP</source>
        <translation>--range の値%1の行数が%2行を超える。STEP を大きく指定</translation>
    </message>
    <message>
        <source>--range: a charge is out of range at %1 minutes</source>
        <translation>--range の%1分で料金を計算できない（利用時間が大きすぎる）</translation>
    </message>
    <message>
        <source>cannot write standard output</source>
        <translation>標準出力に書けない</translation>
    </message>
    <message>
        <source>this program cannot draw charts</source>
        <translation>このプログラムはグラフを描けない</translation>
    </message>
    <message>
        <source>too many minutes: a charge is out of range</source>
        <translation>利用時間が大きすぎて料金を計算できない</translation>
    </message>
    <message>
        <source> (%1 and more are in no band name)</source>
        <translation>（%1 ほかの文字はどの距離区分や時間帯の名前にもない）</translation>
    </message>
    <message>
        <source> (%1 is in no band name)</source>
        <translation>（%1 の文字はどの距離区分や時間帯の名前にもない）</translation>
    </message>
    <message>
        <source> (%1 and %2 are in no band name)</source>
        <translation>（%1、%2 の文字はどの距離区分や時間帯の名前にもない）</translation>
    </message>
    <message>
        <source>unknown distance band %1%2; give one of these names or its position:
%3</source>
        <translation>不明な距離区分%1%2。次の名前か位置で指定:
%3</translation>
    </message>
    <message>
        <source>unknown time band %1%2; give one of these names or its position:
%3</source>
        <translation>不明な時間帯%1%2。次の名前か位置で指定:
%3</translation>
    </message>
    <message>
        <source>DISTANCE %1 is not a distance band%2: give its name as the list shows it, or its position from 0 to 6 (telvana-calc --help lists them)</source>
        <translation>距離区分%1が不正%2。一覧どおりの名前か、0～6の位置で指定（一覧は telvana-calc --help）</translation>
    </message>
    <message>
        <source>TIME %1 is not a time band%2: give its name as the list shows it, or its position from 0 to 2 (telvana-calc --help lists them)</source>
        <translation>時間帯%1が不正%2。一覧どおりの名前か、0～2の位置で指定（一覧は telvana-calc --help）</translation>
    </message>
    <message>
        <source>--size %1 is too small for this chart to be read; give a larger size</source>
        <translation>--size %1 ではグラフが小さすぎて読めない。大きく指定</translation>
    </message>
    <message>
        <source>--size %1 is too small for this chart to be read; the smallest of its shape is %2</source>
        <translation>--size %1 ではグラフが小さすぎて読めない。この縦横比での最小は %2</translation>
    </message>
    <message>
        <source>A log has one call a line: MINUTES,DISTANCE,TIME, separated by commas or tabs,
MINUTES written with a period (full-width digits too), the bands by name or
position; further fields (a date, a number, a note) are ignored. Blank lines
and lines beginning with # are skipped, and so is a header: a first line that
cannot be a call, its MINUTES holding no digit and neither band field a band
(分,距離,時間帯); any other first line is a call. For each carrier it prints
the number of calls, their total charge and the number of calls for which it is
the cheapest (a tie counts for each), then the total when every call is made
with its cheapest carrier; each total is the exact sum of the charges, rounded
once. A bad line stops the run without totals.

With --plans the log is read once. It opens with what to choose: the carrier
and plans of the lowest total, and what they save against the cheapest carrier
without a plan (on equal totals the fewest plans, then the first carrier; no
year discount unless given). Then, for each carrier with plans, it shows the
total without a plan of its own, the total with each plan alone and what it
saves, best saving first, and the best combination of the carrier&apos;s plans
among those the options dialog can hold (シャベリッチ never beside an NTT(2)
plan; another NTT(1) plan beside one when chosen after it, until the dialog
opens again). The year discounts (年々割引, だんぜん年割) are shown as a
condition (&quot;if you have been a customer for 2年～3年&quot;), not as a choice;
だんぜん年割 has no effect beside だんぜん昼割. Plans given with --plan are held
and the search covers the other groups. Last, the total when every call takes
its cheapest carrier and plans: a bound that no choice reaches, as a plan binds
all calls of its carrier. The CSV has the columns
事業者,区分,プラン,条件,合計,節約額.
</source>
        <translation>ログは1行に1件の通話を MINUTES,DISTANCE,TIME の形で書き、コンマかタブで区切りま
す。MINUTES は小数点をピリオドで書き（全角数字も使えます）、距離区分と時間帯は名
前か位置で書きます。それ以降のフィールド（日付、番号、メモ）は無視します。空行と
# で始まる行は読み飛ばします。見出し行も読み飛ばします。見出し行とは、通話として
読めない最初の行で、MINUTES に数字がなく、距離区分と時間帯のどちらのフィールドも
名前でない行です（「分,距離,時間帯」など）。それ以外の最初の行は通話として読みま
す。事業者ごとに、通話の数、料金の合計、その事業者が最安だった通話の数（同額なら
各事業者に数えます）を示し、最後に各通話を最安の事業者でかけた場合の合計を示しま
す。各合計は料金の正確な和を一度だけ丸めた値です。誤った行があると、合計を出力せ
ずに止まります。

--plans では、ログを一度だけ読みます。最初に選ぶべきもの、つまり合計が最安になる
事業者と割引プランを示し、プランなしで最安の事業者に比べた節約額を示します（合計
が同じなら、プランの少ないもの、次に先に並ぶ事業者を選びます。継続割引は指定した
ときだけ数えます）。続いて割引プランのある事業者ごとに、その事業者のプランなしの
合計、プランごとの単独の合計と節約額（節約額の大きい順）、「設定」画面で組み合わ
せられるプランのうち最安の組み合わせを示します（シャベリッチは NTT(2) のプランと
並びません。NTT(1) のほかのプランは、NTT(2) のプランの後に選べば、「設定」画面を
開き直すまで並びます）。継続割引（年々割引、だんぜん年割）は選択ではなく条件
（「契約2年～3年の場合」）として示します。だんぜん年割は、だんぜん昼割と並ぶと効
果がありません。--plan で指定したプランは固定し、ほかのグループを探します。最後
に、各通話をそれぞれ最安の事業者とプランでかけた場合の合計を示します。プランはそ
の事業者のすべての通話にかかるので、この合計は理論上の下限で、どの選択でも届きま
せん。CSV の列は「事業者,区分,プラン,条件,合計,節約額」です。
</translation>
    </message>
    <message>
        <source>Choose %1 with %2: %3 yen for these calls, %4 yen less than %5, the cheapest carrier without a plan (%6 yen).</source>
        <translation>おすすめは「%1」の「%2」です。通話の合計は%3円で、プランなしで最安の「%5」（%6円）より%4円安くなります。</translation>
    </message>
    <message>
        <source>Choose %1 with %2: %3 yen for these calls, %4 yen less than %5, the cheapest carrier with no plan beyond those given (%6 yen).</source>
        <translation>おすすめは「%1」の「%2」です。通話の合計は%3円で、指定のプランのほかにはプランなしで最安の「%5」（%6円）より%4円安くなります。</translation>
    </message>
    <message>
        <source>No plan pays: choose %1 without a plan, %2 yen for these calls.</source>
        <translation>得になる割引プランはありません。おすすめはプランなしの「%1」で、通話の合計は%2円です。</translation>
    </message>
    <message>
        <source>No plan beyond those given pays: choose %1 with %2, %3 yen for these calls.</source>
        <translation>指定のプランのほかに得になる割引プランはありません。おすすめは「%1」の「%2」で、通話の合計は%3円です。</translation>
    </message>
    <message>
        <source>The log has no calls, so there is nothing to choose.</source>
        <translation>ログに通話がないため、選ぶものはありません。</translation>
    </message>
    <message>
        <source>These give the same total too: %1; of equal totals the one with the fewest plans is chosen, then the first carrier in the order below, then the plans first in the options dialog.</source>
        <translation>次の選択も合計が同じです: %1。合計が同じ場合は、プランの少ないもの、次に下の順で先に並ぶ事業者、次に「設定」画面で先に並ぶプランを選んでいます。</translation>
    </message>
    <message>
        <source>A year discount below can make it less: give the years you have been a customer with --plan to count them.</source>
        <translation>下の継続割引でさらに安くなる場合があります。継続割引を数えるには、契約年数を --plan で指定してください。</translation>
    </message>
    <message>
        <source>bound: every call with its own cheapest carrier and plans</source>
        <translation>理論上の下限: 各通話をそれぞれ最安の事業者とプランでかけた場合</translation>
    </message>
    <message>
        <source>(no choice reaches this figure, as a plan binds all calls of its carrier)</source>
        <translation>（プランはその事業者のすべての通話にかかるため、どの選択でもこの合計には届きません）</translation>
    </message>
    <message>
        <source>--cheapest takes --range FROM:TO, --csv, --bom, --every-length, --distance, --time and --plan, nothing else</source>
        <translation>--cheapest と組み合わせられるのは --range FROM:TO、--csv、--bom、--every-length、--distance、--time、--plan だけ</translation>
    </message>
    <message>
        <source>--every-length goes with --cheapest or --chart FILE</source>
        <translation>--every-length は --cheapest か --chart FILE と組み合わせて指定</translation>
    </message>
    <message>
        <source>range %1: no whole second of call lies over FROM up to TO (--every-length looks at every call length)</source>
        <translation>範囲 %1 に整数秒の利用時間がない（FROM を超え TO 以下）。範囲を広げるか、すべての利用時間を調べる --every-length を指定</translation>
    </message>
    <message>
        <source>the whole seconds of call over which each carrier is the
cheapest (below); --range FROM:TO sets them in minutes
(default 0:60, at most 10000 minutes wide)</source>
        <translation>各事業者が最安になる利用時間を、整数秒の区間ごとに示します
（後述）。範囲は --range FROM:TO で分単位で指定します（既定は
0:60、幅は10000分まで）。</translation>
    </message>
    <message>
        <source>with --cheapest or --chart: every call length the engine
takes, fractions of a second too, not only whole seconds</source>
        <translation>--cheapest か --chart と組み合わせて、整数秒だけでなく秒の端
数も含め、料金計算が受け付けるすべての利用時間を調べます。</translation>
    </message>
    <message>
        <source>The range table has a column of minutes, one for each carrier and one naming the
cheapest carrier (on a tie, all of them, joined by &quot; / &quot;). Each row is
calculated at the length it shows: FROM + i × STEP rounded to the 15 significant
digits that every figure is shown with, so that a row gives what a single call
of its length gives (0.1 + 14 × 0.1 is 1.5000000000000002 minutes, past 90 s,
where a price may change; its row shows 1.5 and is 1.5). Printing all 17 digits
instead would show lengths nobody types. In a terminal narrower than the table,
the columns are headed by the carriers&apos; prefixes, their names once above.

The cheapest table has a row for each run of whole seconds of call (over FROM
up to TO) with the same cheapest carriers: in seconds, over S1 up to and
including S2, a row&apos;s S1 the S2 of the row before; in minutes, its first and
last second, each giving that row&apos;s charges as MINUTES; the range of the
cheapest charge over it; the cheapest carriers (on a tie, all of them, going on
in the lines below where a row would pass 80 columns). With --every-length a
row is an interval of every call length, fractions of a second too, the first
from FROM itself, since charges change just past whole seconds. Its CSV gives
the same with the exact first and last call lengths.

</source>
        <translation>範囲の表には、分の列、事業者ごとの列、最安の事業者の列があります（同額のときは該
当する事業者すべてを「 / 」でつなぎます）。各行は表示した利用時間で計算します。
FROM + i × STEP を、すべての数値の表示と同じ有効数字15桁に丸めるので、その行は同
じ長さの通話1回と同じ料金になります（0.1 + 14 × 0.1 は 1.5000000000000002分で、
料金の変わりうる90秒を過ぎますが、その行は 1.5 と表示し、1.5分で計算します）。
17桁すべてを表示すると、だれも入力しない長さが並びます。表より狭い端末では、列見
出しを事業者識別番号にし、事業者名はその上に一度だけ示します。

最安の表には、最安の事業者が同じである整数秒の利用時間の区間（FROM を超え TO 以
下）ごとに1行があります。秒の列は S1 を超え S2 以下で（行の S1 は前の行の S2）、
分の列は最初と最後の秒です（どちらも MINUTES に指定するとその行の料金になりま
す）。続いてその区間の最安料金の範囲、最安の事業者を示します（同額のときは該当す
る事業者すべてを示し、80桁を超えるところは下の行に続けます）。--every-length で
は、各行は秒の端数も含めたすべての利用時間の区間になり、最初の行は FROM ちょうど
から始まります（料金は整数秒の直後で変わるためです）。CSV も同じ内容で、最初と最
後の利用時間は正確な値になります。

</translation>
    </message>
    <message>
        <source>the chart&apos;s size in pixels, each side 200 to 4096 (default
960x600); refused when too small for the chart to be read</source>
        <translation>グラフの大きさ（ピクセル）。各辺は200～4096です（既定は
960x600）。グラフが読めないほど小さい大きさは受け付けません。</translation>
    </message>
    <message>
        <source>cannot write the chart %1 (a link to %2): %3</source>
        <translation>グラフ%1（%2へのリンク）を書けない: %3</translation>
    </message>
    <message>
        <source>A CSV file opens in a spreadsheet as UTF-8 text separated by commas, its
figures with a period. In LibreOffice Calc choose the character set Unicode
(UTF-8), the separator Comma and the language English (USA), which reads the
figures right in every locale; from the command line:
  libreoffice --calc --infilter=&quot;CSV:44,34,76,1,,1033&quot; FILE.csv

Exit status: 0 success; 1 a bad batch or log line, charges out of range in batch
or log mode, or a failed read or write (a chart file that cannot be written,
too); 2 a bad command line, or a log file that cannot be read.
</source>
        <translation>CSV ファイルは、コンマで区切った UTF-8 のテキストです。数値の小数点はピリオド
です。LibreOffice Calc では、文字コード「Unicode (UTF-8)」、区切り文字「コン
マ」、言語「英語（米国）」を選ぶと、どのロケールでも数値を正しく読みます。コマ
ンドラインからは次のとおりです:
  libreoffice --calc --infilter=&quot;CSV:44,34,76,1,,1033&quot; FILE.csv

終了ステータス: 0 成功。1 バッチやログの誤った行、バッチやログのモードでの範囲外
の料金、読み書きの失敗（書けないグラフファイルも）。2 誤ったコマンドライン、また
は読めないログファイル。
</translation>
    </message>
    <message>
        <source>--format %1 is neither svg nor png</source>
        <translation>--format の %1 が不正。svg か png で指定</translation>
    </message>
    <message>
        <source>--chart - writes the chart to standard output; give its format with --format svg or --format png</source>
        <translation>--chart - は標準出力への書き込み。形式を --format svg か --format png で指定</translation>
    </message>
    <message>
        <source>--format goes with --chart FILE</source>
        <translation>--format は --chart FILE と使う</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>標準出力</translation>
    </message>
    <message>
        <source>something else came to stand at its name while it was written, and is left as it is</source>
        <translation>書き込み中にその名前の場所へ別のものが置かれたため、変更なし</translation>
    </message>
    <message>
        <source>the chart&apos;s format, whatever FILE ends in; needed with
--chart -</source>
        <translation>グラフの形式。FILE の末尾にかかわらずこれに従います。
--chart - には必要です</translation>
    </message>
    <message>
        <source>--profile needs a file name, or - for standard input</source>
        <translation>--profile にファイル名がない。ファイル名か、標準入力なら - を指定</translation>
    </message>
    <message>
        <source>--chart with --log FILE draws what the plans save: give --plans too</source>
        <translation>--chart と --log FILE の組み合わせに --plans がない。プランの効果を描くので --plans も指定</translation>
    </message>
    <message>
        <source>--every-length goes with --cheapest or --chart FILE --range</source>
        <translation>--every-length は --cheapest か --chart FILE --range と組み合わせて指定</translation>
    </message>
    <message>
        <source>--profile does not go with --batch, --range or --log</source>
        <translation>--profile は --batch、--range、--log と共には指定できません</translation>
    </message>
    <message>
        <source>as --log, over a usage profile: COUNT calls alike a line
(below); - reads standard input</source>
        <translation>--log と同じ集計を利用パターンで行います。1行が同じ通話の
COUNT 回分です（後述）。- なら標準入力を読みます。</translation>
    </message>
    <message>
        <source>
A usage profile (--profile) has one row a line: COUNT,MINUTES,DISTANCE,TIME,
COUNT calls of MINUTES minutes each in those bands, COUNT a whole number from 1
to %1; the rest is read as a log&apos;s line, MINUTES 0 or more. A first line
whose COUNT holds no digit, such as 回数,利用時間,距離区分,時間帯, is a header.
It stands for the log with each row written out COUNT times: the same totals,
plans and choice, each total the exact sum of every call&apos;s charge. It is read
with a log&apos;s encodings and its errors name the row&apos;s line.

With --chart FILE, --log FILE --plans and --profile FILE draw the month&apos;s total
per carrier as bars, without a plan of its own and with its best plans, the
choice the report opens with marked.
</source>
        <translation>
利用パターン（--profile）は、1行に1件の COUNT,MINUTES,DISTANCE,TIME です。
利用時間 MINUTES 分の通話が、その距離区分と時間帯で COUNT 回あることを表しま
す。COUNT は1から%1までの整数です。残りはログの行と同じに読み、MINUTES は0以
上です。最初の行の COUNT に数字がないとき（回数,利用時間,距離区分,時間帯 など）
は、その行を見出しとして読み飛ばします。利用パターンは、各行を COUNT 回書き出し
たログと同じ意味で、合計、プラン、おすすめも同じです。合計はすべての通話の料金
の正確な和です。ログと同じ文字コードで読み、誤りは行の番号で示します。

--chart FILE と共に --log FILE --plans か --profile FILE を指定すると、1ヶ月の
事業者ごとの合計を、プランなしと最安になるプランの2本の棒で描き、レポートの
最初に示すおすすめに印を付けます。
</translation>
    </message>
    <message>
        <source>COUNT %1 is not a whole number of calls of at least 1</source>
        <translation>回数%1が1以上の整数でない。通話の回数を1以上の整数で指定</translation>
    </message>
    <message>
        <source>COUNT %1 is more than %2 calls: split the row into rows of at most %2</source>
        <translation>回数%1が%2回を超過。%2回以下の行に分けて指定</translation>
    </message>
    <message>
        <source>expected 4 fields (COUNT,MINUTES,DISTANCE,TIME), found %1</source>
        <translation>項目の数が%1。回数、利用時間、距離区分、時間帯の4項目を指定</translation>
    </message>
    <message>
        <source>MINUTES %1 is negative: give a call length of 0 or more</source>
        <translation>利用時間%1が負の数。0以上の利用時間を指定</translation>
    </message>
    <message>
        <source>Usage: telvana-calc MINUTES [--distance BAND] [--time BAND] [--plan PLAN]...
       telvana-calc --range FROM:TO:STEP [--csv [--bom]] [--distance BAND]
                    [--time BAND] [--plan PLAN]...
       telvana-calc --chart FILE --range FROM:TO:STEP [--size WxH]
                    [--format svg|png] [--every-length]
                    [--distance BAND] [--time BAND] [--plan PLAN]...
       telvana-calc --cheapest [--range FROM:TO] [--csv [--bom]]
                    [--every-length] [--distance BAND] [--time BAND]
                    [--plan PLAN]...
       telvana-calc --log FILE [--csv [--bom]] [--plan PLAN]...
       telvana-calc --log FILE --plans [--csv [--bom]] [--plan PLAN]...
       telvana-calc --profile FILE [--plans] [--csv [--bom]] [--plan PLAN]...
       telvana-calc --chart FILE (--log FILE --plans | --profile FILE)
                    [--size WxH] [--plan PLAN]...
       telvana-calc --batch [--line-buffered]
       telvana-calc --help | --version

Prints what a call of MINUTES minutes costs with each carrier under the
built-in tariffs of 2000-04-11, with the given discount plans applied, one
carrier a line:
</source>
        <translation>使い方: telvana-calc MINUTES [--distance BAND] [--time BAND] [--plan PLAN]...
        telvana-calc --range FROM:TO:STEP [--csv [--bom]] [--distance BAND]
                     [--time BAND] [--plan PLAN]...
        telvana-calc --chart FILE --range FROM:TO:STEP [--size WxH]
                     [--format svg|png] [--every-length]
                     [--distance BAND] [--time BAND] [--plan PLAN]...
        telvana-calc --cheapest [--range FROM:TO] [--csv [--bom]]
                     [--every-length] [--distance BAND] [--time BAND]
                     [--plan PLAN]...
        telvana-calc --log FILE [--csv [--bom]] [--plan PLAN]...
        telvana-calc --log FILE --plans [--csv [--bom]] [--plan PLAN]...
        telvana-calc --profile FILE [--plans] [--csv [--bom]] [--plan PLAN]...
        telvana-calc --chart FILE (--log FILE --plans | --profile FILE)
                     [--size WxH] [--plan PLAN]...
        telvana-calc --batch [--line-buffered]
        telvana-calc --help | --version

MINUTES 分の通話1回の料金を、2000年4月11日の組み込み料金表と指定の割引プランで計
算し、事業者ごとに1行ずつ示します:
</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>そのようなファイルもフォルダーもない。名前を確認</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>権限がない</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>ファイルでなくフォルダー</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <extracomment>what the user gave, quoted in a message: the language&apos;s own quotation marks</extracomment>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>Line %2 of %1 has a mistake: %3</source>
        <extracomment>on the page: a bad line of a log; the file&apos;s name, the line&apos;s number, the cause</extracomment>
        <translation>%1の%2行目に誤りがあります: %3</translation>
    </message>
    <message>
        <source>. Correct the log and choose it again.</source>
        <extracomment>on the page: after a bad line of a log</extracomment>
        <translation>。ログを直して、もう一度選んでください。</translation>
    </message>
    <message>
        <source>A total of %1 is out of range and cannot be shown</source>
        <extracomment>on the page: the file&apos;s name</extracomment>
        <translation>%1の合計が範囲外のため、表示できません。</translation>
    </message>
    <message>
        <source>the distance band %1 is not one of the page&apos;s%2; write its name as the page&apos;s list shows it, or its position from 0 to 6</source>
        <extracomment>on the page: the field quoted, a note on its characters</extracomment>
        <translation>距離区分%1は使えません%2。ページの距離区分の一覧どおりの名前か、0～6の位置で書いてください</translation>
    </message>
    <message>
        <source>the time band %1 is not one of the page&apos;s%2; write its name as the page&apos;s list shows it, or its position from 0 to 2</source>
        <extracomment>on the page: the field quoted, a note on its characters</extracomment>
        <translation>時間帯%1は使えません%2。ページの時間帯の一覧どおりの名前か、0～2の位置で書いてください</translation>
    </message>
    <message>
        <source>expected 3 fields (the call length, the distance band and the time band), found %1</source>
        <extracomment>on the page: the number of fields found</extracomment>
        <translation>フィールドが%1個しかありません。利用時間、距離区分、時間帯の3個を書いてください</translation>
    </message>
    <message>
        <source>the call length %1 %2</source>
        <extracomment>on the page: the field quoted, what is wrong with it</extracomment>
        <translation>利用時間%1%2</translation>
    </message>
    <message>
        <source>does not read as a number</source>
        <extracomment>on the page: of a call length</extracomment>
        <translation>は数値として読めません</translation>
    </message>
    <message>
        <source>does not read as a finite number</source>
        <extracomment>on the page: of a call length</extracomment>
        <translation>は有限の数値として読めません</translation>
    </message>
    <message>
        <source>is too large a number to work with</source>
        <extracomment>on the page: of a call length</extracomment>
        <translation>は大きすぎて扱えません</translation>
    </message>
    <message>
        <source>is too close to 0 to work with</source>
        <extracomment>on the page: of a call length</extracomment>
        <translation>は0に近すぎて扱えません</translation>
    </message>
    <message>
        <source>; write it in digits, with a period as the decimal point</source>
        <extracomment>on the page: after a call length that is not a number</extracomment>
        <translation>。数字で書き、小数点はピリオドにしてください</translation>
    </message>
    <message>
        <source>; separate the fields by commas or tabs, not by semicolons</source>
        <extracomment>on the page: after a call length that is not a number</extracomment>
        <translation>。フィールドはセミコロンではなく、コンマかタブで区切ってください</translation>
    </message>
    <message>
        <source> (the character %1 is in no band&apos;s name)</source>
        <extracomment>on the page: a character&apos;s code point (U+30FC)</extracomment>
        <translation>（%1 の文字はどの距離区分や時間帯の名前にもありません）</translation>
    </message>
    <message>
        <source> (the characters %1 and %2 are in no band&apos;s name)</source>
        <extracomment>on the page: code points (U+30FC, U+2015)</extracomment>
        <translation>（%1、%2 の文字はどの距離区分や時間帯の名前にもありません）</translation>
    </message>
    <message>
        <source> (the characters %1 and more are in no band&apos;s name)</source>
        <extracomment>on the page: code points (U+30FC, U+2015)</extracomment>
        <translation>（%1 ほかの文字はどの距離区分や時間帯の名前にもありません）</translation>
    </message>
    <message>
        <source>the line is longer than %1 bytes</source>
        <extracomment>on the page: of a log&apos;s line</extracomment>
        <translation>行が%1バイトを超えています</translation>
    </message>
    <message>
        <source>the call is too long for its charge to be worked out</source>
        <extracomment>on the page: of a log&apos;s line</extracomment>
        <translation>利用時間が大きすぎて、料金を計算できません</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>ディスクの空きがない</translation>
    </message>
    <message>
        <source>the line holds NUL bytes, so the file is UTF-16 without a byte-order mark, UTF-32, or no text</source>
        <extracomment>on the page: of a log&apos;s line</extracomment>
        <translation>行に NUL バイトがあります。BOM のない UTF-16、UTF-32、またはテキスト以外のファイルです</translation>
    </message>
    <message>
        <source>the line %1 is not UTF-8, though the lines before it are</source>
        <extracomment>on the page: the line quoted</extracomment>
        <translation>行%1が UTF-8 ではありません（これより前の行は UTF-8 です）</translation>
    </message>
    <message>
        <source>the line %1 is not UTF-8, though the file begins with a UTF-8 byte-order mark</source>
        <extracomment>on the page: the line quoted</extracomment>
        <translation>行%1が UTF-8 ではありません（ファイルの先頭は UTF-8 の BOM です）</translation>
    </message>
    <message>
        <source>the line %1 is not Shift_JIS (code page 932), though the lines before it are</source>
        <extracomment>on the page: the line quoted</extracomment>
        <translation>行%1が Shift_JIS（コードページ 932）ではありません（これより前の行は Shift_JIS です）</translation>
    </message>
    <message>
        <source>the line %1 is not UTF-8, and the page reads no Shift_JIS (code page 932)</source>
        <extracomment>on the page: the line quoted</extracomment>
        <translation>行%1が UTF-8 ではありません（このページは Shift_JIS（コードページ 932）を読めません）</translation>
    </message>
    <message>
        <source>the line %1 is neither UTF-8 nor Shift_JIS (code page 932)</source>
        <extracomment>on the page: the line quoted</extracomment>
        <translation>行%1は UTF-8 でも Shift_JIS（コードページ 932）でもありません</translation>
    </message>
    <message>
        <source>. Save the file as UTF-8 (Excel: CSV UTF-8; Notepad: encoding UTF-8)</source>
        <extracomment>on the page: after a line that does not read</extracomment>
        <translation>。ファイルを UTF-8 で保存し直してください（Excel: CSV UTF-8、メモ帳: 文字コード UTF-8）</translation>
    </message>
    <message>
        <source>Line %2 of %1 is not UTF-16 as the file&apos;s byte-order mark says</source>
        <extracomment>on the page: the file&apos;s name, the line&apos;s number</extracomment>
        <translation>%1の%2行目に誤りがあります: ファイルの BOM が示す UTF-16 ではありません</translation>
    </message>
    <message>
        <source>size %1 is out of range: each side from %2 to %3 pixels (e.g. 960x600)</source>
        <translation>大きさ%1が範囲外。幅と高さはそれぞれ%2～%3ピクセルで指定（例: 960x600）</translation>
    </message>
    <message>
        <source>with --range: draw the six charges as a chart instead; with
--log --plans or --profile: the month&apos;s totals per carrier;
FILE ending in .svg gives SVG, in .png a PNG (below); -
writes it to standard output, in the format --format gives</source>
        <translation>--range と組み合わせて、6事業者の料金を表の代わりにグラフ
に描きます。--log --plans か --profile と組み合わせると、
1ヶ月の事業者ごとの合計を描きます。FILE の拡張子が .svg
なら SVG、.png なら PNG です（後述）。- なら --format の
形式で標準出力に書きます。</translation>
    </message>
</context>
</TS>
