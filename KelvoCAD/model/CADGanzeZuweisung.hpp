// Assignment for records whose id is fixed at creation: the whole record takes the other's place, its
// id with it, while the id alone can never be written.
#pragma once

#include <memory>

namespace kelvo::cad {

template <typename T> T& ganzeZuweisung(T& ziel, T&& quelle) noexcept {
    if (&ziel != &quelle) {
        std::destroy_at(&ziel);
        std::construct_at(&ziel, std::move(quelle));
    }
    return ziel;
}

} // namespace kelvo::cad
