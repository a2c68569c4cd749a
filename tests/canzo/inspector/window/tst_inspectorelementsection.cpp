// The element section in the real window: its rows before a panel's own,
// the automatic placement the style may switch off, the offset's unit and
// raster buttons, the stacking order's range, and the tours the first
// changes show.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>

#include "appglobals.h"
#include "frames/box.h"
#include "notes/chord.h"
#include "inspector/offsetselect.h"
#include "modalscript.h"
#include "notes/note.h"
#include "prefs/preferences.h"
#include "startup/tour.h"
#include "startup/tourhandler.h"
#include "inspectorwindow.h"
#include "../rowpanel.h"

namespace tst_inspectorelementsection {

using namespace Cv;
using namespace CvTest;

// Drives the element rows of the inspector with a real score open, comparing the form's widgets
// with the style, the actions and the selected elements. The tests open a score, show the dock and
// then select, since the form is reached through the panel that the selection brings up. form()
// looks that panel up at each call, so the same expression serves the note and later the title.
// Tests that click also call activate() first, and the tour test puts its dialog script in place
// before the click that opens a dialog.
class ElementSection : public InspectorWindow
{
protected:
    // Dereferences elementPanel() unchecked, so a test asserts that the panel is there after
    // selecting and before calling this.
    const UiInspectorElement& form() const { return elementPanel()->elementForm(); }
};

TEST_F(ElementSection, ItsRowsComeFirstAndFollowTheStyleAndTheElement)
{
    LongScore spec;
    spec.titleFrame = true;
    ASSERT_NE(open(spec), nullptr);
    showDock();
    Note* n = note(1, 0);
    select({ n });
    ASSERT_NE(elementPanel(), nullptr);

    // the six rows, then a panel's own
    auto placement = new QComboBox;
    // This box stands for a row of a panel's own. Its entries are checked further down: data 0 at
    // index 0 and the text "Below" at index 1.
    populatePlacement(placement);
    RowPanel p(dock(), { { Pid::PLACEMENT, placement } });
    const std::vector<Pid> order = { Pid::VISIBLE, Pid::Z, Pid::COLOR, Pid::OFFSET, Pid::AUTOPLACE,
                                     Pid::MIN_DISTANCE, Pid::PLACEMENT };
    // Seven items are expected, six shared rows and the one passed in. This must assert, because
    // the loop indexes items() up to order.size().
    ASSERT_EQ(p.items().size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(p.items()[i].property, order[i]) << i;
    }
    EXPECT_EQ(p.panels().front().titleButton->text(), "Element");
    EXPECT_EQ(placement->itemData(0).toInt(), 0);
    EXPECT_EQ(placement->itemText(1), "Below");

    // the stacking order's box
    EXPECT_EQ(form().z->minimum(), 0);
    EXPECT_EQ(form().z->maximum(), 10000);
    EXPECT_EQ(form().z->singleStep(), 100);
    EXPECT_DOUBLE_EQ(form().minDistance->minimum(), -999.99);

    // automatic placement switched off by the style
    score->style().set(Sid::autoplaceEnabled, false);
    // The style was set directly, so the panel is made to read it again here. Without this call
    // the widgets could still show the earlier state.
    window->updateInspector();
    EXPECT_FALSE(form().autoplace->isEnabled());
    EXPECT_FALSE(form().resetAutoplace->isEnabled());
    score->style().set(Sid::autoplaceEnabled, true);
    window->updateInspector();
    EXPECT_TRUE(form().autoplace->isEnabled());

    // the offset's unit by element: a note in staff spaces, the title in millimetres
    EXPECT_EQ(form().offset->xVal->suffix(), "sp");
    // The cast relies on spec.titleFrame, which puts a frame at the head of the score; the title
    // is that frame's first element.
    Element* title = static_cast<Box*>(score->first())->el().front();
    select({ title });
    ASSERT_NE(elementPanel(), nullptr);
    EXPECT_EQ(form().offset->xVal->suffix(), "mm");
    EXPECT_EQ(form().offset->yVal->suffix(), "mm");
}

TEST_F(ElementSection, TheRasterButtonsAreTheWindowsRasterActions)
{
    ASSERT_NE(open(LongScore()), nullptr);
    activate();
    showDock();
    select({ note(1, 0) });
    ASSERT_NE(elementPanel(), nullptr);
    QToolButton* h = form().offset->hRaster;
    QAction* hraster = getAction("hraster");
    ASSERT_TRUE(h->isVisible());
    // The starting state is read rather than assumed. From unchecked, the two clicks give checked
    // and then unchecked again, so the action ends as it began.
    const bool was = hraster->isChecked();
    QTest::mouseClick(h, Qt::LeftButton);
    EXPECT_EQ(hraster->isChecked(), !was);
    EXPECT_EQ(h->isChecked(), !was);
    QTest::mouseClick(h, Qt::LeftButton);
    EXPECT_EQ(hraster->isChecked(), was);
    // With this policy Qt builds the context menu from the widget's own actions(), so an action
    // has to be in that list to be offered on a right click.
    EXPECT_EQ(h->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(h->actions().contains(getAction("config-raster")));
    EXPECT_TRUE(form().offset->vRaster->actions().contains(getAction("vraster")));
}

TEST_F(ElementSection, TheFirstChangesShowTheirTours)
{
    ASSERT_NE(open(LongScore()), nullptr);
    activate();
    showDock();
    preferences.setPreference("ui/application/startup/showTours", true);
    // Tours are loaded before they are looked up by name; the two asserts make sure the later
    // completed() calls have an object.
    window->tourHandler()->loadTours();
    ASSERT_NE(TourHandler::tour("inspector-tour"), nullptr);
    ASSERT_NE(TourHandler::tour("autoplace-tour"), nullptr);
    select({ note(1, 0) });
    ASSERT_NE(elementPanel(), nullptr);

    QStringList texts;
    // Each dialog is recorded by its text and then rejected, which ends its modal loop and lets
    // the click that opened it go on.
    auto close = [&texts](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        texts.append(box->text());
        box->reject();
    };
    // Two closers cover one dialog for each tour. A third dialog would have no closer, which the
    // unexpected() check at the end guards against.
    ModalScript script({ close, close });
    QTest::mouseClick(form().visible, Qt::LeftButton);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.front().startsWith("The inspector")) << qPrintable(texts.front());
    EXPECT_FALSE(note(1, 0)->visible()) << "the change is made after the tour";
    EXPECT_TRUE(TourHandler::tour("inspector-tour")->completed());

    // a second change shows it no more; automatic placement has its own
    QTest::mouseClick(form().visible, Qt::LeftButton);
    EXPECT_EQ(texts.size(), 1);
    // This uses the second closer: texts grows from 1 to 2, though the inspector tour is already
    // completed.
    QTest::mouseClick(form().autoplace, Qt::LeftButton);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(TourHandler::tour("autoplace-tour")->completed());
    EXPECT_EQ(script.unexpected(), 0);
    preferences.setPreference("ui/application/startup/showTours", false);
}

}  // namespace tst_inspectorelementsection
