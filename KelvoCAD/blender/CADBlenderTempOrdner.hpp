// A scratch folder of one Blender run under the system's temporary folder, removed with everything
// in it when the run is over, whether it ended, failed or was cancelled, unless the run keeps it. A
// run that was killed cannot remove its folder: the folder holds a lock for as long as its run lives,
// and the next run removes every such folder whose lock nobody holds any more.
#pragma once

#include <filesystem>
#include <string_view>

namespace kelvo::cad {

struct CADBlenderTempOrdner {
    std::filesystem::path pfad;

    // "kelvocad-<art>-<UUID>"; removes the folders of runs that are gone first. Throws the file
    // system's error when the folder cannot be made.
    explicit CADBlenderTempOrdner(std::string_view art);
    ~CADBlenderTempOrdner();
    // Leaves the folder in place and lets go of its lock: the next run removes it as a killed run's.
    void behalten();
    CADBlenderTempOrdner(const CADBlenderTempOrdner&) = delete;
    CADBlenderTempOrdner& operator=(const CADBlenderTempOrdner&) = delete;

    // Removes the run folders in `temp` whose run is gone: their lock is free, or they are older than a
    // day and have none (left by a program that took no lock yet).
    static void verwaisteEntfernen(const std::filesystem::path& temp);

private:
    int sperre_ = -1;
    bool behalten_ = false;
};

} // namespace kelvo::cad
