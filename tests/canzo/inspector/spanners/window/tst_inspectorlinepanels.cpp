// The panels of the text-line-based lines and of trills and vibratos in
// the real window: each line kind's own rows, the ottava types, the volta's
// endings in the score and its part, a mixed pedal and text line
// selection, and the trill and vibrato rows on several lines at once.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>

#include "model/excerpt.h"
#include "inspector/spanners/inspectorletring.h"
#include "inspector/spanners/inspectorottava.h"
#include "inspector/spanners/inspectorpalmmute.h"
#include "inspector/spanners/inspectorpedal.h"
#include "inspector/spanners/inspectortextline.h"
#include "inspector/spanners/inspectortrill.h"
#include "inspector/spanners/inspectorvibrato.h"
#include "inspector/spanners/inspectorvolta.h"
#include "inspector/resetbutton.h"
#include "inspector/window/linepanels.h"
#include "spanners/ottava.h"
#include "model/part.h"
#include "spanners/trill.h"
#include "undo/partcommands.h"
#include "spanners/vibrato.h"
#include "spanners/volta.h"

namespace tst_inspectorlinepanels {

using namespace Cv;
using namespace CvTest;

// The first staff, by measure: 1 a text line, 3 an ottava, 5 let ring,
// 7 palm mute, 9 a pedal line, 11 a volta of endings 1 and 2, 13 and 17
// trills that are not played, 15 a vibrato; each over one measure.
class LineKinds : public LinePanels
{
protected:
    // Builds the score of line kinds, opens it in the window and brings up the inspector dock. Its
    // assertions only return from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
    // otherwise a test would go on with a score that failed to open. The optional part score is
    // added before the window is activated.
    void openKinds(bool withPart = false)
    {
        // Keys are start measures. A line's end goes into the following measure, so the pedal
        // starts in 9 and ends in 10. Starts are odd and ends even, which keeps them apart.
        const std::pair<int, std::pair<QString, QString>> lines[] = {
            { 1, { "TextLine", "<beginText>cresc.</beginText>" } },
            { 3, { "Ottava", "<subtype>0</subtype>" } },
            { 5, { "LetRing", "" } },
            { 7, { "PalmMute", "" } },
            { 9, { "Pedal", "" } },
            { 11, { "Volta", "<beginText>1.</beginText><endings>1, 2</endings>" } },
            { 13, { "Trill", "<subtype>trill</subtype><play>0</play>" } },
            { 15, { "Vibrato", "<subtype>guitarVibrato</subtype>" } },
            { 17, { "Trill", "<subtype>trill</subtype><play>0</play>" } },
        };
        std::map<int, QString> voice;
        for (const auto& l : lines) {
            // Plain assignment: if a line started in the measure where another one ends, one of
            // the two tags would be overwritten and that line would be left incomplete.
            voice[l.first] = lpStart(l.second.first, l.second.second);
            voice[l.first + 1] = lpEnd(l.second.first);
        }
        ASSERT_NE(openLines(LongScore(), voice), nullptr);
        if (withPart) {
            // the part score of the one instrument, as the parts dialog makes it
            addPartScore(score->parts().front());
        }
        activate();
        placePage();
        showDock();
    }
    // Clicks the first segment of the first line of the type.
    void clickFirst(ElementType type)
    {
        // Looks the line up in the open score, clicks its front segment and checks what got
        // selected. Like openKinds it must be wrapped by the caller, since its assertions return
        // from here only.
        Spanner* s = first(type);
        ASSERT_NE(s, nullptr);
        clickLine(s->frontSegment());
        // Proves that the click hit this segment and not something else drawn at the same place;
        // otherwise the panel checks that follow would describe another element.
        ASSERT_EQ(score->selection().element(), s->frontSegment()) << s->name();
    }
    // The rows after the element and text line sections: property and whether it has a reset.
    std::vector<std::pair<Pid, bool>> ownRows() const
    {
        // Skips the first 38 items: 6 rows of the element section and 32 of the line and text line
        // sections. A text line's 40 items therefore leave two, placement and the system flag.
        // With 38 items or fewer the result is empty, so this suits panels built on the shared
        // sections and not those of trills or vibratos.
        std::vector<std::pair<Pid, bool>> l;
        const std::vector<InspectorItem>& items = panel()->items();
        for (size_t i = 38; i < items.size(); ++i) {
            l.emplace_back(items[i].property, items[i].resetButton != nullptr);
        }
        return l;
    }
    // The form widget of the panel's last section.
    QWidget* ownSection() const { return panel()->panels().back().titleButton->parentWidget(); }
    // Object names and texts of the section's widgets, in creation order.
    static QStringList structure(const QWidget* form)
    {
        // Labels give "name:text" and other widgets their object name alone, so two forms compare
        // equal when names, label texts and creation order agree. The search is recursive and
        // includes nested widgets.
        QStringList l;
        for (const QWidget* w : form->findChildren<QWidget*>()) {
            QString t = w->objectName();
            if (auto label = qobject_cast<const QLabel*>(w)) {
                t += ":" + label->text();
            }
            l << t;
        }
        return l;
    }
};

// Clicks one line of each listed kind and compares panel class, section titles and own rows with a
// table. The widget structures gathered on the way are compared afterwards, and two of the panels
// are finally used to change their lines.
TEST_F(LineKinds, EachLineKindShowsItsOwnRowsAfterTheSharedSections)
{
    ASSERT_NO_FATAL_FAILURE(openKinds());
    struct Kind {
        ElementType type;
        std::string panel;
        QString title;
        std::vector<std::pair<Pid, bool>> rows;
    };
    // The rows are compared in order, together with whether a reset button exists. The system
    // flag, the ottava type and the volta endings are expected without one.
    const Kind kinds[] = {
        { ElementType::TEXT_LINE, "Cv::InspectorTextLine", "Text Line",
          { { Pid::PLACEMENT, true }, { Pid::SYSTEM_FLAG, false } } },
        { ElementType::OTTAVA, "Cv::InspectorOttava", "Ottava",
          { { Pid::OTTAVA_TYPE, false }, { Pid::PLACEMENT, true }, { Pid::NUMBERS_ONLY, true } } },
        { ElementType::LET_RING, "Cv::InspectorLetRing", "Let Ring", { { Pid::PLACEMENT, true } } },
        { ElementType::PALM_MUTE, "Cv::InspectorPalmMute", "Palm Mute", { { Pid::PLACEMENT, true } } },
        { ElementType::PEDAL, "Cv::InspectorPedal", "Pedal", { { Pid::PLACEMENT, true } } },
        { ElementType::VOLTA, "Cv::InspectorVolta", "Volta", { { Pid::ENDINGS, false } } },
    };
    std::map<ElementType, QStringList> shapes;
    for (const Kind& k : kinds) {
        // Adds the kind's title to failures inside the loop, which would otherwise not tell which
        // kind was being checked.
        SCOPED_TRACE(qPrintable(k.title));
        ASSERT_NO_FATAL_FAILURE(clickFirst(k.type));
        // Fatal, because the lines below read the last section and the item list, which mean
        // something only for the expected panel.
        ASSERT_EQ(panelClass(), k.panel);
        EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Line", "Text Line Details", k.title }));
        EXPECT_EQ(ownRows(), k.rows);
        // The form's object name is the title without its spaces: "Let Ring" gives
        // "InspectorLetRing". The accessible name keeps the spaces.
        QString name = "Inspector" + k.title;
        name.remove(' ');
        EXPECT_EQ(ownSection()->objectName(), name);
        EXPECT_EQ(ownSection()->accessibleName(), k.title + " Inspector");
        for (const InspectorItem& ii : panel()->items()) {
            // Picks the placement row of the kind's own section by comparing addresses inside the
            // item vector, which works because its elements are contiguous. The size is tested
            // first so that index 38 exists. A volta has no such row, so nothing is checked here
            // for it.
            if (ii.property == Pid::PLACEMENT && panel()->items().size() > 38 && &ii >= &panel()->items()[38]) {
                auto cb = qobject_cast<QComboBox*>(ii.widget);
                ASSERT_NE(cb, nullptr);
                ASSERT_EQ(cb->count(), 2);
                EXPECT_EQ(cb->itemText(0), "Above");
                // The second entry carries 1, the stored value for below.
                EXPECT_EQ(cb->itemData(1).toInt(), 1);
                EXPECT_EQ(cb->accessibleName(), "Placement");
            }
        }
        // Kept as strings, since the next click in the loop brings up a panel of another class.
        shapes[k.type] = structure(ownSection());
    }
    // let ring, palm mute and pedal differ only in their names
    auto named = [](QStringList l) {
        l.replaceInStrings(QRegularExpression("^(Let Ring|Palm Mute|Pedal)$"), "T");
        return l;
    };
    // Two comparisons cover three kinds: if let ring matches both palm mute and pedal, those two
    // match each other.
    EXPECT_EQ(named(shapes[ElementType::LET_RING]), named(shapes[ElementType::PALM_MUTE]));
    EXPECT_EQ(named(shapes[ElementType::LET_RING]), named(shapes[ElementType::PEDAL]));

    // placement on a pedal: the line, its styled offset along
    ASSERT_NO_FATAL_FAILURE(clickFirst(ElementType::PEDAL));
    // The loop above ended on the volta, so the pedal had to be clicked again before its panel can
    // be used.
    Spanner* pedal = first(ElementType::PEDAL);
    // Read just before the choice, so that the difference counts this change alone.
    const int steps = undoCount();
    auto pedalPanel = qobject_cast<InspectorPedal*>(panel());
    // The cast gives null for a panel of another class, and stopping here keeps the form access
    // below from dereferencing it.
    ASSERT_NE(pedalPanel, nullptr);
    choose(pedalPanel->ownForm().placement, "Above");
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_TRUE(pedal->placeAbove());

    // "System Text Line" on the text line
    ASSERT_NO_FATAL_FAILURE(clickFirst(ElementType::TEXT_LINE));
    auto textLinePanel = qobject_cast<InspectorTextLine*>(panel());
    ASSERT_NE(textLinePanel, nullptr);
    clickBox(textLinePanel->ownForm().systemTextLine);
    // Read from the line itself, not from the check box, so the test shows that the click reached
    // the score.
    EXPECT_TRUE(first(ElementType::TEXT_LINE)->getProperty(Pid::SYSTEM_FLAG).toBool());
}

// Chooses the six types one after another, settles on one, flips the numbers option, and then
// looks for both values in the reopened score.
TEST_F(LineKinds, OttavaTypesAreStoredByPositionAndKeptThroughReopening)
{
    ASSERT_NO_FATAL_FAILURE(openKinds());
    ASSERT_NO_FATAL_FAILURE(clickFirst(ElementType::OTTAVA));
    auto o = static_cast<Ottava*>(first(ElementType::OTTAVA));
    const char* types[] = { "8va alta", "8va bassa", "15ma alta", "15ma bassa", "22ma alta", "22ma bassa" };
    // Counting down makes each choice after the first differ from the one before it, type 0
    // included, so a choice that is ignored shows up as a wrong value.
    for (int i = 5; i >= 0; --i) {
        // Fetched again in each round, so that no panel pointer from before the last choice is
        // used.
        auto p = qobject_cast<InspectorOttava*>(panel());
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->ownForm().ottavaType->itemText(i), types[i]);
        choose(p->ownForm().ottavaType, types[i]);
        // The stored value equals the entry's position in the list: "8va alta" is 0 and "22ma
        // bassa" is 5.
        EXPECT_EQ(o->getProperty(Pid::OTTAVA_TYPE).toInt(), i) << types[i];
    }
    auto p = qobject_cast<InspectorOttava*>(panel());
    ASSERT_NE(p, nullptr);
    // Position 3 in the list, which is the value expected after reopening.
    choose(p->ownForm().ottavaType, "15ma bassa");
    // Taken from the line instead of being assumed, so the test holds whichever way the option
    // starts; the click must turn it into its opposite.
    const bool numbers = o->getProperty(Pid::NUMBERS_ONLY).toBool();
    EXPECT_EQ(p->ownForm().numbersOnly->isChecked(), numbers);
    clickBox(p->ownForm().numbersOnly);
    EXPECT_EQ(o->getProperty(Pid::NUMBERS_ONLY).toBool(), !numbers);
    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    // The reopened score has its own ottava, so it is looked up there; the pointer o still belongs
    // to the first score.
    EXPECT_EQ(first(ElementType::OTTAVA, reopened)->getProperty(Pid::OTTAVA_TYPE).toInt(), 3);
    EXPECT_EQ(first(ElementType::OTTAVA, reopened)->getProperty(Pid::NUMBERS_ONLY).toBool(), !numbers);
}

