#!/usr/bin/env python3
"""The Japanese style guide's check: python3 check_japanese_style.py CATALOGUE MANPAGE DATA...

Reads the Japanese of the catalogue (every translation) and of the Japanese manual page (its
text lines and the text of its macro lines) and fails, naming each place, on the forms that
docs/translating.md ("Writing the Japanese messages") rules out. Data passes as it is: the
carriers', plans' and bands' names, the CSV's heads and values, read from the sources DATA
(their string literals that hold Japanese).
"""
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

WIDE = "\u3000-\u30ff\u4e00-\u9fff\uff01-\uff60"
JAPANESE = "[\u3040-\u30ff\u4e00-\u9fff]"  # kana and kanji

# The term list's other names: one term for each thing.
OTHER_NAMES = {
    "通話時間": "利用時間", "通話の長さ": "利用時間", "電話会社": "事業者", "6社": "6事業者",
    "全員": "事業者すべて", "オプションダイアログ": "「設定」画面", "設定ダイアログ": "「設定」画面",
    "最良": "最安", "最低料金": "最安の料金", "年数の割引": "継続割引", "限界": "理論上の下限",
    "バイト順マーク": "BOM", "未知の": "不明な", "か月": "ヶ月", "ディレクトリ": "フォルダー",
}
UNITS = "円|分|秒|行|件|回|個|バイト|文字|桁|年|ヶ月|日"


def data_names(sources):
    """The data's texts (the UTF-8 string literals holding Japanese in the sources: the names,
    the CSV's heads and values), longest first."""
    names = set()
    for source in sources:
        with open(source, encoding="utf-8") as code:
            for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', code.read()):
                text = re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), literal).strip()
                if re.search(JAPANESE, text) or "KDD" in text:
                    names.add(text)
    return sorted(names, key=len, reverse=True)


def faults_of(text, names, error):
    """The faults of one Japanese text; error: a one-line error message."""
    for name in names:
        text = text.replace(name, "\ue000")  # a name stands for itself, blanks and all
    found = []
    for other, term in OTHER_NAMES.items():
        if other in text and not (other == "限界" and "下限" in text):
            found.append(f"{other} (the term is {term})")
    if re.search(r"(?<![距「])区分(?!」)", text.replace("距離区分", "")):
        found.append("区分 alone (write 距離区分, or 時間帯)")
    if re.search(r"フォルダ(?!ー)", text):
        found.append("フォルダ (the term is フォルダー)")
    if re.search(r"(?<!事業者)識別番号", text):
        found.append("識別番号 (the term is 事業者識別番号)")
    if re.search(f"[\"'][^\"'\n]*{JAPANESE}[^\"'\n]*[\"']", text):
        found.append("ASCII quotes around Japanese (write 「…」)")
    if re.search("[“”‘’]", text):
        found.append("typographic quotes (write 「…」)")
    if re.search(f"[{WIDE}\ue000] (?:\ue000|[^ \nA-Za-z「」]*{JAPANESE}[^ \nA-Za-z「」]*) [{WIDE}\ue000]", text):
        found.append("blanks used as quotation marks (write 「…」 or nothing)")
    if re.search(r"\(([^()\n]*" + JAPANESE + r"[^()\n]*)\)", text):
        found.append("half-width brackets around Japanese (write （…）)")
    if re.search(r"U\+[0-9A-F]{4}", text):
        found.append("a code point for a character")
    if re.search(r"(?<![A-Za-z0-9.])(?:\d+(?:\.\d+)?|%\d) (?:" + UNITS + ")", text):
        found.append("a blank between a number and its unit")
    if re.search(r"\b\d{4}-\d{2}-\d{2}\b|'\d\d-\d{1,2}-\d{1,2}", text):
        found.append("a date not written as 2000年4月11日")
    if re.search(r"[、。] +\S", text):
        found.append("a blank after 、 or 。")
    if error:
        if re.search(r"(こと|である)(?:[。:）]|$)", text):
            found.append("こと or である in an error (a plain noun-style line)")
        if re.search(r"(です|ます|ください)(?:[。:]|$)", text):
            found.append("です・ます in an error (a plain noun-style line)")
    return found


