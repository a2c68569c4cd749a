// MuseData files of another program through the converter of the real
// program: the parts of a quintet movement sound note for note as a reading
// of the files of the test's own says, and keep the spelling, pickup, repeat
// and clef of their records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include "canzo/apprun.h"
#include "canzo/converter/converterfixture.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "model/segment.h"
#include "testutil.h"

namespace tst_converter {

// The notes of a MuseData part file as it sounds, read by a reader of the
// test's own: the note records after the first "$" line (chord tones, a
// space first, included) by written pitch, moved by the part's
// transposition ("X:", in steps of forty to the octave); a "-" in column 9
// ties a note to the next one of its pitch, a "." among the notations
// (columns 32 to 43) makes it a staccato; a bar line with ":|" among its
// flags plays the bars since the last one with "|:" (or the start) again. One
// line "PITCH ONSET LENGTH WRITTEN AGAIN" per sounding note, in ticks of 480
// to the quarter, with the written pitch and 1 for a note played again.
QStringList museDataSounds(const QString& path)
{
    const char* script = R"py(
import re, sys
from fractions import Fraction
STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
def semitones(code):
    # forty steps to the octave: C 3, D 9, E 15, F 20, G 26, A 32, B 38, two sharps or flats each side
    names = {3: 0, 9: 2, 15: 4, 20: 5, 26: 7, 32: 9, 38: 11}
    octave, step = divmod(abs(code) + 3, 40)
    base = min((b for b in names if abs(step - b) <= 2), key=lambda b: abs(step - b))
    return (1 if code >= 0 else -1) * (12 * octave + names[base] + step - base)
notes, open_ties, music, q, pos, last, shift, start = [], {}, False, 1, Fraction(0), Fraction(0), 0, Fraction(0)
for line in open(sys.argv[1], encoding="latin-1"):
    line = line.rstrip("\n")
    if line.startswith("/"):
        break
    if line.startswith("$"):
        music = True
        m = re.search(r"Q:(\d+)", line)
        q = int(m.group(1)) if m else q
        m = re.search(r"X:(-?\d+)", line)
        shift = semitones(int(m.group(1))) if m else shift
        continue
    if not music or not line:
        continue
    if line[0] == "m":
        if ":|" in line[16:]:
            again = pos - start
            notes += [[n[0], n[1] + again, n[2], n[3], 1] for n in notes if start <= n[1] < pos]
            pos += again
        if "|:" in line[16:]:
            start = pos
        continue
    d = Fraction(int(line[5:8]), q) if line[5:8].strip().isdigit() else Fraction(0)
    if line[0] in "bi":
        pos += -d if line[0] == "b" else d
        continue
    if line[0] == "r":
        pos += d
        continue
    m = re.match(r"^( ?)([A-G])([#f]*)(\d)", line)
    if not m:
        continue
    written = STEPS[m.group(2)] + m.group(3).count("#") - m.group(3).count("f") + 12 * (int(m.group(4)) + 1)
    if m.group(1):
        onset, d = last, chord_length
    else:
        onset, chord_length, last = pos, d, pos
        pos += d
    pitch = written + shift
    note = open_ties.pop((pitch, onset), None)
    if note is None:
        note = [pitch, onset, Fraction(0), written, 0]
        notes.append(note)
    # a staccato sounds half the note
    note[2] += d / 2 if "." in line[31:43] else d
    if line[8:9] == "-":
        open_ties[(pitch, onset + d)] = note
for p, on, length, w, again in sorted(notes, key=lambda n: (n[1], n[0])):
    print(p, int(on * 480), int(length * 480), w, again)
)py";
    QProcess p;
    p.start("/usr/bin/python3", { "-c", script, path });
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The five parts of a quintet movement, a clarinet in A among them: saved,
// reopened and written as MIDI, each sounds its notes, at the clarinet's
// pitch, with its ties and its repeat, on the instrument of its name where the
// program knows one; the score shows the written pitches.
TEST_F(Converter, MuseDataFilesOfAnotherProgramPlayNoteForNote)
{
    const QDir corpus(MUSEDATA_CORPUS_DIR);
    const QStringList files = corpus.entryList({ "test*.md" }, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 5) << qPrintable(corpus.path());
    const QMap<QString, int> programs { { "test01-01.md", 71 }, { "test01-04.md", 41 }, { "test01-05.md", 42 } };
    int ties = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(qPrintable(name));
        const QStringList expected = museDataSounds(corpus.filePath(name));
        ASSERT_FALSE(expected.isEmpty());
        const QString job = out("md.json");
        ASSERT_TRUE(CvTest::writeText(job, QString("[{\"in\": \"%1\", \"out\": \"%2\"}, {\"in\": \"%2\", \"out\": \"%3\"}]")
                                               .arg(corpus.filePath(name), out("md.cvcz"), out("md.mid"))));
        const AppResult r = home.run({ "-j", job });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);

