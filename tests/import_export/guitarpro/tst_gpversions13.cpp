// Guitar Pro 1 to 3 files: bar and track headers, beats, notes and effects,
// each read through the importer's entry from a file of the tests' writer.

#include <limits>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/dynamic.h"
#include "marks/fretdiagram.h"
#include "spanners/glissando.h"
#include "gpimportfixture.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "style/stafftype.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "marks/tremolobar.h"
#include "notes/tuplet.h"
#include "spanners/vibrato.h"
#include "spanners/volta.h"

using namespace Cv;
using namespace CvTest;

namespace {

// The flags are stored as given and not worked out from the effects: tests that pass effect bytes
// also pass 0x28, which adds 0x08 to the default 0x20.
GpNote effectNote(int fret, int flags = 0x20, const QByteArray& effects = QByteArray())
{
    GpNote n;
    n.fret = fret;
    n.flags = flags;
    n.effects = effects;
    return n;
}

// The cast to TextBase is valid only for text elements, so pass a type such as REHEARSAL_MARK or
// TEMPO. The texts keep the order of the segment's annotations, and a segment with no match gives
// an empty list.
std::vector<QString> annotationTexts(Segment* s, ElementType t)
{
    std::vector<QString> l;
    for (Element* e : s->annotations()) {
        if (e->type() == t) {
            l.push_back(static_cast<TextBase*>(e)->plainText());
        }
    }
    return l;
}

}  // namespace

// Adds nothing to the fixture; it gives these tests a group name of their own. Several tests
// import more than once, so they fetch their measures, chords and notes again after each
// importBytes instead of keeping pointers across it.
class GpVersions13 : public GpImportFixture
{
};