def catalogue_texts(path):
    """(where, text, error) for each translation; an error is a line that is no sentence: no
    final 。, no line break, not an option's description or a heading."""
    for context in ElementTree.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            text = message.findtext("translation") or ""
            page = "on the page" in (message.findtext("extracomment") or "")
            one_line = "\n" not in source.strip("\n")
            description = source[:1].islower() and (" (default" in source or source.startswith(("show ", "read ", "the ", "with ", "a discount", "totals", "write each")))
            error = (one_line and not page and not text.endswith("。") and not description and
                     not source.endswith(":\n"))
            yield f"{path}: {source[:60]!r}", text, error


def manual_texts(path):
    """(where, text, False) for each line of the manual page as a reader sees it: rendered by
    groff at 78 columns (what man gives an 80-column terminal), the displays (.nf, commands and
    data) left out; the text lines of the source where groff is missing."""
    with open(path, encoding="utf-8") as page:
        source = page.read().replace("@TELVANA_PACKAGE_VERSION@", "0")
    shown = re.sub(r"^\.nf$.*?^\.fi$", "", source, flags=re.S | re.M)
    groff = shutil.which("groff")
    if groff is not None:
        rendered = subprocess.run([groff, "-man", "-Tutf8", "-Kutf8", "-rLL=78n", "-P-cbou"],
                                  input=shown.encode("utf-8"), capture_output=True, check=True)
        lines = rendered.stdout.decode("utf-8").split("\n")
        # Paragraphs as one text, a line break beside a wide character as nothing.
        paragraph, start = "", 0
        for number, line in enumerate(lines + [""], 1):
            line = line.strip()
            if not line or "TELVANA-CALC(1)" in line:  # the header and footer hold the .TH date
                if paragraph:
                    yield f"{path} (as shown), paragraph at line {start}", paragraph, False
                paragraph = ""
                continue
            if not paragraph:
                paragraph, start = line, number
            elif re.match(f"[{WIDE}]", paragraph[-1]) or re.match(f"[{WIDE}]", line[0]):
                paragraph += line
            else:
                paragraph += " " + line
        for number in range(len(lines) - 1):
            yield (f"{path} (as shown), lines {number + 1}-{number + 2}",
                   lines[number].strip() + "\n" + lines[number + 1].strip(), False)
        return
    for number, line in enumerate(shown.split("\n"), 1):
        if line.startswith(('.\\"', ".TH")):
            continue
        if line.startswith("."):
            line = re.sub(r"^\.\S+\s*", "", line).replace('"', "")
        line = re.sub(r"\\[ce&]|\\%|\\f[BIRP]|\\\(en", "", line).replace("\\-", "-")
        yield f"{path}:{number}", line, False


def layout_faults(text):
    """Faults of a line break (text holds two lines joined by a line feed). Where groff breaks
    inside a name is its own; the reports' breaks keep names whole (Cli/JapaneseLayout)."""
    if "\n" not in text:
        return []
    first, second = text.split("\n", 1)
    found = []
    if first[-1:] in "（「『【" and first:
        found.append("a line ends on an opening bracket")
    if second[:1] and second[:1] in "、。，．）」』】":
        found.append("a line begins with closing punctuation")
    return found


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__.strip().splitlines()[0])
    names = data_names(arguments[2:])
    faults = []
    for where, text, error in list(catalogue_texts(arguments[0])) + list(manual_texts(arguments[1])):
        checks = layout_faults(text) if "\n" in text and "(as shown)" in where else []
        if "(as shown), lines " not in where:
            checks += faults_of(text, names, error)
        for fault in checks:
            faults.append(f"{where}: {fault}: {text[:100]!r}")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} faults against the Japanese style guide")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main(sys.argv[1:])
