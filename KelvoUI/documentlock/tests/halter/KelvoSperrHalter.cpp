// Holds one document open the way the application does, until its standard input ends; then ends
// normally, so only the exit handler releases the lock.
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: KelvoSperrHalter <document>\n");
        return 2;
    }
    using Zugang = kelvo::ui::KelvoDokumentSperre::Zugang;
    const auto zugang = kelvo::ui::KelvoDokumentSperre::shared().oeffnen(argv[1]);
    std::cout << (zugang == Zugang::schreibend          ? "schreibend"
                  : zugang == Zugang::schreibgeschuetzt ? "schreibgeschuetzt"
                                                        : "abgebrochen")
              << std::endl;
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
    }
    return 0;
}
