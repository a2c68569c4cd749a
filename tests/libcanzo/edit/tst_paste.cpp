/*
 * Checks pasting into a score from MIME data: staff lists, symbol lists, single elements and a
 * picture. The base fixture fills measures with rests and chords, copies a range to a clip and
 * pastes it as one command; the derived ones add tremolos, hairpins and annotations. Making a clip
 * changes the score's own selection, so a test copies first, then selects the destination, then
 * pastes. A refusal shows in Canzo::_error, which paste returns and clears. After a refusal or an
 * undo, the tests compare the score with what it held before.
 */
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>

#include "core/canzo.h"
#include "marks/dynamic.h"
#include "text/figuredbass.h"
#include "text/lyrics.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "marks/image.h"
#include "instruments/instrument.h"
#include "libcanzo/measurecmdfixture.h"
#include "notes/repeatmeasure.h"
#include "maps/spannermap.h"
#include "style/style.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace tst_paste {

using namespace CvTest;

const char* const staffListFormat = "application/cantovia/stafflist";
const char* const symbolListFormat = "application/cantovia/symbollist";

// Builds scores by hand and runs pastes on them. Tracks number the voices across the staves, four
// to a staff, so track 4 is the first voice of staff 1, track 8 that of staff 2 and track 12 that
// of staff 3.
class PasteFixture : public MeasureCmdFixture
{
protected:
    // The error code is global and outlives a test, so it is cleared here and again in TearDown. A
    // code left over from elsewhere would otherwise be taken for a refused paste.
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        Canzo::_error = 0;
    }
    void TearDown() override
    {
        Canzo::_error = 0;
        MeasureCmdFixture::TearDown();
    }

    // staves staves of measures 4/4 measures (lengths from lens when given),
    // each holding a measure rest; a part per staff when asked.
    void rests(int staves, int measures, bool partPerStaff = false, std::initializer_list<Fraction> lens = {})
    {
        if (partPerStaff) {
            for (int i = 0; i < staves; ++i) {
                addPart(1);
            }
        } else {
            addPart(staves);
        }
        // Given lengths are used up from the front, and 4/4 follows once they run out. With an
        // empty list both iterators are equal from the start, so every measure is 4/4.
        auto len = lens.begin();
        for (int i = 0; i < measures; ++i) {
            appendMeasure(len != lens.end() ? *len++ : Fraction(4, 4));
        }
        // The ticks must be right before the loop below, which places the rests by the tick of
        // their measure.
        score->fixTicks();
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            for (int st = 0; st < staves; ++st) {
                putRest(score.get(), m->tick(), st * VOICES, DT::V_MEASURE);
            }
        }
    }

    // The chord-rests of track from tick on replaced by quarters of the pitches.
    void quarters(const Fraction& tick, int track, std::initializer_list<int> pitches)
    {
        Fraction t = tick;
        for (int p : pitches) {
            // The place is cleared before it is filled: the first pass also takes out a measure
            // rest. With fewer than four pitches in a 4/4 measure that held one, the end of the
            // measure stays empty, and the test has to fill it.
            clear(t, track);
            putChord(score.get(), t, track, DT::V_QUARTER, { p });
            t += Fraction(1, 4);
        }
    }

    // Removes the chord or rest of track at tick (a measure rest for the
    // whole measure).
    void clear(const Fraction& tick, int track)
    {
        Measure* m = score->tick2measure(tick);
        // The search covers the whole measure because a measure rest sits at its start: clearing
        // 5/4 must also remove the one at 1/1. The element leaves its segment before it is
        // deleted, so the segment keeps no pointer to it.
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            if (e && (s->tick() == tick || static_cast<ChordRest*>(e)->durationType().isMeasure())) {
                s->remove(e);
                delete e;
            }
        }
    }

    Chord* chordAt(const Fraction& tick, int track)
    {
        // A chord counts only if it starts at tick. Asked for 5/4 while a half sounds from 1/1,
        // the method returns null, as it does for a rest or an empty place.
        Element* e = score->findCR(tick, track);
        return e && e->type() == ElementType::CHORD && e->tick() == tick ? static_cast<Chord*>(e) : nullptr;
    }

    // Copies the time from t1 up to t2 on staves s1 to s2 - 1, so 0, 1 means staff 0 alone. It
    // works through the score's selection and leaves it on the source, so the destination has to
    // be selected after this call.
    std::unique_ptr<QMimeData> staffList(const Fraction& t1, const Fraction& t2, int s1, int s2)
    {
        Segment* a = score->tick2segment(t1, true, SegmentType::ChordRest);
        // At the end of the score there is no chord-rest segment to stop at, so a null end segment
        // stands for it.
        Segment* b = t2 >= score->endTick() ? nullptr : score->tick2segment(t2, true, SegmentType::ChordRest);
        score->selection().setRange(a, b, s1, s2);
        auto md = std::make_unique<QMimeData>();
        md->setData(staffListFormat, score->selection().staffMimeData());
        return md;
    }

    static std::unique_ptr<QMimeData> mime(const char* format, const QByteArray& data)
    {
        auto md = std::make_unique<QMimeData>();
        md->setData(format, data);
        return md;
    }

    // Selects one staff from tick to the end of the score. A paste takes its start and its first
    // staff from this; how far it reaches follows from the clip, as the tests with three staves or
    // half scale show.
    void selectRange(const Fraction& tick, int staff)
    {
        score->selection().setRange(score->tick2segment(tick, true, SegmentType::ChordRest), nullptr, staff,
                                    staff + 1);
        score->selection().updateSelectedElements();
    }

    void selectOnly(std::initializer_list<Element*> l)
    {
        score->deselectAll();
        for (Element* e : l) {
            score->select(e, SelectType::ADD, 0);
        }
    }

    // Pastes in one command; the error code it left.
    int paste(const QMimeData* md, const Fraction& scale = Fraction(1, 1))
    {
        score->startCmd();
        score->cmdPaste(md, nullptr, scale);
        // The code is read while the command is open and cleared afterwards, so a test can paste
        // several times and see the code of each paste by itself. The single command also makes
        // the paste one undo step.
        const int error = Canzo::_error;
        score->endCmd();
        Canzo::_error = 0;
        return error;
    }

    // Takes the first note of each chord and skips rests, so different rhythms with the same notes
    // give the same list. Where lengths matter, the tests compare the string from voice as well.
    static std::vector<int> pitches(const Measure* m, int track)
    {
        std::vector<int> l;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            const Element* e = s->element(track);
            if (e && e->type() == ElementType::CHORD) {
                l.push_back(static_cast<const Chord*>(e)->notes()[0]->pitch());
            }
        }
        return l;
    }
};

