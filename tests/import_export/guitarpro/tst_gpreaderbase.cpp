// The Guitar Pro reader base: primitive readers, codes, the channel table,
// lyrics, tempo texts, voltas and the measures built from bar headers; and
// the element builders and drum map shared by the versions.

#include <QFile>

#include "marks/chordline.h"
#include "instruments/drumset.h"
#include "marks/dynamic.h"
#include "spanners/glissando.h"
#include "gpdrumset.h"
#include "gpimportfixture.h"
#include "guitarpro3.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "spanners/letring.h"
#include "spanners/palmmute.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "spanners/vibrato.h"
#include "spanners/volta.h"

using namespace Cv;
using namespace CvTest;

// The reader with its shared operations open to the tests.
class OpenReader : public GuitarPro3
{
public:
    using GuitarPro3::GuitarPro3;
    using GuitarPro::addDynamic;
    using GuitarPro::addPalmMute;
    using GuitarPro::addVibrato;
    using GuitarPro::applyBeatEffects;
    using GuitarPro::createMeasures;
    using GuitarPro::createSlide;
    using GuitarPro::len2fraction;
    using GuitarPro::readChannels;
    using GuitarPro::readDelphiString;
    using GuitarPro::readInt;
    using GuitarPro::readLyrics;
    using GuitarPro::readPascalString;
    using GuitarPro::readVolta;
    using GuitarPro::readWordPascalString;
};

// Runs single operations of the reader on bytes or bars made up by the test, without a whole song.
// Each call of readerOn replaces file, score and reader together, so pointers taken from an
// earlier call must not be used after the next one.
class GpReaderBase : public GpImportFixture
{
protected:
    // A reader on a file holding bytes.
    OpenReader* readerOn(const QByteArray& bytes)
    {
        file.reset(new QFile(write("bytes.bin", bytes)));
        EXPECT_TRUE(file->open(QIODevice::ReadOnly));
        score.reset(new MasterScore);
        // Version 300 stands for 3.00. The reader is given the fixture's score, which must live as
        // long as the reader works on it.
        reader.reset(new OpenReader(score.get(), 300));
        // The reader borrows the file, while the fixture keeps owning it. It has to be set before
        // the first read, as nothing here goes through the import that would otherwise do so.
        reader->file = file.get();
        return reader.get();
    }

    // A score of one measure per bar of the time signatures given, on staves staves.
    OpenReader* readerWithBars(const std::vector<Fraction>& sigs, int staves = 1)
    {
        // No bytes are needed: staves and bars are filled in by hand below, in place of what the
        // reader would take from a file.
        OpenReader* r = readerOn(QByteArray());
        // Has to agree with the staves added to the score, since no header is read that could set
        // it.
        r->staves = staves;
        for (int i = 0; i < staves; ++i) {
            // One part for each staff, complete before createMeasures runs, so that the measures
            // find their staves in the score.
            Part* part = new Part(score.get());
            Staff* s = new Staff(score.get());
            s->setPart(part);
            part->insertStaff(s, 0);
            score->staves().push_back(s);
            score->appendPart(part);
        }
        for (const Fraction& f : sigs) {
            GpBar bar;
            bar.timesig = f;
            r->bars.append(bar);
        }
        r->createMeasures();
        return r;
    }

    // Declared before the reader, and so destroyed after it: the reader never outlives the file it
    // points to.
    std::unique_ptr<QFile> file;
    std::unique_ptr<OpenReader> reader;
};

