// Skylines of one system staff filled with the shapes of 400 segments, their
// distance to the next staff, and the horizontal distance of neighbouring
// segment shapes.
#include <benchmark/benchmark.h>

#include "layout/shape.h"
#include "layout/skyline.h"

#include <random>
#include <vector>

namespace {

constexpr int segments = 400;
constexpr int rectsPerSegment = 6;

// One shape per segment, 25 units apart: heads, stems, accidentals and
// marks at random heights around a staff 100 units high.
const std::vector<Cv::Shape>& segmentShapes()
{
    static const std::vector<Cv::Shape> shapes = [] {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> y(-60.0, 160.0);
        std::uniform_real_distribution<double> w(4.0, 18.0);
        std::uniform_real_distribution<double> h(2.0, 40.0);
        std::vector<Cv::Shape> v;
        for (int i = 0; i < segments; ++i) {
            Cv::Shape s;
            for (int k = 0; k < rectsPerSegment; ++k) {
                s.add(QRectF(-5.0 + k, y(rng), w(rng), h(rng)));
            }
            s.addHorizontalSpacing(Cv::Shape::SPACING_GENERAL, -3.0, 12.0);
            v.push_back(s.translated(QPointF(25.0 * i, 0.0)));
        }
        return v;
    }();
    return shapes;
}

void BM_SkylineFill(benchmark::State& state)
{
    const std::vector<Cv::Shape>& shapes = segmentShapes();
    for (auto _ : state) {
        Cv::Skyline sk;
        for (const Cv::Shape& s : shapes) {
            sk.add(s);
        }
        benchmark::DoNotOptimize(sk.north().size());
    }
    state.SetItemsProcessed(state.iterations() * segments * (rectsPerSegment + 1));
}
BENCHMARK(BM_SkylineFill);

void BM_SkylineMinDistance(benchmark::State& state)
{
    Cv::Skyline upper;
    Cv::Skyline lower;
    for (const Cv::Shape& s : segmentShapes()) {
        upper.add(s);
        lower.add(s.translated(QPointF(3.0, -20.0)));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(upper.minDistance(lower));
    }
}
BENCHMARK(BM_SkylineMinDistance);

void BM_ShapeMinHorizontalDistance(benchmark::State& state)
{
    const std::vector<Cv::Shape>& shapes = segmentShapes();
    for (auto _ : state) {
        double d = 0.0;
        for (int i = 1; i < segments; ++i) {
            d += shapes[i - 1].minHorizontalDistance(shapes[i]);
        }
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations() * (segments - 1));
}
BENCHMARK(BM_ShapeMinHorizontalDistance);

}  // namespace

BENCHMARK_MAIN();
