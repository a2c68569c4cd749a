#include <gtest/gtest.h>

#include <QStringList>

#include "marks/bracketitem.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "model/measure.h"
#include "midiclef.h"
#include "text/harmony.h"
#include "text/lyrics.h"
#include "midilyrics.h"
#include "midiimportfixture.h"
#include "midiswing.h"
#include "midituplet.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "text/textstyle.h"
#include "notes/tuplet.h"
#include "frames/vbox.h"

using namespace Cv;
using namespace CvTest;

namespace tst_midipipeline {

namespace {

// "voice:pitches[/tuplet ratio]" of every chord of the staff, pitches joined by '+', in score order.
QString staffChords(const Score* score, int staff)
{
    QStringList list;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int voice = 0; voice < VOICES; ++voice) {
            const Element* e = s->element(staff * VOICES + voice);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            const Chord* chord = static_cast<const Chord*>(e);
            QStringList pitches;
            for (const Note* n : chord->notes()) {
                pitches << QString::number(n->pitch());
            }
            QString item = QString("%1:%2").arg(voice).arg(pitches.join('+'));
            if (chord->tuplet()) {
                item += "/" + chord->tuplet()->ratio().toString();
            }
            list << item;
        }
    }
    return list.join(' ');
}

using MidiVoiceImport = MidiImportFixture;
using MidiChordNameImport = MidiImportFixture;
using MidiDrumImport = MidiImportFixture;
using MidiSwingImport = MidiImportFixture;
using MidiLyricsImport = MidiImportFixture;
using MidiHandSplitImport = MidiImportFixture;
using MidiClefImport = MidiImportFixture;

// The clef of staff 0 at the start, then "tick:clef" of every clef change, "s" for a small one.
QString staffClefs(const Score* score)
{
    QStringList list { ClefInfo::tag(score->staff(0)->clef(Fraction(0, 1))) };
    const SegmentType clefs = SegmentType::Clef | SegmentType::HeaderClef;
    for (Segment* s = score->firstSegment(clefs); s; s = s->next1(clefs)) {
        const Element* e = s->element(0);
        if (!e || e->type() != ElementType::CLEF || s->tick().isZero() || e->generated()) {
            continue;
        }
        const Clef* clef = static_cast<const Clef*>(e);
        list << QString("%1:%2%3").arg(s->tick().ticks()).arg(ClefInfo::tag(clef->clefType()))
                .arg(clef->small() ? "s" : "");
    }
    return list.join(' ');
}

// Quarter notes of the pitches one after another, on the channel, after a program change.
TrackBytes quarters(std::initializer_list<std::pair<int, int> > pitchCounts, int program = 0, int channel = 0)
{
    TrackBytes t;
    t.program(0, channel, program);
    for (const auto& pc : pitchCounts) {
        for (int i = 0; i < pc.second; ++i) {
            t.note(0, channel, pc.first, 480);
        }
    }
    return t;
}

// "staff@tick:text" of every lyric.
QString scoreLyrics(const Score* score)
{
    QStringList list;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < score->ntracks(); ++track) {
            const Element* e = s->element(track);
            if (!e || !e->isChordRest()) {
                continue;
            }
            for (const Lyrics* l : static_cast<const ChordRest*>(e)->lyrics()) {
                list << QString("%1@%2:%3").arg(track / VOICES).arg(s->tick().ticks()).arg(l->plainText());
            }
        }
    }
    return list.join(' ');
}

// "title:text" and "composer:text" of the top frame, others as "other:text".
QString frameTexts(const Score* score)
{
    QStringList list;
    const MeasureBase* first = score->first();
    if (!first || first->type() != ElementType::VBOX) {
        return QString();
    }
    for (const Element* e : first->el()) {
        if (e->type() != ElementType::TEXT) {
            continue;
        }
        const TextBase* t = static_cast<const TextBase*>(e);
        const QString kind = t->tid() == Tid::TITLE ? "title" : t->tid() == Tid::COMPOSER ? "composer" : "other";
        list << kind + ":" + t->plainText();
    }
    return list.join(' ');
}

// Quarter notes of one pitch at the given ticks.
TrackBytes notesAt(std::initializer_list<int> ticks, int channel = 0, int pitch = 60)
{
    TrackBytes t;
    int now = 0;
    for (int tick : ticks) {
        t.note(quint32(tick - now), channel, pitch, 240);
        now = tick + 240;
    }
    return t;
}

