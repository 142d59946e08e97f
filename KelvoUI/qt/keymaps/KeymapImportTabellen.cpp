/*
 * Holds the command tables of the three import formats as function-local constants. A reader
 * builds a command's lookup text, importKeymap finds it here by exact match, and the action id
 * found counts only if the importing application has that action. The keys must therefore be
 * spelled exactly as the matching reader produces them.
 */
#include "KelvoUI/qt/keymaps/KeymapImportTabellen.hpp"

#include "KelvoUI/qt/keymaps/Keymap.hpp"

namespace kelvo::ui {

namespace {

using A = Keymap::CommonActions;

// The common actions' ids come from the actions themselves, so the tables cannot drift from them.
const std::string& id(const KeymapAction& aktion) {
    // Each row copies the text while its table is built, so the tables keep no reference to an
    // action.
    return aktion.id();
}

} // namespace

// Keys are the whole `name` attribute in lower case, dots included: "New..." is found as "new...",
// while "New" finds nothing. The photo tools are plain literals, so renaming one of those actions
// has to be repeated here; otherwise its command merely counts as unmatched.
const KeymapImportTabellen::Tabelle& KeymapImportTabellen::photoshop() {
    static const Tabelle tabelle{
        {"new...", id(A::newDocument())},
        {"open...", id(A::openDocument())},
        {"save", id(A::saveDocument())},
        {"close", id(A::closeDocument())},
        {"undo", id(A::undo())},
        {"step forward", id(A::redo())},
        {"cut", id(A::cut())},
        {"copy", id(A::copy())},
        {"paste", id(A::paste())},
        {"all", id(A::selectAll())},
        {"zoom in", id(A::zoomIn())},
        {"zoom out", id(A::zoomOut())},
        {"fit on screen", id(A::zoomFit())},
        {"100%", id(A::zoomReset())},
        {"save for web & devices...", id(A::quickExport())},
        {"move tool", "photo.tool.move"},
        {"hand tool", "photo.tool.hand"},
        {"zoom tool", "photo.tool.zoom"},
        {"rectangular marquee tool", "photo.tool.rectangleSelect"},
        {"lasso tool", "photo.tool.lasso"},
        {"magic wand tool", "photo.tool.magicWand"},
        {"quick selection tool", "photo.tool.quickSelection"},
        {"crop tool", "photo.tool.crop"},
        {"eyedropper tool", "photo.tool.eyedropper"},
        {"brush tool", "photo.tool.brush"},
        {"eraser tool", "photo.tool.eraser"},
        {"clone stamp tool", "photo.tool.cloneStamp"},
        {"healing brush tool", "photo.tool.healingBrush"},
        {"spot healing brush tool", "photo.tool.spotHealing"},
        {"horizontal type tool", "photo.tool.text"},
        {"rectangle tool", "photo.tool.shapeRectangle"},
        {"gradient tool", "photo.tool.gradient"},
        {"paint bucket tool", "photo.tool.fill"},
        {"red eye tool", "photo.tool.redEye"},
        {"ruler tool", "photo.tool.ruler"},
        {"blur tool", "photo.tool.blur"},
        {"dodge tool", "photo.tool.dodge"},
        {"sponge tool", "photo.tool.sponge"},
        {"pen tool", "photo.tool.pen"},
        {"history brush tool", "photo.tool.historyBrush"},
        {"free transform", "photo.tool.freeTransform"},
        {"liquify", "photo.tool.liquify"},
    };
    return tabelle;
}

const KeymapImportTabellen::Tabelle& KeymapImportTabellen::illustrator() {
    static const Tabelle tabelle{
        {"new", id(A::newDocument())},
        {"open", id(A::openDocument())},
        {"save", id(A::saveDocument())},
        {"close", id(A::closeDocument())},
        {"undo", id(A::undo())},
        {"redo", id(A::redo())},
        {"cut", id(A::cut())},
        {"copy", id(A::copy())},
        {"paste", id(A::paste())},
        {"selectall", id(A::selectAll())},
        {"clear", id(A::deleteSelection())},
        {"zoomin", id(A::zoomIn())},
        {"zoomout", id(A::zoomOut())},
        {"fitin", id(A::zoomFit())},
        {"actualsize", id(A::zoomReset())},
        {"adobe ai save for web", id(A::quickExport())},
    };
    return tabelle;
}

// Keys are the `value` of the action-id, without white space and in lower case, so "0x1D000+1" is
// looked up as "0x1d000+1". They are compared as text, not as numbers: hexadecimal digits must be
// lower case here, and a differently padded number would not match.
const KeymapImportTabellen::Tabelle& KeymapImportTabellen::indesign() {
    static const Tabelle tabelle{
        {"0x100+1", id(A::newDocument())},  {"0x100+3", id(A::openDocument())},
        {"0x100+4", id(A::saveDocument())}, {"0x100+7", id(A::closeDocument())},
        {"0x100+9", id(A::undo())},         {"0x100+10", id(A::redo())},
        {"0x100+13", id(A::cut())},         {"0x100+14", id(A::copy())},
        {"0x100+15", id(A::paste())},       {"0x100+16", id(A::deleteSelection())},
        {"0x100+20", id(A::selectAll())},   {"0x1d000+1", id(A::zoomIn())},
        {"0x1d000+2", id(A::zoomOut())},    {"0x1d000+4", id(A::zoomFit())},
        {"0x1d000+7", id(A::zoomReset())},  {"0x1bb00+3", id(A::quickExport())},
    };
    return tabelle;
}

} // namespace kelvo::ui