TEST_F(GpReaderBase, StringsReadTheirFields)
{
    // a fixed field of 40: length 5, five bytes, 35 skipped; then an int
    GpOut o;
    o.pascal("abcde", 40).int32(77);
    OpenReader* r = readerOn(o.bytes);
    EXPECT_EQ(r->readPascalString(40), "abcde");
    // The 77 comes out right only if exactly 41 bytes were used up, the length byte and the field
    // of 40. Other tests end their data with a known number for the same reason.
    EXPECT_EQ(r->readInt(), 77);

    // a Delphi string whose word (200) disagrees with its byte (3) is accepted
    GpOut d;
    d.int32(200).byte(3).raw("xyz").int32(5);
    r = readerOn(d.bytes);
    // The byte gives the length. Had the word been used, 200 characters would have been asked of
    // the seven bytes left.
    EXPECT_EQ(r->readDelphiString(), "xyz");
    EXPECT_EQ(r->readInt(), 5);

    // one above 255 is refused
    GpOut bad;
    bad.int32(300).byte(5).raw("abcde");
    r = readerOn(bad.bytes);
    try {
        r->readDelphiString();
        // Reached when nothing was thrown; without it a reader that took the string would pass
        // unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const GuitarPro::ReadError& e) {
        EXPECT_EQ(e.reason, "readDelphiString: first word doesn't match second byte");
    }

    // a word string of negative length is refused; one longer than the
    // file is cut, before anything is allocated for it
    for (int len : { -3, 0x7fffffff }) {
        // The second length is the largest 32-bit value, with three bytes behind it. It must end
        // as a plain end of file and not as an attempt to get two gigabytes.
        GpOut w;
        w.int32(len).raw("abc");
        r = readerOn(w.bytes);
        try {
            r->readWordPascalString();
            ADD_FAILURE() << "accepted " << len;
        } catch (const GuitarPro::ReadError& e) {
            EXPECT_EQ(e.reason, len < 0 ? QString("string length -3") : QString("unexpected end of file")) << len;
        }
    }
}

TEST_F(GpReaderBase, UnknownCodecGivesTheFallbackDecodings)
{
    // "é" in UTF-8
    GpOut o;
    // Lengths count bytes, not characters: this one letter has length 2, and the field of 4 leaves
    // two bytes to skip.
    o.delphi("\xc3\xa9").pascal("\xc3\xa9", 4);
    OpenReader* r = readerOn(o.bytes);
    EXPECT_NE(r->codec, nullptr);
    EXPECT_EQ(r->readDelphiString(), QString::fromUtf8("\xc3\xa9"));
    EXPECT_EQ(r->readPascalString(4), QString::fromUtf8("\xc3\xa9"));

    preferences.setPreference("import/guitarpro/charset", "no-such-codec");
    r = readerOn(o.bytes);
    // Put back as soon as the reader exists, since the preference is shared with the other tests.
    // The reader has already chosen its codec when it was made, so the reads below still run
    // without one.
    preferences.setPreference("import/guitarpro/charset", "UTF-8");
    EXPECT_EQ(r->codec, nullptr);
    // Delphi strings fall back to Latin-1, fixed ones to UTF-8
    EXPECT_EQ(r->readDelphiString(), QString::fromLatin1("\xc3\xa9"));
    // Of the same two bytes, UTF-8 makes the one letter é, while Latin-1 above makes two
    // characters.
    EXPECT_EQ(r->readPascalString(4), QString::fromUtf8("\xc3\xa9"));
}

TEST_F(GpReaderBase, DurationCodes)
{
    // Code 0 is a quarter and each step up halves the value: 3 gives 1/32 and 5 gives 1/128. The
    // last two rows lie outside the known codes and give one divided by the code itself, so -3
    // even yields a negative length.
    const struct {
        int code;
        Fraction f;
    } cases[] = {
        { -2, Fraction(1, 1) }, { -1, Fraction(1, 2) }, { 0, Fraction(1, 4) }, { 3, Fraction(1, 32) },
        { 5, Fraction(1, 128) }, { 6, Fraction(1, 6) }, { -3, Fraction(-1, 3) },
    };
    for (const auto& c : cases) {
        const Fraction f = OpenReader::len2fraction(c.code);
        // Multiplies crosswise, so fractions of equal value pass whether reduced or not, and
        // wherever the sign is kept: 1/-3 counts as -1/3.
        EXPECT_EQ(f.numerator() * c.f.denominator(), c.f.numerator() * f.denominator()) << c.code;
    }
}