// Lyric events (meta type 5) of the texts at the given ticks, in order.
TrackBytes lyricsAt(std::initializer_list<std::pair<int, QByteArray> > texts, int type = 0x05)
{
    TrackBytes t;
    int now = 0;
    for (const auto& text : texts) {
        t.meta(quint32(text.first - now), type, text.second);
        now = text.first;
    }
    return t;
}

// "c" or "r", "@tick+ticks" and "/t" when in a tuplet, of every chord and rest of staff 0, voice 0.
QString voiceRhythm(const Score* score)
{
    QStringList list;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        const Element* e = s->element(0);
        if (!e || !e->isChordRest()) {
            continue;
        }
        const ChordRest* cr = static_cast<const ChordRest*>(e);
        list << QString("%1@%2+%3%4").arg(e->type() == ElementType::CHORD ? "c" : "r").arg(s->tick().ticks())
                .arg(cr->globalTicks().ticks()).arg(cr->tuplet() ? "/t" : "");
    }
    return list.join(' ');
}

// The texts of the staff texts of the score.
QString staffTexts(const Score* score)
{
    QStringList list;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (const Element* e : s->annotations()) {
            if (e->type() == ElementType::STAFF_TEXT) {
                list << QString("%1@%2").arg(static_cast<const StaffText*>(e)->plainText()).arg(s->tick().ticks());
            }
        }
    }
    return list.join(' ');
}

// "staff@tick:text" of every chord symbol, its lines joined by a space.
QString chordSymbols(const Score* score)
{
    QStringList list;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (const Element* e : s->annotations()) {
            if (e->type() == ElementType::HARMONY) {
                Harmony* h = static_cast<Harmony*>(const_cast<Element*>(e));
                list << QString("%1@%2:%3").arg(h->staffIdx()).arg(s->tick().ticks())
                        .arg(h->harmonyName().simplified());
            }
        }
    }
    return list.join(' ');
}

QByteArray chordNameEvent(std::initializer_list<int> bytes)
{
    QByteArray data("\x43\x7b\x01", 3);
    for (int b : bytes) {
        data.append(char(b));
    }
    return data;
}

// A guitar: its wide chords are not proposed for a split into two staves.
TrackBytes guitar()
{
    return TrackBytes().program(0, 0, 24);
}

// A held bass under moving notes of one track imports in two voices, tuplets staying with their notes.
TEST_F(MidiVoiceImport, HeldNotesUnderMovingOnesGetAVoice)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* chords;
    } rows[] = {
        { "a whole note under quarters",
          smf(480, { guitar().noteOn(0, 0, 48).noteOn(0, 0, 72).noteOff(480, 0, 72).note(0, 0, 74, 480)
                                 .note(0, 0, 76, 480).noteOn(0, 0, 77).noteOff(480, 0, 77).noteOff(0, 0, 48)
                                 .note(0, 0, 72, 1920) }),
          "0:72 1:48 0:74 0:76 0:77 0:72" },
        // the triplet took a voice of its own before the separation
        { "a half note under triplet eighths",
          smf(480, { guitar().noteOn(0, 0, 48).noteOn(0, 0, 72).noteOff(160, 0, 72).note(0, 0, 74, 160)
                                 .note(0, 0, 76, 160).noteOn(0, 0, 77).noteOff(480, 0, 77).noteOff(0, 0, 48)
                                 .note(0, 0, 72, 960).note(0, 0, 72, 1920) }),
          "1:72/3/2 2:48 1:74/3/2 1:76/3/2 0:77 1:72 0:72" },
    };
    QStringList unsound;
    setMidiImportTrackObserver([&unsound](const char* name, const std::multimap<int, MTrack>& tracks) {
        for (const auto& t : tracks) {
            if (!MidiTuplet::areTupletLinksSound(t.second)) {
                unsound << name;
            }
        }
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        unsound.clear();
        const QString path = write("voices.mid", row.file);
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(again->nstaves(), 1);
        EXPECT_EQ(staffChords(again.get(), 0), QString(row.chords));
        EXPECT_EQ(unsound.join(' '), QString());
        EXPECT_TRUE(again->sanityCheck());
        excludeFile(path);
    }
    setMidiImportTrackObserver(nullptr);
}

