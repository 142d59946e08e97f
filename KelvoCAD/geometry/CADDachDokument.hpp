// Reads the document's roof, dormer and gable lists as typed records, whether the document holds
// them typed or still as raw JSON.
#pragma once

#include "model/CADDocument.hpp"

#include <optional>
#include <type_traits>
#include <vector>

namespace kelvo::cad::dachdokument {

// Raw entries that do not decode are skipped: the document decoder is where they are refused.
template <typename T, typename E> std::vector<T> typisiert(const std::optional<CADListe<E>>& liste) {
    if (!liste) return {};
    if constexpr (std::is_same_v<E, T>) {
        return liste->werte();
    } else {
        std::vector<T> out;
        out.reserve(liste->size());
        for (const E& roh : *liste) {
            try {
                out.push_back(ausJSON<T>(roh.json));
            } catch (const CADJSONFehler&) {
            }
        }
        return out;
    }
}

} // namespace kelvo::cad::dachdokument
