// Adding elements to and removing them from the score, and the chord or
// rest found at a tick.

#include <gtest/gtest.h>

#include "notes/beam.h"
#include "notes/chordrest.h"
#include "model/page.h"
#include "libcanzo/scorefixture.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "undo/undocommands.h"

namespace tst_scoreelements {

using namespace Cv;

// A chord or a rest of a length; a rest may be a gap.
class TestCR : public ChordRest
{
public:
    TestCR(Score* s, ElementType t, const Fraction& len, bool gap = false)
        : ChordRest(s), _type(t), _gap(gap)
    {
        // The length is set in the body because it belongs to ChordRest, while the initializer
        // list fills only this class's own type and gap flag.
        setTicks(len);
    }
    ElementType type() const override { return _type; }
    TestCR* clone() const override { return new TestCR(*this); }
    // Works only once the element sits in a segment that itself has a measure as parent, which
    // cr() arranges. Neither parent is tested for null.
    Measure* measure() const override { return static_cast<Measure*>(parent()->parent()); }
    double upPos() const override { return 0; }
    double downPos() const override { return 0; }
    int upLine() const override { return 0; }
    int downLine() const override { return 0; }
    QPointF stemPos() const override { return QPointF(); }
    double stemPosX() const override { return 0; }
    QPointF stemPosBeam() const override { return QPointF(); }
    double rightEdge() const override { return 0; }
    // Only GAP is answered from the flag of this class; every other property still comes from
    // ChordRest.
    QVariant getProperty(Pid id) const override
    {
        return id == Pid::GAP ? QVariant(_gap) : ChordRest::getProperty(id);
    }

private:
    ElementType _type;
    bool _gap;
};

// A frame that records what it was given.
class Frame : public MeasureBase
{
public:
    Frame(Score* s, ElementType t) : MeasureBase(s), _type(t) {}
    ElementType type() const override { return _type; }
    Frame* clone() const override { return new Frame(*this); }
    // Records the pointer and becomes the parent, but does not take ownership: nothing in this
    // class deletes the children.
    void add(Element* e) override
    {
        e->setParent(this);
        children.push_back(e);
    }
    // The element must be among the children, since erasing the end iterator is undefined. Its
    // parent pointer stays as it was.
    void remove(Element* e) override { children.erase(std::find(children.begin(), children.end(), e)); }
    std::vector<Element*> children;

private:
    ElementType _type;
};

// A spanner whose type is chosen per object, so that one class can pass for a slur, a volta or a
// pedal. It starts at tick 0 and lasts a whole note.
class LineSpanner : public Spanner
{
public:
    LineSpanner(Score* s, ElementType t) : Spanner(s), _type(t)
    {
        setTick(Fraction(0, 1));
        setTicks(Fraction(1, 1));
    }
    ElementType type() const override { return _type; }
    LineSpanner* clone() const override { return new LineSpanner(*this); }

private:
    ElementType _type;
};

class ScoreElements : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
    }

    // Puts a new element into the chord-rest segment at tick. A measure must already cover that
    // tick, as the result of tick2measure is used unchecked. The track is set first because add()
    // is given nothing but the element. A tick on a bar line goes to the later measure, so 1/1
    // lands in the second bar.
    TestCR* cr(ElementType t, const Fraction& tick, const Fraction& len, int track = 0, bool gap = false)
    {
        TestCR* c = new TestCR(score.get(), t, len, gap);
        c->setTrack(track);
        score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick)->add(c);
        return c;
    }

    // Compares the mapped pointers and ignores the keys, so the answer does not depend on the tick
    // under which the spanner was filed.
    bool registered(Spanner* s) const
    {
        for (const auto& i : score->spannerMap().map()) {
            if (i.second == s) {
                return true;
            }
        }
        return false;
    }
};

