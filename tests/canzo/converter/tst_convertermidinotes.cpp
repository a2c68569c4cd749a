// MIDI files through the converter, their notes compared with the notes a
// peer (mido) reads or writes: played music lands on its beats in its bars,
// and notes of a sequenced file end where the file ends them.

#include <limits>
#include <map>

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "canzo/apprun.h"
#include "canzo/export/svgboxes.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "notes/chord.h"
#include "instruments/instrument.h"
#include "text/textstyle.h"
#include "text/textbase.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "spanners/tie.h"

namespace tst_convertermidinotes {

using CvTest::AppHome;
using CvTest::AppResult;

// A note by its pitch and onset, in ticks of 480 to the quarter.
using NoteKey = std::pair<int, int>;

struct ScoreNote {
    int end = 0;     // of the last note of its ties
    int voice = 0;
};

// The notes of a score that no tie continues, by pitch and onset.
std::multimap<NoteKey, ScoreNote> scoreNotes(Cv::Score* s)
{
    std::multimap<NoteKey, ScoreNote> notes;
    for (Cv::Segment* seg = s->firstSegment(Cv::SegmentType::ChordRest); seg;
         seg = seg->next1(Cv::SegmentType::ChordRest)) {
        for (int track = 0; track < s->ntracks(); ++track) {
            Cv::Element* e = seg->element(track);
            if (!e || e->type() != Cv::ElementType::CHORD) {
                continue;
            }
            for (Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
                if (n->tieBack()) {
                    continue;
                }
                Cv::Note* last = n;
                while (last->tieFor() && last->tieFor()->endNote()) {
                    last = last->tieFor()->endNote();
                }
                const Cv::Fraction end = last->chord()->tick() + last->chord()->actualTicks();
                notes.insert({ { n->pitch(), seg->tick().ticks() }, { end.ticks(), track % Cv::VOICES } });
            }
        }
    }
    return notes;
}

// Times the fixture script prints in quarter notes ("n/d" or whole), in ticks.
int quarterTicks(const QString& text)
{
    const QStringList p = text.split('/');
    return p.size() == 2 ? p[0].toInt() * 480 / p[1].toInt() : text.toInt() * 480;
}

QString fixtures()
{
    return CvTest::dataPath("../../import_export/data/midi/midifixtures.py");
}

// The notes the fixture script prints, "PITCH ONSET LENGTH" from the given column on.
std::multimap<NoteKey, int> peerNotes(const QStringList& args, int pitchColumn)
{
    std::multimap<NoteKey, int> notes;
    const QString out = CvTest::toolOutput("/usr/bin/python3", QStringList { fixtures() } + args);
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        if (line.startsWith("format") || f.size() < pitchColumn + 3) {
            continue;
        }
        const int onset = quarterTicks(f[pitchColumn + 1]);
        notes.insert({ { f[pitchColumn].toInt(), onset }, onset + quarterTicks(f[pitchColumn + 2]) });
    }
    return notes;
}

// How the score's notes meet the peer's: onsets found, ends equal, and
// the first of those that differ.
struct Comparison {
    int notes = 0;
    int onsets = 0;
    int ends = 0;
    QStringList faults;
};

Comparison compare(const std::multimap<NoteKey, int>& peer, const std::multimap<NoteKey, ScoreNote>& score)
{
    Comparison c;
    for (const auto& p : peer) {
        ++c.notes;
        const auto found = score.find(p.first);
        if (found == score.end()) {
            c.faults << QString("pitch %1 at quarter %2 not there").arg(p.first.first).arg(p.first.second / 480.0);
            continue;
        }
        ++c.onsets;
        if (found->second.end == p.second) {
            ++c.ends;
        } else {
            c.faults << QString("pitch %1 at quarter %2 ends at %3, not %4")
                            .arg(p.first.first).arg(p.first.second / 480.0)
                            .arg(found->second.end / 480.0).arg(p.second / 480.0);
        }
    }
    return c;
}

