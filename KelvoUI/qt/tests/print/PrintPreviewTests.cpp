// The preview picture and where it is shown, and the toolbar's steps and disabled buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <limits>
#include <memory>
#include <tuple>

#include "KelvoUI/qt/controls/KelvoIconButton.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/print/PrintPreviewToolbar.hpp"
#include "KelvoUI/qt/print/PrintPreviewView.hpp"
#include "KelvoUI/qt/tests/print/PrintTestInhalt.hpp"

namespace kelvo_print_preview_tests {

using namespace kelvo::ui;
using kelvo::ui::test::PrintTestInhalt;

namespace {

// Makes a printable of the given number of equal upright A4 pages, measured in points.
std::shared_ptr<PrintTestInhalt> pptA4Seiten(int anzahl) {
    return std::make_shared<PrintTestInhalt>(
        std::vector<QSizeF>(static_cast<size_t>(anzahl), QSizeF(595, 842)));
}

// A label without a picture gives the invalid default QSize, which equals no real picture size, so
// a missing picture fails the comparison instead of passing as some small one.
QSize pptPixmapGroesse(const QLabel* label) {
    return label->pixmap().isNull() ? QSize() : label->pixmap().size();
}

} // namespace

TEST(PrintPreviewView, PictureSizeForAreaAndZoom) {
    auto inhalt = pptA4Seiten(1);
    const KelvoPrintSettings a4 = KelvoPrintSettings::standard();
    // Each row is area, zoom and expected pixels. The first area holds the page at exactly 595 x
    // 842, and the zoom scales that with rounding: at 25 percent 148.75 x 210.5 becomes 149 x 211.
    // An area too small for the sheet still gives one pixel, not an empty picture. Zoom 0 gives
    // the same size as 1 percent would: 5.95 x 8.42 becomes 6 x 8.
    const std::array<std::tuple<QSizeF, std::int64_t, QSize>, 5> faelle{{
        {QSizeF(616, 858), 100, QSize(595, 842)},
        {QSizeF(616, 858), 200, QSize(1190, 1684)},
        {QSizeF(616, 858), 25, QSize(149, 211)},
        {QSizeF(10, 10), 100, QSize(1, 1)},
        {QSizeF(616, 858), 0, QSize(6, 8)},
    }};
    for (const auto& [bereich, zoom, pixel] : faelle) {
        const auto bild = PrintPreviewView::renderPreview(*inhalt, a4, 0, zoom, bereich);
        // Must be an ASSERT, since the next lines dereference the optional.
        ASSERT_TRUE(bild.has_value());
        EXPECT_EQ(bild->size(), pixel) << bereich.width() << " x " << bereich.height() << " at " << zoom;
        EXPECT_EQ(bild->devicePixelRatio(), 1.0);
    }
    // The page is drawn under the paper appearance, as printed: white sheet, black and grey halves.
    const auto bild = PrintPreviewView::renderPreview(*inhalt, a4, 0, 100, QSizeF(616, 858));
    // The content appends to its lists on each draw, so back() belongs to the render just above
    // and not to one from the table.
    EXPECT_EQ(inhalt->erscheinungen.back(), AppearanceName::aqua);
    // Row 421 is half of 842. Column 10 lies in the left half and column 590 in the right one, as
    // the halves meet at 297.5.
    EXPECT_EQ(bild->pixelColor(10, 421), QColor(Qt::black));
    EXPECT_EQ(bild->pixelColor(590, 421), QColor(128, 128, 128));
}

TEST(PrintPreviewView, PageIndexIsClampedAndEmptyContentShowsTheText) {
    // The widths 100, 200 and 300 identify the pages, so the rectangle handed to draw can be
    // checked against the index: page 2 must get 100 * (2 + 1) = 300.
    auto drei = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>{{100, 100}, {200, 100}, {300, 100}});
    const KelvoPrintSettings a4 = KelvoPrintSettings::standard();
    // Pairs of requested and drawn page: 9 falls back to the last page, 2, and -1 to the first,
    // while 1 is in range and stays.
    for (const auto& [index, seite] :
         std::array<std::pair<std::int64_t, std::int64_t>, 3>{{{9, 2}, {-1, 0}, {1, 1}}}) {
        ASSERT_TRUE(PrintPreviewView::renderPreview(*drei, a4, index, 100, QSizeF(400, 500)));
        EXPECT_EQ(drei->gezeichnet.back(), seite) << index;
        EXPECT_EQ(drei->rechtecke.back().width(), 100.0 * static_cast<double>(seite + 1));
    }
    // Three contents that cannot be scaled to a sheet: no page at all, a page of height zero and
    // one of infinite height. Each must give no picture and show the hint in the view, without a
    // division by zero or an endless size getting through.
    auto leer = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>{});
    auto flach = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>{{500, 0}});
    auto endlos = std::make_shared<PrintTestInhalt>(
        std::vector<QSizeF>{{500, std::numeric_limits<double>::infinity()}});
    for (const auto& inhalt : {leer, flach, endlos}) {
        EXPECT_FALSE(PrintPreviewView::renderPreview(*inhalt, a4, 0, 100, QSizeF(400, 500)));
        PrintPreviewView ansicht(inhalt, a4, 0, 100);
        ansicht.resize(400, 500);
        ansicht.show();
        // Lets the pending show, resize and layout events run before visibility is asked for.
        QApplication::processEvents();
        EXPECT_TRUE(ansicht.hinweis()->isVisible());
        EXPECT_EQ(ansicht.hinweis()->text().toStdString(), "No preview available");
        EXPECT_FALSE(ansicht.mittigesBild()->isVisible());
    }
}

