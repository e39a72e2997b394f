<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>Telvana</name>
    <message>
        <source>no graphical display is available; telvana-calc calculates without one</source>
        <translation>グラフィック表示のできるディスプレイがありません。telvana-calc ならディスプレイなしで計算できます</translation>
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
詳しくは &apos;telvana-calc --help&apos; を実行してください。</translation>
    </message>
    <message>
        <source>option %1 given more than once</source>
        <translation>オプション %1 が2回以上指定された</translation>
    </message>
    <message>
        <source>size %1 is not WIDTHxHEIGHT in pixels, each from %2 to %3 (e.g. 960x600)</source>
        <translation>大きさ %1 が WIDTHxHEIGHT の形 (ピクセル、各辺 %2～%3) でない (例: 960x600)</translation>
    </message>
    <message>
        <source>chart file %1 must end in .svg (a vector picture) or .png (a bitmap)</source>
        <translation>グラフのファイル名 %1 は .svg (ベクター画像) か .png (ビットマップ) で終わること</translation>
    </message>
    <message>
        <source>more than one plan for slot %1 (%2)</source>
        <translation>スロット %1 (%2) にプランが2つ以上</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知のオプション %1</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>オプション %1 には値が必要</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>余分な引数 %1</translation>
    </message>
    <message>
        <source>--chart needs the call lengths: --range FROM:TO:STEP</source>
        <translation>--chart には利用時間が必要: --range FROM:TO:STEP</translation>
    </message>
    <message>
        <source>--chart draws a picture; --csv does not go with it</source>
        <translation>--chart は画像を描くので --csv とは使えない</translation>
    </message>
    <message>
        <source>--log reads the bands of each call from its line; --distance and --time do not go with it</source>
        <translation>--log は各通話の区分をその行から読むので、--distance と --time とは使えない</translation>
    </message>
    <message>
        <source>--log needs a file name, or - for standard input</source>
        <translation>--log にはファイル名 (標準入力なら -) が必要</translation>
    </message>
    <message>
        <source>--plan 0=40 (シャベリッチ) and 1=%1: the options dialog never holds シャベリッチ beside a plan of NTT(2); give --plans only one of them</source>
        <translation>--plan 0=40 (シャベリッチ) と 1=%1: オプションダイアログでは シャベリッチ と NTT(2) のプランは並ばない。--plans にはどちらか一方だけを指定すること</translation>
    </message>
    <message>
        <source>missing MINUTES</source>
        <translation>MINUTES がない</translation>
    </message>
    <message>
        <source>MINUTES %1 %2</source>
        <translation>MINUTES %1 %2</translation>
    </message>
    <message>
        <source>--batch, --range and --log do not go together</source>
        <translation>--batch、--range、--log は同時に使えない</translation>
    </message>
    <message>
        <source>--plans goes with --log FILE</source>
        <translation>--plans は --log FILE と使う</translation>
    </message>
    <message>
        <source>--bom goes with --csv</source>
        <translation>--bom は --csv と使う</translation>
    </message>
    <message>
        <source>--csv goes with --range, --log or --cheapest</source>
        <translation>--csv は --range、--log、--cheapest のどれかと使う</translation>
    </message>
    <message>
        <source>--batch reads every case from standard input and takes no other arguments but --line-buffered</source>
        <translation>--batch はすべてのケースを標準入力から読むので、--line-buffered のほかに引数は取らない</translation>
    </message>
    <message>
        <source>%1 gives the minutes; unexpected argument %2</source>
        <translation>分は %1 で与えるので、引数 %2 は余分</translation>
    </message>
    <message>
        <source>--size goes with --chart FILE</source>
        <translation>--size は --chart FILE と使う</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <extracomment>a field&apos;s name (MINUTES, FAR, …), the field quoted, what is wrong with it</extracomment>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>expected %1 fields (MINUTES FAR ZONE P0 P1 P2 P3 P4 P5 P6 P7), found %2</source>
        <translation>フィールドは %1 個 (MINUTES FAR ZONE P0 P1 P2 P3 P4 P5 P6 P7) のはずが %2 個</translation>
    </message>
    <message>
        <source> written with a period</source>
        <translation> (ピリオドの小数点で書くこと)</translation>
    </message>
    <message>
        <source>is not a whole number from 0 to 6</source>
        <translation>が 0 から 6 の整数でない</translation>
    </message>
    <message>
        <source>is not a whole number from 0 to 2</source>
        <translation>が 0 から 2 の整数でない</translation>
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
        <translation>%1 バイトより長い</translation>
    </message>
    <message>
        <source>a charge is out of range (the minutes or plan values are too large)</source>
        <translation>料金が範囲外 (分かプランの値が大きすぎる)</translation>
    </message>
    <message>
        <source>--chart needs --range FROM:TO:STEP</source>
        <translation>--chart には --range FROM:TO:STEP が必要</translation>
    </message>
    <message>
        <source>cannot draw the chart %1</source>
        <translation>グラフ %1 を描けない</translation>
    </message>
    <message>
        <source>cannot write the chart %1: %2</source>
        <translation>グラフ %1 を書けない: %2</translation>
    </message>
    <message>
        <source>range %1: the call lengths need TO above FROM</source>
        <translation>範囲 %1: 利用時間の TO は FROM より大きいこと</translation>
    </message>
    <message>
        <source>range %1: the call lengths span at most %2 minutes</source>
        <translation>範囲 %1: 利用時間の幅は %2 分まで</translation>
    </message>
    <message>
        <source>range %1: the call lengths lie within ±%2 minutes</source>
        <translation>範囲 %1: 利用時間は ±%2 分の内にあること</translation>
    </message>
    <message>
        <source>range %1: too many minutes: a charge is out of range</source>
        <translation>範囲 %1: 分が大きすぎて料金が範囲外</translation>
    </message>
    <message>
        <source>--range %1 is not FROM:TO (minutes); e.g. --cheapest --range 0:10</source>
        <translation>--range %1 が FROM:TO (分) の形でない (例: --cheapest --range 0:10)</translation>
    </message>
    <message>
        <source>--range %1 %2 %3</source>
        <extracomment>FROM, TO or STEP, the number quoted, what is wrong with it</extracomment>
        <translation>--range の %1 %2 %3</translation>
    </message>
    <message>
        <source>plan %1: SLOT must be 0 to %2; the plans are:
