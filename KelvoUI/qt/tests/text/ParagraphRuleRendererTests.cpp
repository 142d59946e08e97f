#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/design/TextFlowAttributedText.hpp"
#include "KelvoUI/qt/text/ParagraphRuleRenderer.hpp"
#include "KelvoUI/qt/text/TextFlowChainLayout.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/text/TextFlow.hpp"
#include "KelvoUI/text/tests/LeereStile.hpp"

namespace paragraph_rule_renderer_tests {

using namespace kelvo::ui;
using kelvo::UUID;
using P = ParagraphRule::Position;

namespace {

const QRgb weiss = qRgb(255, 255, 255);

// The default colour is red 208, green 32, blue 32, well inside the limits of Bild::rot, so rules
// count as red unless a test passes another colour.
ParagraphRule regel(P lage, double breite, double abstand, std::string farbe = "#D02020") {
    return ParagraphRule(UUID::generate(), lage, ParagraphRule::StrokeStyle::solid, breite, std::move(farbe),
                         1, 0, 0, abstand);
}

ParagraphStyle stil(std::vector<ParagraphRule> regeln) {
    ParagraphStyle p = kelvo::ui::test::schlichterAbsatzStil(kelvo::UUID{}, "", "", 0);
    p.id = UUID::generate();
    p.name = "Body";
    p.fontFamily = "DejaVu Sans";
    p.fontSize = 10;
    // A fixed line height makes the expected rows independent of the font's own metrics: line n
    // ends at 20 × n.
    p.lineHeight = 20;
    p.rules = std::move(regeln);
    return p;
}

// The text of one flow drawn with its rules into a white picture, the container at (10, 50).
struct Bild {
    QImage bild{400, 300, QImage::Format_RGB32};
    // The chain is built from the text, and the text from the flow, so the constructor fills them
    // in this order. The flow also supplies the paragraph styles when drawing.
    TextFlow flow{{}, {}, {}};
    AttributedText text;
    std::unique_ptr<TextFlowChainLayout> kette;

