// A session with a lead sheet opened from the command line: a size typed
// into an inspector box and taken back by the window's undo key while the
// box keeps the keyboard, and clicks on texts that select or edit them with
// the text tool bar coming and going. Run by the application tests
// (AppInstanceSession) in a home of its own.

#include <QDoubleSpinBox>
#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>

#include "appglobals.h"
#include "cantovia.h"
#include "marks/dynamic.h"
#include "text/harmony.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "scoreview/scoreview.h"
#include "scoreview/texttools.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "session.h"
#include "sessionsteps.h"
#include "undo/undo.h"

namespace tst_inspectorandtextsession {

using namespace CvTest;
using VS = Cv::ScoreView::ViewState;

// Eight bars for flute; bar 1 has a dynamic mf, bar 2 a chord symbol C7.
QString leadSheetXml()
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Lead Sheet</metaTag>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Flute</trackName><Instrument><longName>Flute</longName>"
                "<trackName>Flute</trackName><Channel><program value=\"73\"/></Channel></Instrument></Part>\n"
                "<Staff id=\"1\">\n";
    for (int m = 1; m <= 8; ++m) {
        x += "<Measure><voice>";
        if (m == 1) {
            x += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
                 "<Dynamic><subtype>mf</subtype><velocity>80</velocity></Dynamic>";
        } else if (m == 2) {
            x += "<Harmony><root>14</root><name>7</name></Harmony>";
        }
        for (int b = 0; b < 4; ++b) {
            x += "<Chord><durationType>quarter</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>";
        }
        x += "</voice></Measure>\n";
    }
    return x + "</Staff>\n</Score>\n</cantoVia>\n";
}

// The first annotation of the type in bar n.
template <class T>
T* annotationIn(int n, Cv::ElementType type)
{
    Cv::Measure* m = measure(n);
    for (Cv::Segment* s = m ? m->first(Cv::SegmentType::ChordRest) : nullptr; s; s = s->next(Cv::SegmentType::ChordRest)) {
        for (Cv::Element* e : s->annotations()) {
            if (e->type() == type) {
                return static_cast<T*>(e);
            }
        }
    }
    return nullptr;
}

Cv::Dynamic* dynamic()
{
    return annotationIn<Cv::Dynamic>(1, Cv::ElementType::DYNAMIC);
}

Cv::Harmony* chordSymbol()
{
    return annotationIn<Cv::Harmony>(2, Cv::ElementType::HARMONY);
}

double fontSize(const Cv::Element* e)
{
    return e->getProperty(Cv::Pid::FONT_SIZE).toDouble();
}

struct UndoPlace {
    int done;
    int count;
    bool operator==(const UndoPlace& o) const { return done == o.done && count == o.count; }
};

std::ostream& operator<<(std::ostream& os, const UndoPlace& p)
{
    return os << p.done << " of " << p.count;
}

UndoPlace undoPlace()
{
    return { score()->undoStack()->doneCount(), score()->undoStack()->count() };
}

// The inspector's Size box of the selected text, once the panel shows it.
QDoubleSpinBox* sizeBox()
{
    QDoubleSpinBox* box = nullptr;
    waitFor([&box]() {
        Cv::InspectorBase* panel = window()->inspector()->currentPanel();
        box = panel ? panel->findChild<QDoubleSpinBox*>("fontSize") : nullptr;
        return box && box->isVisible();
    });
    return box;
}

// Size typed into the box: nothing changes while typing; Enter applies it
// in one step; the window's undo key, pressed while the box keeps the
// keyboard, takes the whole value back and redo brings it again; the arrow
// key steps at once, and a value typed but not committed is committed and
// taken back by one undo.
void sizeTypedAndUndone(Session& s)
{
    s.step("a size typed into the inspector");
    focusView();
    Cv::Dynamic* d = dynamic();
    ASSERT_NE(d, nullptr);
    click(d);
    ASSERT_EQ(score()->selection().element(), d);
    QDoubleSpinBox* box = sizeBox();
    ASSERT_NE(box, nullptr) << "no Size box for the dynamic";
    const double size0 = fontSize(d);
    ASSERT_DOUBLE_EQ(box->value(), size0);
    ASSERT_NE(size0, 20.0);
    const UndoPlace start = undoPlace();

    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(waitFor([box]() { return box->hasFocus(); })) << "the box does not take the keyboard";
    box->selectAll();
    typeKeys("2");
    EXPECT_DOUBLE_EQ(fontSize(d), size0) << "applied while typing";
    EXPECT_EQ(undoPlace(), start);
    typeKeys("0");
    EXPECT_DOUBLE_EQ(fontSize(d), size0) << "applied while typing";
    key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(fontSize(d), 20.0);
    EXPECT_EQ(undoPlace(), (UndoPlace { start.done + 1, start.done + 1 }));

    s.step("undone with the box focused");
    // the inspector's tour comes up at the first change: once it is closed
    // the user clicks back into the box
    waitFor([]() { return !QApplication::activeModalWidget(); }, 10000);
    box = sizeBox();
    ASSERT_NE(box, nullptr);
    if (!box->hasFocus()) {
        window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window(), 10000));
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    }
    ASSERT_TRUE(waitFor([box]() { return box->hasFocus(); }));
    EXPECT_DOUBLE_EQ(fontSize(d), 20.0);
    EXPECT_EQ(undoPlace(), (UndoPlace { start.done + 1, start.done + 1 }));
    press("undo");
    EXPECT_DOUBLE_EQ(fontSize(d), size0);
    EXPECT_EQ(undoPlace(), (UndoPlace { start.done, start.done + 1 }));
    box = sizeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->value(), size0);
    EXPECT_EQ(d->propertyFlags(Cv::Pid::FONT_SIZE), Cv::PropertyFlags::STYLED);
    press("redo");
    EXPECT_DOUBLE_EQ(fontSize(d), 20.0);
    EXPECT_EQ(undoPlace(), (UndoPlace { start.done + 1, start.done + 1 }));
    EXPECT_DOUBLE_EQ(sizeBox()->value(), 20.0);

    s.step("the arrow steps at once");
    box = sizeBox();
    box->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(fontSize(d), 20.0 + box->singleStep());
    EXPECT_EQ(undoPlace(), (UndoPlace { start.done + 2, start.done + 2 }));

    s.step("a value typed and not committed");
    box->selectAll();
    typeKeys("3");
    EXPECT_DOUBLE_EQ(fontSize(d), 20.0 + box->singleStep());
    press("undo");
    // the typed value was the last edit: the one undo takes it back
    EXPECT_DOUBLE_EQ(fontSize(d), 20.0 + box->singleStep());
    EXPECT_EQ(undoPlace().done, start.done + 2);
    EXPECT_DOUBLE_EQ(sizeBox()->value(), 20.0 + box->singleStep());
    press("undo");
    EXPECT_DOUBLE_EQ(fontSize(d), 20.0);
    EXPECT_EQ(undoPlace().done, start.done + 1);
}

