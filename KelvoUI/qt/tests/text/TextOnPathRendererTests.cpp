#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <utility>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/text/TextOnPathRenderer.hpp"
#include "KelvoUI/qt/text/TextStyleQt.hpp"

namespace text_on_path_renderer_tests {

using namespace kelvo::ui;

// Drawing names the direction of the painter's y axis on every call.
template <typename... A> constexpr bool zeichnetMit = requires(A&&... a) {
    TextOnPathRenderer::draw(std::forward<A>(a)...);
};
static_assert(!zeichnetMit<const QString&, const QFont&, const QPainterPath&, const TextOnPathOptions&,
                           QPainter&, const QColor&>);
static_assert(zeichnetMit<const QString&, const QFont&, const QPainterPath&, const TextOnPathOptions&,
                          QPainter&, const QColor&, bool>);

namespace {

TextStyle stil(std::string familie, double gewicht) {
    return TextStyle(std::move(familie), 14, gewicht, std::nullopt, false, std::nullopt,
                     TextAlignment::leading, {}, {}, std::nullopt);
}

QPainterPath bogen() {
    QPainterPath p;
    p.moveTo(40, 130);
    p.cubicTo(120, -10, 360, -10, 440, 130);
    return p;
}

} // namespace

TEST(TextStyleQtTest, FontTakesFamilySizeWeightItalicAndStretch) {
    auto s = stil("Inter", 700);
    s.italic = true;
    s.fontWidth = 80;
    s.variableAxes = {{"opsz", 24}};
    const QFont f = qFont(s);
    EXPECT_EQ(f.family(), QStringLiteral("Inter"));
    // The size is in window units, as frames and indents are: 14 units high, whatever Qt calls a point.
    EXPECT_EQ(QFontInfo(f).pixelSize(), 14);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_TRUE(f.italic());
    EXPECT_EQ(f.stretch(), 80);

    const std::pair<double, int> gewichte[] = {{149.9, 100}, {150, 200}, {449, 400},
                                               {849.9, 800}, {850, 900}, {std::nan(""), 900}};
    for (const auto& [gewicht, qt] : gewichte)
        EXPECT_EQ(qFont(stil("Inter", gewicht)).weight(), qt) << gewicht;

    // No family: the system font, with the style's size and weight and nothing else.
    auto ohneFamilie = stil("", 300);
    ohneFamilie.italic = true;
    ohneFamilie.fontWidth = 80;
    const QFont system = qFont(ohneFamilie);
    const QFont systemFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    EXPECT_EQ(system.family(), systemFont.family());
    EXPECT_EQ(system.weight(), QFont::Light);
    EXPECT_EQ(QFontInfo(system).pixelSize(), 14);
    EXPECT_EQ(system.italic(), systemFont.italic());
    EXPECT_EQ(system.stretch(), systemFont.stretch());
    // A size Qt would refuse leaves the default size.
    auto null = stil("Inter", 400);
    null.fontSize = 0;
    EXPECT_GT(qFont(null).pointSizeF(), 0);
}

TEST(TextStyleQtTest, AlignmentsAndTabStopsBecomeQtValues) {
    EXPECT_EQ(qAlignment(TextAlignment::leading), Qt::AlignLeft);
    EXPECT_EQ(qAlignment(TextAlignment::center), Qt::AlignHCenter);
    EXPECT_EQ(qAlignment(TextAlignment::trailing), Qt::AlignRight);
    EXPECT_EQ(qAlignment(TextAlignment::justified), Qt::AlignJustify);

    using A = TabStop::Alignment;
    const std::tuple<A, QTextOption::TabType, QChar> faelle[] = {
        {A::left, QTextOption::LeftTab, QChar()},
        {A::right, QTextOption::RightTab, QChar()},
        {A::center, QTextOption::CenterTab, QChar()},
        {A::decimal, QTextOption::DelimiterTab, QChar('.')},
        {A::comma, QTextOption::DelimiterTab, QChar(',')},
        {A::custom, QTextOption::LeftTab, QChar()},
    };
    for (const auto& [ausrichtung, typ, trenner] : faelle) {
        const QTextOption::Tab tab = qTab(TabStop{kelvo::UUID{}, 100, ausrichtung, ".", 10});
        EXPECT_EQ(tab.position, 100);
        EXPECT_EQ(tab.type, typ) << rawValue(ausrichtung);
        EXPECT_EQ(tab.delimiter, trenner) << rawValue(ausrichtung);
    }
}

TEST(TextOnPathRendererTest, ReadsQtPathsAndMeasuresInk) {
    QPainterPath rechteck;
    rechteck.addRect(0, 0, 40, 20);
    EXPECT_EQ(TextOnPathLayout::pathSegments(TextOnPathRenderer::pfadElemente(rechteck)).size(), 4u);
    QPainterPath quad;
    quad.quadTo(10, 20, 20, 0);
    EXPECT_EQ(TextOnPathLayout::pathSegments(TextOnPathRenderer::pfadElemente(quad)).size(), 20u);

    const QFont font = qFont(stil("Inter", 400));
    EXPECT_EQ(TextOnPathRenderer::tintenBreite(QStringLiteral(" "), font), 0);
    const double i = TextOnPathRenderer::tintenBreite(QStringLiteral("i"), font);
    EXPECT_GT(i, 0);
    EXPECT_LT(i, QFontMetricsF(font).horizontalAdvance(QLatin1Char('i')));

    QPainterPath linie;
    linie.lineTo(500, 0);
    // "e" + combining acute is one character; the space adds no distance.
    const auto glyphen =
        TextOnPathRenderer::glyphs(QStringLiteral("ae\u0301 b"), font, linie,
                                   TextOnPathOptions(0, TextOnPathAlignment::start, TextOnPathSide::onPath));
    ASSERT_EQ(glyphen.size(), 4u);
    EXPECT_EQ(glyphen[1].character, "e\u0301");
    EXPECT_EQ(glyphen[3].position, glyphen[2].position);
    EXPECT_GT(glyphen[1].position.x, glyphen[0].position.x);
}

TEST(TextOnPathRendererTest, DrawingLeavesThePainterAsItWas) {
    QImage bild(480, 240, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.translate(3, 4);
    maler.setPen(QPen(Qt::red, 2));
    maler.setBrush(Qt::green);
    const QTransform vorher = maler.transform();
    const QFont schriftVorher = maler.font();
    TextOnPathRenderer::draw(QStringLiteral("Kelvo"), qFont(stil("Inter", 600)), bogen(),
                             TextOnPathOptions(0.1, TextOnPathAlignment::start, TextOnPathSide::above), maler,
                             Qt::black, true);
    EXPECT_EQ(maler.transform(), vorher);
    EXPECT_EQ(maler.pen(), QPen(Qt::red, 2));
    EXPECT_EQ(maler.brush(), QBrush(Qt::green));
    EXPECT_EQ(maler.font(), schriftVorher);
    maler.end();
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128;
    EXPECT_GT(dunkel, 20);
}

// Text on an arc above, on and below the path (one arc each), in both themes, for review. Widths are ink
// widths, so spaces take no room and letters sit close.
TEST(TextOnPathRendererTest, WritesArcPictures) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/text"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    const auto qfarbe = [](const DesignTokens::KelvoColor& c) {
        return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha);
    };
    for (const auto* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        QImage bild(480, 470, QImage::Format_ARGB32);
        bild.fill(qfarbe(theme->backgroundPrimary));
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        auto s = stil("Inter", 600);
        s.fontSize = 16;
        const std::tuple<TextOnPathSide, TextOnPathAlignment, double, const char*> zeilen[] = {
            {TextOnPathSide::above, TextOnPathAlignment::center, 0, "Grundriss-Erdgeschoss"},
            {TextOnPathSide::onPath, TextOnPathAlignment::start, 0.25, "Ansicht-Nord"},
            {TextOnPathSide::below, TextOnPathAlignment::end, 0, "Maßstab-1:100"},
        };
        for (const auto& [seite, ausrichtung, start, text] : zeilen) {
            maler.strokePath(bogen(), QPen(qfarbe(theme->separator), 1));
            TextOnPathRenderer::draw(QString::fromUtf8(text), qFont(s), bogen(),
                                     TextOnPathOptions(start, ausrichtung, seite), maler,
                                     qfarbe(theme->textPrimary), false);
            maler.translate(0, 125);
        }
        maler.end();
        const QString datei =
            ordner.filePath(QStringLiteral("text-auf-bogen-%1.png").arg(QString::fromStdString(theme->name)));
        ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
    }
}

} // namespace text_on_path_renderer_tests