using Paste = PasteFixture;

TEST_F(Paste, DestinationComesFromTheSelection)
{
    rests(2, 3);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    // Staff 1 gets two kinds of destination: two quarters and a half rest in measure 1, and a
    // repeat measure in place of the measure rest in measure 2.
    clear(Fraction(1, 1), 4);
    Chord* c1 = putChord(score.get(), Fraction(1, 1), 4, DT::V_QUARTER, { 48 });
    Chord* c2 = putChord(score.get(), Fraction(5, 4), 4, DT::V_QUARTER, { 50 });
    putRest(score.get(), Fraction(3, 2), 4, DT::V_HALF);
    clear(Fraction(2, 1), 4);
    RepeatMeasure* rm = new RepeatMeasure(score.get());
    rm->setTrack(4);
    rm->setDurationType(DT::V_MEASURE);
    rm->setTicks(Fraction(1, 1));
    score->tick2measure(Fraction(2, 1))->getSegment(SegmentType::ChordRest, Fraction(2, 1))->add(rm);
    const auto clip = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1);
    const auto symbols = mime(symbolListFormat, "<SymbolList version=\"3.02\"/>");

    EXPECT_EQ(paste(nullptr), 17);

    // Two selected notes give no single place to paste at, so the paste is refused with 12 and the
    // measure keeps its values.
    selectOnly({ c1->notes()[0], c2->notes()[0] });
    EXPECT_EQ(paste(clip.get()), 12);
    EXPECT_EQ(voice(measure(1), 4), "0:C 1/4, 1/4:C 1/4, 1/2:R 1/2");

    // One selection serves both pastes: on a repeat measure the symbol list is refused with 18,
    // while the staff list replaces it with the four quarters.
    selectOnly({ rm });
    EXPECT_EQ(paste(symbols.get()), 18);
    EXPECT_EQ(paste(clip.get()), 0);
    EXPECT_EQ(pitches(measure(2), 4), std::vector<int>({ 60, 62, 64, 65 }));

    // A single note is enough as a destination. The clip is a full 4/4 long, so it covers both
    // quarters and the half rest, and the result ends up selected as a range on staff 1, the end
    // staff 2 being exclusive.
    selectOnly({ c1->notes()[0] });
    EXPECT_EQ(paste(clip.get()), 0);
    EXPECT_EQ(voice(measure(1), 4), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
    EXPECT_EQ(pitches(measure(1), 4), std::vector<int>({ 60, 62, 64, 65 }));
    EXPECT_TRUE(score->selection().isRange());
    EXPECT_EQ(score->selection().staffStart(), 1);
    EXPECT_EQ(score->selection().staffEnd(), 2);

    undo();
    EXPECT_EQ(voice(measure(1), 4), "0:C 1/4, 1/4:C 1/4, 1/2:R 1/2");
    EXPECT_EQ(pitches(measure(1), 4), std::vector<int>({ 48, 50 }));
}

TEST_F(Paste, SingleElementForAListStaffListForARange)
{
    rests(1, 3);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    quarters(Fraction(1, 1), 0, { 48, 50, 52, 53 });
    Note* model = new Note(score.get());
    model->setPitch(72);
    model->setTpcFromPitch();
    // The clip carries both formats, so it is the selection that decides which one is used: a
    // selected note takes the single element, a selected range the staff list.
    auto md = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1);
    md->setData("application/cantovia/symbol", model->mimeData(QPointF()));
    // The clip holds the note as serialized bytes, so the model is no longer needed.
    delete model;

    Note* target = chordAt(Fraction(1, 1), 0)->notes()[0];
    selectOnly({ target });
    ASSERT_EQ(paste(md.get()), 0);
    EXPECT_EQ(pitches(measure(1), 0), std::vector<int>({ 72, 50, 52, 53 }));
    Note* dropped = chordAt(Fraction(1, 1), 0)->notes()[0];
    EXPECT_EQ(score->selection().element(), dropped);

    selectRange(Fraction(2, 1), 0);
    ASSERT_EQ(paste(md.get()), 0);
    EXPECT_EQ(pitches(measure(2), 0), std::vector<int>({ 60, 62, 64, 65 }));
}

