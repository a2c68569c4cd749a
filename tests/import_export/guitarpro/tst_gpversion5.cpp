// Guitar Pro 5 files (5.00 and 5.10): file structure, directions, lyrics,
// two voices, ties, effects and stems, read through the importer's entry
// from files of the tests' writer.

#include <tuple>

#include "marks/articulation.h"
#include "marks/chordline.h"
#include "marks/dynamic.h"
#include "model/excerpt.h"
#include "gpimportfixture.h"
#include "guitarpro5.h"
#include "instruments/instrument.h"
#include "text/jump.h"
#include "text/lyrics.h"
#include "text/marker.h"
#include "model/part.h"
#include "text/rehearsalmark.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "instruments/stringdata.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "spanners/volta.h"

using namespace Cv;
using namespace CvTest;

namespace {

const QByteArray V500 = "FICHIER GUITAR PRO v5.00";
const QByteArray V510 = "FICHIER GUITAR PRO v5.10";

GpBeat withText(GpBeat b, const QByteArray& text)
{
    b.hasText = true;
    b.text = text;
    return b;
}

GpSong song5(const std::vector<std::vector<GpBeat>>& bars, const QByteArray& version = V510)
{
    return oneTrackSong(bars, version);
}

std::vector<QString> lyricsOf(Score* s, int track)
{
    std::vector<QString> l;
    for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        Element* e = seg->element(track);
        if (!e) {
            continue;
        }
        const auto& ly = static_cast<ChordRest*>(e)->lyrics();
        if (ly.empty()) {
            l.push_back(QString());
            continue;
        }
        // a syllable with a hyphen before it starts with "-", one with a hyphen after it ends so
        const Lyrics::Syllabic y = ly.front()->syllabic();
        const bool before = y == Lyrics::Syllabic::END || y == Lyrics::Syllabic::MIDDLE;
        const bool after = y == Lyrics::Syllabic::BEGIN || y == Lyrics::Syllabic::MIDDLE;
        l.push_back(QString(before ? "-" : "") + ly.front()->plainText() + (after ? "-" : ""));
    }
    return l;
}

std::vector<QString> noteTexts(Note* n)
{
    std::vector<QString> l;
    for (Element* e : n->el()) {
        if (e->type() == ElementType::TEXT) {
            l.push_back(static_cast<Text*>(e)->plainText());
        }
    }
    return l;
}

}  // namespace

class GpVersion5 : public GpImportFixture
{
};

TEST_F(GpVersion5, BothVersionsReadToTheirLastByte)
{
    for (const QByteArray& v : { V500, V510 }) {
        GpSong s = song5({ { noteBeat(0, fretNote(1), -1), noteBeat(1, fretNote(2), -1) },
                           { noteBeat(2, fretNote(3), -2) } },
                         v);
        GpTrack bass;
        bass.name = "Bass";
        bass.strings = 4;
        s.tracks.push_back(bass);
        s.beats[1].push_back({ noteBeat(3, fretNote(7), -2) });
        s.tempo = 90;
        importBytes(s.encode(), "a.gp5");
        ASSERT_EQ(score->nstaves(), 2) << v.constData();
        EXPECT_EQ(score->staff(1)->part()->partName(), "Bass");
        // the last beat of the file: bar 2 of the bass
        const std::vector<Chord*> bassChords = chords(score.get(), 4);
        ASSERT_EQ(bassChords.size(), 1u) << v.constData();
        EXPECT_EQ(bassChords[0]->notes().front()->fret(), 7);
        EXPECT_EQ(bassChords[0]->tick(), Fraction(1, 1));
        EXPECT_EQ(chords(score.get(), 0).size(), 3u);
        EXPECT_NEAR(score->tempomap()->tempo(0), 1.5, 1e-9);

        // one byte short is refused
        EXPECT_EQ(import(write("cut.gp5", s.encode().chopped(1))), ScoreFileError::BadFormat) << v.constData();
    }
    // a 5.10 file that claims 5.00 is read out of step: never a score of the same content
    QByteArray claimed = song5({ { noteBeat(0, fretNote(1)) } }, V510).encode();
    claimed.replace(0, 31, gpVersionBlock(V500));
    if (import(write("claimed.gp5", claimed)) == ScoreFileError::NoError) {
        EXPECT_NE(chords(score.get(), 0).size(), 1u);
    }
}