TEST(PrintPreviewView, CentredUpToFullSizeThenInAScrollArea) {
    PrintPreviewView ansicht(pptA4Seiten(1), KelvoPrintSettings::standard(), 0, 100);
    // The same area as in the size table, so the centred picture has to be 595 x 842 here too.
    ansicht.resize(616, 858);
    ansicht.show();
    QApplication::processEvents();
    EXPECT_TRUE(ansicht.mittigesBild()->isVisible());
    EXPECT_FALSE(ansicht.rollbereich()->isVisible());
    EXPECT_EQ(pptPixmapGroesse(ansicht.mittigesBild()), QSize(595, 842));

    // Doubling gives 1190 x 1684, larger than the 616 x 858 view both ways. The view has to swap
    // the centred label for the scroll area, and both scroll bars need a range above zero to reach
    // the hidden parts.
    ansicht.setZoomPercent(200);
    QApplication::processEvents();
    EXPECT_TRUE(ansicht.rollbereich()->isVisible());
    EXPECT_FALSE(ansicht.mittigesBild()->isVisible());
    EXPECT_EQ(pptPixmapGroesse(ansicht.rollendesBild()), QSize(1190, 1684));
    EXPECT_GT(ansicht.rollbereich()->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(ansicht.rollbereich()->horizontalScrollBar()->maximum(), 0);

    // Landscape paper: the sheet is wider than high, and a page of its proportions fills it.
    KelvoPrintSettings quer = KelvoPrintSettings::standard();
    quer.orientation = KelvoPageOrientation::landscape;
    // The page is 1684 x 1190, A4 landscape at twice its size in points. With matching proportions
    // no white strip remains, so pixels just inside two opposite corners already show the black
    // and the grey half.
    auto querSeite = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>{{1684, 1190}});
    const auto bild = PrintPreviewView::renderPreview(*querSeite, quer, 0, 100, QSizeF(616, 858));
    ASSERT_TRUE(bild.has_value());
    EXPECT_GT(bild->width(), bild->height());
    EXPECT_EQ(bild->pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(bild->pixelColor(bild->width() - 2, bild->height() - 2), QColor(128, 128, 128));
}

TEST(PrintPreviewToolbar, ButtonsDisableWhereAStepChangesNothing) {
    KelvoPrintJob job(KelvoPrintSettings::standard());
    // The toolbar starts with one page at 100 percent: neither paging button has anywhere to go
    // and reset has nothing to undo, while zooming out is still possible.
    PrintPreviewToolbar leiste(job, 0);
    EXPECT_EQ(leiste.pageCount(), 1);
    EXPECT_EQ(leiste.seitenText()->text().toStdString(), "Page 1 of 1");
    EXPECT_EQ(leiste.zoomText()->text().toStdString(), "100 %");
    EXPECT_FALSE(leiste.vorige()->isEnabled());
    EXPECT_FALSE(leiste.naechste()->isEnabled());
    EXPECT_FALSE(leiste.zuruecksetzen()->isEnabled());
    EXPECT_TRUE(leiste.kleiner()->isEnabled());
    EXPECT_EQ(leiste.vorige()->accessibleName().toStdString(), "Previous page");

    std::vector<KelvoPrintJob> gemeldet;
    QObject::connect(&leiste, &PrintPreviewToolbar::jobChanged,
                     [&](const KelvoPrintJob& j) { gemeldet.push_back(j); });
    // Setting the count reports no job: after the two clicks below, exactly two have been
    // collected. The index counts from zero, so index 2 reads as page 3.
    leiste.setPageCount(3);
    leiste.naechste()->click();
    leiste.naechste()->click();
    ASSERT_EQ(gemeldet.size(), 2u);
    EXPECT_EQ(gemeldet.back().currentPageIndex, 2);
    EXPECT_EQ(leiste.seitenText()->text().toStdString(), "Page 3 of 3");
    EXPECT_FALSE(leiste.naechste()->isEnabled());
    EXPECT_TRUE(leiste.vorige()->isEnabled());

    // Three steps down from 100 arrive at 25, the lower end, where the button turns itself off.
    for (int i = 0; i < 3; ++i)
        leiste.kleiner()->click();
    EXPECT_EQ(leiste.job().zoomPercent, 25);
    EXPECT_FALSE(leiste.kleiner()->isEnabled());
    EXPECT_TRUE(leiste.zuruecksetzen()->isEnabled());
    leiste.zuruecksetzen()->click();
    EXPECT_EQ(leiste.zoomText()->text().toStdString(), "100 %");
    // Twelve clicks are meant to overshoot: once 400 is reached the button is disabled, and
    // click() on a disabled button does nothing, so the surplus clicks cannot push the zoom past
    // the limit.
    for (int i = 0; i < 12; ++i)
        leiste.groesser()->click();
    EXPECT_EQ(leiste.job().zoomPercent, 400);
    EXPECT_FALSE(leiste.groesser()->isEnabled());
    // A disabled button reports nothing.
    const size_t vorher = gemeldet.size();
    leiste.groesser()->click();
    EXPECT_EQ(gemeldet.size(), vorher);
}

} // namespace kelvo_print_preview_tests
