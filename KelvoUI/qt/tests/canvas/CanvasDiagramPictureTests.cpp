// One picture of the canvas helpers together, for reviewers: a soft-brush painting, a laid-out graph
// with orthogonal connectors, and shaded 3D bars painted far to near.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "KelvoUI/qt/canvas/ConnectorRouter.hpp"
#include "KelvoUI/qt/canvas/Projection3D.hpp"
#include "KelvoUI/qt/canvas/RasterSurface.hpp"

namespace canvas_diagram_picture_tests {

using namespace kelvo;
using namespace kelvo::ui;

namespace {

QColor schattiert(QColor farbe, double shade) {
    return QColor(int(farbe.red() * shade), int(farbe.green() * shade), int(farbe.blue() * shade));
}

} // namespace

TEST(CanvasDiagramPicture, PaintsBrushesGraphAndBars) {
    QImage bild(600, 300, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);

    // Left: soft and hard strokes, one erased across.
    RasterSurface flaeche(180, 180);
    flaeche.stroke({20, 30}, {160, 150}, 18, 0, 0.9, {200, 60, 40, 255}, RasterPaintMode::paint);
    flaeche.stroke({20, 150}, {160, 30}, 10, 1, 0.6, {30, 90, 200, 255}, RasterPaintMode::paint);
    flaeche.stroke({0, 90}, {180, 90}, 6, 0.5, 1, {0, 0, 0, 0}, RasterPaintMode::erase);
    p.drawImage(10, 60, flaeche.toImage());

    // Middle: A→B, A→C, B→D, C→D laid out top-down and joined.
    std::vector<UUID> ids(4);
    for (uint8_t i = 0; i < 4; ++i)
        ids[i].bytes[15] = i + 1;
    const std::vector<LayoutNode> nodes{
        {ids[0], {80, 30}}, {ids[1], {50, 30}}, {ids[2], {50, 30}}, {ids[3], {80, 30}}};
    const auto lage =
        LayeredLayout::layout(nodes, {{ids[0], ids[1]}, {ids[0], ids[2]}, {ids[1], ids[3]}, {ids[2], ids[3]}},
                              {AutoLayoutDirection::topDown, 40, 30});
    auto box = [&](const LayoutNode& n) {
        const auto at = *lage.position(n.id);
        return ConnectorBox{220 + at.x, 40 + at.y, n.size.width, n.size.height};
    };
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    for (auto [a, b] : std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 3}, {2, 3}})
        p.drawPath(ConnectorRouter::route(box(nodes[a]), box(nodes[b]), ConnectorStyle::orthogonal,
                                          AutoLayoutDirection::topDown)
                       .painterPath());
    for (const auto& n : nodes) {
        const auto b = box(n);
        p.fillRect(QRectF(b.x, b.y, b.width, b.height), QColor(230, 236, 245));
        p.drawRect(QRectF(b.x, b.y, b.width, b.height));
    }

    // Right: four bars, faces filled far to near.
    const QColor basis(70, 140, 90);
    p.setPen(Qt::NoPen);
    const double werte[] = {3, 7, 10, 5};
    for (int i = 0; i < 4; ++i) {
        const auto bar = Cuboid3D::bar(werte[i], 10, 30, 24, 180, {0, 0, 0});
        // y grows downward: stand the bar on a base line at 260.
        const Cuboid3D stehend{{410.0 + i * 45, 260 - bar.size.y, 0}, bar.size};
        for (const auto& face : stehend.faces(Projection3D::isometric, Shading3D::defaultLight)) {
            p.setBrush(schattiert(basis, face.shade));
            p.drawPath(face.path());
        }
    }
    p.end();

    QDir().mkpath(QStringLiteral(KELVO_BINARY_DIR "/pictures/canvas"));
    ASSERT_TRUE(bild.save(QStringLiteral(KELVO_BINARY_DIR "/pictures/canvas/diagram.png")));

    // Soft red at the stroke's start, white where the eraser crossed, the lit front of the tallest bar.
    const QColor rot = bild.pixelColor(30, 90);
    EXPECT_GT(rot.red(), 150);
    EXPECT_LT(rot.green(), 120);
    EXPECT_EQ(bild.pixelColor(100, 150), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(515, 200), schattiert(basis, 0.8911441196105065));
    EXPECT_EQ(bild.pixelColor(285, 55), QColor(230, 236, 245)); // inside the first node box
}

} // namespace canvas_diagram_picture_tests