// Six bars with one header feature at a time. The beats are sized to fill their bars exactly, so a
// time signature that is lost or not carried on shows in the bar lengths and start ticks.
TEST_F(GpVersions13, BarHeaders)
{
    GpSong song;
    song.tracks.push_back(GpTrack());
    // A duration of -2 is a whole note. Each step up halves it: -1 is a half, 0 a quarter, 1 an
    // eighth.
    const std::vector<GpBeat> whole { noteBeat(0, fretNote(0), -2) };
    const std::vector<GpBeat> dottedHalf { [] {
        GpBeat b = noteBeat(0, fretNote(0), -1);
        // Flag 0x01 dots the beat: a half becomes 3/4, just the length of the bars that follow.
        b.flags = 0x01;
        return b;
    }() };
    song.addBar({ whole });
    // The first header byte holds flags and 0x01 announces the numerator. No denominator is sent,
    // so the 4 of the first bar stays in force and the bar becomes 3/4.
    song.addBar({ dottedHalf }, QByteArray("\x01\x03", 2));    // numerator 3
    song.addBar({ dottedHalf });                               // carries on
    // 0x0c is 0x04 and 0x08 together, and the 1 after it belongs to the end repeat. With both on
    // one bar, neither a start nor an end is expected below.
    song.addBar({ dottedHalf }, QByteArray("\x0c\x01", 2));    // start and end repeat at once
    // The 6 is taken as a count, not as a bit mask: the volta lists endings 1 to 6. As a mask, 6
    // would give just endings 2 and 3.
    song.addBar({ dottedHalf }, QByteArray("\x10\x06", 2));    // ending byte 6
    GpOut marker;
    // The spaces around the name are deliberate: the rehearsal mark is expected as "Verse", so the
    // importer has to trim it.
    marker.byte(0x20).delphi("  Verse ").int32(0xff);
    song.addBar({ dottedHalf }, marker.bytes);
    importBytes(song.encode());
    std::vector<Measure*> m;
    for (Measure* x = score->firstMeasure(); x; x = x->nextMeasure()) {
        m.push_back(x);
    }
    // This has to stop the test on failure, since the lines below index m up to 5.
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[0]->ticks(), Fraction(4, 4));
    EXPECT_EQ(m[1]->ticks(), Fraction(3, 4));
    EXPECT_EQ(m[2]->ticks(), Fraction(3, 4));
    // One 4/4 bar and one 3/4 bar come before it: 4/4 + 3/4 = 7/4.
    EXPECT_EQ(m[2]->tick(), Fraction(7, 4));
    EXPECT_FALSE(m[3]->repeatStart());
    EXPECT_FALSE(m[3]->repeatEnd());
    const std::vector<Spanner*> voltas = spanners(score.get(), ElementType::VOLTA);
    ASSERT_EQ(voltas.size(), 1u);
    EXPECT_EQ(static_cast<Volta*>(voltas.front())->endings(), std::vector<int>({ 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(voltas.front()->tick(), m[4]->tick());
    const std::vector<QString> marks = annotationTexts(m[5]->first(SegmentType::ChordRest), ElementType::REHEARSAL_MARK);
    EXPECT_EQ(marks, std::vector<QString>({ "Verse" }));
}

// Two tracks share one patch setting but differ in channel. Channel 10 makes the first a drum part
// whatever the patch says; the second shows how patch, volume, pan and capo arrive on a pitched
// part.
TEST_F(GpVersions13, TrackHeaders)
{
    GpSong song;
    GpTrack drums;
    drums.channel = 10;
    GpTrack capo;
    capo.capo = 3;
    capo.channel = 2;
    song.patch = 33;   // a bass program: bass clef an octave down
    song.tracks = { drums, capo };
    song.addBar({ { noteBeat(0, fretNote(38)) }, { noteBeat(0, fretNote(1)) } });
    importBytes(song.encode());
    const Part* p0 = score->parts()[0];
    EXPECT_TRUE(p0->instrument()->useDrumset());
    // The patch of 33 must not reach the drum part, which gets program 0 in bank 128 instead.
    EXPECT_EQ(p0->instrument()->channel(0)->program(), 0);
    EXPECT_EQ(p0->instrument()->channel(0)->bank(), 128);
    EXPECT_EQ(score->staff(0)->staffType(Fraction(0, 1))->group(), StaffGroup::PERCUSSION);
    const Part* p1 = score->parts()[1];
    EXPECT_EQ(p1->instrument()->channel(0)->program(), 33);
    EXPECT_EQ(p1->instrument()->channel(0)->bank(), 0);
    // The expected volume is 103 and the expected pan 63, though this test sets neither on the
    // track.
    EXPECT_EQ(p1->instrument()->channel(0)->volume(), 13 * 8 - 1);
    EXPECT_EQ(p1->instrument()->channel(0)->pan(), 8 * 8 - 1);
    Segment* first = score->firstMeasure()->first(SegmentType::ChordRest);
    std::vector<QString> staffTexts;
    for (Element* e : first->annotations()) {
        if (e->type() == ElementType::STAFF_TEXT) {
            staffTexts.push_back(static_cast<TextBase*>(e)->plainText());
            // Tracks are numbered VOICES to a staff, so track VOICES is the first voice of the
            // second staff, the one with the capo.
            EXPECT_EQ(e->track(), VOICES);
        }
    }
    EXPECT_EQ(staffTexts, std::vector<QString>({ "Capo. fret 3" }));
    score->doLayout();
    EXPECT_EQ(score->staff(1)->clef(Fraction(0, 1)), ClefType::F8_VB);
    EXPECT_EQ(score->staff(0)->clef(Fraction(0, 1)), ClefType::PERC);
}

// The first bar adds up to 3/8 + 1/4 + 1/4 = 7/8, which leaves one eighth for the importer to
// fill. The second import checks the same filling for a version 2 file.
TEST_F(GpVersions13, DurationsTupletsAndFillRests)
{
    GpBeat dotted = noteBeat(0, fretNote(1), 0);
    dotted.flags = 0x01;
    GpBeat triplet = noteBeat(0, fretNote(2), 1);
    // Three eighths in the time of two last 1/4, so six of these beats make two full groups.
    triplet.tuplet = 3;
    importBytes(oneBarSong({ dotted, triplet, triplet, triplet, triplet, triplet, triplet }).encode());
    const std::vector<ChordRest*> cr = chordRests(score.get(), 0);
    // Seven beats from the file and one rest added by the importer.
    ASSERT_EQ(cr.size(), 8u);
    EXPECT_EQ(cr[0]->ticks(), Fraction(3, 8));
    EXPECT_EQ(cr[0]->durationType().dots(), 1);
    // The dot is checked twice, since it is held in the chord's duration and also as a dot element
    // on the note.
    EXPECT_EQ(static_cast<Chord*>(cr[0])->notes().front()->dots().size(), 1u);
    Tuplet* t1 = cr[1]->tuplet();
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(cr[2]->tuplet(), t1);
    EXPECT_EQ(cr[3]->tuplet(), t1);
    EXPECT_EQ(t1->ratio(), Fraction(3, 2));
    EXPECT_EQ(t1->ticks(), Fraction(1, 4));
    // in score order, so that saving ends the tuplet after its last chord
    ASSERT_EQ(t1->elements().size(), 3u);
    EXPECT_EQ(t1->elements().front(), cr[1]);
    EXPECT_EQ(t1->elements().back(), cr[3]);
    // a fourth triplet starts a second tuplet
    ASSERT_NE(cr[4]->tuplet(), nullptr);
    EXPECT_NE(cr[4]->tuplet(), t1);
    // The dotted quarter and the first triplet come before it: 3/8 + 1/4 = 5/8.
    EXPECT_EQ(cr[4]->tick(), Fraction(5, 8));
    EXPECT_EQ(cr[6]->tuplet(), cr[4]->tuplet());
    // the rest fills the last eighth
    EXPECT_EQ(cr[7]->type(), ElementType::REST);
    EXPECT_EQ(cr[7]->tick(), Fraction(7, 8));
    EXPECT_EQ(cr[7]->ticks(), Fraction(1, 8));
    score->doLayout();

    // two quarters in version 2: a half rest at the bar's half
    importBytes(oneBarSong({ noteBeat(0, fretNote(1)), noteBeat(0, fretNote(1)) }, "FICHIER GUITAR PRO v2.21")
                    .encode());
    const std::vector<ChordRest*> v2 = chordRests(score.get(), 0);
    // The missing half bar must come as one rest: filling it with two quarter rests would give
    // four entries.
    ASSERT_EQ(v2.size(), 3u);
    EXPECT_EQ(v2[2]->type(), ElementType::REST);
    EXPECT_EQ(v2[2]->tick(), Fraction(1, 2));
    EXPECT_EQ(v2[2]->ticks(), Fraction(1, 2));
}

// A bar that holds nothing but rests becomes a single measure rest as long as the bar, whatever
// the written rests add up to.
TEST_F(GpVersions13, Version3BarsOfRestsAreMeasureRests)
{
    // The written rests do not match the bar on purpose. In the first case a whole rest stands in
    // a 3/4 bar; in the second a quarter stands in 4/4; in the third a quarter and two eighths
    // fill just half of 4/4. A header of one zero byte sets no flags, so no further fields follow
    // it.
    const struct {
        QByteArray header;
        std::vector<GpBeat> beats;
        Fraction length;
    } cases[] = {
        { QByteArray("\x01\x03", 2), { rest(-2) }, Fraction(3, 4) },
        { QByteArray(1, '\0'), { rest(0) }, Fraction(4, 4) },
        { QByteArray(1, '\0'), { rest(0), rest(1), rest(1) }, Fraction(4, 4) },
    };
    for (const auto& c : cases) {
        GpSong song;
        song.tracks.push_back(GpTrack());
        song.addBar({ c.beats }, c.header);
        importBytes(song.encode());
        const std::vector<ChordRest*> cr = chordRests(score.get(), 0);
        ASSERT_EQ(cr.size(), 1u);
        // The type says measure rest while ticks holds the real length, so both have to be
        // checked: 3/4 in the first case, 4/4 in the others.
        EXPECT_EQ(cr[0]->durationType().type(), TDuration::DurationType::V_MEASURE);
        EXPECT_EQ(cr[0]->ticks(), c.length);
        EXPECT_EQ(cr[0]->tick(), Fraction(0, 1));
        score->doLayout();
    }
}

// Bad strings, frets and pitches must be brought into range without losing the place in the data.
// The beats after the odd ones show that reading went on at the right byte.
TEST_F(GpVersions13, StringsAndFrets)
{
    // bit 0 is a seventh string: no note record follows for a 6-string track
    GpBeat seventh;
    // The beat carries a string bit but no note. If the importer read a note for it, it would take
    // bytes of the next beat.
    seventh.strings = 0x01;
    GpNote dead = fretNote(255);
    GpTrack high;
    // The top string is tuned so high that fret 5 would give 125 + 5 = 130, past the highest pitch
    // of 127.
    high.tuning[0] = 125;
    GpSong song;
    song.tracks = { GpTrack(), high };
    // Fret 120 on the top string would give 64 + 120 = 184. The note is expected as the open
    // string instead: fret 0, pitch 64.
    song.addBar({ { seventh, noteBeat(0, fretNote(120)), noteBeat(0, dead), noteBeat(5, fretNote(2)) },
                  { noteBeat(0, fretNote(5)) } });
    for (const char* v : { "FICHIER GUITAR PRO v3.00", "FICHIER GUITAR PRO v2.21" }) {
        song.version = v;
        importBytes(song.encode());
        const std::vector<ChordRest*> cr = chordRests(score.get(), 0);
        ASSERT_GE(cr.size(), 4u) << v;
        EXPECT_EQ(cr[0]->type(), ElementType::REST) << v;
        const Note* n120 = static_cast<Chord*>(cr[1])->notes().front();
        EXPECT_EQ(n120->fret(), 0);
        EXPECT_EQ(n120->pitch(), 64);
        const Note* nDead = static_cast<Chord*>(cr[2])->notes().front();
        // A fret of 255 marks a dead note. It is kept as a note on fret 0 with a cross head and
        // the ghost flag, not dropped.
        EXPECT_EQ(nDead->fret(), 0);
        EXPECT_TRUE(nDead->ghost());
        EXPECT_EQ(nDead->headGroup(), NoteHead::Group::HEAD_CROSS);
        const Note* low = static_cast<Chord*>(cr[3])->notes().front();
        EXPECT_EQ(low->string(), 5);
        // Strings count from 0 at the highest, so 5 is the lowest, open at 40; fret 2 makes 42.
        EXPECT_EQ(low->pitch(), 42);
        const Note* top = firstNote(score.get(), VOICES);
        // The pitch is held at 127 and the fret goes to 0, so here the two no longer add up with
        // the tuning of 125.
        EXPECT_EQ(top->pitch(), 127);
        EXPECT_EQ(top->fret(), 0);
    }
}

// A tied note brings no fret of its own: it takes fret and pitch from the last note on the same
// string. String 2 is open at 55, so fret 5 gives 60.
TEST_F(GpVersions13, TiedNotes)
{
    // previous chord on the string; a chord without the string between;
    // only rests between
    const struct {
        std::vector<GpBeat> beats;
        int tiedIndex;
        int fromIndex;
        // How many notes the importer has to add on chords in between to carry the tie. A chord in
        // between gets one; rests get none, and the tie runs straight over them.
        int copies;
    } cases[] = {
        { { noteBeat(2, fretNote(5)), noteBeat(2, tiedNote()) }, 1, 0, 0 },
        { { noteBeat(2, fretNote(5)), noteBeat(0, fretNote(1)), noteBeat(2, tiedNote()) }, 2, 0, 1 },
        { { noteBeat(2, fretNote(5)), rest(), rest(), noteBeat(2, tiedNote()) }, 3, 0, 0 },
    };
    for (const auto& c : cases) {
        importBytes(oneBarSong(c.beats).encode());
        const std::vector<ChordRest*> cr = chordRests(score.get(), 0);
        Note* from = static_cast<Chord*>(cr[c.fromIndex])->notes().front();
        Note* tied = nullptr;
        // Look the note up by string, because a chord can hold further notes and the order within
        // it is not assumed.
        for (Note* n : static_cast<Chord*>(cr[c.tiedIndex])->notes()) {
            if (n->string() == 2) {
                tied = n;
            }
        }
        ASSERT_NE(tied, nullptr);
        EXPECT_EQ(tied->fret(), 5);
        EXPECT_EQ(tied->pitch(), 60);
        ASSERT_NE(from->tieFor(), nullptr);
        // follow the ties from the first note to the tied one
        Note* n = from;
        int steps = 0;
        // Stops at the tied note or where the chain breaks; the check after the loop tells the two
        // apart. One copy means two ties, so steps is copies + 1.
        while (n->tieFor() && n != tied) {
            n = n->tieFor()->endNote();
            ++steps;
        }
        EXPECT_EQ(n, tied);
        EXPECT_EQ(steps, c.copies + 1);
        EXPECT_EQ(tied->tieBack()->startNote()->pitch(), 60);
        score->doLayout();
    }
}

// The three notes all state a dynamic, but a mark is expected just where the value differs from
// the one before: at the first note and at the step from 5 (mf) to 6 (f).
TEST_F(GpVersions13, DynamicsOnlyWhereTheyChange)
{
    GpNote mf = fretNote(1);
    // Bit 0x10 says that the note states a dynamic, so it is set along with the value.
    mf.flags |= 0x10;
    mf.dynamic = 5;
    GpNote f = mf;
    f.dynamic = 6;
    importBytes(oneBarSong({ noteBeat(0, mf), noteBeat(0, mf), noteBeat(0, f) }).encode());
    const std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 3u);
    const std::vector<QString> none;
    auto dyn = [](Chord* ch) {
        std::vector<QString> l;
        for (Element* e : ch->segment()->annotations()) {
            if (e->type() == ElementType::DYNAMIC) {
                l.push_back(static_cast<Dynamic*>(e)->subtypeName());
            }
        }
        return l;
    };
    EXPECT_EQ(dyn(c[0]), std::vector<QString>({ "mf" }));
    EXPECT_EQ(dyn(c[1]), none);
    EXPECT_EQ(dyn(c[2]), std::vector<QString>({ "f" }));
}

// A grace note is an effect of the main note. The transition value decides between glissando and
// slur: 1 gives both, 2 neither, 3 a slur alone.
TEST_F(GpVersions13, GraceNotes)
{
    const struct {
        int transition;
        int duration;
        // The length is (duration + 1) / 64: 1 gives 2/64 = 1/32, 2 gives 3/64 and 3 gives 4/64 =
        // 1/16.
        Fraction length;
        bool glissando;
        bool slur;
    } cases[] = {
        { 1, 1, Fraction(1, 32), true, true },
        { 2, 1, Fraction(1, 32), false, false },
        { 3, 2, Fraction(3, 64), false, true },
        { 2, 3, Fraction(1, 16), false, false },
    };
    for (const auto& c : cases) {
        // The flag byte 0x10 announces four bytes, and their order matters: fret, dynamic,
        // transition, duration.
        QByteArray effects("\x10", 1);
        effects += char(3);   // fret
        effects += char(6);   // dynamic
        effects += char(c.transition);
        effects += char(c.duration);
        importBytes(oneBarSong({ noteBeat(1, effectNote(5, 0x28, effects)) }).encode());
        const Chord* main = chords(score.get(), 0).front();
        ASSERT_EQ(main->graceNotes().size(), 1u);
        const Chord* grace = main->graceNotes().front();
        EXPECT_EQ(grace->noteType(), NoteType::ACCIACCATURA);
        EXPECT_EQ(grace->ticks(), c.length) << c.duration;
        EXPECT_EQ(grace->notes().front()->fret(), 3);
        // Fret 3 on string 1, which is open at 59, makes 62.
        EXPECT_EQ(grace->notes().front()->pitch(), 62);
        bool glissando = false;
        for (Spanner* sp : grace->notes().front()->spannerFor()) {
            // A glissando counts only if it ends on the main note, so one drawn to a wrong target
            // fails the check too.
            glissando |= sp->type() == ElementType::GLISSANDO && sp->endElement() == main->notes().front();
        }
        EXPECT_EQ(glissando, c.glissando) << c.transition;
        EXPECT_EQ(spanners(score.get(), ElementType::SLUR).size(), c.slur ? 1u : 0u) << c.transition;
        score->doLayout();
    }
}

TEST_F(GpVersions13, Version3BeatEffects)
{
    // strokes 0 and 3: a down arpeggio; fade (fx 0x10) with effect 2: 202
    GpBeat stroke = noteBeat(0, fretNote(1));
    // Flag 0x40 is followed by two stroke bytes. With both at zero, as in noStroke, no arpeggio
    // may appear.
    stroke.effects = QByteArray("\x40\x00\x03", 3);
    GpBeat noStroke = noteBeat(0, fretNote(1));
    noStroke.effects = QByteArray("\x40\x00\x00", 3);
    GpBeat fade = noteBeat(0, fretNote(1));
    // 0x30 joins 0x10 with 0x20. The latter brings an effect byte, here 2, and a four-byte amount,
    // which must be present even when it is zero.
    fade.effects = QByteArray("\x30\x02\x00\x00\x00\x00", 6);
    GpBeat slapOnly = noteBeat(0, fretNote(1));
    slapOnly.effects = QByteArray("\x02", 1);
    importBytes(oneBarSong({ stroke, noStroke, fade, slapOnly }).encode());
    const std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 4u);
    ASSERT_NE(c[0]->arpeggio(), nullptr);
    EXPECT_EQ(c[0]->arpeggio()->arpeggioType(), ArpeggioType::DOWN_STRAIGHT);
    EXPECT_EQ(c[1]->arpeggio(), nullptr);

    auto hasFadeOut = [](Chord* ch) {
        for (Articulation* a : ch->articulations()) {
            if (a->symId() == SymId::guitarFadeOut) {
                return true;
            }
        }
        return false;
    };
    // These texts hang on the note itself, not on the segment, so annotationTexts would not find
    // them.
    auto noteTexts = [](Note* n) {
        QStringList l;
        for (Element* e : n->el()) {
            if (e->type() == ElementType::TEXT) {
                l.append(static_cast<Text*>(e)->plainText());
            }
        }
        return l;
    };
    EXPECT_TRUE(hasFadeOut(c[2]));
    EXPECT_FALSE(hasFadeOut(c[3]));
    EXPECT_EQ(noteTexts(c[2]->upNote()), QStringList({ "S" }));
    EXPECT_EQ(noteTexts(c[3]->upNote()), QStringList({ "S" }));
    // both with a vibrato on their notes: one line over the two chords
    const std::vector<Spanner*> vib = spanners(score.get(), ElementType::VIBRATO);
    ASSERT_EQ(vib.size(), 1u);
    // The line starts at the third quarter and ends with the fourth, at the end of the bar. Two
    // separate vibratos would fail the count above.
    EXPECT_EQ(vib.front()->tick(), c[2]->tick());
    EXPECT_EQ(vib.front()->tick2(), Fraction(1, 1));
    score->doLayout();
}

