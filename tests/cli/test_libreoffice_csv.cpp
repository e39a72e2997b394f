// telvana-calc's CSV opened in LibreOffice Calc as --help and the manual page say, in a German
// locale (decimal comma, period for thousands) and a Japanese one: the import options are taken
// from --help in that locale and must be the manual page's, each kind of CSV (a range, the totals
// and the plans of a log, the cheapest carriers by whole seconds and by every length) is
// converted headless to a workbook, and every cell read back must be the CSV's field: a figure
// the same number, a text the same text. The cheapest tables must also hold, as LibreOffice keeps
// them (15 significant digits), their rows' lengths in order and each length the row's charge.
// Exit status 77 (skipped) where LibreOffice is not installed.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kSkipped = 77;
constexpr int kTimeoutMs = 180000;
const char* const kLocales[] = {"de_DE.UTF-8", "ja_JP.UTF-8"};

struct Cell {
    QString type;  // office:value-type; empty for an empty cell
    QString value; // office:value of a number
    QString text;
};

using Table = std::vector<std::vector<Cell>>;
using Rows = std::vector<QStringList>;

int failures = 0;

// Only records the failure and returns. A caller that cannot go on must return by itself.
void fail(const QString& what) {
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
    ++failures;
}

// A file that cannot be opened and an empty file give the same empty array; documented_filter then
// finds no match, and main reports a missing conversion.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of --infilter in a LibreOffice command of a text (the manual page's source, --help).
QString infilter_in(QString text) {
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("libreoffice [^\\n]*--infilter=\"([^\"]*)\""))
            .match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// RFC 4180 records; a byte-order mark first is not part of the first field.
Rows parse_csv(QString text) {
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    Rows rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (quoted) {
            // The doubled quote must be tested before the single one, or its first half would
            // close the field. Inside quotes, a""b gives a"b: one quote is kept and the second is
            // stepped over.
            if (c == u'"' && at + 1 < text.size() && text.at(at + 1) == u'"') {
                field += c;
                ++at;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n') {
            // Only CR LF outside quotes ends a record. A lone CR or LF is kept as field text, as
            // is a CR LF inside quotes.
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
            ++at;
        } else {
            field += c;
        }
    }
    // Takes in a last record that has no CR LF. After a final CR LF both field and row are empty,
    // so no extra row appears.
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

// The texts of the shared strings of an Office Open XML workbook, in order.
QStringList shared_strings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si") {
            strings << QString();
        } else if (reader.isStartElement() && reader.name() == u"t" && !strings.isEmpty()) {
            strings.back() += reader.readElementText();
        }
    }
    return strings;
}

// The column of a cell reference ("C12" is 2).
int column_of(QStringView reference) {
    int column = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'Z') {
            break;
        }
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

// The cells of the first sheet of the Office Open XML workbook LibreOffice converted a CSV to,
// trailing empty cells left out. LibreOffice writes its numbers there in full; a flat OpenDocument
// file has 1.49999999921046e-08 as 0.0000000149999999921.
// One part of a zip archive, read by Python's zipfile (Qt has no public zip reader, and its
// private one moved between the Qt releases the project is built with); nothing when the archive
// or the part is missing.
std::optional<QByteArray> zip_part(const QString& path, const QString& part) {
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "with zipfile.ZipFile(sys.argv[1]) as z:\n"
                                 "    names = z.namelist()\n"
                                 "    sys.stdout.buffer.write(z.read(sys.argv[2]) "
                                 "if sys.argv[2] in names else b'')\n"),
                  path, part});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        return std::nullopt;
    }
    return python.readAllStandardOutput();
}

