// Native geometry through its C interface: the union of two 10,000-point polygons (goal: under
// 20 ms) and the round-join outline of a 10,000-point open polyline, width 2, tolerance 0.25 (goal:
// under 100 ms), in a release build.
#include "kelvo_geometry/include/qvg.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int pointCount = 10000;

// A wavy ring, so that the two operands cross at many edges.
std::vector<QvgPathSegment> ring(double cx, double cy) {
    std::vector<QvgPathSegment> path;
    for (int i = 0; i < pointCount; ++i) {
        const double a = 2 * std::numbers::pi * i / pointCount;
        const double r = 100 + 5 * std::sin(40 * a);
        path.push_back(
            {i == 0 ? QVG_MOVE_TO : QVG_LINE_TO, cx + r * std::cos(a), cy + r * std::sin(a), 0, 0, 0, 0});
    }
    path.push_back({QVG_CLOSE, 0, 0, 0, 0, 0, 0});
    return path;
}

void BM_UnionOfTwo10000PointPolygons(benchmark::State& state) {
    const auto a = ring(0, 0);
    const auto b = ring(60, 10);
    std::size_t contours = 0;
    for (auto _ : state) {
        QvgBooleanResult* r = qvg_path_boolean(a.data(), a.size(), b.data(), b.size(), QVG_UNION, 0.25);
        contours = qvg_boolean_result_contour_count(r);
        qvg_boolean_result_free(r);
    }
    state.counters["contours"] = static_cast<double>(contours);
}
BENCHMARK(BM_UnionOfTwo10000PointPolygons)->Unit(benchmark::kMillisecond);

void BM_RoundJoinOutlineOf10000PointPolyline(benchmark::State& state) {
    std::vector<QvgPathSegment> path;
    for (int i = 0; i < pointCount; ++i)
        path.push_back({i == 0 ? QVG_MOVE_TO : QVG_LINE_TO, i * 1.5,
                        (i % 2 == 0 ? 0.0 : 3.0) + std::sin(i * 0.01) * 50, 0, 0, 0, 0});
    std::size_t contours = 0;
    for (auto _ : state) {
        QvgBooleanResult* r =
            qvg_path_outline(path.data(), path.size(), QVG_JOIN_ROUND, QVG_CAP_ROUND, 2, 0.25);
        contours = qvg_boolean_result_contour_count(r);
        qvg_boolean_result_free(r);
    }
    state.counters["contours"] = static_cast<double>(contours);
}
BENCHMARK(BM_RoundJoinOutlineOf10000PointPolyline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
