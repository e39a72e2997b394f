#include "chart/style.h"

#include "engine/bands.h"
#include "platform/fonts.h"

#include <QFontInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace telvana::chart {

namespace {

struct LineStyle {
    QColor colour;
    std::vector<double> dashes;
    double tint; // of the strip's fill: how much of the colour is mixed with white
};

// The tints keep every two carriers' strip fills apart (CIE76 ΔE 18 or more); the blues most of
// all, DDI's lighter and 東京電話's darker.
const std::array<LineStyle, kCarriers>& line_styles() {
    static const std::array<LineStyle, kCarriers> styles = {{
        {QColor(0x00, 0x00, 0x00), {}, 0.32},           // 21:1
        {QColor(0xAD, 0x73, 0x00), {5, 2.5}, 0.32},     // orange, 4.0:1
        {QColor(0x3A, 0x8F, 0xC9), {1, 1.8}, 0.2},      // sky blue, 3.5:1
        {QColor(0x00, 0x9B, 0x71), {6, 2, 1, 2}, 0.32}, // bluish green, 3.5:1
        {QColor(0x00, 0x72, 0xB2), {10, 3}, 0.55},      // blue, 5.2:1
        {QColor(0xB8, 0x54, 0x8E), {2.2, 1.2}, 0.32},   // reddish purple, 4.5:1; short dashes
    }};                                                 // that still show on 6-second steps
    return styles;
}

// A colour mixed with white: amount 0 white, 1 the colour.
QColor tint(const QColor& colour, double amount) {
    const auto mix = [amount](int c) {
        return static_cast<int>(std::lround(255 - (255 - c) * amount));
    };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

} // namespace

QFont label_font(double pixels, bool bold) {
    QFont font = pgothic_font(9, bold);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    QStringList families = font.families();
    families.prepend(QFontInfo(font).family());
    families.removeDuplicates();
    font.setFamilies(families);
    return font;
}

QString svg_font_families() {
    return QStringLiteral("IPAPGothic, 'IPA Pゴシック', 'Noto Sans CJK JP', 'Noto Sans JP', "
                          "'Source Han Sans JP', 'Hiragino Sans', 'Hiragino Kaku Gothic ProN', "
                          "'Yu Gothic', Meiryo, 'MS PGothic', sans-serif");
}

QColor line_colour(std::size_t comp) { return line_styles()[comp].colour; }

std::vector<double> line_dashes(std::size_t comp) { return line_styles()[comp].dashes; }

QColor strip_fill(std::size_t comp) { return tint(line_colour(comp), line_styles()[comp].tint); }

} // namespace telvana::chart
