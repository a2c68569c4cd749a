// The panels of marks and parts of a chord in the real window: the titles
// of uniform selections, the "Play" switches and their rows, the rows'
// limits and values, the articulation properties dialog, and the anchor
// of twenty articulations changed on a long score.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "notes/accidental.h"
#include "marks/arpeggio.h"
#include "dialogs/articulationproperties.h"
#include "inspector/notes/inspectoraccidental.h"
#include "inspector/marks/inspectorarpeggio.h"
#include "inspector/marks/inspectorarticulation.h"
#include "inspector/marks/inspectorcaesura.h"
#include "inspector/marks/inspectorfermata.h"
#include "inspector/notes/inspectorstem.h"
#include "inspector/notes/inspectortremolo.h"
#include "modalscript.h"
#include "model/staff.h"
#include "notes/stem.h"
#include "model/system.h"
#include "markpanels.h"

namespace tst_inspectormarks {

using namespace Cv;
using namespace CvTest;

// Opens a score, selects marks in it by click or by list, works the widgets of the inspector panel
// that comes up, and compares the element's properties and the undo count with what the widgets
// show. The score pointer, the element lookups and the panel depend on the score a test has
// opened, so opening it comes first. A form reference belongs to the panel it was taken from;
// after a new selection the tests ask for the panel and its form again. Counting undo steps before
// and after an action shows that a selection is changed by one command and not by one per element.
class InspectorMarks : public MarkPanels
{
protected:
    // qobject_cast gives null for a missing panel as well as for one of another class, so the
    // tests' null check on the result is also their check of which panel was built.
    template<class P>
    P* panelAs() const { return qobject_cast<P*>(panel()); }
    // Null stands both for a missing chord and for a chord without a tremolo; callers test the
    // result before they use it.
    Tremolo* tremolo(int n) const { return chord(n, 0) ? chord(n, 0)->tremolo() : nullptr; }
};

TEST_F(InspectorMarks, TitlesNameTheKindOfAUniformSelection)
{
    // The seven cases below share five elements and differ in which are selected and in what
    // order. A trill with a staccato is tried both ways round, because the title has to depend on
    // the kinds present and not on which one was picked first.
    openMarks();
    Element* staccato = articulation(1, 0);
    Element* trill = articulation(1, 1);
    Element* comma = breath(1, 3);
    Element* caesura1 = breath(2, 0);
    Element* caesura2 = breath(2, 1);
    // The casts below call methods on these pointers, so a missing mark has to end the test here.
    for (Element* e : { staccato, trill, comma, caesura1, caesura2 }) {
        ASSERT_NE(e, nullptr);
    }
    // Caesuras and breath marks are both Breath elements; isCaesura() is what separates the titles
    // "Caesura", "Breath" and the mixed "Breath/Caesura".
    ASSERT_TRUE(static_cast<Breath*>(caesura1)->isCaesura());
    ASSERT_FALSE(static_cast<Breath*>(comma)->isCaesura());
    const struct {
        const char* name;
        std::vector<Element*> selection;
        const char* title;
    } cases[] = {
        { "one trill", { trill }, "Ornament" },
        { "one staccato", { staccato }, "Articulation" },
        { "a trill and a staccato", { trill, staccato }, "Articulation/Ornament" },
        { "a staccato and a trill", { staccato, trill }, "Articulation/Ornament" },
        { "two caesuras", { caesura1, caesura2 }, "Caesura" },
        { "a caesura and a breath mark", { caesura1, comma }, "Breath/Caesura" },
        { "a breath mark", { comma }, "Breath" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the selection between cases keeps a title left by the previous case from being
        // taken for this one's.
        select({});
        select(c.selection);
        ASSERT_NE(panel(), nullptr);
        // The title is read from the last section of the panel, the one expected to name the kind
        // selected.
        const QToolButton* title = panel()->panels().back().titleButton;
        EXPECT_EQ(title->text(), c.title);
    }
}

// An articulation has no time stretch: its panel shows no row for one,
// while a fermata's shows its own.
TEST_F(InspectorMarks, OnlyAFermataShowsATimeStretchRow)
{
    openMarks();
    auto* staccato = articulation(1, 0);
    ASSERT_NE(staccato, nullptr);
    // An invalid QVariant is how an element says that it lacks the property, so a time stretch row
    // would have nothing to load or store here.
    ASSERT_FALSE(staccato->getProperty(Pid::TIME_STRETCH).isValid());
    click(staccato);
    auto* ap = panelAs<InspectorArticulation>();
    ASSERT_NE(ap, nullptr);
    const InspectorArticulationForm& a = ap->form();
    // isVisibleTo asks whether the widget would show if the panel did, so the result does not
    // depend on the panel itself being on screen.
    for (QWidget* w : std::initializer_list<QWidget*> { a.timeStretchLabel, a.timeStretch, a.resetTimeStretch }) {
        EXPECT_FALSE(w->isVisibleTo(ap)) << qPrintable(w->objectName());
    }
    // The other rows must still show; otherwise a panel that hid its whole content would pass the
    // check above.
    for (QWidget* w : std::initializer_list<QWidget*> { a.ornamentStyle, a.direction, a.anchor, a.playArticulation }) {
        EXPECT_TRUE(w->isVisibleTo(ap)) << qPrintable(w->objectName());
    }

    Element* f = fermata(2, 0);
    ASSERT_NE(f, nullptr);
    // The click changes the selection to the fermata, so the articulation panel and its form are
    // not used from here on.
    click(f);
    auto* fp = panelAs<InspectorFermata>();
    ASSERT_NE(fp, nullptr);
    const InspectorFermataForm& ff = fp->form();
    for (QWidget* w : std::initializer_list<QWidget*> { ff.labelTimeStretch, ff.timeStretch, ff.resetTimeStretch }) {
        EXPECT_TRUE(w->isVisibleTo(fp)) << qPrintable(w->objectName());
    }
}

TEST_F(InspectorMarks, PlaySwitchesEnableThePlaybackRowsInOneStep)
{
    openMarks();
    // an articulation that does not play
    auto* staccato = articulation(1, 0);
    // The test starts from a mark that is switched off, so that the first press turns the rows on.
    // It then goes through on, off and on again, which gives the undo checks further down distinct
    // states to return to.
    ASSERT_FALSE(staccato->playArticulation());
    click(staccato);
    auto* ap = panelAs<InspectorArticulation>();
    ASSERT_NE(ap, nullptr);
    const InspectorArticulationForm& a = ap->form();
    EXPECT_FALSE(a.playArticulation->isChecked());
    // Enabled and visible are separate states: the time stretch row is hidden for a staccato, yet
    // it has to follow the switch like the ornament style. The direction is no playback row and
    // stays editable.
    EXPECT_FALSE(a.timeStretch->isEnabled());
    EXPECT_FALSE(a.ornamentStyle->isEnabled());
    EXPECT_TRUE(a.direction->isEnabled());
    int steps = undoCount();
    press(a.playArticulation);
    EXPECT_TRUE(staccato->playArticulation());
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_TRUE(a.timeStretch->isEnabled());
    EXPECT_TRUE(a.ornamentStyle->isEnabled());
    // off again; "play" set back by another path while the panel stays:
    // loading enables the rows as well as it disables them
    press(a.playArticulation);
    EXPECT_FALSE(staccato->playArticulation());
    EXPECT_FALSE(a.ornamentStyle->isEnabled());
    // A QPointer turns null when its object is deleted. A plain pointer could compare equal to a
    // new panel created at the same address, and the references into the form used below would
    // then be dangling.
    QPointer<InspectorBase> kept = panel();
    // This change bypasses the panel's widgets, so the switch and the rows can only be right
    // afterwards if the panel has loaded the element again.
    score->startCmd();
    staccato->undoChangeProperty(Pid::PLAY, true);
    score->endCmd();
    QApplication::processEvents();
    ASSERT_EQ(panel(), kept.data()) << "the panel stays";
    EXPECT_TRUE(a.playArticulation->isChecked());
    EXPECT_TRUE(a.timeStretch->isEnabled());
    EXPECT_TRUE(a.ornamentStyle->isEnabled());
    // The steps so far are on, off, on. The first undo takes back the last "on" and leaves the
    // mark silent; the second takes back the "off" and leaves it playing.
    undo();
    EXPECT_FALSE(staccato->playArticulation());
    // The panel is fetched again after selecting, since the one that the earlier form reference
    // belongs to may have been replaced.
    select({ staccato });
    ap = panelAs<InspectorArticulation>();
    ASSERT_NE(ap, nullptr);
    EXPECT_FALSE(ap->form().playArticulation->isChecked());
    EXPECT_FALSE(ap->form().ornamentStyle->isEnabled());
    undo();
    EXPECT_TRUE(staccato->playArticulation());
    select({ staccato });
    ap = panelAs<InspectorArticulation>();
    ASSERT_NE(ap, nullptr);
    EXPECT_TRUE(ap->form().ornamentStyle->isEnabled());

    // a fermata: the label, the box and the reset button
    Element* f = fermata(2, 0);
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->getProperty(Pid::PLAY).toBool());
    click(f);
    auto* fp = panelAs<InspectorFermata>();
    ASSERT_NE(fp, nullptr);
    const InspectorFermataForm& ff = fp->form();
    for (QWidget* w : std::initializer_list<QWidget*> { ff.labelTimeStretch, ff.timeStretch, ff.resetTimeStretch }) {
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    }
    // The count is taken anew, because the presses and undos on the staccato have moved the undo
    // stack since the first reading.
    steps = undoCount();
    press(ff.playArticulation);
    EXPECT_TRUE(f->getProperty(Pid::PLAY).toBool());
    EXPECT_EQ(undoCount(), steps + 1);
    for (QWidget* w : std::initializer_list<QWidget*> { ff.labelTimeStretch, ff.timeStretch, ff.resetTimeStretch }) {
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    }
    // The row has to store a value too, not merely look enabled, once the switch is on.
    typeInto(ff.timeStretch, "2.5");
    EXPECT_DOUBLE_EQ(f->getProperty(Pid::TIME_STRETCH).toDouble(), 2.5);

    // an arpeggio's stretch stays editable while it does not play
    Arpeggio* arp = chord(2, 2)->arpeggio();
    ASSERT_NE(arp, nullptr);
    click(arp);
    auto* arpPanel = panelAs<InspectorArpeggio>();
    ASSERT_NE(arpPanel, nullptr);
    // Unlike the two marks before, the arpeggio starts out playing, so a single press switches it
    // off.
    ASSERT_TRUE(arpPanel->form().playArpeggio->isChecked());
    press(arpPanel->form().playArpeggio);
    EXPECT_FALSE(arp->getProperty(Pid::PLAY).toBool());
    EXPECT_TRUE(arpPanel->form().stretch->isEnabled());
    typeInto(arpPanel->form().stretch, "3");
    EXPECT_DOUBLE_EQ(arp->getProperty(Pid::TIME_STRETCH).toDouble(), 3.0);
}

TEST_F(InspectorMarks, RowsKeepTheirLimitsAndStoreTheirValues)
{
    openMarks();
    // the pause of a caesura, in seconds up to ten
    Element* caesura = breath(2, 0);
    click(caesura);
    auto* cp = panelAs<InspectorCaesura>();
    ASSERT_NE(cp, nullptr);
    // The box shows seconds and the element stores the same number, so the values below are
    // compared without conversion.
    EXPECT_EQ(cp->form().pause->suffix(), "s");
    EXPECT_EQ(cp->form().placement->count(), 2);
    typeInto(cp->form().pause, "10");
    EXPECT_DOUBLE_EQ(static_cast<Breath*>(caesura)->pause(), 10.0);
    // Twelve is above the limit. The check is "at most ten" and not "exactly ten", because a box
    // that refuses the second digit may be left with a smaller number.
    typeInto(cp->form().pause, "12");
    EXPECT_LE(cp->form().pause->value(), 10.0);
    EXPECT_LE(static_cast<Breath*>(caesura)->pause(), 10.0);
    // From just below the top, one step up has to end on exactly 10.0, neither beyond it nor
    // refused short of it.
    cp->form().pause->setValue(9.95);
    cp->form().pause->stepUp();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(static_cast<Breath*>(caesura)->pause(), 10.0) << "a step stops at the top";

    // the bracket of an accidental
    Accidental* sharp = note(2, 3)->accidental();
    ASSERT_NE(sharp, nullptr);
    click(sharp);
    auto* acc = panelAs<InspectorAccidental>();
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->form().bracket->currentText(), "None");
    EXPECT_EQ(acc->form().bracket->count(), 4);
    // Choosing by the text and checking the stored number ties the label to its value: "Brace" has
    // to store 3.
    choose(acc->form().bracket, "Brace");
    EXPECT_EQ(sharp->getProperty(Pid::ACCIDENTAL_BRACKET).toInt(), 3);