TEST_F(GpReaderBase, ChannelTableCorrectsItsValues)
{
    GpOut o;
    // channel 0: patch 200, bytes 0, 1, 16, 17, 2, 3
    o.int32(200).byte(0).byte(1).byte(16).byte(17).byte(2).byte(3).byte(0).byte(0);
    // The table always has 64 entries of 12 bytes: a patch number, six values and two bytes that
    // go unused here. The patch equals the index, so the last entry shows whether the reader
    // stayed in step.
    for (int c = 1; c < 64; ++c) {
        o.int32(c).byte(1).byte(1).byte(1).byte(1).byte(1).byte(1).byte(0).byte(0);
    }
    o.int32(99);
    OpenReader* r = readerOn(o.bytes);
    r->readChannels();
    const GuitarPro::GpChannel& ch = r->channelDefaults[0];
    // A patch outside the MIDI range, here 200, becomes 0.
    EXPECT_EQ(ch.patch, 0);
    // Values are stretched to the MIDI range as 8 * v - 1: 1 gives 7, 2 gives 15, 3 gives 23 and
    // 16 gives 127. 0 stays 0 and does not become -1, and 17, which would give 135, becomes 0 as
    // well.
    EXPECT_EQ(ch.volume, 0);
    EXPECT_EQ(ch.pan, 7);
    EXPECT_EQ(ch.chorus, 127);
    EXPECT_EQ(ch.reverb, 0);
    EXPECT_EQ(ch.phase, 15);
    EXPECT_EQ(ch.tremolo, 23);
    EXPECT_EQ(r->channelDefaults[63].patch, 63);
    EXPECT_EQ(r->readInt(), 99);
}

TEST_F(GpReaderBase, LyricsKeepEmptySyllables)
{
    GpOut o;
    // Track 1, starting at 3, then the 12 bytes of the text. It is split at each space and line
    // break, so the double space leaves an empty syllable between "one" and "two".
    o.int32(1).int32(3).int32(12).raw("one  two\nend");
    // Four more lines of lyrics follow in the file. They have to be read past, as the 42 shows,
    // but their text does not reach the result.
    for (int i = 0; i < 4; ++i) {
        o.int32(0).int32(2).raw("xx");
    }
    o.int32(42);
    OpenReader* r = readerOn(o.bytes);
    r->readLyrics();
    EXPECT_EQ(r->gpLyrics.lyrics, QStringList({ "one", "", "two", "end" }));
    EXPECT_EQ(r->gpLyrics.lyricTrack, 1);
    EXPECT_EQ(r->gpLyrics.fromBeat, 3);
    EXPECT_EQ(r->readInt(), 42);
}

TEST_F(GpReaderBase, OnlyTheLastTempoOfAMeasureIsWritten)
{
    OpenReader* r = readerWithBars({ Fraction(4, 4), Fraction(4, 4), Fraction(4, 4) });
    Measure* m1 = score->firstMeasure();
    Measure* m2 = m1->nextMeasure();
    Measure* m3 = m2->nextMeasure();
    // Three tempos for one measure stand for several tracks or beats that each carry a change.
    // Just the last, 120, may appear as a text.
    r->setTempo(100, m1);
    r->setTempo(110, m1);
    r->setTempo(120, m1);
    // m2 already has a tempo text: it gets none
    TempoText* own = new TempoText(score.get());
    own->setXmlText("own");
    own->setTempo(1.0);
    own->setTrack(0);
    // Placed on the measure's first chord segment, where the reader's own text would go, so that
    // the two would meet.
    m2->getSegment(SegmentType::ChordRest, m2->tick())->add(own);
    r->setTempo(130, m2);
    r->setTempo(140, m3);
    // The closing call, without a measure. After it the 140 of the last measure is found written,
    // and previousTempo still holds 140, not the 0 passed here.
    r->setTempo(0, nullptr);

    // Walks the chord segments in time order and lists the tempo texts on them, so a second text
    // in the same measure would show up as a second entry.
    auto tempoTexts = [](Measure* m) {
        QStringList l;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            for (Element* e : s->annotations()) {
                if (e->type() == ElementType::TEMPO) {
                    l.append(static_cast<TempoText*>(e)->xmlText());
                }
            }
        }
        return l;
    };
    EXPECT_EQ(tempoTexts(m1), QStringList({ "<sym>metNoteQuarterUp</sym> = 120" }));
    EXPECT_EQ(tempoTexts(m2), QStringList({ "own" }));
    EXPECT_EQ(tempoTexts(m3), QStringList({ "<sym>metNoteQuarterUp</sym> = 140" }));
    // Beats per second: 120 a minute is 2. The replaced 100 and 110 must leave nothing in the map
    // either.
    EXPECT_NEAR(score->tempomap()->tempo(0), 2.0, 1e-9);
    EXPECT_NEAR(score->tempomap()->tempo(m3->tick().ticks()), 140.0 / 60.0, 1e-9);
    EXPECT_EQ(r->previousTempo, 140);
}

