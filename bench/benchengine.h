#ifndef CV_BENCHENGINE_H
#define CV_BENCHENGINE_H

#include <QGuiApplication>
#include <memory>
#include <benchmark/benchmark.h>

#include "canzo.h"
#include "emptyscore.h"
#include "masterscore.h"
#include "property.h"

// Starts the engine once per benchmark program.
inline void startEngine()
{
    static bool started = false;
    if (!started) {
        Cv::Canzo::testMode = true;
        Cv::Canzo::init();
        Cv::registerPropertyTypes();
        started = true;
    }
}

// A started engine's 4/4 score of parts with stavesPerPart staves each and
// the given number of empty measures.
inline std::unique_ptr<Cv::MasterScore> makeEmptyScore(int parts, int stavesPerPart, int measures)
{
    startEngine();
    auto score = std::make_unique<Cv::MasterScore>();
    fillEmptyScore(score.get(), parts, stavesPerPart, measures);
    return score;
}

// The main of a benchmark program that needs the offscreen GUI platform.
inline int runBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}

#endif
