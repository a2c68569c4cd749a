// Guitar Pro 4 files: bar headers, beats, notes and their effects, read
// through the importer's entry from files of the tests' writer.

#include "marks/articulation.h"
#include "marks/chordline.h"
#include "marks/dynamic.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "gpimportfixture.h"
#include "signatures/keysig.h"
#include "text/lyrics.h"
#include "model/staff.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "spanners/volta.h"

using namespace Cv;
using namespace CvTest;

namespace {

// Builds small songs beat by beat, encodes them to bytes, imports those bytes and compares the
// resulting score with values worked out by hand. Bar headers, tracks, tempos and lyrics are set
// on the song before encode() is called, since later changes would not reach the bytes. The
// fixture's score is the state the checks share: a further import in the same test gives a new
// one, so chords, notes and spanners are looked up again after it. Some tests also check the copy
// that reread() returns, to show that the result outlives saving.
const QByteArray V4 = "FICHIER GUITAR PRO v4.06";

GpSong song4(const std::vector<std::vector<GpBeat>>& bars) { return oneTrackSong(bars, V4); }

// Plain texts of the elements of type t attached to a note or to a segment, in their stored order;
// another kind of parent gives an empty list. The cast needs t to be a type derived from TextBase.
std::vector<QString> texts(Element* parent, ElementType t)
{
    std::vector<QString> l;
    const auto add = [&](Element* e) {
        if (e->type() == t) {
            l.push_back(static_cast<TextBase*>(e)->plainText());
        }
    };
    // Notes and segments keep what is attached to them in different lists, el() and annotations(),
    // so the parent's type decides which one is walked.
    if (parent->type() == ElementType::NOTE) {
        for (Element* e : static_cast<Note*>(parent)->el()) {
            add(e);
        }
    } else if (parent->type() == ElementType::SEGMENT) {
        for (Element* e : static_cast<Segment*>(parent)->annotations()) {
            add(e);
        }
    }
    return l;
}

// The glissandos that start on the notes of track 0.
std::vector<Spanner*> glissandi(Score* s)
{
    std::vector<Spanner*> l;
    // next1 goes on across barlines, so the walk covers the whole score from its first measure.
    // Rests and segments where track 0 is empty are passed over.
    for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        Element* e = seg->element(0);
        if (e && e->type() == ElementType::CHORD) {
            for (Note* n : static_cast<Chord*>(e)->notes()) {
                // A glissando is anchored to notes, so it is looked for in the list of its start
                // note. The one for an upward slide is therefore found at the earlier note, not at
                // the note with the effect.
                for (Spanner* sp : n->spannerFor()) {
                    if (sp->type() == ElementType::GLISSANDO) {
                        l.push_back(sp);
                    }
                }
            }
        }
    }
    return l;
}

}  // namespace

class GpVersion4 : public GpImportFixture
{
};

TEST_F(GpVersion4, BarHeadersRepeatsEndingsAndKeys)
{
    // Duration -2 is a whole note, so each beat fills its 4/4 bar and the three headers belong to
    // three full measures.
    GpSong s = song4({ { noteBeat(0, fretNote(0), -2) }, { noteBeat(0, fretNote(0), -2) },
                       { noteBeat(0, fretNote(0), -2) } });
    // The length is given because the literal holds a zero byte, at which QByteArray would
    // otherwise stop, leaving the header a byte short. Flag 0x40 announces the two key bytes.
    s.barHeaders[0] = QByteArray("\x40\xff\x00", 3);
    // Flags 0x08 and 0x10 together: the repeat byte 1 comes first, then the endings mask 5.
    s.barHeaders[1] = QByteArray("\x18\x01\x05", 3);
    s.barHeaders[2] = QByteArray("\x40\x07\x00", 3);
    importBytes(s.encode(), "a.gp4");
    Measure* m1 = score->firstMeasure();
    Measure* m2 = m1->nextMeasure();
    Measure* m3 = m2->nextMeasure();
    Staff* staff = score->staff(0);
    // The key byte is signed: 0xff is -1, one flat, while 0x07 in the third bar is seven sharps.
    EXPECT_EQ(int(staff->keySigEvent(m1->tick()).key()), -1);
    EXPECT_EQ(int(staff->keySigEvent(m3->tick()).key()), 7);
    EXPECT_TRUE(m2->repeatEnd());
    // The byte counts the repeats after the first playing, so 1 in the file becomes a count of 2
    // in the score.
    EXPECT_EQ(m2->repeatCount(), 2);
    const std::vector<Spanner*> voltas = spanners(score.get(), ElementType::VOLTA);
    ASSERT_EQ(voltas.size(), 1u);
    EXPECT_EQ(voltas[0]->tick(), m2->tick());
    // binary 101: the first and third endings
    const std::vector<int>& endings = static_cast<Volta*>(voltas[0])->endings();
    EXPECT_NE(std::find(endings.begin(), endings.end(), 1), endings.end());
    EXPECT_NE(std::find(endings.begin(), endings.end(), 3), endings.end());

    std::unique_ptr<MasterScore> back = reread(score.get());
    EXPECT_EQ(back->firstMeasure()->nextMeasure()->repeatCount(), 2);
}

