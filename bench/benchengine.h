#ifndef CV_BENCHENGINE_H
#define CV_BENCHENGINE_H

#include <QGuiApplication>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>
#include <benchmark/benchmark.h>

#include "core/canzo.h"
#include "emptyscore.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/timesigmap.h"
#include "core/property.h"

// The process's peak resident memory in megabytes.
inline double peakMemoryMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

// An offscreen display and home as the program's settings home; called
// before the application is made.
inline void useOffscreenHome(const QTemporaryDir& home)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
}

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

// A 4/4 score of parts with two staves each: in every measure of every
// staff a whole-note chord of one to three notes, every fourth a measure rest.
inline std::unique_ptr<Cv::MasterScore> makeWholeNoteScore(int staves, int measures)
{
    using namespace Cv;
    auto score = makeEmptyScore(staves / 2, 2, measures);
    int k = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        for (int staffIdx = 0; staffIdx < staves; ++staffIdx, ++k) {
            if (k % 4 == 3) {
                Rest* r = new Rest(score.get(), TDuration(TDuration::DurationType::V_MEASURE));
                r->setTrack(staffIdx * VOICES);
                r->setTicks(m->ticks());
                s->add(r);
                continue;
            }
            Chord* c = new Chord(score.get());
            c->setTrack(staffIdx * VOICES);
            c->setDurationType(TDuration(TDuration::DurationType::V_WHOLE));
            c->setTicks(Fraction(1, 1));
            s->add(c);
            for (int i = 0; i < 1 + k % 3; ++i) {
                Note* n = new Note(score.get());
                n->setTrack(staffIdx * VOICES);
                n->setPitch(60 + (k * 5) % 12 + 4 * i);
                n->setTpcFromPitch();
                c->add(n);
            }
        }
    }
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
