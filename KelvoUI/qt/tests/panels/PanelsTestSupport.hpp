// A private user-defaults file per test, read back with jq as an outside judge.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace kelvo::ui::test {

class DefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::PlatformFolders::setOverrideRoot(root_);
        defaults_ = std::make_unique<platform::UserDefaults>("com.kelvocreate.test-panels");
    }
    void TearDown() override {
        defaults_.reset();
        platform::PlatformFolders::setOverrideRoot(std::nullopt);
    }

    static bool jqDa() { return std::system("jq --version > /dev/null 2>&1") == 0; }

    // jq -c over the defaults file; the trailing newline is dropped. "(no file)" when nothing was written.
    std::string jq(const std::string& filter) const {
        const auto datei = defaults_->filePath();
        if (!std::filesystem::exists(datei)) return "(no file)";
        const std::string befehl = "jq -c '" + filter + "' '" + datei.string() + "' 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
        std::string ausgabe;
        std::array<char, 512> puffer{};
        while (rohr && std::fgets(puffer.data(), static_cast<int>(puffer.size()), rohr.get()))
            ausgabe += puffer.data();
        if (!ausgabe.empty() && ausgabe.back() == '\n') ausgabe.pop_back();
        return ausgabe;
    }

    platform::UserDefaults& defaults() { return *defaults_; }

    kelvo::testwerkzeuge::TempOrdner tempOrdner_{"kelvo-panels"};
    // The root itself does not exist before the test.
    std::filesystem::path root_ = tempOrdner_ / "wurzel";
    std::unique_ptr<platform::UserDefaults> defaults_;
};

} // namespace kelvo::ui::test

// Ends the test (skip, or failure under CI) when jq is missing.
#define KELVO_JQ_NOETIG()                                                                                    \
    do {                                                                                                     \
        if (!jqDa()) KELVO_WERKZEUG_FEHLT("jq fehlt");                                                       \
    } while (false)
