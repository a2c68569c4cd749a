// A SoundFont in the user's folder that does not load, under the name of the
// default one, with the program started as its own main starts it: the
// status bar names the file and what plays in its place, and a clicked note
// sounds. Run by the application tests (AppInstanceSessionSoundFont) with a
// PulseAudio server whose null sink is recorded.

#include <QStatusBar>

#include "bandscores.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "mastersynthesizer.h"
#include "model/masterscore.h"
#include "midi/fluid/fluid.h"
#include "midi/fluid/sfont.h"
#include "notes/note.h"
#include "seq.h"
#include "session.h"
#include "sessionsteps.h"

namespace tst_soundfontsession {

using namespace CvTest;

TEST(SoundFontSession, BrokenFontIsSaidAndTheNextOfItsNamePlays)
{
    const QString home = qEnvironmentVariable("HOME");
    const QString broken = home + "/SoundFonts/FluidR3_GM.sf2";
    ASSERT_TRUE(QFile::exists(broken)) << "the test gave no SoundFont";
    const QString band = home + "/Band.cvcx";
    ASSERT_TRUE(writeText(band, bandScoreXml(1, 8, false)));
    Session session([&](Session& s) {
        s.step("the status bar after the start");
        ASSERT_NE(Cv::seq, nullptr);
        ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
        ASSERT_TRUE(waitFor([]() { return score() && score()->nmeasures() == 8; }));
        const QString said = QString("SoundFont \"%1\" cannot be read (Not a RIFF file); "
                                     "\"/usr/share/sounds/sf2/FluidR3_GM.sf2\" plays in its place")
                                 .arg(broken);
        EXPECT_EQ(window()->statusBar()->currentMessage(), said);
        auto fluid = dynamic_cast<FluidS::Fluid*>(Cv::synti->synthesizer("Fluid"));
        ASSERT_NE(fluid, nullptr);
        ASSERT_EQ(fluid->getSFonts().size(), 1u);
        EXPECT_EQ(fluid->getSFonts().front()->filePath(), "/usr/share/sounds/sf2/FluidR3_GM.sf2");

        s.step("a clicked note");
        EXPECT_GT(previewLevel(chord(2, 0)->upNote()), 40.0) << "a clicked note does not sound";

        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_soundfontsession
