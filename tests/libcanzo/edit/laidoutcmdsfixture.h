#ifndef CV_TEST_LAIDOUTCMDSFIXTURE_H
#define CV_TEST_LAIDOUTCMDSFIXTURE_H

// Laid-out scores of many measures for the commands of the command table:
// the benchmarks' piano score reopened from its file, selections of whole
// measures, and what the tests compare (files, ties, beams).

#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "notes/accidental.h"
#include "notes/beam.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "edit/editdata.h"
#include "model/excerpt.h"
#include "text/harmony.h"
#include "notes/hook.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "marks/layoutbreak.h"
#include "layoutscores.h"
#include "libcanzo/layout/layoutsnapshot.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/linkedelements.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "spanners/ottava.h"
#include "model/page.h"
#include "model/segment.h"
#include "model/staff.h"
#include "notes/stem.h"
#include "model/system.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "signatures/timesig.h"
#include "undo/partcommands.h"
#include "undo/undo.h"

namespace CvTest {

class LaidOutCommands : public ElementTestBase
{
protected:
    // The benchmarks' piano score of n measures, saved and opened again, laid out.
    void openPiano(int measures)
    {
        score.reset(new MasterScore);
        CvBench::buildPianoScore(score.get(), measures);
        const QByteArray doc = savedDocument(score.get());
        score.reset(new MasterScore);
        ASSERT_EQ(loadDocument(score.get(), "piano", doc), ScoreFileError::NoError);
        score->doLayout();
        original = savedDocument(score.get());
    }

    // The piano score of 48 measures with the lower staff's notes of bars
    // 10 to 29 put on the other side of their stems, then made flagged
    // eighths.
    void openPianoWithMirroredEighths()
    {
        openPiano(48);
        selectMeasures(10, 29, 1, 2);
        ASSERT_GE(score->selection().elements().size(), 20);
        run("mirror-note");
        selectMeasures(10, 29, 1, 2);
        run("pad-note-8");
    }

    // The score saved and opened again into reopened, not laid out yet: the
    // file it was opened from.
    QByteArray reopen(MasterScore& reopened) const
    {
        const QByteArray saved = savedDocument(score.get());
        EXPECT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
        return saved;
    }

    // reopened, laid out, saves the bytes it was opened from.
    static void expectSavesAsOpened(MasterScore& reopened, const QByteArray& saved)
    {
        reopened.doLayout();
        const QByteArray again = savedDocument(&reopened);
        EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();
    }

    Measure* measure(int i) const
    {
        Measure* m = score->firstMeasure();
        for (; m && i > 0; --i) {
            m = m->nextMeasure();
        }
        return m;
    }

    // Undo of every step gives back the file the score was opened from.
    void expectUndoAllGivesTheOriginal()
    {
        while (score->undoStack()->canUndo()) {
            score->undoRedo(true, nullptr);
        }
        const QByteArray undone = savedDocument(score.get());
        EXPECT_TRUE(undone == original) << firstDifference(original, undone).toStdString();
    }

    // The score in D from bar 3 on, bar `bar` made a line's first bar by a
    // line break before it.
    void keyOfDWithALineStartingAt(int bar)
    {
        changeKey(2, Key::D);
        selectMeasures(bar - 1, bar - 1);
        run("system-break");
        ASSERT_EQ(measure(bar)->system()->firstMeasure(), measure(bar));
    }

    // The first bar from `from` on that neither starts nor ends its line.
    int barInsideALine(int from) const
    {
        int i = from;
        while (measure(i)->system()->firstMeasure() == measure(i) || measure(i)->system()->lastMeasure() == measure(i)) {
            ++i;
        }
        return i;
    }

    // Key k from the bar on, on every staff, as one command.
    void changeKey(int bar, Key k)
    {
        KeySigEvent e;
        e.setKey(k);
        score->startCmd();
        for (Staff* st : score->staves()) {
            score->undoChangeKeySig(st, measure(bar)->tick(), e);
        }
        score->endCmd();
    }

