// The shipped string quartet template with its part scores (multi-measure
// rests on), made a piece of 32 bars in F with a pickup, two key changes
// dropped on measures and a phrase entered in note input: undo of
// everything gives the piece before the edits back and redo of everything
// the edited one, byte for byte. The part scores lay their multi-measure
// rests out again at every step, with the key signatures they copy.

#include <gtest/gtest.h>

#include <memory>

#include "core/canzo.h"
#include "edit/editdata.h"
#include "model/excerpt.h"
#include "signatures/keysig.h"
#include "libcanzo/edit/quartettemplate.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "model/staff.h"
#include "model/system.h"
#include "notes/tuplet.h"
#include "undo/undo.h"

namespace tst_templateundo {

using namespace Cv;
using namespace CvTest;

class TemplateUndo : public ElementTestBase
{
protected:
    // Printed bar p: the pickup is measure 0 and prints no number.
    Measure* bar(int printed) const
    {
        Measure* m = score->firstMeasure();
        for (int i = 0; m && i < printed; ++i) {
            m = m->nextMeasure();
        }
        return m;
    }

    void openQuartet()
    {
        score.reset(new MasterScore);
        ASSERT_TRUE(quartetFromTemplate(score.get()));
        ASSERT_FALSE(score->excerpts().isEmpty());
        ASSERT_EQ(score->firstMeasure()->ticks(), Fraction(1, 4));
    }

    // A key from the palette on a measure chosen by a click on its first
    // staff: dropped at the middle of that staff in the measure.
    void dropKey(int printed, Key k)
    {
        Measure* m = bar(printed);
        score->selection().setRange(m->first(SegmentType::ChordRest),
                                    m->nextMeasure() ? m->nextMeasure()->first(SegmentType::ChordRest) : nullptr, 0,
                                    1);
        score->selection().updateSelectedElements();
        auto ks = new KeySig(score.get());
        KeySigEvent e;
        e.setKey(k);
        ks->setKeySigEvent(e);
        EditData ed;
        ed.dropElement = ks;
        ed.pos = m->staffabbox(0).center() + m->system()->page()->pos();
        score->startCmd();
        m->drop(ed);
        score->endCmd(false);
    }

    void run(const QString& name)
    {
        EditData ed;
        score->cmd(name, ed);
    }

    // What the score view does for the keys of note input that it handles
    // itself; the rest are the score's commands.
    void key(const QString& k)
    {
        static const QHash<QString, QString> names {
            { "C", "note-c" }, { "D", "note-d" }, { "E", "note-e" }, { "F", "note-f" }, { "G", "note-g" },
            { "A", "note-a" }, { "B", "note-b" }, { "4", "pad-note-16" }, { "5", "pad-note-8" },
            { "6", "pad-note-4" }, { ".", "pad-dot" }, { "Ctrl+Down", "pitch-down-octave" },
            { "Ctrl+Up", "pitch-up-octave" }, { "Up", "pitch-up" },
        };
        InputState& is = score->inputState();
        if (k == "+") {
            score->cmdAddTie(false);
        } else if (k == "0") {
            score->cmdEnterRest(is.duration());
        } else if (k == "Ctrl+3") {
            tupletInNoteInput(score.get(), 3);
        } else {
            ASSERT_TRUE(names.contains(k)) << qPrintable(k);
            run(names.value(k));
        }
    }
};

TEST_F(TemplateUndo, KeyChangesAndAPhraseUndoneAndRedoneOnTheQuartet)
{
    openQuartet();
    const QByteArray before = savedDocument(score.get());
    const int first = score->undoStack()->doneCount();

    dropKey(10, Key::C);
    dropKey(22, Key::F);
    for (int staff = 0; staff < 4; ++staff) {
        EXPECT_EQ(score->staff(staff)->keySigEvent(bar(10)->tick()).key(), Key::C);
        EXPECT_EQ(score->staff(staff)->keySigEvent(bar(22)->tick()).key(), Key::F);
    }

    // the pickup's rest clicked, note input
    score->select(bar(0)->first(SegmentType::ChordRest)->element(0), SelectType::SINGLE, 0);
    InputState& is = score->inputState();
    is.setNoteEntryMode(true);
    is.setTrack(0);
    is.setSegment(bar(0)->first(SegmentType::ChordRest));
    is.setDuration(TDuration(TDuration::DurationType::V_QUARTER));
    const QStringList keys = QString("5 C F Ctrl+Down A C A 6 G 4 A B 5 C 5 D 4 C B 5 A G 6 . F 5 C Ctrl+Up F "
                                     "Ctrl+Down A 5 Ctrl+3 C D E 5 F 5 G F Up 6 G 5 A G F E 6 F + 6 F 6 0")
                                 .split(' ');
    for (const QString& k : keys) {
        key(k);
        ASSERT_TRUE(score->sanityCheck()) << qPrintable(k) << ": " << qPrintable(Canzo::lastError);
    }
    is.setNoteEntryMode(false);
    const QByteArray edited = savedDocument(score.get());
    const int done = score->undoStack()->doneCount();
    ASSERT_GT(done, first + 30);
    // the phrase fills the pickup and four bars; the part score of the
    // first violin rests from bar 5 to each key change and after it
    EXPECT_EQ(bar(4)->first(SegmentType::ChordRest)->element(0)->type(), ElementType::CHORD);
    EXPECT_EQ(bar(6)->first(SegmentType::ChordRest)->element(0)->type(), ElementType::REST);

    while (score->undoStack()->doneCount() > first) {
        score->undoRedo(true, nullptr);
    }
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
    while (score->undoStack()->doneCount() < done) {
        score->undoRedo(false, nullptr);
    }
    const QByteArray redone = savedDocument(score.get());
    EXPECT_TRUE(redone == edited) << firstDifference(edited, redone).toStdString();
}

}  // namespace tst_templateundo