TEST_F(GpReaderBase, BinaryVoltasNumberOnward)
{
    OpenReader* r = readerWithBars({ Fraction(4, 4), Fraction(4, 4), Fraction(4, 4), Fraction(4, 4) });
    // Type 1 reads the entries as the bits of a number B, lowest first: { 0, 1 } is 2 and { 1, 1 }
    // is 3. Endings then run from the next unused number up to B. Type 2 takes each set entry as
    // an ending by its place, so { 0, 1, 1 } gives 2 and 3.
    const struct {
        QList<int> info;
        int type;
        std::vector<int> endings;
        const char* text;
    } cases[] = {
        { { 0, 1 }, 1, { 1, 2 }, "1,2" },   // B = 2 from 1
        { { 1, 1 }, 1, { 3 }, "3" },        // B = 3 goes on from 3
        { { 1 }, 1, {}, "" },               // B = 1 lies below the sequence
        { { 0, 1, 1 }, 2, { 2, 3 }, "2,3" },
    };
    Measure* m = score->firstMeasure();
    // The rows share one reader and must stay in this order: the first uses up endings 1 and 2,
    // which is why B = 3 in the second gives just 3, and why B = 1 in the third gives none.
    for (const auto& c : cases) {
        GPVolta v;
        v.voltaType = c.type;
        v.voltaInfo = c.info;
        r->readVolta(&v, m);
        const std::vector<Spanner*> voltas = spanners(score.get(), ElementType::VOLTA);
        Volta* volta = nullptr;
        for (Spanner* sp : voltas) {
            // Voltas of the earlier rows remain in the score, so the one for this row is picked by
            // the measure it starts in.
            if (sp->tick() == m->tick()) {
                volta = static_cast<Volta*>(sp);
            }
        }
        ASSERT_NE(volta, nullptr);
        EXPECT_EQ(volta->endings(), c.endings);
        EXPECT_EQ(volta->text(), c.text);
        EXPECT_EQ(volta->tick2(), m->endTick());
        m = m->nextMeasure();
    }

    // with voltaSequence 1, entries 1 and 1 give 1 to 3
    r->voltaSequence = 1;
    GPVolta three;
    three.voltaType = 1;
    three.voltaInfo = { 1, 1 };
    // A new reader begins at ending 1 again, so B = 3 now covers 1, 2 and 3, where the second row
    // above got only 3. The call also replaces the score and frees the reader that r points to;
    // from here on r2 is the one to use.
    OpenReader* r2 = readerWithBars({ Fraction(4, 4) });
    r2->readVolta(&three, score->firstMeasure());
    ASSERT_EQ(spanners(score.get(), ElementType::VOLTA).size(), 1u);
    EXPECT_EQ(static_cast<Volta*>(spanners(score.get(), ElementType::VOLTA).front())->endings(),
              std::vector<int>({ 1, 2, 3 }));
    (void)r;
}

TEST_F(GpReaderBase, TimeSignaturesWhereTheValueChanges)
{
    // 2/2 is as long as 4/4, so the second bar shows no new signature although it is written
    // differently; the fourth repeats the third. That leaves bars 0 and 2.
    readerWithBars({ Fraction(4, 4), Fraction(2, 2), Fraction(3, 4), Fraction(3, 4) }, 2);
    std::vector<int> withSig;
    int i = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++i) {
        if (Segment* s = m->findSegment(SegmentType::TimeSig, m->tick())) {
            EXPECT_NE(s->element(0), nullptr);
            // The first track of the second staff: a signature has to stand on each staff, not on
            // the top one alone.
            EXPECT_NE(s->element(VOICES), nullptr);
            withSig.push_back(i);
        }
    }
    EXPECT_EQ(withSig, std::vector<int>({ 0, 2 }));
    EXPECT_EQ(score->firstMeasure()->nextMeasure()->ticks(), Fraction(2, 2));
}

