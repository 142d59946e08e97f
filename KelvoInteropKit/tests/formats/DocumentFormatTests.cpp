// Format registry lookups and the messages of DocumentFormatError.
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoInteropKit/formats/DocumentFormat.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo::interop;

// Compile-time check: giving DocumentFormat a default constructor stops this test from building,
// so a format always has to be made from given values.
static_assert(!std::is_default_constructible_v<DocumentFormat>);

namespace {
// Precondition: id names a format the registry knows, since the lookup result is dereferenced
// directly. It returns by value, so a test may alter its copy, as the shadowing test does with
// displayName, without changing the registry's record.
DocumentFormat builtIn(const std::string& id) {
    return *DocumentFormatRegistry::format(id);
}
} // namespace

TEST(DocumentFormatRegistry, FindsByExtensionIgnoringDotAndCase) {
    for (const char* ext : {".QVCAD", "qvcad", "QvCaD"}) {
        auto f = DocumentFormatRegistry::formatForExtension(ext);
        // ASSERT rather than EXPECT, because the next lines dereference f and must not run on an
        // empty result.
        ASSERT_TRUE(f) << ext;
        EXPECT_EQ(f->identifier, "qvcad");
        EXPECT_EQ(f->displayName, "KelvoCAD-Dokument");
        EXPECT_EQ(f->appName, "KelvoCAD");
    }
    // A lone dot becomes empty text once the dot is ignored. Both must find nothing, and in
    // particular must not match a flat format, whose own extension is missing.
    EXPECT_FALSE(DocumentFormatRegistry::formatForExtension(""));
    EXPECT_FALSE(DocumentFormatRegistry::formatForExtension("."));
    EXPECT_FALSE(DocumentFormatRegistry::formatForExtension("xyz"));
    // The file is not created here: the choice rests on the extension within the path text alone.
    EXPECT_EQ(DocumentFormatRegistry::formatFor("/tmp/Haus.qvmotion")->identifier, "qvmotion");
    // Flat formats have no extension and are never found by one.
    EXPECT_FALSE(DocumentFormatRegistry::formatForExtension("brandkit"));
}

TEST(DocumentFormatRegistry, TableRowsAndOrder) {
    const auto& containers = DocumentFormatRegistry::builtIn();
    ASSERT_EQ(containers.size(), 10u);
    std::vector<std::string> ids;
    for (const auto& f : containers)
        ids.push_back(f.identifier);
    // Vector equality also compares positions, so moving a row in the table fails here just as
    // adding or renaming one does.
    EXPECT_EQ(ids, (std::vector<std::string>{"qvd", "qvtext", "qvsheet", "qvdesign", "qvphoto", "qvpublish",
                                             "qvmotion", "qvcode", "qvoffice", "qvcad"}));
    const auto motion = builtIn("qvmotion");
    // Read together, these fields split the motion history: versions 1 to 5 are flat files
    // carrying their number under schemaVersion, while 6 and 7 are containers.
    EXPECT_EQ(motion.currentVersion, 7);
    EXPECT_EQ(motion.oldestKnownVersion, 1);
    EXPECT_EQ(motion.legacyFlatVersionKey, "schemaVersion");
    EXPECT_EQ(motion.firstContainerVersion, 6);
    // Flat formats sit in a list of their own, apart from the ten containers, yet the lookup by
    // identifier reaches them too.
    const auto brandkit = builtIn("brandkit");
    EXPECT_EQ(brandkit.layout, DocumentFormatLayout::flatJSON);
    EXPECT_EQ(brandkit.displayName, "Brandkit-Bibliothek");
    EXPECT_EQ(DocumentFormatRegistry::builtInJSONFormats().size(), 3u);
    // Identifiers are matched exactly, unlike extensions: the same letters in capitals find the
    // format through formatForExtension but not here.
    EXPECT_FALSE(DocumentFormatRegistry::format("QVCAD"));
}

