// Guitar Pro files through the converter of the real program, as a guitarist
// reads them in the file: the score file written from one and that file
// written again hold the same rhythm, pitches, strings and frets (tuplets,
// harmonics, capo), and the MIDI and texts written from them sound and read
// as the file says (channels, drums, texts of the old code page); capos and
// drum tracks as alphaTab, a peer reader, reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include "canzo/apprun.h"
#include "canzo/midipeernotes.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "import_export/guitarpro/gpbytes.h"
#include "import_export/guitarpro/gpifwriter.h"
#include "import_export/nodepeer.h"
#include "notes/chord.h"
#include "model/excerpt.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "model/linkedelements.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "spanners/ottava.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/text.h"
#include "notes/tuplet.h"

namespace tst_convertergp {

using CvTest::AppHome;
using CvTest::AppResult;

QString corpus(const QString& name)
{
    return QString(GUITARPRO_CORPUS_DIR) + "/" + name;
}

QString cases(const QString& name)
{
    return QString(GUITARPRO_CORPUS_DIR) + "/../cases/guitarpro/" + name;
}

// alphaTab's reading of a file, or an empty object with the reason in skip.
QJsonObject alphaTabReading(const QString& file, QString* skip)
{
    const std::vector<QJsonObject> peer = CvTest::nodePeerReadings("../../import_export/data/guitarpro/alphatab.js",
                                                                   "@coderline/alphatab", { file }, skip);
    return peer.empty() ? QJsonObject() : peer.front();
}

// One chord or rest of a bar: onset from the bar's start and length in ticks,
// the tuplet's ratio (0/1 outside one), and its notes' pitches.
struct Beat {
    int onset = 0;
    int length = 0;
    Cv::Fraction ratio { 0, 1 };
    std::vector<int> pitches;
    // (string, fret) of each note
    std::vector<std::pair<int, int>> places;
};

class ConverterGp : public ::testing::Test
{
protected:
    // The file converted by the program into name; false when it failed.
    bool convert(const QString& in, const QString& name, QString* err = nullptr)
    {
        const AppResult r = home.run({ "-o", home.path(name), in }, 120000);
        if (err) {
            *err = r.err;
        }
        EXPECT_FALSE(r.err.contains("ASSERT FAILED!")) << qPrintable(r.err);
        return r.exitCode == 0;
    }

    // The file converted to a score file, and that score file opened and
    // written again: both read back.
    std::vector<std::unique_ptr<Cv::MasterScore>> savedAndSavedAgain(const QString& in)
    {
        std::vector<std::unique_ptr<Cv::MasterScore>> scores;
        const QString base = QFileInfo(in).completeBaseName();
        QString err;
        if (!convert(in, base + ".cvcx", &err)) {
            ADD_FAILURE() << qPrintable(in) << " does not convert: " << qPrintable(err);
            return scores;
        }
        if (!convert(home.path(base + ".cvcx"), base + "-again.cvcx", &err)) {
            ADD_FAILURE() << qPrintable(in) << ": the score file does not open again: " << qPrintable(err);
            return scores;
        }
        for (const QString& f : { base + ".cvcx", base + "-again.cvcx" }) {
            std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
            EXPECT_EQ(s->loadCvc(home.path(f), false), Cv::ScoreFileError::NoError) << qPrintable(f);
            scores.push_back(std::move(s));
        }
        return scores;
    }

    static Cv::Measure* measure(Cv::Score* s, int bar)
    {
        Cv::Measure* m = s->firstMeasure();
        for (int i = 1; m && i < bar; ++i) {
            m = m->nextMeasure();
        }
        return m;
    }

    // The chords and rests of a bar (from 1) on a track.
    static std::vector<Beat> beats(Cv::Score* s, int bar, int track)
    {
        std::vector<Beat> l;
        Cv::Measure* m = measure(s, bar);
        if (!m) {
            return l;
        }
        const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
        for (Cv::Segment* seg = m->first(cr); seg; seg = seg->next(cr)) {
            Cv::Element* e = seg->element(track);
            if (!e || !e->isChordRest()) {
                continue;
            }
            Cv::ChordRest* cr = static_cast<Cv::ChordRest*>(e);
            Beat b;
            b.onset = (seg->tick() - m->tick()).ticks();
            b.length = cr->actualTicks().ticks();
            if (cr->tuplet()) {
                b.ratio = cr->tuplet()->ratio();
            }
            if (cr->type() == Cv::ElementType::CHORD) {
                for (const Cv::Note* n : static_cast<Cv::Chord*>(cr)->notes()) {
                    b.pitches.push_back(n->pitch());
                    b.places.emplace_back(n->string(), n->fret());
                }
            }
            l.push_back(b);
        }
        return l;
    }

