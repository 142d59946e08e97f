// Element starts, plain character data and element ends of a parsed XML tree in document order, as
// an event-driven reader reports them, walked without recursion so that nesting costs no stack.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <vector>

namespace kelvo::cad::CADXMLLauf {

// No plan or model a program writes nests its elements this deep; a file that does is refused
// instead of each level costing the readers' records.
inline constexpr std::size_t maxTiefe = 256;

// CDATA, comments and processing instructions are not reported. False, with nothing reported at or
// below the element that passes it, when elements nest deeper than maxTiefe.
template <typename Start, typename Text, typename Ende>
[[nodiscard]] bool laufe(const pugi::xml_document& dokument, Start&& start, Text&& text, Ende&& ende) {
    struct Offen {
        pugi::xml_node element;
        pugi::xml_node naechstes;
    };
    std::vector<Offen> offen;
    for (auto wurzel = dokument.first_child(); wurzel; wurzel = wurzel.next_sibling()) {
        if (wurzel.type() != pugi::node_element) continue;
        start(wurzel);
        offen.push_back({wurzel, wurzel.first_child()});
        while (!offen.empty()) {
            auto& oben = offen.back();
            if (!oben.naechstes) {
                ende(oben.element);
                offen.pop_back();
                continue;
            }
            const auto k = oben.naechstes;
            oben.naechstes = k.next_sibling();
            if (k.type() == pugi::node_pcdata) {
                text(k.value());
            } else if (k.type() == pugi::node_element) {
                if (offen.size() >= maxTiefe) return false;
                start(k);
                offen.push_back({k, k.first_child()});
            }
        }
    }
    return true;
}

} // namespace kelvo::cad::CADXMLLauf
