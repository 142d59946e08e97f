#include "kelvocad-cli/Programmlauf.hpp"

#include "KelvoUI/localisation/KelvoResourceBundle.hpp"
#include "kelvocad-cli/Runner.hpp"

#include <exception>

namespace kelvo::cli {

Programmlauf programmlauf(std::vector<std::string> argumente, const Anschluesse& anschluesse) {
    const std::string wort = argumente.empty() ? "—" : argumente.front();
    try {
        Runner runner(std::move(argumente), anschluesse);
        return {runner.run(), {}};
    } catch (const ui::ResourceBundleError& fehler) {
        // Without its texts the program cannot speak; the entry says why on standard error.
        return {std::nullopt, fehler.what()};
    } catch (const std::exception& fehler) {
        Antwort antwort{false, wort};
        antwort.meldung = std::string("Interner Fehler: ") + fehler.what();
        return {std::move(antwort), {}};
    }
}

} // namespace kelvo::cli
