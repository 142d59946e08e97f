/*
 * Turns the bytes of a foreign shortcut file into a keymap and a report. The head of the file
 * decides the format, which selects both the reader and the command table; each command read is
 * then counted as unreadable, mapped or unmatched. The mapped shortcuts are finally laid over the
 * application's defaults. Errors leave as exceptions before any result exists, so there is no
 * partial import.
 */
#include "KelvoUI/qt/keymaps/KeymapImporter.hpp"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/qt/keymaps/KeymapImportTabellen.hpp"
#include "KelvoUI/qt/keymaps/KeymapImporterText.hpp"

namespace kelvo::ui {

std::string_view KeymapImportFormats::rawValue(KeymapImportFormat format) {
    switch (format) {
    case KeymapImportFormat::photoshop:
        return "photoshop";
    case KeymapImportFormat::illustrator:
        return "illustrator";
    case KeymapImportFormat::indesign:
        return "indesign";
    }
    return {};
}

std::optional<KeymapImportFormat> KeymapImportFormats::fromRawValue(std::string_view raw) {
    // Compares with rawValue so that each spelling exists only once. A new format must be added to
    // this list too, or its raw value is not recognised.
    for (const auto f :
         {KeymapImportFormat::photoshop, KeymapImportFormat::illustrator, KeymapImportFormat::indesign})
        if (rawValue(f) == raw) return f;
    return std::nullopt;
}

std::string_view KeymapImportFormats::label(KeymapImportFormat format) {
    switch (format) {
    case KeymapImportFormat::photoshop:
        return "Photoshop";
    case KeymapImportFormat::illustrator:
        return "Illustrator";
    case KeymapImportFormat::indesign:
        return "InDesign";
    }
    return {};
}

namespace {

// Only the head is decoded, with ill-formed bytes (a character cut at the end included) replaced.
std::string kopfText(std::string_view bytes) {
    // The mark goes first, as it would otherwise stand before the "<" or "/" that detectFormat
    // expects at the start. White space before the content is trimmed after the cut and so uses up
    // part of the 512 bytes.
    const std::string_view inhalt = importtext::ohneBOM(bytes);
    return std::string(kelvo::ohneLeerraum(platform::UnicodeText::validUTF8(inhalt.substr(0, 512)),
                                           Leerraum::mitZeilenumbruch));
}

const KeymapImportTabellen::Tabelle& tabelle(KeymapImportFormat format) {
    switch (format) {
    case KeymapImportFormat::photoshop:
        return KeymapImportTabellen::photoshop();
    case KeymapImportFormat::illustrator:
        return KeymapImportTabellen::illustrator();
    case KeymapImportFormat::indesign:
        break;
    }
    return KeymapImportTabellen::indesign();
}

std::vector<KeymapImporter::Command> lesen(KeymapImportFormat format, std::string_view bytes) {
    switch (format) {
    case KeymapImportFormat::photoshop:
        return KeymapImporter::parsePhotoshop(bytes);
    case KeymapImportFormat::illustrator:
        return KeymapImporter::parseIllustrator(bytes);
    case KeymapImportFormat::indesign:
        break;
    }
    return KeymapImporter::parseInDesign(bytes);
}

} // namespace

KeymapImportFormat KeymapImporter::detectFormat(std::string_view bytes) {
    const std::string kopf = kopfText(bytes);
    if (kopf.starts_with('<')) {
        // Searched for rather than expected at the start, because an XML declaration or comments
        // may precede the root element.
        if (kopf.find("<photoshop-keyboard-shortcuts") != std::string::npos)
            return KeymapImportFormat::photoshop;
        if (kopf.find("<shortcut-set") != std::string::npos) return KeymapImportFormat::indesign;
        if (kopf.find("<PremiereData") != std::string::npos)
            throw KeymapImportError::unsupportedFormat("Premiere");
        throw KeymapImportError::unknownFormat();
    }
    // Looser than the reader: a head of "/MenusX" passes here, but parseIllustrator accepts only
    // the exact section lines and then throws unreadableFile.
    if (kopf.starts_with("/Menus") || kopf.starts_with("/Tools")) return KeymapImportFormat::illustrator;
    throw KeymapImportError::unknownFormat();
}

KeymapImportResult KeymapImporter::importKeymap(std::string_view bytes, const std::string& appIdentifier,
                                                const std::optional<std::string>& name,
                                                const std::vector<KeymapAction>& actions) {
    const KeymapImportFormat format = detectFormat(bytes);
    const auto befehle = lesen(format, bytes);
    const auto& zuordnung = tabelle(format);
    std::unordered_set<std::string> bekannt;
    for (const auto& aktion : actions)
        bekannt.insert(aktion.id());

    KeymapImportReport bericht;
    std::map<std::string, KeyboardShortcut> importiert;
    for (const auto& befehl : befehle) {
        // One shortcut that cannot be understood rejects the whole command, even when another is
        // fine: "Cmd+N" beside "Cmd+Foo" counts as unreadable. This is tested before the table
        // lookup, so commands without a row are counted here too.
        const bool lesbar = std::all_of(befehl.shortcuts.begin(), befehl.shortcuts.end(),
                                        [](const auto& kuerzel) { return kuerzel.has_value(); });
        if (!lesbar) {
            ++bericht.unreadable;
            bericht.unreadableNames.push_back(befehl.label);
            continue;
        }
        const auto zeile = zuordnung.find(befehl.lookup);
        if (befehl.eligible && zeile != zuordnung.end() && bekannt.contains(zeile->second)) {
            // Counts commands, not bindings: two commands mapped to one action add 2 but leave one
            // shortcut.
            ++bericht.mapped;
            // The first command mapped to an action wins; later ones only count.
            if (!befehl.shortcuts.empty()) importiert.try_emplace(zeile->second, *befehl.shortcuts.front());
            continue;
        }
        ++bericht.unmatched;
        bericht.unmatchedNames.push_back(befehl.label);
    }

    // The application's own default keymap has precedence; an action's default shortcut only fills
    // a gap.
    auto belegung = Keymap::kelvoDefault(appIdentifier).bindings;
    for (const auto& aktion : actions)
        if (aktion.defaultShortcut() && !belegung.contains(aktion.id()))
            belegung.emplace(aktion.id(), *aktion.defaultShortcut());
    // An imported shortcut takes its keys away from the default that held them.
    std::erase_if(belegung, [&](const auto& eintrag) {
        // Actions with an imported shortcut are skipped because theirs is overwritten below. Any
        // other action whose default equals an imported shortcut ends up with no binding.
        if (importiert.contains(eintrag.first)) return false;
        return std::any_of(importiert.begin(), importiert.end(),
                           [&](const auto& neu) { return neu.second == eintrag.second; });
    });
    // Imported bindings that share a shortcut are all kept; the one-owner rule decides at the menus.
    for (auto& [id, kuerzel] : importiert)
        belegung.insert_or_assign(id, std::move(kuerzel));

    // With the name "Mine" a Photoshop file gives "Photoshop: Mine", without a name just
    // "Photoshop".
    std::string preset(KeymapImportFormats::label(format));
    if (name) preset += ": " + *name;
    return {format, Keymap{appIdentifier, std::move(preset), std::move(belegung)}, std::move(bericht)};
}

} // namespace kelvo::ui