Table read_xlsx(const QString& path) {
    Table table;
    const std::optional<QByteArray> sheet =
        zip_part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const std::optional<QByteArray> shared = zip_part(path, QStringLiteral("xl/sharedStrings.xml"));
    if (!sheet || !shared) {
        fail(QStringLiteral("the converted file %1 does not open").arg(path));
        return table;
    }
    const QStringList strings = shared_strings(*shared);
    QXmlStreamReader reader(*sheet);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            continue;
        }
        if (reader.name() == u"row") {
            const int row = reader.attributes().value(QStringLiteral("r")).toInt();
            while (int(table.size()) < row) {
                table.emplace_back();
            }
        } else if (reader.name() == u"c" && !table.empty()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString type = attributes.value(QStringLiteral("t")).toString();
            const int column = column_of(attributes.value(QStringLiteral("r")));
            QString value;
            while (!(reader.isEndElement() && reader.name() == u"c") && !reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement() && reader.name() == u"v") {
                    value = reader.readElementText();
                }
            }
            Cell cell;
            if (type == u"s") {
                cell = Cell{QStringLiteral("string"), QString(), strings.value(value.toInt())};
            } else if (!value.isEmpty()) {
                cell = Cell{QStringLiteral("float"), value, value};
            }
            std::vector<Cell>& cells = table.back();
            if (column >= 0 && column < 64) {
                cells.resize(std::max(cells.size(), std::size_t(column) + 1));
                cells[std::size_t(column)] = cell;
            }
        }
    }
    if (reader.hasError()) {
        fail(QStringLiteral("the converted sheet does not read: ") + reader.errorString());
    }
    for (std::vector<Cell>& row : table) {
        while (!row.empty() && row.back().type.isEmpty() && row.back().text.isEmpty()) {
            row.pop_back();
        }
    }
    while (!table.empty() && table.back().empty()) {
        table.pop_back();
    }
    return table;
}

