// A host's actions object: its class lists the stored members it declares itself (not those of its
// base classes), so the catalogue can tell which action slots a menu table leaves out.
#pragma once

#include <vector>

#include "KelvoUI/qt/palettes/KelvoAktionsSlot.hpp"

namespace kelvo::ui {

class KelvoAktionsObjekt {
public:
    virtual ~KelvoAktionsObjekt() = default;
    virtual std::vector<KelvoAktionsSlot> aktionsSlots() const = 0;
};

} // namespace kelvo::ui
