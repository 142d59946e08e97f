#include "KelvoPlatform/XMLEntitaeten.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace kelvo::platform::XMLEntitaeten {

namespace {

// "DOCTYPE" in each code unit width and byte order; without one of them no entity can be declared.
bool hatDoctype(std::span<const std::uint8_t> xml) {
    constexpr std::string_view wort = "DOCTYPE";
    for (const int breite : {1, 2, 4})
        for (const bool gross : {false, true}) {
            if (breite == 1 && gross) continue;
            std::vector<std::uint8_t> muster;
            for (const char c : wort)
                for (int i = 0; i < breite; ++i)
                    muster.push_back((gross ? i == breite - 1 : i == 0) ? static_cast<std::uint8_t>(c) : 0);
            if (std::search(xml.begin(), xml.end(),
                            std::boyer_moore_horspool_searcher(muster.begin(), muster.end())) != xml.end())
                return true;
        }
    return false;
}

// The text as written (references not replaced) holds "&name;" for a name that is not predefined.
bool fremderVerweis(std::string_view text) {
    constexpr std::array<std::string_view, 5> vordefiniert{"lt", "gt", "amp", "apos", "quot"};
    for (auto pos = text.find('&'); pos != std::string_view::npos; pos = text.find('&', pos + 1)) {
        const auto ende = text.find_first_of(";&< \t\r\n", pos + 1);
        if (ende == std::string_view::npos || text[ende] != ';' || ende == pos + 1) continue;
        const std::string_view name = text.substr(pos + 1, ende - pos - 1);
        if (name.front() == '#') continue;
        if (std::find(vordefiniert.begin(), vordefiniert.end(), name) == vordefiniert.end()) return true;
    }
    return false;
}

} // namespace

bool verweistAufDeklarierte(std::span<const std::uint8_t> xml) {
    if (!hatDoctype(xml)) return false;
    pugi::xml_document dokument;
    // References stay as written; a tree cut short by a syntax error is searched as far as it goes.
    dokument.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_escapes,
                         pugi::encoding_auto);
    // Walked by hand: a tree walker's virtual table would tie the library to the program's start.
    pugi::xml_node knoten = dokument.first_child();
    while (knoten) {
        if (knoten.type() == pugi::node_pcdata && fremderVerweis(knoten.value())) return true;
        if (knoten.type() == pugi::node_element)
            for (pugi::xml_attribute a = knoten.first_attribute(); a; a = a.next_attribute())
                if (fremderVerweis(a.value())) return true;
        if (knoten.first_child()) {
            knoten = knoten.first_child();
            continue;
        }
        while (knoten && !knoten.next_sibling())
            knoten = knoten.parent();
        if (knoten) knoten = knoten.next_sibling();
    }
    return false;
}

} // namespace kelvo::platform::XMLEntitaeten