// Names stored in the file become chord symbols on the first track with a chord there.
TEST_F(MidiChordNameImport, NamesReachTheFirstTrackWithAChordThere)
{
    const QByteArray file = smf(480, {
        TrackBytes().meta(0, 0x7f, chordNameEvent({ 0x31, 0x08 })).meta(0, 0x7f, chordNameEvent({ 0x35, 0x13 }))
                    .meta(960, 0x7f, chordNameEvent({ 0x31, 0x00, 0x33, 0x00 })),
        TrackBytes().note(0, 0, 72, 960).note(0, 0, 74, 960),
        TrackBytes().note(0, 1, 48, 1920),
    });
    const QString path = write("chords.mid", file);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    std::unique_ptr<MasterScore> again = reread();
    EXPECT_EQ(chordSymbols(again.get()), QString("0@0:Cm G7 0@960:C/E"));

    // switched off on a second import: no symbols, the names kept
    fileData(path)->trackOpers.showChordNames.setValue(false);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    again = reread();
    EXPECT_EQ(chordSymbols(again.get()), QString());
    EXPECT_EQ(fileData(path)->chordNames.size(), size_t(3));
    fileData(path)->trackOpers.showChordNames.setValue(true);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(chordSymbols(reread().get()), QString("0@0:Cm G7 0@960:C/E"));
}

// A drum track split by pitch: staves from the highest pitch down, named after their
// instruments, under one bracket; bass drums in the second voice otherwise.
TEST_F(MidiDrumImport, SplitDrumTrackGetsStavesUnderOneBracket)
{
    const QByteArray file = smf(480, {
        TrackBytes().noteOn(0, 9, 36).noteOn(0, 9, 42).noteOff(240, 9, 36).noteOff(0, 9, 42)
                    .note(240, 9, 38, 240).note(240, 9, 42, 240).note(240, 9, 36, 480),
    });
    const QString path = write("drums.mid", file);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    std::unique_ptr<MasterScore> again = reread();
    ASSERT_EQ(again->nstaves(), 1);
    EXPECT_EQ(staffChords(again.get(), 0), QString("0:42 1:36 0:38 0:42 1:36"));
    EXPECT_EQ(again->staff(0)->bracketType(0), BracketType::NO_BRACKET);

    fileData(path)->trackOpers.doStaffSplit.setValue(0, true);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    again = reread();
    ASSERT_EQ(again->nstaves(), 3);
    QStringList staves;
    for (int i = 0; i < 3; ++i) {
        staves << staffChords(again.get(), i) + " " + again->staff(i)->part()->partName();
    }
    EXPECT_EQ(staves.join(" | "), QString("0:42 0:42 Percussion, Closed Hi-Hat | 0:38 Percussion, Acoustic Snare"
                                          " | 1:36 1:36 Percussion, Bass Drum 1"));
    EXPECT_EQ(again->staff(0)->bracketType(0), BracketType::NORMAL);
    EXPECT_EQ(again->staff(0)->bracketSpan(0), 3);
    EXPECT_EQ(again->staff(1)->bracketType(0), BracketType::NO_BRACKET);
    EXPECT_TRUE(again->sanityCheck());
}

