#ifndef CV_FUZZ_FUZZINIT_H
#define CV_FUZZ_FUZZINIT_H

// What every fuzz program sets up once, as the program does on start:
// a GUI application without a screen, the engine's globals and data.

#include <QByteArray>

#include "model/scorefileerror.h"

namespace Cv {
class MasterScore;
}

namespace CvFuzz {

void init(int* argc, char*** argv);

// Loads data as the contents of a score file called name, lays out what
// loaded once and deletes it.
Cv::ScoreFileError loadAndLayOut(const QByteArray& data, const char* name);

// Deletes the movements after score: they belong to the one who read it.
void deleteLaterMovements(Cv::MasterScore* score);

}  // namespace CvFuzz

#endif