TEST_F(GpVersion4, RestsFromEmptyMasksAndStatus)
{
    // A stroke on a rest has nothing to act on, but its bytes must still be consumed, or the two
    // notes after it would be read out of step.
    GpBeat stroke = rest();
    stroke.effects = QByteArray("\x40\x00\x02\x00", 4);   // stroke down 2, up 0
    GpBeat empty = rest();
    // Flag 0x40 says that a status byte follows, and status 0 marks the beat as empty.
    empty.flags = 0x40;
    empty.status = 0;
    importBytes(song4({ { stroke, noteBeat(0, fretNote(1)), noteBeat(0, fretNote(1), -1) }, { empty } }).encode(),
                "a.gp4");
    const std::vector<ChordRest*> cr = chordRests(score.get(), 0);
    // Bar 1 is full with a quarter rest, a quarter and a half note, which makes three; bar 2 adds
    // at least one.
    ASSERT_GE(cr.size(), 4u);
    EXPECT_EQ(cr[0]->type(), ElementType::REST);
    EXPECT_EQ(chords(score.get(), 0).size(), 2u);
    // the empty beat of bar 2 fills the measure
    ChordRest* last = cr.back();
    EXPECT_EQ(last->type(), ElementType::REST);
    EXPECT_EQ(last->durationType().type(), TDuration::DurationType::V_MEASURE);
    EXPECT_EQ(last->ticks(), Fraction(4, 4));
}

// Accents, staccatos and trills of the notes stay on their chords wherever
// the beats fall: in a full bar, past the end of one, in a triplet.
TEST_F(GpVersion4, ArticulationsStayOnTheirChords)
{
    GpNote accent = fretNote(3);
    accent.flags |= 0x40;
    const GpNote staccato = effectNote(3, 0, 0x01);
    const GpNote trill = effectNote(3, 0, 0x20, QByteArray("\x05\x01", 2));
    // Three eighths in the time of two take one quarter, so with the three quarters after them the
    // triplet case fills 4/4 exactly.
    GpBeat triplet = noteBeat(0, accent, 1);
    triplet.flags = 0x20;
    triplet.tuplet = 3;
    const struct {
        const char* name;
        std::vector<GpBeat> bar;
        std::vector<SymId> marks;
    } cases[] = {
        { "a full bar", { noteBeat(0, accent), noteBeat(0, staccato), noteBeat(0, trill), noteBeat(0, accent) },
          { SymId::articAccentAbove, SymId::articStaccatoAbove, SymId::ornamentTrill, SymId::articAccentAbove } },
        { "past the end of the bar", std::vector<GpBeat>(6, noteBeat(0, accent)),
          std::vector<SymId>(6, SymId::articAccentAbove) },
        { "a triplet", { triplet, triplet, triplet, noteBeat(0, staccato), noteBeat(0, staccato), noteBeat(0, staccato) },
          { SymId::articAccentAbove, SymId::articAccentAbove, SymId::articAccentAbove, SymId::articStaccatoAbove,
            SymId::articStaccatoAbove, SymId::articStaccatoAbove } },
    };
    for (const auto& c : cases) {
        // The second bar holds an unmarked note, so a mark that slipped onto it would show up as a
        // surplus or misplaced entry in the list.
        importBytes(song4({ c.bar, { noteBeat(0, fretNote(1), -2) } }).encode(), "a.gp4");
        std::vector<SymId> marks;
        for (Chord* ch : chords(score.get(), 0)) {
            for (Articulation* a : ch->articulations()) {
                marks.push_back(a->symId());
            }
        }
        // Comparing the whole sequence catches marks that are lost, doubled or out of order, not
        // just a wrong symbol.
        EXPECT_EQ(marks, c.marks) << c.name;
    }
}

