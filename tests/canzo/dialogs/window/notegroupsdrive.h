#ifndef CV_TEST_NOTEGROUPSDRIVE_H
#define CV_TEST_NOTEGROUPSDRIVE_H

// The beam groups editor driven as a user drives it: a note of an example
// clicked, a cell of its beam palette dragged onto a note (the palette's
// drag data delivered as drag and drop events).

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include "notes/chord.h"
#include "controls/exampleview.h"
#include "dialogs/notegroups.h"
#include "marks/icon.h"
#include "notes/note.h"
#include "palette/palette.h"

namespace CvTest {

inline Cv::ExampleView* exampleViewOf(const Cv::Chord* c, Cv::NoteGroups* g)
{
    for (Cv::ExampleView* v : { g->view8, g->view16, g->view32 }) {
        if (v->score() == c->score()) {
            return v;
        }
    }
    return nullptr;
}

// Where the view shows the chord's note.
inline QPoint notePoint(Cv::ExampleView* v, const Cv::Chord* c)
{
    return v->matrix().map(c->upNote()->canvasBoundingRect().center()).toPoint();
}

inline void clickChord(Cv::NoteGroups* g, const Cv::Chord* c)
{
    Cv::ExampleView* v = exampleViewOf(c, g);
    ASSERT_NE(v, nullptr);
    const QPoint p = notePoint(v, c);
    ASSERT_TRUE(v->rect().contains(p));
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, p);
}

// Drags the editor's palette cell of the icon type onto the chord's note
// and drops it there.
inline void dropBeamIcon(Cv::NoteGroups* g, int iconType, const Cv::Chord* c)
{
    Cv::Palette* palette = g->iconPalette;
    const Cv::Element* icon = nullptr;
    for (int i = 0; i < palette->size(); ++i) {
        if (static_cast<const Cv::Icon*>(palette->element(i))->iconType() == iconType) {
            icon = palette->element(i);
        }
    }
    ASSERT_NE(icon, nullptr) << iconType;
    QMimeData md;
    md.setData("application/cantovia/symbol", icon->mimeData(QPointF()));
    Cv::ExampleView* v = exampleViewOf(c, g);
    ASSERT_NE(v, nullptr);
    const QPoint p = notePoint(v, c);
    ASSERT_TRUE(v->rect().contains(p));
    QDragEnterEvent enter(p, Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &enter);
    QDragMoveEvent move(p, Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    QDropEvent dropEv(p, Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &dropEv);
    EXPECT_TRUE(dropEv.isAccepted());
}

}  // namespace CvTest

#endif
