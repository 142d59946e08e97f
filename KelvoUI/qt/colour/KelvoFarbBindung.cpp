/*
 * Passes reads and writes of a colour on to two callables given at construction. The two factories
 * differ only in the pair they supply, and change detection sits in setze() alone.
 */
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"

#include <memory>

#include "KelvoUI/qt/colour/KelvoFarbBruecke.hpp"

namespace kelvo::ui {

// Neither callable may be empty, since calling an empty std::function throws.
KelvoFarbBindung::KelvoFarbBindung(Lesen lesen, Schreiben schreiben, QObject* parent)
    : QObject(parent)
    , lesen_(std::move(lesen))
    , schreiben_(std::move(schreiben)) {}

KelvoFarbBindung* KelvoFarbBindung::mitWert(const DesignTokens::KelvoColor& start, QObject* parent) {
    // Both lambdas share this one value, which lives as long as they do.
    auto wert = std::make_shared<DesignTokens::KelvoColor>(start);
    return new KelvoFarbBindung([wert] { return *wert; },
                                [wert](const DesignTokens::KelvoColor& neu) { *wert = neu; }, parent);
}

KelvoFarbBindung* KelvoFarbBindung::ueberQColor(std::function<QColor()> lesen,
                                                std::function<void(const QColor&)> schreiben,
                                                QObject* parent) {
    return new KelvoFarbBindung([lesen = std::move(lesen)] { return KelvoFarbBruecke::kelvoColor(lesen()); },
                                [schreiben = std::move(schreiben)](const DesignTokens::KelvoColor& neu) {
                                    schreiben(KelvoFarbBruecke::qtFarbe(neu));
                                },
                                parent);
}

void KelvoFarbBindung::setze(const DesignTokens::KelvoColor& farbe) {
    // Compares two readings, not the argument, so a writer that rejects or rounds away the new
    // colour causes no signal.
    const DesignTokens::KelvoColor vorher = lesen_();
    schreiben_(farbe);
    if (lesen_() != vorher) emit geaendert();
}

} // namespace kelvo::ui