        // the score: written pitches, one staff
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(out("md.cvcz"), false), Cv::ScoreFileError::NoError);
        ASSERT_EQ(score.nstaves(), 1);
        QList<int> written;
        for (Cv::Segment* seg = score.firstSegment(Cv::SegmentType::ChordRest); seg;
             seg = seg->next1(Cv::SegmentType::ChordRest)) {
            if (seg->element(0) && seg->element(0)->type() == Cv::ElementType::CHORD) {
                for (const Cv::Note* n : static_cast<Cv::Chord*>(seg->element(0))->notes()) {
                    if (!n->tieBack()) {
                        written.append(n->epitch());
                    }
                    ties += n->tieFor() ? 1 : 0;
                }
            }
        }
        QList<int> expectedWritten;
        for (const QString& line : expected) {
            if (line.section(' ', 4, 4) == "0") {
                expectedWritten.append(line.section(' ', 3, 3).toInt());
            }
        }
        std::sort(written.begin(), written.end());
        std::sort(expectedWritten.begin(), expectedWritten.end());
        EXPECT_EQ(written, expectedWritten);

        // the sound: each note at its pitch, onset and length, a staccato
        // half of it, a tick short of its end as every played note is
        QStringList played;
        const QString notes = CvTest::toolOutput("/usr/bin/python3",
            { CvTest::dataPath("../../import_export/data/midi/midifixtures.py"), "notes", out("md.mid") });
        for (const QString& line : notes.split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(' ');
            if (f.size() == 5 && !line.startsWith("format")) {
                auto ticks = [](const QString& q) {
                    const QStringList nd = q.split('/');
                    return nd.size() == 2 ? nd[0].toInt() * 480 / nd[1].toInt() : q.toInt() * 480;
                };
                played << QString("%1 %2 %3").arg(f[2]).arg(ticks(f[3])).arg(ticks(f[4]) + 1);
            }
        }
        QStringList sounds;
        for (const QString& line : expected) {
            sounds << line.section(' ', 0, 2);
        }
        auto byOnset = [](const QString& a, const QString& b) {
            const int oa = a.section(' ', 1, 1).toInt();
            const int ob = b.section(' ', 1, 1).toInt();
            return oa != ob ? oa < ob : a.section(' ', 0, 0).toInt() < b.section(' ', 0, 0).toInt();
        };
        std::sort(played.begin(), played.end(), byOnset);
        std::sort(sounds.begin(), sounds.end(), byOnset);
        EXPECT_EQ(played.join(", ").toStdString(), sounds.join(", ").toStdString());
        if (programs.contains(name)) {
            const QString p = CvTest::toolOutput("/usr/bin/python3",
                { CvTest::dataPath("../../import_export/data/midi/midifixtures.py"), "programs", out("md.mid") });
            EXPECT_TRUE(p.startsWith(QString("0 0 %1\n").arg(programs.value(name)))) << qPrintable(p);
        }
    }
    EXPECT_EQ(ties, 1);
}