// An 8-bar piece for two hands in 4/4 played at 120 quarters a minute with
// 20 ms of jitter: each seed is one performance. Seed 21's first chord comes
// a few ticks before the first beat heard in it; in the others a left-hand
// note a few ticks after its beat stood apart from its chord. Every bar,
// onset and end is the written piece's, each hand's chords whole in one voice.
TEST(MidiConverterNotes, PlayedPieceLandsOnItsBeats)
{
    AppHome home;
    const std::multimap<NoteKey, int> written = peerNotes({ "chorale" }, 0);
    ASSERT_EQ(written.size(), 89u);
    for (int seed : { 1, 2, 3, 4, 5, 6, 21 }) {
        SCOPED_TRACE(seed);
        const QString in = home.path(QString("played-%1.mid").arg(seed));
        CvTest::toolOutput("/usr/bin/python3", { fixtures(), "write", "chorale", in, QString::number(seed) });
        ASSERT_TRUE(QFile::exists(in));
        const QString out = home.path(QString("played-%1.cvcx").arg(seed));
        const AppResult r = home.run({ "-o", out, in });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);

        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(out, false), Cv::ScoreFileError::NoError);
        EXPECT_EQ(score.nmeasures(), 8);
        ASSERT_EQ(score.nstaves(), 2);
        const std::multimap<NoteKey, ScoreNote> notes = scoreNotes(&score);
        const Comparison c = compare(written, notes);
        EXPECT_EQ(c.onsets, c.notes) << qPrintable(c.faults.join('\n'));
        EXPECT_EQ(c.ends, c.notes) << qPrintable(c.faults.join('\n'));
        EXPECT_EQ(notes.size(), written.size());
        for (const auto& n : notes) {
            EXPECT_EQ(n.second.voice, 0) << "pitch " << n.first.first << " at quarter " << n.first.second / 480.0;
        }
    }
}

// Files that sound chords note by note, each note held to where the next
// group of them begins: every note ends where the file ends it.
TEST(MidiConverterNotes, NotesEndWhereTheFileEndsThem)
{
    AppHome home;
    for (const char* name : { "test-all-gm-sounds.mid", "test-all-xg-sounds.mid",
                              "test-all-microsoft-gs-wavetable-synth-sounds.mid" }) {
        SCOPED_TRACE(name);
        const QString in = QString(MIDI_CORPUS_DIR) + "/" + name;
        const std::multimap<NoteKey, int> peer = peerNotes({ "notes", in }, 2);
        ASSERT_GT(peer.size(), 500u);
        const QString out = home.path("sounds.cvcx");
        const AppResult r = home.run({ "-o", out, in });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(out, false), Cv::ScoreFileError::NoError);
        const Comparison c = compare(peer, scoreNotes(&score));
        EXPECT_EQ(c.onsets, c.notes) << qPrintable(c.faults.mid(0, 12).join('\n'));
        EXPECT_EQ(c.ends, c.notes) << c.notes - c.ends << " ends differ, first ones:\n"
                                   << qPrintable(c.faults.mid(0, 12).join('\n'));
    }
}

// The notes of a file as the fixture script reads them: how many of each
// pitch, on the drum channel or not.
std::map<std::pair<bool, int>, int> peerPitches(const QString& file)
{
    std::map<std::pair<bool, int>, int> pitches;
    const QString out = CvTest::toolOutput("/usr/bin/python3", { fixtures(), "notes", file });
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        if (!line.startsWith("format") && f.size() >= 5) {
            ++pitches[{ f[1].toInt() == 9, f[2].toInt() }];
        }
    }
    return pitches;
}

