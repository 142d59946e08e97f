#include "KelvoUI/qt/controls/KelvoSymbol.hpp"

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"

namespace kelvo::ui {

using G = KelvoGlyph;

const KelvoSymbol KelvoSymbol::plus{G::plus};
const KelvoSymbol KelvoSymbol::minus{G::minus};
const KelvoSymbol KelvoSymbol::trash{G::trash};
const KelvoSymbol KelvoSymbol::pencil{G::pencilSimple};
const KelvoSymbol KelvoSymbol::checkmark{G::check};
const KelvoSymbol KelvoSymbol::eye{G::eye};
const KelvoSymbol KelvoSymbol::eyeSlash{G::eyeSlash};
const KelvoSymbol KelvoSymbol::lock{G::lock};
const KelvoSymbol KelvoSymbol::unlock{G::lockOpen};
const KelvoSymbol KelvoSymbol::folder{G::folder};
const KelvoSymbol KelvoSymbol::chevronRight{G::caretRight};
const KelvoSymbol KelvoSymbol::chevronDown{G::caretDown};
const KelvoSymbol KelvoSymbol::lineThreeHorizontal{G::list};
const KelvoSymbol KelvoSymbol::docText{G::fileText};
const KelvoSymbol KelvoSymbol::textFormat{G::textAa};
const KelvoSymbol KelvoSymbol::photo{G::image};
const KelvoSymbol KelvoSymbol::square{G::square};
const KelvoSymbol KelvoSymbol::circle{G::circle};
const KelvoSymbol KelvoSymbol::circleLeftHalfFilled{G::circleHalf};
const KelvoSymbol KelvoSymbol::cube{G::cube};
const KelvoSymbol KelvoSymbol::cameraAperture{G::aperture};
const KelvoSymbol KelvoSymbol::paintbrush{G::paintBrush};
const KelvoSymbol KelvoSymbol::pencilTip{G::pencilSimple};
const KelvoSymbol KelvoSymbol::hexagon{G::hexagon};
const KelvoSymbol KelvoSymbol::lineDiagonal{G::linie};
const KelvoSymbol KelvoSymbol::tablecells{G::table};
const KelvoSymbol KelvoSymbol::scribble{G::pencilLine};
const KelvoSymbol KelvoSymbol::tag{G::tag};
const KelvoSymbol KelvoSymbol::number{G::hash};
const KelvoSymbol KelvoSymbol::qrcode{G::qrCode};
const KelvoSymbol KelvoSymbol::form{G::form};

KelvoGlyphView* KelvoSymbol::image(QWidget* parent) const {
    return new KelvoGlyphView(glyph_, false, DesignTokens::Layout::GlyphSize::toolbar, parent);
}

} // namespace kelvo::ui