TEST_F(Paste, PictureGoesToEachSelectedNote)
{
    rests(1, 1);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    std::vector<Note*> notes;
    for (int i = 0; i < 3; ++i) {
        notes.push_back(chordAt(Fraction(i, 4), 0)->notes()[0]);
    }
    selectOnly({ notes[0], notes[1], notes[2] });
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QMimeData md;
    md.setImageData(picture);
    ASSERT_EQ(paste(&md), 0);
    // A set keeps equal pointers once, so a size of 3 proves that the notes got an image each and
    // do not share one.
    std::set<Element*> images;
    for (Note* n : notes) {
        ASSERT_EQ(n->el().size(), 1u);
        ASSERT_EQ(n->el()[0]->type(), ElementType::IMAGE);
        EXPECT_EQ(static_cast<Image*>(n->el()[0])->imageType(), ImageType::RASTER);
        EXPECT_TRUE(static_cast<Image*>(n->el()[0])->storeItem());
        images.insert(n->el()[0]);
    }
    EXPECT_EQ(images.size(), 3u);
    undo();
    EXPECT_TRUE(notes[0]->el().empty());
}

TEST_F(Paste, RangeStartingInsideATupletIsRefused)
{
    struct Case {
        const char* name;
        int first;
        int error;
    };
    // The triplet runs from 1/1 to 5/4 in steps of 1/12. A range from 13/12 would cut it behind
    // its first note and is refused with 13; from 1/1 the paste replaces it as a whole.
    const Case cases[] = { { "second note of the triplet", 1, 13 }, { "first note", 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rests(1, 2);
        quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
        clear(Fraction(1, 1), 0);
        Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(1, 1));
        for (int i = 0; i < 3; ++i) {
            Chord* ch = putChord(score.get(), Fraction(1, 1) + Fraction(i, 12), 0, DT::V_EIGHTH, { 70 + i });
            // The written value stays an eighth while the length becomes 1/12, a third of the
            // triplet's 1/4. Tuplet and chord then have to refer to each other, hence both add and
            // setTuplet.
            ch->setTicks(Fraction(1, 12));
            t->add(ch);
            ch->setTuplet(t);
        }
        putRest(score.get(), Fraction(5, 4), 0, DT::V_QUARTER);
        putRest(score.get(), Fraction(3, 2), 0, DT::V_HALF);
        const auto clip = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1);
        selectRange(Fraction(1, 1) + Fraction(c.first, 12), 0);
        EXPECT_EQ(paste(clip.get()), c.error);
        EXPECT_EQ(pitches(measure(1), 0),
                  c.error ? std::vector<int>({ 70, 71, 72 }) : std::vector<int>({ 60, 62, 64, 65 }));
    }
}

class StaffPaste : public PasteFixture
{
protected:
    // Makes two chords written as quarters that last an eighth each, so the pair fills 1/4. The
    // tremolo is told of both chords but is added to the first one alone.
    Tremolo* tremoloPair(const Fraction& tick, int track, int p1, int p2)
    {
        Chord* c1 = putChord(score.get(), tick, track, DT::V_QUARTER, { p1 });
        Chord* c2 = putChord(score.get(), tick + Fraction(1, 8), track, DT::V_QUARTER, { p2 });
        c1->setTicks(Fraction(1, 8));
        c2->setTicks(Fraction(1, 8));
        Tremolo* tr = new Tremolo(score.get());
        tr->setTremoloType(TremoloType::C8);
        tr->setDurationType(TDuration(DT::V_QUARTER));
        tr->setChords(c1, c2);
        c1->add(tr);
        return tr;
    }

    // Start and end elements are computed from the tracks and ticks, so these have to be set
    // first. The hairpin enters the spanner map last, once it is complete.
    Hairpin* hairpin(const Fraction& tick, const Fraction& ticks, int track)
    {
        Hairpin* h = new Hairpin(score.get());
        h->setTrack(track);
        h->setTrack2(track);
        h->setTick(tick);
        h->setTicks(ticks);
        h->computeStartElement();
        h->computeEndElement();
        score->addSpanner(h);
        return h;
    }

    std::vector<Hairpin*> hairpins() const
    {
        std::vector<Hairpin*> l;
        for (const auto& i : score->spannerMap().map()) {
            if (i.second->type() == ElementType::HAIRPIN) {
                l.push_back(static_cast<Hairpin*>(i.second));
            }
        }
        return l;
    }
};

TEST_F(StaffPaste, ThreeStavesOnTheSecondToLastOfFourPasteTwo)
{
    rests(4, 2);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    quarters(Fraction(0, 1), 4, { 48, 50, 52, 53 });
    quarters(Fraction(0, 1), 8, { 72, 74, 76, 77 });
    const auto clip = staffList(Fraction(0, 1), Fraction(1, 1), 0, 3);
    // Staff 2 is the third of four, so staves 0 and 1 of the clip go to staves 2 and 3. The clip's
    // third staff, with 72 and up, finds no staff left and is dropped; the new selection therefore
    // covers two staves, not three.
    selectRange(Fraction(1, 1), 2);
    ASSERT_EQ(paste(clip.get()), 0);
    EXPECT_EQ(pitches(measure(1), 8), std::vector<int>({ 60, 62, 64, 65 }));
    EXPECT_EQ(pitches(measure(1), 12), std::vector<int>({ 48, 50, 52, 53 }));
    EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
    Selection& sel = score->selection();
    sel.updateSelectedElements();
    EXPECT_TRUE(sel.isRange());
    EXPECT_EQ(sel.staffStart(), 2);
    EXPECT_EQ(sel.staffEnd(), 4);
    EXPECT_EQ(sel.tickStart(), Fraction(1, 1));
    EXPECT_EQ(sel.tickEnd(), Fraction(2, 1));
}