// Swung beats of a track asking for it become two straight eighths.
TEST_F(MidiSwingImport, SwungBeatsBecomeStraightEighths)
{
    const QByteArray swung = smf(480, { TrackBytes().note(0, 0, 60, 320).note(0, 0, 62, 160).note(0, 0, 64, 320)
                                                    .note(0, 0, 65, 160).note(0, 0, 67, 960) });
    const QByteArray withRests = smf(480, { TrackBytes().note(0, 0, 60, 160).note(160, 0, 62, 160)
                                                        .note(0, 0, 64, 160).note(160, 0, 65, 160)
                                                        .note(0, 0, 67, 960) });
    const QByteArray shuffled = smf(480, { TrackBytes().note(0, 0, 60, 360).note(0, 0, 62, 120)
                                                       .note(0, 0, 64, 360).note(0, 0, 65, 120)
                                                       .note(0, 0, 67, 960) });
    const QByteArray offBeat = smf(480, { TrackBytes().note(0, 0, 60, 240).note(0, 0, 62, 360)
                                                      .note(0, 0, 64, 120).note(0, 0, 65, 240)
                                                      .note(0, 0, 67, 360).note(0, 0, 69, 120)
                                                      .note(0, 0, 71, 480) });
    const char* const straight = "c@0+240 c@240+240 c@480+240 c@720+240 c@960+960";
    const struct {
        const char* name;
        QByteArray file;
        int kind;
        const char* rhythm;
        const char* texts;
    } rows[] = {
        { "triplet quarter and eighth, swing", swung, 1, straight, "Swing@0" },
        { "triplet quarter and eighth, no swing", swung, 0,
          "c@0+320/t c@320+160/t c@480+320/t c@800+160/t c@960+960", "" },
        { "triplet eighths with a rest, swing", withRests, 1, straight, "Swing@0" },
        { "dotted eighth and sixteenth, swing", shuffled, 1,
          "c@0+360 c@360+120 c@480+360 c@840+120 c@960+960", "" },
        { "dotted eighth and sixteenth, shuffle", shuffled, 2, straight, "Shuffle@0" },
        // the dotted eighth over the beat is written tied, an eighth and a sixteenth
        { "a figure off the beat, then one on it, shuffle", offBeat, 2,
          "c@0+240 c@240+240 c@480+120 c@600+120 c@720+240 c@960+240 c@1200+240 c@1440+480", "Shuffle@0" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write("swing.mid", row.file);
        midiImportOperations.addNewMidiFile(path);
        fileData(path)->trackOpers.swing.setValue(0, MidiOperations::Swing(row.kind));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(voiceRhythm(again.get()), QString(row.rhythm));
        EXPECT_EQ(staffTexts(again.get()), QString(row.texts));
        EXPECT_TRUE(again->sanityCheck());
        excludeFile(path);
    }
}

// One tuplet holding two swung beats stays until both left it.
TEST(MidiSwing, ATupletOfTwoBeatsOutlivesTheFirst)
{
    const QString chord = "<Chord><durationType>%1</durationType><Tuplet>1</Tuplet>"
                          "<Note><pitch>%2</pitch><tpc>14</tpc></Note></Chord>";
    const QString measure = "<Measure><TimeSig><sigN>2</sigN><sigD>4</sigD></TimeSig>"
                            "<Tuplet id=\"1\"><normalNotes>4</normalNotes><actualNotes>6</actualNotes>"
                            "<baseNote>eighth</baseNote></Tuplet>"
                            + chord.arg("quarter").arg(60) + chord.arg("eighth").arg(62)
                            + chord.arg("quarter").arg(64) + chord.arg("eighth").arg(65) + "</Measure>";
    const QByteArray file = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cantoVia version=\"2.06\"><Score>"
                             "<Division>480</Division><Part><Staff id=\"1\"/><trackName>Piano</trackName></Part>"
                             "<Staff id=\"1\">" + measure + "</Staff></Score></cantoVia>").toUtf8();
    MasterScore score;
    QBuffer in;
    in.setData(file);
    in.open(QIODevice::ReadOnly);
    ASSERT_EQ(score.loadCvc("tuplet.cvcx", &in, true), ScoreFileError::NoError);
    ASSERT_EQ(voiceRhythm(&score), QString("c@0+320/t c@320+160/t c@480+320/t c@800+160/t"));
    Swing::detectSwing(score.staff(0), MidiOperations::Swing(1));
    EXPECT_EQ(voiceRhythm(&score), QString("c@0+240 c@240+240 c@480+240 c@720+240"));
    EXPECT_EQ(staffTexts(&score), QString("Swing@0"));
    EXPECT_TRUE(score.sanityCheck());
}

// A drum sound the drum set does not know is told once, however often the
// score is laid out.
TEST_F(MidiDrumImport, UnmappedDrumNotesAreToldOnceEach)
{
    const QString path = writeFixture("drums", "sounds.mid");
    CvTest::MessageCatcher log(QtWarningMsg);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    score->doLayout();
    score->doLayout();
    const std::unique_ptr<MasterScore> again = reread();
    again->doLayout();
    QMap<QString, int> told;
    for (const QString& m : log.messages()) {
        if (m.startsWith("unmapped drum note")) {
            ++told[m];
        }
    }
    // (a note number told by an earlier test of this program is not told again)
    for (auto it = told.cbegin(); it != told.cend(); ++it) {
        EXPECT_EQ(it.value(), 1) << qPrintable(it.key());
    }
}

