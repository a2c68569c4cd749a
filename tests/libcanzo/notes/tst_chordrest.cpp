/*
 * Checks the behaviour that chords share with rests: durations, lyrics, beam membership, track
 * changes, properties, segment lookup, shape and keyboard navigation, plus how a lyric is written
 * and read. Most tests put real chords into the fixture's measure, change one thing and read the
 * state back. Where Chord overrides a method, the call is qualified with ChordRest:: to reach the
 * base version. Beams and tuplets are often local objects that a chord merely points to, so they
 * are detached before they go out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QBuffer>

#include "marks/articulation.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"
#include "notes/tuplet.h"
#include "undo/undocommands.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_chordrest {

using namespace Cv;

using DT = TDuration::DurationType;

// A parent that takes anything and gives it back.
class Holder : public CvTest::TestElement
{
public:
    explicit Holder(Score* s) : TestElement(s) {}
    // Nothing is stored or released here. An element given this parent can go through an undoable
    // removal, which needs a parent to act on, without a real container being changed.
    void add(Element*) override {}
    void remove(Element*) override {}
};

// A score with one part of one staff and one 4/4 measure.
class ChordRestTest : public CvTest::OneMeasureFixture
{
protected:
    // Verse and placement are set before the lyric is added, because adding a styled lyric picks
    // the offset that belongs to its placement. Once added it belongs to the chord; a test that
    // removes it has to delete it.
    Lyrics* addLyrics(ChordRest* cr, int verse, Placement p)
    {
        Lyrics* l = new Lyrics(score.get());
        l->setNo(verse);
        l->setPlacement(p);
        cr->add(l);
        return l;
    }
};

TEST_F(ChordRestTest, ConstructionDefaults)
{
    Chord c(score.get());
    EXPECT_TRUE(c.flag(ElementFlag::MOVABLE));
    EXPECT_TRUE(c.flag(ElementFlag::ON_STAFF));
    // A new chord has no usable duration until one is set.
    EXPECT_EQ(c.durationType().type(), DT::V_INVALID);
    EXPECT_EQ(c.beamMode(), Beam::Mode::AUTO);
    EXPECT_TRUE(c.up());
    EXPECT_FALSE(c.isSmall());
    EXPECT_EQ(c.staffMove(), 0);
    EXPECT_EQ(c.crossMeasure(), CrossMeasure::UNKNOWN);
    EXPECT_EQ(c.beam(), nullptr);
}

// Each of the four setters resets the cross-measure state, even without a change.
TEST_F(ChordRestTest, DurationSettersResetCrossMeasure)
{
    Chord c(score.get());
    // One entry for each overload: duration type, name, fraction and complete duration. The index
    // printed on failure tells which of them kept the old state.
    const std::vector<std::function<void()>> setters {
        [&] { c.setDurationType(DT::V_EIGHTH); },
        [&] { c.setDurationType(QString("quarter")); },
        [&] { c.setDurationType(Fraction(3, 8)); },
        [&] { c.setDurationType(TDuration(DT::V_HALF)); },
    };
    for (size_t i = 0; i < setters.size(); ++i) {
        c.setCrossMeasure(CrossMeasure::FIRST);
        setters[i]();
        EXPECT_EQ(c.crossMeasure(), CrossMeasure::UNKNOWN) << i;
    }
    c.setDurationType(Fraction(3, 8));
    // 3/8 is 1/4 + 1/8, hence a quarter with one dot.
    EXPECT_EQ(c.durationType().type(), DT::V_QUARTER);
    EXPECT_EQ(c.durationType().dots(), 1);
    c.setCrossMeasure(CrossMeasure::FIRST);
    // The value is the one already set, so this catches a setter that returns early when nothing
    // changes.
    c.setDurationType(Fraction(3, 8));
    EXPECT_EQ(c.crossMeasure(), CrossMeasure::UNKNOWN);

    // effective values of a cross-measure pair
    c.setCrossMeasure(CrossMeasure::FIRST);
    // The first of a pair reports the combined duration stored here. The second falls back to its
    // own type, but its dot count is 0 although that type, set from 3/8 above, has one dot.
    c.setCrossMeasureDurationType(TDuration(DT::V_HALF));
    EXPECT_EQ(c.actualDurationType(), TDuration(DT::V_HALF));
    EXPECT_EQ(c.actualDots(), 0);
    c.setCrossMeasure(CrossMeasure::SECOND);
    EXPECT_EQ(c.actualDurationType(), c.durationType());
    EXPECT_EQ(c.actualDots(), 0);
}

TEST_F(ChordRestTest, DurationUserName)
{
    Chord* c = addChord(Fraction(0, 1), DT::V_EIGHTH);
    TDuration dotted(DT::V_EIGHTH);
    dotted.setDots(1);
    c->setDurationType(dotted);
    // The expected texts are built from the duration's own name, so only the words placed around
    // it are fixed here.
    const QString eighth = TDuration(DT::V_EIGHTH).durationTypeUserName();
    EXPECT_EQ(c->durationUserName(), QString("Dotted %1").arg(eighth));

    Tuplet t(score.get());
    t.setRatio(Fraction(3, 2));
    c->setTuplet(&t);
    EXPECT_EQ(c->durationUserName(), QString("Triplet Dotted %1").arg(eighth));
    // 3/2 has a name of its own; 11/8 has none and falls back to the general wording.
    t.setRatio(Fraction(11, 8));
    c->setDurationType(TDuration(DT::V_EIGHTH));
    EXPECT_EQ(c->durationUserName(), QString("Custom tuplet %1").arg(eighth));
    // The tuplet is a local object, so the chord must let go of it before it is destroyed.
    c->setTuplet(nullptr);

    // the second of a cross-measure pair is spoken without dots
    c->setDurationType(dotted);
    c->setCrossMeasure(CrossMeasure::SECOND);
    EXPECT_EQ(c->durationUserName(), eighth);
}

TEST_F(ChordRestTest, LyricsByVerseAndPlacement)
{
    Chord* c = addChord(Fraction(0, 1));
    // -1 means that there is no lyric at this placement. Otherwise the highest verse number is
    // given, not a count: verses 0 and 2 below give 2.
    EXPECT_EQ(c->lastVerse(Placement::BELOW), -1);
    Lyrics* b0 = addLyrics(c, 0, Placement::BELOW);
    Lyrics* b2 = addLyrics(c, 2, Placement::BELOW);
    Lyrics* a1 = addLyrics(c, 1, Placement::ABOVE);

    EXPECT_EQ(c->lyrics(0, Placement::BELOW), b0);
    EXPECT_EQ(c->lyrics(2, Placement::BELOW), b2);
    EXPECT_EQ(c->lyrics(1, Placement::ABOVE), a1);
    // Verse 1 exists only above and verse 0 only below, so a lookup that ignored the placement
    // would find a lyric in these two calls.
    EXPECT_EQ(c->lyrics(1, Placement::BELOW), nullptr);
    EXPECT_EQ(c->lyrics(0, Placement::ABOVE), nullptr);
    EXPECT_EQ(c->lastVerse(Placement::BELOW), 2);
    EXPECT_EQ(c->lastVerse(Placement::ABOVE), 1);
    EXPECT_EQ(c->ChordRest::lastElementBeforeSegment(), a1);   // the chord-rest part; a chord looks at its notes
    EXPECT_EQ(a1->parent(), c);
    EXPECT_EQ(a1->track(), c->track());
}

// A styled lyric takes the style's offset for its placement when added.
TEST_F(ChordRestTest, AddedLyricTakesStyledOffset)
{
    Chord* c = addChord(Fraction(0, 1));
    Lyrics* l = new Lyrics(score.get());
    l->setOffset(QPointF(5.0, 5.0));
    l->setPlacement(Placement::ABOVE);
    c->add(l);
    EXPECT_EQ(l->offset(), l->propertyDefault(Pid::OFFSET).toPointF());
    // Makes sure that the style's default is not by chance the offset set by hand, in which case
    // the line before would prove nothing.
    EXPECT_NE(l->offset(), QPointF(5.0, 5.0));

    Lyrics* u = new Lyrics(score.get());
    // The offset is marked as unstyled before the lyric is added, since it is the adding that
    // would otherwise replace it.
    u->setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
    u->setOffset(QPointF(5.0, 5.0));
    c->add(u);
    EXPECT_EQ(u->offset(), QPointF(5.0, 5.0));
}

// Removing a lyric with a melisma clears the melisma end at its end.
TEST_F(ChordRestTest, RemovingMelismaLyricClearsMelismaEnd)
{
    Chord* c1 = addChord(Fraction(0, 1));
    Chord* c2 = addChord(Fraction(1, 4));
    Lyrics* l = addLyrics(c1, 0, Placement::BELOW);
    // The melisma starts at 0 and lasts 1/4, so it ends at the second chord. That chord's flag is
    // set by hand here, and removing the lyric has to find the chord through this length.
    l->setTicks(Fraction(1, 4));
    c2->setMelismaEnd(true);

    c1->remove(l);
    EXPECT_TRUE(c1->lyrics().empty());
    EXPECT_FALSE(c2->isMelismaEnd());
    // A removed lyric no longer belongs to the chord, so the test deletes it.
    delete l;
}

TEST_F(ChordRestTest, UnknownChildIsFatal)
{
    Chord* c = addChord(Fraction(0, 1));
    // The death check runs the call in a separate process and matches the error output there, so
    // the score used by this process stays intact. The qualified call is needed because Chord has
    // its own add().
    EXPECT_DEATH(static_cast<ChordRest*>(c)->ChordRest::add(new Beam(score.get())),
                 "ChordRest::add: unknown element Beam");
    Beam b(score.get());
    EXPECT_DEATH(static_cast<ChordRest*>(c)->ChordRest::remove(&b), "ChordRest::remove: unknown element <Beam>");
}

// ---------------------------------------------------------------------------
// beam
// ---------------------------------------------------------------------------

TEST_F(ChordRestTest, BeamMembersKeepTheirBeamPointer)
{
    Chord* c1 = addChord(Fraction(0, 1), DT::V_EIGHTH);
    Chord* c2 = addChord(Fraction(1, 8), DT::V_EIGHTH);
    Beam* b = new Beam(score.get());
    b->add(c1);
    b->add(c2);
    // Adding a member twice must not list it twice, so the size stays 2.
    b->add(c2);
    EXPECT_EQ(b->elements().size(), 2u);
    EXPECT_EQ(c1->beam(), b);
    EXPECT_EQ(c2->beam(), b);

    b->remove(c2);
    EXPECT_EQ(c2->beam(), nullptr);
    EXPECT_FALSE(b->contains(c2));

    // Destroying the beam clears the pointer of the chord still in it, which would otherwise point
    // to freed memory.
    delete b;
    EXPECT_EQ(c1->beam(), nullptr);
}

TEST_F(ChordRestTest, StemlessMeasureHidesTheBeam)
{
    Chord* c = addChord(Fraction(0, 1), DT::V_EIGHTH);
    Beam* b = new Beam(score.get());
    b->add(c);
    measure->setStaffStemless(0, true);
    // beam() answers null for a stemless staff while beamPointer() still gives the stored beam.
    // Membership is untouched, which is why switching the stems back on below restores the beam
    // without adding the chord again.
    EXPECT_EQ(c->beam(), nullptr);
    EXPECT_EQ(c->beamPointer(), b);

    std::vector<Element*> seen;
    // The scan hands its first argument to the callback unchanged, here the vector that collects
    // the visited elements.
    c->ChordRest::scanElements(&seen, [](void* d, Element* e) { static_cast<std::vector<Element*>*>(d)->push_back(e); });
    EXPECT_EQ(std::find(seen.begin(), seen.end(), b), seen.end());

    measure->setStaffStemless(0, false);
    EXPECT_EQ(c->beam(), b);
    delete b;
}

// A chord-rest that leaves a beam alone removes the beam through the undo stack.
TEST_F(ChordRestTest, RemoveDeleteBeamAndReplaceBeam)
{
    Chord* c1 = addChord(Fraction(0, 1), DT::V_EIGHTH);
    Chord* c2 = addChord(Fraction(1, 8), DT::V_EIGHTH);
    Beam* b1 = new Beam(score.get());
    b1->add(c1);
    b1->add(c2);
    Beam* b2 = new Beam(score.get());

    // Replacing takes the chord out of the old beam and enters it in the new one. The second call
    // must leave it listed once.
    c2->replaceBeam(b2);
    EXPECT_EQ(c2->beam(), b2);
    EXPECT_EQ(b1->elements(), (std::vector<ChordRest*> { c1 }));
    c2->replaceBeam(b2);   // already there
    EXPECT_EQ(b2->elements(), (std::vector<ChordRest*> { c2 }));

    // the last member: the beam goes through an undoable removal
    Holder holder(score.get());
    // The beam needs a parent because the removal command acts through it. After the replacement
    // above c1 is the only member left, so taking it out empties the beam.
    b1->setParent(&holder);
    int removes = 0;
    begin();
    c1->removeDeleteBeam(false);
    // The commands are counted before end(), while the current undo group is still open. Each cast
    // that succeeds adds 1.
    for (UndoCommand* cmd : score->undoStack()->current()->commands()) {
        removes += dynamic_cast<RemoveElement*>(cmd) != nullptr;
    }
    end();
    EXPECT_EQ(removes, 1);
    EXPECT_EQ(c1->beam(), nullptr);
    delete b2;
}

// ---------------------------------------------------------------------------
// tracks and properties
// ---------------------------------------------------------------------------

TEST_F(ChordRestTest, SetTrackMovesSiblings)
{
    Chord* c = addChord(Fraction(0, 1), DT::V_EIGHTH);
    Lyrics* l = addLyrics(c, 0, Placement::BELOW);
    Beam b(score.get());
    b.add(c);
    Tuplet t(score.get());
    c->setTuplet(&t);

    // Lyrics, beam and tuplet must follow the chord, or they would stay behind in the old voice.
    c->setTrack(2);
    EXPECT_EQ(c->track(), 2);
    EXPECT_EQ(l->track(), 2);
    EXPECT_EQ(b.track(), 2);
    EXPECT_EQ(t.track(), 2);
    // Track 2 is still a voice of staff 0. The visible staff index is that staff plus the staff
    // move, so 0 + 1 = 1, even though the score has a single staff.
    EXPECT_EQ(c->vStaffIdx(), 0);
    c->setStaffMove(1);
    EXPECT_EQ(c->vStaffIdx(), 1);
    // The tuplet and the beam are local while the chord stays in the score, so both links are cut
    // before they go out of scope.
    c->setTuplet(nullptr);
    b.remove(c);
}

TEST_F(ChordRestTest, Properties)
{
    Chord* c = addChord(Fraction(0, 1));
    // The values for small, staff move and beam mode differ from the defaults checked below, so a
    // setter that did nothing would show up.
    const std::vector<std::pair<Pid, QVariant>> values {
        { Pid::SMALL, true },
        { Pid::BEAM_MODE, int(Beam::Mode::BEGIN) },
        { Pid::STAFF_MOVE, -1 },
        { Pid::DURATION_TYPE, QVariant::fromValue(TDuration(DT::V_HALF)) },
    };
    for (const auto& p : values) {
        EXPECT_TRUE(c->setProperty(p.first, p.second));
        EXPECT_EQ(c->getProperty(p.first), p.second) << int(p.first);
    }
    EXPECT_EQ(c->propertyDefault(Pid::SMALL), QVariant(false));
    EXPECT_EQ(c->propertyDefault(Pid::STAFF_MOVE), QVariant(0));
    EXPECT_EQ(c->propertyDefault(Pid::BEAM_MODE), QVariant(0));

    // A name that cannot be read as a duration leaves the default duration, not the half note set
    // just before.
    c->setProperty(Pid::DURATION_TYPE, QVariant(QString("junk")));
    EXPECT_EQ(c->durationType(), TDuration());

    c->setProperty(Pid::VISIBLE, false);
    EXPECT_FALSE(c->visible());
}

// ---------------------------------------------------------------------------
// time and segments
// ---------------------------------------------------------------------------

TEST_F(ChordRestTest, NextSegmentAfterAndBreathMark)
{
    Chord* c1 = addChord(Fraction(0, 1), DT::V_HALF);
    addChord(Fraction(1, 4), DT::V_QUARTER, 1);
    Chord* c3 = addChord(Fraction(2, 4), DT::V_QUARTER);
    // The half note lasts from 0 to 2/4. The second voice's quarter creates a segment at 1/4,
    // inside that span, which has to be skipped.
    Segment* after = c1->nextSegmentAfterCR(SegmentType::ChordRest);
    EXPECT_EQ(after, c3->segment());

    EXPECT_EQ(c1->hasBreathMark(), nullptr);
    // The breath segment stands at 2/4, exactly where the first chord ends. The third chord starts
    // there but ends at 3/4, so the mark is not its own.
    Segment* bs = measure->getSegment(SegmentType::Breath, Fraction(2, 4));
    Breath* br = new Breath(score.get());
    br->setTrack(0);
    bs->add(br);
    EXPECT_EQ(c1->hasBreathMark(), br);
    EXPECT_EQ(c3->hasBreathMark(), nullptr);
}

TEST_F(ChordRestTest, ShapeReservesLyricsRoom)
{
    Chord* c = addChord(Fraction(0, 1));
    EXPECT_TRUE(c->ChordRest::shape().empty());
    Lyrics* l = addLyrics(c, 0, Placement::BELOW);
    // The box is set by hand, so the test needs no text layout to know the lyric's size.
    l->setbbox(QRectF(0.0, 0.0, 40.0, 10.0));
    // Half of the minimum distance is kept on each side of the lyric. The style value is in
    // spaces: 0.5 with a spatium of 10 gives a margin of 2.5.
    const double margin = score->styleV(Sid::lyricsMinDistance).value<Spatium>().val() * spatium() * 0.5;
    Shape s = c->ChordRest::shape();
    ASSERT_EQ(s.size(), 1);
    EXPECT_DOUBLE_EQ(s.begin()->left(), -margin + l->pos().x());
    const double right = s.begin()->right();

    // a melisma of one tick widens the right edge by one space
    l->setTicks(Fraction::fromTicks(1));
    s = c->ChordRest::shape();
    EXPECT_DOUBLE_EQ(s.begin()->right(), right + spatium());
}

// ---------------------------------------------------------------------------
// keyboard navigation
// ---------------------------------------------------------------------------

TEST_F(ChordRestTest, NavigationThroughArticulationsAndLyrics)
{
    Chord* c = addChord(Fraction(0, 1));
    Articulation* a1 = new Articulation(SymId::articAccentAbove, score.get());
    Articulation* a2 = new Articulation(SymId::articMarcatoAbove, score.get());
    c->add(a1);
    c->add(a2);
    Lyrics* l1 = addLyrics(c, 0, Placement::BELOW);
    Lyrics* l2 = addLyrics(c, 1, Placement::BELOW);
    Lyrics stranger(score.get());

    // Articulations come first and then the lyrics, both in the order they were added. Stepping
    // past either end gives null, and so does starting from an element the chord does not hold.
    EXPECT_EQ(c->nextArticulationOrLyric(a1), a2);
    EXPECT_EQ(c->nextArticulationOrLyric(a2), l1);
    EXPECT_EQ(c->nextArticulationOrLyric(l1), l2);
    EXPECT_EQ(c->nextArticulationOrLyric(l2), nullptr);
    EXPECT_EQ(c->nextArticulationOrLyric(&stranger), nullptr);
    EXPECT_EQ(c->prevArticulationOrLyric(l2), l1);
    EXPECT_EQ(c->prevArticulationOrLyric(l1), a2);
    EXPECT_EQ(c->prevArticulationOrLyric(a2), a1);
    EXPECT_EQ(c->prevArticulationOrLyric(a1), nullptr);
    EXPECT_EQ(c->prevArticulationOrLyric(&stranger), nullptr);

    // nextElement() and prevElement() start from the selected element, not from an argument. The
    // old selection is cleared first so that exactly one element is selected.
    auto select = [&](Element* e) {
        score->selection().clear();
        score->selection().add(e);
    };
    select(c);
    EXPECT_EQ(c->nextElement(), a1);
    select(a2);
    EXPECT_EQ(c->nextElement(), l1);
    select(l1);
    EXPECT_EQ(c->prevElement(), a2);
    score->selection().clear();
}

TEST_F(ChordRestTest, LyricsFileRoundTrip)
{
    Lyrics l(score.get());
    l.setNo(2);
    l.setSyllabic(Lyrics::Syllabic::END);
    l.setTicks(Fraction(1, 4));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block so that it is finished before the buffer is read.
        XmlWriter xml(score.get(), &buffer);
        l.write(xml);
    }
    XmlReader e(buffer.data(), "test");
    // Moves the reader to the opening tag, from which read() takes over.
    e.readNextStartElement();
    EXPECT_EQ(e.name(), QString("Lyrics"));
    // A fresh lyric is used, so the verse, syllabic and length found in it can only come from the
    // file.
    Lyrics r(score.get());
    r.read(e);
    EXPECT_EQ(r.no(), 2);
    EXPECT_EQ(r.syllabic(), Lyrics::Syllabic::END);
    EXPECT_EQ(r.ticks(), Fraction(1, 4));

    // defaults are not written
    Lyrics d(score.get());
    QBuffer b2;
    b2.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score.get(), &b2);
        d.write(xml);
    }
    const QString s = QString::fromUtf8(b2.data());
    // The brackets are part of the search text, because the bare letters could also occur inside
    // other names or values.
    EXPECT_FALSE(s.contains("<no>")) << s.toStdString();
    EXPECT_FALSE(s.contains("syllabic")) << s.toStdString();
}

}  // namespace tst_chordrest
