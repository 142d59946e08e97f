// Underlay record: limits of the initialiser, corners, hit test, calibration and field table.

#include "KelvoCAD/model/CADUnterlage.hpp"

#include "KelvoCAD/model/CADGanzeZuweisung.hpp"
#include "KelvoCAD/model/CADJSONAufbau.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace kelvo::cad {

namespace {
// Places a raster image in the plan and keeps its record as JSON. Corners and hit test are worked
// out on each call from position, rotation and scale, so nothing cached can go stale when a field
// changes. The constructor limits scale and opacity; mitId and dekodiereJSON pass through it to
// set the const id, then write both values back unlimited. Comparing and writing go through this
// table and treat the id separately, while reading names each member itself, so a new field has to
// be added in both places.
const auto& tabelle() {
    using namespace cadjson;
    // Without the id, which is fixed when the underlay is made.
    static const auto t = std::make_tuple(
        pflicht("geschossId", &CADUnterlage::geschossId), pflicht("assetName", &CADUnterlage::assetName),
        pflicht("position", &CADUnterlage::position), pflicht("rotationGrad", &CADUnterlage::rotationGrad),
        pflicht("massstabMmProPx", &CADUnterlage::massstabMmProPx),
        pflicht("bildBreitePx", &CADUnterlage::bildBreitePx),
        pflicht("bildHoehePx", &CADUnterlage::bildHoehePx), pflicht("deckkraft", &CADUnterlage::deckkraft),
        pflicht("gesperrt", &CADUnterlage::gesperrt), pflicht("kalibriert", &CADUnterlage::kalibriert));
    return t;
}
} // namespace

// A scale of 0 or below becomes 1e-9 and an opacity of 1.5 becomes 1.0. The limits act only here:
// the fields are public, and a later write to them is not checked.
CADUnterlage::CADUnterlage(UUID id, UUID geschossId, std::string assetName, CADPoint position,
                           double rotationGrad, double massstabMmProPx, double bildBreitePx,
                           double bildHoehePx, double deckkraft, bool gesperrt, bool kalibriert)
    : id(id)
    , geschossId(geschossId)
    , assetName(std::move(assetName))
    , position(position)
    , rotationGrad(rotationGrad)
    , massstabMmProPx(std::max(massstabMmProPx, 1e-9))
    , bildBreitePx(bildBreitePx)
    , bildHoehePx(bildHoehePx)
    , deckkraft(std::clamp(deckkraft, 0.2, 1.0))
    , gesperrt(gesperrt)
    , kalibriert(kalibriert) {}

// Goes from the top-left corner along u, the image's width, and v, down its height, with y
// pointing up in the plan. For 200 x 100 px at 10 mm per px from (0,0), rotation 0 gives (0,0),
// (2000,0), (2000,-1000), (0,-1000). At 90 degrees u is (0,1) and v is (1,0), so the top-right
// corner lies at (0,2000) and the bottom-right one at (1000,2000).
std::array<CADPoint, 4> CADUnterlage::ecken() const {
    const double th = rotationGrad * std::numbers::pi / 180;
    const CADPoint u{std::cos(th), std::sin(th)};
    const CADPoint v{std::sin(th), -std::cos(th)};
    const double w = bildBreitePx * massstabMmProPx;
    const double h = bildHoehePx * massstabMmProPx;
    const CADPoint tr{position.x + w * u.x, position.y + w * u.y};
    return {position, tr, CADPoint{tr.x + h * v.x, tr.y + h * v.y},
            CADPoint{position.x + h * v.x, position.y + h * v.y}};
}

bool CADUnterlage::trifft(const CADPoint& p) const {
    if (gesperrt) return false;
    // The negated form turns away NaN sizes as well as zero and negative ones.
    if (!(bildBreitePx > 0 && bildHoehePx > 0)) return false;
    const double th = rotationGrad * std::numbers::pi / 180;
    const double dx = p.x - position.x, dy = p.y - position.y;
    // Turns p back into the image's own axes: a runs along u of ecken, b against v, so the image
    // covers 0 to its width in a and minus its height to 0 in b. For an unrotated image of 2000 x
    // 1000 mm at (0,0), the point (500,-200) gives a = 500, b = -200 and hits; (500,1) gives b = 1
    // and misses.
    const double a = dx * std::cos(th) + dy * std::sin(th);
    const double b = dy * std::cos(th) - dx * std::sin(th);
    // Written so that a NaN anywhere gives no hit.
    return a >= 0 && a <= bildBreitePx * massstabMmProPx && b >= -bildHoehePx * massstabMmProPx && b <= 0;
}

