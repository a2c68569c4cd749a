// The group, image-capture and image panels in the real window: mixed
// selections recoloured, shown, hidden and narrowed; the capture frame
// placed from the panel and the panel following its drag; images scaled,
// sized and kept in proportion.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "frames/box.h"
#include "colorlabel.h"
#include "marks/image.h"
#include "inspector/inspectorempty.h"
#include "inspector/inspectorgroupelement.h"
#include "inspector/marks/inspectorimage.h"
#include "inspector/edit/inspectorlasso.h"
#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"
#include "inspector/sizeselect.h"
#include "edit/lasso.h"
#include "model/measure.h"
#include "mousedrag.h"
#include "model/segment.h"
#include "notepanels.h"

namespace tst_inspectorgroup {

using namespace Cv;
using namespace CvTest;

// Runs the panels for mixed selections, the capture frame and images against a real score, by
// button clicks, typed values and a mouse drag. Each test selects elements or enters capture mode,
// takes the panel this brings up, acts on it and reads the result from the elements, the selection
// or the undo count. The panel is looked up again after many actions, because a change of
// selection or value may replace it. The constant gives page units per millimetre, about 14.17,
// and links the boxes in millimetres to page coordinates.
constexpr double mm = 360.0 / 25.4;

class InspectorGroupPanels : public NotePanels
{
protected:
    void TearDown() override
    {
        // Capture mode is left before the base class tears down, even when an assert ended the
        // test early. The view is still null if no score was opened.
        if (view && view->fotoMode()) {
            view->changeState(ScoreView::ViewState::NORMAL);
        }
        NotePanels::TearDown();
    }
    MasterScore* openKinds()
    {
        score = openWritten("kinds.cvcx", kindsScoreXml());
        // The view is stored along with the score, so that fixture code working on view meets the
        // score just opened.
        view = window->currentScoreView();
        return score;
    }
    Element* staffText() const
    {
        // Looks at the annotations of measure 1's first chord or rest position and returns the
        // first staff text, or null when there is none.
        for (Element* e : measure(1)->first(SegmentType::ChordRest)->annotations()) {
            if (e->type() == ElementType::STAFF_TEXT) {
                return e;
            }
        }
        return nullptr;
    }
    // Gives null when another kind of panel is shown, so tests assert on it after selecting.
    InspectorGroupElement* groupPanel() const { return qobject_cast<InspectorGroupElement*>(panel()); }
    static void type(QAbstractSpinBox* sb, const QString& text)
    {
        sb->setFocus();
        // Selecting the old content makes the keys replace it; typing "10" would otherwise be
        // inserted into the number already there. Return then commits the value.
        sb->selectAll();
        QTest::keyClicks(sb, text);
        QTest::keyClick(sb, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A picture of 20 by 10 pixels in the frame, or on the first chord of measure 2 without one.
    Image* addImage(Box* frame)
    {
        // The counter is raised first, giving picture1.png, picture2.png and so on, so one test
        // can add several images without overwriting a file.
        const QString file = path(QString("picture%1.png").arg(++images));
        // The 2 to 1 shape is what the proportion check after scaling to the frame expects.
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        EXPECT_TRUE(picture.save(file));
        auto img = new Image(score);
        EXPECT_TRUE(img->load(file));
        img->setTrack(0);
        // The parent decides where the image lives, and with it whether scaling to a frame is
        // offered. It is set before the image is added to the score.
        if (frame) {
            img->setParent(frame);
        } else {
            img->setParent(measure(2)->first(SegmentType::ChordRest));
        }
        // Score changes go between startCmd() and endCmd(), which makes the addition one undo
        // step.
        score->startCmd();
        score->undoAddElement(img);
        score->endCmd();
        return img;
    }
    int images = 0;
};

TEST_F(InspectorGroupPanels, ColourVisibilityAndAutoplaceOfAMixedSelectionAreOneStepEach)
{
    ASSERT_NE(openKinds(), nullptr);
    showDock();
    Note* n = note(2, 0);
    Rest* r = restAt(10, 3);
    Element* text = staffText();
    ASSERT_TRUE(n && r && text);
    const std::vector<Element*> els = { n, r, text };
    select(els);
    ASSERT_NE(groupPanel(), nullptr);
    const InspectorGroupElementForm& f = groupPanel()->form();
    EXPECT_EQ(f.color->color(), QColor(Qt::black));
    // Counts the selected elements that hold the value. A result of 3 means the whole selection,
    // while 2 would show that one was missed.
    auto all = [&els](Pid id, const QVariant& v) {
        int k = 0;
        for (const Element* e : els) {
            k += e->getProperty(id) == v;
        }
        return k;
    };

    // The order matters: each row starts from the state the one before left. Hiding comes before
    // showing and disabling before enabling, so each of these has something to change. The
    // elements are black already, so the colour row adds 0 steps.
    const struct {
        QPushButton* InspectorGroupElementForm::*button;
        Pid id;
        QVariant value;
        int steps;  // undo steps of two clicks
    } cases[] = {
        { &InspectorGroupElementForm::setColor, Pid::COLOR, QColor(Qt::black), 0 },
        { &InspectorGroupElementForm::setInvisible, Pid::VISIBLE, false, 1 },
        { &InspectorGroupElementForm::setVisible, Pid::VISIBLE, true, 1 },
        { &InspectorGroupElementForm::disableAutoplace, Pid::AUTOPLACE, false, 1 },
        { &InspectorGroupElementForm::enableAutoplace, Pid::AUTOPLACE, true, 1 },
    };
    for (const auto& k : cases) {
        const int before = undoCount();
        ASSERT_NE(groupPanel(), nullptr);
        // The row stores a pointer to a member, so the button is picked from whichever panel is
        // shown at this moment. The panel is fetched anew for each click.
        clickButton(groupPanel()->form().*k.button);
        EXPECT_EQ(all(k.id, k.value), 3) << qPrintable(propertyUserName(k.id));
        EXPECT_EQ(undoCount(), before + k.steps) << qPrintable(propertyUserName(k.id));
        clickButton(groupPanel()->form().*k.button);
        EXPECT_EQ(undoCount(), before + k.steps) << "a second click adds no step";
    }
    // a colour of the swatch
    const int before = undoCount();
    // This sets the swatch; the button below applies it to the elements. Together they may add one
    // undo step.
    groupPanel()->form().color->setColor(QColor("#c01818"));
    clickButton(groupPanel()->form().setColor);
    EXPECT_EQ(all(Pid::COLOR, QColor("#c01818")), 3);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_NE(note(2, 1)->color(), QColor("#c01818")) << "only the selection";
    // One undo must bring all three elements back to black, which shows that they were changed as
    // one step.
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(all(Pid::COLOR, QColor(Qt::black)), 3);
}

TEST_F(InspectorGroupPanels, SelectButtonsNarrowTheSelection)
{
    ASSERT_NE(openKinds(), nullptr);
    showDock();
    Note* grace = noteAt(5, 0)->chord()->graceNotes().front()->upNote();
    // Two ordinary notes, one grace note and one rest, so each button has something to keep and
    // something to drop.
    const std::vector<Element*> mix = { note(2, 0), grace, note(3, 1), restAt(10, 3) };
    select(mix);
    ASSERT_NE(groupPanel(), nullptr);
    // Compared at the very end: narrowing a selection is not an edit and must leave the undo count
    // alone.
    const int before = undoCount();
    clickButton(groupPanel()->graceNotesButton());
    EXPECT_EQ(score->selection().elements(), QList<Element*>{ grace });
    EXPECT_EQ(panelClass(), "Cv::InspectorNote");

    // The button just pressed left the grace note alone in the selection, so the mix is selected
    // again before the next one.
    select(mix);
    clickButton(groupPanel()->notesButton());
    // The grace note is left out although it is a note too. The outer parentheses keep the comma
    // in the braces from splitting the macro's arguments.
    EXPECT_EQ(score->selection().elements(), (QList<Element*>{ note(2, 0), note(3, 1) }));
    EXPECT_EQ(panelClass(), "Cv::InspectorNote");

    select(mix);
    clickButton(groupPanel()->restsButton());
    EXPECT_EQ(score->selection().elements(), QList<Element*>{ restAt(10, 3) });
    EXPECT_EQ(panelClass(), "Cv::InspectorRest");

    // With no rest among the elements the button leaves nothing selected, and the panel for an
    // empty selection takes over.
    select({ note(2, 0), grace, staffText() });
    clickButton(groupPanel()->restsButton());
    EXPECT_TRUE(score->selection().elements().isEmpty());
    ASSERT_EQ(panelClass(), "Cv::InspectorEmpty");
    EXPECT_EQ(static_cast<InspectorEmpty*>(panel())->form().elementName->text(), "Nothing selected");
    EXPECT_EQ(undoCount(), before);
}

TEST_F(InspectorGroupPanels, CaptureFrameIsPlacedInMillimetresAndFollowedWhileDragged)
{
    ASSERT_NE(open(LongScore()), nullptr);
    activate();
    placePage();
    showDock();
    view->cmd("fotomode");
    QApplication::processEvents();
    ASSERT_EQ(panelClass(), "Cv::InspectorLasso");
    auto lassoPanel = static_cast<InspectorLasso*>(panel());
    const InspectorLassoForm& f = lassoPanel->form();
    EXPECT_EQ(f.pos->xVal->suffix(), "mm");
    EXPECT_EQ(f.size->yVal->suffix(), "mm");
    EXPECT_TRUE(lassoPanel->findChildren<ResetButton*>().isEmpty());
    Lasso* foto = view->fotoFrame();
    ASSERT_NE(foto, nullptr);
    // The frame's rectangle is in page units, so it is divided by mm to compare with the box.
    EXPECT_NEAR(f.pos->xVal->value(), foto->bbox().left() / mm, 0.01);
    EXPECT_NEAR(f.size->yVal->value(), foto->bbox().height() / mm, 0.01);

    type(f.pos->xVal, "10");
    type(f.size->xVal, "20");
    // The typed 10 becomes 10 * 14.17, about 141.7 page units, and the width of 20 about 283.5.
    EXPECT_NEAR(foto->bbox().left(), 10 * mm, 1e-6);
    EXPECT_NEAR(foto->bbox().width(), 20 * mm, 1e-6);
    // on screen: the frame's grips at its new corners
    const QRectF frame = foto->canvasBoundingRect();
    EXPECT_NEAR(frame.left(), 10 * mm, 1e-6);
    EXPECT_NEAR(frame.width(), 20 * mm, 1e-6);

    // a drag of the frame shows in the boxes
    view->changeState(ScoreView::ViewState::FOTO_DRAG_ELEMENT);
    view->changeState(ScoreView::ViewState::FOTO);
    // The centre is well inside the frame, away from its edges, so the press takes hold of the
    // frame as a whole.
    const QPoint inside = px(frame.center());
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, inside);
    dragMouseTo(view, inside + QPoint(30, 0));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, inside + QPoint(30, 0));
    QApplication::processEvents();
    ASSERT_EQ(panelClass(), "Cv::InspectorLasso");
    // The panel is looked up again after the drag, so g rather than f is read from here on.
    const InspectorLassoForm& g = static_cast<InspectorLasso*>(panel())->form();
    // The 30 pixels make a distance that depends on the zoom, so the test asks for a clear move to
    // the right and not for an exact one.
    EXPECT_GT(foto->canvasBoundingRect().left(), frame.left() + 1.0);
    // The position box must agree with where the frame now stands on the canvas, while the width
    // stays at the 20 typed before.
    EXPECT_NEAR(g.pos->xVal->value(), foto->canvasBoundingRect().left() / mm, 0.01);
    EXPECT_NEAR(g.size->xVal->value(), 20.0, 0.01);
}

TEST_F(InspectorGroupPanels, ScaleToFrameIsForFramedImages)
{
    LongScore spec;
    spec.titleFrame = true;
    ASSERT_NE(open(spec), nullptr);
    showDock();
    Box* vbox = static_cast<Box*>(score->first());
    ASSERT_EQ(vbox->type(), ElementType::VBOX);
    score->startCmd();
    // The horizontal frame is inserted at measure 3 within a command, like other score changes.
    MeasureBase* hbox = score->insertMeasure(ElementType::HBOX, measure(3));
    score->endCmd();
    ASSERT_NE(hbox, nullptr);
    Image* inV = addImage(vbox);
    Image* inH = addImage(static_cast<Box*>(hbox));
    Image* loose = addImage(nullptr);
    // The last row mixes a loose and a framed image: one image in a frame is enough to enable the
    // box for the selection.
    const struct {
        const char* what;
        std::vector<Element*> images;
        bool enabled;
    } cases[] = {
        { "in a vertical frame", { inV }, true },
        { "in a horizontal frame", { inH }, true },
        { "in the score", { loose }, false },
        { "one of each", { loose, inV }, true },
    };
    for (const auto& k : cases) {
        select(k.images);
        ASSERT_EQ(panelClass(), "Cv::InspectorImage") << k.what;
        EXPECT_EQ(static_cast<InspectorImage*>(panel())->form().autoscale->isEnabled(), k.enabled) << k.what;
    }

    // checking it disables the size and its unit at once
    select({ inV });
    auto p = static_cast<InspectorImage*>(panel());
    EXPECT_TRUE(p->form().size->isEnabled());
    // The size before scaling is kept, so that the growth can be told from a picture that was
    // large already.
    const QSizeF before = inV->bbox().size();
    clickButton(p->form().autoscale);
    EXPECT_TRUE(inV->autoScale());
    // it now fills the frame's inner height or width, keeping its proportions
    const QRectF room = vbox->bbox().adjusted(vbox->leftMargin() * DPMM, vbox->topMargin() * DPMM,
                                              -vbox->rightMargin() * DPMM, -vbox->bottomMargin() * DPMM);
    const QSizeF scaled = inV->bbox().size();
    EXPECT_GT(scaled.width(), before.width() * 2.0);
    EXPECT_NEAR(scaled.width() / scaled.height(), 2.0, 0.01);
    // Which side fits depends on the frame's shape. In a room of 400 by 100 a 2 to 1 picture
    // becomes 200 by 100, so the height matches and the width does not.
    EXPECT_TRUE(std::abs(scaled.width() - room.width()) < 0.5 || std::abs(scaled.height() - room.height()) < 0.5)
        << scaled.width() << "x" << scaled.height() << " in " << room.width() << "x" << room.height();
    EXPECT_TRUE(vbox->pageBoundingRect().contains(inV->pageBoundingRect()));
    // The panel is fetched again, as the click may have replaced the one in p.
    ASSERT_NE(qobject_cast<InspectorImage*>(panel()), nullptr);
    EXPECT_FALSE(static_cast<InspectorImage*>(panel())->form().size->isEnabled());
    EXPECT_FALSE(static_cast<InspectorImage*>(panel())->form().sizeIsSpatium->isEnabled());
}

TEST_F(InspectorGroupPanels, LockedSizeKeepsItsRatioAndTheUnitKeepsThePageSize)
{
    ASSERT_NE(open(LongScore()), nullptr);
    showDock();
    Image* img = addImage(nullptr);
    score->startCmd();
    // A size of 10 by 5 replaces the one from the file, so that the ratio of 2 and the results
    // below are known numbers.
    img->undoChangeProperty(Pid::SIZE, QSizeF(10.0, 5.0));
    score->endCmd();
    ASSERT_TRUE(img->lockAspectRatio());
    select({ img });
    auto p = static_cast<InspectorImage*>(panel());
    ASSERT_NE(qobject_cast<InspectorImage*>(panel()), nullptr);
    EXPECT_DOUBLE_EQ(p->aspectRatio(), 2.0);
    type(p->form().size->xVal, "40");
    // The ratio of 2 carries the width over to the height: 40 / 2 = 20.
    EXPECT_EQ(img->size(), QSizeF(40.0, 20.0));
    p = static_cast<InspectorImage*>(panel());
    type(p->form().size->yVal, "30");
    // It works the other way round as well: a height of 30 gives a width of 30 * 2 = 60, which the
    // width box must show too.
    EXPECT_EQ(img->size(), QSizeF(60.0, 30.0));
    EXPECT_DOUBLE_EQ(p->form().size->xVal->value(), 60.0);

    // unlocked, the boxes are independent
    clickButton(p->form().lockAspectRatio);
    EXPECT_FALSE(img->lockAspectRatio());
    p = static_cast<InspectorImage*>(panel());
    type(p->form().size->xVal, "50");
    // The old ratio would have turned the height into 25; unlocked, it stays at 30.
    EXPECT_EQ(img->size(), QSizeF(50.0, 30.0));

    // the unit: the same size on the page, the numbers and suffix at once
    EXPECT_EQ(p->form().size->xVal->suffix(), "sp");
    // The page rectangle is kept before the unit changes. The stored numbers are converted, and
    // this shows that the drawn size did not move with them.
    const QRectF page = img->canvasBoundingRect();
    clickButton(p->form().sizeIsSpatium);
    EXPECT_FALSE(img->sizeIsSpatium());
    p = static_cast<InspectorImage*>(panel());
    EXPECT_EQ(p->form().size->xVal->suffix(), "mm");
    EXPECT_NEAR(p->form().size->xVal->value(), img->size().width(), 0.01);
    // 50 staff spaces are 50 * spatium page units, and dividing by mm gives millimetres. With a
    // spatium of 25 units that would be 1250 / 14.17, about 88.2.
    EXPECT_NEAR(img->size().width(), 50.0 * score->spatium() / mm, 0.01);
    EXPECT_NEAR(img->canvasBoundingRect().width(), page.width(), 0.01);
    EXPECT_NEAR(img->canvasBoundingRect().height(), page.height(), 0.01);

    // a stored height of 0 gives the ratio 1
    score->startCmd();
    img->undoChangeProperty(Pid::SIZE, QSizeF(30.0, 0.0));
    score->endCmd();
    // Selecting a note in between makes the inspector leave the image, so that choosing it again
    // sets the ratio from the new size. Dividing 30 by 0 would give no usable ratio, hence the 1.
    select({ note(1, 0) });
    select({ img });
    ASSERT_NE(qobject_cast<InspectorImage*>(panel()), nullptr);
    EXPECT_DOUBLE_EQ(static_cast<InspectorImage*>(panel())->aspectRatio(), 1.0);
}

}  // namespace tst_inspectorgroup
