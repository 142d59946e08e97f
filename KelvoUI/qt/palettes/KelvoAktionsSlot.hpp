// One stored member of a host's actions object as its class declares it, for listing the action slots
// a menu table does not cover. C++ has no reflection, so an actions object lists its own members.
#pragma once

#include <string>

namespace kelvo::ui {

struct KelvoAktionsSlot {
    // The member's name as declared; a published slot's storage carries a leading "_".
    std::string name;
    // The member holds an optional callable that returns nothing.
    bool aktion = true;
    // The member is a published (observable) wrapper.
    bool veroeffentlicht = false;
    // The callable takes parameters (such a slot cannot back a menu command).
    bool parametrisch = false;

    bool operator==(const KelvoAktionsSlot&) const = default;
};

} // namespace kelvo::ui
