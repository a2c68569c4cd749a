// The clipboard forms of a selection: staff lists for ranges, symbol lists
// for lists of several elements, and the mime types.

#include <gtest/gtest.h>

#include "instruments/instrument.h"
#include "text/lyrics.h"
#include "model/part.h"
#include "libcanzo/selectfixture.h"
#include "model/staff.h"

namespace tst_clipboard {

using namespace Cv;
using namespace CvTest;

// The helpers leave their selection standing when they return, so a test can go on to ask sel()
// for the mime type of the same state. Tracks count four to a staff, which makes track 4 the first
// voice of staff 1, and a quarter is 480 ticks.
class Clipboard : public SelectFixture
{
protected:
    void SetUp() override
    {
        SelectFixture::SetUp();
        addPart(1);   // a fourth staff
    }
    // The end staff is exclusive: 2 and 4 select staves 2 and 3. A null end segment lets the range
    // run to the end of the score.
    QString staffList(Segment* s, Segment* e, int s1, int s2)
    {
        sel().setRange(s, e, s1, s2);
        return QString::fromUtf8(sel().staffMimeData());
    }
    QString symbolList(std::initializer_list<Element*> l)
    {
        // Without this, the selection of an earlier call would take part in the new list.
        sel().clear();
        for (Element* e : l) {
            sel().add(e);
        }
        return QString::fromUtf8(sel().symbolListMimeData());
    }
};

TEST_F(Clipboard, StaffListEnvelope)
{
    // measure 2 (ticks 1920 to 3840) on the third and fourth staves, which are empty
    chord(q(4), 0);
    // The range starts at the chord's segment, but the chord is on staff 0, outside the staves
    // copied, so both envelopes hold an empty voiceOffset. The length is 3840 - 1920 = 1920.
    const QString xml = staffList(crSeg(q(4)), nullptr, 2, 4);
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<StaffList version=\"2.00\" tick=\"1920\" len=\"1920\" staff=\"2\" staves=\"2\">\n"
              "  <Staff id=\"2\">\n"
              "    <voiceOffset>\n"
              "      </voiceOffset>\n"
              "    </Staff>\n"
              "  <Staff id=\"3\">\n"
              "    <voiceOffset>\n"
              "      </voiceOffset>\n"
              "    </Staff>\n"
              "  </StaffList>\n");
    EXPECT_EQ(sel().mimeType(), "application/cantovia/stafflist");
    EXPECT_EQ(sel().mimeData(), sel().staffMimeData());
}

TEST_F(Clipboard, VoiceOffsetsAndTransposition)
{
    chord(q(4), 0);
    chord(q(5), 1);
    chord(q(6), 4);
    // Offsets count from the range start at 1920: the second voice enters at 2400 and gets 480.
    QString xml = staffList(crSeg(q(4)), nullptr, 0, 1);
    EXPECT_TRUE(xml.contains("<voiceOffset>\n"
                             "      <voice id=\"0\">0</voice>\n"
                             "      <voice id=\"1\">480</voice>\n"
                             "      </voiceOffset>\n"))
        << qPrintable(xml);
    EXPECT_FALSE(xml.contains("transpose"));
    // the stream of the staff follows its envelope
    EXPECT_TRUE(xml.contains("<Chord>"));

    // a filtered voice gets no entry even with elements
    score->selectionFilter().setFiltered(SelectionFilterType::SECOND_VOICE, false);
    xml = staffList(crSeg(q(4)), nullptr, 0, 1);
    EXPECT_TRUE(xml.contains("<voiceOffset>\n"
                             "      <voice id=\"0\">0</voice>\n"
                             "      </voiceOffset>\n"))
        << qPrintable(xml);

    // a transposing instrument: chromatic, then diatonic
    score->staff(1)->part()->instrument()->setTranspose(Interval(-1, -2));
    // Interval takes the diatonic part first, while the file writes the chromatic one first. Voice
    // ids count within the staff, so track 4 has id 0; its chord at 2880 lies 960 after the range
    // start. The filter on the second voice is still set and does not affect this one.
    xml = staffList(crSeg(q(4)), nullptr, 1, 2);
    EXPECT_TRUE(xml.contains("  <Staff id=\"1\">\n"
                             "    <transposeChromatic>-2</transposeChromatic>\n"
                             "    <transposeDiatonic>-1</transposeDiatonic>\n"
                             "    <voiceOffset>\n"
                             "      <voice id=\"0\">960</voice>\n"))
        << qPrintable(xml);
}

