#ifndef CV_BENCH_BENCHWINDOW_H
#define CV_BENCH_BENCHWINDOW_H

#include <functional>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "appglobals.h"
#include "cantovia.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"

#include "benchengine.h"

// The main of a benchmark program that needs the main window: offscreen,
// with a home of its own, the workspaces read from the build's shared
// folder. `prepare` runs before the window is made, `report` after the
// benchmarks.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {},
                               const std::function<void()>& report = {})
{
    QTemporaryDir home;
    useOffscreenHome(home);
    QApplication app(argc, argv);
    startEngine();
    if (prepare) {
        prepare();
    }
    Cv::dataPath = home.path();
    Cv::canzoGlobalShare = Cv::sharePath();
    Cv::Cantovia window;
    Cv::canzo = &window;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    if (report) {
        report();
    }
    Cv::canzo = nullptr;
    return 0;
}

#endif