// A version 3 whammy bar (beat effect 0x20 with effect 0) dips by the amount
// the beat gives and comes back; the other effects of that block and a
// whammy bar of no amount make none.
TEST_F(GpVersions13, Version3WhammyBarIsADip)
{
    // Writes the flag byte, the effect and a four-byte amount in the order the importer reads
    // them.
    auto beat = [](int effect, int amount) {
        GpBeat b = noteBeat(0, fretNote(5));
        GpOut o;
        o.byte(0x20).byte(effect).int32(amount);
        b.effects = o.bytes;
        return b;
    };
    // the last one deeper than any bar dives: held at twelve tones
    importBytes(oneBarSong({ beat(0, 150), beat(0, 0), beat(2, 100), beat(0, -50),
                             beat(0, std::numeric_limits<int>::min()) }).encode());
    score->doLayout();
    const std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 5u);
    std::vector<QString> bars;
    for (Chord* ch : c) {
        QStringList l;
        for (Element* e : ch->segment()->annotations()) {
            if (e->type() == ElementType::TREMOLO_BAR && e->track() == ch->track()) {
                const TremoloBar* t = static_cast<TremoloBar*>(e);
                for (const PitchValue& p : t->points()) {
                    // Time runs from 0 to 60 with the dip at 30, and the pitch has the opposite
                    // sign to the amount: 150 gives -150, or 1 1/2 tones down, and -50 gives +50.
                    // The smallest int has no positive counterpart in an int, so it has to be
                    // limited without a plain change of sign.
                    l << QString("%1,%2").arg(p.time).arg(p.pitch);
                }
                l << t->amounts();
            }
        }
        // Chords without a bar add an empty string, which keeps the list in step with the beats.
        bars.push_back(l.join(' '));
    }
    EXPECT_EQ(bars, (std::vector<QString> { "0,0 30,-150 60,0 -1 1/2", "", "", "0,0 30,50 60,0 +1/2",
                                            "0,0 30,1200 60,0 +12" }));
}