TEST_F(StaffPaste, HalfScaleHalvesValuesTupletsTremolosAndLines)
{
    rests(1, 2);
    clear(Fraction(0, 1), 0);
    Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(0, 1));
    for (int i = 0; i < 3; ++i) {
        Chord* ch = putChord(score.get(), Fraction(i, 12), 0, DT::V_EIGHTH, { 60 + i });
        ch->setTicks(Fraction(1, 12));
        t->add(ch);
        ch->setTuplet(t);
    }
    tremoloPair(Fraction(1, 4), 0, 64, 67);
    putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 72 });
    hairpin(Fraction(1, 4), Fraction(1, 4), 0);
    const auto clip = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1);
    selectRange(Fraction(1, 1), 0);
    ASSERT_EQ(paste(clip.get(), Fraction(1, 2)), 0);

    // Halving turns the triplet's 1/12 into 1/24, the tremolo's 1/8 into 1/16 and the half into a
    // quarter. Together they take 1/8 + 1/8 + 1/4 = 1/2, and a half rest completes the measure.
    EXPECT_EQ(voice(measure(1), 0), "0:C 1/24, 1/24:C 1/24, 1/12:C 1/24, 1/8:C 1/16, 3/16:C 1/16, 1/4:C 1/4, 1/2:R 1/2");
    Chord* first = chordAt(Fraction(1, 1), 0);
    ASSERT_TRUE(first && first->tuplet());
    // The tuplet is scaled both in length, from 1/4 to 1/8, and in base value, from an eighth to a
    // sixteenth. Its notes are written as sixteenths though they last 1/24.
    EXPECT_EQ(first->tuplet()->ticks(), Fraction(1, 8));
    EXPECT_EQ(first->tuplet()->baseLen().fraction(), Fraction(1, 16));
    EXPECT_EQ(first->durationType().fraction(), Fraction(1, 16));
    Chord* trem = chordAt(Fraction(9, 8), 0);
    ASSERT_TRUE(trem && trem->tremolo());
    EXPECT_EQ(trem->tremolo()->durationType().fraction(), Fraction(1, 8));
    EXPECT_EQ(chordAt(Fraction(5, 4), 0)->durationType().fraction(), Fraction(1, 4));
    std::vector<Hairpin*> h = hairpins();
    ASSERT_EQ(h.size(), 2u);
    // Both hairpins are in the map, and the source is known by its start at 1/4. The copy has its
    // offset and its length halved: it starts at 1/1 + 1/8 = 9/8 and lasts 1/8.
    Hairpin* pasted = h[0]->tick() == Fraction(1, 4) ? h[1] : h[0];
    EXPECT_EQ(pasted->tick(), Fraction(9, 8));
    EXPECT_EQ(pasted->ticks(), Fraction(1, 8));
    Selection& sel = score->selection();
    sel.updateSelectedElements();
    EXPECT_EQ(sel.tickStart(), Fraction(1, 1));
    // The range ends where the scaled music does, at 1/1 + 1/2, and not a full measure after its
    // start.
    EXPECT_EQ(sel.tickEnd(), Fraction(3, 2));

    undo();
    EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
    EXPECT_EQ(hairpins().size(), 1u);
}

TEST_F(StaffPaste, HalfScaleMakesRoomByTheUnscaledVoiceOffsets)
{
    rests(1, 2);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    putChord(score.get(), Fraction(1, 2), 1, DT::V_QUARTER, { 72 });
    // This chord shows where room was made. The clip's second voice starts at 1/2; its quarter
    // shrinks to an eighth, lands at 5/4 and ends at 11/8. Room is made from the unscaled 1/1 +
    // 1/2 = 3/2, so the chord at 11/8 stays; room from 5/4 on could have taken it away.
    putChord(score.get(), Fraction(11, 8), 1, DT::V_EIGHTH, { 79 });
    const auto clip = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1);
    selectRange(Fraction(1, 1), 0);
    ASSERT_EQ(paste(clip.get(), Fraction(1, 2)), 0);
    // room in the second voice starts a half note in, as copied
    ASSERT_TRUE(chordAt(Fraction(11, 8), 1));
    EXPECT_EQ(chordAt(Fraction(11, 8), 1)->notes()[0]->pitch(), 79);
    ASSERT_TRUE(chordAt(Fraction(5, 4), 1));
    EXPECT_EQ(chordAt(Fraction(5, 4), 1)->notes()[0]->pitch(), 72);
}

TEST_F(StaffPaste, LastChordLosesTiesLeadingOut)
{
    rests(1, 3);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    quarters(Fraction(1, 1), 0, { 65, 67, 69, 71 });
    Note* from = chordAt(Fraction(3, 4), 0)->notes()[0];
    Note* to = chordAt(Fraction(1, 1), 0)->notes()[0];
    Tie* tie = new Tie(score.get());
    tie->setStartNote(from);
    tie->setEndNote(to);
    tie->setTrack(0);
    // The links have to be set on both sides: the tie knows its two notes, and each note knows the
    // tie.
    from->setTieFor(tie);
    to->setTieBack(tie);
    const auto clip = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1);
    selectRange(Fraction(2, 1), 0);
    ASSERT_EQ(paste(clip.get()), 0);
    Chord* last = chordAt(Fraction(11, 4), 0);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->notes()[0]->pitch(), 65);
    // The end note at 1/1 lies outside the clip, so the copy at 2/1 + 3/4 = 11/4 must not keep a
    // tie that leads nowhere. The source note keeps its own.
    EXPECT_FALSE(last->notes()[0]->tieFor());
    EXPECT_EQ(from->tieFor(), tie);
}

