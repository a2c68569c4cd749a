// The Guitar Pro files of other programs that once lost, doubled or moved
// notes, read in place: every note of an overfull bar kept through a save,
// grace notes once, one note per harmonic, every bar of a repeat with
// alternate endings played, a pickup in time and the bar directions as
// markers and jumps that playback follows. With small documents of our own:
// a track of two staves, tempo units and changes inside a bar, and a note
// on a string the instrument lacks. Ties run through the beats between a
// tied note and the note it continues.

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QXmlStreamReader>

#include "notes/chord.h"
#include "model/excerpt.h"
#include "exportmusicxml.h"
#include "instruments/instrument.h"
#include "gpiffixture.h"
#include "text/jump.h"
#include "text/marker.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "midi/eventmap.h"
#include "notes/note.h"
#include "model/part.h"
#include "playback/repeatlist.h"
#include "playback/synthesizerstate.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "instruments/stringdata.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/tie.h"

using namespace Cv;
using namespace CvTest;

namespace tst_gpsharedfiles {

QString shared(const QString& name)
{
    return QString(GUITARPRO_CORPUS_DIR) + "/" + name;
}

// Notes and grace notes of every track, in score order.
struct Counts {
    int notes = 0;
    int graces = 0;
};

Counts counts(Score* s)
{
    Counts c;
    for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < s->ntracks(); ++track) {
            Element* e = seg->element(track);
            if (e && e->type() == ElementType::CHORD) {
                Chord* chord = static_cast<Chord*>(e);
                c.notes += int(chord->notes().size());
                for (Chord* g : chord->graceNotes()) {
                    c.graces += int(g->notes().size());
                }
            }
        }
    }
    return c;
}

// The note-ons playback sounds: (pitch, onset in ticks, measure number from 1).
std::multiset<std::tuple<int, int, int>> played(MasterScore* s)
{
    s->rebuildMidiMapping();
    EventMap events;
    s->renderMidi(&events, false, true, SynthesizerState::defaultState());
    std::multiset<std::tuple<int, int, int>> l;
    for (const auto& i : events) {
        const NPlayEvent& e = i.second;
        if (e.type() == ME_NOTEON && e.velo() > 0 && e.note()) {
            l.emplace(e.pitch(), i.first, e.note()->chord()->measure()->no() + 1);
        }
    }
    return l;
}

// A note on a string: the string counted from the lowest, the fret, the pitch.
using Fretted = std::tuple<int, int, int>;

// The fretted notes of staves of part in score order (grace notes before
// their chord, a chord's notes from the lowest); pitch -1 when withPitch is
// false.
std::vector<Fretted> frettedNotes(Score* s, const Part* part, const QList<Staff*>& staves, bool withPitch = true)
{
    std::vector<Fretted> l;
    const int strings = part->instrument()->stringData()->strings();
    auto add = [&](Chord* c) {
        for (Note* n : c->notes()) {
            l.emplace_back(n->string() < 0 ? -1 : strings - 1 - n->string(), n->fret(), withPitch ? n->pitch() : -1);
        }
    };
    for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (const Staff* st : staves) {
            for (int track = st->idx() * VOICES; track < (st->idx() + 1) * VOICES; ++track) {
                Element* e = seg->element(track);
                if (e && e->type() == ElementType::CHORD) {
                    for (Chord* g : static_cast<Chord*>(e)->graceNotes()) {
                        add(g);
                    }
                    add(static_cast<Chord*>(e));
                }
            }
        }
    }
    return l;
}

// A note in a bar: the bar counted from 0, the string counted from the
// lowest, the fret and the pitch it sounds.
using BarFretted = std::tuple<int, int, int, int>;

