/*
 * Joins two rows into one field pair; neither half's widget is made until the returned row is
 * itself called.
 */
#include "KelvoUI/qt/text/KelvoPanelAbschnitt.hpp"

#include "KelvoUI/qt/controls/KelvoFieldPair.hpp"

namespace kelvo::ui {

KelvoPanelZeile kelvoPanelPaar(KelvoPanelZeile erste, std::optional<KelvoPanelZeile> zweite) {
    return [erste = std::move(erste), zweite = std::move(zweite)]() -> QWidget* {
        return new KelvoFieldPair(erste(), zweite ? (*zweite)() : new QWidget);
    };
}

} // namespace kelvo::ui
