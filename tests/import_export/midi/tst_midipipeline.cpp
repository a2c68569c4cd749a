#include <gtest/gtest.h>

#include <QStringList>

#include "bracketitem.h"
#include "chord.h"
#include "harmony.h"
#include "midiimportfixture.h"
#include "midiswing.h"
#include "midituplet.h"
#include "note.h"
#include "part.h"
#include "segment.h"
#include "staff.h"
#include "stafftext.h"
#include "tuplet.h"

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

// A held bass under moving notes of one track imports in two voices, tuplets staying with their notes.
TEST_F(MidiVoiceImport, HeldNotesUnderMovingOnesGetAVoice)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* chords;
    } rows[] = {
        { "a whole note under quarters",
          smf(480, { TrackBytes().noteOn(0, 0, 48).noteOn(0, 0, 72).noteOff(480, 0, 72).note(0, 0, 74, 480)
                                 .note(0, 0, 76, 480).noteOn(0, 0, 77).noteOff(480, 0, 77).noteOff(0, 0, 48)
                                 .note(0, 0, 72, 1920) }),
          "0:72 1:48 0:74 0:76 0:77 0:72" },
        // the triplet took a voice of its own before the separation
        { "a half note under triplet eighths",
          smf(480, { TrackBytes().noteOn(0, 0, 48).noteOn(0, 0, 72).noteOff(160, 0, 72).note(0, 0, 74, 160)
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

}  // namespace
}  // namespace tst_midipipeline
