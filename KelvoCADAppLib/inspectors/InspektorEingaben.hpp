// Readers of the texts typed into the inspectors' sheets and text fields: whole numbers, money in
// cents, quantities and scale factors. None goes through the process locale.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kelvo::app::InspektorEingaben {

// An optional "+" or "-" and one or more decimal digits, nothing else, within 64 bits.
std::optional<std::int64_t> ganzeZahl(const QString& text);
// Whole cents: empty is 0, else digits with an optional "+"; anything else ("12,50", "-5", " 1")
// is none, so the sheet can refuse it instead of storing a wrong amount.
std::optional<std::int64_t> kostenCents(const QString& text);
// A whole number of at least 1; anything else counts as 1.
std::int64_t menge(const QString& text);
// Nothing but blanks and tabs (or nothing at all).
bool istLeer(const QString& text);
// A scale factor: "," read as the decimal point, no blanks around it, finite and above 0.
std::optional<double> massstab(const QString& text);

} // namespace kelvo::app::InspektorEingaben
