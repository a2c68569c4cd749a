// The panels of time and key signatures and clefs in the real window:
// rows locked for generated signatures, the key modes, the leading space of
// their segments, the courtesy clef that goes with its partner, and the
// time signature dialog run as one step.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/timesigproperties.h"
#include "inspector/signatures/inspectorclef.h"
#include "inspector/signatures/inspectorkeysig.h"
#include "inspector/signatures/inspectortimesig.h"
#include "inspector/scaleselect.h"
#include "modalscript.h"
#include "model/segment.h"
#include "inspector/window/markpanels.h"

namespace tst_inspectorsignatures {

using namespace Cv;
using namespace CvTest;

// Checks the panels of time signatures, key signatures and clefs against the elements and segments
// they edit. The fixture finds signatures by measure, segment type and tick, and the tests select
// them and cast the panel that appears to the class they expect. Lookups are repeated after edits
// where the current state matters, and the selection is emptied between cases so that a panel left
// from one case cannot answer for the next. Edits are judged by the model, by what is drawn and by
// the number of undo steps.
class InspectorSignatures : public MarkPanels
{
protected:
    // Looks at the very start of the measure, tick 0/1. The cast is unchecked, but a null from the
    // lookup stays null, so callers test the result before using it.
    TimeSig* timeSig(int n, int staff = 0) const
    {
        return static_cast<TimeSig*>(segmentElement(n, SegmentType::TimeSig, Fraction(0, 1), staff));
    }
    KeySig* keySig(int n, int staff = 0) const
    {
        return static_cast<KeySig*>(segmentElement(n, SegmentType::KeySig, Fraction(0, 1), staff));
    }
    // The courtesy signature at the end of measure n.
    Element* announce(int n, SegmentType st) const { return segmentElement(n, st, measure(n)->ticks()); }
};

TEST_F(InspectorSignatures, GeneratedSignaturesLockTheirRowsAndModesMatchTheirValues)
{
    openSignatures();
    // The courtesy signatures looked up next stand at the end of a line, so the tests need the
    // system to break exactly before measure 4.
    ASSERT_EQ(measure(4)->system()->firstMeasure(), measure(4)) << "measure 4 starts the second system";
    Element* courtesyTs = announce(3, SegmentType::TimeSigAnnounce);
    Element* courtesyKs = announce(3, SegmentType::KeySigAnnounce);
    // Being generated is what locks the rows below, so this must hold for the table's true entries
    // to mean anything.
    ASSERT_TRUE(courtesyTs && courtesyTs->generated());
    ASSERT_TRUE(courtesyKs && courtesyKs->generated());

    const struct {
        const char* name;
        Element* e;
        bool locked;
    } cases[] = {
        { "the first time signature", timeSig(1), false },
        { "a courtesy time signature", courtesyTs, true },
        { "the key signature of measure 4", keySig(4), false },
        { "a courtesy key signature", courtesyKs, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.e, nullptr);
        select({});
        select({ c.e });
        // One table serves both panel classes. An element that brings up neither ends in the last
        // branch and fails with the name of the panel found.
        if (auto* tp = qobject_cast<InspectorTimeSig*>(panel())) {
            EXPECT_EQ(tp->form().showCourtesy->isEnabled(), !c.locked);
            // The scale row stays usable for a generated signature too; just the courtesy box is
            // locked.
            EXPECT_TRUE(tp->form().scale->isEnabled());
        } else if (auto* kp = qobject_cast<InspectorKeySig*>(panel())) {
            EXPECT_EQ(kp->form().showCourtesy->isEnabled(), !c.locked);
            EXPECT_EQ(kp->form().keysigModeLabel->isEnabled(), !c.locked);
            EXPECT_EQ(kp->form().keysigMode->isEnabled(), !c.locked);
        } else {
            ADD_FAILURE() << panelClass();
        }
    }

    // ten modes with their values; D major shows "Major"
    select({ keySig(4) });
    auto* kp = qobject_cast<InspectorKeySig*>(panel());
    ASSERT_NE(kp, nullptr);
    QComboBox* mode = kp->form().keysigMode;
    // The values are not the positions: index 0 holds -1 and index 7 holds 6, then 7 is left out,
    // so index 8 holds 8. Code that took the index for the mode would be wrong for the first eight
    // items.
    const int values[] = { -1, 0, 1, 2, 3, 4, 5, 6, 8, 9 };
    ASSERT_EQ(mode->count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(mode->itemData(i).toInt(), values[i]) << i;
    }
    EXPECT_EQ(mode->currentText(), "Major");
    choose(mode, "Dorian");
    // "Dorian" must store its item value 3, although it is the fifth item, index 4.
    EXPECT_EQ(keySig(4)->getProperty(Pid::KEYSIG_MODE).toInt(), 3);

    // mode 7 has no item: a fresh panel keeps its first
    score->startCmd();
    // Set on the score directly, inside a command of its own, since the box offers no item that
    // could produce 7.
    keySig(4)->undoChangeProperty(Pid::KEYSIG_MODE, 7);
    score->endCmd();
    // Confirms that the score really holds 7, so the text checked below comes from a value without
    // an item and not from a rejected change.
    ASSERT_EQ(keySig(4)->getProperty(Pid::KEYSIG_MODE).toInt(), 7);
    select({});
    select({ keySig(4) });
    kp = qobject_cast<InspectorKeySig*>(panel());
    ASSERT_NE(kp, nullptr);
    EXPECT_EQ(kp->form().keysigMode->currentText(), "Unknown");
}

TEST_F(InspectorSignatures, LeadingSpaceChangesTheSegment)
{
    openSignatures();
    // This clef is stored at the end of measure 3, although it takes effect with the next measure.
    Element* clef = segmentElement(3, SegmentType::Clef, measure(3)->ticks());
    ASSERT_NE(clef, nullptr);
    // The casts give the list one element type, which the compiler needs to deduce it from three
    // different pointers.
    for (Element* e : { static_cast<Element*>(timeSig(4)), static_cast<Element*>(keySig(4)), clef }) {
        SCOPED_TRACE(e->name());
        select({});
        select({ e });
        // Each panel class has its own segment form, so the pointer is taken from whichever cast
        // succeeds and stays null if none does.
        const InspectorSegmentForm* s = nullptr;
        if (auto* tp = qobject_cast<InspectorTimeSig*>(panel())) {
            s = &tp->segmentForm();
        } else if (auto* kp = qobject_cast<InspectorKeySig*>(panel())) {
            s = &kp->segmentForm();
        } else if (auto* cp = qobject_cast<InspectorClef*>(panel())) {
            s = &cp->segmentForm();
        }
        ASSERT_NE(s, nullptr) << panelClass();
        // The element's parent is its segment, which is where the typed space must be stored.
        Segment* seg = static_cast<Segment*>(e->parent());
        // from the measure's start, or for the clef at the end of a full
        // line from the chord before it
        auto dist = [&]() {
            const double from = e == clef ? chord(3, 3)->canvasPos().x() : measure(4)->canvasPos().x();
            return e->canvasPos().x() - from;
        };
        // Taken before typing, since the layout that follows moves the element.
        const double x = dist();
        typeInto(s->leadingSpace, "3");
        EXPECT_NEAR(seg->getProperty(Pid::LEADING_SPACE).value<Spatium>().val(), 3.0, 1e-9);
        // The value must not land on the element itself. A valid leading space flagged as unstyled
        // there would mean that the edit had gone to the signature or clef instead of its segment.
        EXPECT_FALSE(e->getProperty(Pid::LEADING_SPACE).isValid() && e->propertyFlags(Pid::LEADING_SPACE)
                                                                          == PropertyFlags::UNSTYLED);
        // Asks for a clear move to the right and not for exactly 3 spatia, as the layout also
        // spreads the rest of the line.
        EXPECT_GT(dist(), x + 1.0) << "moved right by the space";
    }
}

TEST_F(InspectorSignatures, CourtesyOfAClefGoesWithItsPartner)
{
    openSignatures();
    Clef* end = static_cast<Clef*>(segmentElement(3, SegmentType::Clef, measure(3)->ticks()));
    Clef* start = static_cast<Clef*>(segmentElement(4, SegmentType::HeaderClef, Fraction(0, 1)));
    ASSERT_TRUE(end && start);
    // One change of clef across the line break is held as two clefs, one at the end of measure 3
    // and one in the header of measure 4, linked to each other.
    ASSERT_EQ(start->otherClef(), end);
    ASSERT_TRUE(end->showCourtesy() && start->showCourtesy());
    // A copy of the drawn box, tested for being non-empty so that the empty box after the click is
    // a real change.
    const QRectF drawn = end->bbox();
    ASSERT_FALSE(drawn.isEmpty()) << "the courtesy clef is drawn at the end of the line";

    select({ start });
    auto* cp = qobject_cast<InspectorClef*>(panel());
    ASSERT_NE(cp, nullptr);
    const int steps = undoCount();
    press(cp->form().showCourtesy);
    EXPECT_FALSE(start->showCourtesy());
    EXPECT_FALSE(end->showCourtesy());
    EXPECT_TRUE(end->bbox().isEmpty()) << "no longer drawn";
    // Both clefs change in the same step, so the single undo below has to bring back both.
    EXPECT_EQ(undoCount(), steps + 1);
    undo();
    EXPECT_TRUE(start->showCourtesy());
    EXPECT_TRUE(end->showCourtesy());

    // the first clef has no partner and changes alone
    Clef* first = static_cast<Clef*>(segmentElement(1, SegmentType::HeaderClef, Fraction(0, 1)));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->otherClef(), nullptr);
    // The pair is showing its courtesy again after the undo, so the last two checks would catch a
    // change that spread from the first clef to other clefs.
    select({ first });
    cp = qobject_cast<InspectorClef*>(panel());
    ASSERT_NE(cp, nullptr);
    press(cp->form().showCourtesy);
    EXPECT_FALSE(first->showCourtesy());
    EXPECT_TRUE(end->showCourtesy());
    EXPECT_TRUE(start->showCourtesy());
}

