// A scratch folder of one Blender run under the system's temporary folder, removed with everything
// in it when the run is over, whether it ended, failed or was cancelled.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace kelvo::cad {

struct CADBlenderTempOrdner {
    std::filesystem::path pfad;

    explicit CADBlenderTempOrdner(std::string_view art)
        : pfad(std::filesystem::temp_directory_path() /
               ("kelvocad-" + std::string(art) + "-" + UUID::generate().uuidString())) {
        std::filesystem::create_directories(pfad);
    }
    ~CADBlenderTempOrdner() {
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
    }
    CADBlenderTempOrdner(const CADBlenderTempOrdner&) = delete;
    CADBlenderTempOrdner& operator=(const CADBlenderTempOrdner&) = delete;
};

} // namespace kelvo::cad
