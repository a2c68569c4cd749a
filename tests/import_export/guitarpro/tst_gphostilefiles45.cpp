// Broken and hostile Guitar Pro 4 and 5 files: refused as bad format with a
// reason, or read without placing what lies outside the score. Without the
// sanitizers the imports run under an address-space limit.

#include "addressspacelimit.h"
#include "gpimportfixture.h"
#include "text/lyrics.h"
#include "text/tempotext.h"

using namespace Cv;
using namespace CvTest;

namespace {

// The order matters: the test of a hundred beats takes entries 1 and 2 as the version 5 files.
const QByteArray VERSIONS45[] = { "FICHIER GUITAR PRO v4.06", "FICHIER GUITAR PRO v5.00", "FICHIER GUITAR PRO v5.10" };

// One bar of note, note with the text "la", rest, rest. The tests below change these beats by
// index, and the lyric counts depend on which of them are notes.
GpSong hostileSong(const QByteArray& version)
{
    GpSong s;
    s.version = version;
    s.tracks.push_back(GpTrack());
    GpNote n = fretNote(3);
    n.flags |= 0x10;
    GpBeat text = noteBeat(1, fretNote(2));
    text.hasText = true;
    text.text = "la";
    s.addBar({ { noteBeat(0, n), text, rest(), rest() } });
    return s;
}

// The number of lyrics anywhere in the score.
int lyricCount(Score* s)
{
    int n = 0;
    // Every track of every chord-rest segment is visited, so a syllable that landed on the wrong
    // staff or voice is counted too. The score needs at least one measure.
    for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (int t = 0; t < s->ntracks(); ++t) {
            // A track without an element in this segment gives null. What does stand in a
            // ChordRest segment is a chord or a rest, so the cast holds.
            if (Element* e = seg->element(t)) {
                n += int(static_cast<ChordRest*>(e)->lyrics().size());
            }
        }
    }
    return n;
}

}  // namespace

class GpHostileFiles45 : public GpImportFixture
{
};

TEST_F(GpHostileFiles45, CutAnywhereIsRefused)
{
    AddressSpaceLimit limit;
    for (const QByteArray& v : VERSIONS45) {
        const QByteArray good = hostileSong(v).encode();
        for (int n = 31; n < good.size(); n += 2) {
            // All three versions go under a gp5 name, 4.06 as well, so the version block in the
            // bytes has to tell them apart.
            EXPECT_EQ(import(write("cut.gp5", good.left(n))), ScoreFileError::BadFormat) << v.constData() << " " << n;
            EXPECT_TRUE(Canzo::lastError.startsWith("unexpected end of file"))
                << v.constData() << " " << n << ": " << qPrintable(Canzo::lastError);
        }
        importBytes(good, "whole.gp5");
    }
}

TEST_F(GpHostileFiles45, RefusedWithAReason)
{
    AddressSpaceLimit limit;
    for (const QByteArray& v : VERSIONS45) {
        // The song is built anew for each call, in the version of the current round, so no change
        // reaches the next case.
        auto trackWith = [&](void (*change)(GpTrack&)) {
            GpSong t = hostileSong(v);
            change(t.tracks[0]);
            return t.encode();
        };
        const int ver = gpVersionNumber(v);
        GpSong bend = hostileSong(v);
        {
            GpOut b;
            // One byte more than the version 3 form has before the two ints. The second int is
            // again the number of points, with none behind it.
            b.byte(0x01).byte(0).byte(0).int32(0).int32(0x7fffffff);
            GpNote n = fretNote(1);
            n.flags |= 0x08;
            n.effects = b.bytes;
            bend.beats[0][0][2] = noteBeat(0, n);
        }
        GpSong tuplet = hostileSong(v);
        tuplet.beats[0][0][1].tuplet = 4;
        GpSong duration = hostileSong(v);
        duration.beats[0][0][1].duration = 9;
        GpSong key = hostileSong(v);
        // The byte 9 appears in the reason as 9 - 256 = -247.
        key.barHeaders[0] = QByteArray("\x40\x09\x00", 3);
        const struct {
            const char* what;
            QByteArray bytes;
            QString reason;
        } cases[] = {
            { "strings 0", trackWith([](GpTrack& t) { t.strings = 0; }), "track 1: 0 strings" },
            { "strings 8", trackWith([](GpTrack& t) { t.strings = 8; }), "track 1: 8 strings" },
            { "channel 0", trackWith([](GpTrack& t) { t.channel = 0; }), "track 1: MIDI channel 0" },
            { "tuning 300", trackWith([](GpTrack& t) { t.tuning[1] = 300; }), "track 1: tuning pitch 300" },
            { "bend points", bend.encode(), QString("unexpected end of file: bend points %1").arg(0x7fffffff) },
            { "tuplet of 4", tuplet.encode(), "unsupported tuplet 4" },
            { "duration code 9", duration.encode(), "bar 1, track 1: duration code 9" },
            { "key byte 9", key.encode(), "bar 1: key -247" },
        };
        for (const auto& c : cases) {
            EXPECT_EQ(import(write("hostile.gp5", c.bytes)), ScoreFileError::BadFormat) << ver << " " << c.what;
            // The whole reason is compared, with its bar and track, so a file refused at some
            // other place fails the case.
            EXPECT_EQ(Canzo::lastError, c.reason) << ver << " " << c.what;
        }
    }
}

