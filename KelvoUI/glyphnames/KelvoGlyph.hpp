// The closed catalogue of the interface's icons: every icon is named by one glyph, whose raw value is
// its case name. Shapes and fill rules live in the path table (KelvoGlyphPaths.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo::ui {

// Declaration order is the order of allCases and of the path table. `export_` has the raw value
// "export" (the name itself is a keyword).
// clang-format off
enum class KelvoGlyph : std::uint16_t {
    // 0–9
    alignCenterHorizontal, alignCenterVertical, aperture, appWindow, archive,
    reply, replyAll, forward, eingabe, arrowCircleDown,
    // 10–19
    arrowCircleRight, arrowCircleUp, arrowClockwise, arrowCounterClockwise, download,
    arrowLeftRight, arrowLineLeft, arrowLineRight, arrowRight, arrowsClockwise,
    // 20–29
    arrowsIn, arrowsOut, arrowsUpDown, aspectRatio, bell, bookmark, bookOpen, browser, building, calendar,
    // 30–39
    calendarClock, calendarMinus, calendarPlus, camera, caretDown,
    caretLeft, caretRight, caretUp, chartBar, chatText,
    // 40–49
    chats, check, checkCircle, checkSquare, circle, circleHalf, clipboard, clock, cloudArrowUp, copy,
    // 50–59
    ebenen, crop, crosshair, cube, cursor, cursorClick, diamond, dotsThree, envelope, envelopeOpen,
    // 60–69
    eraser, export_, eye, eyeSlash, eyedropper, file, fileArrowDown, fileArrowUp, fileGear, filePlus,
    // 70–79
    fileSearch, fileText, filmStrip, flag, folder, openFolder, folderPlus, form, funnel, gauge,
    // 80–89
    gearSix, globe, hand, hash, hexagon, hourglass, image, imageMinus, imagePlus, images,
    // 90–99
    info, key, keyboard, laptop, linie, polylinie, link, list, listBullets, lock,
    // 100–109
    lockOpen, magicWand, magnifyingGlass, magnifyingGlassMinus, magnifyingGlassPlus,
    mapPin, metronome, minus, minusCircle, moonStars,
    // 110–119
    package, paintBrush, palette, paperclip, pencilCircle, pencilLine, pencilSimple, phone, play, plus,
    // 120–129
    plusCircle, plusSquare, printer, puzzlePiece, qrCode, question, rectangle, rows, columns, rotateClockwise,
    // 130–139
    rotateCounterClockwise, seal, sealCheck, server, shareNetwork,
    shield, shieldCheck, sidebar, signature, skipBack,
    // 140–149
    slidersHorizontal, sparkles, speakerSlash, spiritLevel, square,
    squareHalf, squaresFour, stack, star, stop,
    // 150–159
    sun, table, tag, terminal, textAa,
    textAlignCenter, textAlignJustify, textAlignLeft, textAlignRight, textbox,
    // 160–169
    thumbsUp, timer, tray, trayArrowDown, users,
    usersThree, userCircle, userCirclePlus, userPlus, userRectangle,
    // 170–179
    addressBook, videoCamera, wand, warning, warningCircle, waveform, wifiSlash, x, xCircle, xSquare,
    // 180–189
    gitBranch, scan, function, beschnitt, falz, kurve, verkettung, separation, maske, trash,
    // 190–199
    scissors, wrench, gewicht, split, equal, folderMinus, folderUser, cards, tuer, fenster,
    // 200–209
    durchgang, raum, symbol, bemassung, bogen, pushPull, knoten, kante, flaeche, gizmo,
    // 210–219
    geschoss, schnitt, plan, ansicht3D, rendern, penNib, bracketsCurly, briefcase, ruler, filePdf,
    // 220–229
    arrowSquareOut, megaphone, fileHtml, fileCss, fileJs, fileCode, warningOctagon, fileTs, filePy, fileRs,
    // 230–239
    alignLeft, alignRight, alignTop, alignBottom, frameCorners,
    gradient, bezierCurve, checkerboard, verteilenHorizontal, verteilenVertikal,
    // 240–249
    dropHalf, wind, circleDashed, selection, dotsNine,
    pause, speakerHigh, highlighter, textUnderline, textStrikethrough,
    // 250–259
    cloud, stamp, wheelchair, currencyEur, user, tent, at, paperPlane, hardDrive, sealWarning,
    // 260–262
    infinity, graduationCap, devices,
};
// clang-format on

// Where a glyph's shapes come from: published icon outlines (filled) or own centreline drawings
// (stroked with the round 16-unit pen).
enum class KelvoGlyphQuelle : std::uint8_t { phosphor, eigen };

// The case name, letter for letter.
std::string_view rawValue(KelvoGlyph glyph);
std::string_view rawValue(KelvoGlyphQuelle quelle);
// "glyph." followed by the raw value, case kept.
std::string l10nKey(KelvoGlyph glyph);

namespace KelvoGlyphs {

inline constexpr std::size_t anzahl = 263;

// All glyphs in declaration order.
const std::array<KelvoGlyph, anzahl>& allCases();

// Exact, case-sensitive match without trimming; none for any other text.
std::optional<KelvoGlyph> fromRaw(std::string_view raw);
std::optional<KelvoGlyphQuelle> quelleFromRaw(std::string_view raw);

// The glyph standing for a system symbol name, by exact match (".fill" variants are their own
// names); none for names the table does not hold.
std::optional<KelvoGlyph> fromSfName(std::string_view name);
// The whole system name table, grouped by glyph in declaration order.
std::span<const std::pair<std::string_view, KelvoGlyph>> sfNamen();

namespace detail {
// The fixed data is wrong: no caller can recover, so the program stops (also in release builds). The
// path table stops through it too.
[[noreturn]] void invarianteVerletzt(const char* was);
} // namespace detail

} // namespace KelvoGlyphs

} // namespace kelvo::ui
