#ifndef CV_BENCH_BENCHWIDGETS_H
#define CV_BENCH_BENCHWIDGETS_H

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "benchengine.h"

// The main of a benchmark program that makes widgets: offscreen, with a
// home of its own for the settings.
inline int runWidgetBenchmarks(int argc, char** argv)
{
    QTemporaryDir home;
    useOffscreenHome(home);
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}

#endif