// A slide becomes a glissando only when the very next beat has a note on the same string. A rest
// between, another string, or the same bytes in a version 2 file give none.
TEST_F(GpVersions13, SlidesOfVersion3)
{
    const QByteArray slide("\x04", 1);
    const struct {
        const char* version;
        std::vector<GpBeat> beats;
        bool glissando;
    } cases[] = {
        { "FICHIER GUITAR PRO v3.00", { noteBeat(1, effectNote(3, 0x28, slide)), noteBeat(1, fretNote(7)) }, true },
        { "FICHIER GUITAR PRO v3.00", { noteBeat(1, effectNote(3, 0x28, slide)), rest(), noteBeat(1, fretNote(7)) }, false },
        { "FICHIER GUITAR PRO v3.00", { noteBeat(1, effectNote(3, 0x28, slide)), noteBeat(2, fretNote(7)) }, false },
        { "FICHIER GUITAR PRO v2.21", { noteBeat(1, effectNote(3, 0x28, slide)), noteBeat(1, fretNote(7)) }, false },
    };
    for (const auto& c : cases) {
        importBytes(oneBarSong(c.beats, c.version).encode());
        const std::vector<Chord*> ch = chords(score.get(), 0);
        std::vector<Spanner*> gl;
        for (Spanner* sp : ch.front()->notes().front()->spannerFor()) {
            if (sp->type() == ElementType::GLISSANDO) {
                gl.push_back(sp);
            }
        }
        ASSERT_EQ(gl.size(), c.glissando ? 1u : 0u) << c.version;
        if (c.glissando) {
            // Indexing ch[1] is fine here, because the case that expects a glissando has two
            // chords.
            EXPECT_EQ(gl.front()->endElement(), ch[1]->notes().front());
            EXPECT_EQ(gl.front()->tick2(), ch[1]->tick());
        }
        score->doLayout();
    }
}

