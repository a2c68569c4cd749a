// An instrument change carries its instrument through the file.

#include <gtest/gtest.h>

#include "instruments/channel.h"
#include "libcanzo/excerptfixture.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/segment.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"

namespace tst_instrumentchange {

using namespace Cv;

using InstrumentChangeIo = CvTest::ElementTestBase;

// Uses a transposition, a program number and a name outside ASCII, so that more than default
// values pass through the XML.
TEST_F(InstrumentChangeIo, instrumentSurvivesTheRoundTrip)
{
    Instrument i("clarinet");
    i.setLongName("Clarinet in B♭");
    i.setShortName("Cl.");
    i.setTrackName("Clarinet");
    i.setTranspose(Interval(-1, -2));
    Channel* c = new Channel;
    c->setProgram(71);
    i.appendChannel(c);
    InstrumentChange ic(i, score.get());
    const QString xml = CvTest::writeElement(ic);

    InstrumentChange read(score.get());
    CvTest::readElement(read, xml);
    EXPECT_TRUE(*read.instrument() == i);
    // Writing the read element again also catches differences in the XML that the instrument's own
    // equality might not look at.
    EXPECT_EQ(CvTest::writeElement(read), xml);
}

// A chosen instrument reaches the copy of the change in the part score and
// the part score's part; one undo takes both back.
using InstrumentChangeSetup = CvTest::ExcerptFixture;

TEST_F(InstrumentChangeSetup, theChosenInstrumentReachesThePartScore)
{
    buildParts({ 1 }, 4);
    // The change sits at the second measure, so the part's instrument has to be looked up by tick.
    const Fraction at = score->firstMeasure()->nextMeasure()->tick();
    begin();
    // Starts with the part's present instrument, so adding the change alters no transposition yet.
    auto ic = new InstrumentChange(*score->parts().front()->instrument(), score.get());
    ic->setTrack(0);
    ic->setParent(score->tick2measure(at)->undoGetSegment(SegmentType::ChordRest, at));
    score->undoAddElement(ic);
    end();
    // The excerpt is made after the change is in the score, so the part score gets a linked copy
    // of it.
    Score* ps = createExcerpt({ score->parts().front() });
    // the part score's copy, and the copy its multimeasure rest holds
    const QList<ScoreElement*> copies = ic->linkList();
    // Stops here if there are no linked copies, since the loops below would then pass without
    // testing the link.
    ASSERT_GE(copies.size(), 2);

    Instrument clarinet("clarinet");
    clarinet.setTrackName("Clarinet");
    clarinet.setTranspose(Interval(-1, -2));
    begin();
    // The whole setup lies in one command, which is why a single undo further down is enough.
    ic->setupInstrument(&clarinet);
    end();
    for (Score* sc : { static_cast<Score*>(score.get()), ps }) {
        SCOPED_TRACE(sc == ps ? "part score" : "score");
        EXPECT_EQ(sc->parts().front()->instrument(at)->transpose(), Interval(-1, -2));
    }
    for (ScoreElement* c : copies) {
        EXPECT_EQ(static_cast<InstrumentChange*>(c)->instrument()->transpose(), Interval(-1, -2));
    }

    // Takes back the instrument setup only. The change and its copies stay in their scores, so the
    // pointers in copies can still be read.
    score->undoStack()->undo(nullptr);
    EXPECT_EQ(ps->parts().front()->instrument(at)->transpose(), Interval());
    for (ScoreElement* c : copies) {
        EXPECT_EQ(static_cast<InstrumentChange*>(c)->instrument()->transpose(), Interval());
    }
}

}  // namespace tst_instrumentchange
