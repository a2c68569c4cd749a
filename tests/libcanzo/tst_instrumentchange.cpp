// An instrument change carries its instrument through the file.

#include <gtest/gtest.h>

#include "channel.h"
#include "instrument.h"
#include "instrumentchange.h"
#include "roundtrip.h"
#include "testelement.h"

namespace tst_instrumentchange {

using namespace Cv;

using InstrumentChangeIo = CvTest::ElementTestBase;

TEST_F(InstrumentChangeIo, instrumentSurvivesTheRoundTrip)
{
    Instrument i("clarinet");
    i.setLongName("Clarinet in B♭");
    i.setShortName("Cl.");
    i.setTrackName("Clarinet");
    i.setTranspose(Interval(-1, -2));
    // The channel gets its program before it is handed to the instrument, and nothing here deletes
    // it afterwards.
    Channel* c = new Channel;
    c->setProgram(71);
    i.appendChannel(c);
    InstrumentChange ic(i, score.get());
    const QString xml = CvTest::writeElement(ic);

    InstrumentChange read(score.get());
    CvTest::readElement(read, xml);
    // This compares only what Instrument's own operator looks at. Writing the copy again and
    // comparing the text also catches a difference in anything else the file holds.
    EXPECT_TRUE(*read.instrument() == i);
    EXPECT_EQ(CvTest::writeElement(read), xml);
}

}  // namespace tst_instrumentchange