// The header's tempo shows once, at the first bar, and a later change shows where the mix table
// sets it. The bar between must stay without a mark.
TEST_F(GpVersions13, HeaderTempoAndMixTableTempo)
{
    GpSong song;
    song.tempo = 90;
    song.tracks.push_back(GpTrack());
    GpBeat mixed = noteBeat(0, fretNote(1), -2);
    mixed.mix = mixTempo(150);
    song.addBar({ { noteBeat(0, fretNote(1), -2) } });
    song.addBar({ { noteBeat(0, fretNote(1), -2) } });
    song.addBar({ { mixed } });
    importBytes(song.encode());
    std::vector<QStringList> texts;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        QStringList l;
        for (const QString& s : annotationTexts(m->first(SegmentType::ChordRest), ElementType::TEMPO)) {
            l.append(s);
        }
        texts.push_back(l);
    }
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].size(), 1);
    // Just the end of the text is compared, so what stands before the equals sign is left open.
    EXPECT_TRUE(texts[0].front().endsWith("= 90"));
    EXPECT_TRUE(texts[1].isEmpty());
    ASSERT_EQ(texts[2].size(), 1);
    EXPECT_TRUE(texts[2].front().endsWith("= 150"));
    // The tempo map counts quarters per second: 90 / 60 = 1.5, and 150 / 60 = 2.5 from the third
    // bar. With 480 ticks to a quarter, that bar starts at 2 x 4 x 480 = 3840.
    EXPECT_NEAR(score->tempomap()->tempo(0), 1.5, 1e-9);
    EXPECT_NEAR(score->tempomap()->tempo(3840), 2.5, 1e-9);

    // a single bar shows the header's tempo and plays at it
    GpSong one = oneBarSong({ noteBeat(0, fretNote(1)) });
    one.tempo = 75;
    importBytes(one.encode());
    const std::vector<QString> marks
        = annotationTexts(score->firstMeasure()->first(SegmentType::ChordRest), ElementType::TEMPO);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(marks.front().endsWith("= 75"));
    EXPECT_NEAR(score->tempomap()->tempo(0), 1.25, 1e-9);
}