TEST_F(GpVersion4, DottedQuarterInATriplet)
{
    // Duration 0 is a quarter and flag 0x01 dots it, giving a written length of 3/8.
    GpBeat b = noteBeat(0, fretNote(2), 0);
    b.flags = 0x01;
    b.tuplet = 3;
    importBytes(song4({ { b, b } }).encode(), "a.gp4");
    const std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 2u);
    // ticks() is the written length, before the tuplet's ratio is applied. In 3:2 the note sounds
    // for 3/8 * 2/3 = 1/4, which is why the second one starts at 1/4 below.
    EXPECT_EQ(c[0]->ticks(), Fraction(3, 8));
    ASSERT_NE(c[0]->tuplet(), nullptr);
    EXPECT_EQ(c[0]->tuplet()->baseLen().fraction(), Fraction(3, 8));
    EXPECT_EQ(c[0]->tuplet()->ratio(), Fraction(3, 2));
    // Both beats must join one tuplet; a tuplet for each would give the same start times.
    EXPECT_EQ(c[1]->tuplet(), c[0]->tuplet());
    EXPECT_EQ(c[1]->tick(), Fraction(1, 4));
}

TEST_F(GpVersion4, OneDynamicPerChordWhereTheTrackChanges)
{
    GpBeat two;
    // String 0 is bit 0x40 and string 1 is bit 0x20. The notes are listed in that order, so p lies
    // on string 0 and ff on string 1.
    two.strings = 0x60;   // strings 0 and 1
    GpNote p = fretNote(1);
    p.flags |= 0x10;
    p.dynamic = 5;
    // The copy keeps flag 0x10, which announces the dynamic byte, and differs in its value alone.
    GpNote ff = p;
    ff.dynamic = 7;
    two.notes = { p, ff };
    importBytes(song4({ { two, noteBeat(0, fretNote(1)), noteBeat(0, fretNote(1)) } }).encode(), "a.gp4");
    const std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 3u);
    // Dynamics are attached to the segment, not to the chord, so they are read from the segment's
    // annotations.
    auto dyn = [](Chord* ch) {
        std::vector<QString> l;
        for (Element* e : ch->segment()->annotations()) {
            if (e->type() == ElementType::DYNAMIC) {
                l.push_back(static_cast<Dynamic*>(e)->subtypeName());
            }
        }
        return l;
    };
    // The chord's notes say 5 and 7, and one mark remains, that of the later note. The next chord
    // has no dynamic byte and counts as f, a change that is marked; the third is f again and gets
    // nothing.
    EXPECT_EQ(dyn(c[0]), std::vector<QString>({ "ff" }));
    EXPECT_EQ(dyn(c[1]), std::vector<QString>({ "f" }));
    EXPECT_TRUE(dyn(c[2]).empty());
}

