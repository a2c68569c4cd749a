// Music played on a keyboard, not entered on a grid: a two-hand piece of
// quarters and eighths recorded with timing jitter and uneven velocities
// must read as it was written, each hand on its own staff, in the time
// signature the file states.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "notes/chord.h"
#include "signatures/clef.h"
#include "model/measure.h"
#include "midi/exportmidi.h"
#include "midiimportfixture.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/tempomap.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"

using namespace Cv;
using namespace CvTest;

namespace tst_midiplayed {

// A note as the peer reads it: pitch and onset in quarter notes.
struct PeerNote {
    int pitch = 0;
    double onset = 0.0;
};

double fraction(const QString& text)
{
    const QStringList p = text.split('/');
    return p.size() == 2 ? p[0].toDouble() / p[1].toDouble() : text.toDouble();
}

// "piece" prints "PITCH ONSET LENGTH", "notes" prints "TRACK CHANNEL PITCH ONSET LENGTH".
QList<PeerNote> peerNotes(const QString& text, int pitchColumn)
{
    QList<PeerNote> l;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        if (f.size() < pitchColumn + 2 || line.startsWith("format")) {
            continue;
        }
        l.append({ f[pitchColumn].toInt(), fraction(f[pitchColumn + 1]) });
    }
    return l;
}

QString terms(const Fraction& f)
{
    return QString("%1/%2").arg(f.numerator()).arg(f.denominator());
}

// The time signature of the file's first event as the peer reads it ("4/4"), or empty.
QString peerTimeSig(const QString& text)
{
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.first().section(' ', 1);
}

// Chords and rests of one voice that begin before the one before them ends;
// rests that sound while a chord of another voice of their staff does.
QStringList voiceFaults(Score* s)
{
    QStringList f;
    for (int track = 0; track < s->ntracks(); ++track) {
        Fraction end(0, 1);
        for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            Element* e = seg->element(track);
            if (!e || !e->isChordRest()) {
                continue;
            }
            if (seg->tick() < end) {
                f << QString("overlap at %1 on track %2").arg(seg->tick().ticks()).arg(track);
            }
            end = seg->tick() + static_cast<ChordRest*>(e)->actualTicks();
        }
    }
    for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < s->ntracks(); ++track) {
            Element* e = seg->element(track);
            if (!e || e->type() != ElementType::REST) {
                continue;
            }
            const Fraction restEnd = seg->tick() + static_cast<ChordRest*>(e)->actualTicks();
            const int first = track / VOICES * VOICES;
            for (Segment* o = s->firstSegment(SegmentType::ChordRest); o && o->tick() < restEnd;
                 o = o->next1(SegmentType::ChordRest)) {
                for (int other = first; other < first + VOICES; ++other) {
                    Element* c = o->element(other);
                    if (other != track && c && c->type() == ElementType::CHORD
                        && o->tick() + static_cast<ChordRest*>(c)->actualTicks() > seg->tick()) {
                        f << QString("rest at %1 on track %2 against a chord of track %3")
                                 .arg(seg->tick().ticks()).arg(track).arg(other);
                    }
                }
            }
        }
    }
    f.removeDuplicates();
    return f;
}

class MidiPlayedPiano : public MidiImportFixture
{
protected:
    // What the imported score shows against the written piece; the faults as text.
    QStringList faults(Score* s)
    {
        QStringList f;
        if (s->nstaves() != 2) {
            return { QString("%1 staves").arg(s->nstaves()) };
        }
        f << voiceFaults(s);
        // the piece in 4/4, as its file says
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            if (!m->timesig().identical(Fraction(4, 4))) {
                f << QString("bar %1 in %2").arg(m->no() + 1).arg(terms(m->timesig()));
            }
        }
        int ties = 0;
        for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            for (int track = 0; track < s->ntracks(); ++track) {
                Element* e = seg->element(track);
                if (!e || !e->isChordRest()) {
                    continue;
                }
                ChordRest* cr = static_cast<ChordRest*>(e);
                if (cr->ticks() < Fraction(1, 16) && !(cr->type() == ElementType::REST && cr->ticks().isZero())) {
                    f << QString("%1 of %2 at %3 on staff %4")
                             .arg(cr->type() == ElementType::CHORD ? "chord" : "rest")
                             .arg(cr->ticks().toString())
                             .arg(seg->tick().ticks())
                             .arg(track / VOICES + 1);
                }
                if (cr->type() != ElementType::CHORD) {
                    continue;
                }
                for (Note* n : static_cast<Chord*>(cr)->notes()) {
                    ties += n->tieFor() ? 1 : 0;
                    const bool treble = n->pitch() >= 60;
                    if (treble != (track / VOICES == 0)) {
                        f << QString("pitch %1 at %2 on staff %3").arg(n->pitch()).arg(seg->tick().ticks())
                                 .arg(track / VOICES + 1);
                    }
                }
            }
        }
        if (ties > 2) {
            f << QString("%1 ties").arg(ties);
        }
        // one clef per staff: treble above, bass below
        const SegmentType clefs = SegmentType::Clef | SegmentType::HeaderClef;
        for (Segment* seg = s->firstSegment(clefs); seg; seg = seg->next1(clefs)) {
            for (int staff = 0; staff < 2; ++staff) {
                Element* e = seg->element(staff * VOICES);
                if (e && e->type() == ElementType::CLEF && !e->generated() && !seg->tick().isZero()) {
                    f << QString("clef change at %1 on staff %2").arg(seg->tick().ticks()).arg(staff + 1);
                }
            }
        }
        // one piano on a grand staff, its two staves joined by a brace
        if (s->parts().size() != 1) {
            f << QString("%1 parts").arg(s->parts().size());
        }
        if (s->staff(0)->bracketType(0) != BracketType::BRACE || s->staff(0)->bracketSpan(0) != 2) {
            f << "no brace over both staves";
        }
        // sixteen bars, none after the last note
        if (s->nmeasures() != 16) {
            f << QString("%1 measures").arg(s->nmeasures());
        }
        if (s->staff(0)->clef(Fraction(0, 1)) != ClefType::G) {
            f << "upper staff not in the treble clef";
        }
        if (s->staff(1)->clef(Fraction(0, 1)) != ClefType::F) {
            f << "lower staff not in the bass clef";
        }
        return f;
    }

    // Written notes without an exported note of their pitch within a
    // thirty-second of their onset; counts that differ.
    QStringList exportFaults(Score* s)
    {
        const QString exported = dir.filePath("exported.mid");
        if (!ExportMidi(s).write(exported, true, false)) {
            return { "the export failed" };
        }
        const QList<PeerNote> written = peerNotes(midiFixtures({ "piece" }), 0);
        const QList<PeerNote> played = peerNotes(midiFixtures({ "notes", exported }), 2);
        QStringList f;
        if (written.size() != played.size()) {
            f << QString("%1 notes exported for %2 written").arg(played.size()).arg(written.size());
        }
        QList<bool> used;
        for (int i = 0; i < played.size(); ++i) {
            used << false;
        }
        for (const PeerNote& w : written) {
            bool found = false;
            for (int i = 0; i < played.size() && !found; ++i) {
                if (!used[i] && played[i].pitch == w.pitch && std::abs(played[i].onset - w.onset) <= 0.125) {
                    used[i] = found = true;
                }
            }
            if (!found) {
                f << QString("pitch %1 at quarter %2 not exported near its place").arg(w.pitch).arg(w.onset);
            }
        }
        return f;
    }
};

