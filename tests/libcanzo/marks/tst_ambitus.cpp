// Ambitus: the range taken from the notes, where its heads and accidentals
// go on the staff, its pitch properties and its file form.

#include <gtest/gtest.h>

#include "marks/ambitus.h"
#include "signatures/keysigevent.h"
#include "libcanzo/linefixture.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"

namespace tst_ambitus {

using namespace Cv;
using namespace CvTest;

class AmbitusTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        build(1, 1, false);
        system({ score->firstMeasure() }, 0.0);
    }

    // A chord of one note with the pitch and spelling at tick.
    void note(const Fraction& tick, int pitch, int tpc, int track = 0, bool play = true)
    {
        Chord* c = chord(tick, 0, DT::V_QUARTER, track);
        Note* n = c->notes().front();
        n->setPitch(pitch, tpc, tpc);
        n->setPlay(play);
    }

    void setKey(Key k)
    {
        KeySigEvent ke;
        ke.setKey(k);
        score->staff(0)->setKey(Fraction(0, 1), ke);
    }

    Ambitus* ambitus()
    {
        Segment* s = score->firstMeasure()->getSegment(SegmentType::Ambitus, Fraction(0, 1));
        Ambitus* a = new Ambitus(score.get());
        a->setParent(s);
        a->setTrack(0);
        s->add(a);
        return a;
    }
};

// C4 to G5 in C major: the top head in the space above the staff, the
// bottom head on the first ledger line below, no accidentals.
TEST_F(AmbitusTest, rangeFromTheNotesAndHeadsOnTheStaff)
{
    note(Fraction(0, 1), 60, TPC_C);
    note(Fraction(1, 4), 79, TPC_C + 1);
    note(Fraction(2, 4), 84, TPC_C, 0, false);   // not played: not counted
    note(Fraction(2, 4), 55, TPC_C + 1, 1);      // another voice counts
    Ambitus* a = ambitus();
    EXPECT_EQ(a->topPitch(), 79);
    EXPECT_EQ(a->bottomPitch(), 55);

    EXPECT_EQ(a->bottomTpc(), TPC_C + 1);
    a->setBottomPitch(60);
    EXPECT_EQ((a->bottomTpc() - TPC_C) % 12, 0) << "respelled along the fifths";
    a->setProperty(Pid::AMBITUS_BOTTOM_TPC, int(TPC_C));
    EXPECT_EQ(a->bottomPitch(), 60);
    a->layout();
    EXPECT_DOUBLE_EQ(a->topPos().y(), -0.5 * sp);
    EXPECT_DOUBLE_EQ(a->bottomPos().y(), 5.0 * sp);
    EXPECT_EQ(a->topAccidental().accidentalType(), AccidentalType::NONE);
    EXPECT_EQ(a->bottomAccidental().accidentalType(), AccidentalType::NONE);
    // the line stops 0.8 sp short of each head
    EXPECT_NEAR(a->line().y1(), -0.5 * sp + 0.8 * sp, 1e-9);
    EXPECT_NEAR(a->line().y2(), 5.0 * sp - 0.8 * sp, 1e-9);
}

TEST_F(AmbitusTest, accidentalsByKey)
{
    struct Case {
        Key key;
        int pitch;
        int tpc;
        AccidentalType acc;
    };
    const Case cases[] = {
        { Key::G, 66, TPC_C + 6, AccidentalType::NONE },     // F sharp in G major
        { Key::C, 66, TPC_C + 6, AccidentalType::SHARP },
        { Key::C, 70, TPC_C - 2, AccidentalType::FLAT },     // B flat
        { Key::D, 72, TPC_C, AccidentalType::NATURAL },      // C natural in D major
        { Key::C, 72, 41, AccidentalType::NONE },            // a spelling outside the table
    };
    Ambitus* a = ambitus();
    for (const Case& c : cases) {
        setKey(c.key);
        readElement(*a, QString("<Ambitus><topPitch>%1</topPitch><topTpc>%2</topTpc>"
                                "<bottomPitch>60</bottomPitch><bottomTpc>14</bottomTpc></Ambitus>")
                            .arg(c.pitch).arg(c.tpc));
        a->layout();
        EXPECT_EQ(a->topAccidental().accidentalType(), c.acc) << c.pitch << " " << c.tpc;
    }
}

