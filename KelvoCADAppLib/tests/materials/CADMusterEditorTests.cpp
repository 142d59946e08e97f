// The cell editor: the tool logic, drags on the surface stored the right way up, the done button, the
// preview as drawn, and its picture in both themes.
#include "KelvoCADAppLib/materials/CADMusterEditorView.hpp"
#include "KelvoCADAppLib/materials/ZellenView.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <type_traits>

namespace muster_editor_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using W = CADMusterEditorLogik::Werkzeug;
namespace DT = kelvo::ui::DesignTokens;

// The tool is always named; only the cell surface starts on a line.
static_assert(!std::is_default_constructible_v<CADMusterEditorLogik>);

TEST(CADMusterEditorLogik, EinZugWirdEinElement) {
    const struct {
        W werkzeug;
        CADPoint von, bis;
        std::optional<CADMuster::Element> erwartet;
    } faelle[] = {
        {W::linie, {20, 30}, {20, 30}, std::nullopt},
        {W::bogen, {20, 30}, {20, 30}, std::nullopt},
        {W::kreis, {20, 30}, {20, 30}, std::nullopt},
        {W::linie, {20, 30}, {20, 50}, CADMuster::Linie{{20, 30}, {20, 50}}},
        {W::bogen, {20, 30}, {20, 50}, CADMuster::Bogen{{20, 30}, 20, 0, 270}},
        {W::kreis, {20, 30}, {20, 50}, CADMuster::Kreis{{20, 30}, 20}},
        {W::kreis, {0, 0}, {3, 4}, CADMuster::Kreis{{0, 0}, 5}},
        // Far apart points whose difference squared underflows to zero make no circle.
        {W::kreis, {0, 0}, {1e-200, 0}, std::nullopt},
        {W::linie, {0, 0}, {1e-200, 0}, CADMuster::Linie{{0, 0}, {1e-200, 0}}},
    };
    for (const auto& f : faelle) {
        const CADMusterEditorLogik logik{f.werkzeug};
        EXPECT_EQ(logik.element(f.von, f.bis), f.erwartet) << rohwert(f.werkzeug);
    }
    EXPECT_EQ(titelSchluessel(W::bogen), "cad.muster.editor.bogen");
}

struct Editor {
    std::vector<CADMuster> fertig;
    int abgebrochen = 0;
    CADMusterEditorView view{CADMuster::erstelle(kelvo::UUID::generate(), "", 100, {}),
                             [this](const CADMuster& m) { fertig.push_back(m); }, [this] { ++abgebrochen; }};
    Editor() {
        view.show();
        QApplication::processEvents();
    }
    // Sent directly: QTest reads the point (0, 0) as the widget's centre.
    void maus(QEvent::Type art, QPoint p) {
        const Qt::MouseButtons gedrueckt = art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(art, QPointF(p), view.zelle()->mapToGlobal(QPointF(p)), Qt::LeftButton, gedrueckt,
                      Qt::NoModifier);
        QApplication::sendEvent(view.zelle(), &e);
    }
    void zug(QPoint von, QPoint bis) {
        maus(QEvent::MouseButtonPress, von);
        maus(QEvent::MouseButtonRelease, bis);
    }
    const std::vector<CADMuster::Element>& elemente() const { return view.muster().elemente; }
};

TEST(CADMusterEditorView, ZugVonObenLinksSpeichertDieZeichnungAufrecht) {
    Editor e;
    ASSERT_EQ(e.view.zelle()->size(), QSize(220, 220));
    EXPECT_FALSE(e.view.fertigKnopf()->isEnabled());
    QTest::mouseClick(e.view.fertigKnopf(), Qt::LeftButton);
    EXPECT_TRUE(e.fertig.empty());

    e.zug({0, 0}, {110, 110});
    ASSERT_EQ(e.elemente().size(), 1u);
    EXPECT_EQ(e.elemente()[0], (CADMuster::Element{CADMuster::Linie{{0, 100}, {50, 50}}}));
    EXPECT_TRUE(e.view.fertigKnopf()->isEnabled());

    // A click without movement adds nothing with any tool.
    for (const W w : CADMusterEditorLogik::alleWerkzeuge) {
        QTest::mouseClick(e.view.werkzeugKnopf(w), Qt::LeftButton);
        e.zug({40, 40}, {40, 40});
    }
    EXPECT_EQ(e.elemente().size(), 1u);

    // Beyond the right edge: coordinates past the cell, used as they are.
    QTest::mouseClick(e.view.werkzeugKnopf(W::linie), Qt::LeftButton);
    e.zug({22, 22}, {330, 22});
    ASSERT_EQ(e.elemente().size(), 2u);
    EXPECT_EQ(e.elemente()[1], (CADMuster::Element{CADMuster::Linie{{10, 90}, {150, 90}}}));

    // A release without a press does nothing.
    e.maus(QEvent::MouseButtonRelease, {50, 50});
    EXPECT_EQ(e.elemente().size(), 2u);

    QTest::mouseClick(e.view.fertigKnopf(), Qt::LeftButton);
    ASSERT_EQ(e.fertig.size(), 1u);
    EXPECT_EQ(e.fertig[0], e.view.muster());
    EXPECT_EQ(e.fertig[0].name, "");
    EXPECT_EQ(e.fertig[0].zellenGroesseMm, 100);
    QTest::mouseClick(e.view.abbrechenKnopf(), Qt::LeftButton);
    EXPECT_EQ(e.abgebrochen, 1);
}

