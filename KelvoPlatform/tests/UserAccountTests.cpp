// The account's full name from its GECOS field.
#include "KelvoPlatform/UserAccount.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace kelvo::platform;

TEST(UserAccountTest, FullNameIsTheGecosTextBeforeTheFirstComma) {
    const std::pair<std::string, std::string> cases[] = {
        {"Marta Weber,Raum 3,0421 123,,", "Marta Weber"},
        {"Marta Weber", "Marta Weber"},
        {",Raum 3", ""},
        {"", ""},
        {"Jürgen Groß,", "Jürgen Groß"},
    };
    for (const auto& [gecos, expected] : cases)
        EXPECT_EQ(UserAccount::fullNameFromGecos(gecos), expected) << gecos;
}

// Compares the account lookup with what the system's own getent prints for the same numeric user
// id.
TEST(UserAccountTest, FullNameAgreesWithGetent) {
    std::string line;
    const std::string command = "getent passwd " + std::to_string(getuid());
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[1024];
        // fgets hands over at most 1023 bytes a call, so a longer entry is put together from
        // several pieces.
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            line += buffer;
        pclose(pipe);
    }
    // Also reached when the pipe could not be opened, since line then stays empty.
    if (line.empty()) GTEST_SKIP() << "getent has no entry for this account";
    // name:password:uid:gid:gecos:home:shell
    size_t start = 0;
    // Steps past four colons, which leaves start on the first character of the fifth field, gecos.
    for (int field = 0; field < 4; ++field)
        start = line.find(':', start) + 1;
    const std::string gecos = line.substr(start, line.find(':', start) - start);
    EXPECT_EQ(UserAccount::fullName(), UserAccount::fullNameFromGecos(gecos));
}