    // the stem's length change: -99 sp at the most, steps of half a space
    Stem* stem = chord(6, 0)->stem();
    ASSERT_NE(stem, nullptr);
    click(stem);
    auto* sp = panelAs<InspectorStem>();
    ASSERT_NE(sp, nullptr);
    QDoubleSpinBox* len = sp->form().userLength;
    EXPECT_DOUBLE_EQ(len->minimum(), -99.0);
    EXPECT_DOUBLE_EQ(len->singleStep(), 0.5);
    EXPECT_EQ(len->suffix(), "sp");
    // The box counts in staff spaces and the stem in engine units. With a spatium of 5, for
    // example, -99 sp would be stored as -495. The product is compared with a small tolerance.
    typeInto(len, "-99");
    EXPECT_NEAR(stem->userLen(), -99.0 * stem->spatium(), 1e-6);
    // At the minimum a step down changes nothing; the step up after it gives -99 + 0.5 = -98.5,
    // which shows that the box has not run past its limit unseen.
    len->stepDown();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(len->value(), -99.0) << "no lower";
    len->stepUp();
    QApplication::processEvents();
    EXPECT_NEAR(stem->userLen(), -98.5 * stem->spatium(), 1e-6);
}

TEST_F(InspectorMarks, StrokeStyleChangesTheTremolosThatTakeIt)
{
    openMarks();
    Tremolo* half1 = tremolo(3);
    Tremolo* half2 = tremolo(4);
    Tremolo* quarter = tremolo(5);
    for (Tremolo* t : { half1, half2, quarter }) {
        ASSERT_NE(t, nullptr);
        // All three start at 1, so a later 2 can only come from the choice in the panel, and the
        // quarter's 1 shows that it was left alone.
        ASSERT_EQ(t->strokeStyle(), 1) << "from the score's style";
    }
    ASSERT_TRUE(half1->customStyleApplicable());
    ASSERT_FALSE(quarter->customStyleApplicable());
    // Selected by itself, a tremolo that takes no custom style gets the general element panel. In
    // the mixed selection below the tremolo panel has to appear all the same, for the sake of the
    // two that do.
    select({ quarter });
    EXPECT_EQ(panelClass(), "Cv::InspectorElement") << "no stroke style for it";
    select({ half1, half2, quarter });
    auto* tp = panelAs<InspectorTremolo>();
    ASSERT_NE(tp, nullptr);
    const int steps = undoCount();
    choose(tp->form().style, "Traditional (Alternate)");
    // Two tremolos change in one step, and the one that cannot take the style is passed over
    // without blocking the others.
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(half1->strokeStyle(), 2);
    EXPECT_EQ(half2->strokeStyle(), 2);
    EXPECT_EQ(quarter->strokeStyle(), 1);
    press(tp->form().resetStyle);
    // One tremolo is compared with the score's style and the other with the number 1. Together
    // they show that the reset follows the style and that the style still has its initial value.
    EXPECT_EQ(half1->strokeStyle(), score->styleI(Sid::tremoloStyle));
    EXPECT_EQ(half2->strokeStyle(), 1);
    EXPECT_EQ(tp->form().style->currentIndex(), 1);
}