%3</source>
        <translation>プラン %1: SLOT は 0 から %2 まで。プランは次のとおり:
%3</translation>
    </message>
    <message>
        <source>plan %1: slot %2 (%3) holds none but these codes:
%4</source>
        <translation>プラン %1: スロット %2 (%3) のコードは次のものだけ:
%4</translation>
    </message>
    <message>
        <source>unknown plan %1; give one of these names, or SLOT=CODE:
%2</source>
        <translation>未知のプラン %1。次の名前か SLOT=CODE で指定すること:
%2</translation>
    </message>
    <message>
        <source>plan %1 is in more than one slot; say which as SLOT=CODE:</source>
        <translation>プラン %1 は複数のスロットにある。どれかを SLOT=CODE で指定すること:</translation>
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
        <translation>は double には大きすぎる (絶対値が 1.8e308 を超える)</translation>
    </message>
    <message>
        <source>is too close to 0 for a double (below 4.9e-324 in size)</source>
        <translation>は double には 0 に近すぎる (絶対値が 4.9e-324 未満)</translation>
    </message>
    <message>
        <source>is a number</source>
        <translation>は数値</translation>
    </message>
    <message>
        <source>; write it as in your locale, e.g. %1</source>
        <translation>。ロケールの書き方で書くこと (例: %1)</translation>
    </message>
    <message>
        <source>holds NUL bytes: the file is UTF-16 without a byte-order mark, UTF-32, or no text</source>
        <translation>NUL バイトを含む: ファイルはバイト順マークのない UTF-16、UTF-32、またはテキストでない</translation>
    </message>
    <message>
        <source>is not UTF-8 (%1), though the lines before it are</source>
        <translation>UTF-8 でない (%1)。それより前の行は UTF-8</translation>
    </message>
    <message>
        <source>is not UTF-8 (%1), though the file begins with a UTF-8 byte-order mark</source>
        <translation>UTF-8 でない (%1)。ファイルは UTF-8 のバイト順マークで始まる</translation>
    </message>
    <message>
        <source>is not Shift_JIS (code page 932) (%1), though the lines before it are</source>
        <translation>Shift_JIS (コードページ 932) でない (%1)。それより前の行は Shift_JIS</translation>
    </message>
    <message>
        <source>is not UTF-8 (%1), and this build reads no Shift_JIS (code page 932)</source>
        <translation>UTF-8 でない (%1)。このビルドは Shift_JIS (コードページ 932) を読めない</translation>
    </message>
    <message>
        <source>is neither UTF-8 nor Shift_JIS (code page 932) (%1)</source>
        <translation>UTF-8 でも Shift_JIS (コードページ 932) でもない (%1)</translation>
    </message>
    <message>
        <source>; save the file as UTF-8 (Excel: CSV UTF-8; Notepad: encoding UTF-8) and try again</source>
        <translation>。ファイルを UTF-8 で保存し直してから再実行してください (Excel: CSV UTF-8、メモ帳: 文字コード UTF-8)</translation>
    </message>
    <message>
        <source> (fields are separated by commas or tabs, not by semicolons)</source>
        <translation> (フィールドの区切りはコンマかタブで、セミコロンではない)</translation>
    </message>
    <message>
        <source>expected 3 fields (MINUTES,DISTANCE,TIME), found %1</source>
        <translation>フィールドは 3 個 (MINUTES,DISTANCE,TIME) のはずが %1 個</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>標準入力</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 を開けない: %2</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>%1 を開けない</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1、%2行目: %3</translation>
    </message>
    <message>
        <source>a charge is out of range (too many minutes)</source>
        <translation>料金が範囲外 (分が大きすぎる)</translation>
    </message>
    <message>
        <source>%1: a total is out of range</source>
        <translation>%1: 合計が範囲外</translation>
    </message>
    <message>
        <source>; no totals</source>
        <translation>。合計なし</translation>
    </message>
    <message>
        <source>%1, line %2: is not UTF-16 as the file&apos;s byte-order mark says</source>
        <translation>%1、%2行目: ファイルのバイト順マークが示す UTF-16 でない</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>%1 を読めない</translation>
    </message>
    <message>
        <source>the length of the call, written as in your locale (1.5 or
1,5); a negative number may follow -- or stand alone (-3)</source>
        <translation>通話の長さ (分)。ロケールの書き方で書く (1.5 や 1,5)。