TEST_F(GpVersion5, BarHeadersMarkerBeforeEndingsAndRepeats)
{
    GpSong s = song5({ { noteBeat(0, fretNote(0), -2) }, { noteBeat(0, fretNote(0), -2) } }, V500);
    GpOut h;
    h.byte(0x30).delphi("Verse").int32(0).byte(1);
    s.barHeaders[0] = h.bytes;
    s.barHeaders[1] = QByteArray("\x08\x03", 2);
    importBytes(s.encode(), "a.gp5");
    Measure* m1 = score->firstMeasure();
    std::vector<QString> marks;
    for (Element* e : m1->first(SegmentType::ChordRest)->annotations()) {
        if (e->type() == ElementType::REHEARSAL_MARK) {
            marks.push_back(static_cast<RehearsalMark*>(e)->plainText());
        }
    }
    EXPECT_EQ(marks, std::vector<QString>({ "Verse" }));
    const std::vector<Spanner*> voltas = spanners(score.get(), ElementType::VOLTA);
    ASSERT_EQ(voltas.size(), 1u);
    EXPECT_EQ(static_cast<Volta*>(voltas[0])->endings(), std::vector<int>({ 1 }));
    EXPECT_TRUE(m1->nextMeasure()->repeatEnd());
    EXPECT_EQ(m1->nextMeasure()->repeatCount(), 3);
}

TEST_F(GpVersion5, DirectionsAtTheStartOfTheirMeasures)
{
    std::vector<std::vector<GpBeat>> bars(12, std::vector<GpBeat> { noteBeat(0, fretNote(0), -2) });
    GpSong s = song5(bars);
    s.directions[2] = 5;    // segno
    s.directions[5] = 12;   // Da Capo
    s.directions[0] = 0;    // coda: no such bar
    s.directions[8] = 13;   // D.C. al Fine: past the last bar
    importBytes(s.encode(), "a.gp5");
    std::unique_ptr<MasterScore> back = reread(score.get());
    for (Score* sc : { static_cast<Score*>(score.get()), static_cast<Score*>(back.get()) }) {
        int index = 1;
        std::vector<std::pair<int, QString>> found;
        for (Measure* m = sc->firstMeasure(); m; m = m->nextMeasure(), ++index) {
            // markers and jumps of the measure, which playback follows
            for (Element* e : m->el()) {
                if (e->type() == ElementType::MARKER) {
                    found.push_back({ index, static_cast<Marker*>(e)->label() });
                } else if (e->type() == ElementType::JUMP) {
                    found.push_back({ index, static_cast<Jump*>(e)->plainText() + " to " + static_cast<Jump*>(e)->jumpTo() });
                }
            }
        }
        const std::vector<std::pair<int, QString>> expected { { 5, "segno" }, { 12, "Da Capo to start" } };
        EXPECT_EQ(found, expected);
    }
}

TEST_F(GpVersion5, LyricEntriesFromBeatTexts)
{
    // each "-" of the entry: written by the text (1), or spaces (0)
    const struct {
        const char* text;
        const char* entry;
        std::vector<bool> hyphens;
    } cases[] = { { "a   b", "a-b", { false } },        { "x_y", "xy", {} },
                  { "a - b", "a-b", { true } },         { "end   ", "end", {} },
                  { "hel-lo--", "hel-lo", { true } },   { "  so  close, ", "-so-close,", { false, false } },
                  { "noth-ing else_", "noth-ing-else", { true, false } } };
    for (const auto& c : cases) {
        std::vector<bool> hyphens { true, true, true };
        EXPECT_EQ(GuitarPro5::lyricEntry(c.text, &hyphens), c.entry) << c.text;
        EXPECT_EQ(hyphens, c.hyphens) << c.text;
    }
}