// The registry is static and nothing here unregisters a format, so both registrations last for the
// rest of the process. Tests that run later must not rely on all() holding nothing but built-in
// formats.
TEST(DocumentFormatRegistry, CustomFormatsReplaceEachOtherButNeverABuiltIn) {
    DocumentFormat a{"test-custom-x", "tcx", "A", "App", 1, 0, DocumentFormatLayout::zipContainer,
                     "version",       {},    1};
    DocumentFormat b = a;
    b.displayName = "B";
    DocumentFormatRegistry::registerFormat(a);
    DocumentFormatRegistry::registerFormat(b);
    auto all = DocumentFormatRegistry::all();
    // Counting by identifier instead of checking the size of all() keeps the result independent of
    // other custom formats.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](auto& f) { return f.identifier == "test-custom-x"; }),
              1);
    // b differs from a in displayName alone, so this equality shows that the second registration
    // replaced the first.
    EXPECT_EQ(all.back(), b);

    DocumentFormat shadow = builtIn("qvcad");
    shadow.displayName = "Fremd";
    DocumentFormatRegistry::registerFormat(shadow);
    // Registering a format under a built-in identifier is accepted and all() lists it. Precedence
    // is settled in the lookups, where the built-in row wins both by identifier and by extension.
    EXPECT_EQ(DocumentFormatRegistry::all().back().displayName, "Fremd");
    EXPECT_EQ(DocumentFormatRegistry::format("qvcad")->displayName, "KelvoCAD-Dokument");
    EXPECT_EQ(DocumentFormatRegistry::formatForExtension("qvcad")->displayName, "KelvoCAD-Dokument");
}

// The German texts stand whenever no table has the key.
class DocumentFormatErrorText : public ::testing::Test {
protected:
    // The resolver is shared by the whole process, so each test here starts by clearing whatever
    // an earlier one installed.
    void SetUp() override { KelvoInteropLocalization::setResolver(nullptr); }
    void TearDown() override {
        // A resolver that hands back the key itself means that no translation exists. Installing
        // it also discards the table set by the localisation test.
        KelvoInteropLocalization::setResolver([](const std::string& k) { return k; });
    }
};