負の数は -- の後に書くか、単独で書く (-3)</translation>
    </message>
    <message>
        <source>the distance band, by name or position (default 0, 市内)</source>
        <translation>距離区分。名前か位置で指定 (既定は 0、市内)</translation>
    </message>
    <message>
        <source>the time band, by name or position (default 0, 平日昼間)</source>
        <translation>時間帯。名前か位置で指定 (既定は 0、平日昼間)</translation>
    </message>
    <message>
        <source>a discount plan, by name or as SLOT=CODE; repeat it for plans
of other slots. Plans apply exactly as given: a plan of one
NTT slot does not clear the other.</source>
        <translation>割引プラン。名前か SLOT=CODE で指定し、ほかのスロットの
プランには繰り返す。プランは指定どおりに適用され、NTT の
一方のスロットのプランがもう一方を解除することはない。</translation>
    </message>
    <message>
        <source>the six charges for the call lengths FROM, FROM + STEP, …
up to TO minutes (a length within STEP/10^9 of TO counts
as TO), numbers as for MINUTES; at most 1000000 rows</source>
        <translation>利用時間 FROM、FROM + STEP、… から TO 分までの6事業者の
料金 (TO との差が STEP/10^9 以内なら TO とみなす)。数値は
MINUTES と同じ書き方。1000000 行まで</translation>
    </message>
    <message>
        <source>totals over a list of calls, one a line (below); - reads
standard input</source>
        <translation>1行に1件の通話の一覧の合計 (後述)。- なら標準入力を読む</translation>
    </message>
    <message>
        <source>with --log: what each discount plan saves on the log and
the best plans of each carrier (below)</source>
        <translation>--log と共に: ログの通話で各割引プランが節約する額と、
各事業者の最良のプラン (後述)</translation>
    </message>
    <message>
        <source>with --range, --log, --plans or --cheapest: CSV (RFC 4180,
UTF-8, CRLF, numbers with a period) for a spreadsheet, not
aligned columns</source>
        <translation>--range、--log、--plans、--cheapest と共に: 桁をそろえた表
