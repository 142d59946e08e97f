/*
 * Turns the local clock's date into text digit by digit through std::to_chars, which ignores the
 * locale.
 */
#include "KelvoCAD/model/CADKalender.hpp"

#include <charconv>
#include <ctime>

namespace kelvo::cad::CADKalender {

namespace {
// Pads with zeros to at least `breite` digits, the sign not counted: 7 at width 2 gives 07, -5 at
// width 4 gives -0005. Longer numbers keep all their digits.
void ziffern(std::string& s, long wert, int breite) {
    char puffer[24];
    const bool negativ = wert < 0;
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, negativ ? -wert : wert);
    const auto n = static_cast<int>(r.ptr - puffer);
    if (negativ) s.push_back('-');
    for (int i = n; i < breite; ++i)
        s.push_back('0');
    s.append(puffer, r.ptr);
}
} // namespace

std::string heute() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    std::string s;
    ziffern(s, static_cast<long>(lokal.tm_year) + 1900, 4);
    s.push_back('-');
    ziffern(s, lokal.tm_mon + 1, 2);
    s.push_back('-');
    ziffern(s, lokal.tm_mday, 2);
    return s;
}

} // namespace kelvo::cad::CADKalender