// Track 0 holds a rest from 0 to 1/4, a chord to 1/2, a gap to 1/1 and a chord through the second
// bar. Track 1 starts only at 1/2, and track 2 opens with a gap up to 1/2.
TEST_F(ScoreElements, FindCR)
{
    appendMeasure();
    appendMeasure();
    TestCR* rest = cr(ElementType::REST, Fraction(0, 1), Fraction(1, 4));
    TestCR* chord = cr(ElementType::CHORD, Fraction(1, 4), Fraction(1, 4));
    cr(ElementType::REST, Fraction(1, 2), Fraction(1, 2), 0, true);
    TestCR* voice2 = cr(ElementType::CHORD, Fraction(1, 2), Fraction(1, 2), 1);
    cr(ElementType::REST, Fraction(0, 1), Fraction(1, 2), 2, true);
    cr(ElementType::CHORD, Fraction(1, 2), Fraction(1, 2), 2);
    TestCR* next = cr(ElementType::CHORD, Fraction(1, 1), Fraction(1, 1));

    // A tick between two segments yields the element still running there: 3/8 has no segment of
    // its own, so the chord begun at 1/4 is expected. A gap rest counts as nothing, which gives
    // null at 3/4 in track 0 and at 1/4 in track 2.
    const struct {
        Fraction tick;
        int track;
        ChordRest* result;
    } cases[] = {
        { Fraction(0, 1), 0, rest },
        { Fraction(3, 8), 0, chord },
        { Fraction(1, 4), 0, chord },
        { Fraction(3, 4), 0, nullptr },   // inside the gap
        { Fraction(1, 2), 0, nullptr },
        { Fraction(3, 2), 0, next },
        // before the track's first element: what the first segment holds there
        { Fraction(1, 4), 1, nullptr },
        { Fraction(3, 4), 1, voice2 },
        { Fraction(1, 4), 2, nullptr },
        { Fraction(5, 1), 0, nullptr },   // no measure
    };
    for (const auto& c : cases) {
        // All cases share one expectation, so the trace is what tells which tick and track failed.
        SCOPED_TRACE(testing::Message() << c.tick.ticks() << " track " << c.track);
        EXPECT_EQ(score->findCR(c.tick, c.track), c.result);
    }
}

TEST_F(ScoreElements, FindCRinStaff)
{
    appendMeasure();
    appendMeasure();
    TestCR* rest = cr(ElementType::REST, Fraction(0, 1), Fraction(1, 2));
    TestCR* voice2 = cr(ElementType::CHORD, Fraction(1, 2), Fraction(1, 2), 1);
    TestCR* next = cr(ElementType::CHORD, Fraction(1, 1), Fraction(1, 4));

    // at a measure start the one ending there in the previous measure
    EXPECT_EQ(score->findCRinStaff(Fraction(1, 1), 0), voice2);
    // At 3/4 the chord of track 1 still runs until 1/1, so the rest that ended at 1/2 is the
    // latest one finished.
    EXPECT_EQ(score->findCRinStaff(Fraction(3, 4), 0), rest);
    // This chord starts at 1/1 and lasts a quarter, so it has ended at 5/4, before the tick asked
    // for.
    EXPECT_EQ(score->findCRinStaff(Fraction(3, 2), 0), next);
    // nothing ended yet: the first segment's element of the first track
    EXPECT_EQ(score->findCRinStaff(Fraction(1, 4), 0), rest);
    EXPECT_EQ(score->findCRinStaff(Fraction(9, 1), 0), nullptr);
}