TEST_F(LineKinds, VoltaRepeatListEditsTheEndingsInTheScoreAndItsPart)
{
    // Asks for the part score as well, which the checks on the part below need.
    ASSERT_NO_FATAL_FAILURE(openKinds(true));
    ASSERT_EQ(score->excerpts().size(), 1);
    Score* part = score->excerpts().front()->partScore();
    // The endings helper below dereferences the volta without a check, so its presence in the part
    // is established here.
    ASSERT_NE(first(ElementType::VOLTA, part), nullptr);
    ASSERT_NO_FATAL_FAILURE(clickFirst(ElementType::VOLTA));
    auto p = qobject_cast<InspectorVolta*>(panel());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->repeatList()->text(), "1, 2");

    // The click moves the focus into the field, which can reload the panel. The panel and its line
    // edit are therefore fetched again before typing.
    QTest::mouseClick(p->repeatList(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(qobject_cast<InspectorVolta*>(panel()), nullptr);
    QLineEdit* le = qobject_cast<InspectorVolta*>(panel())->repeatList();
    // Moves the cursor to the end without selecting, so the typed text is appended: "1, 2" becomes
    // "1, 2, 3". A selected text would be replaced instead.
    le->end(false);
    QTest::keyClicks(le, ", 3");
    // No Return is pressed, so the endings have to be stored from the typing alone.
    QApplication::processEvents();
    auto endings = [this](Score* s) { return static_cast<Volta*>(first(ElementType::VOLTA, s))->endings(); };
    EXPECT_EQ(endings(score), std::vector<int>({ 1, 2, 3 }));
    EXPECT_EQ(endings(part), std::vector<int>({ 1, 2, 3 })) << "the part score too";

    // The excerpts are read from the master score, hence the cast. It is unchecked, but a null
    // pointer stays null through it and the next assertion catches that.
    MasterScore* reopened = static_cast<MasterScore*>(reopen());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(endings(reopened), std::vector<int>({ 1, 2, 3 }));
    // Checked before front() is called, which is undefined on an empty list.
    ASSERT_EQ(reopened->excerpts().size(), 1);
    EXPECT_EQ(endings(reopened->excerpts().front()->partScore()), std::vector<int>({ 1, 2, 3 }));
}

// Selects both lines by clicks and then in both orders from code, comparing the panel with the
// kind of the selection's first element, and finally changes the line style of both through the
// shared section.
TEST_F(LineKinds, PedalWithTextLineShowsTheFirstElementsPanel)
{
    ASSERT_NO_FATAL_FAILURE(openKinds());
    SpannerSegment* pedal = first(ElementType::PEDAL)->frontSegment();
    SpannerSegment* text = first(ElementType::TEXT_LINE)->frontSegment();
    clickLine(pedal);
    // Control adds the text line to the selection instead of replacing the pedal.
    clickLine(text, Qt::ControlModifier);
    ASSERT_EQ(score->selection().elements().size(), 2);
    // Evaluated anew after each selection. It reads the element that is actually in front, so the
    // test does not assume that the selection keeps the order in which the segments were given.
    auto expected = [this]() {
        return score->selection().elements().front()->type() == ElementType::PEDAL_SEGMENT ? "Cv::InspectorPedal"
                                                                                  : "Cv::InspectorTextLine";
    };
    EXPECT_EQ(panelClass(), expected());
    select({ text, pedal });
    EXPECT_EQ(panelClass(), expected());
    select({ pedal, text });
    // Fatal, because the steps below edit through this panel.
    ASSERT_EQ(panelClass(), expected());
    // a change reaches both lines
    const int steps = undoCount();
    ASSERT_NE(linePanel(), nullptr);
    choose(linePanel()->lineForm().lineStyle, "Dotted");
    // Two lines change, but they share one undo step.
    EXPECT_EQ(undoCount(), steps + 1);
    // "Dotted" is stored as 3. The style is read from the spanners, not from the selected
    // segments.
    EXPECT_EQ(int(static_cast<SLine*>(pedal->spanner())->lineStyle()), 3);
    EXPECT_EQ(int(static_cast<SLine*>(text->spanner())->lineStyle()), 3);
}

// Starts from two trills with play off, turns play on for both, sets ornament style and trill
// type, checks a reopened copy, and undoes the changes in the first score.
TEST_F(LineKinds, TrillRowsFollowPlayAndReachEverySelectedTrill)
{
    ASSERT_NO_FATAL_FAILURE(openKinds());
    const std::vector<Spanner*> trills = spanners(score, ElementType::TRILL);
    ASSERT_EQ(trills.size(), 2u);
    clickLine(trills[0]->frontSegment());
    auto p = qobject_cast<InspectorTrill*>(panel());
    ASSERT_NE(p, nullptr) << panelClass();
    EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Trill" }));
    // Refers into the panel of the single selection. It is used only up to the next selection,
    // after which the form is reached through the newly fetched p.
    const InspectorTrillForm& f = p->ownForm();
    // The list type is spelled out because the widgets have different classes and are handled here
    // through their common base.
    for (const QWidget* w : std::initializer_list<const QWidget*> { f.labelOrnamentStyle, f.ornamentStyle,
                                                                    f.resetOrnamentStyle }) {
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName()) << " of a trill not played";
    }

    select({ trills[0]->frontSegment(), trills[1]->frontSegment() });
    // The selection changed, so the panel is fetched again before its check box is used.
    p = qobject_cast<InspectorTrill*>(panel());
    ASSERT_NE(p, nullptr);
    const int steps = undoCount();
    clickBox(p->ownForm().playArticulation);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_TRUE(trills[0]->getProperty(Pid::PLAY).toBool());
    EXPECT_TRUE(trills[1]->getProperty(Pid::PLAY).toBool());
    // Checked without selecting again: the click on play alone has to enable the ornament style
    // row.
    EXPECT_TRUE(p->ownForm().labelOrnamentStyle->isEnabled());
    EXPECT_TRUE(p->ownForm().ornamentStyle->isEnabled());
    EXPECT_TRUE(p->ownForm().resetOrnamentStyle->isEnabled());

    // "Baroque" is stored as 1. It is the second step counted from before the play click, and both
    // trills share it.
    choose(p->ownForm().ornamentStyle, "Baroque");
    EXPECT_EQ(undoCount(), steps + 2);
    EXPECT_EQ(trills[0]->getProperty(Pid::ORNAMENT_STYLE).toInt(), 1);
    EXPECT_EQ(trills[1]->getProperty(Pid::ORNAMENT_STYLE).toInt(), 1);
    // "Down Prall" is stored as 2. This third change is the first one to be undone further down.
    choose(p->ownForm().trillType, "Down Prall");
    EXPECT_EQ(static_cast<Trill*>(trills[0])->getProperty(Pid::TRILL_TYPE).toInt(), 2);
    EXPECT_EQ(static_cast<Trill*>(trills[1])->getProperty(Pid::TRILL_TYPE).toInt(), 2);

    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    // These are the trills of the reopened copy. The pointers in trills still belong to the first
    // score, which the undo calls below work on.
    for (Spanner* t : spanners(reopened, ElementType::TRILL)) {
        EXPECT_TRUE(t->getProperty(Pid::PLAY).toBool());
        EXPECT_EQ(t->getProperty(Pid::ORNAMENT_STYLE).toInt(), 1);
        EXPECT_EQ(t->getProperty(Pid::TRILL_TYPE).toInt(), 2);
    }

    // undone down to "play" off: a reload greys the row again
    undo();
    undo();
    undo();
    // Undo goes from the newest change back: trill type, then ornament style, then play, which is
    // off again as in the opened score.
    EXPECT_FALSE(trills[0]->getProperty(Pid::PLAY).toBool());
    select({ trills[0]->frontSegment() });
    p = qobject_cast<InspectorTrill*>(panel());
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->ownForm().ornamentStyle->isEnabled());
}

