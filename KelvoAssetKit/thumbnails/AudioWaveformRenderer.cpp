/*
 * Reduces the first channel of a sound file to one RMS value per pixel column and draws the values
 * as bars centred on the canvas's middle line. thumbnail derives the column count from the pixel
 * width, columnLevels streams the file through libsndfile, and render paints what comes back. A
 * level of -1 passes between the two as the mark of a column without samples.
 */
#include "KelvoAssetKit/thumbnails/AudioWaveformRenderer.hpp"

#include "KelvoAssetKit/thumbnails/PreviewCanvas.hpp"

#include "KelvoUI/design/KelvoPaperAppearance.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace kelvo::assets::AudioWaveformRenderer {

namespace audio_waveform {

struct Datei {
    SNDFILE* datei = nullptr;
    ~Datei() {
        if (datei) sf_close(datei);
    }
};

// Frames read at a time.
constexpr sf_count_t stueck = 8192;

} // namespace audio_waveform

std::optional<std::vector<float>> columnLevels(const std::filesystem::path& file, int columns) {
    if (columns < 1) return std::nullopt;
    SF_INFO info{};
    audio_waveform::Datei d{sf_open(file.c_str(), SFM_READ, &info)};
    if (!d.datei || info.channels < 1 || info.frames <= 0) return std::nullopt;
    const sf_count_t n = info.frames;
    const int kanaele = info.channels;
    std::vector<float> puffer(static_cast<size_t>(audio_waveform::stueck) * kanaele);
    sf_count_t imPuffer = 0, gelesen = 0; // frames in the buffer, of them already used
    std::vector<float> pegel(static_cast<size_t>(columns), -1.0f);
    for (int i = 0; i < columns; ++i) {
        // n·i/c without the product, which overflows for a stream of unknown length.
        const sf_count_t start = n / columns * i + n % columns * i / columns;
        // With 10 frames and 4 columns the bounds are 0, 2, 5, 7, 10. A slice ends where the next
        // begins, which the single forward pass relies on.
        const sf_count_t ende = n / columns * (i + 1) + n % columns * (i + 1) / columns;
        // With fewer frames than columns some slices are empty: 3 frames in 5 columns leave
        // columns 0 and 2 at -1.
        if (start >= ende) continue;
        float summe = 0;
        for (sf_count_t f = start; f < ende; ++f) {
            if (gelesen == imPuffer) {
                imPuffer = sf_readf_float(d.datei, puffer.data(), audio_waveform::stueck);
                gelesen = 0;
                // A file shorter than its header claims is a failure: no partial waveform.
                if (imPuffer <= 0) return std::nullopt;
            }
            // Samples are interleaved, so a step of kanaele stays on the first channel.
            const float s = puffer[static_cast<size_t>(gelesen++ * kanaele)];
            summe += s * s;
        }
        pegel[static_cast<size_t>(i)] = std::sqrt(summe / static_cast<float>(ende - start));
    }
    return pegel;
}

std::optional<platform::RGBAImage> render(const std::vector<float>& levels, PreviewSize size, double scale) {
    auto c = PreviewCanvas::erstelle(size, scale);
    if (!c) return std::nullopt;
    const ui::PlattformFarben& farben = ui::KelvoPaperAppearance::farben();
    c->fuelle(farben.textHintergrund);
    const int spalten = c->breite();
    const double w = std::max(static_cast<double>(size.width * scale) / spalten, 1.0);
    const double balken = std::max(w - 0.5, 1.0);
    const double hoehe = c->hoehe();
    c->setzeFarbe(farben.primaerText);
    for (int i = 0; i < spalten && i < static_cast<int>(levels.size()); ++i) {
        if (levels[static_cast<size_t>(i)] < 0) continue;
        // An RMS of 0.2 becomes 0.5 and fills 45% of the height; from about 0.4 up the bar stays
        // at 90%.
        const double amplitude = std::min(levels[static_cast<size_t>(i)] * 2.5, 1.0);
        const double h = amplitude * hoehe * 0.9;
        // Written as a negation so that a NaN level from a float file is skipped too.
        if (!(h > 0)) continue;
        cairo_rectangle(c->cairo(), i * w, hoehe / 2 - h / 2, balken, h);
    }
    cairo_fill(c->cairo());
    return c->rgba();
}

std::optional<platform::RGBAImage> thumbnail(const std::filesystem::path& file, PreviewSize size,
                                             double scale) {
    const double w = size.width * scale;
    // Checked before the cast, as converting an out-of-range double to int is undefined.
    if (!std::isfinite(w) || w < 1 || w > PreviewCanvas::groessteSeite) return std::nullopt;
    const auto pegel = columnLevels(file, static_cast<int>(w));
    if (!pegel) return std::nullopt;
    return render(*pegel, size, scale);
}

} // namespace kelvo::assets::AudioWaveformRenderer