TEST_F(InspectorSignatures, PropertiesEditsTheFirstTimeSignatureInOneStep)
{
    openSignatures(3);
    // Staff 1 comes first, ahead of the top staff. The checks below can thus tell the first
    // signature of the selection from the topmost one.
    std::vector<Element*> sigs { timeSig(1, 1), timeSig(1, 0), timeSig(1, 2) };
    for (Element* e : sigs) {
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(static_cast<TimeSig*>(e)->timeSigType(), TimeSigType::NORMAL);
    }
    // The whole written score is kept, to be compared byte for byte after the undo at the end.
    const QByteArray before = written();
    // The cancelled round runs first and must leave everything as it was, so the accepted round
    // starts from the same normal signatures.
    for (bool accept : { false, true }) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        select({});
        select(sigs);
        auto* tp = qobject_cast<InspectorTimeSig*>(panel());
        ASSERT_NE(tp, nullptr);
        const int steps = undoCount();
        // The script must exist before the click, because a modal dialog runs its own event loop
        // and the click does not return until the dialog is closed.
        ModalScript script({ [&](QWidget* w) {
            auto* d = qobject_cast<TimeSigProperties*>(w);
            ASSERT_NE(d, nullptr);
            // Pressed in both rounds, so cancelling has a pending choice to throw away.
            d->fourfourButton->click();
            if (accept) {
                d->accept();
            } else {
                d->reject();
            }
        } });
        QTest::mouseClick(tp->form().properties, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
        // Accepting adds one step and cancelling none, so the two rounds together leave exactly
        // one step to undo.
        EXPECT_EQ(undoCount(), steps + (accept ? 1 : 0));
        EXPECT_EQ(static_cast<TimeSig*>(sigs[0])->timeSigType(), accept ? TimeSigType::FOUR_FOUR : TimeSigType::NORMAL);
        // The dialog's result goes to the first selected signature alone; the other two stay
        // normal even when it is accepted.
        EXPECT_EQ(static_cast<TimeSig*>(sigs[1])->timeSigType(), TimeSigType::NORMAL);
        EXPECT_EQ(static_cast<TimeSig*>(sigs[2])->timeSigType(), TimeSigType::NORMAL);
    }
    undo();
    EXPECT_EQ(static_cast<TimeSig*>(sigs[0])->timeSigType(), TimeSigType::NORMAL);
    EXPECT_EQ(written(), before);
}

}  // namespace tst_inspectorsignatures