ではなく、表計算ソフト向けの CSV (RFC 4180、UTF-8、CRLF、
ピリオドの小数点)</translation>
    </message>
    <message>
        <source>with --csv: a UTF-8 byte-order mark first, which Japanese
spreadsheet programs need to read the file as UTF-8</source>
        <translation>--csv と共に: 先頭に UTF-8 のバイト順マークを書く。日本語の
表計算ソフトがファイルを UTF-8 として読むのに必要</translation>
    </message>
    <message>
        <source>read cases from standard input (below)</source>
        <translation>標準入力からケースを読む (後述)</translation>
    </message>
    <message>
        <source>write each line of output at once, for programs that drive
telvana-calc a line at a time through pipes (output to a
terminal always is; otherwise it goes out in large blocks)</source>
        <translation>出力を1行ごとにすぐ書く。telvana-calc をパイプ越しに1行
ずつ動かすプログラム向け (端末への出力は常にそうなる。それ
以外は大きなまとまりで出力する)</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>この説明を表示する</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>バージョンを表示する</translation>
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

バッチモードは1行に1ケースを読む。フィールドは空白かタブで区切る:
  MINUTES FAR ZONE P0 P1 P2 P3 P4 P5 P6 P7
数値はロケールにかかわらずピリオドの小数点で書く。FAR (0～6) と ZONE (0～2)
は区分の位置、P0～P7 は8つのプランスロットで、有限の値なら何でもよく、検査
しない。空行と # で始まる行は読み飛ばす。各ケースに1行で答える: 上の順の6事業
者の料金を空白1つで区切り、それぞれ同じ double に読み戻せる最短の形で書く。
最初の誤った行で止まる。

ログは UTF-8 (バイト順マークの有無を問わない)、バイト順マーク付きの UTF-16
(メモ帳の &quot;Unicode&quot;)、または UTF-8 でなければ日本語の Windows のプログラムが
保存する Shift_JIS (コードページ 932)。それ以外のファイルは、読めない行を示して
断る。バッチの入力は UTF-8 (先頭のバイト順マークは読み飛ばす)。どちらも LF か
CRLF の行末を受け付け、%1 バイトより長い行は誤った行になる。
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
グラフモードは、各事業者の FROM から TO 分までの料金を階段状の線で描き、段差は
料金の変わるちょうどその位置に置く (STEP は範囲を調べる細かさを決めるだけで、
段差は料金そのものから求める)。タイトルは区分とプランを示し、凡例は事業者を
それぞれの色と破線の模様で示す (料金が全体で同じ事業者は1項目にまとめる)。分の
軸に沿った帯は、最安の表と同じく各区間の最安の事業者を示す。既存の FILE は新しい
グラフが完成してから置き換える。ディスプレイは要らない。

例:
</translation>
    </message>
    <message>
        <source>The line of the cheapest carrier ends in %1; on a tie, every line with the
lowest charge does.
</source>
        <translation>最も安い事業者の行の末尾には %1 が付く。同額のときは最低料金の行すべてに付く。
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
        <translation>プラン (SLOT=CODE、名前、グループ。SLOT=0 はプランなし):
