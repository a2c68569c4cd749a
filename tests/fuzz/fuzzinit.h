#ifndef CV_FUZZ_FUZZINIT_H
#define CV_FUZZ_FUZZINIT_H

// What every fuzz program sets up once, as the program does on start:
// a GUI application without a screen, the engine's globals and data.

#include <QByteArray>

#include "scorefileerror.h"

namespace CvFuzz {

void init(int* argc, char*** argv);

// Loads data as the contents of a score file called name, lays out what
// loaded once and deletes it.
Cv::ScoreFileError loadAndLayOut(const QByteArray& data, const char* name);

}  // namespace CvFuzz

#endif
