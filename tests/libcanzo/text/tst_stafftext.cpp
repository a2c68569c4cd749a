// The playback instructions of staff and system texts and their file form:
// channel switches, MIDI actions, organ stops, swing and capo.

#include <gtest/gtest.h>

#include "libcanzo/roundtrip.h"
#include "text/stafftext.h"
#include "text/systemtext.h"
#include "libcanzo/testelement.h"

namespace tst_stafftext {

using namespace Cv;

// The tests pass through the file form in both directions: read() fills a text from markup, the
// getters show what was understood, and writeElement gives the markup to compare.
class StaffTexts : public CvTest::ElementTestBase
{
protected:
    // A staff text read from the children given.
    std::unique_ptr<StaffText> read(const QString& children)
    {
        std::unique_ptr<StaffText> t(new StaffText(score.get()));
        // The children go in unescaped, so a caller has to pass well-formed markup.
        CvTest::readElement(*t, "<StaffText>" + children + "</StaffText>");
        return t;
    }
};

TEST_F(StaffTexts, channelSwitchesByVoice)
{
    // Voices count from 0, so voice="1" fills the second name. Without a voice attribute all four
    // get the name; a voice outside 0 to 3, such as 4 or -2, changes none.
    const struct {
        const char* attributes;
        const char* names[4];
    } cases[] = {
        { "voice=\"1\" name=\"pizzicato\"", { "", "pizzicato", "", "" } },
        { "name=\"mute\"", { "mute", "mute", "mute", "mute" } },
        { "voice=\"4\" name=\"x\"", { "", "", "", "" } },
        { "voice=\"-2\" name=\"x\"", { "", "", "", "" } },
    };
    for (const auto& c : cases) {
        // Both tag names are read to the same result.
        for (const char* tag : { "channelSwitch", "articulationChange" }) {
            auto t = read(QString("<%1 %2/>").arg(tag, c.attributes));
            for (int v = 0; v < 4; ++v) {
                EXPECT_EQ(t->channelName(v), c.names[v]) << c.attributes << " " << tag << " voice " << v;
            }
        }
    }
    // written one per voice that switches
    auto t = read("<channelSwitch voice=\"2\" name=\"open\"/>");
    // The voice number is written as it was read, 2 here, with no shift to counting from 1.
    EXPECT_TRUE(CvTest::writeElement(*t).contains("<channelSwitch voice=\"2\" name=\"open\"/>"));
}

TEST_F(StaffTexts, midiActionsAreGroupedByChannel)
{
    // Groups stand in the order in which their channels first appear: channel 1 opens the list,
    // channel 0 follows, and "c" joins the group that "a" began.
    auto t = read("<MidiAction channel=\"1\" name=\"a\"/><MidiAction channel=\"0\" name=\"b\"/>"
                  "<MidiAction channel=\"1\" name=\"c\"/>");
    // An assertion that ends the test, since the lines below index into the list.
    ASSERT_EQ(t->channelActions().size(), 2);
    EXPECT_EQ(t->channelActions()[0].channel, 1);
    EXPECT_EQ(t->channelActions()[0].midiActionNames, QStringList({ "a", "c" }));
    EXPECT_EQ(t->channelActions()[1].channel, 0);
    const QString out = CvTest::writeElement(*t);
    // Writing goes group by group, so "b", read between the other two, comes out last. indexOf
    // gives -1 for a missing tag; once a is known to be at least 0, the two comparisons after it
    // also prove that c and b were found.
    const int a = out.indexOf("<MidiAction channel=\"1\" name=\"a\"/>");
    const int c = out.indexOf("<MidiAction channel=\"1\" name=\"c\"/>");
    const int b = out.indexOf("<MidiAction channel=\"0\" name=\"b\"/>");
    EXPECT_GE(a, 0) << out.toStdString();
    EXPECT_GT(c, a);
    EXPECT_GT(b, c);
}

// One group read switches the stops on, so all four groups are written.
TEST_F(StaffTexts, organStops)
{
    // The number holds one bit per stop: 5 is binary 101, so stops 0 and 2 are on and stop 1 is
    // off.
    auto t = read("<aeolus group=\"2\">5</aeolus>");
    EXPECT_TRUE(t->setAeolusStops());
    EXPECT_TRUE(t->getAeolusStop(2, 0));
    EXPECT_FALSE(t->getAeolusStop(2, 1));
    EXPECT_TRUE(t->getAeolusStop(2, 2));
    const QString out = CvTest::writeElement(*t);
    for (const char* tag : { "<aeolus group=\"0\">0</aeolus>", "<aeolus group=\"1\">0</aeolus>",
                             "<aeolus group=\"2\">5</aeolus>", "<aeolus group=\"3\">0</aeolus>" }) {
        EXPECT_TRUE(out.contains(tag)) << tag << "\n" << out.toStdString();
    }
    t->clearAeolusStops();
    // Stop 3 is bit 3, so group 1 is written as 1 << 3 = 8.
    t->setAeolusStop(1, 3, true);
    EXPECT_TRUE(CvTest::writeElement(*t).contains("<aeolus group=\"1\">8</aeolus>"));
}

// A group outside 0-3 is skipped with its text; the tags after it are read.
TEST_F(StaffTexts, organStopsOfAnUnknownGroupAreSkipped)
{
    auto t = read("<aeolus group=\"7\">12</aeolus><capo fretId=\"2\"/><text>x</text>");
    // Even a skipped group marks the text as one that sets stops; the loops below show that no
    // stop was switched on by it.
    EXPECT_TRUE(t->setAeolusStops());
    for (int g = 0; g < StaffTextBase::AEOLUS_GROUPS; ++g) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(t->getAeolusStop(g, i)) << g << " " << i;
        }
    }
    // Capo and text come after the skipped tag. They arrive whole only if the reader has consumed
    // the 12 and the closing tag.
    EXPECT_EQ(t->capo(), 2);
    EXPECT_EQ(t->xmlText(), "x");
}

