/*
 * Flattens a score into a QStringList so that two scores can be compared as plain text.
 * mxmlScoreNotes walks parts, tracks, measures and segments and hands each chord to
 * mxmlAddChordNotes, which folds tied notes into one line with the help of mxmlTiedLength and
 * mxmlQuarters. mxmlFirstDifference then takes two such lists and reports where they part. The
 * comparison is by position, so the walk has to yield lines in the same order for equal scores.
 */
#ifndef CV_TEST_MXMLSCORENOTES_H
#define CV_TEST_MXMLSCORENOTES_H

// The notes of an imported score as lines of text, for comparing a file's
// reading with the reading of its export: the part list, then per part and
// staff every note with its measure, voice, onset, tied length and sounding
// pitch.

#include <algorithm>

#include <QStringList>

#include "notes/chord.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "spanners/tie.h"

namespace CvTest {

// A fraction of a whole note as quarters.
inline QString mxmlQuarters(const Cv::Fraction& f)
{
    // A length of 3/8 becomes 12/8, reduced to 3/2 and printed as a fraction; 1/2 becomes 2 and is
    // printed as a whole number.
    const Cv::Fraction q = (f * Cv::Fraction(4, 1)).reduced();
    return q.denominator() == 1 ? QString::number(q.numerator()) : q.print();
}

// The length of a note and the notes tied after it.
inline Cv::Fraction mxmlTiedLength(const Cv::Note* n)
{
    Cv::Fraction l = n->chord()->actualTicks();
    int guard = 0;
    // A tie without an end note ends the chain, and the guard stops the walk should ties ever form
    // a loop.
    while (n->tieFor() && n->tieFor()->endNote() && ++guard < 10000) {
        n = n->tieFor()->endNote();
        l += n->chord()->actualTicks();
    }
    return l;
}

inline void mxmlAddChordNotes(QStringList& l, const QString& where, const Cv::Chord* c, const QString& kind)
{
    QStringList notes;
    for (const Cv::Note* n : c->notes()) {
        // A tied-to note is already counted in the length of the note that starts the chain. Grace
        // notes, whose kind is not empty, carry no length and stay listed even when tied to.
        if (n->tieBack() && kind.isEmpty()) {
            continue;
        }
        notes << QString("%1%2").arg(n->pitch()).arg(kind.isEmpty() ? " len " + mxmlQuarters(mxmlTiedLength(n)) : kind);
    }
    // Sorting as text makes the order of notes inside a chord irrelevant; the order of the chords
    // themselves is kept.
    std::sort(notes.begin(), notes.end());
    for (const QString& n : notes) {
        l << where + " " + n;
    }
}

inline QStringList mxmlScoreNotes(Cv::Score* s)
{
    QStringList l;
    for (int p = 0; p < s->parts().size(); ++p) {
        const Cv::Part* part = s->parts().at(p);
        const Cv::Instrument* in = part->instrument();
        l << QString("part %1 \"%2\" staves %3%4").arg(p + 1).arg(part->partName()).arg(part->nstaves())
                 .arg(in->useDrumset() ? " drums" : "");
    }
    for (int p = 0; p < s->parts().size(); ++p) {
        const Cv::Part* part = s->parts().at(p);
        const int firstStaff = s->staffIdx(part);
        QStringList partNotes;
        for (int track = part->startTrack(); track < part->endTrack(); ++track) {
            int measureNo = 0;
            for (const Cv::Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
                // Counts measures from 1 afresh for each track, independent of any number the
                // measure itself carries.
                ++measureNo;
                for (const Cv::Segment* seg = m->first(Cv::SegmentType::ChordRest); seg;
                     seg = seg->next(Cv::SegmentType::ChordRest)) {
                    const Cv::Element* e = seg->element(track);
                    if (!e || e->type() != Cv::ElementType::CHORD) {
                        continue;
                    }
                    const Cv::Chord* c = static_cast<const Cv::Chord*>(e);
                    // The staff is asked of the chord, not worked out from the track, and counted
                    // from 1 within the part. Grace notes share this position with their main
                    // chord.
                    const QString where = QString("P%1 m%2 staff %3 voice %4 @%5").arg(p + 1).arg(measureNo)
                                              .arg(c->vStaffIdx() - firstStaff + 1).arg(c->voice() + 1)
                                              .arg(mxmlQuarters(c->tick() - m->tick()));
                    for (const Cv::Chord* g : c->graceNotesBefore()) {
                        mxmlAddChordNotes(partNotes, where, g, " grace");
                    }
                    mxmlAddChordNotes(partNotes, where, c, QString());
                    for (const Cv::Chord* g : c->graceNotesAfter()) {
                        mxmlAddChordNotes(partNotes, where, g, " grace after");
                    }
                }
            }
        }
        l << partNotes;
    }
    return l;
}

// The first difference of two note lists, empty when they are the same.
inline QString mxmlFirstDifference(const QStringList& first, const QStringList& second)
{
    for (int i = 0; i < std::min(first.size(), second.size()); ++i) {
        if (first.at(i) != second.at(i)) {
            return QString("line %1: %2 | %3").arg(i + 1).arg(first.at(i), second.at(i));
        }
    }
    // Reached only when the shared lines agree: lists of 3 and 5 lines with the same first three
    // give "3 lines | 5 lines".
    if (first.size() != second.size()) {
        return QString("%1 lines | %2 lines").arg(first.size()).arg(second.size());
    }
    return QString();
}

}  // namespace CvTest

#endif
