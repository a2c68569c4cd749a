// Markers and jumps: types that follow from labels, the texts and styles
// the types install, and their file form.

#include <gtest/gtest.h>

#include "text/jump.h"
#include "libcanzo/scorefixture.h"
#include "text/marker.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"

namespace tst_markerjump {

using namespace Cv;

class MarkersAndJumps : public CvTest::ElementTestBase
{
};

// The label that is read picks the type. A known label also brings the text style and, when the
// element has no text, the text of that type; a text that is there stays, even if it comes before
// the label. An unknown label such as "A" gives USER, and no label at all gives SEGNO.
TEST_F(MarkersAndJumps, markerTypeFollowsTheLabelRead)
{
    const struct {
        const char* children;
        Marker::Type type;
        // Mind the pair: coda is the label of the words "To Coda", while the coda sign has the
        // label codab.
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
        // A new marker for each row, so nothing left from an earlier row can pass for something
        // read.
        Marker m(score.get());
        CvTest::readElement(m, QString("<Marker>%1</Marker>").arg(c.children));
        EXPECT_EQ(m.markerType(), c.type) << c.children;
        EXPECT_EQ(m.label(), c.label) << c.children;
        EXPECT_EQ(m.xmlText(), c.text) << c.children;
        EXPECT_EQ(m.tid(), c.tid) << c.children;
    }
    EXPECT_EQ(Marker::markerType("coda"), Marker::Type::TOCODA);
}

TEST_F(MarkersAndJumps, newMarkerAndItsLabel)
{
    Marker m(score.get());
    // A new marker has a type but an empty label; the two agree only once a type is set or read.
    // The property gives the type as a number, so 5 pins the place of FINE in the enum.
    EXPECT_EQ(m.markerType(), Marker::Type::FINE);
    EXPECT_EQ(m.label(), "");
    EXPECT_EQ(m.getProperty(Pid::MARKER_TYPE), QVariant(5));

    // The type set as a property installs label and text too.
    m.setProperty(Pid::MARKER_TYPE, int(Marker::Type::VARSEGNO));
    EXPECT_EQ(m.label(), "varsegno");
    EXPECT_EQ(m.xmlText(), "<sym>segnoSerpent1</sym>");
    EXPECT_EQ(m.markerTypeUserName(), "Segno variation");
    // a changed label of a table type comes back with the next style change
    m.setProperty(Pid::LABEL, "mine");
    EXPECT_EQ(m.label(), "mine");
    m.styleChanged();
    EXPECT_EQ(m.label(), "varsegno");

    // the label is always written
    Marker custom(score.get());
    // The empty label matters in the file: a marker read without a label element becomes a segno,
    // as the last row of the table above shows.
    custom.setMarkerType(Marker::Type::USER);
    EXPECT_TRUE(CvTest::writeElement(custom).contains("<label></label>"));
}

TEST_F(MarkersAndJumps, jumpTypeFollowsTheLabels)
{
    Jump j(score.get());
    // This fills in the text and the three labels. The type is then told from the labels: start,
    // end and an empty continueAt make DC.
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
    EXPECT_EQ(j.jumpType(), Jump::Type::DC_AL_FINE);
    EXPECT_EQ(j.jumpTypeUserName(), "Da Capo al Fine");
    // Only the type follows a changed label; the text installed before stays.
    EXPECT_EQ(j.xmlText(), "D.C.");

    // The labels start, fine and x together fit no known jump, so the type falls back to USER.
    j.setProperty(Pid::CONTINUE_AT, "x");
    EXPECT_EQ(j.jumpType(), Jump::Type::USER);
    EXPECT_EQ(j.jumpTypeUserName(), "Custom");
    EXPECT_EQ(j.subtype(), int(Jump::Type::USER));
}

TEST_F(MarkersAndJumps, jumpFileForm)
{
    Jump j(score.get());
    // No type was set, so the three labels are empty, and they are still written. The repeat flag
    // is written only when it is on.
    j.setXmlText("Go");
    QString out = CvTest::writeElement(j);
    for (const char* tag : { "<jumpTo></jumpTo>", "<playUntil></playUntil>", "<continueAt></continueAt>" }) {
        EXPECT_TRUE(out.contains(tag)) << tag << "\n" << out.toStdString();
    }
    EXPECT_FALSE(out.contains("playRepeats"));

    j.setJumpType(Jump::Type::DS_AL_CODA);
    j.setPlayRepeats(true);
    out = CvTest::writeElement(j);
    EXPECT_TRUE(out.contains("<playRepeats>1</playRepeats>")) << out.toStdString();
    // Read into a new jump, so that type, flag and text can come from the file form alone.
    Jump r(score.get());
    CvTest::readElement(r, out);
    EXPECT_EQ(r.jumpType(), Jump::Type::DS_AL_CODA);
    EXPECT_EQ(r.continueAt(), "codab");
    EXPECT_TRUE(r.playRepeats());
    EXPECT_EQ(r.xmlText(), "D.S. al Coda");
}

class MarksOfParts : public CvTest::ScoreFixture
{
protected:
    // The marks of the measures of s as "track type", measure by measure.
    static QStringList marks(Score* s)
    {
        QStringList l;
        int bar = 0;
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            ++bar;
            for (const Element* e : m->el()) {
                if (e->type() == ElementType::MARKER || e->type() == ElementType::JUMP) {
                    l << QString("%1 %2 %3").arg(bar).arg(e->track()).arg(e->name());
                }
            }
        }
        // Sorted as text, so the order in which a measure holds its elements does not count.
        l.sort();
        return l;
    }
};