TEST_F(StaffTexts, swingAndCapo)
{
    StaffText t(score.get());
    EXPECT_EQ(t.swingParameters().swingUnit, 240);
    EXPECT_EQ(t.swingParameters().swingRatio, 60);
    QString out = CvTest::writeElement(t);
    // The tags are searched without their closing bracket so that one with any attributes would be
    // found. Swing is off and the capo is 0, and neither is written then.
    EXPECT_FALSE(out.contains("<swing"));
    EXPECT_FALSE(out.contains("<capo"));

    // Units are ticks: 240 is an eighth and 120 a 16th. A unit without a name, such as 60, is
    // written as an empty string and comes back as 0. The space after "ratio=" belongs to the
    // written form and is compared literally.
    const struct {
        int unit;
        const char* tag;
        int readBack;
    } cases[] = {
        { 240, "<swing unit=\"eighth\" ratio= \"66\"/>", 240 },
        { 120, "<swing unit=\"16th\" ratio= \"66\"/>", 120 },
        { 60, "<swing unit=\"\" ratio= \"66\"/>", 0 },
    };
    for (const auto& c : cases) {
        t.setSwing(true);
        t.setSwingParameters(c.unit, 66);
        out = CvTest::writeElement(t);
        EXPECT_TRUE(out.contains(c.tag)) << c.tag << "\n" << out.toStdString();
        // A new text for each case, so its swing flag and values can come from this file form
        // alone.
        StaffText r(score.get());
        CvTest::readElement(r, out);
        EXPECT_TRUE(r.swing());
        EXPECT_EQ(r.swingParameters().swingUnit, c.readBack);
        EXPECT_EQ(r.swingParameters().swingRatio, 66);
    }

    t.setCapo(3);
    out = CvTest::writeElement(t);
    EXPECT_TRUE(out.contains("<capo fretId=\"3\"/>")) << out.toStdString();
    t.setCapo(0);
    EXPECT_FALSE(CvTest::writeElement(t).contains("<capo"));
}

// Names holding quotes, ampersands or "<" are escaped and read back as they were.
TEST_F(StaffTexts, namesInAttributesAreEscaped)
{
    const QString name = "a\"b<c&d>";
    SystemText t(score.get());
    t.setChannelName(0, name);
    // The same name goes into two different tags, a channel switch and a MIDI action, and reading
    // back below checks each of them separately.
    t.channelActions().append(ChannelActions { 1, QStringList { name } });
    const QString out = CvTest::writeElement(t);
    EXPECT_TRUE(out.contains("name=\"a&quot;b&lt;c&amp;d&gt;\"")) << out.toStdString();

    SystemText r(score.get());
    CvTest::readElement(r, out);
    EXPECT_EQ(r.channelName(0), name);
    ASSERT_EQ(r.channelActions().size(), 1);
    EXPECT_EQ(r.channelActions()[0].midiActionNames, QStringList { name });
}

// Reading clears the channel names and stops a text had, not the rest.
TEST_F(StaffTexts, readingStartsFromNoSwitches)
{
    StaffText t(score.get());
    t.setChannelName(3, "old");
    t.setAeolusStop(0, 0, true);
    t.setCapo(4);
    // The markup has no switch, stop or capo tag, so whatever changes is cleared by the reading
    // itself. The capo of 4 is replaced only when a capo tag is met.
    CvTest::readElement(t, "<StaffText><text>y</text></StaffText>");
    EXPECT_EQ(t.channelName(3), "");
    EXPECT_FALSE(t.getAeolusStop(0, 0));
    EXPECT_EQ(t.capo(), 4);
}

}  // namespace tst_stafftext