// The notes of staves of part, grace notes too.
std::vector<BarFretted> barFrettedNotes(Score* s, const Part* part, const QList<Staff*>& staves)
{
    std::vector<BarFretted> l;
    const int strings = part->instrument()->stringData()->strings();
    std::map<const Measure*, int> bars;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        bars.emplace(m, int(bars.size()));
    }
    for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        const int bar = bars.at(seg->measure());
        for (const Staff* st : staves) {
            for (int track = st->idx() * VOICES; track < (st->idx() + 1) * VOICES; ++track) {
                Element* e = seg->element(track);
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                std::vector<Chord*> chords = static_cast<Chord*>(e)->graceNotes();
                chords.push_back(static_cast<Chord*>(e));
                for (const Chord* c : chords) {
                    for (const Note* n : c->notes()) {
                        l.emplace_back(bar, n->string() < 0 ? -1 : strings - 1 - n->string(), n->fret(), n->ppitch());
                    }
                }
            }
        }
    }
    return l;
}

QString onlyIn(const std::multiset<BarFretted>& a, const std::multiset<BarFretted>& b)
{
    auto list = [](const std::multiset<BarFretted>& x, const std::multiset<BarFretted>& y) {
        std::vector<BarFretted> d;
        std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(d));
        QStringList l;
        for (size_t i = 0; i < d.size() && i < 8; ++i) {
            l << QString("bar %1: %2/%3%4").arg(std::get<0>(d[i]) + 1).arg(std::get<1>(d[i])).arg(std::get<2>(d[i]))
                     .arg(std::get<3>(d[i]) < 0 ? QString() : QString(" pitch %1").arg(std::get<3>(d[i])));
        }
        return QString("%1 (%2)").arg(l.join(", ")).arg(d.size());
    };
    return "ours only " + list(a, b) + "; the file's only " + list(b, a);
}

class GpSharedFiles : public GpifFixture
{
protected:
    MasterScore* open(const QString& name)
    {
        const ScoreFileError rv = import(shared(name));
        EXPECT_EQ(rv, ScoreFileError::NoError) << qPrintable(name) << ": " << qPrintable(Canzo::lastError);
        if (rv != ScoreFileError::NoError) {
            return nullptr;
        }
        score->connectTies(false);
        score->doLayout();
        return score.get();
    }
    // Opened as the loader opens it: the score and its part scores laid out.
    MasterScore* openAsLoaded(const QString& name)
    {
        if (!open(name)) {
            return nullptr;
        }
        for (Score* s : score->scoreList()) {
            s->doLayout();
        }
        return score.get();
    }
};

TEST_F(GpSharedFiles, OverfullBarsKeepEveryNoteThroughASave)
{
    const struct {
        const char* file;
        int notes;
    } files[] = {
        { "guitarpro7/notes.gp", 28 },
        { "guitarpro6/notes.gpx", 28 },
        { "guitarpro7/fingering.gp", 10 },
        { "guitarpro6/fingering.gpx", 10 },
        { "guitarpro5/notes.gp5", 28 },
        { "guitarpro4/notes.gp4", 28 },
        { "guitarpro3/notes.gp3", 28 },
        { "guitarpro5/fingering.gp5", 10 },
        { "guitarpro4/fingering.gp4", 10 },
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        MasterScore* s = open(f.file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(counts(s).notes, f.notes);
        // each sounds once, in a bar long enough to hold it
        const auto sounding = played(s);
        EXPECT_EQ(int(sounding.size()), f.notes);
        for (const auto& p : sounding) {
            EXPECT_LT(std::get<1>(p), s->lastMeasure()->endTick().ticks());
        }
        for (int track = 0; track < s->ntracks(); ++track) {
            for (Chord* c : chords(s, track)) {
                EXPECT_LE(c->tick() + c->actualTicks(), c->measure()->endTick())
                    << "chord at tick " << c->tick().ticks() << " of measure " << c->measure()->no() + 1;
            }
        }
        // a rest that filled the bar before it grew keeps its value, where it
        // stands, instead of a measure rest shown in the middle of the bar
        for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            for (Element* e : seg->elist()) {
                if (e && e->type() == ElementType::REST) {
                    const Rest* r = static_cast<const Rest*>(e);
                    EXPECT_TRUE(!r->isMeasureRest() || r->ticks() == r->measure()->ticks())
                        << "measure rest of " << qPrintable(r->ticks().toString()) << " at tick " << r->tick().ticks()
                        << " in a measure of " << qPrintable(r->measure()->ticks().toString());
                }
            }
        }
        std::unique_ptr<MasterScore> again = reread(s);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(counts(again.get()).notes, f.notes);
        EXPECT_EQ(again->lastMeasure()->endTick(), s->lastMeasure()->endTick());
    }
}

