/*
 * Paints the paper background, a white rectangle in the page's proportions and the rendered first
 * page, in that order. A document without pages, or a std::exception on the way, gives no image.
 */
#include "KelvoAssetKit/thumbnails/PDFThumbnailRenderer.hpp"

#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"

#include "KelvoPlatform/PDFDokument.hpp"
#include "KelvoUI/design/KelvoPaperAppearance.hpp"

namespace kelvo::assets::PDFThumbnailRenderer {

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale) {
    // Comes before the file is opened; a canvas also means that th is at least 1, so tw / th has
    // no zero divisor.
    auto c = PreviewCanvas::erstelle(size, scale);
    if (!c) return std::nullopt;
    try {
        const platform::PDFDokument dokument = platform::PDFDokument::ausDatei(file);
        if (dokument.seitenAnzahl() < 1) return std::nullopt;
        const platform::PDFDokument::Groesse seite = dokument.seitenGroesse(0);
        const double tw = size.width * scale, th = size.height * scale;
        const double a = seite.breitePt > 0 ? seite.hoehePt / seite.breitePt : 1;
        double dw = tw, dh = tw * a;
        // An A4 page of 595 by 842 points in a 100 by 100 box has a = 1.415, above 1, so the
        // height decides: dh = 100, dw = 70.7, with 14.7 free on each side.
        if (a > tw / th) {
            dh = th;
            dw = th / a;
        }
        const ui::PlattformFarben& farben = ui::KelvoPaperAppearance::farben();
        c->fuelle(farben.textHintergrund);
        const PreviewRect ziel{(tw - dw) / 2, (th - dh) / 2, dw, dh};
        // Pages are paper: what the page leaves unpainted is white.
        c->fuelle(ziel, {1, 1, 1, 1});
        // A page without a width took the ratio 1 above and stays a blank white square; there is
        // no factor to render it by.
        if (seite.breitePt > 0) c->bild(dokument.seiteRendern(0, dw / seite.breitePt), ziel);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return c->rgba();
}

} // namespace kelvo::assets::PDFThumbnailRenderer
