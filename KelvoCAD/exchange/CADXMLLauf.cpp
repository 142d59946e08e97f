#include "KelvoCAD/exchange/CADXMLLauf.hpp"

namespace kelvo::cad::CADXMLLauf {

Abbruch abbruch(std::string_view t) {
    Abbruch a;
    std::size_t i = 0;
    // The index just past `ende` from `ab`, or npos when the text stops first.
    const auto hinter = [&](std::string_view ende, std::size_t ab) {
        const auto f = t.find(ende, ab);
        return f == std::string_view::npos ? f : f + ende.size();
    };
    while ((i = t.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = t.substr(i);
        std::size_t weiter = std::string_view::npos;
        if (rest.starts_with("<!--")) {
            weiter = hinter("-->", i + 4);
        } else if (rest.starts_with("<![CDATA[")) {
            weiter = hinter("]]>", i + 9);
        } else if (rest.starts_with("<?")) {
            weiter = hinter("?>", i + 2);
        } else if (rest.starts_with("<!")) {
            // A document type declaration: up to its '>' outside quotes and the internal subset.
            int klammern = 0;
            char quote = 0;
            for (std::size_t j = i + 2; j < t.size(); ++j) {
                const char c = t[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    ++klammern;
                } else if (c == ']') {
                    --klammern;
                } else if (c == '>' && klammern <= 0) {
                    weiter = j + 1;
                    break;
                }
            }
        } else if (rest.starts_with("</")) {
            weiter = hinter(">", i + 2);
            if (weiter != std::string_view::npos && a.offen > 0) --a.offen;
        } else {
            // A start tag: its '>' outside quoted attribute values; "/>" closes it at once.
            char quote = 0;
            for (std::size_t j = i + 1; j < t.size(); ++j) {
                const char c = t[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    weiter = j + 1;
                    ++a.starts;
                    if (t[j - 1] != '/') ++a.offen;
                    break;
                }
            }
        }
        if (weiter == std::string_view::npos) break; // cut off by the error
        i = weiter;
    }
    return a;
}

} // namespace kelvo::cad::CADXMLLauf
