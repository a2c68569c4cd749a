#ifndef CV_BENCHENGINE_H
#define CV_BENCHENGINE_H

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "canzo.h"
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