TEST_F(GpVersion5, LyricsPlacedFromTheirBeats)
{
    const GpBeat n = noteBeat(0, fretNote(1), 1);
    // a word of two syllables, joined by a hyphen; a dash first skips a
    // chord-rest; words apart; two texts; a word of the lyrics block
    const struct {
        std::vector<GpBeat> beats;
        QByteArray lyricsBlock;
        std::vector<QString> expected;
    } cases[] = {
        { { withText(n, "hel-lo"), n, n, n }, "", { "hel-", "-lo", "", "", "" } },
        { { withText(n, "-lo"), n, n, n }, "", { "", "lo", "", "", "" } },
        { { withText(n, "a   b"), n, withText(n, "c"), n }, "", { "a", "b", "c", "", "" } },
        { { withText(n, "x mat - ter-s"), n, n, n }, "", { "x", "mat-", "-ter-", "-s", "" } },
        { { n, withText(n, "t"), n, n }, "A B", { "", "A", "", "", "" } },
        { { n, withText(n, "t"), n, n }, "hel-lo B", { "", "hel-", "-lo", "", "" } },
    };
    for (const auto& c : cases) {
        GpSong s = song5({ c.beats });
        s.lyrics = c.lyricsBlock;
        s.lyricTrack = 0;
        importBytes(s.encode(), "a.gp5");
        std::unique_ptr<MasterScore> back = reread(score.get());
        EXPECT_EQ(lyricsOf(back.get(), 0), c.expected) << c.beats.size();
    }

    // an empty lyrics block: the first beat text's track carries the lyrics
    GpSong two = song5({ { n, n, n, n } });
    two.tracks.push_back(GpTrack());
    two.beats[0].push_back({ withText(n, "do re"), n, n, n });
    importBytes(two.encode(), "a.gp5");
    EXPECT_EQ(lyricsOf(score.get(), 4), std::vector<QString>({ "do", "re", "", "", "" }));
    EXPECT_EQ(lyricsOf(score.get(), 0), std::vector<QString>({ "", "", "", "", "" }));
}

// Syllables by verse of each chord-rest of the first measure's track.
std::vector<std::vector<QString>> versesOf(Score* s, int track)
{
    std::vector<std::vector<QString>> v;
    for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        Element* e = seg->element(track);
        if (!e) {
            continue;
        }
        std::vector<QString> line;
        for (const Lyrics* l : static_cast<ChordRest*>(e)->lyrics()) {
            if (size_t(l->no()) >= line.size()) {
                line.resize(size_t(l->no()) + 1);
            }
            line[size_t(l->no())] = l->plainText();
        }
        v.push_back(line);
    }
    return v;
}

// A beat text whose syllables would meet those of one placed before it, on
// the same chord or on the chords its words reach, takes the next verse.
TEST_F(GpVersion5, TextsMeetingOnAChordTakeVersesOfTheirOwn)
{
    const GpBeat n = noteBeat(0, fretNote(1), 1);
    using Lines = std::vector<std::vector<QString>>;
    // a second text on a chord that the first one's words reach
    GpSong reach = song5({ { withText(n, "a b c"), withText(n, "x y"), n, n } });
    importBytes(reach.encode(), "a.gp5");
    std::unique_ptr<MasterScore> back = reread(score.get());
    EXPECT_EQ(versesOf(back.get(), 0), Lines({ { "a" }, { "b", "x" }, { "c", "y" }, {}, {} }));

    // a text of each of two tracks on their first beat, both on the first track
    GpSong two = song5({ { withText(n, "Guitar tune"), n, n, n } });
    two.tracks.push_back(GpTrack());
    two.beats[0].push_back({ withText(n, "Bass tune"), n, n, n });
    importBytes(two.encode(), "a.gp5");
    back = reread(score.get());
    EXPECT_EQ(versesOf(back.get(), 0), Lines({ { "Guitar", "Bass" }, { "tune", "tune" }, {}, {}, {} }));
    EXPECT_EQ(versesOf(back.get(), 4), Lines({ {}, {}, {}, {}, {} }));
}