    AppHome home;
};

// A plain beat between tuplet beats stays a beat of its own length, and the
// score written and opened again keeps it so, with every note.
TEST_F(ConverterGp, PlainBeatsBesideTupletsKeepTheirPlaceWhenSaved)
{
    const struct {
        const char* file;
        int bar;
        // (onset, length) of the bar's chords and rests on the first track
        std::vector<std::pair<int, int>> rhythm;
    } cases[] = {
        // triplet quarter, quarter, two triplet quarters in 3/4
        { "visual/tuplets.gp", 3, { { 0, 320 }, { 320, 480 }, { 800, 320 }, { 1120, 320 } } },
        // ten sixteenth triplets, a triplet eighth, two eighths, three triplet eighths
        { "guitarpro8/faulty.gp", 54, { { 0, 80 }, { 80, 80 }, { 160, 80 }, { 240, 80 }, { 320, 80 }, { 400, 80 },
                                        { 480, 80 }, { 560, 80 }, { 640, 80 }, { 720, 80 }, { 800, 160 },
                                        { 960, 240 }, { 1200, 240 }, { 1440, 160 }, { 1600, 160 }, { 1760, 160 } } },
        // a dotted quarter after a sixteenth and an eighth of one triplet
        { "guitarpro8/faulty.gp", 56, { { 0, 120 }, { 120, 480 }, { 600, 120 }, { 720, 80 }, { 800, 160 },
                                        { 960, 720 }, { 1680, 80 }, { 1760, 80 }, { 1840, 80 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " bar " + std::to_string(c.bar));
        const auto scores = savedAndSavedAgain(corpus(c.file));
        ASSERT_EQ(scores.size(), 2u);
        std::vector<std::vector<int>> pitches;
        for (size_t i = 0; i < scores.size(); ++i) {
            SCOPED_TRACE(i ? "saved again" : "saved");
            const std::vector<Beat> l = beats(scores[i].get(), c.bar, 0);
            std::vector<std::pair<int, int>> rhythm;
            std::vector<int> p;
            for (const Beat& b : l) {
                rhythm.emplace_back(b.onset, b.length);
                p.insert(p.end(), b.pitches.begin(), b.pitches.end());
            }
            EXPECT_EQ(rhythm, c.rhythm);
            pitches.push_back(p);
        }
        EXPECT_EQ(pitches.front(), pitches.back());
    }
}

// The tuplet of a rhythm counts whether the file names it before or after
// the note value.
TEST_F(ConverterGp, TupletsCountInEitherOrderOfTheRhythm)
{
    for (const char* file : { "tuplet_alphatab.gp", "tuplet_reordered.gp" }) {
        SCOPED_TRACE(file);
        const auto scores = savedAndSavedAgain(cases(file));
        ASSERT_EQ(scores.size(), 2u);
        for (const auto& s : scores) {
            const struct {
                int bar;
                int count;
                int length;
                Cv::Fraction ratio;
            } bars[] = { { 1, 3, 320, Cv::Fraction(3, 2) }, { 2, 5, 384, Cv::Fraction(5, 4) } };
            for (const auto& b : bars) {
                std::vector<Beat> l = beats(s.get(), b.bar, 0);
                // the rest that fills the bar
                l.erase(std::remove_if(l.begin(), l.end(), [](const Beat& x) { return x.pitches.empty(); }), l.end());
                ASSERT_EQ(int(l.size()), b.count) << "bar " << b.bar;
                for (const Beat& beat : l) {
                    EXPECT_EQ(beat.length, b.length) << "bar " << b.bar << " at " << beat.onset;
                    EXPECT_TRUE(beat.ratio.identical(b.ratio)) << "bar " << b.bar << " at " << beat.onset;
                }
            }
        }
    }
}

// A harmonic sounds above where its string is stopped, also where the file's
// MIDI number holds the harmonic's pitch already (as alphaTab writes it);
// the tablature keeps the string and fret.
TEST_F(ConverterGp, HarmonicsSoundFromTheirStringAndFret)
{
    const auto scores = savedAndSavedAgain(cases("harm_alphatab.gp"));
    ASSERT_EQ(scores.size(), 2u);
    for (const auto& s : scores) {
        // natural at 2.4 over the open G string, then artificial, tapped,
        // semi and pinch harmonics an octave over its second fret
        std::vector<int> pitches;
        for (const Beat& b : beats(s.get(), 1, 0)) {
            ASSERT_EQ(b.places.size(), 1u) << b.onset;
            EXPECT_EQ(b.places.front(), std::make_pair(2, 2)) << b.onset;
            pitches.insert(pitches.end(), b.pitches.begin(), b.pitches.end());
        }
        EXPECT_EQ(pitches, std::vector<int>({ 91, 69, 69, 69, 69 }));
    }
}

// The artificial harmonics of a version 7 file at every fret the program
// writing it offers, some given to a tenth and not at their node's nearest
// (9.6 and 8.2 for the nodes at 9.69 and 8.14): over fret 1 of the E string
// each sounds its node's partial, in the score file written from the file,
// that file written again and the MIDI written from that. alphaTab plays
// them alike but the one at 21.7 (2/7 of the string, the seventh partial),
// which it sounds as the eighth.
TEST_F(ConverterGp, HarmonicsAtFretsGivenToATenthSoundTheirNode)
{
    const QString in = cases("harmonics-hfret.gp");
    // a plain note, then harmonics at 12, 7, 19, 5, 24, 4, 9, 16, 3.2, 2.7, 5.8,
    // 9.6, 14.7, 21.7, 2.4, 8.2 and 17, and pinch, semi and feedback ones at 12 over fret 3
    const std::vector<int> pitches { 65, 77, 84, 84, 89, 89, 93, 93, 93, 96, 99,
                                     99, 99, 99, 99, 101, 101, 101, 79, 79, 79 };
    const auto scores = savedAndSavedAgain(in);
    ASSERT_EQ(scores.size(), 2u);
    for (const auto& s : scores) {
        std::vector<int> l;
        for (int bar = 1; measure(s.get(), bar); ++bar) {
            for (const Beat& b : beats(s.get(), bar, 0)) {
                l.insert(l.end(), b.pitches.begin(), b.pitches.end());
            }
        }
        EXPECT_EQ(l, pitches);
    }
    QString err;
    ASSERT_TRUE(convert(home.path("harmonics-hfret-again.cvcx"), "hfret.mid", &err)) << qPrintable(err);
    std::multiset<std::pair<int, int>> struck;
    for (const auto& [channel, tick, pitch, on] : CvTest::midiPeerNotes(home.path("hfret.mid"))) {
        if (on) {
            struck.insert({ tick, pitch });
        }
    }
    std::vector<int> played;
    for (const auto& n : struck) {
        played.push_back(n.second);
    }
    EXPECT_EQ(played, pitches);

    QString skip;
    const QJsonObject peer = alphaTabReading(in, &skip);
    if (peer.isEmpty()) {
        GTEST_SKIP() << qPrintable(skip);
    }
    std::vector<int> theirs;
    for (const QJsonValue p : peer.value("played").toArray()) {
        theirs.push_back(p.toArray().at(1).toInt());
    }
    ASSERT_EQ(theirs.size(), pitches.size());
    EXPECT_EQ(theirs[14], 101);
    theirs[14] = pitches[14];
    EXPECT_EQ(theirs, pitches);
}

// The harmonics of one song in its version 3, 4 and 5 files: each is the one
// note of its beat, on the file's string and fret, with a diamond head and
// the label of its kind, and sounds as the version 4 file's harmonic of that
// kind, in the score file written from the file, in that file written again
// and in the MIDI file written from it. Version 3 knows natural and
// artificial harmonics only: its four artificial ones sound as the version 4
// file's "A.H.".
TEST_F(ConverterGp, HarmonicsOfEveryVersionAsTheSongsVersion4File)
{
    // (string, fret, pitch, diamond, label) of each note of a bar
    using Mark = std::tuple<int, int, int, bool, QString>;
    auto marks = [](Cv::Score* s, int bar) {
        std::vector<Mark> l;
        const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
        for (Cv::Segment* seg = measure(s, bar)->first(cr); seg; seg = seg->next(cr)) {
            Cv::Element* e = seg->element(0);
            if (!e || e->type() != Cv::ElementType::CHORD) {
                continue;
            }
            for (const Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
                QString label;
                for (const Cv::Element* t : n->el()) {
                    if (t->type() == Cv::ElementType::TEXT) {
                        label = static_cast<const Cv::Text*>(t)->plainText();
                    }
                }
                l.emplace_back(n->string(), n->fret(), n->ppitch(), n->headGroup() == Cv::NoteHead::Group::HEAD_DIAMOND,
                               label);
            }
        }
        return l;
    };
    // the pitches struck, in time
    auto struck = [&](const QString& in) {
        std::multiset<std::pair<int, int>> notes;
        QString err;
        EXPECT_TRUE(convert(in, "harmonics.mid", &err)) << qPrintable(err);
        for (const auto& [channel, tick, pitch, on] : CvTest::midiPeerNotes(home.path("harmonics.mid"))) {
            if (on) {
                notes.insert({ tick, pitch });
            }
        }
        std::vector<int> l;
        for (const auto& n : notes) {
            l.push_back(n.second);
        }
        return l;
    };
    // natural at fret 2 of the G string, then artificial, tapped, semi and pinch an octave over it
    const std::vector<Mark> v4 { { 2, 2, 91, true, "" },
                                 { 2, 2, 69, true, "A.H." },
                                 { 2, 2, 69, true, "T.H." },
                                 { 2, 2, 69, true, "S.H." },
                                 { 2, 2, 69, true, "P.H." } };
    std::vector<Mark> v3(5, v4[1]);
    v3[0] = v4[0];
    const struct {
        const char* file;
        int bar;
        std::vector<Mark> marks;
    } files[] = {
        { "guitarpro4/harmonics.gp4", 1, v4 },   { "guitarpro5/harmonics.gp5", 1, v4 },
        { "guitarpro3/harmonics.gp3", 1, v3 },   { "guitarpro4/effects.gp4", 4, v4 },
        { "guitarpro3/effects.gp3", 4, v3 },
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const auto scores = savedAndSavedAgain(corpus(f.file));
        ASSERT_EQ(scores.size(), 2u);
        for (const auto& sc : scores) {
            EXPECT_EQ(marks(sc.get(), f.bar), f.marks);
        }
        if (f.bar == 1) {
            std::vector<int> pitches;
            for (const Mark& m : f.marks) {
                pitches.push_back(std::get<2>(m));
            }
            EXPECT_EQ(struck(home.path(QFileInfo(f.file).completeBaseName() + "-again.cvcx")), pitches);
        }
    }
}

// The ottavas of a version 5 file: the four beats of ottavia.gp5's first bar,
// G on the fifth string (43), each under its own ottava (8va, 8vb, 15ma,
// 15mb) that ends where the next begins, written where alphaTab writes them
// (in concert pitch an octave or two off the pitch they sound) and sounding
// G, in the score file written from the file, in that file written again and
// in the MIDI file written from it.
TEST_F(ConverterGp, Version5OttavasOverTheirBeats)
{
    const auto scores = savedAndSavedAgain(corpus("guitarpro5/ottavia.gp5"));
    ASSERT_EQ(scores.size(), 2u);
    const std::vector<Cv::OttavaType> types { Cv::OttavaType::OTTAVA_8VA, Cv::OttavaType::OTTAVA_8VB,
                                              Cv::OttavaType::OTTAVA_15MA, Cv::OttavaType::OTTAVA_15MB };
    for (const auto& s : scores) {
        std::vector<Cv::Chord*> chords;
        const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
        for (Cv::Segment* seg = measure(s.get(), 1)->first(cr); seg; seg = seg->next(cr)) {
            if (seg->element(0) && seg->element(0)->type() == Cv::ElementType::CHORD) {
                chords.push_back(static_cast<Cv::Chord*>(seg->element(0)));
            }
        }
        ASSERT_EQ(chords.size(), 4u);
        std::vector<int> written;
        for (size_t i = 0; i < chords.size(); ++i) {
            const Cv::Chord* c = chords[i];
            ASSERT_EQ(c->notes().size(), 1u);
            const Cv::Note* n = c->notes().front();
            EXPECT_EQ(std::make_pair(n->string(), n->fret()), std::make_pair(5, 3)) << i;
            EXPECT_EQ(n->ppitch(), 43) << i;
            written.push_back(n->pitch());
            std::vector<const Cv::Ottava*> over;
            const int tick = c->tick().ticks();
            for (const auto& sp : s->spannerMap().findOverlapping(tick, tick)) {
                if (sp.value->type() == Cv::ElementType::OTTAVA && sp.value->staffIdx() == 0
                    && sp.value->tick2() > c->tick()) {
                    over.push_back(static_cast<const Cv::Ottava*>(sp.value));
                }
            }
            ASSERT_EQ(over.size(), 1u) << i;
            EXPECT_EQ(over.front()->ottavaType(), types[i]) << i;
            EXPECT_EQ(over.front()->tick(), c->tick()) << i;
            if (i + 1 < chords.size()) {
                EXPECT_EQ(over.front()->tick2(), chords[i + 1]->tick()) << i;
            }
        }
        EXPECT_EQ(written, (std::vector<int> { 31, 55, 19, 67 }));
    }
    QString err;
    ASSERT_TRUE(convert(home.path("ottavia-again.cvcx"), "ottavia.mid", &err)) << qPrintable(err);
    std::vector<int> struck;
    for (const auto& [channel, tick, pitch, on] : CvTest::midiPeerNotes(home.path("ottavia.mid"))) {
        if (on && tick < 4 * 480) {
            struck.push_back(pitch);
        }
    }
    EXPECT_EQ(struck, (std::vector<int> { 43, 43, 43, 43 }));
}

// The whammy bars of files of versions 4 to 7, in the score file written
// from each and opened again, sound as pitch bends over their beats: each
// beat alphaTab reads a whammy bar on bends as deep (and as high) as its
// points reach, within the last step of the sweep, and lets go at its end,
// and nothing else bends.
TEST_F(ConverterGp, WhammyBarsSoundFromTheScoreFile)
{
    for (const char* name : { "guitarpro4/tremolo.gp4", "guitarpro5/tremolo.gp5", "guitarpro6/tremolo.gpx",
                              "guitarpro7/tremolo.gp", "guitarpro7/whammy-advanced.gp" }) {
        SCOPED_TRACE(name);
        QString skip;
        const QJsonObject peer = alphaTabReading(corpus(name), &skip);
        if (peer.isEmpty()) {
            GTEST_SKIP() << qPrintable(skip);
        }
        const QJsonObject staff
            = peer.value("tracks").toArray().at(0).toObject().value("staves").toArray().at(0).toObject();
        // (start, end, lowest, highest bend) of each whammy beat, in ticks of
        // 480 to the quarter and in the 14-bit bend's steps from its centre;
        // the files' bars are of 4/4
        std::vector<std::tuple<int, int, int, int>> expected;
        for (const QJsonValue w : staff.value("whammy").toArray()) {
            const QJsonArray a = w.toArray();
            int length = 0;
            for (const QJsonValue r : staff.value("rhythm").toArray()) {
                if (r.toArray().at(0).toInt() == a.at(0).toInt() && r.toArray().at(2).toInt() == a.at(1).toInt()) {
                    length = r.toArray().at(3).toInt() / 2;
                }
            }
            ASSERT_GT(length, 0);
            int low = 0;
            int high = 0;
            for (const QJsonValue p : a.at(2).toArray()) {
                // quarter tones; 1200 hundredths of a tone over the bend's half range
                const int pitch = p.toArray().at(1).toInt() * 25;
                low = std::max(-8192, std::min(low, pitch * 16384 / 1200));
                high = std::min(8191, std::max(high, pitch * 16384 / 1200));
            }
            const int start = a.at(0).toInt() * 1920 + a.at(1).toInt() / 2;
            expected.emplace_back(start, start + length, low, high);
        }
        ASSERT_GE(expected.size(), 4u);

        QString err;
        ASSERT_TRUE(convert(corpus(name), "whammy.cvcx", &err)) << qPrintable(err);
        ASSERT_TRUE(convert(home.path("whammy.cvcx"), "whammy.mid", &err)) << qPrintable(err);
        const QString out = CvTest::toolOutput(
            "/usr/bin/python3",
            { "-c", "import mido,sys\nfor t in mido.MidiFile(sys.argv[1]).tracks:\n  tick=0\n  for m in t:\n"
                    "    tick+=m.time\n    if m.type=='pitchwheel':\n      print(tick,m.pitch)",
              home.path("whammy.mid") });
        std::vector<std::pair<int, int>> bends;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            bends.emplace_back(line.section(' ', 0, 0).toInt(), line.section(' ', 1, 1).toInt());
        }
        for (const auto& [start, end, low, high] : expected) {
            SCOPED_TRACE(start);
            int lowest = 0;
            int highest = 0;
            bool letGo = false;
            for (const auto& [tick, value] : bends) {
                if (tick >= start && tick < end) {
                    lowest = std::min(lowest, value);
                    highest = std::max(highest, value);
                }
                letGo = letGo || (tick == end && value == 0);
            }
            // the sweep steps every 16 ticks: its last step comes within 5 % of the point
            EXPECT_GE(lowest, low);
            EXPECT_LE(lowest, low * 0.95);
            EXPECT_LE(highest, high);
            EXPECT_GE(highest, high * 0.95);
            EXPECT_TRUE(letGo);
        }
        for (const auto& [tick, value] : bends) {
            const bool inBeat = std::any_of(expected.begin(), expected.end(), [&](const auto& e) {
                return tick >= std::get<0>(e) && tick <= std::get<1>(e);
            });
            EXPECT_TRUE(inBeat || value == 0)
                << "a bend to " << value << " at " << tick << " outside every whammy beat";
        }
    }
}

// A song of two tracks, a rhythm track shown as slashes beside a lead track,
// each with chord diagrams of its own (whose ids, as each track counts its
// own, are the same) and a triplet: the score file written from it opens
// again with no word about links, every chord, rest, note, tuplet, chord
// diagram and chord symbol of each part score linked to the score's at its
// place, and each track showing its own chords.
TEST_F(ConverterGp, OwnFileOfSlashTrackChordsAndTupletsLinksBack)
{
    using CvTest::GpifDoc;
    // diagrams (name, frets from the lowest string, -1 not played) of a track
    auto track = [](int id, const QString& name, const std::vector<std::pair<QString, std::vector<int>>>& chords) {
        QString items;
        for (size_t i = 0; i < chords.size(); ++i) {
            QString frets;
            for (size_t s = 0; s < chords[i].second.size(); ++s) {
                if (chords[i].second[s] >= 0) {
                    frets += QString("<Fret string=\"%1\" fret=\"%2\"/>").arg(s).arg(chords[i].second[s]);
                }
            }
            items += QString("<Item id=\"%1\" name=\"%2\"><Diagram stringCount=\"6\" fretCount=\"5\" "
                             "baseFret=\"0\">%3</Diagram></Item>")
                         .arg(i)
                         .arg(chords[i].first, frets);
        }
        // as version 7 writes a track: its sound, channel and staff with the tuning and diagrams
        return QString("<Track id=\"%1\"><Name>%2</Name><Sounds><Sound><MIDI><Program>29</Program></MIDI></Sound>"
                       "</Sounds><MidiConnection><PrimaryChannel>%1</PrimaryChannel></MidiConnection><Staves><Staff>"
                       "<Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 64</Pitches></Property>"
                       "<Property name=\"DiagramCollection\"><Items>%3</Items></Property></Properties></Staff>"
                       "</Staves></Track>")
            .arg(id)
            .arg(name, items);
    };
    GpifDoc d;
    d.tracks << track(0, "Rhythm", { { "C", { -1, 3, 2, 0, 1, 0 } }, { "G", { 3, 2, 0, 0, 0, 3 } } })
             << track(1, "Lead", { { "Am", { -1, 0, 2, 2, 1, 0 } }, { "E", { 0, 2, 2, 1, 0, 0 } } });
    d.masterBars << GpifDoc::masterBar("0 1") << GpifDoc::masterBar("2 3");
    d.rhythms << GpifDoc::rhythm(0, "Quarter")
              << GpifDoc::rhythm(1, "Eighth", "<PrimaryTuplet num=\"3\" den=\"2\"/>");
    // two bars of each track: two quarters with the diagrams, a triplet, a quarter
    int id = 0;
    for (int bar = 0; bar < 4; ++bar) {
        d.bars << GpifDoc::bar(bar, QString("%1 -1 -1 -1").arg(bar));
        QStringList beats;
        for (int b = 0; b < 6; ++b) {
            const bool triplet = b >= 2 && b <= 4;
            const QString chord = b < 2 ? QString("<Chord>%1</Chord>").arg(b) : QString();
            d.beats << QString("<Beat id=\"%1\"><Rhythm ref=\"%2\"/>%3<Notes>%1</Notes></Beat>")
                           .arg(id)
                           .arg(triplet ? 1 : 0)
                           .arg(chord);
            d.notes << GpifDoc::fretNote(id, 5, 1 + b + bar);
            beats << QString::number(id++);
        }
        d.voices << GpifDoc::voice(bar, beats.join(' '));
    }
    // the rhythm track shown as slashes only, the lead track in standard notation
    const QByteArray parts("\x00\x00\x00\x01\x00\x00\x00\x00\x02\x04\x01", 11);
    const QString in = home.path("slashes.gp");
    ASSERT_TRUE(CvTest::writeBytes(in, GpifDoc::zip({ { "Content/score.gpif", d.xml() },
                                                      { "Content/PartConfiguration", parts } })));
    QString err;
    ASSERT_TRUE(convert(in, "slashes.cvcz", &err)) << qPrintable(err);
    ASSERT_TRUE(convert(home.path("slashes.cvcz"), "slashes-again.cvcx", &err)) << qPrintable(err);
    EXPECT_FALSE(err.contains("linked elements")) << qPrintable(err);
    EXPECT_FALSE(err.contains("could not link")) << qPrintable(err);

    for (const QString& f : { QString("slashes.cvcz"), QString("slashes-again.cvcx") }) {
        SCOPED_TRACE(f.toStdString());
        std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
        ASSERT_EQ(s->loadCvc(home.path(f), false), Cv::ScoreFileError::NoError);
        ASSERT_EQ(s->excerpts().size(), 2);
        // the chord names of each track's diagrams, in the score and in its part score
        auto names = [](Cv::Score* sc, int track) {
            QStringList l;
            const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
            for (Cv::Segment* seg = sc->firstSegment(cr); seg; seg = seg->next1(cr)) {
                for (Cv::Element* e : seg->annotations()) {
                    if (e->type() == Cv::ElementType::FRET_DIAGRAM && e->track() == track) {
                        Cv::Harmony* h = static_cast<Cv::FretDiagram*>(e)->harmony();
                        l << (h ? h->harmonyName() : QString());
                    }
                }
            }
            return l;
        };
        EXPECT_EQ(names(s.get(), 0), QStringList({ "C", "G", "C", "G" }));
        EXPECT_EQ(names(s.get(), 4), QStringList({ "Am", "E", "Am", "E" }));
        for (int p = 0; p < 2; ++p) {
            Cv::Score* ps = s->excerpts().at(p)->partScore();
            SCOPED_TRACE(qPrintable(s->excerpts().at(p)->title()));
            EXPECT_EQ(names(ps, 0), p ? QStringList({ "Am", "E", "Am", "E" }) : QStringList({ "C", "G", "C", "G" }));
            // every element of the part's standard staff, linked to the score's of its kind and place
            std::map<Cv::ElementType, int> linked;
            auto check = [&](const Cv::Element* e) {
                Cv::LinkedElements* le = e->links();
                const Cv::ScoreElement* main = le ? le->mainElement() : nullptr;
                EXPECT_TRUE(main && main != e && main->score() == s.get() && main->type() == e->type()
                            && static_cast<const Cv::Element*>(main)->tick() == e->tick()
                            && static_cast<const Cv::Element*>(main)->staffIdx() == p)
                    << e->name() << " at " << e->tick().ticks();
                ++linked[e->type()];
            };
            std::set<const Cv::Tuplet*> tuplets;
            const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
            for (Cv::Segment* seg = ps->firstSegment(cr); seg; seg = seg->next1(cr)) {
                for (int t = 0; t < Cv::VOICES; ++t) {
                    Cv::Element* e = seg->element(t);
                    if (!e || !e->isChordRest()) {
                        continue;
                    }
                    check(e);
                    if (Cv::Tuplet* tu = static_cast<Cv::ChordRest*>(e)->tuplet()) {
                        if (tuplets.insert(tu).second) {
                            check(tu);
                        }
                    }
                    if (e->type() == Cv::ElementType::CHORD) {
                        for (const Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
                            check(n);
                        }
                    }
                }
                for (Cv::Element* e : seg->annotations()) {
                    if (e->type() == Cv::ElementType::FRET_DIAGRAM && e->staffIdx() == 0) {
                        check(e);
                        if (const Cv::Harmony* h = static_cast<Cv::FretDiagram*>(e)->harmony()) {
                            check(h);
                        }
                    }
                }
            }
            EXPECT_EQ(linked[Cv::ElementType::CHORD], 12);
            EXPECT_EQ(linked[Cv::ElementType::NOTE], 12);
            EXPECT_EQ(linked[Cv::ElementType::TUPLET], 2);
            EXPECT_EQ(linked[Cv::ElementType::FRET_DIAGRAM], 4);
            EXPECT_EQ(linked[Cv::ElementType::HARMONY], 4);
        }
    }
}

// Words typed as beat texts, a word's syllables joined by "-" (with spaces
// around it or not), words by spaces: in the score file written from the
// file and in that file written again, each syllable of a word keeps the
// hyphen to the next, the words stand alone ("mat - ter", "Could-n't",
// "noth-ing else" of beat-text-lyrics.gp5).
TEST_F(ConverterGp, BeatTextSyllablesKeepTheirHyphens)
{
    const auto scores = savedAndSavedAgain(corpus("guitarpro5/beat-text-lyrics.gp5"));
    ASSERT_EQ(scores.size(), 2u);
    // a syllable before a hyphen ends in "-", one after it starts with it
    const QStringList expected { "So", "close,", "no", "mat-", "-ter", "how", "far.", "Could-", "-n't", "be", "much", "more",
                                 "from", "the", "heart.", "For-", "-ev-", "-er", "trust-", "-ing", "who", "we", "are.", "And",
                                 "noth-", "-ing", "else", "mat-", "-ters." };
    for (const auto& s : scores) {
        QStringList words;
        const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
        for (Cv::Segment* seg = s->firstMeasure()->first(cr); seg; seg = seg->next1(cr)) {
            Cv::Element* e = seg->element(0);
            if (!e || !e->isChordRest()) {
                continue;
            }
            for (const Cv::Lyrics* l : static_cast<Cv::ChordRest*>(e)->lyrics()) {
                const Cv::Lyrics::Syllabic y = l->syllabic();
                const bool before = y == Cv::Lyrics::Syllabic::END || y == Cv::Lyrics::Syllabic::MIDDLE;
                const bool after = y == Cv::Lyrics::Syllabic::BEGIN || y == Cv::Lyrics::Syllabic::MIDDLE;
                words.append(QString(before ? "-" : "") + l->plainText() + (after ? "-" : ""));
            }
        }
        EXPECT_EQ(words.join(" "), expected.join(" "));
    }
}

// Texts of version 4 and 5 files in the Windows code page of their day
// (Latin-1 letters, not UTF-8) read as written, with no replacement sign:
// a section name of fade-to-black.gp4 and an author of nightwish.gp5.
TEST_F(ConverterGp, TextsInTheOldCodePageReadAsWritten)
{
    const struct {
        const char* file;
        QStringList texts;
    } files[] = {
        { "guitarpro4/fade-to-black.gp4", { "1\u00e8re Interlude", "2\u00e8me Interlude" } },
        { "guitarpro5/nightwish.gp5", { "Marcelo D\u00edaz" } },
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QString base = QFileInfo(f.file).completeBaseName();
        QString err;
        ASSERT_TRUE(convert(corpus(f.file), base + ".cvcx", &err)) << qPrintable(err);
        ASSERT_TRUE(convert(home.path(base + ".cvcx"), base + "-again.cvcx", &err)) << qPrintable(err);
        for (const QString& out : { base + ".cvcx", base + "-again.cvcx" }) {
            QFile file(home.path(out));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString xml = QString::fromUtf8(file.readAll());
            EXPECT_FALSE(xml.contains(QChar(0xfffd))) << qPrintable(out);
            for (const QString& t : f.texts) {
                EXPECT_TRUE(xml.contains(t)) << qPrintable(out) << ": " << qPrintable(t);
            }
        }
    }
}

// Chord names of a version 5 file read as its other texts: in the Windows
// code page of their day where they are not UTF-8, also where such a letter
// ends the text (as it does a title), in the score file written from the
// file and that file written again.
TEST_F(ConverterGp, ChordNamesInTheOldCodePageReadAsWritten)
{
    // the name's bytes and the name read
    const std::vector<std::pair<QByteArray, QString>> names {
        { "R\xe9m", "R\u00e9m" }, { "D\xe9", "D\u00e9" }, { "Fa\xef", "Fa\u00ef" }, { "D\xc3\xa9", "D\u00e9" },
        { "Am7", "Am7" },
    };
    std::vector<CvTest::GpBeat> beats;
    for (const auto& n : names) {
        CvTest::GpBeat b = CvTest::noteBeat(0, CvTest::fretNote(0), 1);
        b.chord = CvTest::gp5Chord(n.first);
        beats.push_back(b);
    }
    CvTest::GpSong song = CvTest::oneBarSong(beats, "FICHIER GUITAR PRO v5.10");
    song.title = "Caf\xe9";
    ASSERT_TRUE(CvTest::writeBytes(home.path("chords.gp5"), song.encode()));
    const auto scores = savedAndSavedAgain(home.path("chords.gp5"));
    ASSERT_EQ(scores.size(), 2u);
    for (const auto& s : scores) {
        QString title;
        for (Cv::Element* e : s->first()->el()) {
            if (e->type() == Cv::ElementType::TEXT && static_cast<Cv::Text*>(e)->tid() == Cv::Tid::TITLE) {
                title = static_cast<Cv::Text*>(e)->plainText();
            }
        }
        EXPECT_EQ(title, "Caf\u00e9");
        QStringList read;
        const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
        for (Cv::Segment* seg = s->firstMeasure()->first(cr); seg; seg = seg->next(cr)) {
            for (Cv::Element* e : seg->annotations()) {
                // a diagram holds its name
                Cv::Element* h = e->type() == Cv::ElementType::FRET_DIAGRAM
                                           ? static_cast<Cv::FretDiagram*>(e)->harmony()
                                           : e;
                if (h && h->type() == Cv::ElementType::HARMONY) {
                    read << static_cast<Cv::Harmony*>(h)->harmonyName();
                }
            }
        }
        QStringList wanted;
        for (const auto& n : names) {
            wanted << n.second;
        }
        EXPECT_EQ(read.join(" "), wanted.join(" "));
    }
}

// A version 7 file whose diagrams and beats name their chords by GUIDs, as
// alphaTab's exporter writes them (its export of a version 5 song of eight
// chords; the song's own version 7 file numbers them): in the score file
// written from it, and in that file written again, every beat shows its own
// chord, with the name, first fret and frets alphaTab reads.
TEST_F(ConverterGp, ChordsNamedByGuidsAreEachBeatsOwn)
{
    const QString in = cases("chords-alphatab-export.gp");
    QString skip;
    const QJsonObject peer = alphaTabReading(in, &skip);
    if (peer.isEmpty()) {
        GTEST_SKIP() << qPrintable(skip);
    }
    // "bar@onset name first fret: frets from the lowest string", x not played
    auto chord = [](int bar, int onset, const QString& name, int firstFret, const std::vector<int>& frets) {
        QStringList l;
        for (int f : frets) {
            l << (f < 0 ? QString("x") : QString::number(f));
        }
        return QString("%1@%2 %3 %4: %5").arg(bar).arg(onset).arg(name).arg(firstFret).arg(l.join(' '));
    };
    QStringList theirs;
    for (const QJsonValue c : peer.value("chords").toArray()) {
        const QJsonArray a = c.toArray();
        std::vector<int> frets;
        for (const QJsonValue f : a.at(7).toArray()) {
            frets.insert(frets.begin(), f.toInt());
        }
        // alphaTab's ticks are of 960 to the quarter
        theirs << chord(a.at(4).toInt() + 1, a.at(5).toInt() / 2, a.at(2).toString(), a.at(6).toInt(), frets);
    }
    ASSERT_EQ(theirs.size(), 8);

    const auto scores = savedAndSavedAgain(in);
    ASSERT_EQ(scores.size(), 2u);
    for (size_t i = 0; i < scores.size(); ++i) {
        SCOPED_TRACE(i ? "saved again" : "saved");
        QStringList ours;
        for (int bar = 1; measure(scores[i].get(), bar); ++bar) {
            Cv::Measure* m = measure(scores[i].get(), bar);
            const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
            for (Cv::Segment* seg = m->first(cr); seg; seg = seg->next(cr)) {
                for (Cv::Element* e : seg->annotations()) {
                    if (e->type() != Cv::ElementType::FRET_DIAGRAM) {
                        continue;
                    }
                    const Cv::FretDiagram* fd = static_cast<Cv::FretDiagram*>(e);
                    std::vector<int> frets;
                    for (int s = 0; s < fd->strings(); ++s) {
                        const int dot = fd->dot(s).front().fret;
                        frets.push_back(dot > 0 ? dot + fd->fretOffset()
                                        : fd->marker(s).mtype == Cv::FretMarkerType::CIRCLE ? 0 : -1);
                    }
                    ours << chord(bar, (seg->tick() - m->tick()).ticks(),
                                  fd->harmony() ? fd->harmony()->harmonyName() : QString(), fd->fretOffset() + 1,
                                  frets);
                }
            }
        }
        EXPECT_EQ(ours.join('\n').toStdString(), theirs.join('\n').toStdString());
    }
}

// A capo at the second fret: the notes sound two semitones above their
// string and fret, also from the score file written from the file, whose
// tablature keeps the frets and which shows the capo at its start.
TEST_F(ConverterGp, CapoSoundsAboveTheFrets)
{
    const auto scores = savedAndSavedAgain(cases("capo2.gp"));
    ASSERT_EQ(scores.size(), 2u);
    for (const auto& s : scores) {
        std::vector<std::pair<int, int>> places;
        std::vector<int> pitches;
        for (const Beat& b : beats(s.get(), 1, 0)) {
            places.insert(places.end(), b.places.begin(), b.places.end());
            pitches.insert(pitches.end(), b.pitches.begin(), b.pitches.end());
        }
        ASSERT_GE(places.size(), 4u);
        // the file's strings counted from the lowest: 1, 1, 1, 1 of six
        const std::vector<std::pair<int, int>> firstPlaces(places.begin(), places.begin() + 4);
        EXPECT_EQ(firstPlaces, (std::vector<std::pair<int, int>> { { 4, 9 }, { 4, 3 }, { 4, 3 }, { 4, 18 } }));
        EXPECT_EQ(std::vector<int>(pitches.begin(), pitches.begin() + 4), (std::vector<int> { 54, 48, 48, 63 }));
    }
    // (tick, pitch) of the first four notes struck
    for (const QString& in : { cases("capo2.gp"), home.path("capo2-again.cvcx") }) {
        SCOPED_TRACE(in.toStdString());
        QString err;
        ASSERT_TRUE(convert(in, "capo.mid", &err)) << qPrintable(err);
        std::multiset<std::pair<int, int>> struck;
        for (const auto& [channel, tick, pitch, on] : CvTest::midiPeerNotes(home.path("capo.mid"))) {
            if (on) {
                struck.insert({ tick, pitch });
            }
        }
        std::vector<int> first;
        for (auto i = struck.begin(); i != struck.end() && first.size() < 4; ++i) {
            first.push_back(i->second);
        }
        EXPECT_EQ(first, (std::vector<int> { 56, 50, 50, 65 }));
        ASSERT_TRUE(convert(in, "capo.musicxml", &err)) << qPrintable(err);
        QFile xml(home.path("capo.musicxml"));
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        EXPECT_TRUE(xml.readAll().contains("Capo. fret 2"));
    }
}

// A capo at the third fret of files of versions 3, 5 and 7 (whose MIDI
// numbers hold the capo) and at the second of a version 7 file (whose MIDI
// numbers do not): the tablature of the score file written from each, and of
// that file written again, shows the strings and frets alphaTab reads, and
// the MIDI written from them plays the notes alphaTab plays, the capo
// sounding once.
TEST_F(ConverterGp, CapoSoundsOnceOverTheFilesFrets)
{
    for (const char* file : { "capo3_notes.gp", "capo3_notes.gp3", "capo3_notes.gp5", "capo2.gp" }) {
        SCOPED_TRACE(file);
        QString skip;
        const QJsonObject peer = alphaTabReading(cases(file), &skip);
        if (peer.isEmpty()) {
            GTEST_SKIP() << qPrintable(skip);
        }
        // (bar from 0, string from the highest, fret) of each note; (onset, pitch) of each struck
        std::multiset<std::tuple<int, int, int>> theirPlaces;
        for (const QJsonValue t : peer.value("tracks").toArray()) {
            for (const QJsonValue st : t.toObject().value("staves").toArray()) {
                for (const QJsonValue n : st.toObject().value("fretted").toArray()) {
                    const QJsonArray a = n.toArray();
                    theirPlaces.insert({ a.at(0).toInt(), a.at(3).toInt(), a.at(4).toInt() });
                }
            }
        }
        // alphaTab's ticks are of 960 to the quarter, ours of 480
        std::multiset<std::pair<int, int>> theirNotes;
        for (const QJsonValue p : peer.value("played").toArray()) {
            theirNotes.insert({ p.toArray().at(2).toInt() / 2, p.toArray().at(1).toInt() });
        }
        ASSERT_GE(theirPlaces.size(), 28u);
        ASSERT_EQ(theirNotes.size(), theirPlaces.size());

        const auto scores = savedAndSavedAgain(cases(file));
        ASSERT_EQ(scores.size(), 2u);
        for (size_t i = 0; i < scores.size(); ++i) {
            SCOPED_TRACE(i ? "saved again" : "saved");
            // the notes of the part scores' tablature staves
            std::multiset<std::tuple<int, int, int>> places;
            int tabs = 0;
            for (Cv::Excerpt* ex : scores[i]->excerpts()) {
                Cv::Score* part = ex->partScore();
                for (int staff = 0; staff < part->nstaves(); ++staff) {
                    if (!part->staff(staff)->isTabStaff(Cv::Fraction(0, 1))) {
                        continue;
                    }
                    ++tabs;
                    for (int bar = 1; measure(part, bar); ++bar) {
                        for (const Beat& b : beats(part, bar, staff * Cv::VOICES)) {
                            for (const auto& place : b.places) {
                                places.insert({ bar - 1, place.first, place.second });
                            }
                        }
                    }
                }
            }
            EXPECT_EQ(tabs, 1);
            // the frets of the first bar
            auto firstFrets = [](const std::multiset<std::tuple<int, int, int>>& l) {
                std::vector<int> frets;
                for (const auto& [bar, string, fret] : l) {
                    if (bar == 0) {
                        frets.push_back(fret);
                    }
                }
                return ::testing::PrintToString(frets);
            };
            EXPECT_TRUE(places == theirPlaces) << "ours " << firstFrets(places) << ", alphaTab's "
                                               << firstFrets(theirPlaces);
        }
        for (const QString& in : { cases(file), home.path(QFileInfo(file).completeBaseName() + "-again.cvcx") }) {
            SCOPED_TRACE(in.toStdString());
            QString err;
            ASSERT_TRUE(convert(in, "capo.mid", &err)) << qPrintable(err);
            std::multiset<std::pair<int, int>> notes;
            std::vector<int> first;
            for (const auto& [channel, tick, pitch, on] : CvTest::midiPeerNotes(home.path("capo.mid"))) {
                if (on) {
                    notes.insert({ tick, pitch });
                }
            }
            for (auto n = notes.begin(); n != notes.end() && first.size() < 4; ++n) {
                first.push_back(n->second);
            }
            EXPECT_TRUE(notes == theirNotes) << "first played: " << ::testing::PrintToString(first);
        }
    }
}

// The notes of one song whose version 7 files give them only by string and
// fret (the second staff of a two-staff track in a tuning of its own) or
// only by their concert pitch (the guitar under a capo at fret 2): every
// staff of the score file written from each file, and of that file written
// again, holds the notes alphaTab reads from the first file, on the strings
// and frets it reads (those of a staff of the two-staff track, which no
// tablature frets, too), and the MIDI written from them plays what alphaTab
// plays; nothing is left out.
TEST_F(ConverterGp, NotesSoundAsTheFileGivesThem)
{
    QString skip;
    const QJsonObject peer = alphaTabReading(cases("two-staves-frets-only.gp"), &skip);
    if (peer.isEmpty()) {
        GTEST_SKIP() << qPrintable(skip);
    }
    // the pitches of each staff, and (onset, pitch) of each note played; alphaTab's ticks are of 960 to the quarter
    std::vector<std::vector<int>> theirStaves;
    // and the (string from the highest, fret) of each note of each staff
    std::vector<std::vector<std::pair<int, int>>> theirPlaces;
    for (const QJsonValue t : peer.value("tracks").toArray()) {
        for (const QJsonValue st : t.toObject().value("staves").toArray()) {
            std::vector<int> l;
            std::vector<std::pair<int, int>> places;
            for (const QJsonValue n : st.toObject().value("fretted").toArray()) {
                l.push_back(n.toArray().at(2).toInt());
                places.emplace_back(n.toArray().at(3).toInt(), n.toArray().at(4).toInt());
            }
            theirStaves.push_back(l);
            theirPlaces.push_back(places);
        }
    }
    std::multiset<std::pair<int, int>> theirNotes;
    for (const QJsonValue p : peer.value("played").toArray()) {
        theirNotes.insert({ p.toArray().at(2).toInt() / 2, p.toArray().at(1).toInt() });
    }
    // the second guitar's staves in seven and six strings
    ASSERT_EQ(theirStaves.size(), 4u);
    EXPECT_EQ(theirStaves[2], (std::vector<int> { 44, 43, 42, 41 }));

    for (const char* file : { "two-staves-frets-only.gp", "concert-pitch-only.gp" }) {
        SCOPED_TRACE(file);
        const auto scores = savedAndSavedAgain(cases(file));
        ASSERT_EQ(scores.size(), 2u);
        for (const auto& s : scores) {
            ASSERT_EQ(s->nstaves(), 4);
            std::vector<std::vector<int>> staves;
            std::vector<std::vector<std::pair<int, int>>> places;
            for (int staff = 0; staff < s->nstaves(); ++staff) {
                std::vector<int> l;
                std::vector<std::pair<int, int>> p;
                for (int bar = 1; measure(s.get(), bar); ++bar) {
                    for (const Beat& b : beats(s.get(), bar, staff * Cv::VOICES)) {
                        l.insert(l.end(), b.pitches.begin(), b.pitches.end());
                        p.insert(p.end(), b.places.begin(), b.places.end());
                    }
                }
                staves.push_back(l);
                places.push_back(p);
            }
            // the capo sounds over the first guitar's notes
            for (int& p : staves[0]) {
                p += 2;
            }
            EXPECT_EQ(staves, theirStaves);
            EXPECT_EQ(places, theirPlaces);
        }
        QString err;
        ASSERT_TRUE(convert(cases(file), "notes.mid", &err)) << qPrintable(err);
        EXPECT_FALSE(err.contains("no pitch")) << qPrintable(err);
        std::multiset<std::pair<int, int>> notes;
        for (const auto& [channel, tick, pitch, on] : CvTest::midiPeerNotes(home.path("notes.mid"))) {
            if (on) {
                notes.insert({ tick, pitch });
            }
        }
        EXPECT_TRUE(notes == theirNotes) << ::testing::PrintToString(notes);
    }
}

// Chords given by their concert pitch alone on the two staves of one track
// (seven strings from B on the first, six from E on the second): in the
// score file written from the file, and in that file written again, each
// note is on a string and fret of its staff, from the highest note down on
// the free string of the lowest fret, never two on one string.
TEST_F(ConverterGp, ChordsByPitchOnTwoStavesTakeAStringEach)
{
    using CvTest::GpifDoc;
    auto staff = [](const QString& pitches) {
        return "<Staff><Properties><Property name=\"Tuning\"><Pitches>" + pitches
               + "</Pitches></Property></Properties></Staff>";
    };
    // a note by its step and octave as the file counts them (B4 is MIDI 59)
    auto pitched = [](int id, const QString& step, int octave) {
        return GpifDoc::note(id, QString("<Property name=\"ConcertPitch\"><Pitch><Step>%1</Step><Accidental>"
                                         "</Accidental><Octave>%2</Octave></Pitch></Property>")
                                     .arg(step)
                                     .arg(octave));
    };
    GpifDoc d;
    d.tracks << "<Track id=\"0\"><Name>Seven</Name><Instrument ref=\"e-gtr7\"/><MidiConnection><PrimaryChannel>0"
                "</PrimaryChannel></MidiConnection><Staves>"
                    + staff("35 40 45 50 55 59 64") + staff("40 45 50 55 59 64") + "</Staves></Track>";
    d.masterBars << GpifDoc::masterBar("0 1");
    d.rhythms << GpifDoc::rhythm(0, "Whole");
    // E and the C below it on the first staff; B, C and E on the second
    d.bars << GpifDoc::bar(0, "0 -1 -1 -1") << GpifDoc::bar(1, "1 -1 -1 -1");
    d.voices << GpifDoc::voice(0, "0") << GpifDoc::voice(1, "1");
    d.beats << GpifDoc::beat(0, 0, "0 1") << GpifDoc::beat(1, 0, "2 3 4");
    d.notes << pitched(0, "C", 3) << pitched(1, "E", 3) << pitched(2, "B", 4) << pitched(3, "C", 5)
            << pitched(4, "E", 5);
    const QString in = home.path("pitches.gp");
    ASSERT_TRUE(CvTest::writeBytes(in, d.gp()));
    const auto scores = savedAndSavedAgain(in);
    ASSERT_EQ(scores.size(), 2u);
    for (size_t i = 0; i < scores.size(); ++i) {
        SCOPED_TRACE(i ? "saved again" : "saved");
        ASSERT_EQ(scores[i]->nstaves(), 2);
        // (string from the highest of the part's seven, fret) of each note, lowest first
        const std::vector<std::pair<int, int>> first { { 6, 1 }, { 5, 0 } };
        const std::vector<std::pair<int, int>> second { { 2, 4 }, { 1, 1 }, { 0, 0 } };
        const std::vector<Beat> a = beats(scores[i].get(), 1, 0);
        const std::vector<Beat> b = beats(scores[i].get(), 1, Cv::VOICES);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(a[0].pitches, (std::vector<int> { 36, 40 }));
        EXPECT_EQ(b[0].pitches, (std::vector<int> { 59, 60, 64 }));
        EXPECT_EQ(a[0].places, first);
        EXPECT_EQ(b[0].places, second);
    }
}

// Chord symbols of a staff under a capo sound with it, as its notes do: the
// MIDI written from a version 5 song with a capo at fret 3, and from the
// score file written from it, plays every note and every chord symbol's
// note three semitones above the same song without the capo.
TEST_F(ConverterGp, ChordSymbolsSoundUnderTheCapo)
{
    // (channel, tick, pitch) of the notes struck
    auto struck = [&](const QString& in) {
        std::multiset<std::tuple<int, int, int>> l;
        QString err;
        EXPECT_TRUE(convert(in, "chords.mid", &err)) << qPrintable(err);
        for (const auto& [channel, tick, pitch, on] : CvTest::midiPeerNotes(home.path("chords.mid"))) {
            if (on) {
                l.insert({ channel, tick, pitch });
            }
        }
        return l;
    };
    std::multiset<std::tuple<int, int, int>> raised;
    std::set<int> channels;
    for (const auto& [channel, tick, pitch] : struck(corpus("guitarpro5/chords.gp5"))) {
        raised.insert({ channel, tick, pitch + 3 });
        channels.insert(channel);
    }
    // the notes' channel and the chord symbols'
    ASSERT_EQ(channels.size(), 2u);
    const auto scores = savedAndSavedAgain(cases("chords-capo3.gp5"));
    ASSERT_EQ(scores.size(), 2u);
    for (const QString& in : { cases("chords-capo3.gp5"), home.path("chords-capo3-again.cvcx") }) {
        SCOPED_TRACE(in.toStdString());
        EXPECT_TRUE(struck(in) == raised);
    }
}

// Only the track the file puts on the drum channel is percussion: every
// track of a version 5 song, a keyboard on program 0 among them, writes
// unpitched notes in MusicXML exactly where alphaTab reads a drum track.
TEST_F(ConverterGp, OnlyDrumTracksArePercussion)
{
    const QString file = corpus("guitarpro5/nightwish.gp5");
    QString skip;
    const QJsonObject peer = alphaTabReading(file, &skip);
    if (peer.isEmpty()) {
        GTEST_SKIP() << qPrintable(skip);
    }
    QStringList theirs;
    for (const QJsonValue t : peer.value("tracks").toArray()) {
        theirs << QString("%1 %2").arg(t.toObject().value("name").toString())
                      .arg(t.toObject().value("percussion").toBool() ? "drums" : "pitched");
    }
    QString err;
    ASSERT_TRUE(convert(file, "nightwish.musicxml", &err)) << qPrintable(err);
    QFile f(home.path("nightwish.musicxml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    // the part names in order, then each part's notes
    QStringList names;
    for (int at = xml.indexOf("<part-name>"); at >= 0; at = xml.indexOf("<part-name>", at + 1)) {
        const int from = at + int(strlen("<part-name>"));
        names << xml.mid(from, xml.indexOf("</part-name>", from) - from);
    }
    QStringList ours;
    int from = xml.indexOf("<part id=");
    for (const QString& name : names) {
        const int next = xml.indexOf("<part id=", from + 1);
        const QString part = xml.mid(from, next < 0 ? -1 : next - from);
        const int unpitched = part.count("<unpitched>");
        const int pitched = part.count("<pitch>");
        EXPECT_TRUE(!unpitched || !pitched) << qPrintable(name);
        EXPECT_EQ(part.contains("<sign>percussion</sign>"), unpitched > 0) << qPrintable(name);
        ours << QString("%1 %2").arg(name, unpitched ? "drums" : "pitched");
        from = next;
    }
    EXPECT_EQ(ours.join(", "), theirs.join(", "));
    EXPECT_EQ(theirs.count("Tuomas pitched"), 1);
}

// The drums of the version 6 file of a song sound as those of its version 7
// file, stroke for stroke: its snare, toms, crashes and ride bell as well.
// The version 7 file has a tambourine the version 6 file holds no note of,
// and names the floor tom of some strokes the high one (twice both at once).
TEST_F(ConverterGp, Version6DrumsSoundAsTheSongsVersion7Drums)
{
    // (tick, pitch) of the strokes
    auto drums = [&](const QString& in) {
        std::set<std::pair<int, int>> struck;
        const QString out = QFileInfo(in).fileName() + ".mid";
        QString err;
        EXPECT_TRUE(convert(in, out, &err)) << qPrintable(err);
        for (const auto& [channel, tick, pitch, on] : CvTest::midiPeerNotes(home.path(out))) {
            if (on && channel == 9 && pitch != 54) {
                struck.insert({ tick, pitch == 43 ? 41 : pitch });
            }
        }
        return struck;
    };
    const auto v6 = drums(corpus("visual/full-song.gpx"));
    const auto v7 = drums(corpus("visual/full-song.gp"));
    EXPECT_GT(v6.size(), 900u);
    std::map<int, int> only6;
    std::map<int, int> only7;
    for (const auto& n : v6) {
        only6[n.second] += int(!v7.count(n));
    }
    for (const auto& n : v7) {
        only7[n.second] += int(!v6.count(n));
    }
    for (const auto& p : only6) {
        EXPECT_EQ(p.second, 0) << "pitch " << p.first << " only in the version 6 file";
    }
    for (const auto& p : only7) {
        EXPECT_EQ(p.second, 0) << "pitch " << p.first << " only in the version 7 file";
    }
}

// The lists of a score document are found by name: an element that alphaTab
// writes between the master bars and the bars (its assets) loses no note.
TEST_F(ConverterGp, ListsOfTheDocumentAreFoundByName)
{
    const QByteArray plain = CvTest::GpifDoc::fourQuarters({ "0", "0" }).xml();
    QByteArray apart = plain;
    apart.replace("</MasterBars>", "</MasterBars><Assets><Asset id=\"0\"/></Assets>");
    apart.replace("</Voices>", "</Voices><!-- beats -->");
    ASSERT_NE(apart, plain);
    std::vector<std::vector<int>> pitches;
    for (const QByteArray& xml : { plain, apart }) {
        const QString in = home.path(QString("doc%1.gp").arg(pitches.size()));
        ASSERT_TRUE(CvTest::writeBytes(in, CvTest::GpifDoc::zip({ { "Content/score.gpif", xml } })));
        const auto scores = savedAndSavedAgain(in);
        ASSERT_EQ(scores.size(), 2u);
        std::vector<int> p;
        for (int bar = 1; bar <= 2; ++bar) {
            for (const Beat& b : beats(scores.back().get(), bar, 0)) {
                p.insert(p.end(), b.pitches.begin(), b.pitches.end());
            }
        }
        pitches.push_back(p);
    }
    EXPECT_EQ(pitches.front().size(), 8u);
    EXPECT_EQ(pitches.front(), pitches.back());
}

// A track on a MIDI channel that no port has (16) opens, with a warning, and
// plays its notes on a channel the program gives it, as the same track on
// channel 15 plays them there.
TEST_F(ConverterGp, ChannelNoPortHasGetsAFreeOne)
{
    // (tick, pitch) of the struck notes, by channel
    auto played = [&](const QString& in, QString* err) {
        std::map<int, std::multiset<std::pair<int, int>>> notes;
        const QString out = QFileInfo(in).completeBaseName() + ".mid";
        EXPECT_TRUE(convert(in, out, err)) << qPrintable(*err);
        for (const auto& [channel, tick, pitch, struck] : CvTest::midiPeerNotes(home.path(out))) {
            if (struck) {
                notes[channel].insert({ tick, pitch });
            }
        }
        return notes;
    };
    QString err15;
    QString err16;
    const auto on15 = played(cases("chan15.gp"), &err15);
    const auto on16 = played(cases("chan16.gp"), &err16);
    ASSERT_EQ(on15.size(), 1u);
    EXPECT_EQ(on15.begin()->first, 15);
    ASSERT_FALSE(on15.begin()->second.empty());
    ASSERT_EQ(on16.size(), 1u);
    EXPECT_NE(on16.begin()->first, 9) << "a drum channel";
    EXPECT_EQ(on16.begin()->second, on15.begin()->second);
    EXPECT_FALSE(err15.contains("MIDI channel")) << qPrintable(err15);
    EXPECT_TRUE(err16.contains("track \"Track 1\": MIDI channel 16 does not exist, the track gets a free one"))
        << qPrintable(err16);
    EXPECT_EQ(savedAndSavedAgain(cases("chan16.gp")).size(), 2u);
}

// A conversion that prints no part gives back the parts' page details as it
// lays them out; the score file it writes is the one written beside printed
// parts, byte for byte, with slurs, hammer-ons, accents and clef changes in
// the parts.
TEST_F(ConverterGp, ScoreFileWithoutPrintedPartsIsTheOneBesideThem)
{
    for (const QString& in : { corpus("guitarpro5/hammer.gp5"), corpus("guitarpro7/ottavia.gp"),
                               corpus("guitarpro7/accentuations.gp"), corpus("visual/notation-legend.gp") }) {
        const QString job = QString("[{\"in\": \"%1\", \"out\": [\"%2\"]},"
                                    " {\"in\": \"%1\", \"out\": [\"%3\", [\"%4\", \".pdf\"]]}]")
                                .arg(in, home.path("alone.cvcx"), home.path("beside.cvcx"), home.path("parts/"));
        ASSERT_TRUE(CvTest::writeText(home.path("job.json"), job));
        const AppResult r = home.run({ "-j", home.path("job.json") }, 120000);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(in) << ": " << qPrintable(r.err);
        QFile alone(home.path("alone.cvcx"));
        QFile beside(home.path("beside.cvcx"));
        ASSERT_TRUE(alone.open(QIODevice::ReadOnly) && beside.open(QIODevice::ReadOnly)) << qPrintable(in);
        const QByteArray written = alone.readAll();
        EXPECT_GT(written.count("<Score>"), 1) << qPrintable(in) << ": no part scores";
        EXPECT_TRUE(written == beside.readAll()) << qPrintable(in);
        std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
        ASSERT_EQ(s->loadCvc(home.path("alone.cvcx"), false), Cv::ScoreFileError::NoError) << qPrintable(in);
        const QStringList pdfs = QDir(home.path("parts")).entryList({ "*.pdf" }, QDir::Files);
        EXPECT_EQ(pdfs.size(), s->excerpts().size()) << qPrintable(in);
        QDir(home.path("parts")).removeRecursively();
    }
}

// Slides print as lines without a text: in the score's pages and the parts',
// and in the pages of the score file written from the file, which keeps
// every slide.
TEST_F(ConverterGp, SlidesPrintNoText)
{
    for (const QString& in : { corpus("guitarpro3/slides.gp3"), corpus("guitarpro5/slides.gp5"),
                               corpus("guitarpro7/slides.gp"), corpus("guitarpro4/fade-to-black.gp4") }) {
        const QString job = QString("[{\"in\": \"%1\", \"out\": [\"%2\", \"%3\", [\"%4\", \".pdf\"]]},"
                                    " {\"in\": \"%2\", \"out\": [\"%5\"]}]")
                                .arg(in, home.path("song.cvcx"), home.path("song.pdf"), home.path("parts/"),
                                     home.path("again.pdf"));
        ASSERT_TRUE(CvTest::writeText(home.path("job.json"), job));
        const AppResult r = home.run({ "-j", home.path("job.json") }, 120000);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(in) << ": " << qPrintable(r.err);
        QStringList pdfs { home.path("song.pdf"), home.path("again.pdf") };
        for (const QString& f : QDir(home.path("parts")).entryList({ "*.pdf" }, QDir::Files)) {
            pdfs << home.path("parts/" + f);
        }
        EXPECT_GT(pdfs.size(), 2) << qPrintable(in) << ": no part printed";
        for (const QString& pdf : pdfs) {
            const QString text = CvTest::toolOutput("pdftotext", { pdf, "-" });
            EXPECT_FALSE(text.isEmpty()) << qPrintable(pdf);
            EXPECT_EQ(text.count("gliss"), 0) << qPrintable(in) << ": " << qPrintable(QFileInfo(pdf).fileName());
        }
        std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
        ASSERT_EQ(s->loadCvc(home.path("song.cvcx"), false), Cv::ScoreFileError::NoError) << qPrintable(in);
        int slides = 0;
        const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
        for (Cv::Segment* seg = s->firstSegment(cr); seg; seg = seg->next1(cr)) {
            for (Cv::Element* e : seg->elist()) {
                if (e && e->type() == Cv::ElementType::CHORD) {
                    for (const Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
                        slides += std::count_if(n->spannerFor().begin(), n->spannerFor().end(), [](const Cv::Spanner* sp) {
                            return sp->type() == Cv::ElementType::GLISSANDO;
                        });
                    }
                }
            }
        }
        EXPECT_GT(slides, 0) << qPrintable(in) << ": the score file lost its slides";
        QDir(home.path("parts")).removeRecursively();
    }
}

// Each slide from a note to the next runs, in the score file written from
// the file and opened again, from the note alphaTab reads it from to the
// note it reads as its target: the next note on the string, also where that
// note slides on itself (notation-legend.gp bar 51: 7 to 8 and 8 to 7, not
// one line from 7 through the 8 to 7; canon-audio-track.gp bars 212-213: 10
// to 8 and 8 to 7).
TEST_F(ConverterGp, SlidesEndOnTheNextNoteOfTheirString)
{
    for (const char* name : { "visual/notation-legend.gp", "guitarpro8/canon-audio-track.gp", "guitarpro7/slides.gp" }) {
        SCOPED_TRACE(name);
        QString skip;
        const QJsonObject peer = alphaTabReading(corpus(name), &skip);
        if (peer.isEmpty()) {
            GTEST_SKIP() << qPrintable(skip);
        }
        // (track, bar, onset in ticks of 480 to the quarter, string, fret) of
        // the note a slide leaves, and (bar, onset, fret) of the one it reaches
        using Slide = std::tuple<int, int, int, int, int, int, int, int>;
        std::multiset<Slide> expected;
        const QJsonArray tracks = peer.value("tracks").toArray();
        for (int t = 0; t < tracks.size(); ++t) {
            for (const QJsonValue staff : tracks.at(t).toObject().value("staves").toArray()) {
                for (const QJsonValue v : staff.toObject().value("slides").toArray()) {
                    const QJsonArray a = v.toArray();
                    expected.insert({ t, a.at(0).toInt(), a.at(1).toInt() / 2, a.at(2).toInt(), a.at(3).toInt(),
                                      a.at(4).toInt(), a.at(5).toInt() / 2, a.at(6).toInt() });
                }
            }
        }
        ASSERT_GE(expected.size(), 3u);

        for (const auto& score : savedAndSavedAgain(corpus(name))) {
            std::map<const Cv::Measure*, int> bars;
            int bar = 0;
            for (Cv::Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
                bars[m] = bar++;
            }
            std::multiset<Slide> found;
            const Cv::SegmentType cr = Cv::SegmentType::ChordRest;
            for (Cv::Segment* seg = score->firstSegment(cr); seg; seg = seg->next1(cr)) {
                for (Cv::Element* e : seg->elist()) {
                    if (!e || e->type() != Cv::ElementType::CHORD) {
                        continue;
                    }
                    const Cv::Chord* c = static_cast<Cv::Chord*>(e);
                    const int track = score->parts().indexOf(c->part());
                    for (const Cv::Note* n : c->notes()) {
                        for (const Cv::Spanner* sp : n->spannerFor()) {
                            const Cv::Element* end = sp->endElement();
                            if (sp->type() != Cv::ElementType::GLISSANDO || !end || end->type() != Cv::ElementType::NOTE) {
                                continue;
                            }
                            const Cv::Note* to = static_cast<const Cv::Note*>(end);
                            const Cv::Chord* tc = to->chord();
                            if (tc->isGrace()) {
                                continue;
                            }
                            found.insert({ track, bars[c->measure()], (c->tick() - c->measure()->tick()).ticks(),
                                           n->string(), n->fret(), bars[tc->measure()],
                                           (tc->tick() - tc->measure()->tick()).ticks(), to->fret() });
                        }
                    }
                }
            }
            EXPECT_EQ(found, expected);
        }
    }
}

}  // namespace tst_convertergp