TEST_F(GpSharedFiles, GraceNotesOnceAndHarmonicsOneNoteEach)
{
    for (const char* file : { "guitarpro7/grace.gp", "guitarpro6/grace.gpx", "guitarpro5/grace.gp5" }) {
        SCOPED_TRACE(file);
        ASSERT_NE(open(file), nullptr);
        const Counts c = counts(score.get());
        EXPECT_EQ(c.notes, 2);
        EXPECT_EQ(c.graces, 2);
    }
    // every version: each of the five harmonics is the one note of its chord, with a diamond head
    for (const char* file : { "guitarpro7/harmonics.gp", "guitarpro6/harmonics.gpx", "guitarpro5/harmonics.gp5",
                              "guitarpro4/harmonics.gp4", "guitarpro3/harmonics.gp3" }) {
        SCOPED_TRACE(file);
        ASSERT_NE(open(file), nullptr);
        EXPECT_EQ(counts(score.get()).notes, 5);
        int diamonds = 0;
        for (Chord* c : chords(score.get(), 0)) {
            EXPECT_EQ(c->notes().size(), 1u) << "chord at tick " << c->tick().ticks();
            for (Note* n : c->notes()) {
                diamonds += n->headGroup() == NoteHead::Group::HEAD_DIAMOND;
            }
        }
        EXPECT_EQ(diamonds, 5);
    }
}

TEST_F(GpSharedFiles, AlternateEndingsPlayEveryBar)
{
    for (const char* file : { "guitarpro7/repeat-close-alternate-endings.gp",
                              "guitarpro6/repeat-close-alternate-endings.gpx",
                              "guitarpro5/repeat-close-alternate-endings.gp5" }) {
        SCOPED_TRACE(file);
        MasterScore* s = open(file);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->nmeasures(), 5);
        std::set<int> bars;
        for (const auto& p : played(s)) {
            bars.insert(std::get<2>(p));
        }
        EXPECT_EQ(bars, (std::set<int> { 1, 2, 3, 4, 5 }));
    }
}

TEST_F(GpSharedFiles, PickupBarPlaysInTime)
{
    MasterScore* s = open("guitarpro7/anacrusis.gp");
    ASSERT_NE(s, nullptr);
    Measure* first = s->firstMeasure();
    ASSERT_NE(first, nullptr);
    EXPECT_LT(first->ticks(), first->timesig());
    // alphaTab's onsets of the file's six notes, in ticks of 960 to the quarter
    std::vector<int> onsets;
    for (const auto& p : played(s)) {
        onsets.push_back(std::get<1>(p) * 960 / Canzo::division);
    }
    std::sort(onsets.begin(), onsets.end());
    EXPECT_EQ(onsets, (std::vector<int> { 0, 960, 1920, 2880, 3840, 4800 }));
}

TEST_F(GpSharedFiles, DirectionsBecomeMarkersAndJumpsThatPlaybackFollows)
{
    for (const char* file : { "guitarpro5/directions.gp5", "guitarpro8/directions.gp" }) {
        SCOPED_TRACE(file);
        MasterScore* s = open(file);
        ASSERT_NE(s, nullptr);
        std::set<QString> labels;
        std::vector<Jump*> jumps;
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            for (Element* e : m->el()) {
                if (e->type() == ElementType::MARKER) {
                    labels.insert(static_cast<Marker*>(e)->label());
                } else if (e->type() == ElementType::JUMP) {
                    jumps.push_back(static_cast<Jump*>(e));
                }
            }
        }
        EXPECT_TRUE(labels.count("segno"));
        EXPECT_TRUE(labels.count("codab"));
        ASSERT_FALSE(jumps.empty());
        // the first jump goes where a marker stands, or to the start
        const QString to = jumps.front()->jumpTo();
        EXPECT_TRUE(to == "start" || labels.count(to)) << qPrintable(to);
        // playback takes it: more than one run, longer than the bars
        RepeatList* runs = s->repeatList();
        runs->update(true);
        EXPECT_GT(runs->size(), 1u);
        EXPECT_GT(runs->ticks(), s->lastMeasure()->endTick().ticks());
    }
}