TEST_F(GpVersion5, EmptyBeatsOfBothVoices)
{
    GpBeat empty = emptyBeat();
    GpSong s = song5({ { noteBeat(0, fretNote(1), -2) }, { empty } });
    // the second voice: a note in bar 1, an empty beat of half the bar in bar 2
    GpBeat half = emptyBeat();
    half.duration = -1;
    s.voice2 = { { { noteBeat(2, fretNote(2), -2) } }, { { half } } };
    importBytes(s.encode(), "a.gp5");
    Measure* m2 = score->firstMeasure()->nextMeasure();
    ChordRest* rest = static_cast<ChordRest*>(m2->findChordRest(m2->tick(), 0));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->type(), ElementType::REST);
    EXPECT_EQ(rest->durationType().type(), TDuration::DurationType::V_MEASURE);
    // the empty second-voice beat made nothing and filled the bar
    EXPECT_TRUE(chordRests(score.get(), 1).size() == 1u);
    EXPECT_EQ(chordRests(score.get(), 1).front()->measure(), score->firstMeasure());
}

// Bars whose beats leave them short of a tuplet's share are filled exactly:
// a tuplet the last beat leaves open is completed with rests of its own, and
// a share no plain values make ends in a tuplet of rests.
TEST_F(GpVersion5, ShortBarsOfTupletsFillExactly)
{
    GpBeat quintuplet = noteBeat(2, fretNote(2));
    quintuplet.tuplet = 5;
    GpBeat sixteenth = noteBeat(2, fretNote(2), 2);
    GpBeat fifth = sixteenth;
    fifth.tuplet = 5;
    GpBeat dotted = noteBeat(2, fretNote(2));
    dotted.flags = 0x01;
    // one quintuplet quarter; four 16ths, six quintuplet 16ths, a dotted quarter
    std::vector<GpBeat> second(4, sixteenth);
    second.insert(second.end(), 6, fifth);
    second.push_back(dotted);
    importBytes(song5({ { quintuplet }, second }).encode(), "a.gp5");
    EXPECT_TRUE(score->sanityCheck(QString())) << qPrintable(Canzo::lastError);

    const std::vector<ChordRest*> cr = chordRests(score.get(), 0);
    ASSERT_GE(cr.size(), 5u);
    Tuplet* t = cr[0]->tuplet();
    ASSERT_NE(t, nullptr);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(cr[size_t(i)]->type(), ElementType::REST) << i;
        EXPECT_EQ(cr[size_t(i)]->tuplet(), t) << i;
        EXPECT_EQ(cr[size_t(i)]->ticks(), Fraction(1, 4)) << i;
    }
    EXPECT_EQ(cr[5]->tick(), Fraction(1, 1));

    // 37/40 of the bar sounds: the 3/40 left are rests of a quintuplet
    Fraction end;
    Tuplet* last = nullptr;
    for (ChordRest* c : cr) {
        if (c->measure() == score->firstMeasure()->nextMeasure() && c->type() == ElementType::REST) {
            last = c->tuplet();
            end = c->tick() + c->actualTicks();
            EXPECT_NE(last, nullptr);
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->ratio(), Fraction(5, 4));
    EXPECT_EQ(end, Fraction(2, 1));
}

