// Stand-in shapes for the published icon set until its path data is transcribed: a ring as the
// outline and a disc as the fill, both about the grid centre.
#include "KelvoGlyphPathsBau.hpp"

namespace kelvo::ui::KelvoGlyphPaths::detail {

GlyphPath phosphorKontur(KelvoGlyph) {
    GlyphPath p;
    p.moveTo({224, 128});
    p.addArc({128, 128}, 96, 0, 3.141593, false);
    p.addArc({128, 128}, 96, 3.141593, 6.283185, false);
    p.closeSubpath();
    // The inner edge runs the other way, so the non-zero rule leaves it open.
    p.moveTo({208, 128});
    p.addArc({128, 128}, 80, 6.283185, 3.141593, true);
    p.addArc({128, 128}, 80, 3.141593, 0, true);
    p.closeSubpath();
    return p;
}

GlyphPath phosphorFlaeche(KelvoGlyph) {
    GlyphPath p;
    p.moveTo({224, 128});
    p.addArc({128, 128}, 96, 0, 3.141593, false);
    p.addArc({128, 128}, 96, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

} // namespace kelvo::ui::KelvoGlyphPaths::detail