TEST_F(DocumentFormatErrorText, GermanTextsWithTheirArguments) {
    const auto qvcad = builtIn("qvcad");
    // Each row pairs an error with its complete text. In the fileIsNewer row the 3 is the file's
    // version passed in, while the highest supported version 1 and both names come from the
    // format. The invalid version is passed as raw JSON, so a string value shows its own quotes
    // inside those of the message.
    struct Case {
        DocumentFormatError error;
        std::string text;
    } cases[] = {
        {DocumentFormatError::unknownFormat("x.abc", "abc"),
         "Die Datei „x.abc\" hat die Endung „abc\", die zu keinem Kelvo-Format gehört."},
        {DocumentFormatError::fileIsNewer("a.qvcad", qvcad, 3),
         "Die Datei „a.qvcad\" stammt aus einer neueren Programmversion. Sie ist als KelvoCAD-Dokument in "
         "Formatversion 3 gespeichert; KelvoCAD unterstützt in dieser Fassung höchstens Formatversion 1. Zum "
         "Öffnen "
         "wird eine Programmfassung benötigt, die diese Formatversion kennt."},
        {DocumentFormatError::invalidVersionField("a.qvcad", "\"2\""),
         "Die Datei „a.qvcad\" nennt keine gültige Formatversion (gefunden: „\"2\"\"). Sie kann nicht sicher "
         "geöffnet werden."},
        {DocumentFormatError::missingMetaFile("a.qvcad"),
         "Die Datei „a.qvcad\" ist kein Kelvo-Dokument: Im Container fehlt die Datei meta.json."},
        {DocumentFormatError::corruptJSON("a.qvcad", "meta.json", "kein JSON-Objekt"),
         "Die Datei „a.qvcad\" ist beschädigt: meta.json lässt sich nicht lesen (kein JSON-Objekt)."},
        {DocumentFormatError::missingMigration("a.qvcad", qvcad, 0, 1),
         "Die Datei „a.qvcad\" liegt in Formatversion 0 vor. Für den Schritt auf Version 1 fehlt in KelvoCAD "
         "der "
         "Migrationspfad — die Datei wird nicht geöffnet, statt sie zu erraten."},
        {DocumentFormatError::migrationFailed("a.qvmotion", 1, 2, "kaputt"),
         "Die Datei „a.qvmotion\" konnte nicht von Formatversion 1 auf 2 gehoben werden: kaputt"},
        {DocumentFormatError::unreadableContainer("a.qvcad", "ZIP-Struktur unlesbar"),
         "Die Datei „a.qvcad\" lässt sich nicht als Kelvo-Container öffnen (ZIP-Struktur unlesbar)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.errorDescription(), c.text);
        // what() has to carry the same text, so code that catches a plain std::exception still
        // shows the full message.
        EXPECT_STREQ(c.error.what(), c.text.c_str());
        // In both kinds the version is known but this build cannot bring it up to date. Among the
        // rows above, only these two block as read-only and offer a suggestion; a further kind
        // that does so has to join this condition.
        const bool readOnly = c.error.kind() == DocumentFormatError::Kind::fileIsNewer ||
                              c.error.kind() == DocumentFormatError::Kind::missingMigration;
        EXPECT_EQ(c.error.isReadOnlyBlock(), readOnly);
        EXPECT_EQ(c.error.recoverySuggestion().has_value(), readOnly);
    }
    // The suggestion uses appName, KelvoCAD, and not displayName, KelvoCAD-Dokument. An empty
    // optional compares unequal to the text, so no separate check is needed.
    EXPECT_EQ(DocumentFormatError::fileIsNewer("a", qvcad, 2).recoverySuggestion(),
              "Aktualisiere KelvoCAD oder speichere die Datei in der neueren Fassung im älteren Format.");
    EXPECT_EQ(DocumentFormatError::missingMigration("a", qvcad, 0, 1).recoverySuggestion(),
              "Bitte melde diese Datei — jede Formatänderung braucht einen Migrationspfad.");
}

TEST_F(DocumentFormatErrorText, LocalisedTableWinsAndIsFilledPositionally) {
    KelvoInteropLocalization::setResolver([](const std::string& key) -> std::string {
        // The placeholders are numbered and used in reverse: %2$@ takes the extension abc, %1$@
        // the file name x.abc, and %% shrinks to one percent sign.
        if (key == "format.error.unknownFormat") return "Extension “%2$@” of “%1$@” is unknown. 100%%";
        return key;
    });
    EXPECT_EQ(DocumentFormatError::unknownFormat("x.abc", "abc").errorDescription(),
              "Extension “abc” of “x.abc” is unknown. 100%");
    // The same resolver returns this key unchanged, so the German text steps in for this message
    // alone: a table may be incomplete.
    EXPECT_EQ(DocumentFormatError::missingMetaFile("m").errorDescription(),
              "Die Datei „m\" ist kein Kelvo-Dokument: Im Container fehlt die Datei meta.json.");
}

TEST(DocumentFormatError, EqualityComparesCaseAndValues) {
    EXPECT_EQ(DocumentFormatError::corruptJSON("a", "b", "c"),
              DocumentFormatError::corruptJSON("a", "b", "c"));
    EXPECT_FALSE(DocumentFormatError::corruptJSON("a", "b", "c") ==
                 DocumentFormatError::corruptJSON("a", "b", "d"));
    // Both errors hold the values a and b, so only the kind can tell them apart.
    EXPECT_FALSE(DocumentFormatError::unknownFormat("a", "b") ==
                 DocumentFormatError::unreadableContainer("a", "b"));
}