// A GP7 track with two staves: both kept, braced, each with its notes.
TEST_F(GpSharedFiles, TrackOfTwoStavesKeepsBoth)
{
    GpifDoc d;
    d.tracks << "<Track id=\"0\"><Name>Piano</Name><Instrument ref=\"pno\"/><Staves>"
                "<Staff><Properties/></Staff><Staff><Properties/></Staff></Staves></Track>";
    d.masterBars << GpifDoc::masterBar("0 1");
    d.bars << GpifDoc::bar(0, "0 -1 -1 -1") << GpifDoc::bar(1, "1 -1 -1 -1", "<Clef>F4</Clef>");
    d.voices << GpifDoc::voice(0, "0 1") << GpifDoc::voice(1, "2");
    const QString midi("<Property name=\"Midi\"><Number>%1</Number></Property>");
    d.beats << GpifDoc::beat(0, 0, "0") << GpifDoc::beat(1, 0, "1") << GpifDoc::beat(2, 1, "2 3");
    d.notes << GpifDoc::note(0, midi.arg(72)) << GpifDoc::note(1, midi.arg(74)) << GpifDoc::note(2, midi.arg(48))
            << GpifDoc::note(3, midi.arg(55));
    d.rhythms << GpifDoc::rhythm(0, "Half") << GpifDoc::rhythm(1, "Whole");
    MasterScore* s = gp(d);
    ASSERT_EQ(s->parts().size(), 1);
    ASSERT_EQ(s->nstaves(), 2);
    EXPECT_EQ(s->staff(0)->part(), s->staff(1)->part());
    ASSERT_FALSE(s->staff(0)->brackets().empty());
    std::vector<int> upper;
    for (Chord* c : chords(s, 0)) {
        upper.push_back(c->upNote()->pitch());
    }
    EXPECT_EQ(upper, (std::vector<int> { 72, 74 }));
    const std::vector<Chord*> lower = chords(s, VOICES);
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(lower.front()->notes().size(), 2u);
    std::unique_ptr<MasterScore> again = reread(s);
    ASSERT_EQ(again->nstaves(), 2);
    EXPECT_EQ(chords(again.get(), VOICES).size(), 1u);
}

// Tempo automations: the beat unit counts, and a change inside a bar comes
// at its place there.
TEST_F(GpSharedFiles, TempoUnitsAndChangesInsideABar)
{
    GpifDoc d = oneTrack({ "<Time>4/4</Time>", "<Time>4/4</Time>" });
    d.masterTrack = "<Automations>"
                    "<Automation><Type>Tempo</Type><Linear>false</Linear><Bar>0</Bar><Position>0</Position>"
                    "<Value>80 1</Value></Automation>"
                    "<Automation><Type>Tempo</Type><Linear>false</Linear><Bar>1</Bar><Position>0.5</Position>"
                    "<Value>60 3</Value></Automation>"
                    "<Automation><Type>Tempo</Type><Linear>false</Linear><Bar>1</Bar><Position>0</Position>"
                    "<Value>100 2</Value></Automation>"
                    "</Automations>";
    d.bars[0] = GpifDoc::bar(0, "0 -1 -1 -1");
    d.bars[1] = GpifDoc::bar(1, "1 -1 -1 -1");
    d.voices << GpifDoc::voice(0, "0 1 2 3") << GpifDoc::voice(1, "4 5 6 7");
    for (int i = 0; i < 8; ++i) {
        d.beats << GpifDoc::beat(i, 0, QString::number(i));
        d.notes << GpifDoc::fretNote(i, 2, i);
    }
    d.rhythms << GpifDoc::rhythm(0, "Quarter");
    MasterScore* s = gp(d);
    const int bar = 4 * Canzo::division;
    // 80 eighths, 100 quarters, then 60 dotted quarters, in quarters per second
    EXPECT_NEAR(s->tempomap()->tempo(0), 40.0 / 60.0, 1e-9);
    EXPECT_NEAR(s->tempomap()->tempo(bar), 100.0 / 60.0, 1e-9);
    EXPECT_NEAR(s->tempomap()->tempo(bar + Canzo::division), 100.0 / 60.0, 1e-9);
    EXPECT_NEAR(s->tempomap()->tempo(bar + 2 * Canzo::division), 90.0 / 60.0, 1e-9);
    std::unique_ptr<MasterScore> again = reread(s);
    EXPECT_NEAR(again->tempomap()->tempo(0), 40.0 / 60.0, 1e-9);
    EXPECT_NEAR(again->tempomap()->tempo(bar + 2 * Canzo::division), 90.0 / 60.0, 1e-9);
}

