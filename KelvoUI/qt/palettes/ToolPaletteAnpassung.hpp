// How the user wants the tool palette of this application: column count, hidden tools and their
// order. Read once from the user defaults at creation; every change is published and then stored
// under "kelvo.toolpalette." + the main bundle identifier + ".spalten" / ".aus" / ".reihenfolge".
// Only top-level tools are hidden or ordered; the members of a group are never touched.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <QObject>

#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

// Main thread only.
class ToolPaletteAnpassung : public QObject {
    Q_OBJECT
public:
    ToolPaletteAnpassung(QObject* parent = nullptr);

    // The process-wide model, created on first use and never destroyed.
    static ToolPaletteAnpassung& shared();

    // The standard user defaults unless another store was assigned; assign it before first use.
    static platform::UserDefaults& defaults();
    static void setDefaults(platform::UserDefaults& store);
    // While false, changes are published but nothing is written.
    static bool speichernAktiv();
    static void setSpeichernAktiv(bool aktiv);
    // "kelvo.toolpalette." + main bundle identifier + ".", computed on every use.
    static std::string praefix();

    // 0 (or below) lays the columns out automatically; above 0 that many columns.
    std::int64_t spalten() const { return spalten_; }
    const std::set<std::string>& ausgeblendet() const { return ausgeblendet_; }
    // Ids that no current tool has stay in it and have no effect.
    const std::vector<std::string>& reihenfolge() const { return reihenfolge_; }
    void setSpalten(std::int64_t spalten);
    void setAusgeblendet(std::set<std::string> ausgeblendet);
    void setReihenfolge(std::vector<std::string> reihenfolge);

    // All items: those named in the order first (a repeated id keeps its first place), then the rest
    // in the application's order.
    std::vector<ToolPaletteItem> geordnet(const std::vector<ToolPaletteItem>& items) const;
    // geordnet() without the hidden items; when that leaves nothing, the first of geordnet() alone.
    std::vector<ToolPaletteItem> sichtbare(const std::vector<ToolPaletteItem>& items) const;
    // Hides a shown tool or shows a hidden one.
    void umschalten(const std::string& id);
    // A list drag over geordnet(items): the tools at the offsets `von` go, in their order, before the
    // one that stood at `nach` (at the end for the length). The result replaces the whole order.
    // Offsets past the end are ignored; `nach` is kept within the list.
    void verschiebe(const std::set<std::size_t>& von, std::size_t nach,
                    const std::vector<ToolPaletteItem>& items);
    // Back to automatic columns, nothing hidden, the application's order; the keys stay stored.
    void zuruecksetzen();

signals:
    void geaendert();

private:
    void speichern() const;

    std::int64_t spalten_ = 0;
    std::set<std::string> ausgeblendet_;
    std::vector<std::string> reihenfolge_;
};

} // namespace kelvo::ui