std::variant<double, CADUnterlageFehler>
CADUnterlageKalibrierung::massstabMmProPx(const CADPoint& von, const CADPoint& bis, double streckeMm) {
    const double d = von.abstand(bis);
    // Two nearly equal points would make the division below blow up; a NaN distance also ends here
    // because of the negation.
    if (!(d > 1e-9)) return CADUnterlageFehler::messstreckeZuKurz;
    if (!(streckeMm > 0)) return CADUnterlageFehler::laengeUngueltig;
    // Points 200 px apart with a real length of 5000 mm give 25 mm per px.
    return streckeMm / d;
}

CADUnterlage& CADUnterlage::operator=(const CADUnterlage& o) {
    // The full copy is made first and then moved in by the other operator, so a failing copy of
    // the string leaves this underlay untouched.
    if (this != &o) *this = CADUnterlage(o);
    return *this;
}
CADUnterlage& CADUnterlage::operator=(CADUnterlage&& o) noexcept {
    // The const id rules out a defaulted assignment, hence the helper that replaces the object as
    // a whole.
    return ganzeZuweisung(*this, std::move(o));
}

CADUnterlage CADUnterlage::mitId(UUID neu) const {
    CADUnterlage u(neu, geschossId, assetName, position, rotationGrad, massstabMmProPx, bildBreitePx,
                   bildHoehePx, deckkraft, gesperrt, kalibriert);
    // The constructor has just limited both values again; an opacity of 0.05 read from a document
    // would otherwise turn into 0.2 in the copy.
    u.massstabMmProPx = massstabMmProPx;
    u.deckkraft = deckkraft;
    return u;
}

bool CADUnterlage::operator==(const CADUnterlage& o) const {
    // The table leaves the id out, so it is compared here; equal content under two ids is not
    // equal.
    return id == o.id && cadjson::gleich(*this, o, tabelle());
}

json::JSONValue kodiereJSON(const CADUnterlage& u, const JSONPfad& pfad) {
    return cadjson::kodiereMitIdVorn(u, tabelle(), pfad);
}
CADUnterlage dekodiereJSON(const json::JSONValue& v, const JSONPfad& pfad, std::type_identity<CADUnterlage>) {
    using namespace cadjson;
    const auto& o = alsObjekt(v, pfad);
    // One member after the other, so that the first one wrong in the stored order is the one named.
    const UUID id = pflichtGlied<UUID>(o, "id", pfad);
    const UUID geschossId = pflichtGlied<UUID>(o, "geschossId", pfad);
    std::string assetName = pflichtGlied<std::string>(o, "assetName", pfad);
    const CADPoint position = pflichtGlied<CADPoint>(o, "position", pfad);
    const double rotationGrad = pflichtGlied<double>(o, "rotationGrad", pfad);
    const double massstab = pflichtGlied<double>(o, "massstabMmProPx", pfad);
    const double breite = pflichtGlied<double>(o, "bildBreitePx", pfad);
    const double hoehe = pflichtGlied<double>(o, "bildHoehePx", pfad);
    const double deckkraft = pflichtGlied<double>(o, "deckkraft", pfad);
    const bool gesperrt = pflichtGlied<bool>(o, "gesperrt", pfad);
    const bool kalibriert = pflichtGlied<bool>(o, "kalibriert", pfad);
    // The id is const and can be set only by constructing, so all members are read into locals
    // before the underlay exists.
    CADUnterlage u(id, geschossId, std::move(assetName), position, rotationGrad, massstab, breite, hoehe,
                   deckkraft, gesperrt, kalibriert);
    // As stored: the limits are the initialiser's, not the file's.
    u.massstabMmProPx = massstab;
    u.deckkraft = deckkraft;
    return u;
}

} // namespace kelvo::cad