// Tracks on channels other than 10 whose sound is an effect or a percussive
// program (112 to 127, here with a bank too): the notes keep their pitches
// on a pitched staff, saved and opened again, and sound on a melodic
// channel with the file's program, written at once or from the saved score.
TEST(MidiConverterNotes, MelodicTracksOfPercussiveProgramsKeepTheirPitches)
{
    AppHome home;
    const struct {
        const char* file;
        int program;   // of the part, or -1: several tracks and programs
    } cases[] = {
        { "test-gm2-doggy-79-01-7b.mid", 123 },
        { "test-gs-doggy-01-00-7b.mid", 123 },
        { "test-all-gm-sounds.mid", -1 },
        { "test-all-gs-sounds.mid", -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString in = QString(MIDI_CORPUS_DIR) + "/" + c.file;
        const QString saved = home.path("sounds.cvcz");
        const QString played = home.path("sounds.mid");
        const QString direct = home.path("direct.mid");
        const QString job = home.path("job.json");
        ASSERT_TRUE(CvTest::writeText(job, QString("[{\"in\": \"%1\", \"out\": [\"%2\", \"%4\"]}, "
                                                   "{\"in\": \"%2\", \"out\": \"%3\"}]")
                                               .arg(in, saved, played, direct)));
        const AppResult r = home.run({ "-j", job });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);

        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(saved, false), Cv::ScoreFileError::NoError);
        for (int i = 0; i < score.nstaves(); ++i) {
            EXPECT_FALSE(score.staff(i)->isDrumStaff(Cv::Fraction(0, 1))) << "staff " << i + 1;
        }
        if (c.program >= 0) {
            ASSERT_EQ(score.parts().size(), 1);
            EXPECT_EQ(score.parts()[0]->instrument()->channel(0)->program(), c.program);
            for (const QString& mid : { direct, played }) {
                const QString programs = CvTest::toolOutput("/usr/bin/python3", { fixtures(), "programs", mid });
                EXPECT_TRUE(programs.startsWith(QString("0 0 %1\n").arg(c.program))) << qPrintable(programs);
            }
        }
        const std::map<std::pair<bool, int>, int> theirs = peerPitches(in);
        ASSERT_FALSE(theirs.empty());
        EXPECT_EQ(peerPitches(played), theirs);
    }
}