TEST_F(StaffPaste, RefusalsUndoTheWholePaste)
{
    struct Case {
        const char* name;
        int error;
    };
    // The expected code also chooses the set-up below, so a new case needs a branch of its own;
    // another code would fall through to the one for the time signature.
    const Case cases[] = {
        { "two-note tremolo spilling over the bar line", 16 },
        { "tuplet over the bar line", 14 },
        { "local time signature", 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rests(1, 3);
        clear(Fraction(0, 1), 0);
        putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
        Fraction dst(1, 1);
        if (c.error == 16) {
            tremoloPair(Fraction(1, 2), 0, 64, 67);
            putRest(score.get(), Fraction(3, 4), 0, DT::V_QUARTER);
            // At 31/16 a sixteenth is left before the bar line at 2/1, but the first chord of the
            // tremolo lasts an eighth.
            dst = Fraction(31, 16);
        } else if (c.error == 14) {
            Tuplet* t = triplet(DT::V_QUARTER, Fraction(1, 2), Fraction(1, 2));
            for (int i = 0; i < 3; ++i) {
                Chord* ch = putChord(score.get(), Fraction(1, 2) + Fraction(i, 6), 0, DT::V_QUARTER, { 64 + i });
                ch->setTicks(Fraction(1, 6));
                t->add(ch);
                ch->setTuplet(t);
            }
            // From 7/4 a quarter is left in the measure, while the triplet is a half long.
            dst = Fraction(7, 4);
        } else {
            putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 64 });
            TimeSig* ts = new TimeSig(score.get());
            ts->setSig(Fraction(4, 4));
            // The signature reads 4/4 like the measure itself, so the stretch alone makes it a
            // local one.
            ts->setStretch(Fraction(2, 1));
            ts->setTrack(0);
            measure(1)->getSegment(SegmentType::TimeSig, Fraction(1, 1))->add(ts);
        }
        // The measure rest gives way to rests of which one starts exactly at dst, since a range
        // begins at a segment. They add up to a full measure: 1/2 + 1/4 + 1/4, or for 31/16, 1/2 +
        // 1/4 + 1/8 + 1/16 + 1/16.
        if (dst != Fraction(1, 1)) {
            clear(Fraction(1, 1), 0);
            putRest(score.get(), Fraction(1, 1), 0, DT::V_HALF);
            putRest(score.get(), Fraction(3, 2), 0, DT::V_QUARTER);
            putRest(score.get(), Fraction(7, 4), 0, c.error == 16 ? DT::V_EIGHTH : DT::V_QUARTER);
            if (c.error == 16) {
                putRest(score.get(), Fraction(15, 8), 0, DT::V_16TH);
                putRest(score.get(), Fraction(31, 16), 0, DT::V_16TH);
            }
        }
        // Both measures are recorded, as a paste near the bar line may have reached into the
        // second one before it is refused.
        const std::string before1 = voice(measure(1), 0);
        const std::string before2 = voice(measure(2), 0);
        // In the tremolo and tuplet cases the clip opens with the group itself, at 1/2, so that
        // the group meets the bar line. The time signature case copies the whole measure.
        const Fraction srcStart = c.error == 15 ? Fraction(0, 1) : Fraction(1, 2);
        const auto clip = staffList(srcStart, Fraction(1, 1), 0, 1);
        selectRange(dst, 0);
        EXPECT_EQ(paste(clip.get()), c.error);
        EXPECT_EQ(voice(measure(1), 0), before1);
        EXPECT_EQ(voice(measure(2), 0), before2);
    }
}

TEST_F(StaffPaste, ChordSymbolTakesTheWrittenSpellingOfItsStaff)
{
    struct Case {
        const char* name;
        bool concert;
        int root;
    };
    // C is spelled 14. The instrument sounds a whole tone below what is written, so its staff
    // shows C as D, two fifths further on at 16. With concert pitch on, the symbol stays at 14.
    const Case cases[] = { { "written pitch", false, 16 }, { "concert pitch", true, 14 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rests(2, 2, true);
        // There is a part for each staff, so the second instrument can transpose while the source
        // staff does not.
        score->parts()[1]->instrument()->setTranspose(Interval(-1, -2));
        score->style().set(Sid::concertPitch, c.concert);
        quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
        Harmony* h = new Harmony(score.get());
        h->setTrack(0);
        h->setHarmony("C");
        measure(0)->findSegment(SegmentType::ChordRest, Fraction(0, 1))->add(h);
        ASSERT_EQ(h->rootTpc(), 14);
        const auto clip = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1);
        selectRange(Fraction(1, 1), 1);
        ASSERT_EQ(paste(clip.get()), 0);
        Segment* s = measure(1)->findSegment(SegmentType::ChordRest, Fraction(1, 1));
        ASSERT_TRUE(s);
        Harmony* pasted = nullptr;
        for (Element* a : s->annotations()) {
            if (a->type() == ElementType::HARMONY && a->track() == 4) {
                pasted = static_cast<Harmony*>(a);
            }
        }
        ASSERT_TRUE(pasted);
        EXPECT_EQ(pasted->rootTpc(), c.root);
    }
}

