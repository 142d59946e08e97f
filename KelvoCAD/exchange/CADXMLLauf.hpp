// Element starts, plain character data and element ends of a parsed XML tree in document order, as
// an event-driven reader reports them, walked without recursion so that nesting costs no stack.
#pragma once

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvo::cad::CADXMLLauf {

// No plan or model a program writes nests its elements this deep; a file that does is refused
// instead of each level costing the readers' records.
inline constexpr std::size_t maxTiefe = 256;

// Where an event-driven reader stops at a syntax error: it has reported the start tags that were
// complete before the error and the end tags of the elements closed before it; the `offen` elements
// around the error never get their end. A tree parser keeps a node even for a start tag cut off by the
// error, and a walk of its tree would close every element.
struct Abbruch {
    std::size_t starts = 0;
    std::size_t offen = 0;
};
// Reads the well-formed text before the error (`vorFehler`, the bytes up to the parser's error offset).
Abbruch abbruch(std::string_view vorFehler);

// CDATA, comments and processing instructions are not reported. False, with nothing reported at or
// below the element that passes it, when elements nest deeper than maxTiefe. With `bis`, only the
// events a reader gives before the syntax error are reported.
template <typename Start, typename Text, typename Ende>
[[nodiscard]] bool laufe(const pugi::xml_document& dokument, Start&& start, Text&& text, Ende&& ende,
                         const std::optional<Abbruch>& bis = std::nullopt) {
    struct Offen {
        pugi::xml_node element;
        pugi::xml_node naechstes;
    };
    // The elements still open at the error: each the last child of the one before.
    std::vector<pugi::xml_node> ohneEnde;
    if (bis) {
        pugi::xml_node n = dokument;
        for (std::size_t i = 0; i < bis->offen && (n = n.last_child()) && n.type() == pugi::node_element; ++i)
            ohneEnde.push_back(n);
    }
    std::size_t starts = 0;
    const auto nochVorDemFehler = [&] { return !bis || starts < bis->starts; };
    const auto schliesse = [&](const pugi::xml_node& e) {
        if (std::find(ohneEnde.begin(), ohneEnde.end(), e) == ohneEnde.end()) ende(e);
    };
    std::vector<Offen> offen;
    for (auto wurzel = dokument.first_child(); wurzel; wurzel = wurzel.next_sibling()) {
        if (wurzel.type() != pugi::node_element) continue;
        if (!nochVorDemFehler()) return true;
        ++starts;
        start(wurzel);
        offen.push_back({wurzel, wurzel.first_child()});
        while (!offen.empty()) {
            auto& oben = offen.back();
            if (!oben.naechstes) {
                schliesse(oben.element);
                offen.pop_back();
                continue;
            }
            const auto k = oben.naechstes;
            oben.naechstes = k.next_sibling();
            if (k.type() == pugi::node_pcdata) {
                text(k.value());
            } else if (k.type() == pugi::node_element) {
                if (offen.size() >= maxTiefe) return false;
                // A start tag the error cut off: the reader stopped before it, inside its ancestors.
                if (!nochVorDemFehler()) return true;
                ++starts;
                start(k);
                offen.push_back({k, k.first_child()});
            }
        }
    }
    return true;
}

} // namespace kelvo::cad::CADXMLLauf