TEST_F(InspectorMarks, PropertiesOpensOnTheFirstArticulationAndLeavesNoStep)
{
    openMarks();
    Articulation* first = articulation(1, 2);
    // The mark with the highest index on the chord is selected first, so "first" is tested as the
    // order of selection and not as the order on the chord.
    select({ first, articulation(1, 0), articulation(1, 1) });
    auto* ap = panelAs<InspectorArticulation>();
    ASSERT_NE(ap, nullptr);
    const int steps = undoCount();
    Articulation* edited = nullptr;
    // The script stands ready before the click that opens the dialog. A failed assertion inside
    // leaves only the lambda; edited then stays null and the comparison with first fails as well.
    ModalScript script({ [&](QWidget* w) {
        auto* d = qobject_cast<ArticulationProperties*>(w);
        ASSERT_NE(d, nullptr);
        edited = d->articulation();
        d->accept();
    } });
    QTest::mouseClick(ap->form().properties, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(edited, first);
    // Accepting the dialog without having changed anything must not add an empty step to the undo
    // stack.
    EXPECT_EQ(undoCount(), steps);
}

// Twenty staccatos across both staves of a 40-measure score, put below
// their staves as one step that survives saving and reopening.
TEST_F(InspectorMarks, RoadAnchorBelowStaffMovesTwentyMarksInOneStep)
{
    LongScore spec;
    QString xml = longScoreXml(spec);
    const QString chordTag = "<Chord><durationType>quarter</durationType>";
    const QString staccato = "<Articulation><subtype>articStaccatoAbove</subtype></Articulation>";
    int from = 0;
    // Here i counts the quarter chords and k the marks inserted. Chords 5, 21, 37 and so on get
    // one, the twentieth at 5 + 19 * 16 = 309, so at least 310 such chords are needed. Moving on
    // by the tag's length keeps the search from finding the same chord again, also after an
    // insertion, as the inserted text contains no chord tag.
    for (int k = 0, i = 0; (from = xml.indexOf(chordTag, from)) >= 0; ++i, from += chordTag.size()) {
        if (i % 16 == 5 && k < 20) {
            xml.insert(from + chordTag.size(), staccato);
            ++k;
        }
    }
    openWrittenScore("long.cvcx", xml);
    std::vector<Element*> marks;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            for (int st = 0; st < 2; ++st) {
                // Tracks are numbered staff by staff with VOICES to each, so st * VOICES is the
                // first voice of the staff. The entry is null where nothing begins at this
                // segment.
                Element* e = s->element(st * VOICES);
                if (e && e->type() == ElementType::CHORD) {
                    for (Articulation* a : static_cast<Chord*>(e)->articulations()) {
                        marks.push_back(a);
                    }
                }
            }
        }
    }
    ASSERT_EQ(marks.size(), 20u);
    // Marks on the second staff are needed to show that "below" is measured from a mark's own
    // staff and not from the first one.
    ASSERT_GE(std::count_if(marks.begin(), marks.end(), [](Element* e) { return e->staffIdx() == 1; }), 5);
    // the staff's top and bottom on the page
    auto staffTopBottom = [](const Element* e) {
        // The cast holds because the marks were collected from chords. Five lines enclose four
        // spaces: with the top line at 100 and a spatium of 5, the bottom line is at 120.
        const Measure* m = static_cast<const Chord*>(e->parent())->measure();
        const double top = m->system()->staffCanvasYpage(e->staffIdx());
        return std::make_pair(top, top + 4.0 * e->spatium());
    };
    // Page coordinates grow downwards, so a mark is below when the top edge of its box is past the
    // bottom line; one that still touches the staff does not count.
    auto belowStaff = [&](const Element* e) { return e->canvasBoundingRect().top() > staffTopBottom(e).second; };
    // If all twenty were below already, the position check after the change would prove nothing.
    ASSERT_LT(std::count_if(marks.begin(), marks.end(), belowStaff), 20) << "some are at the notes in the staff";
    select(marks);
    auto* ap = panelAs<InspectorArticulation>();
    ASSERT_NE(ap, nullptr);
    // The saved form is kept from before the change and compared after the undo, which also
    // catches differences that the anchor and the position would not show.
    const QByteArray before = written();
    const int steps = undoCount();
    choose(ap->form().anchor, "Below Staff");
    EXPECT_EQ(undoCount(), steps + 1);
    for (Element* e : marks) {
        EXPECT_EQ(e->getProperty(Pid::ARTICULATION_ANCHOR).toInt(), int(ArticulationAnchor::BOTTOM_STAFF));
        EXPECT_TRUE(belowStaff(e)) << "below the staff";
    }
    MasterScore* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    int below = 0;
    for (Measure* m = reopened->firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            // This walk takes in the elements of every track and not just the first voice of two
            // staves, so a mark that turned up anywhere else after reading would push the count
            // past 20.
            for (Element* e : s->elist()) {
                if (e && e->type() == ElementType::CHORD) {
                    for (Articulation* a : static_cast<Chord*>(e)->articulations()) {
                        below += a->anchor() == ArticulationAnchor::BOTTOM_STAFF;
                    }
                }
            }
        }
    }
    EXPECT_EQ(below, 20);
    undo();
    // Undo is checked three ways: the anchor property, the position after layout, and the written
    // score.
    for (Element* e : marks) {
        EXPECT_NE(e->getProperty(Pid::ARTICULATION_ANCHOR).toInt(), int(ArticulationAnchor::BOTTOM_STAFF));
    }
    EXPECT_LT(std::count_if(marks.begin(), marks.end(), belowStaff), 20);
    EXPECT_EQ(written(), before);
}

}  // namespace tst_inspectormarks