TEST_F(ScoreElements, FramesAndNestedFrames)
{
    Measure* m = appendMeasure();
    Frame* vbox = new Frame(score.get(), ElementType::VBOX);
    // With no next element the frame goes to the end of the list, which the check of last()
    // confirms.
    vbox->setNext(nullptr);
    score->addElement(vbox);
    EXPECT_EQ(score->last(), vbox);
    // The list counts frames along with measures: one of each makes 2.
    EXPECT_EQ(score->measures()->size(), 2);

    // a horizontal frame inside the vertical frame stays out of the list
    Frame* hbox = new Frame(score.get(), ElementType::HBOX);
    // The parent must be set before addElement, as it is what sends this frame to the vertical
    // frame instead of the score's list.
    hbox->setParent(vbox);
    score->addElement(hbox);
    EXPECT_EQ(score->measures()->size(), 2);
    EXPECT_EQ(vbox->children, std::vector<Element*> { hbox });
    score->removeElement(hbox);
    EXPECT_TRUE(vbox->children.empty());
    EXPECT_EQ(score->measures()->size(), 2);
    // removeElement only unlinks, so the test still owns the frame and has to delete it.
    delete hbox;

    score->removeElement(vbox);
    EXPECT_EQ(score->last(), m);
    delete vbox;
}

// The frame is alone in its system and the system alone on page 1. Taking the frame out therefore
// empties both, and the page leaves the list.
TEST_F(ScoreElements, RemovingTheOnlyFrameOfAPage)
{
    Frame* frame = new Frame(score.get(), ElementType::VBOX);
    score->addMeasure(frame, nullptr);
    appendMeasure();
    QList<Page*>& pages = score->pages();
    for (int i = 0; i < 3; ++i) {
        Page* p = new Page(score.get());
        p->setNo(i);
        p->setPos(0, 1000 * i);
        pages.append(p);
    }
    // Kept in a variable because the page will no longer be reachable through the list when it has
    // to be deleted.
    Page* gone = pages[1];
    System* system = new System(score.get());
    // Page, system and frame are linked by hand in both directions: the container lists the child
    // and the child names its parent.
    system->setParent(gone);
    gone->systems().append(system);
    system->measures().append(frame);
    frame->setParent(system);

    score->removeElement(frame);
    EXPECT_EQ(frame->parent(), nullptr);
    // An assertion that stops the test, since the next lines index the second page.
    ASSERT_EQ(pages.size(), 2);
    // The page that was number 2 at y 2000 moves up: it becomes number 1 and takes the position
    // 1000.
    EXPECT_EQ(pages[1]->no(), 1);
    EXPECT_EQ(pages[1]->ipos(), QPointF(0, 1000));
    EXPECT_EQ(pages[0]->ipos(), QPointF(0, 0));
    EXPECT_EQ(score->measures()->size(), 1);
    delete system;
    delete gone;
    delete frame;
}

TEST_F(ScoreElements, Beams)
{
    appendMeasure();
    // beamed rests: a stand-in typed as a chord would be read as a Chord
    TestCR* a = cr(ElementType::REST, Fraction(0, 1), Fraction(1, 8));
    TestCR* b = cr(ElementType::REST, Fraction(1, 8), Fraction(1, 8));
    Frame holder(score.get(), ElementType::VBOX);
    Beam* beam = new Beam(score.get());
    beam->add(a);
    beam->add(b);
    // The beam still lists both rests while their pointers back to it are cleared. The checks
    // after addElement thus show that adding the beam restores those pointers.
    a->setBeam(nullptr);
    b->setBeam(nullptr);
    beam->setParent(&holder);
    score->addElement(beam);
    EXPECT_EQ(a->beamPointer(), beam);
    EXPECT_EQ(b->beamPointer(), beam);
    EXPECT_EQ(holder.children, std::vector<Element*> { beam });

    // the parent is not asked to remove it
    score->removeElement(beam);
    EXPECT_EQ(beam->parent(), nullptr);
    EXPECT_EQ(holder.children, std::vector<Element*> { beam });
    EXPECT_EQ(a->beamPointer(), nullptr);
    EXPECT_EQ(b->beamPointer(), nullptr);

    // a removed chord leaves its beam
    score->addElement(beam);
    // Removing the rest must also take it out of the beam's list, leaving only the second one.
    score->removeElement(a);
    EXPECT_EQ(beam->elements(), std::vector<ChordRest*> { b });
    delete a;
    // The holder still lists the beam, as its remove() was never called, so the pointer is dropped
    // before the beam is deleted.
    holder.children.clear();
    beam->setParent(nullptr);
    delete beam;
}

