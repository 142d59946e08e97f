/*
 * Checks how a colour variable reference is written to and read from JSON, which inputs decoding
 * refuses, and when references, swatches and sections count as equal. The cases share two fixed
 * identities, which only have to be valid and different from each other. The static assertions act
 * at compile time, so a record that becomes default constructible stops the build instead of
 * failing a run.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_set>

#include "KelvoUI/colour/ColorVariable.hpp"

namespace farbvariable_tests {

using namespace kelvo::ui;
using kelvo::UUID;
using kelvo::json::JSONValue;

// Dereferenced during static initialisation, before a test could report a failure, so the text has
// to be a valid identity.
const UUID variable = *UUID::parse("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
const UUID kit = *UUID::parse("6FA459EA-EE8A-3CA4-894E-DB77E160355E");

TEST(ColorVariableTest, ReferenceRoundTripsAndLeavesOutNoBrandKit) {
    const ColorVariableReference ohne{variable, ColorVariableSource::document, std::nullopt};
    const JSONValue kodiert = ohne.toJSON();
    // An absent brand kit leaves its key out altogether instead of writing null; the order of the
    // keys is checked too.
    EXPECT_EQ(kodiert.asObject()->keys(), (std::vector<std::string>{"variableID", "source"}));
    EXPECT_EQ(kodiert.serialized(),
              R"({"variableID":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","source":"document"})");
    EXPECT_EQ(ColorVariableReference::fromJSON(kodiert), ohne);

    // Source and brand kit are not tied together.
    const ColorVariableReference mit{variable, ColorVariableSource::document, kit};
    // This round trip goes through the serialized text, whereas the one above reuses the JSON
    // value.
    EXPECT_EQ(ColorVariableReference::fromJSON(JSONValue::parse(mit.toJSON().serialized())), mit);
    EXPECT_NE(mit, ohne);
    // Unequal values may share a hash in general; this pins that the brand kit enters the hash for
    // these two.
    EXPECT_NE(std::hash<ColorVariableReference>{}(mit), std::hash<ColorVariableReference>{}(ohne));
    // Three insertions with one duplicate leave two elements, which needs hash and equality to
    // agree.
    EXPECT_EQ((std::unordered_set<ColorVariableReference>{mit, ohne, mit}.size()), 2u);

    // Reading accepts a lower-case identity, ignores the unknown member x and takes a null brand
    // kit as absent.
    const auto gelesen = ColorVariableReference::fromJSON(JSONValue::parse(
        R"({"variableID":"1b4e28ba-2fa1-11d2-883f-0016d3cca427","source":"brandkit","brandkitID":null,"x":1})"));
    EXPECT_EQ(gelesen, (ColorVariableReference{variable, ColorVariableSource::brandkit, std::nullopt}));
}

TEST(ColorVariableTest, DecodingIsStrict) {
    using Kind = ColorVariableError::Kind;
    // The kinds separate form from content: a source of 1 is wrongType, while "Document", "kit"
    // and the identity "nope" are texts with an unusable value and so dataCorrupted.
    const std::pair<const char*, Kind> faelle[] = {
        {R"({"variableID":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","source":"Document"})", Kind::dataCorrupted},
        {R"({"variableID":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","source":"kit"})", Kind::dataCorrupted},
        {R"({"variableID":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427"})", Kind::missingKey},
        {R"({"source":"document"})", Kind::missingKey},
        {R"({"variableID":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","source":1})", Kind::wrongType},
        {R"({"variableID":"nope","source":"document"})", Kind::dataCorrupted},
        {R"({"variableID":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","source":"brandkit","brandkitID":5})",
         Kind::wrongType},
        {R"([])", Kind::notAnObject},
    };
    for (const auto& [text, kind] : faelle) {
        try {
            ColorVariableReference::fromJSON(JSONValue::parse(text));
            // Reached only when nothing was thrown; without it a text that decodes would pass
            // unnoticed.
            ADD_FAILURE() << "decoded: " << text;
        } catch (const ColorVariableError& error) {
            EXPECT_EQ(error.kind, kind) << text;
        }
    }
    EXPECT_FALSE(colorVariableSourceFromRawValue("BRANDKIT"));
    EXPECT_EQ(colorVariableSourceFromRawValue("brandkit"), ColorVariableSource::brandkit);
}

// Every field but the reference's brand kit must be given: none of the records can be made empty.
static_assert(!std::is_default_constructible_v<ColorVariableReference>);
static_assert(!std::is_default_constructible_v<ColorPaletteSwatch>);
static_assert(!std::is_default_constructible_v<ColorPaletteSection>);
static_assert(!std::is_default_constructible_v<ColorPaletteSection::Source>);
// Three arguments are too few: the flag at the end has no default.
static_assert(!std::is_constructible_v<ColorPaletteSwatch, UUID, std::string, std::string>);
static_assert(!std::is_constructible_v<ColorVariableReference, UUID>);

TEST(ColorVariableTest, BrandKitMayBeLeftOut) {
    const ColorVariableReference kurz(variable, ColorVariableSource::brandkit);
    EXPECT_EQ(kurz, (ColorVariableReference{variable, ColorVariableSource::brandkit, std::nullopt}));
}

TEST(ColorVariableTest, SectionEquality) {
    using Source = ColorPaletteSection::Source;
    // The name counts for equality but not for the identity: one kit named "Haus" and "Hof" gives
    // unequal sources with the same brandkitID.
    EXPECT_NE(Source::brandkit(kit, "Haus"), Source::brandkit(kit, "Hof"));
    EXPECT_EQ(Source::brandkit(kit, "Haus").brandkitID(), Source::brandkit(kit, "Hof").brandkitID());
    EXPECT_EQ(Source::document(), Source::document());
    EXPECT_FALSE(Source::document().brandkitID());
    EXPECT_NE(Source::document(), Source::brandkit(UUID{}, ""));

    const ColorPaletteSwatch rot{variable, "Rot", "#FF0000", false};
    const ColorPaletteSwatch blau{kit, "Blau", "#0000FF", true};
    EXPECT_NE(rot, (ColorPaletteSwatch{variable, "Rot!", "#FF0000", false}));
    // The same two swatches in another order make a different section.
    EXPECT_NE((ColorPaletteSection{"doc", Source::document(), {rot, blau}}),
              (ColorPaletteSection{"doc", Source::document(), {blau, rot}}));
    EXPECT_EQ((ColorPaletteSection{"doc", Source::document(), {rot, blau}}),
              (ColorPaletteSection{"doc", Source::document(), {rot, blau}}));
}

} // namespace farbvariable_tests