// The notes of a MuseData part as the letters, accidentals and octaves of
// their records, sorted: "A#4", "Bf3".
QStringList museDataSpellings(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList l;
    bool music = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        music = music || line.startsWith('$');
        const QRegularExpressionMatch m = QRegularExpression("^ ?([A-G][#f]*[0-9])").match(line);
        if (music && m.hasMatch()) {
            l << m.captured(1);
        }
    }
    l.sort();
    return l;
}

// The same of a MusicXML document's pitched notes, from step, alter and octave.
QStringList musicXmlSpellings(const QString& path)
{
    QFile f(path);
    QDomDocument doc;
    EXPECT_TRUE(f.open(QIODevice::ReadOnly) && doc.setContent(&f));
    QStringList l;
    const QDomNodeList pitches = doc.elementsByTagName("pitch");
    for (int i = 0; i < pitches.size(); ++i) {
        const QDomElement p = pitches.at(i).toElement();
        const int alter = p.firstChildElement("alter").text().toInt();
        l << p.firstChildElement("step").text() + QString(alter > 0 ? "#" : "f").repeated(std::abs(alter))
                 + p.firstChildElement("octave").text();
    }
    l.sort();
    return l;
}

// The five parts of the quintet movement, saved as scores and written as
// MusicXML: each note spelt as its record spells it (an A sharp of a part in
// A major was a B flat), a pickup of a quarter in 3/4 that is no numbered bar,
// then twelve bars, the last ending in the repeat sign its bar line gives
// (lost, and an empty bar added after it), and the clef of the part's clef
// record (all were treble clefs).
TEST_F(Converter, MuseDataPartsKeepSpellingPickupRepeatAndClef)
{
    const QDir corpus(MUSEDATA_CORPUS_DIR);
    const QMap<QString, QString> clefs { { "test01-01.md", "G2" }, { "test01-02.md", "G2" }, { "test01-03.md", "G2" },
                                         { "test01-04.md", "C3" }, { "test01-05.md", "F4" } };
    for (auto it = clefs.cbegin(); it != clefs.cend(); ++it) {
        SCOPED_TRACE(qPrintable(it.key()));
        const QString job = out("md.json");
        ASSERT_TRUE(CvTest::writeText(job, QString("[{\"in\": \"%1\", \"out\": \"%2\"}, {\"in\": \"%2\", \"out\": \"%3\"}]")
                                               .arg(corpus.filePath(it.key()), out("md.cvcz"), out("md.musicxml"))));
        const AppResult r = home.run({ "-j", job });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(musicXmlSpellings(out("md.musicxml")).join(' ').toStdString(),
                  museDataSpellings(corpus.filePath(it.key())).join(' ').toStdString());
        QFile f(out("md.musicxml"));
        QDomDocument doc;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly) && doc.setContent(&f));
        QStringList bars;
        const QDomNodeList measures = doc.elementsByTagName("measure");
        for (int i = 0; i < measures.size(); ++i) {
            const QDomElement m = measures.at(i).toElement();
            QString bar = m.attribute("number") + (m.attribute("implicit") == "yes" ? " pickup" : "");
            const QDomNodeList repeats = m.elementsByTagName("repeat");
            for (int k = 0; k < repeats.size(); ++k) {
                bar += " repeat " + repeats.at(k).toElement().attribute("direction");
            }
            bars << bar;
        }
        EXPECT_EQ(bars.join(", ").toStdString(), "0 pickup, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 repeat backward");
        const QDomElement clef = doc.elementsByTagName("clef").at(0).toElement();
        EXPECT_EQ((clef.firstChildElement("sign").text() + clef.firstChildElement("line").text()).toStdString(),
                  it.value().toStdString());
        const QDomElement time = doc.elementsByTagName("time").at(0).toElement();
        EXPECT_EQ((time.firstChildElement("beats").text() + "/" + time.firstChildElement("beat-type").text()).toStdString(), "3/4");
    }
}

}  // namespace tst_converter