TEST_F(ScoreElements, Spanners)
{
    const ElementType registeredTypes[] = {
        ElementType::SLUR, ElementType::VOLTA, ElementType::HAIRPIN, ElementType::PEDAL, ElementType::TRILL,
        ElementType::LET_RING, ElementType::VIBRATO, ElementType::PALM_MUTE, ElementType::TEXT_LINE,
        ElementType::OTTAVA,
    };
    for (ElementType t : registeredTypes) {
        SCOPED_TRACE(Element::name(t));
        // The spanner lives on the stack, so it must be out of the score's map before the loop
        // body ends.
        LineSpanner sp(score.get(), t);
        score->addElement(&sp);
        EXPECT_TRUE(registered(&sp));
        score->removeElement(&sp);
        EXPECT_FALSE(registered(&sp));
    }

    // a text line anchored to a note belongs to the note
    LineSpanner noteLine(score.get(), ElementType::TEXT_LINE);
    noteLine.setAnchor(Spanner::Anchor::NOTE);
    score->addElement(&noteLine);
    EXPECT_FALSE(registered(&noteLine));
    // Registered directly this time, so that the next line can show removeElement leaving a
    // note-anchored line in the map. removeSpanner then takes it out before the local object goes
    // away.
    score->addSpanner(&noteLine);
    score->removeElement(&noteLine);
    EXPECT_TRUE(registered(&noteLine));
    score->removeSpanner(&noteLine);
}

TEST_F(ScoreElements, LayoutFlagsAndPlaylist)
{
    const struct {
        ElementType type;
        int flags;
    } cases[] = {
        { ElementType::DYNAMIC, int(LayoutFlag::FIX_PITCH_VELO) },
        { ElementType::OTTAVA, int(LayoutFlag::FIX_PITCH_VELO) },
    };
    for (const auto& c : cases) {
        for (bool add : { true, false }) {
            SCOPED_TRACE(testing::Message() << Element::name(c.type) << " " << add);
            LineSpanner e(score.get(), c.type);
            // For the removal case the element is added before the state is reset, so that only
            // the effects of removing it are measured.
            if (!add) {
                score->addElement(&e);
            }
            score->cmdState().reset();
            score->setPlaylistClean();
            if (add) {
                score->addElement(&e);
            } else {
                score->removeElement(&e);
            }
            // An exact comparison: any additional layout flag would fail it too.
            EXPECT_EQ(score->cmdState().layoutFlags(), c.flags);
            EXPECT_TRUE(score->playlistDirty());
            // Takes the local element out of the score again before it is destroyed.
            if (add) {
                score->removeElement(&e);
            }
        }
    }
}

TEST_F(ScoreElements, TempoTextRebuildsTheMap)
{
    appendMeasure();
    score->fixTicks();
    TempoText* tt = new TempoText(score.get());
    tt->setTempo(3.0);
    // The text gets its place from its parent, the segment at 1/4 that is created here.
    tt->setParent(score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(1, 4)));
    // begin() and end() enclose the addition in one command, so a single undo() takes it back.
    begin();
    score->undoAddElement(tt);
    end();
    // the text itself goes in, not a copy of it
    const std::vector<Element*>& texts = score->firstMeasure()->findSegment(SegmentType::ChordRest, Fraction(1, 4))->annotations();
    EXPECT_EQ(texts, std::vector<Element*>({ tt }));
    // The tempo is read at 1/2, after the text at 1/4, so it must be the 3.0 set there. Undoing
    // brings back 2.0, the value without the text, which shows that the map is rebuilt in both
    // directions.
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 2)), 3.0);
    score->undoStack()->undo();
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 2)), 2.0);
    score->undoStack()->redo();
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 2)), 3.0);
}

}  // namespace tst_scoreelements