TEST_F(GpHostileFiles45, MoreThanAHundredBeatsInAVoice)
{
    // version 5 cannot find the next block after such a count
    for (const QByteArray& v : { VERSIONS45[1], VERSIONS45[2] }) {
        GpSong s = hostileSong(v);
        // The song already has one bar, so this one is bar 2 in the reason. Its 101 beats are
        // really written, which leaves their number as the cause.
        s.addBar({ std::vector<GpBeat>(101, rest(5)) });
        EXPECT_EQ(import(write("beats.gp5", s.encode())), ScoreFileError::BadFormat) << v.constData();
        EXPECT_EQ(Canzo::lastError, "Bar 2, track 1: more than 100 beats") << v.constData();
        // a hundred are read
        s.beats[1][0].resize(100);
        importBytes(s.encode(), "beats.gp5");
    }
}

TEST_F(GpHostileFiles45, LyricsOutsideTheScorePlaceNothing)
{
    AddressSpaceLimit limit;
    for (const QByteArray& v : VERSIONS45) {
        const bool v4 = gpVersionNumber(v) < 500;
        // version 4 counts tracks from 1 and beats from fromBeat; version 5
        // names the track itself and places the block from the first beat text
        const struct {
            int track;
            int from;
            // Only the third case names a track that exists. Version 4 would start at beat 1000,
            // which the score does not have, and places nothing. Version 5 does not use that
            // number and starts at the text "la": that beat takes "one", and the two rests after
            // it take nothing, so 1 is expected.
            int expected;
        } cases[] = {
            { -5, 1, 0 }, { 1000, 1, 0 }, { v4 ? 1 : 0, 1000, v4 ? 0 : 1 }, { 0x7fffffff, 0x7fffffff, 0 },
        };
        for (const auto& c : cases) {
            GpSong s = hostileSong(v);
            // Version 5 keeps the beat text as the mark from which the lyrics are placed; version
            // 4 gets none and goes by lyricFrom.
            s.beats[0][0][1].hasText = !v4;
            s.lyricTrack = c.track;
            s.lyricFrom = c.from;
            s.lyrics = "one two three";
            importBytes(s.encode(), "lyrics.gp5");
            EXPECT_EQ(lyricCount(score.get()), c.expected) << v.constData() << " " << c.track << " " << c.from;
        }
        // more beats than syllables: none past the list
        GpSong s = hostileSong(v);
        // The text moves from the second beat to the first in version 5, so that both notes lie in
        // the block. The one syllable goes to the first note, and the second note has to stay
        // without lyrics.
        s.beats[0][0][1].hasText = false;
        s.lyricTrack = v4 ? 1 : 0;
        s.lyricFrom = 1;
        s.lyrics = "one";
        if (!v4) {
            // version 5 places the block from the first beat text
            s.beats[0][0][0].hasText = true;
            s.beats[0][0][0].text = "x";
        }
        importBytes(s.encode(), "lyrics.gp5");
        EXPECT_EQ(lyricCount(score.get()), 1) << v.constData();
    }
}