// A beat whose strings the track does not have keeps its time as a rest. Dropping it would move
// the next chord from 1/4 to the start of the bar.
TEST_F(GpVersions13, BeatsBeyondTheTracksStringsAreRests)
{
    GpTrack four;
    four.strings = 4;
    GpBeat low;
    // Bits count down from 6 for string 0, so bits 1 and 0 are strings 5 and 6, while this track
    // has strings 0 to 3. No note is added to the beat.
    low.strings = 0x03;   // strings 5 and 6 only
    for (const char* v : { "FICHIER GUITAR PRO v2.21", "FICHIER GUITAR PRO v3.00" }) {
        GpSong song;
        song.version = v;
        song.tracks = { four };
        song.addBar({ { low, noteBeat(0, fretNote(1)) } });
        importBytes(song.encode());
        const std::vector<ChordRest*> cr = chordRests(score.get(), 0);
        ASSERT_GE(cr.size(), 2u);
        EXPECT_EQ(cr[0]->type(), ElementType::REST) << v;
        EXPECT_EQ(cr[0]->ticks(), Fraction(1, 4));
        EXPECT_EQ(cr[1]->type(), ElementType::CHORD) << v;
        EXPECT_EQ(cr[1]->tick(), Fraction(1, 4));
        score->doLayout();
    }
}