TEST_F(GpVersion4, TiesHoldTheChordBeforeOrTheRestsThatFillABar)
{
    // a note, a rest, the tied note: the rest stays, and the tied note is
    // the one its own fret byte gives
    importBytes(song4({ { noteBeat(2, fretNote(5)), rest(), noteBeat(2, tiedNote()) } }).encode(), "a.gp4");
    std::vector<ChordRest*> cr = chordRests(score.get(), 0);
    // Three quarters leave the bar one short, so the fourth chord-rest is the rest that fills it.
    ASSERT_EQ(cr.size(), 4u);
    ASSERT_EQ(cr[1]->type(), ElementType::REST);
    const Note* alone = static_cast<Chord*>(cr[2])->notes().front();
    EXPECT_EQ(static_cast<Chord*>(cr[0])->notes().front()->tieFor(), nullptr);
    EXPECT_EQ(alone->tieBack(), nullptr);
    // The tied note's fret byte is 0, and string 2 is tuned to 55, so it sounds as the open
    // string.
    EXPECT_EQ(alone->fret(), 0);
    EXPECT_EQ(alone->pitch(), 55);

    // a chord on another string between: no copy goes into it
    importBytes(song4({ { noteBeat(2, fretNote(5)), noteBeat(0, fretNote(1)), noteBeat(2, tiedNote()) } }).encode(),
                "a.gp4");
    // The list is fetched again because its pointers belong to the score of the import before.
    cr = chordRests(score.get(), 0);
    ASSERT_EQ(cr.size(), 4u);
    EXPECT_EQ(static_cast<Chord*>(cr[1])->notes().size(), 1u);
    EXPECT_EQ(static_cast<Chord*>(cr[2])->notes().front()->tieBack(), nullptr);

    // a half note that leaves its bar short, tied on in the next bar: the
    // rest that fills the bar stays, and the note sounds again with the
    // fret and pitch of the note it continues
    importBytes(song4({ { noteBeat(2, fretNote(5), -1) }, { noteBeat(2, tiedNote()) } }).encode(), "a.gp4");
    cr = chordRests(score.get(), 0);
    ASSERT_GE(cr.size(), 3u);
    EXPECT_EQ(cr[1]->type(), ElementType::REST);
    EXPECT_EQ(cr[1]->tick(), Fraction(1, 2));
    ASSERT_EQ(cr[2]->type(), ElementType::CHORD);
    const Note* again = static_cast<Chord*>(cr[2])->notes().front();
    EXPECT_EQ(again->tieBack(), nullptr);
    // Here fret 5 is carried over the barline: 55 + 5 = 60. With a rest written in the file, as in
    // the first case, the note falls back to its own fret byte instead.
    EXPECT_EQ(std::make_pair(again->fret(), again->pitch()), std::make_pair(5, 60));
    // and directly after it: tied
    importBytes(song4({ { noteBeat(2, fretNote(5)), noteBeat(2, tiedNote()) } }).encode(), "a.gp4");
    cr = chordRests(score.get(), 0);
    const Note* tied = static_cast<Chord*>(cr[1])->notes().front();
    ASSERT_NE(tied->tieBack(), nullptr);
    EXPECT_EQ(tied->tieBack()->startNote(), static_cast<Chord*>(cr[0])->notes().front());
    EXPECT_EQ(std::make_pair(tied->fret(), tied->pitch()), std::make_pair(5, 60));
    // Nothing is compared afterwards: the layout just has to get through a score with such a tie.
    score->doLayout();

    // tied in the first beat with a hammer-on: its own fret, no slur
    GpNote t = effectNote(7, 0x02, 0);
    // Type 2 makes the note a tied one. With no note before it, fret 7 is taken from its own byte,
    // and the hammer-on opens no slur although a chord follows.
    t.type = 2;
    importBytes(song4({ { noteBeat(0, t), noteBeat(0, fretNote(3)) } }).encode(), "a.gp4");
    Note* own = firstNote(score.get());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->fret(), 7);
    EXPECT_EQ(own->tieBack(), nullptr);
    EXPECT_TRUE(spanners(score.get(), ElementType::SLUR).empty());
}

TEST_F(GpVersion4, FretsAndPitchesAreCapped)
{
    GpTrack high;
    // String 0 is raised to 110 so that an ordinary fret passes the highest MIDI pitch, 127;
    // string 1 keeps its 59.
    high.tuning[0] = 110;
    GpSong s = song4({ { noteBeat(1, fretNote(120)), noteBeat(0, fretNote(20)) } });
    s.tracks = { high };
    importBytes(s.encode(), "a.gp4");
    const std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 2u);
    // Fret 120 is dropped to 0 and the note sounds the open string, 59. On string 0, 110 + 20 =
    // 130 is held at 127 instead, and that note's fret also becomes 0.
    EXPECT_EQ(c[0]->notes().front()->fret(), 0);
    EXPECT_EQ(c[0]->notes().front()->pitch(), 59);
    EXPECT_EQ(c[1]->notes().front()->pitch(), 127);
    EXPECT_EQ(c[1]->notes().front()->fret(), 0);
}