TEST_F(GpHostileFiles45, TemposOfZeroEnterNoTempo)
{
    for (const QByteArray& v : VERSIONS45) {
        GpSong s = hostileSong(v);
        // A zero tempo enters in two ways, in the header and as a change on the second beat, and
        // neither may reach the tempo map.
        s.tempo = 0;
        s.beats[0][0][1].mix = mixTempo(0, gpVersionNumber(v));
        s.addBar({ { noteBeat(0, fretNote(1), -2) } });
        importBytes(s.encode(), "tempo.gp5");
        for (const auto& e : *score->tempomap()) {
            // An entry with a pause is passed over, so the check is only on entries that set a
            // tempo.
            if (e.second.pause == 0.0) {
                EXPECT_GT(e.second.tempo, 0.0) << v.constData() << " at " << e.first;
            }
        }
        // nor a tempo text of 0
        for (Segment* seg = score->firstMeasure()->first(); seg; seg = seg->next1()) {
            for (Element* e : seg->annotations()) {
                if (e->type() == ElementType::TEMPO) {
                    // The space and the equals sign are part of the match: a text ending in "=
                    // 120" also ends in 0 but passes.
                    EXPECT_FALSE(static_cast<TempoText*>(e)->xmlText().endsWith("= 0")) << v.constData();
                }
            }
        }
        // Nothing is compared after this call; the layout only has to get through with the tempos
        // the import left.
        score->doLayout();
    }
}

TEST_F(GpHostileFiles45, PitchesStayWithinMidi)
{
    // a grace fret of 255 on the highest string, an artificial harmonic far
    // above, a fret byte near the top: every pitch stays a MIDI pitch
    for (const QByteArray& v : VERSIONS45) {
        const int ver = gpVersionNumber(v);
        GpTrack high;
        // With an open string at 120, fret 7 already reaches 127. The grace fret gives 120 + 255 =
        // 375 and the top fret 120 + 99 = 219 or 120 + 127 = 247, so these pitches cannot be kept
        // as they are.
        high.tuning[0] = 120;
        GpNote grace = fretNote(3);
        grace.flags |= 0x08;
        // The third byte, ff, is the grace fret 255. Version 5 has one byte more at the end;
        // without it the reader would take the first byte after the effects for it. The explicit
        // lengths are needed because the data contains zeros.
        grace.effects = ver < 500 ? QByteArray("\x10\x00\xff\x06\x00\x01", 6) : QByteArray("\x10\x00\xff\x06\x00\x01\x00", 7);
        GpNote harmonic = fretNote(5);
        harmonic.flags |= 0x08;
        harmonic.effects = ver < 500 ? QByteArray("\x00\x10\x0f", 3) : QByteArray("\x00\x10\x02\x01\x00\x01", 6);
        GpNote top = fretNote(ver < 500 ? 99 : 127);
        GpSong s = hostileSong(v);
        s.tracks = { high };
        // All four beats are replaced, and their notes are on string 0, the one tuned to 120. The
        // last is the open string, whose pitch is within range as written.
        s.beats[0][0] = { noteBeat(0, grace), noteBeat(0, harmonic), noteBeat(0, top), noteBeat(0, fretNote(0)) };
        importBytes(s.encode(), "pitch.gp5");
        // Four beats with a note each and one grace note make 5. The count also shows that the
        // pitch checks below ran on every one of them.
        int notes = 0;
        for (Chord* c : chords(score.get(), 0)) {
            // A grace note belongs to a chord of its own that hangs on the main chord, so it has
            // to be added here or its pitch would go unchecked.
            std::vector<Chord*> all { c };
            all.insert(all.end(), c->graceNotes().begin(), c->graceNotes().end());
            for (Chord* a : all) {
                for (Note* n : a->notes()) {
                    ++notes;
                    EXPECT_LE(n->pitch(), 127) << ver;
                    EXPECT_GE(n->pitch(), 0) << ver;
                    // None of the written frets gives exactly 127, as that would be fret 7. A note
                    // found at 127 is therefore one held at the limit, and it is expected on fret
                    // 0.
                    if (n->pitch() == 127) {
                        EXPECT_EQ(n->fret(), 0) << ver;
                    }
                }
            }
        }
        // a harmonic is the one note that sounds it
        EXPECT_EQ(notes, 5) << ver;
        score->doLayout();
    }
}
