/*
 * Gives tests access to the sqlite3 command through the system shell: one function checks that the
 * command can be found, the other runs SQL on a database file and collects the complete output,
 * error messages included.
 */
#include "KelvoAssetKit/tests/TestFolder.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace kelvo::assets::testing {

bool haveSqliteShell() {
    return std::system("command -v sqlite3 >/dev/null 2>&1") == 0;
}

std::string sqliteShell(const std::filesystem::path& db, const std::string& sql) {
    std::string command = "sqlite3 '" + db.string() + "' \"" + sql + "\" 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

} // namespace kelvo::assets::testing
