/*
 * Converts between absolute frames and entries whose frame is a fraction of a screen's visible
 * area. `eintrag` picks the screen with `bildschirm` and divides by its size; `zielRahmen` finds
 * that screen again by id, multiplies back and clamps. `naechsterBildschirm` chains the two,
 * swapping the screen id in between.
 */
#include "KelvoUI/qt/windows/KelvoFensterPlatzierung.hpp"

#include "KelvoUI/qt/windows/KelvoFensterKlemme.hpp"

#include <algorithm>

namespace kelvo::ui::KelvoFensterPlatzierung {

std::string signatur(const std::vector<KelvoBildschirm>& bildschirme) {
    std::vector<std::string> ids;
    for (const auto& b : bildschirme)
        ids.push_back(b.id);
    // Sorting makes the text independent of the order in which the screens are listed: B, A and A,
    // B both give "A+B".
    std::sort(ids.begin(), ids.end());
    std::string out;
    for (const auto& id : ids) {
        if (!out.empty()) out += '+';
        out += id;
    }
    return out;
}

std::optional<KelvoBildschirm> bildschirm(const KelvoRechteck& rahmen,
                                          const std::vector<KelvoBildschirm>& bildschirme) {
    if (bildschirme.empty()) return std::nullopt;
    const KelvoBildschirm* best = &bildschirme.front();
    double flaeche = best->sichtbar.schnittFlaeche(rahmen);
    for (const auto& b : bildschirme) {
        const double f = b.sichtbar.schnittFlaeche(rahmen);
        if (f > flaeche) {
            flaeche = f;
            best = &b;
        }
    }
    return flaeche > 0 ? *best : bildschirme.front();
}

std::optional<KelvoFensterEintrag> eintrag(const KelvoFensterAnsicht& ansicht, const KelvoRechteck& f,
                                           bool vollbild, const std::vector<KelvoBildschirm>& bildschirme) {
    const auto b = bildschirm(f, bildschirme);
    if (!b) return std::nullopt;
    const KelvoRechteck& s = b->sichtbar;
    // Guards the divisions below; written as a negated comparison, it rejects NaN as well as zero
    // and negative sizes.
    if (!(s.width > 0) || !(s.height > 0)) return std::nullopt;
    // On a screen at x 0 with width 1000, a frame at x 500 with width 250 is stored as 0.5 and
    // 0.25.
    return KelvoFensterEintrag(
        ansicht, b->id,
        KelvoRechteck{(f.x - s.x) / s.width, (f.y - s.y) / s.height, f.width / s.width, f.height / s.height},
        f, vollbild);
}

KelvoRechteck zielRahmen(const KelvoFensterEintrag& e, const std::vector<KelvoBildschirm>& bildschirme) {
    const auto b = std::find_if(bildschirme.begin(), bildschirme.end(),
                                [&](const KelvoBildschirm& s) { return s.id == e.bildschirm; });
    if (b != bildschirme.end()) {
        const KelvoRechteck& s = b->sichtbar;
        const KelvoRechteck& r = e.relativ;
        // The stored fractions follow the screen's present size: 0.5 and 0.25 give x 1000 and
        // width 500 once the screen is 2000 wide.
        return KelvoFensterKlemme::klemme(
            KelvoRechteck{s.x + r.x * s.width, s.y + r.y * s.height, r.width * s.width, r.height * s.height},
            std::vector<KelvoRechteck>{s});
    }
    std::vector<KelvoRechteck> sichtbar;
    for (const auto& s : bildschirme)
        sichtbar.push_back(s.sichtbar);
    // The fractions mean nothing without their screen, so the absolute frame serves here; with no
    // screens at all it comes back unchanged.
    return KelvoFensterKlemme::klemme(e.absolut, sichtbar);
}

std::optional<KelvoRechteck> naechsterBildschirm(const KelvoRechteck& rahmen,
                                                 std::vector<KelvoBildschirm> bildschirme) {
    // Sorts the by-value copy, so the caller's order stays. It happens before `bildschirm` is
    // asked, so equal overlaps go to the screen further left.
    std::stable_sort(bildschirme.begin(), bildschirme.end(),
                     [](const KelvoBildschirm& a, const KelvoBildschirm& b) {
                         if (a.sichtbar.x != b.sichtbar.x) return a.sichtbar.x < b.sichtbar.x;
                         return a.sichtbar.y < b.sichtbar.y;
                     });
    if (bildschirme.size() < 2) return std::nullopt;
    const auto hier = bildschirm(rahmen, bildschirme);
    if (!hier) return std::nullopt;
    const auto pos = std::find(bildschirme.begin(), bildschirme.end(), *hier) - bildschirme.begin();
    // The entry is only a carrier for the relative frame, so its identity does not matter. Passing
    // the one screen makes the fractions refer to it.
    auto e = eintrag(KelvoFensterAnsicht::haupt(), rahmen, false, {*hier});
    if (!e) return std::nullopt;
    // The modulo wraps round: with three screens, position 2 leads to (2 + 1) % 3 = 0.
    e->bildschirm = bildschirme[(pos + 1) % bildschirme.size()].id;
    return zielRahmen(*e, bildschirme);
}

} // namespace kelvo::ui::KelvoFensterPlatzierung