TEST_F(StaffPaste, BadVoiceIdsAndABreathAtTheStartAreSkipped)
{
    rests(1, 2);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    QByteArray doc = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1)->data(staffListFormat);
    // The clip is edited as text. It gets two voice ids outside the 0 to 3 a staff has, and a
    // breath ahead of the first chord, where no earlier note exists for it to follow. The paste
    // has to pass over them and still deliver the four quarters.
    doc.replace("</voiceOffset>", "<voice id=\"7\">0</voice><voice id=\"-3\">0</voice></voiceOffset>"
                                  "<Breath><subtype>breathMarkComma</subtype></Breath>");
    selectRange(Fraction(0, 1), 0);
    ASSERT_EQ(paste(mime(staffListFormat, doc).get()), 0);
    EXPECT_EQ(pitches(measure(0), 0), std::vector<int>({ 60, 62, 64, 65 }));
    // Segments of all types are visited across the measures, since a breath would stand in a
    // segment of its own type.
    for (Segment* s = score->firstSegment(SegmentType::All); s; s = s->next1()) {
        EXPECT_NE(s->segmentType(), SegmentType::Breath);
    }
}

TEST_F(StaffPaste, ChordWithoutNotesRefusesThePaste)
{
    rests(1, 3);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    QByteArray doc = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1)->data(staffListFormat);
    // The inner searches find the second chord, by starting one character past the first, and the
    // outer search finds its note. The first chord stays whole, so the paste has read usable music
    // before it meets the empty chord.
    const int from = doc.indexOf("<Note>", doc.indexOf("<Chord>", doc.indexOf("<Chord>") + 1));
    const int to = doc.indexOf("</Note>", from) + int(strlen("</Note>"));
    // indexOf gives -1 when it finds nothing, and the removal below needs a real position.
    ASSERT_GT(from, 0);
    doc.remove(from, to - from);
    const std::string before = voice(measure(1), 0);
    selectRange(Fraction(1, 1), 0);
    EXPECT_EQ(paste(mime(staffListFormat, doc).get()), 17);
    EXPECT_EQ(voice(measure(1), 0), before);
    // The layout must get through after the refusal without meeting a half-built chord.
    score->doLayout();
}

using PastePlacement = StaffPaste;

TEST_F(PastePlacement, HalfOnBeatFourBecomesTwoTiedQuarters)
{
    rests(1, 3);
    quarters(Fraction(0, 1), 0, { 60, 62 });
    putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 64 });
    quarters(Fraction(1, 1), 0, { 48, 50, 52, 53 });
    const auto clip = staffList(Fraction(1, 2), Fraction(1, 1), 0, 1);
    // A half placed at 7/4 would end at 9/4. It becomes a quarter up to the bar line at 2/1 and a
    // quarter after it, joined by a tie, and the measure rest it runs into is broken up into 1/4 +
    // 1/2.
    selectRange(Fraction(7, 4), 0);
    ASSERT_EQ(paste(clip.get()), 0);
    EXPECT_EQ(voice(measure(1), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
    EXPECT_EQ(voice(measure(2), 0), "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2");
    Note* n1 = chordAt(Fraction(7, 4), 0)->notes()[0];
    Note* n2 = chordAt(Fraction(2, 1), 0)->notes()[0];
    EXPECT_EQ(n1->pitch(), 64);
    EXPECT_EQ(n2->pitch(), 64);
    ASSERT_TRUE(n1->tieFor());
    EXPECT_EQ(n1->tieFor()->endNote(), n2);
    EXPECT_EQ(n2->tieBack(), n1->tieFor());
}

TEST_F(PastePlacement, MeasureRestInAMeasureOfAnotherLengthBecomesRests)
{
    rests(1, 3, false, { { 4, 4 }, { 3, 4 }, { 4, 4 } });
    const auto clip = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1);
    selectRange(Fraction(1, 1), 0);
    ASSERT_EQ(paste(clip.get()), 0);
    // The copied rest is 4/4 long. It fills the 3/4 measure as that measure's own rest, marked by
    // the m, and the 1/4 left over goes into the next measure as a plain rest.
    EXPECT_EQ(voice(measure(1), 0), "0:R 3/4m");
    EXPECT_EQ(voice(measure(2), 0), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/2");
}

TEST_F(PastePlacement, ChordIntoATransposingStaffKeepsItsPitchAndTakesTheWrittenSpelling)
{
    rests(2, 2, true);
    score->parts()[1]->instrument()->setTranspose(Interval(-1, -2));
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 66 });
    const auto clip = staffList(Fraction(0, 1), Fraction(1, 1), 0, 1);
    selectRange(Fraction(1, 1), 1);
    ASSERT_EQ(paste(clip.get()), 0);
    std::vector<std::vector<int>> spelled;
    for (int i = 0; i < 4; ++i) {
        const Note* n = chordAt(Fraction(1, 1) + Fraction(i, 4), 4)->notes()[0];
        spelled.push_back({ n->pitch(), n->tpc1(), n->tpc2() });
    }
    // The rows hold pitch, concert spelling and written spelling. The pitches are those of the
    // source, and the written spelling lies two fifths higher to make up for the instrument's
    // whole tone: 66 is F sharp, 20, and is written as G sharp, 22.
    EXPECT_EQ(spelled, std::vector<std::vector<int>>({ { 60, 14, 16 }, { 62, 16, 18 }, { 64, 18, 20 }, { 66, 20, 22 } }));
}