// A chord record with frets becomes a diagram that owns its symbol; one without frets becomes a
// plain symbol on the segment.
TEST_F(GpVersions13, ChordDiagramsAndSymbols)
{
    GpOut diagram;
    // After the name come the first fret and six frets from the highest string down: 0, 1, 2, 2,
    // 0, -1. Here 0 is an open string and -1 one that is not played.
    diagram.byte(0).delphi("Am").int32(1).int32(0).int32(1).int32(2).int32(2).int32(0).int32(-1);
    GpOut symbolOnly;
    // A first fret of 0 ends the record: no frets follow, and the importer must not look for them.
    symbolOnly.byte(0).delphi("C").int32(0);
    GpBeat a = noteBeat(0, fretNote(0));
    a.chord = diagram.bytes;
    GpBeat c = noteBeat(0, fretNote(0));
    c.chord = symbolOnly.bytes;
    importBytes(oneBarSong({ a, c }).encode());
    const std::vector<Chord*> ch = chords(score.get(), 0);
    ASSERT_EQ(ch.size(), 2u);

    FretDiagram* fd = nullptr;
    for (Element* e : ch[0]->segment()->annotations()) {
        if (e->type() == ElementType::FRET_DIAGRAM) {
            fd = static_cast<FretDiagram*>(e);
        }
    }
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(fd->strings(), 6);
    // The offset counts from zero, so a first fret of 1 means no offset.
    EXPECT_EQ(fd->fretOffset(), 0);
    // the first entry is the highest string, the diagram's last
    EXPECT_EQ(fd->marker(5).mtype, FretMarkerType::CIRCLE);
    EXPECT_EQ(fd->marker(0).mtype, FretMarkerType::CROSS);
    // The second entry, fret 1, lands on diagram string 4, because the order is turned round:
    // entry i goes to string 5 - i.
    ASSERT_EQ(fd->dot(4).size(), 1u);
    EXPECT_EQ(fd->dot(4).front().fret, 1);
    ASSERT_NE(fd->harmony(), nullptr);
    EXPECT_EQ(fd->harmony()->harmonyName(), "Am");

    std::vector<QString> symbols;
    for (Element* e : ch[1]->segment()->annotations()) {
        EXPECT_NE(e->type(), ElementType::FRET_DIAGRAM);
        if (e->type() == ElementType::HARMONY) {
            symbols.push_back(static_cast<Harmony*>(e)->harmonyName());
        }
    }
    EXPECT_EQ(symbols, std::vector<QString>({ "C" }));
    score->doLayout();
}