// A note on a string the guitar lacks is dropped with a warning; the rest of
// the file opens.
TEST_F(GpSharedFiles, NoteOnAMissingStringIsDroppedAlone)
{
    GpifDoc d = oneTrack({ "<Time>4/4</Time>" });
    d.bars[0] = GpifDoc::bar(0, "0 -1 -1 -1");
    d.voices << GpifDoc::voice(0, "0 1");
    d.beats << GpifDoc::beat(0, 0, "0 1") << GpifDoc::beat(1, 0, "2");
    d.notes << GpifDoc::fretNote(0, 2, 3) << GpifDoc::fretNote(1, 6, 1) << GpifDoc::fretNote(2, 0, 5);
    d.rhythms << GpifDoc::rhythm(0, "Half");
    MasterScore* s = gpx(d);
    EXPECT_EQ(counts(s).notes, 2);
    const std::vector<Chord*> l = chords(s, 0);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->notes().size(), 1u);
    EXPECT_EQ(l[0]->notes().front()->pitch(), 50 + 3);
    EXPECT_EQ(l[1]->notes().front()->pitch(), 40 + 5);

    MasterScore* faulty = open("guitarpro8/faulty.gp");
    ASSERT_NE(faulty, nullptr);
    EXPECT_GT(counts(faulty).notes, 0);
}

// A file whose notes go below the lowest string opens; the warnings name
// the notes, which sound the file's pitches (the rest of its notes are
// compared with the file below).
TEST_F(GpSharedFiles, NotesBelowTheLowestStringOpenTheFile)
{
    QStringList warnings;
    {
        MessageCatcher catcher(QtWarningMsg);
        ASSERT_NE(open("visual/numbered.gp"), nullptr);
        for (const QString& m : catcher.messages()) {
            if (m.startsWith("Guitar Pro import: ")) {
                warnings << m;
            }
        }
    }
    ASSERT_EQ(warnings.size(), 1) << qPrintable(warnings.join('\n'));
    // note 12 is a C flat of octave 3, MIDI 35, at fret -5 on the low E
    EXPECT_TRUE(warnings[0].contains("7 notes lie below their open string")) << qPrintable(warnings[0]);
    EXPECT_TRUE(warnings[0].contains("bar 1 note 12 (fret -5 on string 6 of \"Steel Guitar\")")) << qPrintable(warnings[0]);
    EXPECT_TRUE(warnings[0].contains("bar 31 note 144 (fret -17 on string 6")) << qPrintable(warnings[0]);
    std::vector<int> low;
    for (const Chord* c : chords(score.get(), 0)) {
        for (const Note* n : c->notes()) {
            if (n->fret() < 0) {
                low.push_back(n->ppitch());
            }
        }
    }
    EXPECT_EQ(low, (std::vector<int> { 35, 36, 37, 38, 39, 35, 23 }));
}

