// Chord diagrams of Guitar Pro files converted to MIDI by the real program
// and read back by a peer (mido): a version 3 file the test writes sounds as
// the same file with its chords named only, and every diagram of a shared
// version 5 file sounds on the beat a peer reader (alphaTab) puts it on,
// with the notes of its name.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "canzo/apprun.h"
#include "canzo/midipeernotes.h"
#include "canzo/scorefiles.h"
#include "import_export/guitarpro/gpbytes.h"
#include "import_export/nodepeer.h"

namespace tst_converterchords {

using namespace CvTest;

// One note event of a MIDI file: tick, pitch, and whether it strikes.
using MidiNote = std::tuple<int, int, bool>;

// The note events of a MIDI file by channel, as the peer reads them.
std::map<int, std::multiset<MidiNote>> midiNotes(const QString& file)
{
    std::map<int, std::multiset<MidiNote>> notes;
    for (const auto& [channel, tick, pitch, struck] : midiPeerNotes(file)) {
        notes[channel].insert({ tick, pitch, struck });
    }
    return notes;
}

std::set<int> struckTicks(const std::multiset<MidiNote>& notes)
{
    std::set<int> ticks;
    for (const auto& [tick, pitch, struck] : notes) {
        if (struck) {
            ticks.insert(tick);
        }
    }
    return ticks;
}

class ConverterChords : public ::testing::Test
{
protected:
    // The file converted to MIDI by the program; its notes by channel.
    std::map<int, std::multiset<MidiNote>> converted(const QString& in)
    {
        const QString out = home.path(QFileInfo(in).completeBaseName() + ".mid");
        const AppResult r = home.run({ "-o", out, in }, 60000);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(in) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("ASSERT FAILED!")) << qPrintable(r.err);
        return midiNotes(out);
    }

    AppHome home;
};

// A chord block of version 3: the name, the first fret (0: the name alone)
// and the frets from the highest string, -1 muted.
QByteArray gp3Chord(const QByteArray& name, const std::vector<int>& frets = {})
{
    GpOut o;
    o.byte(0).delphi(name).int32(frets.empty() ? 0 : 1);
    for (int f : frets) {
        o.int32(f);
    }
    return o.bytes;
}

// A bar of four quarters on the open high string, each beat with a chord:
// C named alone as the first, then Am, G and D, with their diagrams or
// named alone.
QByteArray gp3ChordSong(bool diagrams)
{
    const std::vector<std::pair<QByteArray, std::vector<int>>> chords = {
        { "C", {} },
        { "Am", { 0, 1, 2, 2, 0, -1 } },
        { "G", { 3, 0, 0, 0, 2, 3 } },
        { "D", { 2, 3, 2, 0, -1, -1 } },
    };
    std::vector<GpBeat> beats;
    for (const auto& c : chords) {
        GpBeat b = noteBeat(0, fretNote(0));
        b.chord = gp3Chord(c.first, diagrams ? c.second : std::vector<int>());
        beats.push_back(b);
    }
    return oneBarSong(beats).encode();
}

TEST_F(ConverterChords, Version3DiagramsSoundAsTheirNamesAlone)
{
    ASSERT_TRUE(writeBytes(home.path("diagrams.gp3"), gp3ChordSong(true)));
    ASSERT_TRUE(writeBytes(home.path("names.gp3"), gp3ChordSong(false)));
    const auto diagrams = converted(home.path("diagrams.gp3"));
    const auto names = converted(home.path("names.gp3"));
    // the open string and the chords, each on every beat
    ASSERT_EQ(names.size(), 2u);
    for (const auto& [channel, notes] : names) {
        EXPECT_EQ(struckTicks(notes), (std::set<int> { 0, 480, 960, 1440 })) << channel;
    }
    EXPECT_EQ(diagrams, names);
}

// The chord names of the shared file, as pitch classes.
const std::map<QString, std::set<int>> pitchClasses = {
    { "C", { 0, 4, 7 } }, { "Cm", { 0, 3, 7 } }, { "D", { 2, 6, 9 } }, { "Dm", { 2, 5, 9 } },
};

TEST_F(ConverterChords, EveryDiagramOfASharedFileSounds)
{
    const QString file = QString(GUITARPRO_CORPUS_DIR) + "/guitarpro5/chords.gp5";
    QString skip;
    const std::vector<QJsonObject> peer = nodePeerReadings("../../import_export/data/guitarpro/alphatab.js",
                                                           "@coderline/alphatab", { file }, &skip);
    if (peer.empty()) {
        GTEST_SKIP() << qPrintable(skip);
    }
    // the peer's ticks are of 960 to the quarter, the file's of 480
    std::map<int, QString> chordAt;
    for (const QJsonValue& c : peer.front().value("chords").toArray()) {
        const QJsonArray a = c.toArray();
        ASSERT_TRUE(a[3].toBool()) << "a diagram";
        chordAt[a[1].toInt() / 2] = a[2].toString();
    }
    ASSERT_EQ(chordAt.size(), 8u);
    std::multiset<std::pair<int, int>> guitar;
    for (const QJsonValue& p : peer.front().value("played").toArray()) {
        guitar.insert({ p.toArray()[2].toInt() / 2, p.toArray()[1].toInt() });
    }

    const auto notes = converted(file);
    ASSERT_EQ(notes.size(), 2u);
    // the guitar's channel holds the notes the peer plays; the other one the chords
    int guitarChannel = -1;
    for (const auto& [channel, n] : notes) {
        std::multiset<std::pair<int, int>> struck;
        for (const auto& [tick, pitch, on] : n) {
            if (on) {
                struck.insert({ tick, pitch });
            }
        }
        if (struck == guitar) {
            guitarChannel = channel;
        }
    }
    ASSERT_GE(guitarChannel, 0);
    const int chordChannel = notes.begin()->first == guitarChannel ? notes.rbegin()->first : notes.begin()->first;
    const std::multiset<MidiNote>& chords = notes.at(chordChannel);
    std::set<int> ticks;
    for (const auto& [tick, name] : chordAt) {
        ticks.insert(tick);
    }
    EXPECT_EQ(struckTicks(chords), ticks);
    for (const auto& [tick, name] : chordAt) {
        std::set<int> classes;
        for (const auto& [t, pitch, on] : chords) {
            if (on && t == tick) {
                classes.insert(pitch % 12);
            }
        }
        EXPECT_EQ(classes, pitchClasses.at(name)) << tick << " " << qPrintable(name);
    }
}

}  // namespace tst_converterchords