// A segno and a D.S. of each of two parts are saved once each: the lower
// part's were written with its staff and again with the first staff, so each
// save added one; a file written so reads them once.
TEST_F(MarksOfParts, eachMarkIsSavedOnceWhateverItsStaff)
{
    addPart(1);
    addPart(1);
    appendMeasure();
    appendMeasure();
    // A staff has four tracks, so track 4 is the first one of the second part.
    for (int track : { 0, 4 }) {
        Marker* mk = new Marker(score.get());
        mk->setMarkerType(Marker::Type::SEGNO);
        mk->setTrack(track);
        score->firstMeasure()->add(mk);
        Jump* j = new Jump(score.get());
        j->setJumpType(Jump::Type::DS);
        j->setTrack(track);
        score->lastMeasure()->add(j);
    }
    const QStringList expected { "1 0 Marker", "1 4 Marker", "2 0 Jump", "2 4 Jump" };
    ASSERT_EQ(marks(score.get()), expected);
    const QByteArray saved = CvTest::savedDocument(score.get());
    EXPECT_EQ(saved.count("<Marker>"), 2) << saved.toStdString();
    EXPECT_EQ(saved.count("<Jump>"), 2);
    MasterScore again;
    ASSERT_EQ(CvTest::loadDocument(&again, "again.cvcx", saved), ScoreFileError::NoError);
    EXPECT_EQ(marks(&again), expected);

    // the lower part's marks once more in its own staff, as earlier versions wrote them
    QByteArray doubled = saved;
    const int secondStaff = doubled.indexOf("<Staff id=\"2\">");
    // indexOf gives -1 when the tag is not found, and the insertions below would then land in the
    // wrong place.
    ASSERT_GT(secondStaff, 0);
    // 9 is the length of the Measure tag, so the position is just inside the measure.
    const int firstMeasure = doubled.indexOf("<Measure>", secondStaff) + 9;
    doubled.insert(firstMeasure, "<Marker><text><sym>segno</sym></text><label>segno</label></Marker>");
    // The search starts behind the first Measure tag and passes over the marker just inserted, so
    // it finds the second measure of the same staff.
    const int secondMeasure = doubled.indexOf("<Measure>", firstMeasure) + 9;
    doubled.insert(secondMeasure, "<Jump><text>D.S.</text><jumpTo>segno</jumpTo><playUntil>end</playUntil>"
                                  "<continueAt></continueAt></Jump>");
    MasterScore old;
    ASSERT_EQ(CvTest::loadDocument(&old, "old.cvcx", doubled), ScoreFileError::NoError);
    // The extra segno and D.S. equal marks that the first staff already brought in, so reading
    // must drop them.
    EXPECT_EQ(marks(&old), expected);
}

}  // namespace tst_markerjump
