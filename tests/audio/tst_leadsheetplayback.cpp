// A lead sheet read from a saved file: its chord symbols sound on the part's
// chord-symbol channel in the rendered events, the sequencer and the MIDI
// export, unless the style switches chord-symbol playback off; so do those
// of fretboard diagrams, as the same chords written as plain chord symbols.

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "edit/editdata.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "libcanzo/messagelog.h"
#include "libcanzo/roundtrip.h"
#include "midi/exportmidi.h"
#include "midi/midifile.h"
#include "seqfixture.h"

namespace tst_leadsheetplayback {

using namespace Cv;

// A flute melody of C5 D5 | E5 with the chord symbols C7, Dm | G above it.
QByteArray leadSheet(bool harmonyPlay)
{
    const QString style = harmonyPlay ? QString() : QString("<Style><harmonyPlay>0</harmonyPlay></Style>");
    const QString note = "<Chord><durationType>%1</durationType><Note><pitch>%2</pitch><tpc>%3</tpc></Note></Chord>";
    const QString harmony = "<Harmony><root>%1</root><name>%2</name></Harmony>";
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                   "<Division>480</Division>%1\n"
                   "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                   "</Staff><trackName>Flute</trackName><Instrument><longName>Flute</longName>"
                   "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                   "<Staff id=\"1\"><Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>%2%3%4%5"
                   "</voice></Measure><Measure><voice>%6%7</voice></Measure></Staff>\n</Score>\n</cantoVia>\n")
        .arg(style, harmony.arg(14).arg("7"), note.arg("half").arg(72).arg(14), harmony.arg(16).arg("m"),
             note.arg("half").arg(74).arg(16), harmony.arg(15).arg(""), note.arg("whole").arg(76).arg(18))
        .toUtf8();
}

class LeadSheetPlayback : public CvTest::SeqFixture
{
protected:
    // Reads the lead sheet, saves it and reads the saved file into the score.
    void loadSaved(bool harmonyPlay)
    {
        MasterScore first;
        ASSERT_EQ(CvTest::loadDocument(&first, "lead.cvcx", leadSheet(harmonyPlay)), ScoreFileError::NoError);
        saved = CvTest::savedDocument(&first);
        score.reset(new MasterScore);
        ASSERT_EQ(CvTest::loadDocument(score.get(), "lead.cvcx", saved), ScoreFileError::NoError);
        score->doLayout();
        part = score->parts().first();
    }

    // The MIDI channel of the mapping entry of an instrument channel.
    int midiChannelOf(const Channel* c) const { return score->midiMapping()[size_t(c->channel())].channel(); }

    // (tick, pitch) of the note-ons of the rendered events on a channel index.
    static std::set<std::pair<int, int>> noteOns(const EventMap& events, int channel)
    {
        std::set<std::pair<int, int>> s;
        for (const auto& [tick, e] : events) {
            if (e.type() == ME_NOTEON && e.velo() > 0 && e.channel() == channel) {
                s.insert({ tick, e.pitch() });
            }
        }
        return s;
    }

    // The same of a MIDI file, by MIDI channel.
    static std::set<std::pair<int, int>> noteOns(const MidiFile& mf, int channel)
    {
        std::set<std::pair<int, int>> s;
        for (const MidiTrack& t : mf.tracks()) {
            for (const auto& [tick, e] : t.events()) {
                if (e.type() == ME_NOTEON && e.dataB() > 0 && e.channel() == channel) {
                    s.insert({ tick, e.dataA() });
                }
            }
        }
        return s;
    }

    // The score exported to a MIDI file and read back.
    MidiFile exportedFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lead.mid");
        EXPECT_TRUE(ExportMidi(score.get()).write(path, false, false));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        MidiFile mf;
        EXPECT_TRUE(mf.read(&f));
        return mf;
    }

    QByteArray saved;
    Part* part = nullptr;
};

// The pitches of the melody, and of the chord symbols' realizations (C7 as
// C E G Bb, Dm as D F A, G as G B D, in the style's default voicing).
const std::set<std::pair<int, int>> melody { { 0, 72 }, { 960, 74 }, { 1920, 76 } };

