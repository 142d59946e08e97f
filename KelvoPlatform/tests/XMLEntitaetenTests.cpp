// References to entities of a document type, which the XML readers refuse.
#include "KelvoPlatform/XMLEntitaeten.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace kelvo::platform;

namespace {

bool verweist(const std::string& text) {
    return XMLEntitaeten::verweistAufDeklarierte(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

} // namespace

TEST(XMLEntitaeten, OnlyAReferenceToADeclaredEntityCounts) {
    const std::string dtd = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"Wand\">]>";
    struct Fall {
        std::string text;
        bool verweist;
    };
    const Fall faelle[] = {
        {dtd + "<a>&e;</a>", true},
        {dtd + "<a b=\"x &e; y\"/>", true},
        {dtd + "<a><c>1</c>text &e;<c/></a>", true},
        {utf16le(dtd + "<a>&e;</a>"), true},
        // Declared, not used; predefined entities and character references; no document type at all.
        {dtd + "<a>Wand</a>", false},
        {dtd + "<a b=\"&lt;&amp;&gt;\">&quot;&apos;&#65;&#x42;</a>", false},
        {dtd + "<a><!-- &e; --><![CDATA[&e;]]><?pi &e;?></a>", false},
        {"<a>&e;</a>", false},
        {"<a>R &amp; D, a & b</a>", false},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(verweist(text), erwartet) << text;
}