TEST_F(GpVersion4, HarmonicsTremolosAndFingerings)
{
    // one note sounds each harmonic of fret 5 on the top string (64): a
    // natural one two octaves over the string, the others above the fretted
    // note, an artificial one touched 5 frets higher two octaves over it
    const struct {
        int kind;
        const char* text;
        int pitch;
    } harmonics[] = { { 1, nullptr, 88 }, { 3, "T.H.", 81 }, { 4, "P.H.", 81 }, { 5, "S.H.", 81 }, { 15, "A.H.", 93 } };
    for (const auto& h : harmonics) {
        importBytes(song4({ { noteBeat(0, effectNote(5, 0, 0x10, QByteArray(1, char(h.kind)))) } }).encode(), "a.gp4");
        Chord* c = chords(score.get(), 0).front();
        ASSERT_EQ(c->notes().size(), 1u) << h.kind;
        Note* n = c->notes().front();
        const std::vector<QString> t = texts(n, ElementType::TEXT);
        EXPECT_EQ(t.size(), h.text ? 1u : 0u) << h.kind;
        if (h.text && !t.empty()) {
            EXPECT_EQ(t[0], h.text);
        }
        EXPECT_EQ(n->pitch(), h.pitch) << h.kind;
        // String and fret stay those of the file although the pitch is no longer string plus fret;
        // they say where the hand is, the pitch what is heard.
        EXPECT_EQ(n->fret(), 5) << h.kind;
        EXPECT_EQ(n->string(), 0) << h.kind;
        EXPECT_EQ(n->headGroup(), NoteHead::Group::HEAD_DIAMOND) << h.kind;
    }

    const struct {
        int speed;
        TremoloType type;
    } tremolos[] = { { 1, TremoloType::R8 }, { 2, TremoloType::R16 }, { 3, TremoloType::R32 },
                     { 4, TremoloType::INVALID_TREMOLO } };
    for (const auto& t : tremolos) {
        importBytes(song4({ { noteBeat(0, effectNote(1, 0, 0x04, QByteArray(1, char(t.speed)))) } }).encode(), "a.gp4");
        Chord* c = chords(score.get(), 0).front();
        if (t.type == TremoloType::INVALID_TREMOLO) {
            EXPECT_EQ(c->tremolo(), nullptr);
        } else {
            ASSERT_NE(c->tremolo(), nullptr) << t.speed;
            EXPECT_EQ(c->tremolo()->tremoloType(), t.type);
        }
    }

    const struct {
        int left, right;
        const char* text;
    } fingerings[] = { { 0, 3, "T" }, { 1, 0, "1" }, { 2, 0, "2" }, { 3, 0, "3" }, { 4, 0, "4" },
                       { 5, 0, "T" }, { 5, 1, "I" }, { 5, 2, "M" }, { 5, 3, "A" }, { 5, 4, "O" }, { 9, 9, "" } };
    std::vector<GpBeat> beats;
    for (const auto& f : fingerings) {
        GpNote n = fretNote(1);
        n.flags |= 0x80;
        n.left = f.left;
        n.right = f.right;
        // Sixteenths let all eleven cases fit into one 4/4 bar, so chord i belongs to row i of the
        // table.
        beats.push_back(noteBeat(0, n, 2));
    }
    importBytes(song4({ beats }).encode(), "a.gp4");
    std::unique_ptr<MasterScore> back = reread(score.get());
    for (Score* sc : { static_cast<Score*>(score.get()), static_cast<Score*>(back.get()) }) {
        const std::vector<Chord*> c = chords(sc, 0);
        ASSERT_EQ(c.size(), std::size(fingerings));
        for (size_t i = 0; i < c.size(); ++i) {
            const std::vector<QString> t = texts(c[i]->notes().front(), ElementType::FINGERING);
            ASSERT_EQ(t.size(), 1u) << i;
            EXPECT_EQ(t[0], fingerings[i].text) << i;
        }
    }
}

TEST_F(GpVersion4, SlidesToTheNextChords)
{
    // legato slide: a glissando to the same string one chord further on, and a slur
    importBytes(song4({ { noteBeat(1, effectNote(2, 0, 0x08, QByteArray(1, '\x02'))), noteBeat(0, fretNote(1)),
                          noteBeat(1, fretNote(4)), rest() } })
                    .encode(),
                "a.gp4");
    std::vector<Spanner*> g = glissandi(score.get());
    ASSERT_EQ(g.size(), 1u);
    const std::vector<Chord*> c = chords(score.get(), 0);
    EXPECT_EQ(g[0]->startElement(), c[0]->notes().front());
    // c[1] lies on string 0 and is skipped; the search goes on to c[2], the next chord with a note
    // on string 1.
    EXPECT_EQ(g[0]->endElement(), c[2]->notes().front());
    EXPECT_EQ(spanners(score.get(), ElementType::SLUR).size(), 1u);

    // three chords on: too far
    importBytes(song4({ { noteBeat(1, effectNote(2, 0, 0x08, QByteArray(1, '\x01'))), noteBeat(0, fretNote(1)),
                          noteBeat(0, fretNote(1)), noteBeat(1, fretNote(4)) } })
                    .encode(),
                "a.gp4");
    EXPECT_TRUE(glissandi(score.get()).empty());
}

