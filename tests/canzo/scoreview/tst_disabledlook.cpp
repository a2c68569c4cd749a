// What cannot be used looks so: the drum set entries of the staff menu on a
// staff without drums, and the swing ratio while swing is off, are drawn
// greyed in the window's theme, their enabled neighbours in full ink.

#include <gtest/gtest.h>

#include <map>

#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "canzo/style/window/styleroad.h"
#include "style/editstyle.h"
#include "popupmenu.h"
#include "viewroad.h"

namespace tst_disabledlook {

using namespace Cv;
using namespace CvTest;

// The darkest grey inside a rectangle of an image: the ink of its text.
int ink(const QImage& img, const QRect& r)
{
    int darkest = 255;
    const QRect in = r.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y) {
        for (int x = in.left(); x <= in.right(); ++x) {
            darkest = std::min(darkest, qGray(img.pixel(x, y)));
        }
    }
    return darkest;
}

class DisabledLookTest : public StyleRoad
{
protected:
    struct Entry {
        bool enabled = false;
        int ink = 255;
    };
    // The staff menu of measure 1 as it pops up: each entry by its action's
    // data, enabled or not and how dark its text is drawn.
    std::map<QString, Entry> staffMenuLook()
    {
        std::map<QString, Entry> seen;
        view->adjustCanvasPosition(measure(1), false);
        QApplication::processEvents();
        selectRange(1, 1, 0, 0);
        const QRectF lines = measure(1)->canvasBoundingRect();
        const QPoint at = view->toPhysical(QPointF(lines.center().x(), lines.top() + 1.0)).toPoint();
        const bool done = withPopup(
            [&]() {
                QContextMenuEvent ev(QContextMenuEvent::Keyboard, at, view->mapToGlobal(at));
                QApplication::sendEvent(view, &ev);
            },
            [&](QMenu* menu) {
                const QImage img = menu->grab().toImage();
                for (QAction* a : menu->actions()) {
                    if (!a->data().toString().isEmpty()) {
                        seen[a->data().toString()] = { a->isEnabled(), ink(img, menu->actionGeometry(a)) };
                    }
                }
                menu->close();
            });
        EXPECT_TRUE(done);
        return seen;
    }
};

TEST_F(DisabledLookTest, DrumEntriesOfTheStaffMenuAreGreyedWhereTheStaffHasNoDrums)
{
    struct Staff {
        const char* what;
        bool drums;
    };
    for (const Staff& st : { Staff { "flute", false }, Staff { "drums", true } }) {
        LongScore spec;
        spec.drums = st.drums;
        ASSERT_TRUE(open(spec, QString("%1.cvcx").arg(st.what))) << st.what;
        std::map<QString, Entry> look = staffMenuLook();
        ASSERT_TRUE(look.count("pianoroll") && look.count("edit-drumset") && look.count("drumroll")) << st.what;
        const Entry plain = look["pianoroll"];
        EXPECT_TRUE(plain.enabled);
        EXPECT_LT(plain.ink, 80) << st.what;
        for (const char* name : { "edit-drumset", "drumroll" }) {
            const Entry e = look[name];
            EXPECT_EQ(e.enabled, st.drums) << st.what << " " << name;
            if (st.drums) {
                EXPECT_LT(e.ink, 80) << st.what << " " << name;
            } else {
                // clearly lighter than the entries that work
                EXPECT_GT(e.ink, plain.ink + 60) << st.what << " " << name;
            }
        }
        window->closeScore(score);
    }
}

TEST_F(DisabledLookTest, TheSwingRatioIsGreyedWhileSwingIsOff)
{
    ASSERT_NE(openRoad(), nullptr);
    auto d = std::make_unique<EditStyle>(score, window.get());
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    d->setPage(0);
    struct Row {
        QRadioButton* button;
        bool enabled;
    };
    int inkOn = -1;
    int inkOff = -1;
    for (const Row& r : { Row { d->swingEighth, true }, Row { d->swingOff, false }, Row { d->swingSixteenth, true } }) {
        r.button->click();
        EXPECT_EQ(d->swingBox->isEnabled(), r.enabled);
        const QImage img = d->swingBox->grab().toImage();
        const int i = ink(img, img.rect().adjusted(2, 2, -2, -2));
        (r.enabled ? inkOn : inkOff) = i;
    }
    EXPECT_LT(inkOn, 80);
    EXPECT_GT(inkOff, inkOn + 60);
    EXPECT_EQ(score->style().value(Sid::swingUnit).toString(), "16th");
    d->reject();
}

}  // namespace tst_disabledlook