TEST_F(AmbitusTest, pitchPropertiesKeepTopAboveBottom)
{
    Ambitus* a = ambitus();
    readElement(*a, "<Ambitus><topPitch>62</topPitch><topTpc>16</topTpc>"
                    "<bottomPitch>55</bottomPitch><bottomTpc>15</bottomTpc></Ambitus>");
    EXPECT_TRUE(a->setProperty(Pid::AMBITUS_TOP_OCTAVE, 5));
    EXPECT_EQ(a->topPitch(), 74);
    EXPECT_EQ(a->getProperty(Pid::AMBITUS_TOP_OCTAVE).toInt(), 5);

    // a top below the bottom swaps pitches and spellings
    a->setProperty(Pid::PITCH, 50);
    EXPECT_EQ(a->topPitch(), 55);
    EXPECT_EQ(a->topTpc(), 15);
    EXPECT_EQ(a->bottomPitch(), 50);
    EXPECT_EQ(a->bottomTpc(), 16) << "whole octaves keep the spelling";

    // a new spelling of a very low pitch keeps its octave
    readElement(*a, "<Ambitus><topPitch>60</topPitch><topTpc>14</topTpc>"
                    "<bottomPitch>1</bottomPitch><bottomTpc>21</bottomTpc></Ambitus>");
    a->setBottomTpc(19);   // C sharp to B in the same octave
    EXPECT_EQ(a->bottomPitch(), 11);
    a->setProperty(Pid::UNNAMED_84, 0);
    a->setProperty(Pid::AMBITUS_BOTTOM_TPC, 12);   // B flat, in the octave of the pitch
    EXPECT_EQ(a->bottomPitch(), 10);
}

TEST_F(AmbitusTest, fileForm)
{
    Ambitus* a = ambitus();
    readElement(*a, "<Ambitus><mirror>left</mirror><hasLine>0</hasLine><topPitch>66</topPitch><topTpc>20</topTpc>"
                    "<bottomPitch>60</bottomPitch><bottomTpc>14</bottomTpc></Ambitus>");
    a->layout();
    const QString out = writeElement(*a);
    for (const char* tag : { "<mirror>left</mirror>", "<hasLine>0</hasLine>", "<topPitch>66</topPitch>",
                             "<topTpc>20</topTpc>", "<bottomPitch>60</bottomPitch>", "<bottomTpc>14</bottomTpc>",
                             "<topAccidental>" }) {
        EXPECT_TRUE(out.contains(tag)) << tag << "\n" << out.toStdString();
    }
    EXPECT_FALSE(out.contains("bottomAccidental"));
    EXPECT_FALSE(out.contains("lineWidth"));

    Ambitus r(score.get());
    readElement(r, out);
    EXPECT_EQ(r.direction(), 1);
    EXPECT_FALSE(r.hasLine());
    EXPECT_EQ(r.topAccidental().accidentalType(), AccidentalType::SHARP);
}

// On a track without a staff the ambitus is laid out as on a three-line
// treble staff in C major.
TEST_F(AmbitusTest, trackWithoutAStaff)
{
    Ambitus a(score.get());
    a.setTrack(VOICES);
    a.layout();
    EXPECT_DOUBLE_EQ(a.topPos().y(), 0.0);
    EXPECT_DOUBLE_EQ(a.bottomPos().y(), 2.0 * sp);
    readElement(a, "<Ambitus><topPitch>67</topPitch><topTpc>15</topTpc>"
                   "<bottomPitch>66</bottomPitch><bottomTpc>20</bottomTpc></Ambitus>");
    a.layout();
    EXPECT_DOUBLE_EQ(a.topPos().y(), 3.0 * sp);
    EXPECT_EQ(a.bottomAccidental().accidentalType(), AccidentalType::SHARP);
}

}  // namespace tst_ambitus
