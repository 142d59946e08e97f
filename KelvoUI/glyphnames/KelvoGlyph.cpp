#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace kelvo::ui {

namespace {

using G = KelvoGlyph;

// Indexed by the glyph's value; the same order as the enumeration.
// clang-format off
constexpr std::array<std::string_view, KelvoGlyphs::anzahl> rohwerte = {
    // 0–9
    "alignCenterHorizontal", "alignCenterVertical", "aperture", "appWindow", "archive",
    "reply", "replyAll", "forward", "eingabe", "arrowCircleDown",
    // 10–19
    "arrowCircleRight", "arrowCircleUp", "arrowClockwise", "arrowCounterClockwise", "download",
    "arrowLeftRight", "arrowLineLeft", "arrowLineRight", "arrowRight", "arrowsClockwise",
    // 20–29
    "arrowsIn", "arrowsOut", "arrowsUpDown", "aspectRatio", "bell",
    "bookmark", "bookOpen", "browser", "building", "calendar",
    // 30–39
    "calendarClock", "calendarMinus", "calendarPlus", "camera", "caretDown",
    "caretLeft", "caretRight", "caretUp", "chartBar", "chatText",
    // 40–49
    "chats", "check", "checkCircle", "checkSquare", "circle",
    "circleHalf", "clipboard", "clock", "cloudArrowUp", "copy",
    // 50–59
    "ebenen", "crop", "crosshair", "cube", "cursor",
    "cursorClick", "diamond", "dotsThree", "envelope", "envelopeOpen",
    // 60–69
    "eraser", "export", "eye", "eyeSlash", "eyedropper",
    "file", "fileArrowDown", "fileArrowUp", "fileGear", "filePlus",
    // 70–79
    "fileSearch", "fileText", "filmStrip", "flag", "folder",
    "openFolder", "folderPlus", "form", "funnel", "gauge",
    // 80–89
    "gearSix", "globe", "hand", "hash", "hexagon", "hourglass", "image", "imageMinus", "imagePlus", "images",
    // 90–99
    "info", "key", "keyboard", "laptop", "linie", "polylinie", "link", "list", "listBullets", "lock",
    // 100–109
    "lockOpen", "magicWand", "magnifyingGlass", "magnifyingGlassMinus", "magnifyingGlassPlus",
    "mapPin", "metronome", "minus", "minusCircle", "moonStars",
    // 110–119
    "package", "paintBrush", "palette", "paperclip", "pencilCircle",
    "pencilLine", "pencilSimple", "phone", "play", "plus",
    // 120–129
    "plusCircle", "plusSquare", "printer", "puzzlePiece", "qrCode",
    "question", "rectangle", "rows", "columns", "rotateClockwise",
    // 130–139
    "rotateCounterClockwise", "seal", "sealCheck", "server", "shareNetwork",
    "shield", "shieldCheck", "sidebar", "signature", "skipBack",
    // 140–149
    "slidersHorizontal", "sparkles", "speakerSlash", "spiritLevel", "square",
    "squareHalf", "squaresFour", "stack", "star", "stop",
    // 150–159
    "sun", "table", "tag", "terminal", "textAa",
    "textAlignCenter", "textAlignJustify", "textAlignLeft", "textAlignRight", "textbox",
    // 160–169
    "thumbsUp", "timer", "tray", "trayArrowDown", "users",
    "usersThree", "userCircle", "userCirclePlus", "userPlus", "userRectangle",
    // 170–179
    "addressBook", "videoCamera", "wand", "warning", "warningCircle",
    "waveform", "wifiSlash", "x", "xCircle", "xSquare",
    // 180–189
    "gitBranch", "scan", "function", "beschnitt", "falz",
    "kurve", "verkettung", "separation", "maske", "trash",
    // 190–199
    "scissors", "wrench", "gewicht", "split", "equal",
    "folderMinus", "folderUser", "cards", "tuer", "fenster",
    // 200–209
    "durchgang", "raum", "symbol", "bemassung", "bogen", "pushPull", "knoten", "kante", "flaeche", "gizmo",
    // 210–219
    "geschoss", "schnitt", "plan", "ansicht3D", "rendern",
    "penNib", "bracketsCurly", "briefcase", "ruler", "filePdf",
    // 220–229
    "arrowSquareOut", "megaphone", "fileHtml", "fileCss", "fileJs",
    "fileCode", "warningOctagon", "fileTs", "filePy", "fileRs",
    // 230–239
    "alignLeft", "alignRight", "alignTop", "alignBottom", "frameCorners",
    "gradient", "bezierCurve", "checkerboard", "verteilenHorizontal", "verteilenVertikal",
    // 240–249
    "dropHalf", "wind", "circleDashed", "selection", "dotsNine",
    "pause", "speakerHigh", "highlighter", "textUnderline", "textStrikethrough",
    // 250–259
    "cloud", "stamp", "wheelchair", "currencyEur", "user",
    "tent", "at", "paperPlane", "hardDrive", "sealWarning",
    // 260–262
    "infinity", "graduationCap", "devices",
};
// clang-format on

} // namespace

std::string_view rawValue(KelvoGlyph glyph) {
    const auto index = static_cast<std::size_t>(glyph);
    if (index >= rohwerte.size()) KelvoGlyphs::detail::invarianteVerletzt("glyph outside the catalogue");
    return rohwerte[index];
}

std::string_view rawValue(KelvoGlyphQuelle quelle) {
    return quelle == KelvoGlyphQuelle::eigen ? "eigen" : "phosphor";
}

std::string l10nKey(KelvoGlyph glyph) {
    return "glyph." + std::string(rawValue(glyph));
}

namespace KelvoGlyphs {

void detail::invarianteVerletzt(const char* was) {
    std::fprintf(stderr, "KelvoGlyphPaths: broken invariant: %s\n", was);
    std::abort();
}

const std::array<KelvoGlyph, anzahl>& allCases() {
    static const auto alle = [] {
        std::array<KelvoGlyph, anzahl> liste{};
        for (std::size_t i = 0; i < anzahl; ++i)
            liste[i] = static_cast<KelvoGlyph>(i);
        return liste;
    }();
    return alle;
}

std::optional<KelvoGlyph> fromRaw(std::string_view raw) {
    static const auto nachName = [] {
        std::unordered_map<std::string_view, KelvoGlyph> tabelle;
        tabelle.reserve(anzahl);
        for (const KelvoGlyph glyph : allCases())
            if (!tabelle.emplace(rohwerte[static_cast<std::size_t>(glyph)], glyph).second)
                KelvoGlyphs::detail::invarianteVerletzt("duplicate glyph raw value");
        return tabelle;
    }();
    const auto treffer = nachName.find(raw);
    if (treffer == nachName.end()) return std::nullopt;
    return treffer->second;
}

std::optional<KelvoGlyphQuelle> quelleFromRaw(std::string_view raw) {
    if (raw == "phosphor") return KelvoGlyphQuelle::phosphor;
    if (raw == "eigen") return KelvoGlyphQuelle::eigen;
    return std::nullopt;
}

} // namespace KelvoGlyphs

} // namespace kelvo::ui
