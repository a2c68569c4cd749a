#ifndef CV_TEST_MIDIPANELTEST_H
#define CV_TEST_MIDIPANELTEST_H

// The real main window with its MIDI import panel; the MIDI files the test
// opened from its folder are forgotten by the import afterwards.

#include "midioperationsdata.h"
#include "panel/importmidipanel.h"
#include "canzo/windowtest.h"

namespace CvTest {

class MidiPanelTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        panel = window->importMidiPanel();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        for (const QString& f : Cv::midiImportOperations.allMidiFiles()) {
            if (f.startsWith(dir.path())) {
                Cv::midiImportOperations.excludeMidiFile(f);
            }
        }
    }

    Cv::ImportMidiPanel* panel = nullptr;
};

}  // namespace CvTest

#endif
