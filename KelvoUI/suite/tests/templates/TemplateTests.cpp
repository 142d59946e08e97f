/*
 * Checks how a template writes its temporary document, and then its categories, equality and JSON.
 * For a document the template's name is cleaned, a private folder is made or verified, and a
 * closure of the template writes the file. The tests choose the folder through two environment
 * variables, which belong to the whole process, so the fixture saves and restores them. The
 * closures write short texts such as "ohne" and "mit", so the content of a file tells which one
 * ran.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <type_traits>

#include "KelvoUI/suite/templates/Template.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace template_tests {

using namespace kelvo::ui;
namespace fs = std::filesystem;

// A group is made from its app id and its templates.
static_assert(!std::is_default_constructible_v<TemplateGroup>);
using Kind = TemplateCreationError::Kind;

// Gives a template whose closure writes "ohne"; tests that need other behaviour replace the
// closure afterwards.
Template vorlage(std::string name, std::string endung = "qvcad") {
    return Template("t", "KelvoCAD", TemplateCategory::print, std::move(name), "", std::move(endung),
                    TemplateBackgroundStyle::gradient,
                    [](const fs::path& ziel) { std::ofstream(ziel) << "ohne"; }, {}, nullptr, {});
}

// "<stem>-XXXXXXXX.<ext>" with eight upper-case hex digits.
bool benannt(const fs::path& datei, const std::string& stamm, const std::string& endung) {
    const std::string name = datei.filename().string();
    const std::string ende = "." + endung;
    // The 9 is the dash plus eight digits: "Neues-Projekt" with "qvcad" gives 13 + 9 + 6 = 28
    // characters. Checking the length first keeps the index and the comparisons below within the
    // name.
    if (name.size() != stamm.size() + 9 + ende.size()) return false;
    if (name.compare(0, stamm.size(), stamm) != 0 || name[stamm.size()] != '-') return false;
    if (name.compare(name.size() - ende.size(), ende.size(), ende) != 0) return false;
    const std::string hex = name.substr(stamm.size() + 1, 8);
    return hex.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// The stream buffer iterator reads every character, white space included. A missing file gives an
// empty string.
std::string inhalt(const fs::path& datei) {
    std::ifstream ein(datei);
    return std::string(std::istreambuf_iterator<char>(ein), {});
}

// Points the private folder into a scratch folder for one test.
class TemporaryDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only variables that are set get saved. The value is copied into a string, because later
        // changes to the environment may invalidate the pointer from getenv.
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
            if (const char* wert = std::getenv(name)) gesichert_.emplace_back(name, wert);
        ::setenv("XDG_RUNTIME_DIR", wurzel_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("XDG_CACHE_HOME");
        // Both variables were removed first, so one that was not set before the test stays unset.
        for (const auto& [name, wert] : gesichert_)
            ::setenv(name.c_str(), wert.c_str(), 1);
    }
    fs::path ordner() const { return wurzel_ / "KelvoTemplates"; }

    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-vorlagen"};
    fs::path wurzel_ = ordner_.path;
    std::vector<std::pair<std::string, std::string>> gesichert_;
};

TEST_F(TemporaryDocumentTest, WritesARandomlyNamedFileInAPrivateFolder) {
    const Template t = vorlage("Neues Projekt");
    const fs::path a = t.createTemporaryDocument(TemplateContext::empty());
    EXPECT_EQ(a.parent_path(), ordner());
    EXPECT_TRUE(benannt(a, "Neues-Projekt", "qvcad")) << a.filename();
    EXPECT_EQ(inhalt(a), "ohne");
    struct stat info {};
    ASSERT_EQ(::stat(ordner().c_str(), &info), 0);
    // The mask drops the file type bits. What remains must give rights to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The same template and context must give another name on each call, since the digits are
    // random.
    EXPECT_NE(t.createTemporaryDocument(TemplateContext::empty()), a);
}

TEST_F(TemporaryDocumentTest, NamesStayOneFileName) {
    // stamm is the cleaned name. Slashes, spaces and control characters each become one dash,
    // counted by character and not by byte: in the "Z" row 01, 7F, the line break and the pair C2
    // 85 give four dashes, the pair C3 BC stays, and the NUL gives the last dash. The length 9 is
    // passed explicitly so that the NUL belongs to the string. Placeholders without a value keep
    // their braces.
    const struct {
        std::string name;
        std::string endung;
        std::string stamm;
    } faelle[] = {
        {"a/b", "qvcad", "a-b"},
        {"", "qvcad", ""},
        {"   ", "txt", "---"},
        {"x", "", "x"},
        {"{{ kunde }}", "qvcad", "{{-kunde-}}"},
        {std::string("Z\x01\x7F\n\xC2\x85\xC3\xBC", 9), "q", "Z----\xC3\xBC-"}, // the last byte is a NUL
        {"..", "q", ".."},
    };
    for (const auto& fall : faelle) {
        const fs::path datei =
            vorlage(fall.name, fall.endung).createTemporaryDocument(TemplateContext::empty());
        // The parent must still be the private folder, so a name with a slash or ".." cannot lead
        // out of it.
        EXPECT_EQ(datei.parent_path(), ordner()) << fall.name;
        EXPECT_TRUE(benannt(datei, fall.stamm, fall.endung)) << datei.filename();
        EXPECT_TRUE(fs::is_regular_file(datei));
    }
}

TEST_F(TemporaryDocumentTest, WithoutRuntimeFolderTheCacheFolderIsUsed) {
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("XDG_CACHE_HOME", (wurzel_ / "cache").c_str(), 1);
    // None of the folders below the scratch folder exist yet, so the whole chain has to be
    // created, including the extra level named kelvocreate.
    const fs::path datei = vorlage("n").createTemporaryDocument(TemplateContext::empty());
    EXPECT_EQ(datei.parent_path(), wurzel_ / "cache" / "kelvocreate" / "KelvoTemplates");
}

// Each case plants something else where the private folder belongs. The refusal has to come before
// the closure runs, so geschrieben must stay false throughout.
TEST_F(TemporaryDocumentTest, UnsafeFoldersAreRefusedAndNothingIsWritten) {
    bool geschrieben = false;
    Template t = vorlage("n");
    t.create = [&](const fs::path&) { geschrieben = true; };
    // Catches only the template's own error type. Any other exception leaves the lambda and fails
    // the test.
    auto verweigert = [&](const std::string& wie) {
        try {
            t.createTemporaryDocument(TemplateContext::empty());
            ADD_FAILURE() << wie << ": accepted";
        } catch (const TemplateCreationError& fehler) {
            EXPECT_EQ(fehler.kind, Kind::unsafeFolder) << wie;
        }
        EXPECT_FALSE(geschrieben) << wie;
    };

    fs::create_directory(ordner());
    // Set in a second step because the umask limits the rights that create_directory gives.
    fs::permissions(ordner(), fs::perms(0775));
    verweigert("open to the group");

    fs::remove(ordner());
    fs::create_directory(wurzel_ / "woanders");
    // The link's target is private in itself, so the link is the only reason left to refuse it.
    fs::permissions(wurzel_ / "woanders", fs::perms(0700));
    fs::create_directory_symlink(wurzel_ / "woanders", ordner());
    verweigert("a link");
    fs::remove(ordner());

    std::ofstream(ordner()) << "datei";
    verweigert("a file");
    fs::remove(ordner());

    // Changing the owner needs root, so this case comes last and the skip does not cut off the
    // others.
    if (::geteuid() != 0) GTEST_SKIP() << "planting a folder owned by another user needs root";
    fs::create_directory(ordner());
    // The mode is the accepted one, which leaves the foreign owner as the only difference.
    fs::permissions(ordner(), fs::perms(0700));
    ASSERT_EQ(::chown(ordner().c_str(), 65534, 65534), 0);
    verweigert("owned by nobody");
}

// The file system's own error reaches the caller as it is, and the closure is not called.
TEST_F(TemporaryDocumentTest, AFolderThatCannotBeMadeGivesTheFileSystemsError) {
    // An ordinary file stands where the parent folder should be, so nothing can be created below
    // it.
    std::ofstream(wurzel_ / "datei") << "kein Ordner";
    ::setenv("XDG_RUNTIME_DIR", (wurzel_ / "datei").c_str(), 1);
    bool geschrieben = false;
    Template t = vorlage("n");
    t.create = [&](const fs::path&) { geschrieben = true; };
    try {
        t.createTemporaryDocument(TemplateContext::empty());
        ADD_FAILURE() << "accepted";
    } catch (const fs::filesystem_error& fehler) {
        EXPECT_EQ(fehler.code(), std::errc::not_a_directory);
        // The error names the folder that was to be made, not the file that stood in the way.
        EXPECT_EQ(fehler.path1(), wurzel_ / "datei" / "KelvoTemplates");
    }
    EXPECT_FALSE(geschrieben);
}

TEST_F(TemporaryDocumentTest, ClosuresAndTheirErrors) {
    Template t = vorlage("n");
    int ohneKontext = 0;
    std::optional<TemplateContext> erhalten;
    t.create = [&](const fs::path&) { ++ohneKontext; };
    // With both closures set, the one taking a context is used and the plain one is not called.
    // The context must arrive unchanged.
    t.createWithContext = [&](const fs::path& ziel, const TemplateContext& c) {
        erhalten = c;
        std::ofstream(ziel) << "mit";
    };
    const TemplateContext c{{{"k", "v"}}, {}, TemplateContext::empty().date, Locale{"de"}};
    EXPECT_EQ(inhalt(t.createTemporaryDocument(c)), "mit");
    EXPECT_EQ(erhalten, c);
    EXPECT_EQ(ohneKontext, 0);

    // Without this closure the plain one is used again.
    t.createWithContext = nullptr;
    t.create = [](const fs::path& ziel) {
        std::ofstream(ziel) << "halb";
        // Turns a false result into a saveFailed error; true passes without effect. The closure
        // has already written part of the file by then.
        requireSaved(false);
    };
    try {
        t.createTemporaryDocument(TemplateContext::empty());
        ADD_FAILURE() << "saveFailed expected";
    } catch (const TemplateCreationError& fehler) {
        EXPECT_EQ(fehler.kind, Kind::saveFailed);
    }
    EXPECT_NO_THROW(requireSaved(true));

    // An exception of the closure's own passes through with its type and is not wrapped.
    t.create = [](const fs::path&) { throw std::runtime_error("eigener"); };
    EXPECT_THROW(t.createTemporaryDocument(TemplateContext::empty()), std::runtime_error);

    // With neither closure set there is nothing to write the document, which is an error and not
    // an empty file.
    t.create = nullptr;
    EXPECT_THROW(t.createTemporaryDocument(TemplateContext::empty()), TemplateCreationError);
}

TEST(TemplateTest, CategoriesIdentityAndEquality) {
    // A template is made from all eleven fields: no category or background of its own.
    EXPECT_FALSE(std::is_default_constructible_v<Template>);
    using namespace TemplateCategories;
    EXPECT_EQ(allCases(), (std::vector<TemplateCategory>{
                              TemplateCategory::business, TemplateCategory::socialMedia,
                              TemplateCategory::print, TemplateCategory::web, TemplateCategory::agency}));
    EXPECT_EQ(fromRawValue("socialMedia"), TemplateCategory::socialMedia);
    // Raw values must match exactly, including case.
    EXPECT_EQ(fromRawValue("Business"), std::nullopt);
    for (TemplateCategory k : allCases())
        EXPECT_EQ(TemplateCategories::fromJSON(TemplateCategories::toJSON(k)), k);
    EXPECT_EQ(TemplateCategories::toJSON(TemplateCategory::socialMedia).serialized(), "\"socialMedia\"");
    // Unknown text, an empty string and values that are not strings are all errors; none falls
    // back to a category.
    for (const char* falsch : {"\"Business\"", "\"\"", "1", "null"})
        EXPECT_THROW(TemplateCategories::fromJSON(kelvo::json::JSONValue::parse(falsch)),
                     TemplateCreationError)
            << falsch;
    EXPECT_EQ(displayName(TemplateCategory::agency), "Agentur");
    EXPECT_EQ(glyph(TemplateCategory::web), KelvoGlyph::globe);

    Template a = vorlage("{{ kunde }} Plan");
    EXPECT_EQ(a.identity().id, "KelvoCAD");
    // An unknown app id does not fail but resolves to the hub's identity.
    a.appID = "Unbekannt";
    EXPECT_EQ(a.identity().id, "KelvoHub");
    EXPECT_EQ((TemplateGroup{"kelvocad", {}}).identity().id, "KelvoHub"); // case-sensitive
    // A placeholder without a value stays in the name as it is; with one, the braces and the
    // spaces inside them are replaced too.
    EXPECT_EQ(a.resolvedName(TemplateContext::empty()), "{{ kunde }} Plan");
    EXPECT_EQ(a.resolvedName(TemplateContext{{{"kunde", "Meier"}}, {}, {}, Locale{"de"}}), "Meier Plan");

    Template b = a;
    // Closures do not count towards equality, so two templates that differ only there are equal.
    // Drop zones do count.
    b.create = nullptr;
    EXPECT_EQ(a, b);
    b.dropZones.emplace_back("z", "Zone");
    EXPECT_NE(a, b);
}

TEST(TemplateTest, DropZoneJson) {
    using kelvo::json::JSONValue;
    // A missing or null key takes over the name, and writing puts the key out in full. So reading
    // and writing again can add a field.
    const TemplateDropZone z = TemplateDropZone::fromJSON(JSONValue::parse(R"({"id":"1","name":"Logo"})"));
    EXPECT_EQ(z.key, "Logo");
    EXPECT_EQ(z.toJSON().serialized(), R"({"id":"1","name":"Logo","key":"Logo"})");
    EXPECT_EQ(TemplateDropZone::fromJSON(JSONValue::parse(R"({"id":"1","name":"Logo","key":null})")).key,
              "Logo");
    EXPECT_EQ(TemplateDropZone::fromJSON(JSONValue::parse(R"({"id":"1","name":"Logo","key":"k"})")).key, "k");
    // A decoding error of its own: serializationFailed is left to the templates' writers.
    for (const char* falsch :
         {R"({"id":"1"})", R"({"id":1,"name":"n"})", R"({"id":"1","name":"n","key":2})", "[]"}) {
        // A key of the wrong type is an error, unlike a null one, which is filled from the name.
        try {
            TemplateDropZone::fromJSON(JSONValue::parse(falsch));
            ADD_FAILURE() << falsch << ": accepted";
        } catch (const TemplateCreationError& fehler) {
            EXPECT_EQ(fehler.kind, Kind::decodingFailed) << falsch;
        }
    }
}

} // namespace template_tests