    Bild(const std::string& inhalt, const ParagraphStyle& p,
         std::vector<QSizeF> groessen = {QSizeF(120, 200)}) {
        flow = TextFlow::plain(inhalt, p);
        text = TextFlowAttributedText::make(flow, "#000000");
        zeichnen(groessen);
    }
    // Starts from white with a new layout, so a test may change text after construction and call
    // this again without leftovers of the first drawing.
    void zeichnen(std::vector<QSizeF> groessen) {
        bild.fill(weiss);
        kette = std::make_unique<TextFlowChainLayout>(text, std::move(groessen));
        QPainter maler(&bild);
        maler.translate(10, 50);
        ParagraphRuleRenderer::drawRules(text, *kette, 0, flow.paragraphStyles, maler);
    }
    bool rot(int x, int y) const {
        const QColor c = bild.pixelColor(x, y);
        return c.red() > 150 && c.green() < 100 && c.blue() < 100;
    }
    // Counts the red pixels of one column over the full height, which also reveals a rule drawn
    // where none is expected.
    int roteZeilen(int x) const {
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            n += rot(x, y) ? 1 : 0;
        return n;
    }
};

// Breaks into three lines at a width of 120. The tests assert that count first, because their
// expected rows depend on it.
const std::string dreiZeilen = "Eine Zeile, noch eine Zeile und eine dritte Zeile dazu.";

} // namespace

TEST(ParagraphRuleRendererTest, RulesSitAboveTheFirstAndBelowTheLastLine) {
    const Bild b(dreiZeilen, stil({regel(P::above, 2, 3), regel(P::below, 1, 0)}));
    const auto zeilen = b.kette->lineFragments(b.kette->glyphRange(0));
    ASSERT_EQ(zeilen.size(), 3u);
    ASSERT_EQ(zeilen[0].usedRect.top(), 0);
    ASSERT_EQ(zeilen[2].usedRect.bottom(), 60);
    // Layout coordinates start at the container, picture coordinates at the corner, hence the 10.
    // The middle of the used width surely lies under both rules.
    const int x = 10 + static_cast<int>(zeilen[0].usedRect.center().x());
    // Above: centred at 50 − 3 − 1, covering 45 to 47; below: centred at 110.5.
    EXPECT_TRUE(b.rot(x, 45) && b.rot(x, 46));
    EXPECT_FALSE(b.rot(x, 44) || b.rot(x, 47));
    EXPECT_TRUE(b.rot(x, 110));
    // Two rows from the upper rule and one from the lower.
    EXPECT_EQ(b.roteZeilen(x), 3); // nothing at the middle line
    // The rule follows the used part of the line, not the container.
    const int ende = 10 + static_cast<int>(std::ceil(zeilen[0].usedRect.right()));
    EXPECT_FALSE(b.rot(ende + 1, 46));
    EXPECT_FALSE(b.rot(9, 46));
    EXPECT_TRUE(b.rot(10, 46));
}

TEST(ParagraphRuleRendererTest, DashesCountInPointsFromTheStart) {
    ParagraphRule gestrichelt = regel(P::above, 2, 0);
    gestrichelt.strokeStyle = ParagraphRule::StrokeStyle::dashed;
    ParagraphRule gepunktet = regel(P::below, 2, 0);
    gepunktet.strokeStyle = ParagraphRule::StrokeStyle::dotted;
    const Bild b("Eine Zeile mit Text", stil({gestrichelt, gepunktet}));
    // Dashed: on 10–18, off 18–22, on 22–30; dotted: on 10–12, off 12–16, on 16–18.
    EXPECT_TRUE(b.rot(14, 49) && b.rot(25, 49));
    EXPECT_FALSE(b.rot(20, 49) || b.rot(31, 49));
    EXPECT_TRUE(b.rot(11, 71) && b.rot(17, 71));
    EXPECT_FALSE(b.rot(14, 71) || b.rot(20, 71));
}

TEST(ParagraphRuleRendererTest, StyleIDsSkipsAndThePainterState) {
    // An unreadable colour skips its rule only; a zero width reaches the painter as it is, its thinnest
    // line (one row here).
    const Bild b("Eine Zeile",
                 stil({regel(P::above, 2, 0, "kein"), regel(P::above, 0, 10), regel(P::below, 2, 0)}));
    // One row from the zero-width rule and two from the rule below; the rule with the unreadable
    // colour adds none.
    EXPECT_EQ(b.roteZeilen(12), 3);

    // The id counts at the first character only, in either case.
    ParagraphStyle s = stil({regel(P::above, 2, 0)});
    Bild c("ab\ncd", s);
    // Only "a" loses its id while "b" keeps it, so the first paragraph draws no rule. Character 3
    // is the "c" that opens the second paragraph, and its lowercase id must still find the style.
    c.text.modifyAttributes(0, 1, [](TextAttributes& a) { a.paragraphStyleID.reset(); });
    c.text.modifyAttributes(3, 4, [&](TextAttributes& a) { a.paragraphStyleID = s.id.lowercaseString(); });
    c.zeichnen({QSizeF(150, 200)});
    EXPECT_FALSE(c.rot(12, 49));
    // The second line starts at 50 + 20 = 70, so its rule covers rows 68 and 69.
    EXPECT_TRUE(c.rot(12, 69));

    QImage bild(50, 50, QImage::Format_RGB32);
    QPainter maler(&bild);
    QPen stift(Qt::blue, 7, Qt::DashDotLine, Qt::RoundCap);
    maler.setPen(stift);
    maler.setBrush(Qt::green);
    maler.setOpacity(0.5);
    // The caller's painter must come back with the pen, brush, opacity and transform it had. Only
    // that state is checked here, not the picture.
    ParagraphRuleRenderer::drawRules(b.text, *b.kette, 0, b.flow.paragraphStyles, maler);
    EXPECT_EQ(maler.pen(), stift);
    EXPECT_EQ(maler.brush(), QBrush(Qt::green));
    EXPECT_EQ(maler.opacity(), 0.5);
    EXPECT_TRUE(maler.transform().isIdentity());
}

TEST(ParagraphRuleRendererTest, AParagraphOverTwoContainersTakesEachRuleFromItsOwnLine) {
    // A height of 40 holds two lines of 20, which pushes the third into the second container.
    Bild b(dreiZeilen, stil({regel(P::above, 2, 0), regel(P::below, 2, 0)}),
           {QSizeF(120, 40), QSizeF(120, 100)});
    // The range reaches far past the end of the text and still yields just the three existing
    // lines.
    const auto zeilen = b.kette->lineFragments(b.kette->glyphRange(TextRange{0, 10000}));
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].container, 0);
    EXPECT_EQ(zeilen[2].container, 1);
    EXPECT_EQ(zeilen[2].usedRect.top(), 0); // first line of the second container
    // Both drawn into the one painter at their container's coordinates: above at 48–50, below at 70–72.
    EXPECT_TRUE(b.rot(12, 48) && b.rot(12, 49));
    // The last line ends at 20 in its own container, so its rule starts at 50 + 20 = 70 and not at
    // 110 as in a single container.
    EXPECT_TRUE(b.rot(12, 70) && b.rot(12, 71));
}