TEST_F(MidiPlayedPiano, PlayedPieceReadsAsWritten)
{
    const struct {
        const char* kind;
        int seed;
    } rows[] = {
        { "written", 1 },   // the piece on the grid, the reference
        { "played", 1 },    // both hands in one track, played
        { "played", 2 },
        { "played2", 3 },   // each hand in its own track, played
        { "played", 5 },    // accents the beat tracker hears as 3/4
        { "playedlegato", 1 },  // every note held into the next
        { "playedlegato", 5 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(QString("%1 seed %2").arg(r.kind).arg(r.seed).toStdString());
        const QString path = writeFixture(r.kind, QString("%1-%2.mid").arg(r.kind).arg(r.seed), r.seed);
        ASSERT_EQ(peerTimeSig(midiFixtures({ "timesig", path })), "4/4");
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        again->doLayout();
        // played at 100 quarters a minute, the tempo of the file's conductor track
        EXPECT_NEAR(again->tempomap()->tempo(0) * 60, 100.0, 2.0);
        const QStringList f = faults(again.get());
        EXPECT_TRUE(f.isEmpty()) << f.size() << " faults, first ones:\n" << qPrintable(f.mid(0, 12).join('\n'));
        const QStringList e = exportFaults(again.get());
        EXPECT_TRUE(e.isEmpty()) << e.size() << " faults, first ones:\n" << qPrintable(e.mid(0, 12).join('\n'));
        excludeFile(path);
    }
}

// A time signature the file states is what the score holds, played or not,
// with its terms as they are; detection decides only where the file gives
// none: the same notes without their 4/4 event open in 3/4.
TEST_F(MidiPlayedPiano, PlayedFilesKeepTheTimeSignatureTheyState)
{
    const struct {
        const char* kind;
        int seed;
        const char* timeSig;    // the score's; the file's unless it states none
    } rows[] = {
        { "played", 5, "4/4" },
        { "playednosig", 5, "3/4" },
        { "played", 1, "4/4" },
        { "played24", 1, "2/4" },
        { "played34", 1, "3/4" },
        { "played68", 1, "6/8" },
        { "written", 1, "4/4" },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(QString("%1 seed %2").arg(r.kind).arg(r.seed).toStdString());
        const QString path = writeFixture(r.kind, QString("%1-%2.mid").arg(r.kind).arg(r.seed), r.seed);
        const QString stated = peerTimeSig(midiFixtures({ "timesig", path }));
        if (QString(r.kind) != "playednosig") {
            ASSERT_EQ(stated, r.timeSig);
        } else {
            ASSERT_EQ(stated, "");
        }
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        EXPECT_EQ(fileData(path)->trackOpers.isHumanPerformance.value(), QString(r.kind) != "written");

        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(score->saveFile(&out, false));
        QStringList saved;
        QRegularExpressionMatchIterator it = QRegularExpression("<sigN>(\\d+)</sigN>\\s*<sigD>(\\d+)</sigD>")
                                                 .globalMatch(QString::fromUtf8(bytes));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            saved << m.captured(1) + "/" + m.captured(2);
        }
        // one time signature on each staff, at the start
        EXPECT_EQ(saved, QStringList({ r.timeSig, r.timeSig }));

        const std::unique_ptr<MasterScore> again = reread();
        QStringList bars;
        for (Measure* m = again->firstMeasure(); m; m = m->nextMeasure()) {
            bars << terms(m->timesig());
        }
        bars.removeDuplicates();
        EXPECT_EQ(bars, QStringList({ r.timeSig }));
        excludeFile(path);
    }
}

}  // namespace tst_midiplayed