TEST_F(StaffPaste, TremoloOfTheChordBeforeAShortenedChordComesBackOnUndo)
{
    rests(2, 3);
    clear(Fraction(0, 1), 0);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    // These quarters in the other staff give the score a chord-rest segment at 1/4, where the clip
    // is to end. Staff 0 has nothing starting there, because its half runs on to 1/2; the half
    // arrives as a quarter.
    quarters(Fraction(0, 1), 4, { 48, 50, 52, 53 });
    clear(Fraction(1, 1), 0);
    Tremolo* tr = tremoloPair(Fraction(1, 1), 0, 64, 67);
    putRest(score.get(), Fraction(5, 4), 0, DT::V_QUARTER);
    putRest(score.get(), Fraction(3, 2), 0, DT::V_HALF);
    const auto clip = staffList(Fraction(0, 1), Fraction(1, 4), 0, 1);
    // The chords are noted before the paste, which takes the tremolo off the first one. After the
    // undo, these same two chords must point to the same tremolo again.
    Chord* c1 = tr->chord1();
    Chord* c2 = tr->chord2();
    selectRange(Fraction(5, 4), 0);
    ASSERT_EQ(paste(clip.get()), 0);
    EXPECT_EQ(voice(measure(1), 0), "0:C 1/8, 1/8:C 1/8, 1/4:C 1/4, 1/2:R 1/2");
    EXPECT_FALSE(c1->tremolo());

    undo();
    EXPECT_EQ(c1->tremolo(), tr);
    EXPECT_EQ(c2->tremolo(), tr);
    EXPECT_EQ(voice(measure(1), 0), "0:C 1/8, 1/8:C 1/8, 1/4:R 1/4, 1/2:R 1/2");
}

class SymbolPaste : public StaffPaste
{
protected:
    // The elements go straight into the selection, from which the clip is written. They stay
    // selected, so the destination has to be chosen afterwards.
    std::unique_ptr<QMimeData> symbolList(std::initializer_list<Element*> l)
    {
        score->deselectAll();
        for (Element* e : l) {
            score->selection().add(e);
        }
        return mime(symbolListFormat, score->selection().symbolListMimeData());
    }

    // A marking of the segment at tick.
    template <class T>
    T* annotate(T* e, const Fraction& tick, int track)
    {
        e->setTrack(track);
        // getSegment makes the segment if the measure has none at tick. That lets a marking stand
        // at 1/8, in the middle of a quarter, where no chord or rest starts.
        score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick)->add(e);
        return e;
    }

    template <class T>
    std::vector<T*> annotations(ElementType type, const Fraction& tick)
    {
        std::vector<T*> l;
        Segment* s = score->tick2measure(tick)->findSegment(SegmentType::ChordRest, tick);
        // A missing segment gives an empty list instead of a null access. Choosing between the two
        // vectors yields a temporary copy, which lives until the loop ends.
        for (Element* a : s ? s->annotations() : std::vector<Element*>()) {
            if (a->type() == type) {
                l.push_back(static_cast<T*>(a));
            }
        }
        return l;
    }

    FiguredBass* figuredBass(const Fraction& tick, bool onNote, const Fraction& ticks)
    {
        FiguredBass* fb = annotate(new FiguredBass(score.get()), tick, 0);
        fb->setOnNote(onNote);
        fb->setTicks(ticks);
        fb->setPlainText("6");
        return fb;
    }
};

TEST_F(SymbolPaste, DynamicNeedsAChordOrRestWhileAChordSymbolGetsASegment)
{
    rests(1, 2);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    putChord(score.get(), Fraction(0, 1), 1, DT::V_QUARTER, { 67 });
    Dynamic* d = annotate(new Dynamic(score.get()), Fraction(0, 1), 1);
    d->setDynamicType("p");
    Harmony* h = annotate(new Harmony(score.get()), Fraction(1, 4), 0);
    h->setHarmony("G");
    // In the clip the dynamic stands at offset 0 in the second voice, the chord symbol a quarter
    // later in the first. Pasted at 1/1, the dynamic finds nothing in the second voice and is left
    // out. The chord symbol goes to 5/4, in the middle of the half, and gets a new segment there.
    const auto clip = symbolList({ d, h });
    clear(Fraction(1, 1), 0);
    Chord* dst = putChord(score.get(), Fraction(1, 1), 0, DT::V_HALF, { 48 });
    putChord(score.get(), Fraction(3, 2), 0, DT::V_HALF, { 50 });
    score->fixTicks();

    selectOnly({ dst->notes()[0] });
    ASSERT_EQ(paste(clip.get()), 0);
    std::vector<Harmony*> pasted = annotations<Harmony>(ElementType::HARMONY, Fraction(5, 4));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->rootTpc(), 15);
    for (Segment* s = measure(1)->first(); s; s = s->next()) {
        for (Element* a : s->annotations()) {
            EXPECT_NE(a->type(), ElementType::DYNAMIC);
        }
    }
    undo();
    // The undo has to remove the segment made for the chord symbol, not just the symbol.
    EXPECT_FALSE(measure(1)->findSegment(SegmentType::ChordRest, Fraction(5, 4)));
}

TEST_F(SymbolPaste, LyricsAimedAtARestMoveToTheNextChord)
{
    rests(1, 2);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    Lyrics* l = new Lyrics(score.get());
    l->setTrack(0);
    l->setPlainText("la");
    chordAt(Fraction(0, 1), 0)->add(l);
    const auto clip = symbolList({ l });
    clear(Fraction(1, 1), 0);
    Rest* r = putRest(score.get(), Fraction(1, 1), 0, DT::V_QUARTER);
    Chord* target = putChord(score.get(), Fraction(5, 4), 0, DT::V_QUARTER, { 50 });
    putRest(score.get(), Fraction(3, 2), 0, DT::V_HALF);

    // The selected rest gets no lyrics; the syllable goes on to the next chord of the track, a
    // quarter later.
    selectOnly({ r });
    ASSERT_EQ(paste(clip.get()), 0);
    EXPECT_TRUE(r->lyrics().empty());
    ASSERT_EQ(target->lyrics().size(), 1u);
    EXPECT_EQ(target->lyrics()[0]->plainText(), "la");
}