// A karaoke file: its header gives the top frame, its lyrics go under the notes starting with them.
TEST_F(MidiLyricsImport, KaraokeHeaderAndLyrics)
{
    const QByteArray file = smf(480, {
        lyricsAt({ { 0, "@KMIDI KARAOKE FILE" }, { 0, "@TA Song" }, { 0, "@TSomebody" }, { 480, "One/" },
                   { 960, "two\\" }, { 1440, "three" }, { 1920, "four" }, { 2400, "/" } }, 0x01),
        notesAt({ 480, 960, 1440, 1920, 2400 }),
    });
    const QString path = write("song.kar", file);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    const std::unique_ptr<MasterScore> again = reread();
    EXPECT_EQ(frameTexts(again.get()), QString("title:A Song composer:Somebody"));
    EXPECT_EQ(scoreLyrics(again.get()), QString("0@480:One 0@960:two 0@1440:three 0@1920:four"));
    Cv::MidiOperations::CurrentFileSaver current(midiImportOperations, path);
    const QList<QByteArray> captions = MidiLyrics::makeLyricsListForUI();
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(QString::fromUtf8(captions[0]), QString::fromUtf8("One two three fo\u2026"));
}

// A karaoke file as players write it: a general text in the first track,
// the karaoke track with its header and one text event per syllable, the
// melody in a track of its own. The syllables are sung, the text is not.
TEST_F(MidiLyricsImport, KaraokeTrackTextsAreTheSyllables)
{
    const QString path = writeFixture("karaoke", "twinkle.kar");
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    const std::unique_ptr<MasterScore> again = reread();
    EXPECT_EQ(frameTexts(again.get()), QString("title:Twinkle composer:Traditional"));
    const QStringList lyrics = scoreLyrics(again.get()).split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(lyrics.size(), 26) << qPrintable(lyrics.join(' '));
    EXPECT_EQ(lyrics.front(), "0@1920:Twin");
    EXPECT_EQ(lyrics.at(7), "0@5280:How");
    EXPECT_EQ(lyrics.back(), "0@13920:sky.");
    EXPECT_FALSE(scoreLyrics(again.get()).contains("Testing"));
}

// Each lyric track goes to the free track with most notes its syllables are sung on (a
// note 5 ticks after its syllable is sung on it); a second import places them as the
// options say.
TEST_F(MidiLyricsImport, LyricTracksChooseTheirTracks)
{
    const QByteArray file = smf(480, {
        lyricsAt({ { 0, "a" }, { 480, "b" }, { 960, "c" }, { 1440, "d" } }),
        lyricsAt({ { 480, "x" }, { 960, "y" }, { 1440, "z" } }),
        notesAt({ 0, 480, 960, 1440 }, 0, 72),
        notesAt({ 0, 965, 1440 }, 1, 48),
    });
    const QString path = write("lyrics.mid", file);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(scoreLyrics(reread().get()), QString("0@0:a 0@480:b 0@960:c 1@960:y 0@1440:d 1@1440:z"));
    Cv::MidiOperations::FileData* d = fileData(path);
    ASSERT_EQ(d->lyricTracks.size(), 2);
    ASSERT_EQ(d->tracks.size(), 2);
    const int lower = d->tracks[1].indexOfOperation;
    EXPECT_EQ(d->trackOpers.lyricTrackIndex.value(d->tracks[0].indexOfOperation), 0);
    EXPECT_EQ(d->trackOpers.lyricTrackIndex.value(lower), 1);

    d->trackOpers.lyricTrackIndex.setValue(lower, 0);
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    EXPECT_EQ(scoreLyrics(reread().get()), QString("0@0:a 1@0:a 0@480:b 0@960:c 1@960:c 0@1440:d 1@1440:d"));
}