// The strings and frets of Guitar Pro 7 and 8 files, as the file writes
// them, in the notes of the score and in the tablature of the part score.
TEST_F(GpSharedFiles, StringsAndFretsAsTheFileWritesThem)
{
    // the first notes of the first track, from the files' note properties
    const struct {
        const char* file;
        std::vector<Fretted> notes;
    } firstNotes[] = {
        { "guitarpro7/hammer.gp",
          { { 0, 7, 47 }, { 1, 5, 50 }, { 3, 3, 58 }, { 4, 1, 60 }, { 0, 8, 48 }, { 1, 6, 51 }, { 3, 4, 59 },
            { 4, 2, 61 } } },
        { "guitarpro8/transposition-tonality-a.gp",
          { { 4, 1, 60 }, { 4, 2, 61 }, { 4, 3, 62 }, { 4, 4, 63 }, { 4, 5, 64 }, { 5, 1, 65 }, { 5, 2, 66 } } },
    };
    for (const auto& f : firstNotes) {
        SCOPED_TRACE(f.file);
        ASSERT_NE(open(f.file), nullptr);
        const Part* part = score->parts().front();
        const std::vector<int> tuning = { 40, 45, 50, 55, 59, 64 };
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(part->instrument()->stringData()->getPitch(5 - i, 0, part->staves().front(), Fraction(0, 1)),
                      tuning[size_t(i)]) << i;
        }
        const std::vector<Fretted> ours = frettedNotes(score.get(), part, part->staves());
        ASSERT_GE(ours.size(), f.notes.size());
        EXPECT_EQ(std::vector<Fretted>(ours.begin(), ours.begin() + long(f.notes.size())), f.notes);
        // the tablature under the standard staff of the part score
        Score* ps = score->excerpts().front()->partScore();
        ASSERT_EQ(ps->nstaves(), 2);
        const std::vector<Fretted> tab = frettedNotes(ps, ps->parts().front(), { ps->staff(1) }, false);
        ASSERT_GE(tab.size(), f.notes.size());
        for (size_t i = 0; i < f.notes.size(); ++i) {
            EXPECT_EQ(tab[i], Fretted(std::get<0>(f.notes[i]), std::get<1>(f.notes[i]), -1)) << i;
        }
    }

    // every file: its strings, frets and pitches against an independent
    // reading of its document, laid out as opening lays out the score and
    // its part scores, whose tablature places the notes on strings
    QStringList files;
    for (const char* folder : { "guitarpro7", "guitarpro8", "visual" }) {
        for (const QString& name : QDir(shared(folder)).entryList({ "*.gp" }, QDir::Files, QDir::Name)) {
            files << shared(QString(folder) + "/" + name);
        }
    }
    ASSERT_FALSE(files.isEmpty());
    QProcess p;
    p.start("/usr/bin/python3", QStringList { dataPath("guitarpro/gpifnotes.py") } + files);
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    int compared = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (!o.contains("file")) {
            continue;
        }
        const QString file = o.value("file").toString();
        SCOPED_TRACE(qPrintable(file));
        ASSERT_NE(openAsLoaded(QDir(shared("")).relativeFilePath(file)), nullptr);
        // every bar as long as its voices (a tuplet of rests past the bar's end once was not)
        EXPECT_TRUE(score->sanityCheck(QString())) << qPrintable(Canzo::lastError);
        const QJsonArray tracks = o.value("tracks").toArray();
        ASSERT_EQ(score->parts().size(), tracks.size());
        for (int t = 0; t < tracks.size(); ++t) {
            const QJsonObject track = tracks.at(t).toObject();
            if (track.value("tuning").toArray().isEmpty()) {
                continue;
            }
            // every note's bar, string and fret; the pitch it sounds where the file gives its MIDI number
            std::multiset<BarFretted> theirs;
            std::multiset<BarFretted> theirPitches;
            for (const QJsonValue n : track.value("notes").toArray()) {
                const QJsonArray a = n.toArray();
                theirs.emplace(a.at(3).toInt(), a.at(0).toInt(), a.at(1).toInt(), -1);
                if (!a.at(2).isNull()) {
                    theirPitches.emplace(a.at(3).toInt(), a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt());
                }
            }
            Part* part = score->parts().at(t);
            const std::vector<BarFretted> list = barFrettedNotes(score.get(), part, part->staves());
            std::multiset<BarFretted> ours;
            for (const BarFretted& n : list) {
                ours.emplace(std::get<0>(n), std::get<1>(n), std::get<2>(n), -1);
            }
            EXPECT_TRUE(ours == theirs) << "track " << t << ": " << qPrintable(onlyIn(ours, theirs));
            const std::multiset<BarFretted> ourPitches(list.begin(), list.end());
            EXPECT_TRUE(std::includes(ourPitches.begin(), ourPitches.end(), theirPitches.begin(), theirPitches.end()))
                << "pitches of track " << t << ": " << qPrintable(onlyIn(ourPitches, theirPitches));
            // the tablature staff of the part score, for a track of one staff
            if (track.value("staves").toInt() == 1) {
                Score* ps = score->excerpts().at(t)->partScore();
                ASSERT_EQ(ps->nstaves(), 2) << "track " << t;
                std::multiset<BarFretted> tabNotes;
                for (const BarFretted& n : barFrettedNotes(ps, ps->parts().front(), { ps->staff(1) })) {
                    tabNotes.emplace(std::get<0>(n), std::get<1>(n), std::get<2>(n), -1);
                }
                EXPECT_TRUE(tabNotes == theirs) << "tablature of track " << t << ": " << qPrintable(onlyIn(tabNotes, theirs));
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 50);
}