TEST_F(SymbolPaste, OffNoteFiguredBassSplitsTheNoteBeforeItUndoably)
{
    rests(1, 2);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    FiguredBass* src = figuredBass(Fraction(1, 8), false, Fraction(1, 8));
    const auto clip = symbolList({ src });
    quarters(Fraction(1, 1), 0, { 48, 50, 52, 53 });
    FiguredBass* first = figuredBass(Fraction(1, 1), true, Fraction(1, 4));
    Chord* second = chordAt(Fraction(5, 4), 0);

    // The source stands an eighth into a quarter, off the note. With the chord at 5/4 as
    // destination, the copy goes an eighth ahead of it, to 9/8, inside the chord before.
    selectOnly({ second->notes()[0] });
    ASSERT_EQ(paste(clip.get()), 0);
    std::vector<FiguredBass*> pasted = annotations<FiguredBass>(ElementType::FIGURED_BASS, Fraction(9, 8));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->ticks(), Fraction(1, 8));
    // The figure already at 1/1 lasted up to 5/4. It is cut to 1/8 so that it ends where the
    // pasted one begins, and the undo has to restore its length as well as remove the copy.
    EXPECT_EQ(first->ticks(), Fraction(1, 8));

    undo();
    EXPECT_EQ(first->ticks(), Fraction(1, 4));
    EXPECT_TRUE(annotations<FiguredBass>(ElementType::FIGURED_BASS, Fraction(9, 8)).empty());
}

TEST_F(SymbolPaste, EntriesWithoutAPlaceAreSkipped)
{
    struct Case {
        const char* name;
        Fraction dst;
        int dstTrack;
        const char* from;
        const char* to;
        size_t addedSpanners;
    };
    // In the hairpin case, lines from tracks 0 and 4 are pasted at track 4. The first fits, while
    // the second would need track 8, and two staves end at track 7. Hence one added spanner there
    // and none in the other cases.
    const Case cases[] = {
        { "off-note figured bass with nothing before it", { 0, 1 }, 0, "", "", 0 },
        { "on-note figured bass without a chord on its track", { 9, 8 }, 1, "", "", 0 },
        { "hairpin beyond the last track", { 1, 1 }, 4, "", "", 1 },
        { "negative track offset", { 1, 1 }, 0, "<trackOffset>0</trackOffset>", "<trackOffset>-1</trackOffset>", 0 },
        { "negative tick offset", { 1, 1 }, 0, "<tickOffset>0</tickOffset>", "<tickOffset>-480</tickOffset>", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rests(2, 2);
        quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
        quarters(Fraction(0, 1), 4, { 48, 50, 52, 53 });
        quarters(Fraction(1, 1), 0, { 72, 74, 76, 77 });
        quarters(Fraction(1, 1), 4, { 36, 38, 40, 41 });
        Element* src;
        Element* src2 = nullptr;
        // The source is chosen by how the case name begins, so rewording a name can change what is
        // tested; a name that matches none of the three gets the off-note figured bass.
        if (QByteArray(c.name).startsWith("hairpin")) {
            src = hairpin(Fraction(0, 1), Fraction(1, 2), 0);
            src2 = hairpin(Fraction(0, 1), Fraction(1, 2), 4);
        } else if (QByteArray(c.name).startsWith("on-note")) {
            src = figuredBass(Fraction(0, 1), true, Fraction(1, 4));
        } else if (QByteArray(c.name).startsWith("negative")) {
            Dynamic* d = annotate(new Dynamic(score.get()), Fraction(0, 1), 0);
            d->setDynamicType("f");
            src = d;
        } else {
            src = figuredBass(Fraction(0, 1), false, Fraction(1, 4));
        }
        QByteArray doc = (src2 ? symbolList({ src, src2 }) : symbolList({ src }))->data(symbolListFormat);
        if (*c.from) {
            // If the pattern were not in the clip, the replacement would change nothing and the
            // case would paste ordinary offsets.
            ASSERT_TRUE(doc.contains(c.from));
            doc.replace(c.from, c.to);
        }
        ChordRest* dst;
        if (c.dstTrack == 1) {
            // The second voice gets a chord starting at 9/8, while the first has quarters at 1/1
            // and 5/4 and nothing that starts in between.
            putChord(score.get(), Fraction(1, 1), 1, DT::V_EIGHTH, { 79 });
            dst = putChord(score.get(), Fraction(9, 8), 1, DT::V_EIGHTH, { 81 });
        } else {
            dst = score->findCR(c.dst, c.dstTrack);
        }
        // Spanners and annotations are counted apart, because hairpins are kept in the spanner map
        // and not with the segments.
        const size_t spanners = score->spannerMap().map().size();
        int annotationsBefore = 0;
        for (Segment* s = score->firstSegment(SegmentType::All); s; s = s->next1()) {
            annotationsBefore += int(s->annotations().size());
        }
        selectOnly({ dst });
        // Skipping an entry is not a refusal, so the code has to stay 0.
        ASSERT_EQ(paste(mime(symbolListFormat, doc).get()), 0);
        int annotationsAfter = 0;
        for (Segment* s = score->firstSegment(SegmentType::All); s; s = s->next1()) {
            annotationsAfter += int(s->annotations().size());
        }
        EXPECT_EQ(annotationsAfter, annotationsBefore);
        EXPECT_EQ(score->spannerMap().map().size(), spanners + c.addedSpanners);
    }
}

}  // namespace tst_paste