</translation>
    </message>
    <message>
        <source> (だんぜん年割 has no effect beside だんぜん昼割)</source>
        <translation> (だんぜん年割 は だんぜん昼割 と並ぶと効果がない)</translation>
    </message>
    <message>
        <source> (choose the NTT(2) plan first in the options dialog)</source>
        <translation> (オプションダイアログでは NTT(2) のプランを先に選ぶ)</translation>
    </message>
    <message>
        <source>if you have been a customer for %1</source>
        <translation>契約 %1 なら</translation>
    </message>
    <message>
        <source>no plans</source>
        <translation>プランなし</translation>
    </message>
    <message>
        <source>no plan of its own</source>
        <translation>自社のプランなし</translation>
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
        <translation>最良: %1</translation>
    </message>
    <message>
        <source>best if you have been a customer for %1: %2</source>
        <translation>契約 %1 なら最良: %2</translation>
    </message>
    <message>
        <source>%1 without a plan</source>
        <translation>%1 (プランなし)</translation>
    </message>
    <message>
        <source>%1 with %2</source>
        <translation>%1 (%2)</translation>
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
        <translation>通話 %1 件。%2</translation>
    </message>
    <message>
        <source>%1 calls. %2</source>
        <translation>通話 %1 件。%2</translation>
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
        <translation>組み込み料金表に月額料金はない: 節約額はプランの月額料金と比べること。</translation>
    </message>
    <message>
        <source>--range %1 is not FROM:TO:STEP; e.g. --range 0:10:0.5</source>
        <translation>--range %1 が FROM:TO:STEP の形でない (例: --range 0:10:0.5)</translation>
    </message>
    <message>
        <source>--range STEP must be above 0, not %1</source>
        <translation>--range の STEP は 0 より大きい数にすること (%1 は不可)</translation>
    </message>
    <message>
        <source>--range FROM (%1) is above TO (%2)</source>
        <translation>--range の FROM (%1) が TO (%2) より大きい</translation>
    </message>
    <message>
        <source>--range %1 has more than %2 rows; take a larger STEP</source>
        <translation>--range %1 は %2 行を超える。STEP を大きくすること</translation>
    </message>
    <message>
        <source>--range: a charge is out of range at %1 minutes</source>
        <translation>--range: %1 分で料金が範囲外</translation>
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
        <translation>分が大きすぎて料金が範囲外</translation>
    </message>
    <message>
        <source> (%1 and more are in no band name)</source>
        <translation> (%1 ほかはどの区分名にもない)</translation>
    </message>
    <message>
        <source> (%1 is in no band name)</source>
        <translation> (%1 はどの区分名にもない)</translation>
    </message>
    <message>
        <source> (%1 and %2 are in no band name)</source>
        <translation> (%1 と %2 はどの区分名にもない)</translation>
    </message>
    <message>
        <source>unknown distance band %1%2; give one of these names or its position:
%3</source>
        <translation>未知の距離区分 %1%2。次の名前か位置で指定すること:
%3</translation>
    </message>
    <message>
        <source>unknown time band %1%2; give one of these names or its position:
%3</source>
        <translation>未知の時間帯 %1%2。次の名前か位置で指定すること:
%3</translation>
    </message>
    <message>
        <source>DISTANCE %1 is not a distance band%2: give its name as the list shows it, or its position from 0 to 6 (telvana-calc --help lists them)</source>
        <translation>DISTANCE %1 は距離区分でない%2: 一覧どおりの名前か、0 から 6 の位置で書くこと (一覧は telvana-calc --help)</translation>
    </message>
    <message>
        <source>TIME %1 is not a time band%2: give its name as the list shows it, or its position from 0 to 2 (telvana-calc --help lists them)</source>
        <translation>TIME %1 は時間帯でない%2: 一覧どおりの名前か、0 から 2 の位置で書くこと (一覧は telvana-calc --help)</translation>
    </message>
    <message>
        <source>--size %1 is too small for this chart to be read; give a larger size</source>
        <translation>--size %1 ではこのグラフは小さすぎて読めない。大きくすること</translation>
    </message>
    <message>
        <source>--size %1 is too small for this chart to be read; the smallest of its shape is %2</source>
        <translation>--size %1 ではこのグラフは小さすぎて読めない。この形で最小は %2</translation>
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
        <translation>ログは1行に1件の通話: MINUTES,DISTANCE,TIME をコンマかタブで区切る。MINUTES
はピリオドの小数点で書き (全角数字も可)、区分は名前か位置で書く。残りの
フィールド (日付、番号、メモ) は無視する。空行と # で始まる行は読み飛ばし、
見出し行も読み飛ばす: 通話になりえない最初の行で、MINUTES に数字がなく、どちら
の区分のフィールドも区分でない行 (分,距離,時間帯)。それ以外の最初の行は通話。
事業者ごとに、通話の数、料金の合計、その事業者が最安だった通話の数 (同額なら
各事業者に数える) を表示し、続いて各通話を最安の事業者でかけたときの合計を
表示する。各合計は料金の正確な和を一度だけ丸めたもの。誤った行があると合計
なしで止まる。