    // Measures first to last (counted from 0) of staves [staffStart, staffEnd).
    void selectMeasures(int first, int last, int staffStart = 0, int staffEnd = 2)
    {
        Measure* after = measure(last)->nextMeasure();
        score->selection().setRange(measure(first)->first(SegmentType::ChordRest),
                                    after ? after->first(SegmentType::ChordRest) : nullptr, staffStart, staffEnd);
        score->selection().updateSelectedElements();
    }

    void run(const char* name)
    {
        EditData ed;
        score->cmd(QString(name), ed);
    }

    // "type type. ..." of the chords and rests of measure m on track.
    QString durations(int m, int track) const
    {
        QStringList l;
        for (Segment* s = measure(m)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            if (const ChordRest* cr = static_cast<ChordRest*>(s->element(track))) {
                l.append(QString("%1%2").arg(cr->type() == ElementType::REST ? "r" : "")
                             .arg(cr->durationType().name() + QString(cr->durationType().dots(), '.')));
            }
        }
        return l.join(' ');
    }

    // The chord of the upper staff at eighth e of measure m.
    Chord* chordAt(int m, int e) const
    {
        Segment* s = measure(m)->first(SegmentType::ChordRest);
        for (; s && e > 0; --e) {
            s = s->next(SegmentType::ChordRest);
        }
        return static_cast<Chord*>(s->element(0));
    }

    // For each chord-rest of the upper staff in measure m, the index of the
    // first one of its beam; "-" when it has none.
    QString beams(int m) const
    {
        QStringList l;
        for (Segment* s = measure(m)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            const ChordRest* cr = static_cast<ChordRest*>(s->element(0));
            const Beam* b = cr ? cr->beam() : nullptr;
            l.append(b && !b->elements().empty() ? QString::number(indexIn(m, b->elements().front())) : "-");
        }
        return l.join(' ');
    }
    int indexIn(int m, const ChordRest* cr) const
    {
        int i = 0;
        for (Segment* s = measure(m)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest), ++i) {
            if (s->element(0) == cr) {
                return i;
            }
        }
        return -1;
    }

    // The piano score of n measures with a part score of its part, saved
    // and opened again, not laid out.
    void openPianoWithPartScore(int measures)
    {
        MasterScore built;
        CvBench::buildPianoScore(&built, measures);
        Score* ps = new Score(&built);
        Excerpt* ex = new Excerpt(&built);
        ex->setPartScore(ps);
        ex->setTitle("Piano");
        built.undoStack()->beginMacro(&built);
        built.undo(new AddExcerpt(ex));
        ex->setParts({ built.parts().front() });
        Excerpt::createExcerpt(ex);
        built.undoStack()->endMacro(false);
        const QByteArray doc = savedDocument(&built);
        score.reset(new MasterScore);
        ASSERT_EQ(loadDocument(score.get(), "piano", doc), ScoreFileError::NoError);
    }

    // The piano score of 48 measures with a part score shown in continuous
    // view, both laid out; breves over the bar lines of bars 41-46 tie their
    // whole notes.
    void openTiedPianoWithPartScore()
    {
        ASSERT_NO_FATAL_FAILURE(openPianoWithPartScore(48));
        ASSERT_EQ(score->scoreList().size(), 2);
        // the part score laid out again to its end at every pass
        score->scoreList()[1]->setLayoutMode(LayoutMode::LINE);
        for (Score* s : score->scoreList()) {
            s->doLayout();
        }
        selectMeasures(40, 45, 0, 1);
        run("note-breve");
        ASSERT_FALSE(ties(score.get()).empty());
    }

    // The notes of the chords of s, grace notes with them.
    static std::vector<Note*> allNotes(Score* s)
    {
        std::vector<Note*> l;
        for (Segment* seg = s->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
            for (Element* e : seg->elist()) {
                if (e && e->type() == ElementType::CHORD) {
                    Chord* c = static_cast<Chord*>(e);
                    for (Chord* g : c->graceNotes()) {
                        l.insert(l.end(), g->notes().begin(), g->notes().end());
                    }
                    l.insert(l.end(), c->notes().begin(), c->notes().end());
                }
            }
        }
        return l;
    }