TEST_F(LeadSheetPlayback, ChordSymbolsSoundOnTheHarmonyChannel)
{
    CvTest::MessageLog log;
    loadSaved(true);
    // the saved file holds the channel; reading it again adds none
    EXPECT_EQ(saved.count("<Channel name=\"harmony\">"), 1) << saved.constData();
    ASSERT_TRUE(part->harmonyChannel());
    EXPECT_EQ(part->instrument()->channel().size(), 2);
    const int melodyIdx = part->instrument()->channel(0)->channel();
    const int harmonyIdx = part->harmonyChannel()->channel();
    ASSERT_EQ(score->midiMapping().size(), 2u);
    EXPECT_EQ(score->midiMapping()[size_t(harmonyIdx)].instrumentChannel(), part->harmonyChannel());
    EXPECT_NE(midiChannelOf(part->harmonyChannel()), midiChannelOf(part->instrument()->channel(0)));

    // rendered events
    const EventMap events = render();
    EXPECT_EQ(noteOns(events, melodyIdx), melody);
    const std::set<std::pair<int, int>> chords = noteOns(events, harmonyIdx);
    std::set<int> atStart;
    std::set<int> atSecond;
    std::set<int> atThird;
    for (const auto& [tick, pitch] : chords) {
        (tick == 0 ? atStart : tick == 960 ? atSecond : atThird).insert(pitch % 12);
        EXPECT_TRUE(tick == 0 || tick == 960 || tick == 1920) << tick;
    }
    EXPECT_EQ(atStart, (std::set<int> { 0, 4, 7, 10 }));
    EXPECT_EQ(atSecond, (std::set<int> { 2, 5, 9 }));
    EXPECT_EQ(atThird, (std::set<int> { 7, 11, 2 }));

    // the MIDI file: the melody on the flute's channel, the chords on the other one
    const MidiFile mf = exportedFile();
    EXPECT_EQ(noteOns(mf, midiChannelOf(part->instrument()->channel(0))), melody);
    EXPECT_EQ(noteOns(mf, midiChannelOf(part->harmonyChannel())), chords);
    EXPECT_EQ(log.count("ASSERT FAILED!"), 0) << qPrintable(log.list().join('\n'));
}

TEST_F(LeadSheetPlayback, SequencerPlaysTheChordSymbols)
{
    CvTest::MessageLog log;
    loadSaved(true);
    attach();
    seq->start();
    ASSERT_TRUE(runUntil('2'));
    ASSERT_TRUE(part->harmonyChannel());
    const int harmonyIdx = part->harmonyChannel()->channel();
    std::multiset<int> melodyPitches;
    std::set<int> chordPitchClasses;
    for (const PlayEvent& e : synth->played) {
        if (e.type() != ME_NOTEON || e.velo() == 0) {
            continue;
        }
        if (e.channel() == harmonyIdx) {
            chordPitchClasses.insert(e.pitch() % 12);
        } else {
            melodyPitches.insert(e.pitch());
        }
    }
    EXPECT_EQ(melodyPitches, (std::multiset<int> { 72, 74, 76 }));
    EXPECT_EQ(chordPitchClasses, (std::set<int> { 0, 2, 4, 5, 7, 9, 10, 11 }));
    EXPECT_EQ(log.count("ASSERT FAILED!"), 0);
}

// With chord-symbol playback off in the style only the melody sounds.
TEST_F(LeadSheetPlayback, HarmonyPlayOffGivesTheMelodyOnly)
{
    CvTest::MessageLog log;
    loadSaved(false);
    ASSERT_FALSE(score->styleB(Sid::harmonyPlay));
    const EventMap events = render();
    std::set<std::pair<int, int>> all;
    for (const auto& [tick, e] : events) {
        if (e.type() == ME_NOTEON && e.velo() > 0) {
            all.insert({ tick, e.pitch() });
        }
    }
    EXPECT_EQ(all, melody);

    const MidiFile mf = exportedFile();
    std::set<std::pair<int, int>> exported;
    for (int ch = 0; ch < 16; ++ch) {
        const auto s = noteOns(mf, ch);
        exported.insert(s.begin(), s.end());
    }
    EXPECT_EQ(exported, melody);

    attach();
    seq->start();
    ASSERT_TRUE(runUntil('2'));
    EXPECT_EQ(synth->strikes(), 3);
    EXPECT_EQ(log.count("ASSERT FAILED!"), 0);
}

// The melody of the lead sheet with what stands before its notes: before C5
// (tick 0), D5 (960) and E5 (1920).
QByteArray chordSheet(const QString& first, const QString& second, const QString& third)
{
    const QString note = "<Chord><durationType>%1</durationType><Note><pitch>%2</pitch><tpc>%3</tpc></Note></Chord>";
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                   "<Division>480</Division>\n"
                   "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                   "</Staff><trackName>Flute</trackName><Instrument><longName>Flute</longName>"
                   "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                   "<Staff id=\"1\"><Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>%1%2%3%4"
                   "</voice></Measure><Measure><voice>%5%6</voice></Measure></Staff>\n</Score>\n</cantoVia>\n")
        .arg(first, note.arg("half").arg(72).arg(14), second, note.arg("half").arg(74).arg(16), third,
             note.arg("whole").arg(76).arg(18))
        .toUtf8();
}