TEST(ParagraphRuleRendererTest, PictureOfAFlowWithRulesInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/text"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const DesignTokens::Theme* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        ParagraphRule gestrichelt = regel(P::below, 1.5, 4, "#3A7BD5");
        gestrichelt.strokeStyle = ParagraphRule::StrokeStyle::dashed;
        ParagraphStyle titel = stil({regel(P::above, 3, 4, "#D08020"), gestrichelt});
        titel.fontSize = 16;
        titel.lineHeight = 24;
        // The dashed rule lies from 4 to 5.5 below the heading, so the gap of 12 keeps it clear of
        // the next paragraph.
        titel.spaceAfter = 12; // rules take no room of their own
        ParagraphStyle absatz = stil({regel(P::below, 1, 6, "0x808080")});
        absatz.leftIndent = 12;
        absatz.firstLineIndent = 12;
        TextFlow flow({}, {}, {});
        // The line feed at the end closes the heading's paragraph; the text appended next starts
        // its own with the other style.
        flow.append({UUID::generate(), "Grundriss Erdgeschoss\n", titel.id, std::nullopt, std::nullopt},
                    titel, std::nullopt);
        flow.append({UUID::generate(),
                     "Wände, Türen und Fenster des Erdgeschosses mit ihren Maßen und Höhen.", absatz.id,
                     std::nullopt, std::nullopt},
                    absatz, std::nullopt);
        const AttributedText text = TextFlowAttributedText::make(flow, textFlowHexString(theme->textPrimary));
        const TextFlowChainLayout kette(text, {QSizeF(260, 200)});
        QImage bild(300, 160, QImage::Format_RGB32);
        bild.fill(qColor(theme->backgroundPrimary));
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.translate(20, 20);
        kette.draw(maler, 0);
        ParagraphRuleRenderer::drawRules(text, kette, 0, flow.paragraphStyles, maler);
        // The painter is finished before the image is saved and read.
        maler.end();
        const QString datei =
            ordner.filePath("rules-" + QString::fromStdString(theme->name).toLower() + ".png");
        EXPECT_TRUE(bild.save(datei)) << datei.toStdString();
        // Text was drawn: some pixel near the text colour.
        const QColor vorne = qColor(theme->textPrimary);
        bool gefunden = false;
        for (int y = 20; y < 60 && !gefunden; ++y)
            for (int x = 20; x < 200 && !gefunden; ++x)
                gefunden = std::abs(bild.pixelColor(x, y).lightness() - vorne.lightness()) < 30;
        EXPECT_TRUE(gefunden) << theme->name;
    }
}

} // namespace paragraph_rule_renderer_tests