--plans ではログを一度だけ読む。最初に選ぶべきもの、つまり合計の最も低い事業者
とプランと、プランなしで最安の事業者に対する節約額を示す (合計が同じならプラン
の少ないもの、次に先の事業者。年数の割引は指定したときだけ)。続いてプランのある
事業者ごとに、自社のプランなしの合計、各プラン単独の合計とその節約額 (節約額の
大きい順)、オプションダイアログが保持できる組み合わせのうち最良のプランを表示
する (シャベリッチ は NTT(2) のプランと並ばない。NTT(1) のほかのプランは、NTT(2)
のプランの後に選べば、ダイアログを再び開くまで並ぶ)。年数の割引 (年々割引、
だんぜん年割) は選択ではなく条件 (&quot;契約 2年～3年 なら&quot;) として表示する。
だんぜん年割 は だんぜん昼割 と並ぶと効果がない。--plan で指定したプランは固定
し、ほかのグループを探索する。最後に、各通話が最安の事業者とプランでかけたとき
の合計を表示する: プランはその事業者のすべての通話にかかるので、どの選択も届か
ない限界である。CSV の列は 事業者,区分,プラン,条件,合計,節約額。
</translation>
    </message>
    <message>
        <source>Choose %1 with %2: %3 yen for these calls, %4 yen less than %5, the cheapest carrier without a plan (%6 yen).</source>
        <translation>選ぶなら %1 の %2: この通話で %3 円、プランなしで最安の %5 (%6 円) より %4 円安い。</translation>
    </message>
    <message>
        <source>Choose %1 with %2: %3 yen for these calls, %4 yen less than %5, the cheapest carrier with no plan beyond those given (%6 yen).</source>
        <translation>選ぶなら %1 の %2: この通話で %3 円、指定のほかにプランなしで最安の %5 (%6 円) より %4 円安い。</translation>
    </message>
    <message>
        <source>No plan pays: choose %1 without a plan, %2 yen for these calls.</source>
        <translation>得になるプランはない: %1 をプランなしで選ぶ。この通話で %2 円。</translation>
    </message>
    <message>
        <source>No plan beyond those given pays: choose %1 with %2, %3 yen for these calls.</source>
        <translation>指定のほかに得になるプランはない: %1 の %2 を選ぶ。この通話で %3 円。</translation>
    </message>
    <message>
        <source>The log has no calls, so there is nothing to choose.</source>
        <translation>ログに通話がないので、選ぶものはない。</translation>
    </message>
    <message>
        <source>These give the same total too: %1; of equal totals the one with the fewest plans is chosen, then the first carrier in the order below, then the plans first in the options dialog.</source>
        <translation>次も合計が同じ: %1。合計が同じときは、プランの少ないもの、次に下の順で先の事業者、次にオプションダイアログで先のプランを選んでいる。</translation>
    </message>
    <message>
        <source>A year discount below can make it less: give the years you have been a customer with --plan to count them.</source>
        <translation>下の年数の割引でさらに安くなることがある: 数に入れるには、契約年数を --plan で指定する。</translation>
    </message>
    <message>
        <source>bound: every call with its own cheapest carrier and plans</source>
        <translation>限界: 各通話をそれぞれ最安の事業者とプランで</translation>
    </message>
    <message>
        <source>(no choice reaches this figure, as a plan binds all calls of its carrier)</source>
        <translation>(プランは事業者の全通話にかかる: どの選択もこの数値には届かない)</translation>
    </message>
    <message>
        <source>--cheapest takes --range FROM:TO, --csv, --bom, --every-length, --distance, --time and --plan, nothing else</source>
        <translation>--cheapest と使えるのは --range FROM:TO、--csv、--bom、--every-length、--distance、--time、--plan だけ</translation>
    </message>
    <message>
        <source>--every-length goes with --cheapest or --chart FILE</source>
        <translation>--every-length は --cheapest か --chart FILE と使う</translation>
    </message>
    <message>
        <source>range %1: no whole second of call lies over FROM up to TO (--every-length looks at every call length)</source>
        <translation>範囲 %1: FROM を超え TO 以下の利用時間に整数秒がない (--every-length ならすべての利用時間を調べる)</translation>
    </message>
    <message>
        <source>the whole seconds of call over which each carrier is the
cheapest (below); --range FROM:TO sets them in minutes
(default 0:60, at most 10000 minutes wide)</source>
        <translation>各事業者が最安となる利用時間の整数秒の区間 (後述)。範囲は
--range FROM:TO で分で指定 (既定は 0:60、幅は 10000 分まで)</translation>
    </message>
    <message>
        <source>with --cheapest or --chart: every call length the engine