TEST_F(GpVersion5, TiesWithNothingToTieToAreDropped)
{
    GpBeat both;
    both.strings = 0x60;
    both.notes = { fretNote(3), tiedNote() };
    GpNote hammer = effectNote(2, 0x02, 0);
    const std::vector<GpBeat> beats { noteBeat(0, hammer), noteBeat(2, tiedNote()), both, noteBeat(0, fretNote(5)) };
    importBytes(song5({ beats }).encode(), "a.gp5");
    const std::vector<ChordRest*> cr = chordRests(score.get(), 0);
    const std::vector<Chord*> c = chords(score.get(), 0);
    // the lone tied note and its chord are gone, its beat keeps its place;
    // the other chord keeps its first note
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1]->notes().size(), 1u);
    EXPECT_EQ(c[1]->notes().front()->fret(), 3);
    EXPECT_EQ(c[1]->tick(), Fraction(1, 2));
    EXPECT_EQ(c[2]->tick(), Fraction(3, 4));
    // the slur opened by the hammer-on stays open over the dropped beat
    const std::vector<Spanner*> slurs = spanners(score.get(), ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 1u);
    EXPECT_EQ(slurs[0]->tick(), Fraction(0, 1));
    EXPECT_EQ(slurs[0]->tick2(), c[1]->tick());
    score->doLayout();
    reread(score.get());

    // a tie after a rest with a note two beats before: the rest stays, and
    // the tied note is kept as its own fret byte gives it
    importBytes(song5({ { noteBeat(2, fretNote(5)), rest(), noteBeat(2, tiedNote()) } }).encode(), "a.gp5");
    const std::vector<ChordRest*> t = chordRests(score.get(), 0);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1]->type(), ElementType::REST);
    ASSERT_EQ(t[2]->type(), ElementType::CHORD);
    EXPECT_EQ(static_cast<Chord*>(t[2])->notes().front()->tieBack(), nullptr);
    EXPECT_EQ(static_cast<Chord*>(t[2])->notes().front()->pitch(), 55);

    // a note of a short bar tied on in the next: after the rest that fills
    // the bar it sounds again, with the fret of the note it continues
    importBytes(song5({ { noteBeat(2, fretNote(5), -1) }, { noteBeat(2, tiedNote()) } }).encode(), "a.gp5");
    const std::vector<Chord*> h = chords(score.get(), 0);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1]->tick(), Fraction(1, 1));
    EXPECT_EQ(h[1]->notes().front()->tieBack(), nullptr);
    EXPECT_EQ(h[1]->notes().front()->fret(), 5);
}

// Behind the words of a lyrics block a beat's text is not placed as lyrics:
// its note keeps it, or with the note dropped the last note kept.
TEST_F(GpVersion5, TextOfADroppedNoteGoesToTheLastKeptNote)
{
    GpBeat b;
    b.strings = 0x60;
    b.notes = { fretNote(3), tiedNote() };
    GpSong song = song5({ { withText(b, "txt"), withText(noteBeat(3, tiedNote()), "gone"), rest(-1) } });
    song.lyrics = "A";
    importBytes(song.encode(), "a.gp5");
    const std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(noteTexts(c[0]->notes().front()), std::vector<QString>({ "txt" }));
}

// Without a lyrics block a beat's text is printed once: as the lyrics it
// becomes, not also as a text on its note.
TEST_F(GpVersion5, BeatTextBecomesLyricsOnly)
{
    const GpBeat n = noteBeat(0, fretNote(1), 1);
    importBytes(song5({ { withText(n, "Guitar Tune down"), n, n, n } }).encode(), "a.gp5");
    std::unique_ptr<MasterScore> back = reread(score.get());
    EXPECT_EQ(lyricsOf(back.get(), 0), std::vector<QString>({ "Guitar", "Tune", "down", "", "" }));
    for (Chord* c : chords(back.get(), 0)) {
        for (Note* note : c->notes()) {
            EXPECT_TRUE(noteTexts(note).empty());
        }
    }
}