// Moves the placement away from the style and resets it, checking value and property flag each
// time, then stores a placement and a type and reopens the score.
TEST_F(LineKinds, VibratoPlacementTypeAndReset)
{
    ASSERT_NO_FATAL_FAILURE(openKinds());
    auto v = static_cast<Vibrato*>(first(ElementType::VIBRATO));
    clickLine(v->frontSegment());
    auto p = qobject_cast<InspectorVibrato*>(panel());
    ASSERT_NE(p, nullptr) << panelClass();
    EXPECT_EQ(sectionTitles(), QStringList({ "Element", "Vibrato" }));
    const InspectorVibratoForm& f = p->ownForm();
    EXPECT_EQ(f.placement->itemData(0).toInt(), 0);
    EXPECT_EQ(f.placement->itemData(1).toInt(), 1);

    // Kept before the change, to compare with after the reset.
    const QVariant styled = score->styleV(Sid::vibratoPlacement);
    // Takes the opposite of the current side, so the choice is a change whatever the style says: a
    // vibrato placed above gets "Below", stored as 1.
    const QString other = v->placeAbove() ? "Below" : "Above";
    choose(f.placement, other);
    EXPECT_EQ(v->getProperty(Pid::PLACEMENT).toInt(), other == "Below" ? 1 : 0);
    // The value alone would not show that the placement has left the style; the flag does.
    EXPECT_EQ(v->propertyFlags(Pid::PLACEMENT), PropertyFlags::UNSTYLED);
    // The form f came from the panel before the choice, so the panel is fetched again for the
    // reset.
    p = qobject_cast<InspectorVibrato*>(panel());
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->ownForm().resetPlacement->isEnabled());
    QTest::mouseClick(p->ownForm().resetPlacement->resetButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(v->getProperty(Pid::PLACEMENT).toInt(), styled.toInt()) << "back to the style's value";
    // The reset has to restore the flag along with the value. A matching value that was still
    // unstyled would fail here.
    EXPECT_EQ(v->propertyFlags(Pid::PLACEMENT), PropertyFlags::STYLED);

    p = qobject_cast<InspectorVibrato*>(panel());
    ASSERT_NE(p, nullptr);
    // Chosen explicitly so that the value expected after reopening is 1 and does not depend on the
    // style.
    choose(p->ownForm().placement, "Below");
    EXPECT_EQ(v->getProperty(Pid::PLACEMENT).toInt(), 1);
    choose(p->ownForm().vibratoType, "Vibrato Sawtooth Wide");
    // "Vibrato Sawtooth Wide" is stored as 3; the vibrato was opened as a guitar vibrato.
    EXPECT_EQ(v->getProperty(Pid::VIBRATO_TYPE).toInt(), 3);
    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(first(ElementType::VIBRATO, reopened)->getProperty(Pid::VIBRATO_TYPE).toInt(), 3);
    EXPECT_EQ(first(ElementType::VIBRATO, reopened)->getProperty(Pid::PLACEMENT).toInt(), 1);
}

}  // namespace tst_inspectorlinepanels