// Each note of a file as a peer (mido) reads it: "ONSET PITCH PROGRAM", the
// onset in ticks of 480 to the quarter, the program its channel plays then.
QStringList peerProgramsOfNotes(const QString& file)
{
    const char* script = R"py(
import mido, sys
mf = mido.MidiFile(sys.argv[1])
notes = []
for t in mf.tracks:
    tick, program = 0, {}
    for m in t:
        tick += m.time
        if m.type == 'program_change':
            program[m.channel] = m.program
        elif m.type == 'note_on' and m.velocity > 0:
            notes.append((tick * 480 // mf.ticks_per_beat, m.note, program.get(m.channel, 0)))
for n in sorted(notes):
    print('%d %d %d' % n)
)py";
    return CvTest::toolOutput("/usr/bin/python3", { "-c", script, file }).split('\n', Qt::SkipEmptyParts);
}

// Program changes inside a track: the notes after one sound with its program,
// in the MIDI file written at once and in the one written from the saved
// score. The case file's two notes both played as trumpets; of the 128 sounds
// of the shared file, each in turn after its program change, the last one
// reached the file for each of its channels (4 of its 512 notes were right).
TEST(MidiConverterNotes, ProgramChangesInsideATrackSoundFromTheirNotes)
{
    AppHome home;
    const struct {
        QString file;
        int notes;
        const char* secondSound;   // the part's instrument after the first change
    } cases[] = {
        { QString(SHARED_CASES_DIR) + "/midi/program-change-mid-track.mid", 2, "Trumpet" },
        { QString(MIDI_CORPUS_DIR) + "/test-all-gm-sounds.mid", 512, "Bright Piano" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        const QStringList theirs = peerProgramsOfNotes(c.file);
        ASSERT_EQ(theirs.size(), c.notes);
        const QString saved = home.path("programs.cvcz");
        const QString direct = home.path("direct.mid");
        const QString played = home.path("played.mid");
        const QString job = home.path("job.json");
        ASSERT_TRUE(CvTest::writeText(job, QString("[{\"in\": \"%1\", \"out\": [\"%2\", \"%3\"]}, "
                                                   "{\"in\": \"%2\", \"out\": \"%4\"}]")
                                               .arg(c.file, saved, direct, played)));
        const AppResult r = home.run({ "-j", job });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(peerProgramsOfNotes(direct).join(", ").toStdString(), theirs.join(", ").toStdString());
        EXPECT_EQ(peerProgramsOfNotes(played).join(", ").toStdString(), theirs.join(", ").toStdString());
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(saved, false), Cv::ScoreFileError::NoError);
        ASSERT_EQ(score.parts().size(), 1);
        const auto& instruments = score.parts()[0]->instruments();
        ASSERT_GE(instruments.size(), 2u);
        EXPECT_EQ(std::next(instruments.begin())->second->trackName().toStdString(), c.secondSound);
    }
}

// A file without notes as a peer (mido) reads it: "TRACKS MEASURES", the
// tracks that play on a channel (at least one) and the measures of 4/4 its
// longest track lasts (at least one).
QString peerSilentFile(const QString& file)
{
    const char* script = R"py(
import mido, sys
mf = mido.MidiFile(sys.argv[1])
assert not any(m.type in ('note_on', 'time_signature') for t in mf.tracks for m in t)
playing = sum(1 for t in mf.tracks if any(not m.is_meta and m.type != 'sysex' for m in t))
ticks = max(sum(m.time for m in t) for t in mf.tracks)
bar = 4 * mf.ticks_per_beat
print('%d %d' % (max(1, playing), max(1, (ticks + bar - 1) // bar)))
)py";
    return CvTest::toolOutput("/usr/bin/python3", { "-c", script, file }).trimmed();
}

// Valid files of the shared folder without a note (controllers, system
// messages, texts, silence, nothing at all) open with their tracks as parts
// and as many measures as they last, saved and opened again; they were
// refused as holding no measures. Each says that it holds no notes, the
// score file written from it does not. A file that is not MIDI stays refused.
TEST(MidiConverterNotes, FilesWithoutNotesOpenAsLongAsTheyLast)
{
    AppHome home;
    const char* files[] = {
        "test-control-7c-omni-mode-off.mid", "test-control-7d-omni-mode-on.mid", "test-control-7e-mono-mode-on.mid",
        "test-control-7f-poly-mode-on.mid", "test-empty.mid", "test-silence-all-notes-off.mid",
        "test-silence-end-of-track.mid", "test-silence-text-metaevent.mid", "test-sysex-7e-06-01-id-request.mid",
        "test-sysex-7e-09-01-gm1-enable.mid", "test-sysex-7e-09-02-gm-disable.mid",
        "test-sysex-7e-09-03-gm2-enable.mid",
    };
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const QString in = QString(MIDI_CORPUS_DIR) + "/" + name;
        const QString theirs = peerSilentFile(in);
        ASSERT_FALSE(theirs.isEmpty());
        const QString saved = home.path("silent.cvcz");
        const QString again = home.path("silent.cvcx");
        const QString job = home.path("job.json");
        ASSERT_TRUE(CvTest::writeText(job, QString("[{\"in\": \"%1\", \"out\": \"%2\"}, {\"in\": \"%2\", \"out\": \"%3\"}]")
                                               .arg(in, saved, again)));
        const AppResult r = home.run({ "-j", job });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(r.err.count("holds no notes"), 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(QString("convert <%1>...\n\twarning: <%1> holds no notes\n").arg(in)))
            << qPrintable(r.err);
        for (const QString& file : { saved, again }) {
            Cv::MasterScore score;
            ASSERT_EQ(score.loadCvc(file, false), Cv::ScoreFileError::NoError);
            EXPECT_EQ(QString("%1 %2").arg(score.parts().size()).arg(score.nmeasures()).toStdString(),
                      theirs.toStdString());
            EXPECT_EQ(score.nstaves(), score.parts().size());
        }
    }
    const AppResult r = home.run({ "-o", home.path("not.cvcx"), QString(MIDI_CORPUS_DIR) + "/test-not-a-midi-file.mid" });
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(QFile::exists(home.path("not.cvcx")));
}

// A karaoke file as a peer (mido) reads it: the "@T" text of its texts, and,
// of the tracks of texts, the one whose syllables are sung on the most notes
// of a track of notes, each syllable that is with the onset of its note in
// ticks of 480 to the quarter, without its line and paragraph marks: "1920
// Twin". A syllable is sung on the first note of the track that begins at its
// time or up to a sixteenth later, before the next syllable, and that no
// syllable before it took.
QStringList peerKaraoke(const QString& file, QString* title)
{
    const char* script = R"py(
import mido, sys
mf = mido.MidiFile(sys.argv[1])
scale = 480 / mf.ticks_per_beat
texts, onsets = [], []
for t in mf.tracks:
    tick, words, notes = 0, [], set()
    for m in t:
        tick += m.time
        if m.type in ('text', 'lyrics'):
            words.append((tick, m.text))
        elif m.type == 'note_on' and m.velocity > 0:
            notes.add(tick)
    texts.append(words)
    onsets.append(notes)
for words in texts:
    for tick, w in words:
        if w.startswith('@T'):
            print('title ' + w[2:])
best = []
for words in texts:
    sung = [(tick, w) for tick, w in words if not w.startswith('@')]
    times = sorted(set(tick for tick, w in sung))
    for notes in onsets:
        placed = {}
        for tick, w in sung:
            later = [t for t in times if t > tick]
            until = min([tick + mf.ticks_per_beat / 4] + ([later[0] - 0.5] if later else []))
            free = [n for n in sorted(notes) if tick <= n <= until and n not in placed]
            # the first text of a time, its note not taken
            if free and tick not in [t for t, _ in placed.values()]:
                placed[free[0]] = (tick, w)
        if len(placed) > len(best):
            best = sorted((n, w) for n, (t, w) in placed.items())
for tick, w in best:
    print('%d %s' % (round(tick * scale), w.replace('/', '').replace('\\', '').strip()))
)py";
    QStringList l;
    for (const QString& line : CvTest::toolOutput("/usr/bin/python3", { "-c", script, file }).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("title ")) {
            *title = line.mid(6);
        } else {
            l << line;
        }
    }
    return l;
}