TEST(CADMusterEditorView, WerkzeugwechselWirktAufDenNaechstenZug) {
    Editor e;
    QTest::mouseClick(e.view.werkzeugKnopf(W::bogen), Qt::LeftButton);
    EXPECT_EQ(e.view.werkzeug(), W::bogen);
    // Cell point (20, 30) is (44, 154) on the surface; (20, 50) is (44, 110).
    e.zug({44, 154}, {44, 110});
    QTest::mouseClick(e.view.werkzeugKnopf(W::kreis), Qt::LeftButton);
    e.zug({44, 154}, {44, 110});
    ASSERT_EQ(e.elemente().size(), 2u);
    EXPECT_EQ(e.elemente()[0], (CADMuster::Element{CADMuster::Bogen{{20, 30}, 20, 0, 270}}));
    EXPECT_EQ(e.elemente()[1], (CADMuster::Element{CADMuster::Kreis{{20, 30}, 20}}));
}

// A stroke drawn near the top of the surface shows near the top of every repetition in the preview.
TEST(CADMusterEditorView, VorschauZeigtDieZeichnungWieGezeichnet) {
    Editor e;
    EXPECT_EQ(e.view.vorschauBild().size(), QSize(120, 120));
    // Surface y 11 is cell y 95; 400 mm over 120 pixels puts it 1.5 pixels below each 30-pixel cell's top.
    e.zug({0, 11}, {220, 11});
    const QImage& b = e.view.vorschauBild();
    for (int zelle = 0; zelle < 4; ++zelle) {
        const int oben = 30 * zelle;
        EXPECT_LT(std::min(qGray(b.pixel(60, oben + 1)), qGray(b.pixel(60, oben + 2))), 200) << zelle;
        EXPECT_EQ(qGray(b.pixel(60, oben + 28)), 255) << zelle;
    }
    // The preview on screen paints the pattern as it is now, inside its 1-point frame.
    const QImage gemalt = e.view.vorschau()->grab().toImage();
    EXPECT_EQ(gemalt.copy(1, 1, 118, 118), b.convertToFormat(gemalt.format()).copy(1, 1, 118, 118));
}

TEST(CADMusterEditorViewBild, BeideThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-materials"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        Editor e;
        e.zug({20, 200}, {200, 20});
        QTest::mouseClick(e.view.werkzeugKnopf(W::kreis), Qt::LeftButton);
        e.zug({110, 110}, {110, 60});
        e.view.resize(420, 380);
        const QImage bild =
            kelvo::ui::test::themenBild(e.view, ordner, QStringLiteral("cell-editor"), *thema);
        ASSERT_EQ(bild.size(), QSize(420, 380));
        const QPoint vorschau = e.view.vorschau()->mapTo(&e.view, QPoint(0, 0));
        // The preview's white ground, the current tool in the accent colour.
        EXPECT_EQ(QColor(bild.pixel(vorschau + QPoint(3, 60))), QColor(Qt::white));
        const QColor akzent = kelvo::ui::qColor(DT::Color::accent(*thema));
        EXPECT_EQ(e.view.werkzeugKnopf(W::kreis)->palette().color(QPalette::Button), akzent);
        EXPECT_NE(e.view.werkzeugKnopf(W::linie)->palette().color(QPalette::Button), akzent);
        EXPECT_TRUE(e.view.fertigKnopf()->isEnabled());
    }
}

} // namespace muster_editor_tests