class GpBuilders : public GpImportFixture
{
};

namespace {

// a note flag byte with dynamic and fret: flags 0x30
GpNote builderNote(int fret, int flags = 0x20, QByteArray effects = QByteArray())
{
    // Bit 0x20 says that a fret follows and 0x08 that effect bytes do. Pass effects exactly when
    // 0x08 is set, as in 0x28 with letRing, or the reader loses its place in the file.
    GpNote n;
    n.fret = fret;
    n.flags = flags;
    n.effects = effects;
    return n;
}

}  // namespace

TEST_F(GpBuilders, LinesRunOverConsecutiveChords)
{
    // let ring (0x08 in the effect byte) over three chords; with a rest
    // between the second and the third, a second line
    const QByteArray letRing("\x08", 1);
    const struct {
        std::vector<GpBeat> beats;
        // A quarter is 480 ticks and a line runs to the end of its last chord: three quarters give
        // 0 to 1440. The rest takes 960 to 1440, so the second line starts after it.
        std::vector<std::pair<int, int>> lines;   // start and end in ticks
    } cases[] = {
        { { noteBeat(0, builderNote(1, 0x28, letRing)), noteBeat(0, builderNote(1, 0x28, letRing)),
            noteBeat(0, builderNote(1, 0x28, letRing)), rest() },
          { { 0, 1440 } } },
        { { noteBeat(0, builderNote(1, 0x28, letRing)), noteBeat(0, builderNote(1, 0x28, letRing)), rest(),
            noteBeat(0, builderNote(1, 0x28, letRing)) },
          { { 0, 960 }, { 1440, 1920 } } },
    };
    for (const auto& c : cases) {
        importBytes(oneBarSong(c.beats).encode());
        std::vector<std::pair<int, int>> lines;
        for (Spanner* sp : spanners(score.get(), ElementType::LET_RING)) {
            lines.push_back({ sp->tick().ticks(), sp->tick2().ticks() });
        }
        // Sorted by start, so that the comparison does not hang on the order in which the spanners
        // are kept.
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(GpBuilders, BuildersOnALaidOutScore)
{
    importBytes(oneBarSong({ noteBeat(0, fretNote(1)), noteBeat(0, fretNote(3)), noteBeat(0, fretNote(5)),
                             noteBeat(0, fretNote(7)) })
                    .encode());
    score->doLayout();
    // This reader reads nothing; its builders are called directly on a score that is already
    // complete, with 500 as the version.
    OpenReader r(score.get(), 500);
    const std::vector<Chord*> c = chords(score.get(), 0);
    ASSERT_EQ(c.size(), 4u);

    // palm mute twice on one chord: one line ending there
    r.addPalmMute(c[0]->upNote());
    r.addPalmMute(c[0]->upNote());
    r.addPalmMute(c[1]->upNote());
    ASSERT_EQ(spanners(score.get(), ElementType::PALM_MUTE).size(), 1u);
    // The line started on the first chord grew over the second one, to the end of the second
    // quarter. The repeated call on the first chord neither lengthened it nor began another.
    EXPECT_EQ(spanners(score.get(), ElementType::PALM_MUTE).front()->tick2(), Fraction(2, 4));

    // vibrato type 0 then 1: two lines
    r.addVibrato(c[2]->upNote(), Vibrato::Type::GUITAR_VIBRATO);
    r.addVibrato(c[3]->upNote(), Vibrato::Type::GUITAR_VIBRATO_WIDE);
    // Neighbouring chords share a line only if the type is the same, so the wide vibrato starts
    // its own.
    EXPECT_EQ(spanners(score.get(), ElementType::VIBRATO).size(), 2u);

    // legato slide: a glissando from the previous chord and a slur
    r.slurs.assign(1, nullptr);
    // The slide is given on the chord it arrives at, and the builder looks for the chord before
    // it. The slurs list needed its one place first, since no header was read that would size it.
    r.createSlide(2, c[1], 0);
    std::vector<Glissando*> gl;
    for (Note* n : c[0]->notes()) {
        for (Spanner* sp : n->spannerFor()) {
            if (sp->type() == ElementType::GLISSANDO) {
                gl.push_back(static_cast<Glissando*>(sp));
            }
        }
    }
    ASSERT_EQ(gl.size(), 1u);
    EXPECT_EQ(gl.front()->endElement(), c[1]->upNote());
    const std::vector<Spanner*> slurs = spanners(score.get(), ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 1u);
    EXPECT_EQ(slurs.front()->tick(), c[0]->tick());
    // The slur ends where the second chord starts, not where it ends, unlike the palm mute line
    // above.
    EXPECT_EQ(slurs.front()->tick2(), c[1]->tick());

    // a shift slide on the first chord has nothing to start from
    r.createSlide(1, c[0], 0);
    EXPECT_EQ(c[0]->upNote()->spannerBack().size(), 0u);
    // Counts the glissandi leaving the first note. The shift slide on it may add none, which
    // leaves the one from the legato slide.
    int fromFirst = 0;
    for (Spanner* sp : c[0]->upNote()->spannerFor()) {
        fromFirst += sp->type() == ElementType::GLISSANDO;
    }
    EXPECT_EQ(fromFirst, 1);   // only the one to the second chord

    // fall and scoop, no glissando
    r.createSlide(4 | 16, c[2], 0);
    // The bits 4 and 16 are given together and each makes its own line on the chord, the fall
    // before the scoop.
    std::vector<int> lineTypes;
    for (Element* e : c[2]->el()) {
        if (e->type() == ElementType::CHORD_LINE) {
            lineTypes.push_back(int(static_cast<ChordLine*>(e)->chordLineType()));
        }
    }
    EXPECT_EQ(lineTypes, std::vector<int>({ int(ChordLineType::FALL), int(ChordLineType::SCOOP) }));
    for (Note* n : c[2]->notes()) {
        // The vibrato put on this chord earlier is kept by the score and not by the note, so a
        // spanner found here could come from the slide.
        EXPECT_TRUE(n->spannerFor().empty());
    }
    score->doLayout();
}

TEST_F(GpBuilders, DynamicsAndBeatEffects)
{
    importBytes(oneBarSong({ noteBeat(0, fretNote(1)), noteBeat(0, fretNote(3)), noteBeat(0, fretNote(5)),
                             noteBeat(0, fretNote(7)) })
                    .encode());
    const std::vector<Chord*> c = chords(score.get(), 0);
    auto dynamicAt = [](Chord* chord) {
        QStringList l;
        for (Element* e : chord->segment()->annotations()) {
            if (e->type() == ElementType::DYNAMIC) {
                l.append(static_cast<Dynamic*>(e)->subtypeName());
            }
        }
        return l;
    };
    OpenReader r(score.get(), 300);
    // Values 0 to 8 give a dynamic, with 0 giving the same "f" as 6. An empty list means that the
    // value is refused, as for 9 and -1.
    const struct {
        int velocity;
        QStringList expected;
    } cases[] = { { 6, { "f" } }, { 0, { "f" } }, { 9, {} }, { -1, {} } };
    for (int i = 0; i < 4; ++i) {
        r.addDynamic(c[i]->upNote(), cases[i].velocity);
        r.addDynamic(c[i]->upNote(), 3);   // a second one at the same chord adds nothing
        // A refused value leaves the chord free, so the second call with 3 takes effect and "p" is
        // found. After an accepted one the second call finds the place taken, and the first
        // dynamic stays.
        EXPECT_EQ(dynamicAt(c[i]), cases[i].velocity >= 0 && cases[i].velocity < 9 ? cases[i].expected
                                                                                     : QStringList({ "p" }))
            << cases[i].velocity;
    }

    // effect 1: a tap at version 500, a vibrato at 300
    auto texts = [](Note* n) {
        QStringList l;
        for (Element* e : n->el()) {
            if (e->type() == ElementType::TEXT) {
                l.append(static_cast<Text*>(e)->plainText());
            }
        }
        return l;
    };
    // A second reader on the same score, differing in its version alone: effect 1 means something
    // else from one version to the other.
    OpenReader v5(score.get(), 500);
    v5.applyBeatEffects(c[0], 1);
    EXPECT_EQ(texts(c[0]->upNote()), QStringList({ "T" }));
    r.applyBeatEffects(c[1], 1);
    EXPECT_TRUE(texts(c[1]->upNote()).isEmpty());
    // The single vibrato belongs to the version 300 reader; the tap from version 500 must not have
    // made one too.
    EXPECT_EQ(spanners(score.get(), ElementType::VIBRATO).size(), 1u);
    // effect 4 does nothing below version 400
    r.applyBeatEffects(c[2], 4);
    for (Element* e : c[2]->el()) {
        EXPECT_NE(e->type(), ElementType::ARTICULATION);
    }
}

TEST_F(GpBuilders, DrumMap)
{
    // No score is needed, as building the drum map touches nothing but the shared gpDrumset.
    OpenReader r(nullptr, 300);
    r.initGuitarProDrumset();
    ASSERT_NE(gpDrumset, nullptr);
    const struct {
        int pitch;
        const char* name;
        NoteHead::Group head;
        int line;
    } defined[] = {
        { 91, "Snare (Rim shot)", NoteHead::Group::HEAD_DIAMOND, 3 },
        { 42, "Closed Hi-Hat", NoteHead::Group::HEAD_CROSS, -1 },
        { 46, "Open Hi-Hat", NoteHead::Group::HEAD_XCIRCLE, -1 },
        { 44, "Pedal Hi-Hat", NoteHead::Group::HEAD_CROSS, 9 },
        { 99, "Cowbell Low", NoteHead::Group::HEAD_TRIANGLE_UP, 1 },
        { 27, "High Q", NoteHead::Group::HEAD_NORMAL, 3 },
    };
    for (const auto& d : defined) {
        EXPECT_TRUE(gpDrumset->isValid(d.pitch)) << d.pitch;
        EXPECT_EQ(gpDrumset->name(d.pitch), d.name);
        // The drum set hands out its note heads as small numbers, with -1 for a pitch that has
        // none, so the enum value is brought to the same type.
        EXPECT_EQ(gpDrumset->noteHead(d.pitch), static_cast<signed char>(d.head)) << d.pitch;
        EXPECT_EQ(gpDrumset->line(d.pitch), d.line) << d.pitch;
    }
    // Gaps between and around the defined drums, such as 26 just below 27 and 90 just below 91. A
    // pitch within the range of the map is therefore not always valid.
    for (int pitch : { 26, 88, 89, 90, 92, 94, 98, 100, 101, 103, 127 }) {
        EXPECT_FALSE(gpDrumset->isValid(pitch)) << pitch;
        EXPECT_EQ(gpDrumset->noteHead(pitch), -1) << pitch;
    }

    // an import builds a fresh set and its percussion instrument keeps a copy
    const Drumset* before = gpDrumset;
    // For percussion the fret number is the drum's pitch, so fret 42 is the closed hi-hat.
    GpSong song = oneBarSong({ noteBeat(0, fretNote(42)) });
    song.tracks.front().channel = 10;
    importBytes(song.encode());
    const Drumset* first = gpDrumset;
    // The old pointer is compared and never followed, since the import may have freed the set it
    // points to.
    EXPECT_NE(first, before);
    const Drumset* kept = score->parts().front()->instrument()->drumset();
    ASSERT_NE(kept, nullptr);
    // The instrument must own a set of its own, because the next import puts a new one in place of
    // the shared set.
    EXPECT_NE(kept, first);
    EXPECT_EQ(kept->name(42), "Closed Hi-Hat");
    // Takes the first score out of the fixture, so that the second import cannot destroy it and
    // its drum set can still be asked afterwards.
    std::unique_ptr<MasterScore> firstScore(score.release());
    importBytes(song.encode());
    EXPECT_NE(gpDrumset, first);
    EXPECT_EQ(firstScore->parts().front()->instrument()->drumset()->name(42), "Closed Hi-Hat");
}