// A figure of telvana-calc's CSV: digits with a period, perhaps an exponent.
bool is_figure(const QString& field) {
    // Accepts 12.5, -3 and 1e+21; refuses 12,5, .5 and 30～60km, which compare then expects as
    // text. Being static, the pattern is built once.
    static const QRegularExpression figure(
        QStringLiteral("^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
    return figure.match(field).hasMatch();
}

void compare(const QString& name, const Rows& rows, const Table& table) {
    // A differing row count is one failure; the rows both sides have are still compared.
    if (table.size() != rows.size()) {
        fail(QStringLiteral("%1: %2 rows in the CSV, %3 in LibreOffice")
                 .arg(name)
                 .arg(rows.size())
                 .arg(table.size()));
    }
    for (std::size_t r = 0; r < rows.size() && r < table.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& field = rows[r].at(c);
            // read_fods drops trailing empty cells, so a column past the row's end stands for an
            // empty cell and matches an empty CSV field.
            const Cell cell = std::size_t(c) < table[r].size() ? table[r][std::size_t(c)] : Cell{};
            const QString where = QStringLiteral("%1 row %2 column %3, %4: ")
                                      .arg(name)
                                      .arg(r + 1)
                                      .arg(c + 1)
                                      .arg(field.isEmpty() ? QStringLiteral("empty") : field);
            if (field.isEmpty()) {
                if (!cell.type.isEmpty() || !cell.text.isEmpty()) {
                    fail(where +
                         QStringLiteral("LibreOffice has %1 \"%2\"").arg(cell.type, cell.text));
                }
            } else if (is_figure(field)) {
                // The type is checked as well as the number, since a figure imported as text could
                // look right on screen. The numbers are compared as doubles, so a different
                // spelling of the same value passes, while 1.234 read with a thousands period as
                // 1234 fails.
                if (cell.type != u"float" || cell.value.toDouble() != field.toDouble()) {
                    fail(where + QStringLiteral("LibreOffice has %1 \"%2\" (value %3)")
                                     .arg(cell.type, cell.text, cell.value));
                }
            } else if (cell.type != u"string" || cell.text != field) {
                // A text that the import turned into a date or a number fails on its type,
                // whatever it displays.
                fail(where + QStringLiteral("LibreOffice has %1 \"%2\"").arg(cell.type, cell.text));
            }
        }
    }
}

// A CSV of telvana-calc and the arguments that make it; for a table of the cheapest carriers also
// its bands and plan codes, as --batch takes them.
struct Csv {
    QString name;
    QStringList args;
    bool cheapest = false;
    QString bands_and_plans = {}; // "FAR ZONE P0 … P7"
};

// The six charges of each call length, from telvana-calc --batch.
std::vector<std::vector<double>> batch_charges(const std::vector<double>& minutes,
                                               const QString& bands_and_plans,
                                               const QProcessEnvironment& environment) {
    QByteArray input;
    for (const double length : minutes) {
        input += QByteArray::number(length, 'g', 17) + ' ' + bands_and_plans.toUtf8() + '\n';
    }
    QProcess calc;
    calc.setProcessEnvironment(environment);
    calc.start(QStringLiteral(TELVANA_CALC_PATH), {QStringLiteral("--batch")});
    calc.write(input);
    calc.closeWriteChannel();
    std::vector<std::vector<double>> charges;
    if (!calc.waitForFinished(kTimeoutMs) || calc.exitCode() != 0) {
        fail(QStringLiteral("telvana-calc --batch failed: ") +
             QString::fromUtf8(calc.readAllStandardError()));
        return charges;
    }
    for (const QByteArray& line : calc.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        charges.emplace_back();
        for (const QByteArray& figure : line.split(' ')) {
            charges.back().push_back(figure.toDouble());
        }
    }
    return charges;
}

// The carriers' names as the engine holds them, in their order.
const QStringList kCarriers = {QStringLiteral("NTT"),           QStringLiteral("0088 日本テレコム"),
                               QStringLiteral("0077 DDI"),      QStringLiteral("0070 テレウェイ"),
                               QStringLiteral("0081 東京電話"), QStringLiteral("001　KDD")};

// A table of the cheapest carriers as LibreOffice holds it: each row's first length (最初（分）)
// not above its last (最後（分）), which is below the next row's first, and a call of each of
// them has the row's cheapest carriers (最安) and a charge within 最低料金（円） to 最高料金（円）.
// Exact 17-digit minutes broke this: 1.3000000000999998 became 1.3000000001, the next row's
// first length, where KDD charges 9.24 yen against the row's 8.58.
void check_cheapest(const QString& name, const Table& table, const QString& bands_and_plans,
                    const QProcessEnvironment& environment) {
    std::vector<double> minutes;
    for (std::size_t r = 1; r < table.size(); ++r) {
        if (table[r].size() < 7 || table[r][2].type != u"float" || table[r][3].type != u"float") {
            fail(QStringLiteral("%1 row %2: no minutes in LibreOffice").arg(name).arg(r + 1));
            return;
        }
        minutes.push_back(table[r][2].value.toDouble());
        minutes.push_back(table[r][3].value.toDouble());
    }
    for (std::size_t k = 0; k + 1 < minutes.size(); ++k) {
        if (k % 2 == 0 ? minutes[k] > minutes[k + 1] : minutes[k] >= minutes[k + 1]) {
            fail(QStringLiteral("%1 row %2: the lengths %3 and %4 in LibreOffice are out of order")
                     .arg(name)
                     .arg(k / 2 + 2)
                     .arg(minutes[k], 0, 'g', 17)
                     .arg(minutes[k + 1], 0, 'g', 17));
        }
    }
    const std::vector<std::vector<double>> charges =
        batch_charges(minutes, bands_and_plans, environment);
    if (charges.size() != minutes.size()) {
        fail(QStringLiteral("%1: --batch answered %2 of %3 lengths")
                 .arg(name)
                 .arg(charges.size())
                 .arg(minutes.size()));
        return;
    }
    int wrong = 0;
    for (std::size_t k = 0; k < minutes.size(); ++k) {
        const std::vector<Cell>& row = table[k / 2 + 1];
        const std::vector<double>& six = charges[k];
        const double lowest = *std::min_element(six.begin(), six.end());
        // The charges' figures are rounded to 15 significant digits (7.700000000000001 is 7.7).
        const double shown = QString::number(lowest, 'g', 15).toDouble();
        QStringList cheapest;
        for (std::size_t comp = 0; comp < six.size() && comp < std::size_t(kCarriers.size());
             ++comp) {
            if (six[comp] == lowest) {
                cheapest << kCarriers.at(int(comp));
            }
        }
        const bool right = cheapest.join(QStringLiteral(" / ")) == row[4].text &&
                           shown >= row[5].value.toDouble() && shown <= row[6].value.toDouble();
        if (!right && ++wrong <= 5) {
            fail(QStringLiteral("%1 row %2: a call of %3 minutes costs %4 with %5, not %6 to %7 "
                                "with %8")
                     .arg(name)
                     .arg(k / 2 + 2)
                     .arg(minutes[k], 0, 'g', 17)
                     .arg(shown)
                     .arg(cheapest.join(QStringLiteral(" / ")), row[5].value, row[6].value,
                          row[4].text));
        }
    }
    if (wrong > 5) {
        fail(QStringLiteral("%1: %2 lengths of %3 in all give another charge than their row")
                 .arg(name)
                 .arg(wrong)
                 .arg(minutes.size()));
    }
}

// Every kind of CSV made and opened in LibreOffice in one locale, with the import options --help
// gives there.
void check_locale(const QString& office, const QString& locale, const QString& documented,
                  const QDir& dir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("HOME"), dir.path());

    QProcess help;
    help.setProcessEnvironment(environment);
    help.start(QStringLiteral(TELVANA_CALC_PATH), {QStringLiteral("--help")});
    help.waitForFinished(kTimeoutMs);
    const QString filter = infilter_in(QString::fromUtf8(help.readAllStandardOutput()));
    if (filter != documented) {
        fail(QStringLiteral("%1: --help gives --infilter=\"%2\", the manual page \"%3\"")
                 .arg(locale, filter, documented));
        if (filter.isEmpty()) {
            return;
        }
    }
    std::printf("%s: --infilter=\"%s\"\n", qPrintable(locale), qPrintable(filter));

    // The manual page's range.csv and april.csv with its totals; the totals of --plans, whose
    // figures have three decimals; tables of the cheapest carriers with fractions of a second and
    // of a minute.
    QFile log(dir.filePath(QStringLiteral("april.csv")));
    log.open(QIODevice::WriteOnly);
    log.write(
        "分,距離,時間帯,日付\n3,市内,平日昼間,2000-04-03\n12.5,30～60km,深夜,2000-04-05\n"
        "1.6,1,0,2000-04-06\n8,隣接～20km,土日夜間,2000-04-08\n4.5,170km～,平日昼間,2000-04-10\n");
    log.close();
    const auto cheapest = [](const QString& name, const QString& span, const QString& far,
                             const QString& zone, const QString& plan, bool every_length) {
        QStringList args = {QStringLiteral("--cheapest"),
                            QStringLiteral("--range"),
                            span,
                            QStringLiteral("--distance"),
                            far,
                            QStringLiteral("--time"),
                            zone,
                            QStringLiteral("--csv")};
        QString codes = QStringLiteral("0 0 0 0 0 0 0 0");
        if (!plan.isEmpty()) {
            args << QStringLiteral("--plan") << plan;
            QStringList slot_codes = codes.split(u' ');
            slot_codes[plan.section(u'=', 0, 0).toInt()] = plan.section(u'=', 1);
            codes = slot_codes.join(u' ');
        }
        if (every_length) {
            args << QStringLiteral("--every-length");
        }
        return Csv{name, args, true, far + u' ' + zone + u' ' + codes};
    };
    const std::vector<Csv> csvs = {
        {QStringLiteral("range.csv"),
         {QStringLiteral("--range"), QStringLiteral("0:10:0.5"), QStringLiteral("--distance"),
          QStringLiteral("隣接～20km"), QStringLiteral("--csv"), QStringLiteral("--bom")}},
        {QStringLiteral("log.csv"),
         {QStringLiteral("--log"), dir.filePath(QStringLiteral("april.csv")),
          QStringLiteral("--plan"), QStringLiteral("テレチョイス15・テレワイズ15"),
          QStringLiteral("--csv")}},
        {QStringLiteral("plans.csv"),
         {QStringLiteral("--log"), dir.filePath(QStringLiteral("april.csv")),
          QStringLiteral("--plans"), QStringLiteral("--csv")}},
        cheapest(QStringLiteral("cheapest.csv"), QStringLiteral("0:60"), QStringLiteral("1"),
                 QStringLiteral("0"), QString(), false),
        cheapest(QStringLiteral("cheapest-plan.csv"), QStringLiteral("0.5:100"),
                 QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4=12.5"), false),
        cheapest(QStringLiteral("every-length.csv"), QStringLiteral("0:600"), QStringLiteral("1"),
                 QStringLiteral("0"), QString(), true),
        cheapest(QStringLiteral("every-length-long.csv"), QStringLiteral("0:300"),
                 QStringLiteral("4"), QStringLiteral("0"), QString(), true),
        cheapest(QStringLiteral("every-length-far.csv"), QStringLiteral("0:600"),
                 QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("4=12.5"), true),
    };
    QStringList convert = {
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--infilter=") + filter,
        QStringLiteral("--convert-to"),
        QStringLiteral("xlsx"),
        QStringLiteral("--outdir"),
        dir.filePath(QStringLiteral("out"))};
    for (const Csv& csv : csvs) {
        QProcess calc;
        calc.setProcessEnvironment(environment);
        calc.setStandardOutputFile(dir.filePath(csv.name));
        calc.start(QStringLiteral(TELVANA_CALC_PATH), csv.args);
        if (!calc.waitForFinished(kTimeoutMs) || calc.exitCode() != 0) {
            fail(QStringLiteral("%1: telvana-calc %2 failed: %3")
                     .arg(locale, csv.args.join(u' '),
                          QString::fromUtf8(calc.readAllStandardError())));
            return;
        }
        convert << dir.filePath(csv.name);
    }

    QProcess libreoffice;
    libreoffice.setProcessEnvironment(environment);
    libreoffice.setProcessChannelMode(QProcess::MergedChannels);
    libreoffice.start(office, convert);
    const bool finished = libreoffice.waitForFinished(kTimeoutMs);
    const QString said = QString::fromUtf8(libreoffice.readAll());
    if (!finished || libreoffice.exitCode() != 0) {
        fail(QStringLiteral("libreoffice %1 failed: %2").arg(convert.join(u' '), said));
        return;
    }

    for (const Csv& csv : csvs) {
        const QString xlsx = dir.filePath(
            QStringLiteral("out/") +
            QString(csv.name).replace(QStringLiteral(".csv"), QStringLiteral(".xlsx")));
        if (!QFile::exists(xlsx)) {
            fail(QStringLiteral("LibreOffice made no %1: %2").arg(xlsx, said));
            continue;
        }
        const QString name = locale + QLatin1Char(' ') + csv.name;
        const Rows rows = parse_csv(QString::fromUtf8(read_file(dir.filePath(csv.name))));
        const Table table = read_xlsx(xlsx);
        compare(name, rows, table);
        if (csv.cheapest) {
            check_cheapest(name, table, csv.bands_and_plans, environment);
        }
        std::printf("%s: %zu rows compared\n", qPrintable(name), rows.size());
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty()) {
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    }
    if (office.isEmpty()) {
        std::printf("LibreOffice is not installed: skipped\n");
        return kSkipped;
    }
    const QString documented =
        infilter_in(QString::fromUtf8(read_file(QStringLiteral(TELVANA_MANUAL_SOURCE))));
    if (documented.isEmpty()) {
        fail(QStringLiteral("no libreoffice --infilter=\"...\" command in " TELVANA_MANUAL_SOURCE));
        return 1;
    }
    for (const char* locale : kLocales) {
        QTemporaryDir work;
        check_locale(office, QString::fromLatin1(locale), documented, QDir(work.path()));
    }
    return failures == 0 ? 0 : 1;
}
