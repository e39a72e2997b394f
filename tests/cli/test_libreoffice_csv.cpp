// telvana-calc's CSV opened in LibreOffice Calc as the manual page says, in a German locale
// (decimal comma, period for thousands): the import options are taken from the page, the file
// is converted headless to a flat OpenDocument spreadsheet, and every cell read back must be
// the CSV's field: a figure the same number, a text the same text. Exit status 77 (skipped)
// where LibreOffice is not installed.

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

#include <cstdio>
#include <vector>

namespace {

// Two programs run one after the other: telvana-calc writes its CSV files into a temporary
// directory, and a single LibreOffice run converts them. Each pair of files is then read back
// separately, the CSV by parse_csv and the XML by read_fods, and compare matches the two results
// by row and column. Mismatches go through fail, which counts them and lets the comparison go on;
// the count decides the exit status at the end. A failure that leaves nothing to compare, such as
// a program that does not finish, ends main at once with 1.
constexpr int kSkipped = 77;
// The limit applies to each process separately, so the three runs together may take up to nine
// minutes.
constexpr int kTimeoutMs = 180000;
const QString kLocale = QStringLiteral("de_DE.UTF-8");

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

// The value of --infilter in the manual page's LibreOffice command.
QString documented_filter(const QString& manual_source) {
    QString page = QString::fromUtf8(read_file(manual_source));
    // Manual page source writes a literal hyphen as \-, so the option may stand there as
    // \-\-infilter. Without this step the pattern below would not find it.
    page.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // The command and its option must stand on one source line, because [^\n]* does not cross a
    // line end. The capture runs to the next double quote.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("libreoffice [^\\n]*--infilter=\"([^\"]*)\""))
            .match(page);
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

// The cells of the first sheet of a flat OpenDocument spreadsheet, trailing empty cells left out.
Table read_fods(const QByteArray& xml) {
    Table table;
    QXmlStreamReader reader(xml);
    int sheets = 0;
    while (!reader.atEnd() && sheets < 2) {
        reader.readNext();
        if (!reader.isStartElement()) {
            if (reader.isEndElement() && reader.name() == u"table") {
                ++sheets;
            }
            continue;
        }
        if (reader.name() == u"table-row") {
            table.emplace_back();
        } else if ((reader.name() == u"table-cell" || reader.name() == u"covered-table-cell") &&
                   !table.empty()) {
            // The attributes are taken before the inner loop reads on, since the reader's current
            // element changes with each readNext.
            const QXmlStreamAttributes attributes = reader.attributes();
            Cell cell{attributes.value(QStringLiteral("office:value-type")).toString(),
                      attributes.value(QStringLiteral("office:value")).toString(), QString()};
            // A missing attribute converts to 0, which qMax raises to 1: a plain cell counts once,
            // and one with the value 3 stands for three equal neighbours.
            const int repeated =
                qMax(1, attributes.value(QStringLiteral("table:number-columns-repeated")).toInt());
            // The text of the cell's paragraphs (the file's indentation between them is not).
            for (int depth = 1, in_paragraph = 0; depth > 0 && !reader.atEnd();) {
                // depth starts at 1 for the cell's own start tag and falls to 0 at its end tag, so
                // the loop consumes the whole cell. For a cell holding a paragraph with a span it
                // goes 1, 2, 3, 2, 1, 0, and the span's text still counts because in_paragraph
                // stays 1.
                reader.readNext();
                if (reader.isStartElement()) {
                    ++depth;
                    in_paragraph += reader.name() == u"p" ? 1 : 0;
                } else if (reader.isEndElement()) {
                    --depth;
                    in_paragraph -= reader.name() == u"p" ? 1 : 0;
                } else if (reader.isCharacters() && in_paragraph > 0) {
                    cell.text += reader.text();
                }
            }
            // The cap keeps a long run of empty filler cells small: a repeat of 16000 adds 64
            // cells, which the trimming below removes again.
            for (int i = 0; i < repeated && i < 64; ++i) {
                table.back().push_back(cell);
            }
        }
    }
    // Only the tail is trimmed. An empty cell between filled ones stays, because compare matches
    // by column number. Rows come before the table, so that a row of empty cells is already empty
    // when the next loop looks for trailing empty rows.
    for (std::vector<Cell>& row : table) {
        while (!row.empty() && row.back().type.isEmpty() && row.back().text.isEmpty()) {
            row.pop_back();
        }
    }
    while (!table.empty() && table.back().empty()) {
        table.pop_back();
    }
    // The rows read before the error are still returned, so compare may add further failures to
    // this one.
    if (reader.hasError()) {
        fail(QStringLiteral("the converted file does not read: ") + reader.errorString());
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
    const QString filter = documented_filter(QStringLiteral(TELVANA_MANUAL_SOURCE));
    if (filter.isEmpty()) {
        fail(QStringLiteral("no libreoffice --infilter=\"...\" command in " TELVANA_MANUAL_SOURCE));
        return 1;
    }
    std::printf("--infilter=\"%s\" in %s\n", qPrintable(filter), qPrintable(kLocale));

    // The directory is removed when main returns, and with it the CSV files, the profile and the
    // converted sheets.
    QTemporaryDir work;
    const QDir dir(work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the single LC_ variables, so the locale holds whatever the
    // caller's environment sets. Both programs get this environment.
    environment.insert(QStringLiteral("LANG"), kLocale);
    environment.insert(QStringLiteral("LC_ALL"), kLocale);
    environment.insert(QStringLiteral("HOME"), work.path());

    // The manual page's range.csv (its step written as in this locale), and the totals of
    // --plans, whose figures have three decimals.
    QFile log(dir.filePath(QStringLiteral("april.csv")));
    log.open(QIODevice::WriteOnly);
    log.write(
        "分,距離,時間帯,日付\n3,市内,平日昼間,2000-04-03\n12.5,30～60km,深夜,2000-04-05\n"
        "1.6,1,0,2000-04-06\n8,隣接～20km,土日夜間,2000-04-08\n4.5,170km～,平日昼間,2000-04-10\n");
    // Closing flushes the buffered records, which telvana-calc must find in the file when it
    // starts.
    log.close();
    // Each name is also the CSV's file name. One run asks for --bom and the other does not, so the
    // same import options are tried on both forms.
    const std::vector<std::pair<QString, QStringList>> csvs = {
        {QStringLiteral("range.csv"),
         {QStringLiteral("--range"), QStringLiteral("0:10:0,5"), QStringLiteral("--distance"),
          QStringLiteral("隣接～20km"), QStringLiteral("--csv"), QStringLiteral("--bom")}},
        {QStringLiteral("plans.csv"),
         {QStringLiteral("--log"), dir.filePath(QStringLiteral("april.csv")),
          QStringLiteral("--plans"), QStringLiteral("--csv")}},
    };
    // A profile of its own, given as a file URL, keeps the run apart from the user's settings and
    // from a LibreOffice already open.
    QStringList convert = {
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--infilter=") + filter,
        QStringLiteral("--convert-to"),
        QStringLiteral("fods"),
        QStringLiteral("--outdir"),
        dir.filePath(QStringLiteral("out"))};
    for (const auto& [name, args] : csvs) {
        QProcess calc;
        calc.setProcessEnvironment(environment);
        // Standard output goes straight to the CSV file; standard error stays readable for the
        // failure message.
        calc.setStandardOutputFile(dir.filePath(name));
        calc.start(QStringLiteral(TELVANA_CALC_PATH), args);
        if (!calc.waitForFinished(kTimeoutMs) || calc.exitCode() != 0) {
            fail(QStringLiteral("telvana-calc %1 failed: %2")
                     .arg(args.join(u' '), QString::fromUtf8(calc.readAllStandardError())));
            return 1;
        }
        // Input files follow the options, so one LibreOffice start converts them together.
        convert << dir.filePath(name);
    }

    QProcess libreoffice;
    libreoffice.setProcessEnvironment(environment);
    libreoffice.setProcessChannelMode(QProcess::MergedChannels);
    libreoffice.start(office, convert);
    const bool finished = libreoffice.waitForFinished(kTimeoutMs);
    const QString said = QString::fromUtf8(libreoffice.readAll());
    if (!finished || libreoffice.exitCode() != 0) {
        fail(QStringLiteral("libreoffice %1 failed: %2").arg(convert.join(u' '), said));
        return 1;
    }

    for (const auto& csv : csvs) {
        const QString& name = csv.first;
        const QString fods =
            dir.filePath(QStringLiteral("out/") +
                         QString(name).replace(QStringLiteral(".csv"), QStringLiteral(".fods")));
        const QByteArray converted = read_file(fods);
        // A zero exit status does not prove that a file was written. The other file is still
        // checked.
        if (converted.isEmpty()) {
            fail(QStringLiteral("LibreOffice made no %1: %2").arg(fods, said));
            continue;
        }
        const Rows rows = parse_csv(QString::fromUtf8(read_file(dir.filePath(name))));
        compare(name, rows, read_fods(converted));
        std::printf("%s: %zu rows compared\n", qPrintable(name), rows.size());
    }
    return failures == 0 ? 0 : 1;
}