// The karaoke file of the shared folder, saved as a score and opened again:
// the syllables of its track "Lyrics" stand under the melody's notes they are
// sung on, and its "@T" text is the title. Its first track's one text at the
// first note took the melody, and the syllables and the title were dropped;
// then "A", a sixteenth before its note, and "she!", whose note went to the
// second voice under a rest of the first, were.
TEST(MidiConverterNotes, KaraokeSyllablesGoUnderTheNotesTheyFallOn)
{
    AppHome home;
    const QString in = QString(MIDI_CORPUS_DIR) + "/test-karaoke-kar.mid";
    QString title;
    const QStringList theirs = peerKaraoke(in, &title);
    ASSERT_EQ(theirs.size(), 26) << qPrintable(theirs.join(", "));
    const QString saved = home.path("karaoke.cvcz");
    const AppResult r = home.run({ "-o", saved, in });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    Cv::MasterScore score;
    ASSERT_EQ(score.loadCvc(saved, false), Cv::ScoreFileError::NoError);
    QStringList ours;
    for (Cv::Segment* seg = score.firstSegment(Cv::SegmentType::ChordRest); seg;
         seg = seg->next1(Cv::SegmentType::ChordRest)) {
        for (int track = 0; track < score.ntracks(); ++track) {
            const Cv::Element* e = seg->element(track);
            if (e && e->isChordRest()) {
                for (const Cv::Lyrics* l : static_cast<const Cv::ChordRest*>(e)->lyrics()) {
                    ours << QString("%1 %2%3").arg(seg->tick().ticks()).arg(l->plainText().trimmed())
                                .arg(e->type() == Cv::ElementType::REST ? " (on a rest)" : "");
                }
            }
        }
    }
    EXPECT_EQ(ours.join(", ").toStdString(), theirs.join(", ").toStdString());
    QStringList titles;
    const Cv::MeasureBase* frame = score.first();
    ASSERT_TRUE(frame && frame->type() == Cv::ElementType::VBOX);
    for (const Cv::Element* e : frame->el()) {
        if (e->type() == Cv::ElementType::TEXT && static_cast<const Cv::TextBase*>(e)->tid() == Cv::Tid::TITLE) {
            titles << static_cast<const Cv::TextBase*>(e)->plainText();
        }
    }
    EXPECT_EQ(titles.join('|').toStdString(), title.toStdString());
    EXPECT_EQ(title.toStdString(), "Mary Was A Little Lame");
}

// The texts of a file as a peer (mido) reads them: each note's, "ONSET
// TEXT", the text written last before it at its onset (in ticks of 480 to
// the quarter), and "header TEXT" for each text written before that one at
// the file's start; trimmed.
QStringList peerNoteTexts(const QString& file)
{
    const char* script = R"py(
import mido, sys
mf = mido.MidiFile(sys.argv[1])
scale = 480 / mf.ticks_per_beat
for t in mf.tracks:
    tick, texts, last = 0, [], -1
    for m in t:
        tick += m.time
        if m.type in ('text', 'lyrics'):
            texts.append((tick, m.text.strip()))
        elif m.type == 'note_on' and m.velocity > 0 and tick != last:
            last = tick
            if texts and texts[-1][0] == tick:
                if tick == 0:
                    for _, w in texts[:-1]:
                        print('header ' + w)
                print('%d %s' % (round(tick * scale), texts[-1][1]))
            texts = []
)py";
    return CvTest::toolOutput("/usr/bin/python3", { "-c", script, file }).split('\n', Qt::SkipEmptyParts);
}