TEST_F(Clipboard, SystemAnnotationsStayOut)
{
    chord(q(4), 0);
    Element* mine = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(4), 0);
    mine->setPlacement(Placement::ABOVE);
    QString xml = staffList(crSeg(q(4)), nullptr, 0, 1);
    EXPECT_TRUE(xml.contains("<StaffText>")) << qPrintable(xml);
    // Nothing but the flag changes between the two lists, so it alone accounts for the missing
    // text.
    mine->setSystemFlag(true);
    xml = staffList(crSeg(q(4)), nullptr, 0, 1);
    EXPECT_FALSE(xml.contains("<StaffText>")) << qPrintable(xml);
}

TEST_F(Clipboard, SymbolListOrderedByTrackAndTick)
{
    chord(q(2), 4);
    chord(q(4), 0);
    Element* dyn = put(ElementType::DYNAMIC, SegmentType::ChordRest, q(2), 4);
    Element* text = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(4), 0);
    // The dynamic is passed first yet written last, since track 0 comes before track 4. Tick
    // offsets count from the earliest element: the text gets 1920 - 960 = 960, the dynamic 0.
    EXPECT_EQ(symbolList({ dyn, text }).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<SymbolList version=\"3.02\" fromtrack=\"0\" totrack=\"4\">\n"
              "  <trackOffset>0</trackOffset>\n"
              "  <tickOffset>960</tickOffset>\n"
              "  <segDelta>1</segDelta>\n"
              "  <StaffText>\n"
              "    <track>0</track>\n"
              "    </StaffText>\n"
              "  <trackOffset>4</trackOffset>\n"
              "  <tickOffset>0</tickOffset>\n"
              "  <segDelta>0</segDelta>\n"
              "  <Dynamic>\n"
              "    <track>4</track>\n"
              "    </Dynamic>\n"
              "  </SymbolList>\n"
              );
    EXPECT_EQ(sel().mimeType(), "application/cantovia/symbollist");
    EXPECT_EQ(sel().mimeData(), sel().symbolListMimeData());
}

TEST_F(Clipboard, SymbolListLeavesOutOtherKinds)
{
    Chord* c = chord(q(1), 0);
    Element* dyn = put(ElementType::DYNAMIC, SegmentType::ChordRest, q(1), 0);
    // The note is selected too but gets no entry. When a list has nothing to write, as further
    // down, fromtrack stays above totrack because no element has narrowed the bounds.
    const QString xml = symbolList({ c->notes()[0], dyn });
    EXPECT_FALSE(xml.contains("<Note>"));
    EXPECT_TRUE(xml.contains("<Dynamic>"));
    EXPECT_TRUE(xml.contains("fromtrack=\"0\" totrack=\"0\""));

    // nothing of a listed kind
    EXPECT_EQ(symbolList({ c->notes()[0], c }),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<SymbolList version=\"3.02\" fromtrack=\"1000000\" totrack=\"0\">\n"
              "  </SymbolList>\n");
}

TEST_F(Clipboard, LyricsOfConsecutiveChords)
{
    Chord* a = chord(q(0), 0);
    Chord* b = chord(q(1), 0);
    Lyrics* la = new Lyrics(score.get());
    Lyrics* lb = new Lyrics(score.get());
    la->setTrack(0);
    lb->setTrack(0);
    a->add(la);
    b->add(lb);
    // Lyrics belong to their chords, so their position follows from the chord: the second one is
    // 480 ticks and one segment later.
    const QString xml = symbolList({ la, lb });
    const int first = xml.indexOf("<segDelta>");
    ASSERT_GE(first, 0);
    // 22 is the length of the whole element with a one-digit value.
    EXPECT_EQ(xml.mid(first, 22), "<segDelta>0</segDelta>");
    const int second = xml.indexOf("<segDelta>", first + 1);
    EXPECT_EQ(xml.mid(second, 22), "<segDelta>1</segDelta>") << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<tickOffset>480</tickOffset>"));
    // one track: one track offset
    EXPECT_EQ(xml.count("<trackOffset>"), 1);
}

TEST_F(Clipboard, MimeTypeOfTheSelectionState)
{
    Element* dyn = put(ElementType::DYNAMIC, SegmentType::ChordRest, q(1), 0);
    EXPECT_EQ(sel().mimeType(), QString());
    EXPECT_TRUE(sel().mimeData().isEmpty());
    // A single element gives the plain symbol type and its own data, not a list of one.
    sel().add(dyn);
    EXPECT_EQ(sel().mimeType(), "application/cantovia/symbol");
    EXPECT_EQ(sel().mimeData(), dyn->mimeData(QPointF()));
}

}  // namespace tst_clipboard