// A first fret or a dot out of range gives up the diagram but not the chord name, which then goes
// on the segment itself and not into a diagram.
TEST_F(GpVersions13, ChordDiagramsWithFretsOutOfRangeKeepTheirSymbol)
{
    // Three cases have a bad first fret and two a bad dot. In the pair 65 and 66 the dot is just
    // one fret from the first, so the position on the neck counts and not the distance. The
    // extreme ints would overflow in careless sums.
    const struct {
        int firstFret;
        int fret;   // on the second string
    } cases[] = {
        { std::numeric_limits<int>::min(), 2 }, { -5, 2 },  { 65, 66 },
        { 1, std::numeric_limits<int>::max() }, { 1, 65 },
    };
    for (const auto& c : cases) {
        // The traces last until the end of the loop pass and name the failing case.
        SCOPED_TRACE(c.firstFret);
        SCOPED_TRACE(c.fret);
        GpOut diagram;
        diagram.byte(0).delphi("Am").int32(c.firstFret).int32(0).int32(c.fret).int32(2).int32(2).int32(0).int32(-1);
        GpBeat a = noteBeat(0, fretNote(0));
        a.chord = diagram.bytes;
        importBytes(oneBarSong({ a, noteBeat(0, fretNote(3)) }).encode());
        const std::vector<Chord*> ch = chords(score.get(), 0);
        // The second chord shows that the whole record was read even though its diagram was
        // dropped.
        ASSERT_EQ(ch.size(), 2u);
        std::vector<QString> symbols;
        for (Element* e : ch[0]->segment()->annotations()) {
            EXPECT_NE(e->type(), ElementType::FRET_DIAGRAM);
            if (e->type() == ElementType::HARMONY) {
                symbols.push_back(static_cast<Harmony*>(e)->harmonyName());
            }
        }
        EXPECT_EQ(symbols, std::vector<QString>({ "Am" }));
        score->doLayout();
    }
}