// Shared files whose first note's text follows a description of the file
// and what to listen for, written at the same time: converted to a score
// and to pages, each note's text stands under it, the description and the
// rest of that header in the top frame; on the pages no text of a note
// comes closer to another of its line than a word space (a third of their
// height) or runs over a bar line. The description stood under the first
// note of the C major scale, its own text was dropped, and the bar could
// not widen enough for its texts: "tests.Now you must hear D5!Now you must
// hear E5!".
TEST(MidiConverterNotes, TextsOfNotesStandUnderThemApartAndTheHeaderInTheFrame)
{
    AppHome home;
    for (const char* name : { "test-c-major-scale.mid", "test-sysex-7x-08-0x-scale-tuning.mid", "test-all-gm-sounds.mid" }) {
        SCOPED_TRACE(name);
        const QString in = QString(MIDI_CORPUS_DIR) + "/" + name;
        const QStringList theirs = peerNoteTexts(in);
        ASSERT_TRUE(theirs.size() > 2 && theirs[0].startsWith("header ")) << qPrintable(theirs.join(", "));
        const QString saved = home.path("texts.cvcz");
        const QString pages = home.path("pages");
        QDir(pages).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pages));
        const QString job = home.path("job.json");
        ASSERT_TRUE(CvTest::writeText(job, QString("[{\"in\": \"%1\", \"out\": [\"%2\", \"%3/page.svg\"]}]").arg(in, saved, pages)));
        const AppResult r = home.run({ "-j", job });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(saved, false), Cv::ScoreFileError::NoError);
        QStringList ours;
        const Cv::MeasureBase* frame = score.first();
        if (frame && frame->type() == Cv::ElementType::VBOX) {
            for (const Cv::Element* e : frame->el()) {
                if (e->type() == Cv::ElementType::TEXT && static_cast<const Cv::TextBase*>(e)->tid() == Cv::Tid::FRAME) {
                    ours << "header " + static_cast<const Cv::TextBase*>(e)->plainText();
                }
            }
        }
        for (Cv::Segment* seg = score.firstSegment(Cv::SegmentType::ChordRest); seg;
             seg = seg->next1(Cv::SegmentType::ChordRest)) {
            for (int track = 0; track < score.ntracks(); ++track) {
                const Cv::Element* e = seg->element(track);
                if (e && e->type() == Cv::ElementType::CHORD) {
                    for (const Cv::Lyrics* l : static_cast<const Cv::ChordRest*>(e)->lyrics()) {
                        ours << QString("%1 %2").arg(seg->tick().ticks()).arg(l->plainText().trimmed());
                    }
                }
            }
        }
        EXPECT_EQ(ours.join(", ").toStdString(), theirs.join(", ").toStdString());
        const QStringList files = QDir(pages).entryList({ "*.svg" }, QDir::Files, QDir::Name);
        ASSERT_FALSE(files.isEmpty());
        int syllables = 0;
        for (const QString& f : files) {
            const QList<CvTest::SvgShape> shapes = CvTest::svgShapes(pages + "/" + f);
            const double sp = CvTest::pageSpatium(shapes);
            double height = std::numeric_limits<double>::infinity();
            for (const CvTest::SvgShape& l : CvTest::inkOfClass(shapes, { "Lyrics" })) {
                height = std::min(height, l.box.height());
                ++syllables;
            }
            const QList<CvTest::Collision> found = CvTest::lyricsTouching(shapes, height / 3.0)
                                                   + CvTest::lyricsAcrossBarLines(shapes, sp);
            for (const CvTest::Collision& c : found) {
                ADD_FAILURE() << qPrintable(f) << ": " << qPrintable(CvTest::describe(c));
            }
        }
        EXPECT_EQ(syllables, theirs.size() - theirs.filter(QRegularExpression("^header ")).size());
    }
}

}  // namespace tst_convertermidinotes
