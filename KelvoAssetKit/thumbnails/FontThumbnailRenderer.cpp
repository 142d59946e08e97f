#include "KelvoAssetKit/thumbnails/FontThumbnailRenderer.hpp"

#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"

#include "KelvoUI/design/KelvoPaperAppearance.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace kelvo::assets::FontThumbnailRenderer {

namespace font_thumbnail {

// The library and face of one call; cairo may hold the face in its font caches after the call ends,
// so the font face frees them when cairo lets it go.
struct Gesicht {
    FT_Library bibliothek = nullptr;
    FT_Face face = nullptr;
    ~Gesicht() {
        if (face) FT_Done_Face(face);
        if (bibliothek) FT_Done_FreeType(bibliothek);
    }
};

const cairo_user_data_key_t gesichtSchluessel{};

void freigeben(void* daten) {
    delete static_cast<Gesicht*>(daten);
}

// Scalable, or with a strike FreeType can be set to as cairo sets it: cairo fails to size any other
// face and then loses the scaled font it began.
bool hatGroesse(FT_Face face) {
    if (FT_IS_SCALABLE(face)) return true;
    for (FT_Int i = 0; i < face->num_fixed_sizes; ++i) {
        const FT_Bitmap_Size& s = face->available_sizes[i];
        if (s.x_ppem > 0 && s.y_ppem > 0 && FT_Set_Char_Size(face, s.x_ppem, s.y_ppem, 0, 0) == 0)
            return true;
    }
    return false;
}

// A cairo font face over the file's first face; none when FreeType cannot read it as a font.
cairo_font_face_t* temporaryFont(const std::filesystem::path& file) {
    auto g = std::make_unique<Gesicht>();
    if (FT_Init_FreeType(&g->bibliothek) != 0) return nullptr;
    if (FT_New_Face(g->bibliothek, file.c_str(), 0, &g->face) != 0 || !hatGroesse(g->face)) return nullptr;
    cairo_font_face_t* schrift = cairo_ft_font_face_create_for_ft_face(g->face, 0);
    if (cairo_font_face_status(schrift) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(schrift, &gesichtSchluessel, g.get(), freigeben) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(schrift);
        return nullptr;
    }
    g.release();
    return schrift;
}

} // namespace font_thumbnail

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale) {
    auto c = PreviewCanvas::erstelle(size, scale);
    if (!c) return std::nullopt;
    cairo_font_face_t* schrift = font_thumbnail::temporaryFont(file);
    if (!schrift) return std::nullopt;
    const ui::PlattformFarben& farben = ui::KelvoPaperAppearance::farben();
    c->fuelle(farben.textHintergrund);
    cairo_t* cr = c->cairo();
    cairo_set_font_face(cr, schrift);
    cairo_set_font_size(cr, 32 * scale);
    cairo_font_extents_t zeile{};
    cairo_text_extents_t text{};
    cairo_font_extents(cr, &zeile);
    cairo_text_extents(cr, "Aa", &text);
    // The natural box: the advance across, ascent plus descent high, centred.
    const double x = (c->breite() - text.x_advance) / 2;
    const double y = (c->hoehe() - (zeile.ascent + zeile.descent)) / 2;
    cairo_move_to(cr, x, y + zeile.ascent);
    c->setzeFarbe(farben.primaerText);
    cairo_show_text(cr, "Aa");
    const bool gut = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_set_font_face(cr, nullptr);
    cairo_font_face_destroy(schrift);
    if (!gut) return std::nullopt;
    return c->rgba();
}

} // namespace kelvo::assets::FontThumbnailRenderer