// Each harmonic is the one note that sounds it, on the file's string and fret
// (fret 5 of the E string, 69), with a diamond head and its label, as the
// version 4 reader makes them.
TEST_F(GpVersion5, HarmonicsAreTheNoteThatSoundsThem)
{
    // kind, its data, the pitch the note sounds and its text
    const struct {
        int kind;
        QByteArray data;
        int pitch;
        QString text;
    } cases[] = {
        // natural: the node of fret 5 over the open string
        { 1, QByteArray(), 88, "" },
        // artificial: touched at the pitch class (and accidental) octave octaves up and on
        // to it, the node there sounding
        { 2, QByteArray("\x09\x00\x01", 3), 81, "A.H." },
        { 2, QByteArray("\x04\x00\x01", 3), 88, "A.H." },
        { 2, QByteArray("\x09\x00\x02", 3), 93, "A.H." },
        // touched 3 frets up, at the node near it (3.2): two octaves and a fifth up
        { 2, QByteArray("\x00\x00\x00", 3), 100, "A.H." },
        // at no node the interval itself
        { 2, QByteArray("\x00\x01\x02", 3), 97, "A.H." },
        { 2, QByteArray("\x02\xff\x02", 3), 97, "A.H." },
        // tapped at fret 17, twelve frets up; at fret 11 no node: the octave
        { 3, QByteArray("\x11", 1), 81, "T.H." },
        { 3, QByteArray("\x0b", 1), 81, "T.H." },
        { 4, QByteArray(), 81, "P.H." },
        { 5, QByteArray(), 81, "S.H." },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(QString("kind %1 data %2").arg(k.kind).arg(QString(k.data.toHex())).toStdString());
        const GpNote harmonic = effectNote(5, 0, 0x10, QByteArray(1, char(k.kind)) + k.data);
        // the beat after shows that the harmonic's bytes were all read
        importBytes(song5({ { noteBeat(0, harmonic, 0), noteBeat(1, fretNote(2), 0) } }).encode(), "h.gp5");
        const std::vector<Chord*> c = chords(score.get(), 0);
        ASSERT_EQ(c.size(), 2u);
        ASSERT_EQ(c[0]->notes().size(), 1u);
        Note* n = c[0]->notes().front();
        EXPECT_EQ(n->string(), 0);
        EXPECT_EQ(n->fret(), 5);
        EXPECT_EQ(n->pitch(), k.pitch);
        EXPECT_EQ(n->headGroup(), NoteHead::Group::HEAD_DIAMOND);
        EXPECT_EQ(noteTexts(n), k.text.isEmpty() ? std::vector<QString>() : std::vector<QString>({ k.text }));
        ASSERT_EQ(c[1]->notes().size(), 1u);
        EXPECT_EQ(c[1]->notes().front()->fret(), 2);
        EXPECT_EQ(c[1]->notes().front()->pitch(), 61);
    }
}

// Laid out as opening lays it out, and after a save, the score and its
// tablature show each note on the string and fret of the file: an artificial
// harmonic where it is stopped, its diamond-headed note sounding the
// harmonic, and a fret above the track's 24.
TEST_F(GpVersion5, StringsAndFretsOfTheFileInTheTablature)
{
    // bytes n, accidental, octave of the harmonic; (string, fret, pitch, diamond) of each note low to high
    using Place = std::tuple<int, int, int, bool>;
    const struct {
        GpBeat beat;
        std::vector<Place> notes;
    } cases[] = {
        // the octave over fret 8 of the B string
        { noteBeat(1, effectNote(8, 0, 0x10, QByteArray("\x02\x07\x00\x01", 4)), 2), { { 1, 8, 79, true } } },
        // touched at the C three frets over fret 2 of the G string: the node there
        { noteBeat(2, effectNote(2, 0, 0x10, QByteArray("\x02\x00\x00\x00", 4)), 2), { { 2, 2, 88, true } } },
        // two octaves up
        { noteBeat(1, effectNote(8, 0, 0x10, QByteArray("\x02\x07\x00\x02", 4)), 2), { { 1, 8, 91, true } } },
        { noteBeat(1, fretNote(27), 2), { { 1, 27, 86, false } } },
    };
    std::vector<GpBeat> beats;
    for (const auto& k : cases) {
        beats.push_back(k.beat);
    }
    importBytes(song5({ beats }).encode(), "t.gp5");
    auto places = [](Score* s, int staff) {
        std::vector<std::vector<Place>> l;
        for (Chord* c : chords(s, staff * VOICES)) {
            std::vector<Place> p;
            for (const Note* n : c->notes()) {
                p.emplace_back(n->string(), n->fret(), n->pitch(), n->headGroup() == NoteHead::Group::HEAD_DIAMOND);
            }
            l.push_back(p);
        }
        return l;
    };
    std::unique_ptr<MasterScore> back = reread(score.get());
    for (MasterScore* m : { score.get(), back.get() }) {
        SCOPED_TRACE(m == back.get() ? "saved" : "imported");
        for (Score* s : m->scoreList()) {
            s->doLayout();
        }
        ASSERT_EQ(m->excerpts().size(), 1);
        Score* ps = m->excerpts().front()->partScore();
        ASSERT_EQ(ps->nstaves(), 2);
        ASSERT_TRUE(ps->staff(1)->isTabStaff(Fraction(0, 1)));
        const std::vector<std::vector<Place>> inScore = places(m, 0);
        const std::vector<std::vector<Place>> inTab = places(ps, 1);
        ASSERT_EQ(inScore.size(), std::size(cases));
        ASSERT_EQ(inTab.size(), std::size(cases));
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(inScore[i], cases[i].notes) << i;
            EXPECT_EQ(inTab[i], cases[i].notes) << i;
        }
        EXPECT_GE(m->staff(0)->part()->instrument()->stringData()->frets(), 27);
    }
}

