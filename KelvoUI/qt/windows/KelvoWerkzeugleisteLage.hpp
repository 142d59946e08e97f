// Where the tool palette sits over the drawing area: docked left, docked right or floating, as
// fractions of the free room so a stored place survives a resized area. The geometry that turns a
// place into a rectangle and a dropped rectangle back into a place lives here too, free of widgets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui {

// Area coordinates: origin top left, y growing downwards.
struct KelvoLeistenRechteck {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    bool operator==(const KelvoLeistenRechteck&) const = default;
};

struct KelvoLeistenGroesse {
    double width = 0;
    double height = 0;
    bool operator==(const KelvoLeistenGroesse&) const = default;
};

struct KelvoWerkzeugleisteLage {
    enum class Rand { links, rechts, frei };

    KelvoWerkzeugleisteLage(Rand rand, double x, double y)
        : rand(rand)
        , x(x)
        , y(y) {}

    Rand rand;
    double x;
    double y;

    bool operator==(const KelvoWerkzeugleisteLage&) const = default;

    static constexpr double linealStreifen = 20;
    static constexpr double abstand = 8;
    static constexpr double polster = 4;
    static constexpr double griffHoehe = 14;
    static constexpr double rastweite = 24;
    static constexpr double kachel = 35;
    static constexpr double kachelAbstand = 4;
    static constexpr double mindestHoehe = 80;
    static constexpr double eckenRadius = 8;

    static KelvoWerkzeugleisteLage vorgabe() { return {Rand::links, 0, 0}; }

    static std::string_view randText(Rand rand);
    static std::optional<Rand> randAusText(std::string_view text);

    // Compact JSON {"rand":…,"x":…,"y":…}; nullopt for non-finite fractions (nothing is written then).
    std::optional<std::string> json() const;
    // nullopt for anything but an object with a known "rand" and numeric "x" and "y".
    static std::optional<KelvoWerkzeugleisteLage> ausJSON(std::string_view text);

    static double kachelHoehe(int reihen);
    static double kapselBreite(int spalten);
    static double kapselHoehe(int reihen, double zusatz);
    // modus ≥ 1 fixes the count (at most 2); otherwise one column while every tile fits in the height.
    static int spalten(int modus, int anzahl, double hoehe, double zusatz);

    KelvoLeistenRechteck rahmen(KelvoLeistenGroesse flaeche, KelvoLeistenGroesse kapsel, double oben,
                                double links) const;
    static KelvoWerkzeugleisteLage lage(const KelvoLeistenRechteck& fuer, KelvoLeistenGroesse flaeche,
                                        double oben, double links);
};

// The palette's size in an area: column count and capsule, the height capped to the room.
struct KelvoWerkzeugleisteMass {
    int spalten = 1;
    KelvoLeistenGroesse kapsel;

    static KelvoWerkzeugleisteMass messe(KelvoLeistenGroesse flaeche, double oben, int modus, int anzahl,
                                         double fuss);
    bool operator==(const KelvoWerkzeugleisteMass&) const = default;
};

// Width a floating palette covers from the nearer side edge of the area; 0 for a docked one.
double kelvoWerkzeugleisteBelegteBreite(const KelvoWerkzeugleisteLage& lage, const KelvoLeistenRechteck& p,
                                        double flaechenBreite);

} // namespace kelvo::ui