QString chordSymbolXml(int root, const QString& name)
{
    return QString("<Harmony><root>%1</root><name>%2</name></Harmony>").arg(root).arg(name);
}

QString diagramXml(int root, const QString& name)
{
    return "<FretDiagram>" + chordSymbolXml(root, name) + "</FretDiagram>";
}

// (tick, pitch, struck) of the note events on one channel; a note-off is
// not struck.
using NoteEvents = std::multiset<std::tuple<int, int, bool>>;

class DiagramPlayback : public LeadSheetPlayback
{
protected:
    void load(const QByteArray& doc)
    {
        score.reset(new MasterScore);
        ASSERT_EQ(CvTest::loadDocument(score.get(), "chords.cvcx", doc), ScoreFileError::NoError);
        score->doLayout();
        part = score->parts().first();
    }
    // The score saved and read again.
    void reload()
    {
        const QByteArray doc = CvTest::savedDocument(score.get());
        load(doc);
    }
    // The chord symbol of the segment at tick, standing alone.
    Harmony* chordSymbolAt(int tick) const
    {
        Segment* s = score->tick2segment(Fraction::fromTicks(tick), true, SegmentType::ChordRest);
        Element* e = s ? s->findAnnotation(ElementType::HARMONY, 0, 0) : nullptr;
        return e ? static_cast<Harmony*>(e) : nullptr;
    }
    // The chord channel's notes of the rendered events and of the exported file.
    void chordNotes(NoteEvents* rendered, NoteEvents* exported)
    {
        ASSERT_TRUE(part->harmonyChannel());
        const int idx = part->harmonyChannel()->channel();
        for (const auto& [tick, e] : render()) {
            if (e.type() == ME_NOTEON && e.channel() == idx) {
                rendered->insert({ tick, e.pitch(), e.velo() > 0 });
            }
        }
        const int midiChannel = midiChannelOf(part->harmonyChannel());
        const MidiFile mf = exportedFile();
        for (const MidiTrack& t : mf.tracks()) {
            for (const auto& [tick, e] : t.events()) {
                if ((e.type() == ME_NOTEON || e.type() == ME_NOTEOFF) && e.channel() == midiChannel) {
                    exported->insert({ tick, e.dataA(), e.type() == ME_NOTEON && e.dataB() > 0 });
                }
            }
        }
    }
};

TEST_F(DiagramPlayback, ChordSymbolsOfDiagramsSoundAsPlainOnes)
{
    CvTest::MessageLog log;
    // C alone, Am in a diagram alone, G with the palette's E minor diagram
    // dropped on it: the beat keeps the diagram's own symbol
    load(chordSheet(chordSymbolXml(14, ""), diagramXml(17, "m"), chordSymbolXml(15, "")));
    Harmony* g = chordSymbolAt(1920);
    ASSERT_NE(g, nullptr);
    FretDiagram* em = FretDiagram::fromString(score.get(), "O22OOO");
    em->setHarmony("Em");
    EditData ed;
    ed.dropElement = em;
    ASSERT_TRUE(g->acceptDrop(ed));
    score->startCmd();
    EXPECT_EQ(g->drop(ed), em);
    score->endCmd();
    reload();
    EXPECT_EQ(score->harmonyCount(), 3);
    EXPECT_EQ(chordSymbolAt(1920), nullptr);
    NoteEvents diagrams;
    NoteEvents diagramsExported;
    chordNotes(&diagrams, &diagramsExported);

    // the same chords as plain chord symbols
    load(chordSheet(chordSymbolXml(14, ""), chordSymbolXml(17, "m"), chordSymbolXml(18, "m")));
    NoteEvents plain;
    NoteEvents plainExported;
    chordNotes(&plain, &plainExported);

    const auto struckAt = [](const NoteEvents& notes) {
        std::set<int> ticks;
        for (const auto& [tick, pitch, struck] : notes) {
            if (struck) {
                ticks.insert(tick);
            }
        }
        return ticks;
    };
    ASSERT_EQ(struckAt(plain), (std::set<int> { 0, 960, 1920 }));
    ASSERT_EQ(struckAt(plainExported), (std::set<int> { 0, 960, 1920 }));
    // E G B at 1920, the root also in the bass
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](const auto& n) {
        return std::get<0>(n) == 1920 && std::get<2>(n);
    }), 4);
    EXPECT_EQ(diagrams, plain);
    EXPECT_EQ(diagramsExported, plainExported);
    EXPECT_EQ(log.count("ASSERT FAILED!"), 0) << qPrintable(log.list().join('\n'));
}

}  // namespace tst_leadsheetplayback