// The view's state and what it edits after each click on a text, and the
// place of the score view in the window while the text tool bar comes and goes.
void clicksOnTexts(Session& s)
{
    s.step("a single click on a chord symbol");
    focusView();
    Cv::Harmony* h = chordSymbol();
    ASSERT_NE(h, nullptr);
    Cv::TextTools* tools = window()->textTools();
    click(h);
    EXPECT_EQ(view()->viewState(), VS::NORMAL);
    EXPECT_EQ(score()->selection().element(), h);

    s.step("a second click on it");
    // later than a double click
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    click(h);
    // a second click on a selected text edits it
    EXPECT_EQ(view()->viewState(), VS::EDIT);
    EXPECT_EQ(view()->getEditElement(), h);
    // chord symbols are edited without the tool bar
    EXPECT_FALSE(tools->isVisible());
    key(Qt::Key_Escape);
    EXPECT_EQ(view()->viewState(), VS::NORMAL);

    s.step("a double click on it");
    click(chordRests(2).front());
    EXPECT_EQ(view()->viewState(), VS::NORMAL);
    QTest::mouseDClick(view(), Qt::LeftButton, Qt::NoModifier, onView(h));
    QCoreApplication::processEvents();
    EXPECT_EQ(view()->viewState(), VS::EDIT);
    EXPECT_EQ(view()->getEditElement(), h);
    key(Qt::Key_Escape);
    EXPECT_EQ(view()->viewState(), VS::NORMAL);

    s.step("the text tool bar comes and goes");
    Cv::Dynamic* d = dynamic();
    ASSERT_NE(d, nullptr);
    const QRect windowBefore = window()->geometry();
    const QRect viewBefore(view()->mapTo(window(), QPoint(0, 0)), view()->size());
    const QPoint dynamicBefore = onView(d);
    std::vector<std::pair<QRect, QToolBar*>> toolBarsBefore;
    for (QToolBar* t : window()->findChildren<QToolBar*>()) {
        if (t->isVisible() && t->parentWidget() == window()) {
            toolBarsBefore.push_back({ t->geometry(), t });
        }
    }
    EXPECT_FALSE(tools->isVisible());
    QTest::mouseDClick(view(), Qt::LeftButton, Qt::NoModifier, onView(d));
    QCoreApplication::processEvents();
    ASSERT_EQ(view()->viewState(), VS::EDIT);
    ASSERT_TRUE(waitFor([tools]() { return tools->isVisible(); })) << "no text tool bar";
    QTest::qWait(100);
    const QRect viewWhile(view()->mapTo(window(), QPoint(0, 0)), view()->size());
    EXPECT_EQ(window()->geometry(), windowBefore);
    EXPECT_EQ(viewWhile.topLeft(), viewBefore.topLeft());
    EXPECT_EQ(viewWhile.width(), viewBefore.width());
    EXPECT_EQ(onView(d), dynamicBefore) << "the music moved under the pointer";
    for (const auto& t : toolBarsBefore) {
        EXPECT_EQ(t.second->geometry(), t.first) << qPrintable(t.second->objectName());
    }
    key(Qt::Key_Escape);
    EXPECT_EQ(view()->viewState(), VS::NORMAL);
    ASSERT_TRUE(waitFor([tools]() { return !tools->isVisible(); }));
    QTest::qWait(100);
    EXPECT_EQ(window()->geometry(), windowBefore);
    EXPECT_EQ(QRect(view()->mapTo(window(), QPoint(0, 0)), view()->size()), viewBefore);
}

TEST(InspectorAndTextSession, ASizeUndoneInOneStepAndClicksOnTexts)
{
    const QString file = qEnvironmentVariable("HOME") + "/leadsheet.cvcx";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(leadSheetXml().toUtf8());
    f.close();
    Session session([](Session& s) {
        s.step("the score from the command line");
        ASSERT_TRUE(waitFor([]() { return score() && score()->masterScore()->fileInfo().fileName() == "leadsheet.cvcx"; }, 20000));
        ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible(); }));
        sizeTypedAndUndone(s);
        clicksOnTexts(s);
        s.step("quit");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ file }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_inspectorandtextsession
