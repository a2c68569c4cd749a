#ifndef CV_TEST_COUNTINGVIEW_H
#define CV_TEST_COUNTINGVIEW_H

// A view that counts the engine's requests to start note-entry mode and to
// redraw everything.

#include "core/cantoviaview.h"

namespace CvTest {

class CountingView : public Cv::CantoviaView
{
public:
    void startNoteEntryMode() override { ++starts; }
    void updateAll() override { ++updates; }
    int starts = 0;
    int updates = 0;
};

}  // namespace CvTest

#endif
