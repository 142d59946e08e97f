#include "KelvoUI/qt/palettes/KelvoBefehl.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlError.hpp"

namespace kelvo::ui {

KelvoBefehl::KelvoBefehl(std::string id_, std::optional<std::string> titelSchluessel_,
                         std::optional<std::string> titelText_, std::optional<std::string> kuerzel_,
                         KelvoBefehlKategorie kategorie_, std::string stichwoerter_,
                         std::function<bool()> istVerfuegbar_, std::function<void()> ausfuehren_)
    : id(std::move(id_))
    , titelSchluessel(std::move(titelSchluessel_))
    , titelText(std::move(titelText_))
    , kuerzel(std::move(kuerzel_))
    , kategorie(kategorie_)
    , stichwoerter(std::move(stichwoerter_))
    , istVerfuegbar(std::move(istVerfuegbar_))
    , ausfuehren(std::move(ausfuehren_)) {
    if (!titelSchluessel && !titelText)
        throw KelvoBefehlError(KelvoBefehlError::Kind::ohneTitel, "command without a title", id);
}

std::string KelvoBefehl::titel() const {
    if (titelText) return *titelText;
    return L10n::resolve(*titelSchluessel);
}

} // namespace kelvo::ui
