// Overture chords, rests and their marks, from songs built in code,
// converted, saved, reopened and saved again.

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include <QBuffer>

#include "notes/accidental.h"
#include "marks/articulation.h"
#include "notes/beam.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "ovecodesong.h"
#include "overoundtrip.h"
#include "ovesong.h"
#include "ovetocanzo.h"
#include "notes/pitchspelling.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "symbols/sym.h"
#include "spanners/tie.h"
#include "style/stafftype.h"
#include "notes/tuplet.h"

namespace tst_ovenotes {

using CvTest::OveCodeSong;
using Song = OveCodeSong;

// Builds small Overture songs note by note, converts them and checks the chords, rests and marks
// that come out. The helper song places containers by staff, bar, offset, type, lines and voice,
// and most tests repeat their checks on each score that the round trip returns. Offsets count 256
// to the quarter, while score ticks count 480, so offset 768 is found at tick 1440. A score track
// is the staff times four plus the voice.
class OveNotes : public CvTest::OveRoundTrip
{
};

using CvTest::chordAt;
using CvTest::crAt;

// The file stores a staff line and a pitch separately. The line, clef and accidental give the
// spelling, the pitch is taken over as it is, and the two need not agree.
TEST_F(OveNotes, NoteSpellingComesFromClefLineAndAccidental)
{
    // bassStaff is the staff with a bass clef, or -1 for none. Lines count from the middle line,
    // upwards positive: line -2 in bass clef is two steps below D, thus B at pitch 47.
    const struct {
        const char* what;
        int staves, staff, bassStaff, line, pitch, offsetStaff;
        OVE::AccidentalType acc;
        int tpc;
    } cases[] = {
        // B sharp whatever the pitch says
        { "treble middle line sharp", 1, 0, -1, 0, 61, 0, OVE::AccidentalType::Sharp, Cv::step2tpc(6, Cv::AccidentalVal::SHARP) },
        { "treble middle line", 1, 0, -1, 0, 71, 0, OVE::AccidentalType::Normal, Cv::step2tpc(6, Cv::AccidentalVal::NATURAL) },
        { "bass line -2", 1, 0, 0, -2, 47, 0, OVE::AccidentalType::Normal, Cv::step2tpc(6, Cv::AccidentalVal::NATURAL) },
        { "flat caution", 1, 0, -1, 1, 72, 0, OVE::AccidentalType::FlatCaution, Cv::step2tpc(0, Cv::AccidentalVal::FLAT) },
        { "lower staff moved up", 2, 1, -1, 4, 74, -1, OVE::AccidentalType::Normal, Cv::step2tpc(1, Cv::AccidentalVal::NATURAL) },
        // a one-staff part ignores the staff offset: line 4 of treble is F
        { "single staff ignores move", 1, 0, -1, 4, 77, -1, OVE::AccidentalType::Normal, Cv::step2tpc(3, Cv::AccidentalVal::NATURAL) },
    };
    for (const auto& c : cases) {
        Song s(c.staves, 1, c.bassStaff);
        OVE::NoteContainer* n = s.add(c.staff, 0, 0, OVE::NoteType::Whole, { c.line });
        n->getNotesRests().first()->setNote(static_cast<unsigned>(c.pitch));
        n->getNotesRests().first()->setAccidental(static_cast<int>(c.acc));
        // The accidental's value and its display are set separately; all but the plain notes ask
        // for one to be shown.
        n->getNotesRests().first()->setShowAccidental(c.acc != OVE::AccidentalType::Normal);
        n->getNotesRests().first()->setOffsetStaff(c.offsetStaff);
        for (auto& score : roundTrip(s)) {
            Cv::Chord* chord = chordAt(score.get(), 0, 0, c.staff * Cv::VOICES);
            ASSERT_TRUE(chord) << c.what;
            ASSERT_EQ(chord->notes().size(), 1u) << c.what;
            const Cv::Note* note = chord->notes().front();
            EXPECT_EQ(note->tpc(), c.tpc) << c.what;
            EXPECT_EQ(note->pitch(), c.pitch) << c.what;
            // The staff offset becomes a move when the part has two staves. In a one-staff part
            // there is no staff to move to, so it must be 0.
            EXPECT_EQ(chord->staffMove(), c.staves == 2 ? c.offsetStaff : 0) << c.what;
            // The containers here are whole notes, which are drawn without a stem.
            EXPECT_TRUE(chord->noStem()) << c.what;
            // A cautionary flat turns into an ordinary flat in parentheses. The user role marks it
            // as placed on purpose, so it has to survive saving as well.
            if (c.acc == OVE::AccidentalType::FlatCaution) {
                ASSERT_TRUE(note->accidental()) << c.what;
                EXPECT_EQ(note->accidental()->accidentalType(), Cv::AccidentalType::FLAT);
                EXPECT_EQ(note->accidental()->bracket(), Cv::AccidentalBracket::PARENTHESIS);
                EXPECT_EQ(note->accidental()->role(), Cv::AccidentalRole::USER);
            }
        }
    }
}

// Two containers at the same offset in the same voice merge. The half and the rest after them
// complete the bar: 256 + 512 + 256 = 1024 units.
TEST_F(OveNotes, ContainersOfOneVoiceAndTickMakeOneChord)
{
    Song s;
    OVE::NoteContainer* first = s.add(0, 0, 0, OVE::NoteType::Quarter, { 0 });
    first->setStemUp(true);
    OVE::NoteContainer* second = s.add(0, 0, 0, OVE::NoteType::Quarter, { 2 });
    second->getNotesRests().first()->setNote(74);
    second->setStemUp(false);
    s.add(0, 0, 256, OVE::NoteType::Half, { -1 }, 0);
    s.add(0, 0, 768, OVE::NoteType::Quarter, { 0 }, 0, true);
    for (auto& score : roundTrip(s)) {
        Cv::Chord* chord = chordAt(score.get(), 0, 0, 0);
        ASSERT_TRUE(chord);
        EXPECT_EQ(chord->notes().size(), 2u);
        // The two containers disagree about the stem, and the one added later decides.
        EXPECT_EQ(chord->stemDirection(), Cv::Direction::DOWN);
        EXPECT_FALSE(chord->noStem());
        Cv::Chord* half = chordAt(score.get(), 0, 480, 0);
        ASSERT_TRUE(half);
        EXPECT_EQ(half->durationType().type(), Cv::TDuration::DurationType::V_HALF);
        EXPECT_EQ(half->stemDirection(), Cv::Direction::UP);
        Cv::ChordRest* rest = crAt(score.get(), 0, 1440, 0);
        ASSERT_TRUE(rest);
        EXPECT_EQ(rest->type(), Cv::ElementType::REST);
    }
}

TEST_F(OveNotes, GraceChordsLeanOnTheNextChordOfTheirVoice)
{
    Song s;
    // This rest fills the first half of voice 1, so that its chord at offset 512 has something
    // before it in the bar.
    s.add(0, 0, 0, OVE::NoteType::Half, { 0 }, 1, true);
    // grace, then a chord of its voice: appoggiatura of that chord
    OVE::NoteContainer* g1 = s.add(0, 0, 0, OVE::NoteType::Quarter, { 1 });
    // The grace container sits at the same offset as its main chord, so being added first is what
    // puts it in front.
    g1->setIsGrace(true);
    // The length of a grace note comes from this type, not from the container's quarter: the score
    // shows an eighth.
    g1->setGraceNoteType(static_cast<int>(OVE::NoteType::Eighth));
    s.add(0, 0, 0, OVE::NoteType::Half, { 0 });
    // grace of voice 0, then only a chord of voice 1: dropped
    OVE::NoteContainer* g2 = s.add(0, 0, 512, OVE::NoteType::Quarter, { 3 });
    g2->setIsGrace(true);
    g2->setGraceNoteType(static_cast<int>(OVE::NoteType::Sixteenth));
    s.add(0, 0, 512, OVE::NoteType::Half, { -3 }, 1);
    // At offset 512 voice 0 has just a rest, so the second grace note finds no chord of its own
    // voice to lean on.
    s.add(0, 0, 512, OVE::NoteType::Half, { 0 }, 0, true);
    for (auto& score : roundTrip(s)) {
        Cv::Chord* main = chordAt(score.get(), 0, 0, 0);
        ASSERT_TRUE(main);
        ASSERT_EQ(main->graceNotes().size(), 1u);
        EXPECT_EQ(main->graceNotes().front()->noteType(), Cv::NoteType::APPOGGIATURA);
        EXPECT_EQ(main->graceNotes().front()->durationType().type(), Cv::TDuration::DurationType::V_EIGHTH);
        Cv::Chord* other = chordAt(score.get(), 0, 960, 1);
        ASSERT_TRUE(other);
        // The chord of voice 1 at the same tick must not pick up the grace note of voice 0.
        EXPECT_TRUE(other->graceNotes().empty());
    }
}

TEST_F(OveNotes, EmptyBarsGetAFullMeasureRestOnStavesWithData)
{
    Song s(2, 2);
    // This is the sole music of the song, so the other three pairs of bar and staff must each be
    // given a rest.
    s.add(0, 0, 0, OVE::NoteType::Whole, { 0 });
    for (auto& score : roundTrip(s)) {
        for (int bar : { 0, 1 }) {
            for (int staff : { 0, 1 }) {
                if (bar == 0 && staff == 0) {
                    continue;
                }
                // The look-up takes the bar and also the tick from the start of the score, hence
                // 1920 for each bar passed.
                Cv::ChordRest* cr = crAt(score.get(), bar, bar * 1920, staff * Cv::VOICES);
                ASSERT_TRUE(cr) << bar << staff;
                ASSERT_EQ(cr->type(), Cv::ElementType::REST);
                // A full-measure rest has a type of its own, so its real length must come from the
                // bar, here 4/4.
                EXPECT_EQ(cr->durationType().type(), Cv::TDuration::DurationType::V_MEASURE);
                EXPECT_EQ(cr->ticks(), Cv::Fraction(4, 4));
            }
        }
    }
}

// Two staves of two bars need four data entries, stored track by track. With three, index 1 * 2 +
// 1 = 3 is missing, which is the second bar of the lower staff.
TEST_F(OveNotes, AStaffWithoutBarDataGetsNoRest)
{
    // the lower staff's second bar has no measure data
    Song s(2, 2, -1, 3);
    s.add(0, 0, 0, OVE::NoteType::Whole, { 0 });
    // Just the converted score is checked here, without saving and reopening it.
    std::unique_ptr<Cv::MasterScore> score = convert(s, false);
    EXPECT_TRUE(crAt(score.get(), 0, 0, Cv::VOICES)) << "bar 0 of the lower staff has data";
    EXPECT_TRUE(crAt(score.get(), 1, 1920, 0)) << "bar 1 of the upper staff has data";
    EXPECT_FALSE(crAt(score.get(), 1, 1920, Cv::VOICES));
}

TEST_F(OveNotes, RestsOffTheirDefaultLineMoveByHalfSpaces)
{
    const struct {
        int line;
        OVE::NoteType type;
        bool moved;
    } cases[] = {
        { 0, OVE::NoteType::Quarter, false },
        { 2, OVE::NoteType::Quarter, true },
        { 1, OVE::NoteType::Eighth, false },
        { -4, OVE::NoteType::Eighth, true },
        { -1, OVE::NoteType::Quarter, true },
    };
    for (const auto& c : cases) {
        Song s;
        s.add(0, 0, 0, c.type, { c.line }, 0, true);
        // the rest of the bar: an eighth and a dotted half
        if (c.type == OVE::NoteType::Eighth) {
            // A second eighth at offset 128 closes the gap before the rest at 256; without it the
            // bar would have a hole.
            s.add(0, 0, 128, OVE::NoteType::Eighth, { 1 }, 0, true);
        }
        // The dot makes the half 512 + 256 = 768 units, which with the first 256 fills the bar of
        // 1024.
        s.add(0, 0, 256, OVE::NoteType::Half, { 0 }, 0, true)->setDot(1);
        for (auto& score : roundTrip(s)) {
            Cv::ChordRest* cr = crAt(score.get(), 0, 0, 0);
            ASSERT_TRUE(cr && cr->type() == Cv::ElementType::REST) << c.line;
            Cv::Rest* rest = static_cast<Cv::Rest*>(cr);
            if (c.moved) {
                const int stepOffset = score->staff(0)->staffType(Cv::Fraction(0, 1))->stepOffset();
                const double y = score->spatium() * 0.5 * (-c.line - (stepOffset + rest->computeLineOffset(5)));
                EXPECT_NEAR(rest->offset().y(), y, 1e-6) << c.line;
                EXPECT_NE(rest->offset().y(), 0.0) << c.line;
                // Automatic placement must be off for a moved rest, or layout could push it away
                // from the position in the file.
                EXPECT_FALSE(rest->autoplace()) << c.line;
            } else {
                EXPECT_EQ(rest->offset().y(), 0.0) << c.line;
                EXPECT_TRUE(rest->autoplace()) << c.line;
            }
        }
    }
}

TEST_F(OveNotes, TripletsCloseOnTheirLastNoteAndBeamsGetTheirModes)
{
    Song s;
    for (int i = 0; i < 3; ++i) {
        // A third of 256 is not whole, so the offsets are rounded to 0, 85 and 170.
        OVE::NoteContainer* c = s.add(0, 0, i * 85, OVE::NoteType::Eighth, { i });
        // The exact ticks are given as well: 85 units alone would be 159.375 ticks, not 160.
        c->setTick(i * 160);
        c->setTuplet(3);
        c->setSpace(2);
        c->setInBeam(true);
    }
    // The record ends at offset 170, where the last note starts, not where it ends. The tuplet
    // must still take in that note, and the beam below uses the same range.
    OVE::Tuplet* t = s.span<OVE::Tuplet>(0, 0, 0, 170);
    t->setTuplet(3);
    t->setSpace(2);
    s.span<OVE::Beam>(0, 0, 0, 170);
    // a quarter tuplet without its record gets none
    for (int i = 0; i < 2; ++i) {
        OVE::NoteContainer* q = s.add(0, 0, 256 + i * 256, OVE::NoteType::Quarter, { 0 });
        // The container claims to be in a triplet, but no tuplet record covers its offset. Both
        // quarters must keep their full 480 ticks.
        q->setTuplet(3);
    }
    // in a beam flag without a beam
    OVE::NoteContainer* lone = s.add(0, 0, 768, OVE::NoteType::Quarter, { 0 });
    lone->setInBeam(true);
    for (auto& score : roundTrip(s)) {
        const Cv::Beam::Mode modes[] = { Cv::Beam::Mode::BEGIN, Cv::Beam::Mode::MID, Cv::Beam::Mode::END };
        Cv::Tuplet* tuplet = nullptr;
        for (int i = 0; i < 3; ++i) {
            Cv::ChordRest* cr = crAt(score.get(), 0, i * 160, 0);
            ASSERT_TRUE(cr) << i;
            EXPECT_EQ(cr->beamMode(), modes[i]) << i;
            ASSERT_TRUE(cr->tuplet()) << i;
            // From the second note on, the tuplet must be the same object, so that three separate
            // tuplets do not pass.
            if (tuplet) {
                EXPECT_EQ(cr->tuplet(), tuplet);
            }
            tuplet = cr->tuplet();
        }
        EXPECT_EQ(tuplet->ratio(), Cv::Fraction(3, 2));
        // The base length is the written eighth: three of them in the time of two, so 480 ticks in
        // all.
        EXPECT_EQ(tuplet->baseLen().type(), Cv::TDuration::DurationType::V_EIGHTH);
        EXPECT_EQ(tuplet->elements().size(), 3u);
        for (int tick : { 480, 960 }) {
            Cv::ChordRest* q = crAt(score.get(), 0, tick, 0);
            ASSERT_TRUE(q) << tick;
            EXPECT_FALSE(q->tuplet()) << tick;
        }
        Cv::ChordRest* l = crAt(score.get(), 0, 1440, 0);
        ASSERT_TRUE(l);
        // The flag alone is no beam: without a beam record around it, the note gets no beam mode.
        EXPECT_EQ(l->beamMode(), Cv::Beam::Mode::NONE);
    }
}

// A ratio no score can hold (a damaged byte) leaves the notes at their
// written lengths, so that the saved score opens again.
TEST_F(OveNotes, ATupletBeyondWhatScoresHoldIsIgnored)
{
    // One pair has a huge number of notes, the other a huge space, so each side of the ratio is
    // tested by itself.
    for (const auto& ratio : { std::make_pair(255, 2), std::make_pair(3, 200) }) {
        SCOPED_TRACE(ratio.first);
        Song s;
        for (int i = 0; i < 8; ++i) {
            OVE::NoteContainer* c = s.add(0, 0, i * 85, OVE::NoteType::Eighth, { i });
            // The ticks are those of eight plain eighths, 240 apart, and fill the bar of 1920. Had
            // the ratio been applied to the first three, the bar would no longer add up.
            c->setTick(i * 240);
            if (i < 3) {
                c->setTuplet(ratio.first);
                c->setSpace(ratio.second);
            }
        }
        // The record is present and covers the three notes, so the ratio itself is the one reason
        // to drop the tuplet.
        OVE::Tuplet* t = s.span<OVE::Tuplet>(0, 0, 0, 170);
        t->setTuplet(ratio.first);
        t->setSpace(ratio.second);
        for (auto& score : roundTrip(s)) {
            for (int i = 0; i < 8; ++i) {
                Cv::ChordRest* cr = crAt(score.get(), 0, i * 240, 0);
                ASSERT_TRUE(cr) << i;
                EXPECT_FALSE(cr->tuplet()) << i;
                // The actual length includes any tuplet scaling, so exactly 1/8 shows that none
                // was applied.
                EXPECT_EQ(cr->actualTicks(), Cv::Fraction(1, 8)) << i;
            }
        }
    }
}

TEST_F(OveNotes, DrumNotesTakeHeadLineAndStemFromTheKit)
{
    Song s(1, 1);
    // The percussion clef is set in both places that hold a clef here, the staff of the first line
    // and the start of the track.
    s.song.getLine(0)->getStaff(0)->setClefType(static_cast<int>(OVE::ClefType::Percussion1));
    OVE::Track* track = s.song.getTracks().front();
    track->setStartClef(static_cast<int>(OVE::ClefType::Percussion1));
    // the file's kit moves the snare and gives it a cross head
    OVE::Track::DrumNode snare;
    snare.pitch = 38;
    snare.line = 5;
    snare.headType = static_cast<int>(OVE::NoteHeadType::Cross);
    // The file's entry changes one pitch of the kit. Pitch 42, which it does not mention, must
    // keep its standard head and its line -1.
    track->addDrum(snare);
    const struct {
        int pitch;
        bool stemUp;
        Cv::NoteHead::Group head;
        Cv::Direction stem;
    } notes[] = {
        { 38, false, Cv::NoteHead::Group::HEAD_CROSS, Cv::Direction::UP },   // the kit's entry
        { 42, false, Cv::NoteHead::Group::HEAD_CROSS, Cv::Direction::UP },   // the standard kit's
        { 5, false, Cv::NoteHead::Group::HEAD_NORMAL, Cv::Direction::DOWN }, // no drum: the container's stem
    };
    for (int i = 0; i < 3; ++i) {
        OVE::NoteContainer* c = s.add(0, 0, i * 256, OVE::NoteType::Quarter, { 0 });
        // Every container asks for a stem down. The two that end up with their stem up must have
        // taken it from the kit, while pitch 5 has no drum and keeps the container's direction.
        c->setStemUp(notes[i].stemUp);
        c->getNotesRests().first()->setNote(static_cast<unsigned>(notes[i].pitch));
    }
    s.add(0, 0, 768, OVE::NoteType::Quarter, { 0 }, 0, true);
    for (auto& score : roundTrip(s)) {
        const Cv::Drumset* drums = score->parts().front()->instrument()->drumset();
        ASSERT_TRUE(drums);
        EXPECT_EQ(drums->line(38), 5);
        EXPECT_EQ(drums->line(42), -1);
        for (int i = 0; i < 3; ++i) {
            Cv::Chord* chord = chordAt(score.get(), 0, i * 480, 0);
            ASSERT_TRUE(chord) << i;
            const Cv::Note* note = chord->notes().front();
            EXPECT_EQ(note->pitch(), notes[i].pitch) << i;
            EXPECT_EQ(note->headGroup(), notes[i].head) << i;
            EXPECT_EQ(chord->stemDirection(), notes[i].stem) << i;
        }
        EXPECT_EQ(chordAt(score.get(), 0, 0, 0)->notes().front()->line(), 5);
    }
}

// Each of the first three quarters carries one ordinary mark and one pedal mark, and the fourth
// starts a tie over the bar line.
TEST_F(OveNotes, ArticulationsTiesAndPedals)
{
    Song s(1, 2);
    const OVE::ArticulationType types[][2] = {
        { OVE::ArticulationType::AccentTenuto, OVE::ArticulationType::PedalDown },
        { OVE::ArticulationType::Trill3, OVE::ArticulationType::PedalDown },
        { OVE::ArticulationType::Staccato, OVE::ArticulationType::PedalUp },
    };
    for (int i = 0; i < 3; ++i) {
        OVE::NoteContainer* c = s.add(0, 0, i * 256, OVE::NoteType::Quarter, { 0 });
        for (OVE::ArticulationType t : types[i]) {
            OVE::Articulation* a = new OVE::Articulation;
            a->setArtType(static_cast<int>(t));
            c->addArticulation(a);
        }
    }
    // a tie into the next bar's note of the same pitch
    OVE::NoteContainer* tied = s.add(0, 0, 768, OVE::NoteType::Quarter, { 0 });
    // The tie is marked on its first note alone. Its end has to be found in the next bar, among
    // the notes of the same pitch.
    tied->getNotesRests().first()->setTiePos(1);
    s.add(0, 1, 0, OVE::NoteType::Whole, { 0 });
    for (auto& score : roundTrip(s)) {
        QList<QStringList> arts;
        for (int i = 0; i < 3; ++i) {
            Cv::Chord* chord = chordAt(score.get(), 0, i * 480, 0);
            ASSERT_TRUE(chord) << i;
            QStringList names;
            for (const Cv::Articulation* a : chord->articulations()) {
                // layout turns marks to the side away from the stem
                names << QString(Cv::Sym::id2name(a->symId())).replace("Below", "Above");
            }
            // Sorting removes the order in which the chord lists its marks, so the comparison
            // below rests on the names alone.
            names.sort();
            arts << names;
        }
        // One accent-tenuto of the file becomes two marks in the score. The trill and the pedals
        // do not show up among the chord's articulations, so the second list is empty.
        EXPECT_EQ(arts, QList<QStringList>({ { "articAccentAbove", "articTenutoAbove" }, {}, { "articStaccatoAbove" } }));
        // down, down, up: the first pedal is discarded and the up finds none
        EXPECT_TRUE(score->spannerMap().empty());
        Cv::Chord* from = chordAt(score.get(), 0, 1440, 0);
        ASSERT_TRUE(from);
        ASSERT_TRUE(from->notes().front()->tieFor());
        // A tie may exist without an end note, so this is checked before its chord is asked for.
        ASSERT_TRUE(from->notes().front()->tieFor()->endNote());
        EXPECT_EQ(from->notes().front()->tieFor()->endNote()->chord(), chordAt(score.get(), 1, 1920, 0));
    }
}

TEST_F(OveNotes, VoicesPastTheFourthAndHugePitchesStayInTheirStaff)
{
    Song s(2, 1);
    // A staff of the score has four voices. Voices 4 and 5, simply added to the staff's first
    // track, would land in tracks 4 and 5, which belong to the lower staff.
    for (int v = 0; v < 6; ++v) {
        OVE::NoteContainer* c = s.add(0, 0, 0, OVE::NoteType::Whole, { v }, v);
        c->getNotesRests().first()->setNote(200);
    }
    for (auto& score : roundTrip(s)) {
        for (int v = 0; v < 4; ++v) {
            Cv::Chord* chord = chordAt(score.get(), 0, 0, v);
            ASSERT_TRUE(chord) << v;
            // The pitch 200 is beyond the MIDI range and is held at its upper end, 127.
            EXPECT_EQ(chord->notes().front()->pitch(), 127);
        }
        // the lower staff keeps only its own full-measure rest
        Cv::ChordRest* lower = crAt(score.get(), 0, 0, 4);
        ASSERT_TRUE(lower);
        EXPECT_EQ(lower->type(), Cv::ElementType::REST);
        for (int t = 5; t < 8; ++t) {
            // Tracks 5 to 7 are the other voices of the lower staff; a note found there would have
            // spilled over from the staff above.
            EXPECT_FALSE(crAt(score.get(), 0, 0, t)) << t;
        }
    }
}

}  // namespace tst_ovenotes
