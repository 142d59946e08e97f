/*
 * Derives a window's title from its identity and defines the one identity that stands for the main
 * window. The title part is chosen by kind: a document's file name, the hook's answer, a
 * translated name, or as a last resort the capitalised kind itself. The hook is shared by the
 * whole process and is looked up anew for each title that needs it.
 */
#include "KelvoUI/qt/windows/KelvoFensterAnsicht.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/Locale.hpp"

#include <QLocale>
#include <QString>

#include <string_view>

namespace kelvo::ui {

namespace {

// Each word's first letter upper case, the rest lower case, in the user's own locale (not the interface
// language's): a kind of another program is no text of ours.
std::string woerterGross(const std::string& text) {
    // For example "mein-plan ANSICHT" becomes "Mein-Plan Ansicht": the hyphen and the blank are
    // copied and start a new word. A digit counts as a letter, so "3d" stays "3d".
    const QLocale locale(QString::fromStdString(Locale::current().identifier));
    const QString q = QString::fromUtf8(text.c_str());
    QString out;
    bool wortAnfang = true;
    for (qsizetype i = 0; i < q.size();) {
        // A surrogate pair is taken as one unit, since its halves have no case of their own; the
        // bounds check lets a lone high surrogate at the end pass as a single unit.
        const qsizetype laenge = q.at(i).isHighSurrogate() && i + 1 < q.size() ? 2 : 1;
        const QString zeichen = q.mid(i, laenge);
        const bool buchstabe = zeichen.at(0).isLetterOrNumber() || laenge == 2;
        out += buchstabe ? (wortAnfang ? locale.toUpper(zeichen) : locale.toLower(zeichen)) : zeichen;
        wortAnfang = !buchstabe;
        i += laenge;
    }
    return out.toStdString();
}

std::optional<std::string> ausHaken(const KelvoFensterAnsicht& ansicht) {
    if (const auto& haken = kelvoTitelGeber()) return haken(ansicht);
    return std::nullopt;
}

std::string titelTeil(const KelvoFensterAnsicht& a, const std::string& appName) {
    if (a.art == "dokument" && a.parameter && !a.parameter->empty()) {
        // Such a parameter names an entry instead of a path, so it must be caught before the path
        // is cut; only the hook can supply its name.
        if (a.parameter->starts_with("eintrag:")) {
            if (auto text = ausHaken(a)) return *text;
            return L10n::resolve("document.title.untitled");
        }
        // The last component of the path; trailing separators name no component of their own.
        std::string_view pfad = *a.parameter;
        // Stopping at one character keeps the root "/" as its own name. "/home/Haus.qvcad//"
        // shrinks to "/home/Haus.qvcad" and then yields "Haus.qvcad".
        while (pfad.size() > 1 && pfad.back() == '/')
            pfad.remove_suffix(1);
        const auto schnitt = pfad.rfind('/');
        return std::string(schnitt == std::string_view::npos || pfad.size() == 1 ? pfad
                                                                                 : pfad.substr(schnitt + 1));
    }
    // Documents with a path never reach the hook. One without a parameter does, and if the hook
    // has no answer it ends as "Dokument" at the bottom.
    if (auto text = ausHaken(a)) return *text;
    if (a.art == "haupt") return appName;
    if (a.art == "vorschau") return L10n::resolve("window.title.preview");
    for (const char* art : {"calendar", "mail", "contacts", "notes"})
        if (a.art == art) return L10n::resolve(std::string("window.title.") + art);
    return woerterGross(a.art);
}

} // namespace

const KelvoFensterAnsicht& KelvoFensterAnsicht::haupt() {
    static const KelvoFensterAnsicht h{
        "haupt", std::nullopt, *kelvo::UUID::parse("00000000-0000-0000-0000-000000000001"), std::nullopt};
    return h;
}

bool KelvoFensterAnsicht::istHaupt() const {
    // The UUID alone decides: a further window of kind "haupt" with a fresh UUID is not the main
    // window.
    return kennung == haupt().kennung;
}

std::string KelvoFensterAnsicht::fensterTitel(const std::string& appName) const {
    const std::string teil = titelTeil(*this, appName);
    if (teil == appName) return appName;
    return appName + " \u2014 " + teil;
}

KelvoTitelGeber& kelvoTitelGeber() {
    static KelvoTitelGeber haken;
    return haken;
}

} // namespace kelvo::ui