takes, fractions of a second too, not only whole seconds</source>
        <translation>--cheapest か --chart と共に: 整数秒だけでなく、秒の端数も
含めて料金計算が受け付けるすべての利用時間</translation>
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
        <translation>範囲の表には、分の列、事業者ごとの列、最安の事業者の列 (同額のときは全員を
&quot; / &quot; でつなぐ) がある。各行は表示した利用時間で計算する: FROM + i × STEP を、
すべての数値の表示と同じ有効数字15桁に丸めるので、その行は同じ長さの通話1回と
同じ料金になる (0.1 + 14 × 0.1 は 1.5000000000000002 分で、料金の変わりうる
90秒を過ぎるが、その行は 1.5 と表示し 1.5 分で計算する)。17桁すべてを表示する
と、だれも打たない長さが並ぶことになる。表より狭い端末では、列見出しを事業者の
識別番号にし、名前は上に一度だけ示す。

最安の表には、最安の事業者が同じ整数秒の利用時間の続き (FROM を超え TO 以下)
ごとに1行がある: 秒では S1 を超え S2 以下 (行の S1 は前の行の S2)、分では最初と
最後の秒 (どちらも MINUTES として与えるとその行の料金になる)、その間の最安料金
の範囲、最安の事業者 (同額のときは全員。行が80桁を超えるところは下に続ける)。
--every-length では、行は秒の端数も含めたすべての利用時間の区間で、最初の行は
FROM ちょうどから始まる (料金は整数秒の直後で変わる)。CSV も同じ内容で、最初と
最後の利用時間は正確な値になる。

</translation>
    </message>
    <message>
        <source>the chart&apos;s size in pixels, each side 200 to 4096 (default
960x600); refused when too small for the chart to be read</source>
        <translation>グラフの大きさ (ピクセル)。各辺 200～4096 (既定は 960x600)。
グラフが読めないほど小さいときは断る</translation>
    </message>
    <message>
        <source>cannot write the chart %1 (a link to %2): %3</source>
        <translation>グラフ %1 (%2 へのリンク) を書けない: %3</translation>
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
        <translation>CSV ファイルは、コンマで区切った UTF-8 のテキストです。数値の小数点は
ピリオドです。LibreOffice Calc では文字コード Unicode (UTF-8)、区切り文字
コンマ、言語 英語 (米国) を選ぶと、どのロケールでも数値を正しく読みます。
コマンドラインからは次のとおりです:
  libreoffice --calc --infilter=&quot;CSV:44,34,76,1,,1033&quot; FILE.csv

終了ステータス: 0 成功。1 バッチやログの誤った行、バッチやログのモードで範囲外の
料金、読み書きの失敗 (書けないグラフファイルも)。2 誤ったコマンドライン、または
読めないログファイル。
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
        <source>with --range: draw the six charges as a chart instead; FILE
ending in .svg gives SVG, in .png a PNG (below); - writes it
to standard output, in the format --format gives</source>
        <translation type="vanished">--range と共に: 6事業者の料金を表の代わりにグラフに描きます。
FILE が .svg なら SVG、.png なら PNG です（後述）。
- なら --format の形式で標準出力に書きます</translation>
    </message>
    <message>
        <source>the chart&apos;s format, whatever FILE ends in; needed with
--chart -</source>
        <translation>グラフの形式。FILE の末尾にかかわらずこれに従います。
--chart - には必要です</translation>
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
       telvana-calc --batch [--line-buffered]
       telvana-calc --help | --version

Prints what a call of MINUTES minutes costs with each carrier under the
built-in tariffs of 2000-04-11, with the given discount plans applied, one
carrier a line:
</source>
        <translation type="vanished">使い方: telvana-calc MINUTES [--distance BAND] [--time BAND] [--plan PLAN]...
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
        telvana-calc --batch [--line-buffered]
        telvana-calc --help | --version