TEST_F(GpVersion4, SlideOutUpwardsLooksBackInItsMeasure)
{
    const GpNote up = effectNote(5, 0, 0x08, QByteArray(1, '\x04'));
    // the matching chord earlier in the same measure
    importBytes(song4({ { noteBeat(2, fretNote(3)), noteBeat(0, fretNote(1)), noteBeat(2, up), rest() } }).encode(),
                "a.gp4");
    std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 3u);
    std::vector<Spanner*> g = glissandi(score.get());
    ASSERT_EQ(g.size(), 1u);
    // The slide belongs to c[2], yet its glissando and slur begin at c[0], the earlier note on
    // string 2, and end at the sliding chord.
    EXPECT_EQ(g[0]->startElement(), c[0]->notes().front());
    EXPECT_EQ(g[0]->endElement(), c[2]->notes().front());
    std::vector<Spanner*> slurs = spanners(score.get(), ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 1u);
    EXPECT_EQ(slurs[0]->tick(), c[0]->tick());
    EXPECT_EQ(slurs[0]->tick2(), c[2]->tick());
    bool upwards = false;
    // The upward line is attached to the sliding chord itself, in addition to the two spanners.
    for (Element* e : c[2]->el()) {
        upwards |= e->type() == ElementType::CHORD_LINE
                   && static_cast<ChordLine*>(e)->chordLineType() == ChordLineType::DOIT;
    }
    EXPECT_TRUE(upwards);
    score->doLayout();

    // the only match lies in the measure before: neither glissando nor slur
    importBytes(song4({ { noteBeat(2, fretNote(3), -2) }, { noteBeat(0, fretNote(1)), noteBeat(2, up) } }).encode(),
                "a.gp4");
    EXPECT_TRUE(glissandi(score.get()).empty());
    EXPECT_TRUE(spanners(score.get(), ElementType::SLUR).empty());
}

TEST_F(GpVersion4, MixTableTemposAndLyrics)
{
    // Two tempos on neighbouring beats show the difference between the tempo map, which takes
    // both, and the printed texts.
    GpBeat a = noteBeat(0, fretNote(1));
    a.mix = mixTempo(100, 406);
    GpBeat b = noteBeat(0, fretNote(1));
    b.mix = mixTempo(120, 406);
    GpSong s = song4({ { a, b, rest(1) } });
    // Track and bar are counted from 1 here, so the syllables start on the first chord of the
    // first track, one to a chord and split at the space.
    s.lyricTrack = 1;
    s.lyricFrom = 1;
    s.lyrics = "la li";
    importBytes(s.encode(), "a.gp4");
    const TempoMap* tm = score->tempomap();
    EXPECT_NE(tm->find(0), tm->end());
    EXPECT_NE(tm->find(480), tm->end());
    // A quarter is 480 ticks, so this is the second beat; the map holds beats per second, and 120
    // / 60 = 2.
    EXPECT_DOUBLE_EQ(tm->tempo(480), 2.0);
    std::vector<QString> tempoTexts;
    for (Segment* seg = score->firstMeasure()->first(); seg; seg = seg->next1()) {
        for (Element* e : seg->annotations()) {
            if (e->type() == ElementType::TEMPO) {
                tempoTexts.push_back(static_cast<TempoText*>(e)->plainText());
            }
        }
    }
    // The tempo of 100 at tick 0 is in the map but prints no text; the change to 120 is the one
    // that shows.
    ASSERT_EQ(tempoTexts.size(), 1u);
    EXPECT_TRUE(tempoTexts[0].endsWith("= 120")) << qPrintable(tempoTexts[0]);

    std::unique_ptr<MasterScore> back = reread(score.get());
    const std::vector<ChordRest*> cr = chordRests(back.get(), 0);
    ASSERT_GE(cr.size(), 2u);
    ASSERT_EQ(cr[0]->lyrics().size(), 1u);
    EXPECT_EQ(cr[0]->lyrics().front()->plainText(), "la");
    ASSERT_EQ(cr[1]->lyrics().size(), 1u);
    EXPECT_EQ(cr[1]->lyrics().front()->plainText(), "li");
}
