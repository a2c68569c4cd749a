// The inspector dock in the real window: shown by View > Inspector and
// following the selection, the panel chosen for each kind of selection,
// the empty panel, and a change of language.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QTranslator>

#include "appglobals.h"
#include "notes/chord.h"
#include "inspector/inspectorempty.h"
#include "marks/articulation.h"
#include "model/instrumentname.h"
#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "inspectorwindow.h"

namespace tst_inspectordock {

using namespace Cv;
using namespace CvTest;

// Fixture whose finders look up elements in the score last stored in the score member. Measures
// count from 1 and positions within a measure from 0. A finder gives null when the measure has no
// match, so tests assert on the pointers before they select or dereference them.
class InspectorDock : public InspectorWindow
{
protected:
    // Stores the score and its view in the fixture before returning, because the finders below
    // read the score member and not the returned pointer.
    MasterScore* openKinds()
    {
        MasterScore* s = openWritten("kinds.cvcx", kindsScoreXml());
        score = s;
        view = window->currentScoreView();
        return s;
    }
    // Steps through chord and rest segments, not beats: b = 2 is the third beat in a measure of
    // quarters, but the third eighth in a measure of eighths. Gives null when the steps run out of
    // segments.
    Segment* segment(int m, int b) const
    {
        Segment* s = measure(m)->first(SegmentType::ChordRest);
        for (; s && b > 0; --b) {
            s = s->next(SegmentType::ChordRest);
        }
        return s;
    }
    // Looks only at annotations on the measure's first chord or rest segment; one attached further
    // into the measure is not found.
    Element* annotation(int m, ElementType t) const
    {
        for (Element* e : segment(m, 0)->annotations()) {
            if (e->type() == t) {
                return e;
            }
        }
        return nullptr;
    }
    // The first segment of the spanner of this type that starts in measure m.
    Element* spannerSegment(int m, ElementType t) const
    {
        for (const auto& i : score->spannerMap().map()) {
            Spanner* sp = i.second;
            // The range is half open: a line starting on the first beat of measure 4 has a tick
            // equal to the end of measure 3, so it is found for m = 4 and not for m = 3. A spanner
            // without segments is passed over, since front() needs at least one.
            if (sp->type() == t && sp->tick() >= measure(m)->tick() && sp->tick() < measure(m)->endTick()
                && !sp->spannerSegments().empty()) {
                return sp->spannerSegments().front();
            }
        }
        return nullptr;
    }
    Element* articulation(int m, int b) const
    {
        Chord* c = chord(m, b);
        return c && !c->articulations().empty() ? c->articulations().front() : nullptr;
    }
    Element* tremolo(int m, int b) const
    {
        Chord* c = chord(m, b);
        return c ? c->tremolo() : nullptr;
    }
    Element* measureElement(int m, ElementType t) const
    {
        for (Element* e : measure(m)->el()) {
            if (e->type() == t) {
                return e;
            }
        }
        return nullptr;
    }
};

TEST_F(InspectorDock, AClickedNoteShowsItsRowsAndViewInspectorHidesAndShowsTheDock)
{
    ASSERT_NE(open(LongScore()), nullptr);
    activate();
    placePage();
    showDock();
    EXPECT_EQ(dock()->windowTitle(), "Inspector");
    EXPECT_EQ(window->dockWidgetArea(dock()), Qt::RightDockWidgetArea);

    // This note stays visible and the one used later is made invisible, so the state of the
    // Visible box tells which of the two a panel was filled from.
    Note* n = note(1, 0);
    click(n);
    // If the click had missed the note, the panel checks below would fail for a misleading reason,
    // so the selection is settled first.
    ASSERT_EQ(score->selection().element(), n);
    EXPECT_EQ(panelClass(), "Cv::InspectorNote");
    ASSERT_NE(elementPanel(), nullptr);
    auto* visible = elementPanel()->elementForm().visible;
    EXPECT_TRUE(visible->isVisible()) << "the rows are on screen";
    EXPECT_EQ(visible->text(), "Visible");
    EXPECT_TRUE(visible->isChecked());
    // QScrollArea puts its widget inside a viewport, so the panel's parent is the viewport and its
    // grandparent the scroll area.
    EXPECT_EQ(panel()->parentWidget()->parentWidget(), dock()->widget()) << "in the dock's scroll area";
    QAction* item = getAction("inspector");
    EXPECT_TRUE(item->isChecked());

    // unticked: hidden, and a hidden dock does not follow the selection
    Note* other = note(2, 1);
    // The change is made as a command while the dock still shows the first note. A panel left over
    // from that note would keep its box ticked and fail the last check of this test.
    score->startCmd();
    other->undoChangeProperty(Pid::VISIBLE, false);
    score->endCmd();
    toggleDock();
    EXPECT_FALSE(dock()->isVisible());
    EXPECT_FALSE(item->isChecked());
    // A QPointer turns null when its object is destroyed, which tells a panel that was kept from
    // one that was replaced.
    QPointer<InspectorBase> hiddenPanel = panel();
    click(other);
    ASSERT_EQ(score->selection().element(), other);
    EXPECT_EQ(panel(), hiddenPanel.data());

    // ticked: shown, showing the selection of now
    toggleDock();
    EXPECT_TRUE(dock()->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(hiddenPanel.isNull()) << "another note: a new panel";
    ASSERT_NE(elementPanel(), nullptr);
    EXPECT_FALSE(elementPanel()->elementForm().visible->isChecked()) << "the hidden note's value";
}

TEST_F(InspectorDock, NothingEverSelectedBuildsNoPanelAndDeselectingShowsNothingSelected)
{
    ASSERT_NE(open(LongScore()), nullptr);
    activate();
    placePage();
    showDock();
    EXPECT_EQ(panel(), nullptr);
    // Before the first selection the scroll area holds no widget at all; after a deselection it
    // holds an InspectorEmpty. The test keeps these two states apart.
    EXPECT_EQ(static_cast<QScrollArea*>(dock()->widget())->widget(), nullptr);

    click(note(1, 0));
    ASSERT_EQ(panelClass(), "Cv::InspectorNote");
    getAction("escape")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(score->selection().isNone());
    auto empty = qobject_cast<InspectorEmpty*>(panel());
    ASSERT_NE(empty, nullptr);
    const QLabel* label = empty->form().elementName;
    EXPECT_EQ(label->text(), "Nothing selected");
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(label->isVisible());

    // guiScaling is global, so it is put back for the tests that follow. The checks in between are
    // EXPECTs, as a failing ASSERT would return before the restore. The hint grows in proportion:
    // 255 by 170 at 1.0 becomes 510 by 340 at 2.0.
    const double saved = guiScaling;
    guiScaling = 1.0;
    EXPECT_EQ(empty->sizeHint(), QSize(255, 170));
    guiScaling = 2.0;
    EXPECT_EQ(empty->sizeHint(), QSize(510, 340));
    guiScaling = saved;
}

TEST_F(InspectorDock, TheKindOfTheSelectionChoosesThePanel)
{
    ASSERT_NE(openKinds(), nullptr);
    activate();
    showDock();

    Element* staffText = annotation(1, ElementType::STAFF_TEXT);
    Element* systemText = annotation(1, ElementType::SYSTEM_TEXT);
    Element* slur = nullptr;
    Element* tieSegment = nullptr;
    for (const auto& i : score->spannerMap().map()) {
        if (i.second->type() == ElementType::SLUR) {
            // The selection takes the drawn segment, not the slur itself. The loop does not stop
            // at a match, so with several slurs the last one in the map would be used.
            slur = i.second->spannerSegments().front();
        }
    }
    Chord* tied = chord(2, 2);
    ASSERT_NE(tied, nullptr);
    ASSERT_NE(tied->upNote()->tieFor(), nullptr);
    // The tie is reached from the note it starts on, not through the spanner map as the slur is.
    tieSegment = tied->upNote()->tieFor()->spannerSegments().front();
    Element* pedal = spannerSegment(3, ElementType::PEDAL);
    Element* textLine = spannerSegment(4, ElementType::TEXT_LINE);
    // Grace chords hang on the chord they precede and have no position of their own for chord() to
    // count, so they are taken from the main chord.
    Chord* grace = chord(5, 0)->graceNotes().empty() ? nullptr : chord(5, 0)->graceNotes().front();
    ASSERT_NE(grace, nullptr);
    Element* staccato = articulation(6, 0);
    Element* trill = articulation(6, 1);
    Element* halfTremolo = tremolo(7, 0);
    Element* quarterTremolo = tremolo(8, 0);
    Element* oneNoteTremolo = tremolo(9, 0);
    Element* symbol = annotation(10, ElementType::SYMBOL);
    Element* rest = cr(10, 3);
    Element* lineBreak = measureElement(11, ElementType::LAYOUT_BREAK);
    Element* pageBreak = measureElement(12, ElementType::LAYOUT_BREAK);
    Measure* mm = measure(15)->mmRest();
    ASSERT_NE(mm, nullptr) << "the empty measures are a multimeasure rest";
    // The rest to select belongs to the separate measure mm that stands for the empty ones, not to
    // measure 15 itself.
    Element* mmRest = mm->first(SegmentType::ChordRest)->element(0);
    // value(0) gives null when the staff has no instrument name, which the loop below reports.
    Element* instrumentName = score->systems().front()->staff(0)->instrumentNames().value(0);
    // The test owns these two texts. Each later case starts by clearing the selection, and the
    // test ends by doing so, so neither is still selected when it is freed.
    auto header = std::make_unique<Text>(score, Tid::HEADER);
    auto footer = std::make_unique<Text>(score, Tid::FOOTER);
    int k = 0;
    // Checks the finders' results before the table uses them. The number in a failure message is
    // the position in this list from 0, so 4 means the pedal.
    for (Element* e : { staffText, systemText, slur, tieSegment, pedal, textLine, staccato, trill, halfTremolo,
                        quarterTremolo, oneNoteTremolo, symbol, rest, lineBreak, pageBreak, mmRest,
                        instrumentName }) {
        ASSERT_NE(e, nullptr) << k;
        ++k;
    }

    const struct {
        const char* name;
        // The order counts: the pedal and the text line give InspectorPedal or InspectorTextLine
        // depending on which is selected first.
        std::vector<Element*> selection;
        const char* panel;   // none: the dock stays empty
        // Whether updateInspector() destroys and rebuilds the panel although the selection has not
        // changed. In this table that holds for the staff and system text, slur and tie, and
        // staccato and trill pairs, but not for the pedal and text line or the two notes.
        bool rebuiltEveryUpdate;
    } cases[] = {
        { "a staff text", { staffText }, "Cv::InspectorStaffText", false },
        { "a staff and a system text", { staffText, systemText }, "Cv::InspectorStaffText", true },
        { "a system and a staff text", { systemText, staffText }, "Cv::InspectorStaffText", true },
        { "a slur and a tie segment", { slur, tieSegment }, "Cv::InspectorSlurTie", true },
        { "a pedal and a text line segment", { pedal, textLine }, "Cv::InspectorPedal", false },
        { "a text line and a pedal segment", { textLine, pedal }, "Cv::InspectorTextLine", false },
        { "a grace note and a note", { grace->upNote(), chord(5, 1)->upNote() }, "Cv::InspectorGroupElement",
          false },
        { "a note", { chord(5, 1)->upNote() }, "Cv::InspectorNote", false },
        { "a staccato and a trill", { staccato, trill }, "Cv::InspectorArticulation", true },
        { "a rest", { rest }, "Cv::InspectorRest", false },
        { "a multimeasure rest", { mmRest }, "Cv::InspectorMMRest", false },
        { "a two-note tremolo of half notes", { halfTremolo }, "Cv::InspectorTremolo", false },
        { "a two-note tremolo of quarters", { quarterTremolo }, "Cv::InspectorElement", false },
        { "a one-note tremolo", { oneNoteTremolo }, "Cv::InspectorElement", false },
        { "a header text", { header.get() }, "Cv::InspectorEmpty", false },
        { "a footer text", { footer.get() }, "Cv::InspectorEmpty", false },
        { "an instrument name", { instrumentName }, nullptr, false },
        { "a line break", { lineBreak }, nullptr, false },
        { "a page break", { pageBreak }, nullptr, false },
        { "a symbol", { symbol }, "Cv::InspectorElement", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // from nothing, so that every case builds its panel afresh
        select({});
        select(c.selection);
        if (!c.panel) {
            EXPECT_EQ(panel(), nullptr);
            EXPECT_EQ(static_cast<QScrollArea*>(dock()->widget())->widget(), nullptr);
            // Without a panel there is nothing whose rebuilding could be checked.
            continue;
        }
        EXPECT_EQ(panelClass(), c.panel);
        QPointer<InspectorBase> built = panel();
        // No events are processed between this call and the check, so the pointer is null only if
        // the panel was destroyed during the call itself.
        window->updateInspector();
        EXPECT_EQ(built.isNull(), c.rebuiltEveryUpdate);
    }
    // the symbol's panel is the element section alone
    select({ symbol });
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->items().size(), 6u);
    EXPECT_EQ(panel()->panels().size(), 1u);
    select({});
}

TEST_F(InspectorDock, TheDockFollowsTheViewShownAndTheElementEdited)
{
    MasterScore* kinds = openKinds();
    ASSERT_NE(kinds, nullptr);
    // Kept aside because opening the second score makes the fixture's view and score refer to that
    // one.
    ScoreView* kindsView = view;
    ASSERT_NE(open(LongScore()), nullptr);
    activate();
    showDock();
    select({ note(1, 0) });
    ASSERT_EQ(panelClass(), "Cv::InspectorNote");

    // the other tab, whose selection the dock did not see made
    Element* staffText = nullptr;
    // Searched by hand because annotation() would look in the fixture's score, which is now the
    // long one.
    for (Element* e : kinds->firstMeasure()->first(SegmentType::ChordRest)->annotations()) {
        if (e->type() == ElementType::STAFF_TEXT) {
            staffText = e;
        }
    }
    ASSERT_NE(staffText, nullptr);
    kinds->select(staffText, SelectType::SINGLE, 0);
    // The kinds score was opened first, so its tab is number 0; the assertion below confirms that
    // its view came to the front.
    window->setCurrentView(0, 0);
    QApplication::processEvents();
    ASSERT_EQ(window->currentScoreView(), kindsView);
    EXPECT_EQ(dock()->score(), kinds);
    EXPECT_EQ(panelClass(), "Cv::InspectorStaffText");

    // into edit mode on the system text, selected by the edit itself
    Element* systemText = nullptr;
    for (Element* e : kinds->firstMeasure()->first(SegmentType::ChordRest)->annotations()) {
        if (e->type() == ElementType::SYSTEM_TEXT) {
            systemText = e;
        }
    }
    ASSERT_NE(systemText, nullptr);
    QPointer<InspectorBase> before = panel();
    // Adding leaves the staff text selected as well, so the system text becomes the selection's
    // element only once edit mode has started.
    kinds->select(systemText, SelectType::ADD, 0);
    kindsView->startEditMode(systemText);
    QApplication::processEvents();
    ASSERT_EQ(kinds->selection().element(), systemText);
    // Staff and system texts share a panel class, so the class name alone could not show that the
    // dock moved on to the edited text; the destroyed old panel does.
    EXPECT_TRUE(before.isNull()) << "rebuilt for the edited text";
    EXPECT_EQ(panelClass(), "Cv::InspectorStaffText");
    kindsView->cmd("escape");
    QApplication::processEvents();
}

// A translator that gives the dock and the element section German words.
class GermanWords : public QTranslator
{
public:
    // Both the context and the source text must match. For other texts the null string makes Qt go
    // on to the next translator and finally to the source text, so the rest of the window stays in
    // English.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        const QString c(context);
        const QString s(source);
        if (c == "Cv::Inspector" && s == "Inspector") {
            return "Inspektor";
        }
        if (c == "InspectorElement" && s == "Visible") {
            return "Sichtbar";
        }
        return QString();
    }
    // A QTranslator with no loaded file counts as empty, and installTranslator() sends no language
    // change for an empty one. Without this override the dock would never be told.
    bool isEmpty() const override { return false; }
};

TEST_F(InspectorDock, ALanguageChangeRebuildsTheShownPanelAndLeavesAHiddenDockAlone)
{
    ASSERT_NE(open(LongScore()), nullptr);
    activate();
    placePage();
    showDock();
    click(note(1, 0));
    QPointer<InspectorBase> before = panel();
    ASSERT_NE(elementPanel(), nullptr);

    GermanWords german;
    qApp->installTranslator(&german);
    // QApplication posts the language change to the top-level windows, so it reaches the dock only
    // when events are processed.
    QApplication::processEvents();
    EXPECT_EQ(dock()->windowTitle(), "Inspektor");
    EXPECT_TRUE(before.isNull()) << "rebuilt";
    // The panel is fetched again because the rebuild destroyed the one checked before.
    ASSERT_NE(elementPanel(), nullptr);
    EXPECT_EQ(elementPanel()->elementForm().visible->text(), "Sichtbar");
    EXPECT_EQ(score->selection().element(), note(1, 0));
    qApp->removeTranslator(&german);
    QApplication::processEvents();
    ASSERT_NE(elementPanel(), nullptr);
    EXPECT_EQ(elementPanel()->elementForm().visible->text(), "Visible");

    // hidden, with its score closed: nothing to show, nothing read
    toggleDock();
    QPointer<InspectorBase> hidden = panel();
    ASSERT_FALSE(score->dirty());
    window->removeTab(0);
    // The score went with its tab, so the fixture must not keep pointing to it.
    score = nullptr;
    qApp->installTranslator(&german);
    QApplication::processEvents();
    EXPECT_EQ(panel(), hidden.data()) << "left alone";
    // Removing a translator is a language change too, so the hidden dock goes through a second one
    // before it is shown again.
    qApp->removeTranslator(&german);
    QApplication::processEvents();
    toggleDock();
    EXPECT_EQ(panelClass(), "Cv::InspectorEmpty") << "shown, it follows the window: no score";
}

}  // namespace tst_inspectordock