TEST_F(GpVersion5, NoteEffects)
{
    GpNote five = fretNote(1);
    five.flags |= 0x10;
    five.dynamic = 5;
    GpNote seven = five;
    seven.dynamic = 7;
    const GpNote slide = effectNote(2, 0, 0x08, QByteArray(1, '\x05'));
    const GpNote harmonic = effectNote(3, 0, 0x10, QByteArray("\x02\x07\x00\x01", 4));
    GpBeat fadeSlap = noteBeat(0, fretNote(1));
    fadeSlap.effects = QByteArray("\x30\x00\x02", 3);
    GpBeat up = noteBeat(0, fretNote(1));
    up.stem = 10;
    GpBeat down = noteBeat(0, fretNote(1));
    down.stem = 2;
    importBytes(song5({ { noteBeat(0, five, 2), noteBeat(0, five, 2), noteBeat(0, seven, 2), noteBeat(1, slide, 2),
                          noteBeat(0, fretNote(1), 2), noteBeat(1, fretNote(4), 2), noteBeat(0, harmonic, 2),
                          fadeSlap, up, down } })
                    .encode(),
                "a.gp5");
    const std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 10u);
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
    EXPECT_TRUE(dyn(c[1]).empty());
    EXPECT_EQ(dyn(c[2]), std::vector<QString>({ "ff" }));

    // a fall on the chord, a glissando to the next note on the string
    bool fall = false;
    for (Element* e : c[3]->el()) {
        fall |= e->type() == ElementType::CHORD_LINE
                && static_cast<ChordLine*>(e)->chordLineType() == ChordLineType::FALL;
    }
    EXPECT_TRUE(fall);
    Note* from = c[3]->notes().front();
    ASSERT_EQ(from->spannerFor().size(), 1u);
    EXPECT_EQ(from->spannerFor().front()->type(), ElementType::GLISSANDO);
    EXPECT_EQ(from->spannerFor().front()->endElement(), c[5]->notes().front());

    // an artificial harmonic of G in the octave above fret 3 of the E
    // string (67): the note stopped there sounds it
    ASSERT_EQ(c[6]->notes().size(), 1u);
    Note* h = c[6]->upNote();
    EXPECT_EQ(h->fret(), 3);
    EXPECT_EQ(h->pitch(), 79);
    EXPECT_EQ(h->headGroup(), NoteHead::Group::HEAD_DIAMOND);
    EXPECT_EQ(noteTexts(h), std::vector<QString>({ "A.H." }));

    // fade in and slap: the slap's text and the fade-in mark
    EXPECT_EQ(noteTexts(c[7]->upNote()), std::vector<QString>({ "S" }));
    bool fadeIn = false;
    for (Articulation* a : c[7]->articulations()) {
        fadeIn |= a->symId() == SymId::guitarFadeIn;
    }
    EXPECT_TRUE(fadeIn);
    EXPECT_EQ(c[8]->stemDirection(), Direction::UP);
    EXPECT_EQ(c[9]->stemDirection(), Direction::DOWN);
}