    static std::vector<Tie*> ties(Score* s)
    {
        std::vector<Tie*> l;
        for (Note* n : allNotes(s)) {
            if (n->tieFor()) {
                l.push_back(n->tieFor());
            }
        }
        return l;
    }

    // The score saved and read again: each of the part score's ties is
    // linked to the main score's, and the reopened score saves the same.
    void expectPartTiesLinkedWhenReopened()
    {
        const QByteArray saved = savedDocument(score.get());
        MasterScore reopened;
        ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
        ASSERT_EQ(reopened.scoreList().size(), 2);
        const std::vector<Tie*> partTies = ties(reopened.scoreList()[1]);
        ASSERT_EQ(partTies.size(), ties(score.get()).size());
        for (const Tie* t : partTies) {
            EXPECT_EQ(t->linkList().size(), 2) << "tie at " << t->tick().toString().toStdString();
        }
        for (Score* s : reopened.scoreList()) {
            s->doLayout();
        }
        const QByteArray again = savedDocument(&reopened);
        EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();
    }

    // The tie out of note, when it ends on a note of the score that points
    // back to it; null otherwise.
    Tie* soundTie(Note* note) const
    {
        Tie* tie = note->tieFor();
        Note* end = tie ? tie->endNote() : nullptr;
        if (!end || end->tieBack() != tie) {
            return nullptr;
        }
        Measure* m = score->tick2measure(end->chord()->tick());
        return m && m->findChord(end->chord()->tick(), end->track()) == end->chord() ? tie : nullptr;
    }

    // A grace note after the last chord of bar 9, moved to the pitch of bar
    // 10's first note and tied to it; null, with a failure, when it cannot be.
    Note* graceTiedIntoBar10()
    {
        score->select(chordAt(9, 7)->notes().front(), SelectType::SINGLE, 0);
        run("grace8after");
        if (chordAt(9, 7)->graceNotesAfter().size() != 1u) {
            ADD_FAILURE() << "no grace note after bar 9";
            return nullptr;
        }
        Note* grace = chordAt(9, 7)->graceNotesAfter().front()->notes().front();
        Note* next = chordAt(10, 0)->notes().front();
        for (int i = 0; i < 12 && grace->pitch() != next->pitch(); ++i) {
            score->select(grace, SelectType::SINGLE, 0);
            run("pitch-up");
        }
        score->select(grace, SelectType::SINGLE, 0);
        score->cmdAddTie();
        if (grace->pitch() != next->pitch() || !soundTie(grace) || grace->tieFor()->endNote() != next) {
            ADD_FAILURE() << "the grace note is not tied to bar 10";
            return nullptr;
        }
        return grace;
    }

    // The ties of s that do not end on a note of s pointing back to them,
    // as "tick/track" of their start notes.
    static QStringList endlessTies(Score* s)
    {
        const std::vector<Note*> all = allNotes(s);
        const std::set<const Note*> notes(all.begin(), all.end());
        QStringList l;
        for (const Tie* t : ties(s)) {
            const Note* end = t->endNote();
            if (!end || end->tieBack() != t || !notes.count(end)) {
                l.append(QString("%1/%2").arg(t->startNote()->chord()->tick().ticks()).arg(t->track()));
            }
        }
        return l;
    }

    // A time signature sig dropped on bar (counted from 0).
    void timeSig(int bar, const Fraction& sig)
    {
        TimeSig* ts = new TimeSig(score.get());
        ts->setSig(sig);
        score->startCmd();
        score->cmdAddTimeSig(measure(bar), 0, ts, false);
        score->endCmd();
    }

    // The notes of s whose tie back ends on another note, as "tick/track".
    static QStringList strayTieBacks(Score* s)
    {
        QStringList l;
        for (const Note* n : allNotes(s)) {
            if (n->tieBack() && n->tieBack()->endNote() != n) {
                l.append(QString("%1/%2").arg(n->chord()->tick().ticks()).arg(n->track()));
            }
        }
        return l;
    }

    QByteArray original;
};

}  // namespace CvTest

#endif