// A version 7 file saved, reopened and its part score exported: the
// tablature staff's notes keep the strings and frets the file writes.
TEST_F(GpSharedFiles, TablatureFretsSurviveASaveAndTheExport)
{
    ASSERT_NE(open("guitarpro7/hammer.gp"), nullptr);
    std::unique_ptr<MasterScore> back = reread(score.get());
    ASSERT_EQ(back->excerpts().size(), 1);
    Score* ps = back->excerpts().front()->partScore();
    ps->doLayout();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(saveXml(ps, &out));

    // string (1 the highest) and fret of each note of the second staff
    QXmlStreamReader xml(out.data());
    QStringList tab;
    QString staff;
    QString string;
    QString fret;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == "note") {
            staff = "1";
            string.clear();
            fret.clear();
        } else if (xml.isStartElement() && xml.name() == "staff") {
            staff = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == "string") {
            string = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == "fret") {
            fret = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == "note" && staff == "2") {
            tab << string + "/" + fret;
        }
    }
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    // the file's first two beats: strings 0, 1, 3, 4 from the lowest at frets 7, 5, 3, 1, then 8, 6, 4, 2
    ASSERT_EQ(tab.size(), 20) << qPrintable(tab.join(' '));
    EXPECT_EQ(tab.mid(0, 8), QStringList({ "6/7", "5/5", "3/3", "2/1", "6/8", "5/6", "3/4", "2/2" }));
}

// Files of one bar without a tempo change show the tempo of their header
// as a tempo mark, which a save keeps.
TEST_F(GpSharedFiles, OneBarFilesShowTheirTempo)
{
    for (const char* file : { "guitarpro3/notes.gp3", "guitarpro5/notes.gp5", "guitarpro5/bank.gp5" }) {
        SCOPED_TRACE(file);
        ASSERT_NE(open(file), nullptr);
        ASSERT_EQ(score->nmeasures(), 1);
        std::unique_ptr<MasterScore> back = reread(score.get());
        for (MasterScore* s : { score.get(), back.get() }) {
            QList<double> marks;
            for (Element* e : s->firstMeasure()->first(SegmentType::ChordRest)->annotations()) {
                if (e->type() == ElementType::TEMPO) {
                    marks << static_cast<TempoText*>(e)->tempo() * 60.0;
                }
            }
            EXPECT_EQ(marks, QList<double>({ 120.0 }));
            EXPECT_NEAR(s->tempomap()->tempo(0), 2.0, 1e-9);
        }
    }
}

