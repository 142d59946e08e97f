// Run folders of Blender runs: gone after the run, and a killed run's folder gone with the next run
// while a live run's stays.
#include "KelvoCAD/blender/CADBlenderTempOrdner.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvo;
using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;

namespace blender_temp_ordner_tests {

// TMPDIR points into a folder of the test for as long as the value lives.
class EigenesTemp {
public:
    EigenesTemp()
        : ordner_(frischerOrdner("temp")) {
        if (const char* alt = std::getenv("TMPDIR")) alt_ = alt;
        ::setenv("TMPDIR", ordner_.path.c_str(), 1);
    }
    ~EigenesTemp() {
        if (alt_)
            ::setenv("TMPDIR", alt_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    const fs::path& pfad() const { return ordner_.path; }
    std::vector<fs::path> inhalt() const {
        std::vector<fs::path> liste;
        for (const auto& e : fs::directory_iterator(pfad()))
            liste.push_back(e.path());
        return liste;
    }

private:
    testwerkzeuge::TempOrdner ordner_;
    std::optional<std::string> alt_;
};

// The folder of a run that dies without its destructor, as one killed does.
fs::path ordnerEinesToten(const std::string& art) {
    int rohr[2];
    if (::pipe(rohr) != 0) return {};
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        // _exit leaves the destructor out.
        const CADBlenderTempOrdner ordner(art);
        schreibe(ordner.pfad / "halb.glb", "glTF");
        const std::string pfad = ordner.pfad.string();
        [[maybe_unused]] const auto n = ::write(rohr[1], pfad.data(), pfad.size());
        ::_exit(0);
    }
    ::close(rohr[1]);
    std::string pfad;
    char puffer[512];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
        pfad.append(puffer, static_cast<std::size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return pfad;
}

} // namespace blender_temp_ordner_tests

using namespace blender_temp_ordner_tests;

TEST(BlenderTempOrdner, NaechsterLaufEntferntNurOrdnerToterLaeufe) {
    const EigenesTemp temp;
    const fs::path tot = ordnerEinesToten("konvertieren");
    ASSERT_TRUE(fs::exists(tot / "halb.glb")) << tot;
    EXPECT_TRUE(tot.filename().string().starts_with("kelvocad-konvertieren-")) << tot;
    std::optional<CADBlenderTempOrdner> lebend;
    lebend.emplace("skript");
    schreibe(lebend->pfad / "konvertieren.py", "import bpy");
    // Without a lock: a young folder may be one a run is just making; an old one is a leftover.
    const fs::path jung = temp.pfad() / ("kelvocad-blender-" + UUID::generate().uuidString());
    const fs::path alt = temp.pfad() / ("kelvocad-rueckweg-" + UUID::generate().uuidString());
    const fs::path fremd = temp.pfad() / "kelvocad-rueckweg-nicht-unser";
    for (const auto& p : {jung, alt, fremd})
        fs::create_directory(p);
    for (const auto& p : {alt, fremd})
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(48));

    {
        const CADBlenderTempOrdner naechster("bilder");
        EXPECT_TRUE(fs::is_directory(naechster.pfad));
        EXPECT_FALSE(fs::exists(tot)) << "the dead run's folder stays";
        EXPECT_FALSE(fs::exists(alt));
        EXPECT_TRUE(fs::exists(lebend->pfad / "konvertieren.py")) << "a live run's folder went";
        EXPECT_TRUE(fs::exists(jung));
        EXPECT_TRUE(fs::exists(fremd));
    }
    const fs::path lebendPfad = lebend->pfad;
    lebend.reset();
    EXPECT_FALSE(fs::exists(lebendPfad));
    fs::remove(jung);
    fs::remove(fremd);
    EXPECT_EQ(temp.inhalt(), std::vector<fs::path>{});
}