// A syllable is sung on the first note that begins at its time or up to a sixteenth
// later, before the next syllable, in whichever voice the note went to.
TEST_F(MidiLyricsImport, SyllablesGoToTheNotesTheyAreSungOn)
{
    const struct {
        const char* name;
        TrackBytes lyrics;
        TrackBytes notes;
        QString placed;   // "VOICE@TICK:TEXT"
    } rows[] = {
        { "on its note", lyricsAt({ { 0, "a" }, { 480, "b" } }), notesAt({ 0, 480 }), "0@0:a 0@480:b" },
        { "a sixteenth ahead", lyricsAt({ { 0, "a" }, { 360, "b" } }), notesAt({ 0, 480 }), "0@0:a 0@480:b" },
        { "more than a sixteenth ahead", lyricsAt({ { 0, "a" }, { 359, "b" } }), notesAt({ 0, 480 }), "0@0:a" },
        { "its note after the next syllable", lyricsAt({ { 0, "a" }, { 420, "b" }, { 440, "c" } }), notesAt({ 0, 480 }),
          "0@0:a 0@480:c" },
        { "the later of two before a note", lyricsAt({ { 0, "a" }, { 10, "b" }, { 480, "c" } }), notesAt({ 10, 480 }),
          "0@0:b 0@480:c" },
        // the half note sounds on under the chord after it: it goes to a second voice, the first voice rests
        { "in the second voice",
          lyricsAt({ { 0, "a" }, { 480, "b" }, { 960, "c" }, { 1440, "d" } }),
          TrackBytes().note(0, 0, 64, 480).note(0, 0, 62, 480).noteOn(0, 0, 60).noteOn(480, 0, 64).noteOn(0, 0, 67)
              .noteOn(0, 0, 72).noteOff(480, 0, 60).noteOff(480, 0, 64).noteOff(0, 0, 67).noteOff(0, 0, 72),
          "0@0:a 0@480:b 1@960:c 0@1440:d" },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = write("sung.mid", smf(480, { r.lyrics, r.notes }));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        QStringList placed;
        for (Segment* s = again->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            for (int track = 0; track < again->ntracks(); ++track) {
                const Element* e = s->element(track);
                if (e && e->isChordRest()) {
                    for (const Lyrics* l : static_cast<const ChordRest*>(e)->lyrics()) {
                        EXPECT_EQ(e->type(), ElementType::CHORD) << qPrintable(l->plainText());
                        placed << QString("%1@%2:%3").arg(track % VOICES).arg(s->tick().ticks()).arg(l->plainText());
                    }
                }
            }
        }
        EXPECT_EQ(placed.join(' '), r.placed);
        excludeFile(path);
    }
}

// At the start of a file its header (titles, a description of the file,
// what to listen for) comes before the first note's syllable: the last text
// there is sung, the others stand in the top frame, saved and opened again.
// The description stood under the first note, its syllable was dropped.
TEST_F(MidiLyricsImport, TextsBeforeTheFirstSyllableStandInTheFrame)
{
    const struct {
        const char* name;
        TrackBytes texts;
        QString frame;
        QString lyrics;
    } rows[] = {
        { "a description and what to hear",
          lyricsAt({ { 0, "A test of the scale.\n" }, { 0, "You must hear a scale." }, { 0, " Now C5!" }, { 480, " Now D5!" } },
                   0x01),
          "other:A test of the scale. other:You must hear a scale.", "0@0: Now C5! 0@480: Now D5!" },
        { "a title, then a description", lyricsAt({ { 0, "@TScale" }, { 0, "About it" }, { 0, "a" }, { 480, "b" } }),
          "title:Scale other:About it", "0@0:a 0@480:b" },
        // each syllable once as a text and once as a lyric event
        { "a syllable twice", TrackBytes().meta(0, 0x01, "a").meta(0, 0x05, "a").meta(480, 0x01, "b").meta(0, 0x05, "b"),
          "", "0@0:a 0@480:b" },
        { "two texts at a later note", lyricsAt({ { 0, "a" }, { 480, "b" }, { 480, "c" } }), "", "0@0:a 0@480:b" },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = write("header.mid", smf(480, { r.texts, notesAt({ 0, 480 }) }));
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(frameTexts(again.get()), r.frame);
        EXPECT_EQ(scoreLyrics(again.get()), r.lyrics);
        excludeFile(path);
    }
}

// Texts of the file are decoded in the charset chosen for it.
TEST_F(MidiLyricsImport, TrackNamesAndLyricsInTheFilesCharset)
{
    const QByteArray name("Caf\xe9", 4);
    const QByteArray file = smf(480, { TrackBytes().meta(0, 0x03, name).meta(0, 0x05, "\xe9t\xe9").note(0, 0, 60, 480) });
    const struct {
        const char* charset;
        QString word;
        QString lyric;
    } rows[] = {
        { "ISO-8859-1", QString::fromUtf8("Caf\u00e9"), QString::fromUtf8("0@0:\u00e9t\u00e9") },
        { "no-such-charset", QString::fromUtf8("Caf\ufffd"), QString::fromUtf8("0@0:\ufffdt\ufffd") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.charset);
        const QString path = write("names.mid", file);
        midiImportOperations.addNewMidiFile(path);
        fileData(path)->charset = row.charset;
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_TRUE(again->staff(0)->part()->partName().endsWith(row.word)) << qPrintable(again->staff(0)->part()->partName());
        EXPECT_EQ(scoreLyrics(again.get()), row.lyric);
        excludeFile(path);
    }
}

