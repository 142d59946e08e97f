// The title-block source of new sheets: project, drawer and stamp colour from the first of the user's
// brand kits and the full name of the logged-in user.
#pragma once

#include "KelvoAssetKit/brandkits/Brandkit.hpp"
#include "KelvoCAD/plan/PlanEinstellungen.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::app {

class BrandkitStempelQuelle final : public cad::PlanStempelQuelle {
public:
    using NamensQuelle = std::function<std::string()>;

    // The account's full name is asked each time a value is read.
    explicit BrandkitStempelQuelle(std::vector<assets::Brandkit> brandkits);
    // With another name source (an empty one asks the account). It stays replaceable for tests, as was
    // decided for this source: no test can give the account an empty full name, and without it the
    // fallback to the brand kit's name could not be checked.
    BrandkitStempelQuelle(std::vector<assets::Brandkit> brandkits, NamensQuelle vollerName);
    // Over the brand kits of the shared library at this moment.
    static BrandkitStempelQuelle aktuell();

    std::string stempelProjekt() const override;
    std::string stempelZeichner() const override;
    std::optional<std::string> stempelFarbeHex() const override;

    // The first comma field of the account's GECOS entry; empty when there is none.
    static std::string systemVollerName();

private:
    std::vector<assets::Brandkit> brandkits_;
    NamensQuelle vollerName_;
};

} // namespace kelvo::app