MINUTES 分の通話1回の料金を、2000-04-11 の組み込み料金表と指定の割引プランで、
事業者ごとに1行ずつ表示する:
</translation>
    </message>
    <message>
        <source>--profile needs a file name, or - for standard input</source>
        <translation>--profile にはファイル名か、標準入力なら - を指定してください</translation>
    </message>
    <message>
        <source>--chart with --log FILE draws what the plans save: give --plans too</source>
        <translation>--chart と --log FILE はプランの効果を描くため、--plans も指定してください</translation>
    </message>
    <message>
        <source>--every-length goes with --cheapest or --chart FILE --range</source>
        <translation>--every-length は --cheapest か --chart FILE --range と共に指定してください</translation>
    </message>
    <message>
        <source>--profile does not go with --batch, --range or --log</source>
        <translation>--profile は --batch、--range、--log と共には指定できません</translation>
    </message>
    <message>
        <source>as --log, over a usage profile: COUNT calls alike a line
(below); - reads standard input</source>
        <translation>--log と同じ集計を利用パターンで行う。1行に同じ通話 COUNT 回
(後述)。- なら標準入力を読む</translation>
    </message>
    <message>
        <source>with --range: draw the six charges as a chart instead; with
--log --plans or --profile: the month&apos;s totals per carrier;
FILE ending in .svg gives SVG, in .png a PNG (below)</source>
        <translation type="vanished">--range と共に: 6事業者の料金を表の代わりにグラフに描く。
--log --plans か --profile と共に: 1か月の事業者ごとの合計。
FILE が .svg で終われば SVG、.png なら PNG (後述)</translation>
    </message>
    <message>
        <source>Usage: telvana-calc MINUTES [--distance BAND] [--time BAND] [--plan PLAN]...
       telvana-calc --range FROM:TO:STEP [--csv [--bom]] [--distance BAND]
                    [--time BAND] [--plan PLAN]...
       telvana-calc --chart FILE --range FROM:TO:STEP [--size WxH]
                    [--every-length] [--distance BAND] [--time BAND]
                    [--plan PLAN]...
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
        <translation type="vanished">使い方: telvana-calc MINUTES [--distance BAND] [--time BAND] [--plan PLAN]...
        telvana-calc --range FROM:TO:STEP [--csv [--bom]] [--distance BAND]
                     [--time BAND] [--plan PLAN]...
        telvana-calc --chart FILE --range FROM:TO:STEP [--size WxH]
                     [--every-length] [--distance BAND] [--time BAND]
                     [--plan PLAN]...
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

MINUTES 分の通話1回の料金を、2000-04-11 の組み込み料金表と指定の割引プランで、
事業者ごとに1行ずつ表示する:
</translation>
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
利用パターン (--profile) は1行に1件: COUNT,MINUTES,DISTANCE,TIME。利用時間
MINUTES 分の通話が、その距離区分と時間帯で COUNT 回あることを表します。
COUNT は1から%1までの整数で、残りはログの行と同じに読み、MINUTES は0以上
です。COUNT に数字のない最初の行 (回数,利用時間,距離区分,時間帯 など) は
見出しです。各行を
COUNT 回書き出したログと同じ意味で、合計、プラン、選ぶべきものも同じです。合計は
すべての通話の料金の正確な和です。ログと同じ文字コードで読み、誤りは行の番号で
示します。

--chart FILE と共に --log FILE --plans か --profile FILE を指定すると、1か月の
事業者ごとの合計を、プランなしと最良のプランの棒グラフで描き、最初に示す選択に
印を付けます。
</translation>
    </message>
    <message>
        <source>COUNT %1 is not a whole number of calls of at least 1</source>
        <translation>COUNT %1 は1以上の整数の通話回数ではありません</translation>
    </message>
    <message>
        <source>COUNT %1 is more than %2 calls: split the row into rows of at most %2</source>
        <translation>COUNT %1 は%2回を超えています。%2回以下の行に分けてください</translation>
    </message>
    <message>
        <source>expected 4 fields (COUNT,MINUTES,DISTANCE,TIME), found %1</source>
        <translation>4つの項目 (COUNT,MINUTES,DISTANCE,TIME) が必要ですが、%1つしかありません</translation>
    </message>
    <message>
        <source>MINUTES %1 is negative: give a call length of 0 or more</source>
        <translation>MINUTES %1 は負の数です。0以上の利用時間を指定してください</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with --range: draw the six charges as a chart instead; with
--log --plans or --profile: the month&apos;s totals per carrier;
FILE ending in .svg gives SVG, in .png a PNG (below); - writes
it to standard output, in the format --format gives</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
