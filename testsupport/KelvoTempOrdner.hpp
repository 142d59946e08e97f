// A fresh folder under the system's temporary folder for one test (or one fixture), removed with all
// it holds when the value goes. The name is made by mkdtemp, so test processes that run at the same
// time never share a folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo::testwerkzeuge {

class TempOrdner {
public:
    // The folder is "<praefix>-XXXXXX" under the temporary folder; fails the process when it cannot be
    // made (a test without its folder would only fail later and less clearly).
    explicit TempOrdner(std::string_view praefix = "kelvo-test");
    ~TempOrdner();
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;
    // A moved-from value owns no folder and removes nothing.
    TempOrdner(TempOrdner&& o) noexcept;
    TempOrdner& operator=(TempOrdner&& o) noexcept;

    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }
    std::string string() const { return path.string(); }
    // Where a test passes the folder on as a path.
    operator const std::filesystem::path&() const { return path; }

    std::filesystem::path path;

private:
    void entferne() noexcept;
};

} // namespace kelvo::testwerkzeuge