// A piano track with chords wider than an octave is proposed for the split and becomes two staves.
TEST_F(MidiHandSplitImport, WidePianoChordsGiveTwoStaves)
{
    TrackBytes piano;
    piano.program(0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        piano.noteOn(0, 0, 36).noteOn(0, 0, 60).noteOn(0, 0, 64).noteOff(480, 0, 36).noteOff(0, 0, 60)
            .noteOff(0, 0, 64);
    }
    const QByteArray file = smf(480, { piano });
    for (bool fixed : { false, true }) {
        SCOPED_TRACE(fixed ? "default fixed" : "first conversion");
        const QString path = write("piano.mid", file);
        if (fixed) {
            midiImportOperations.addNewMidiFile(path);
            fileData(path)->trackOpers.doStaffSplit.setDefaultValue(false, false);
        }
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        if (fixed) {
            EXPECT_EQ(again->nstaves(), 1);
            EXPECT_EQ(staffChords(again.get(), 0), QString("0:36+60+64 0:36+60+64 0:36+60+64 0:36+60+64"));
        } else {
            ASSERT_EQ(again->nstaves(), 2);
            EXPECT_EQ(again->staff(0)->part(), again->staff(1)->part());
            EXPECT_EQ(staffChords(again.get(), 0), QString("0:60+64 0:60+64 0:60+64 0:60+64"));
            EXPECT_EQ(staffChords(again.get(), 1), QString("0:36 0:36 0:36 0:36"));
        }
        EXPECT_TRUE(again->sanityCheck());
        excludeFile(path);
    }
}

// Clefs from the pitches: a change only where the new clef holds for a while.
TEST_F(MidiClefImport, ClefsFollowThePitches)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* clefs;
    } rows[] = {
        { "notes of 60 to 64 stay treble", smf(480, { quarters({ { 60, 4 }, { 64, 4 } }) }), "G" },
        { "notes below 50 give bass", smf(480, { quarters({ { 40, 4 }, { 49, 4 } }) }), "F" },
        { "a long low stretch, then a long high one", smf(480, { quarters({ { 40, 8 }, { 76, 8 } }) }),
          "F 3840:Gs" },
        { "a one-note excursion is not followed", smf(480, { quarters({ { 40, 8 }, { 66, 1 }, { 40, 7 } }) }), "F" },
        { "a drum track", smf(480, { quarters({ { 36, 4 } }, 0, 9) }), "PERC" },
    };
    for (bool changes : { true, false }) {
        for (const auto& row : rows) {
            SCOPED_TRACE(QString("%1, changes %2").arg(row.name).arg(changes ? "on" : "off").toStdString());
            const QString path = write("clefs.mid", row.file);
            midiImportOperations.addNewMidiFile(path);
            fileData(path)->trackOpers.changeClef.setValue(0, changes);
            ASSERT_EQ(import(path), ScoreFileError::NoError);
            QString expected = row.clefs;
            if (!changes) {
                expected = expected.section(' ', 0, 0);
            }
            EXPECT_EQ(staffClefs(reread().get()), expected);
            excludeFile(path);
        }
    }
}

// A treble-and-bass staff without a note gets the treble clef.
TEST(MidiClefs, AStaffWithoutNotesGetsTheTrebleClef)
{
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cantoVia version=\"2.06\"><Score>"
                            "<Division>480</Division><Part><Staff id=\"1\"/><trackName>Piano</trackName></Part>"
                            "<Staff id=\"1\"><Measure><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
                            "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>"
                            "</Measure></Staff></Score></cantoVia>";
    MasterScore score;
    QBuffer in;
    in.setData(file);
    in.open(QIODevice::ReadOnly);
    ASSERT_EQ(score.loadCvc("rests.cvcx", &in, true), ScoreFileError::NoError);
    score.staff(0)->setDefaultClefType(ClefTypeList(ClefType::F));
    Cv::MidiOperations::CurrentFileSaver current(midiImportOperations, "clef-test.mid");
    midiImportOperations.addNewMidiFile("clef-test.mid");
    MidiClef::createClefs(score.staff(0), 0, false);
    EXPECT_EQ(score.staff(0)->defaultClefType().concertClef, ClefType::G);
    midiImportOperations.excludeMidiFile("clef-test.mid");
}

}  // namespace
}  // namespace tst_midipipeline
