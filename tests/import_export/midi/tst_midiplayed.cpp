// Music played on a keyboard, not entered on a grid: a two-hand piece of
// quarters and eighths recorded with timing jitter and uneven velocities
// must read as it was written, each hand on its own staff.

#include <gtest/gtest.h>

#include <QStringList>

#include "chord.h"
#include "clef.h"
#include "measure.h"
#include "midi/exportmidi.h"
#include "midiimportfixture.h"
#include "note.h"
#include "rest.h"
#include "segment.h"
#include "staff.h"
#include "tempomap.h"
#include "tie.h"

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
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(QString("%1 seed %2").arg(r.kind).arg(r.seed).toStdString());
        const QString path = writeFixture(r.kind, QString("%1-%2.mid").arg(r.kind).arg(r.seed), r.seed);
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

}  // namespace tst_midiplayed