// A tied note continues the note on its string of the chord before it. A
// rest, or a chord without that string, ends that note: the tied note is
// then the one its own fret byte gives, and nothing is added between. After
// the rests that fill a bar out where the file has no beat the note sounds
// again, with the fret and pitch of the note it continues. The values are
// the files' bytes: fade-to-black.gp4, track 5, D string: fret 5 at 7/8 of
// bar 152, 14 beats on other strings in bars 153 to 155, a note of type tied
// with fret byte 0 at the start of bar 156; canon.gp5, track 3, B string:
// fret 10 in bar 211, the empty bars 212 to 221, a tied note with fret byte
// 12 at the start of bar 222; track 8, A string: fret 5 in the whole note of
// bar 220, which another track's beats make 9/8 long, a tied note with fret
// byte 0 at the start of bar 221; track 7, B string: fret 27 in the half
// note at 1/8 of bar 220, a tied note with fret byte 0 right after it.
TEST_F(GpSharedFiles, TiesHoldTheChordBeforeOnly)
{
    const struct {
        const char* file;
        int part;
        int string;      // 0 the highest
        int bar;         // of the tied note, from 1
        Fraction at;     // in its bar
        int fret;
        int pitch;
        Fraction from;   // in the bar of the note it is tied to, -1 when not tied
        int emptyFrom;   // bars without a note on the string before it
        int emptyTo;
    } ties[] = {
        { "guitarpro4/fade-to-black.gp4", 4, 3, 156, Fraction(0, 1), 0, 50, Fraction(-1, 1), 153, 155 },
        { "guitarpro5/canon.gp5", 2, 1, 222, Fraction(0, 1), 12, 71, Fraction(-1, 1), 212, 221 },
        { "guitarpro5/canon.gp5", 7, 2, 221, Fraction(0, 1), 5, 38, Fraction(-1, 1), 0, -1 },
        { "guitarpro5/canon.gp5", 6, 1, 220, Fraction(5, 8), 27, 86, Fraction(1, 8), 0, -1 },
    };
    for (const auto& t : ties) {
        SCOPED_TRACE(QString("%1 bar %2").arg(t.file).arg(t.bar).toStdString());
        ASSERT_NE(open(t.file), nullptr);
        std::unique_ptr<MasterScore> back = reread(score.get());
        for (MasterScore* s : { score.get(), back.get() }) {
            std::vector<Measure*> bars { nullptr };
            for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
                bars.push_back(m);
            }
            ASSERT_LT(t.bar, int(bars.size()));
            const int track = s->parts().at(t.part)->staves().front()->idx() * VOICES;
            auto onString = [&](const Element* e) -> Note* {
                if (!e || e->type() != ElementType::CHORD) {
                    return nullptr;
                }
                for (Note* n : static_cast<const Chord*>(e)->notes()) {
                    if (n->string() == t.string) {
                        return n;
                    }
                }
                return nullptr;
            };
            Measure* m = bars[size_t(t.bar)];
            Segment* seg = m->findSegment(SegmentType::ChordRest, m->tick() + t.at);
            ASSERT_NE(seg, nullptr);
            Note* tied = onString(seg->element(track));
            ASSERT_NE(tied, nullptr);
            EXPECT_EQ(std::make_pair(tied->fret(), tied->pitch()), std::make_pair(t.fret, t.pitch));
            for (int bar = t.emptyFrom; bar <= t.emptyTo; ++bar) {
                for (Segment* sg = bars[size_t(bar)]->first(SegmentType::ChordRest); sg;
                     sg = sg->next(SegmentType::ChordRest)) {
                    EXPECT_EQ(onString(sg->element(track)), nullptr) << "bar " << bar;
                }
            }
            if (t.from < Fraction(0, 1)) {
                EXPECT_EQ(tied->tieBack(), nullptr);
                // what stands before it on the track is the file's: a chord or a rest, never a copy
                const Element* before = nullptr;
                for (Segment* sg = seg->prev1(SegmentType::ChordRest); sg && !before;
                     sg = sg->prev1(SegmentType::ChordRest)) {
                    before = sg->element(track);
                }
                ASSERT_NE(before, nullptr);
                EXPECT_TRUE(before->type() == ElementType::REST || !onString(before)
                            || onString(before)->tieFor() == nullptr);
                continue;
            }
            ASSERT_NE(tied->tieBack(), nullptr);
            const Note* start = tied->tieBack()->startNote();
            EXPECT_EQ(start->chord()->tick(), m->tick() + t.from);
            EXPECT_EQ(std::make_pair(start->fret(), start->pitch()), std::make_pair(t.fret, t.pitch));
        }
    }
}

}  // namespace tst_gpsharedfiles
