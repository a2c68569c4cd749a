// Markers and jumps: types that follow from labels, the texts and styles
// the types install, and their file form.

#include <gtest/gtest.h>

#include "jump.h"
#include "marker.h"
#include "roundtrip.h"
#include "testelement.h"

namespace tst_markerjump {

using namespace Cv;

class MarkersAndJumps : public CvTest::ElementTestBase
{
};

TEST_F(MarkersAndJumps, markerTypeFollowsTheLabelRead)
{
    // The label decides the type, and the type supplies text and style. A text that was read wins
    // over the type's own: "Fine?" stays beside the label fine. A label that matches no type, such
    // as A, gives USER, and a missing label gives SEGNO, not the FINE of a newly made marker.
    const struct {
        const char* children;
        Marker::Type type;
        const char* label;
        const char* text;
        Tid tid;
    } cases[] = {
        { "<label>coda</label>", Marker::Type::TOCODA, "coda", "To Coda", Tid::REPEAT_RIGHT },
        { "<label>codab</label>", Marker::Type::CODA, "codab", "<sym>coda</sym>", Tid::REPEAT_LEFT },
        { "<label>fine</label>", Marker::Type::FINE, "fine", "Fine", Tid::REPEAT_RIGHT },
        { "<text>Fine?</text><label>fine</label>", Marker::Type::FINE, "fine", "Fine?", Tid::REPEAT_RIGHT },
        { "<label>A</label><text>A</text>", Marker::Type::USER, "A", "A", Tid::REPEAT_LEFT },
        { "<text>x</text>", Marker::Type::SEGNO, "segno", "x", Tid::REPEAT_LEFT },
        { "", Marker::Type::SEGNO, "segno", "<sym>segno</sym>", Tid::REPEAT_LEFT },
    };
    for (const auto& c : cases) {
        Marker m(score.get());
        CvTest::readElement(m, QString("<Marker>%1</Marker>").arg(c.children));
        EXPECT_EQ(m.markerType(), c.type) << c.children;
        EXPECT_EQ(m.label(), c.label) << c.children;
        EXPECT_EQ(m.xmlText(), c.text) << c.children;
        EXPECT_EQ(m.tid(), c.tid) << c.children;
    }
    // Easy to mix up: the word coda stands for the "To Coda" instruction, while the coda sign
    // itself has the label codab.
    EXPECT_EQ(Marker::markerType("coda"), Marker::Type::TOCODA);
}

TEST_F(MarkersAndJumps, newMarkerAndItsLabel)
{
    Marker m(score.get());
    EXPECT_EQ(m.markerType(), Marker::Type::FINE);
    // The type of a new marker is set without installing its label, so the label stays empty until
    // a type is set.
    EXPECT_EQ(m.label(), "");
    EXPECT_EQ(m.getProperty(Pid::MARKER_TYPE), QVariant(5));

    // Setting the type as a property installs the label and the text belonging to it.
    m.setProperty(Pid::MARKER_TYPE, int(Marker::Type::VARSEGNO));
    EXPECT_EQ(m.label(), "varsegno");
    EXPECT_EQ(m.xmlText(), "<sym>segnoSerpent1</sym>");
    EXPECT_EQ(m.markerTypeUserName(), "Segno variation");
    // a changed label of a table type comes back with the next style change
    m.setProperty(Pid::LABEL, "mine");
    EXPECT_EQ(m.label(), "mine");
    // Applies the type's entry again, which overwrites the label set by hand.
    m.styleChanged();
    EXPECT_EQ(m.label(), "varsegno");

    // the label is always written
    Marker custom(score.get());
    custom.setMarkerType(Marker::Type::USER);
    // The empty tag is needed: a marker without any label tag is read as a segno, as the table
    // above shows.
    EXPECT_TRUE(CvTest::writeElement(custom).contains("<label></label>"));
}

TEST_F(MarkersAndJumps, jumpTypeFollowsTheLabels)
{
    Jump j(score.get());
    // Installs the text and all three labels of the type. The checks below use the labels as
    // starting point.
    j.setJumpType(Jump::Type::DC);
    EXPECT_EQ(j.xmlText(), "D.C.");
    EXPECT_EQ(j.jumpTo(), "start");
    EXPECT_EQ(j.playUntil(), "end");
    EXPECT_EQ(j.continueAt(), "");
    EXPECT_EQ(j.jumpType(), Jump::Type::DC);

    // Cleared first, so that a dirty playlist afterwards can only come from the property change.
    score->setPlaylistClean();
    EXPECT_TRUE(j.setProperty(Pid::PLAY_UNTIL, "fine"));
    EXPECT_TRUE(score->playlistDirty());
    // The type follows the labels: start, fine and an empty continuation are those of DC_AL_FINE.
    // The text does not follow and stays "D.C.".
    EXPECT_EQ(j.jumpType(), Jump::Type::DC_AL_FINE);
    EXPECT_EQ(j.jumpTypeUserName(), "Da Capo al Fine");
    EXPECT_EQ(j.xmlText(), "D.C.");

    j.setProperty(Pid::CONTINUE_AT, "x");
    // With start, fine and x the labels match no known type, which makes the jump a custom one.
    EXPECT_EQ(j.jumpType(), Jump::Type::USER);
    EXPECT_EQ(j.jumpTypeUserName(), "Custom");
    EXPECT_EQ(j.subtype(), int(Jump::Type::USER));
}

TEST_F(MarkersAndJumps, jumpFileForm)
{
    Jump j(score.get());
    j.setXmlText("Go");
    QString out = CvTest::writeElement(j);
    // All three labels are written even when empty, whereas playRepeats is left out unless it is
    // set.
    for (const char* tag : { "<jumpTo></jumpTo>", "<playUntil></playUntil>", "<continueAt></continueAt>" }) {
        EXPECT_TRUE(out.contains(tag)) << tag << "\n" << out.toStdString();
    }
    EXPECT_FALSE(out.contains("playRepeats"));

    // Replaces the text "Go" as well, so the last check below expects the type's own text.
    j.setJumpType(Jump::Type::DS_AL_CODA);
    j.setPlayRepeats(true);
    out = CvTest::writeElement(j);
    EXPECT_TRUE(out.contains("<playRepeats>1</playRepeats>")) << out.toStdString();
    Jump r(score.get());
    CvTest::readElement(r, out);
    EXPECT_EQ(r.jumpType(), Jump::Type::DS_AL_CODA);
    // The same word that labels a marker of type CODA, which is where this jump goes on.
    EXPECT_EQ(r.continueAt(), "codab");
    EXPECT_TRUE(r.playRepeats());
    EXPECT_EQ(r.xmlText(), "D.S. al Coda");
}

}  // namespace tst_markerjump
