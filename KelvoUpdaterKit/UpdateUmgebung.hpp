// What the update steps reach outside the process: the update server, the HTTP client, the signing
// key, the folders for downloads and unpacked archives, and how a program is started. The standard
// one is the build's server and the system; tests pass their own.
#pragma once

#include "KelvoPlatform/HttpClient.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::update {

struct UpdateUmgebung {
    // "https://host[:port]" without a trailing "/" (a build setting).
    std::string server;
    const platform::HttpClient* client = &platform::HttpClient::shared();
    // The key file; none means "license-public.pem" of the updater's resource bundle.
    std::optional<std::filesystem::path> schluesselDatei;
    // New private download folders are made below it; none means the system's temporary folder.
    std::optional<std::filesystem::path> downloadBasis;
    // New folders for unpacked archives; none means $XDG_CACHE_HOME/kelvocreate/updates.
    std::optional<std::filesystem::path> entpackBasis;
    // Starts a program detached; true once it runs.
    std::function<bool(const std::filesystem::path&)> starte;

    static const UpdateUmgebung& standard();

    std::filesystem::path schluessel() const;
    std::filesystem::path downloads() const;
    std::filesystem::path entpackOrdner() const;
};

// "license-public.pem" in "KelvoUpdaterKit_KelvoUpdaterKit.bundle", looked up once beside the program;
// a program without the bundle stops with "unable to find bundle named KelvoUpdaterKit_KelvoUpdaterKit".
std::filesystem::path standardSchluesselDatei();

} // namespace kelvo::update
