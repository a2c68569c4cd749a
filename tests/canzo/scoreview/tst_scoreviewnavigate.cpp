// The view's navigation commands on a laid-out score of many measures.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtGlobal>

#include "model/masterscore.h"
#include "modalscript.h"
#include "notes/rest.h"
#include "edit/selection.h"
#include "style/style.h"
#include "viewroad.h"

namespace tst_scoreviewnavigate {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;

// Sends the view its navigation commands by name and checks which element is selected afterwards.
// A test opens a long score, or writes one with an altered first measure, then selects a starting
// element, calls view->cmd() and reads score->selection(). The selection is both the input and the
// result of a step, so it has to be set before each start from a new place. Tests that load a file
// of their own must point the inherited score and view members at it before they send commands.
// Log messages caught during a command gather in one list shared by the file.
QStringList logged;

// Qt takes a plain function pointer as message handler, so this one can't capture a test's local
// list and appends to the shared one.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    logged.append(msg);
}

class ScoreViewNavigate : public ViewRoad
{
};

TEST_F(ScoreViewNavigate, SteppingOnAStaffTextNudgesIt)
{
    ASSERT_TRUE(open(LongScore()));
    score->select(note(15, 2), SelectType::SINGLE, 0);
    view->cmd("staff-text");
    ASSERT_EQ(view->viewState(), VS::EDIT);
    Element* text = view->getEditElement();
    // a text left empty is removed at the end of its edit
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    // sendEvent() delivers the key before it returns, so the text holds "x" by the time the edit
    // is ended, and the event can live on the stack.
    QApplication::sendEvent(view, &press);
    view->changeState(VS::NORMAL);
    ASSERT_EQ(score->selection().element(), text);
    const double sp = text->spatium();
    const QPointF start = text->offset();
    // The shifts add up from row to row, so the order of the rows matters. A chord step moves the
    // text by 0.1 and a measure step by 1.0: 0.1, then 0.1 + 1.0 = 1.1, then 1.1 - 0.1 = 1.0, then
    // 1.0 - 1.0 = 0.0.
    const struct {
        const char* command;
        double dx;   // in spatium, summed over the rows
    } cases[] = { { "next-chord", 0.1 }, { "next-measure", 1.1 }, { "prev-chord", 1.0 }, { "prev-measure", 0.0 } };
    for (const auto& c : cases) {
        // Read anew for each command, because every nudge has to be exactly one undo step of its
        // own.
        const int done = score->undoStack()->doneCount();
        view->cmd(c.command);
        EXPECT_EQ(score->selection().element(), text) << c.command;
        EXPECT_NEAR(text->offset().x(), start.x() + c.dx * sp, 1e-9) << c.command;
        EXPECT_DOUBLE_EQ(text->offset().y(), start.y()) << c.command;
        EXPECT_EQ(score->undoStack()->doneCount(), done + 1) << c.command;
    }
    // The rows above end at the starting offset, so this one step leaves the text exactly one
    // spatium to the right, which is the value looked for in the reopened file.
    view->cmd("next-measure");
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    Element* saved = nullptr;
    // The reopened score has elements of its own, so the text is found again by its place: measure
    // 15, beat index 2. Annotations of other types are passed over.
    for (Element* a : cr(15, 2, 0, back)->segment()->annotations()) {
        saved = a->type() == ElementType::STAFF_TEXT ? a : saved;
    }
    ASSERT_NE(saved, nullptr);
    EXPECT_NEAR(saved->offset().x(), start.x() + sp, 1e-3);
}

TEST_F(ScoreViewNavigate, ALockedSelectionRefusesSteppingWithAWarning)
{
    ASSERT_TRUE(open(LongScore()));
    Note* n = note(6, 1);
    score->select(n, SelectType::SINGLE, 0);
    score->selection().setLockReason("drag");
    // The list outlives a test, so messages from earlier ones have to go before this command is
    // watched.
    logged.clear();
    QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    view->cmd("next-chord");
    // The old handler comes back right after the one command. Left in place, this one would
    // swallow the messages of everything that follows in the process.
    qInstallMessageHandler(previous);
    score->selection().setLockReason(QString());
    EXPECT_EQ(score->selection().element(), n);
    EXPECT_TRUE(logged.contains("unable exec cmd: next-chord, selection locked, reason: drag")) << qPrintable(
        logged.join('\n'));
    // The same command from the same note now moves from beat index 1 to 2, which shows that the
    // lock alone held it back.
    view->cmd("next-chord");
    EXPECT_EQ(score->selection().element(), note(6, 2)) << "unlocked, it steps";
}

TEST_F(ScoreViewNavigate, NextElementWithNothingSelectedStartsAtALeadingFrame)
{
    LongScore spec;
    spec.titleFrame = true;
    ASSERT_TRUE(open(spec));
    ASSERT_EQ(score->first()->type(), ElementType::VBOX);
    score->deselectAll();
    // Without a current chord or rest the command has no place to go on from and must choose a
    // start itself.
    ASSERT_EQ(score->selection().currentCR(), nullptr);
    view->cmd("next-element");
    Element* e = score->selection().element();
    ASSERT_NE(e, nullptr);
    // Either the frame itself or something directly inside it, such as its title text, counts as
    // starting at the frame.
    EXPECT_TRUE(e == score->first() || e->parent() == score->first()) << e->name();
    // "first-element" leaves frames out
    view->cmd("first-element");
    ASSERT_NE(score->selection().element(), nullptr);
    EXPECT_NE(score->selection().element()->type(), ElementType::VBOX);
}

TEST_F(ScoreViewNavigate, EmptyTrailingMeasureEntersNoteEntry)
{
    ASSERT_TRUE(open(LongScore()));
    score->select(note(20, 0), SelectType::SINGLE, 0);
    view->cmd("empty-trailing-measure");
    EXPECT_EQ(view->viewState(), VS::NOTE_ENTRY);
    view->changeState(VS::NORMAL);
}

TEST_F(ScoreViewNavigate, ChordNotesUpAndDown)
{
    ASSERT_TRUE(open(LongScore()));
    // from the lower staff up to the upper one and back
    Note* low = note(9, 2, 1);
    // The last argument of note() is the staff counted from 0, so 1 is the lower one. Up and down
    // keep measure and beat and change the staff only.
    score->select(low, SelectType::SINGLE, 0);
    view->cmd("up-chord");
    EXPECT_EQ(score->selection().element(), note(9, 2, 0));
    view->cmd("down-chord");
    EXPECT_EQ(score->selection().element(), low);
    view->cmd("top-chord");
    EXPECT_EQ(score->selection().element(), low) << "a one-note chord's top note is itself";
}

// xml with the first measure of a staff (the first "<Measure>" after the
// staff's "<Staff id=") passed through edit.
QString withFirstMeasure(QString xml, int staff, const std::function<QString(QString)>& edit)
{
    // Staff ids in the file count from 1 and the parameter from 0. The tag has to be followed
    // directly by a measure, so a staff tag with other content, as in a part's description,
    // doesn't match.
    int at = xml.indexOf(QString("<Staff id=\"%1\"><Measure>").arg(staff + 1));
    // EXPECT and not ASSERT, since ASSERT returns without a value and so can't stand in a function
    // that returns a string.
    EXPECT_GE(at, 0);
    at = xml.indexOf("<Measure>", at);
    const int end = xml.indexOf("</Measure>", at);
    // The slice starts with the opening tag and stops before the closing one. An edit may
    // therefore drop everything at its end and the measure is still closed.
    const QString measure = xml.mid(at, end - at);
    return xml.replace(at, end - at, edit(measure));
}

// Opens a score the reader calls corrupted, answering its box with Ignore.
MasterScore* openIgnoringDamage(const std::function<MasterScore*()>& open)
{
    QString text;
    // The script has to exist before open() is called, because the box appears while the score is
    // being read and open() doesn't return until it is answered.
    ModalScript script({ [&text](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // The text is copied before the click, as the box may be gone once it has been answered.
        text = box->text();
        box->button(QMessageBox::Ignore)->click();
    } });
    MasterScore* s = open();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_TRUE(text.contains("corrupted")) << qPrintable(text);
    return s;
}

// The first measure of staff 1 with voices given as text after the
// signatures; beats 2-4 of the measure's own chords are kept as "%beats".
QString firstMeasureVoices(const QString& voices)
{
    return withFirstMeasure(longScoreXml(LongScore()), 0, [&voices](QString m) {
        // Everything left of the first chord is kept, the signatures and the opening voice tag
        // included. The given text thus begins inside a voice that is already open and has to
        // close it.
        const int chords = m.indexOf("<Chord>");
        const int firstEnd = m.indexOf("</Chord>", chords) + int(strlen("</Chord>"));
        const QString beats = m.mid(firstEnd, m.lastIndexOf("</Chord>") + int(strlen("</Chord>")) - firstEnd);
        const QString first = m.mid(chords, firstEnd - chords);
        QString v = voices;
        v.replace("%first", first).replace("%beats", beats);
        // The rest of the old measure is dropped, its closing voice tag too, so the given text
        // must close each voice it uses.
        return m.left(chords) + v;
    });
}

TEST_F(ScoreViewNavigate, UpChordPassesGapRestsOrStays)
{
    // a third voice under a second one that starts a beat late (read back
    // behind a gap rest)
    const QString third = "<voice><Chord><durationType>quarter</durationType><Note><pitch>55</pitch><tpc>15</tpc>"
                          "</Note></Chord><Rest><durationType>quarter</durationType></Rest>"
                          "<Rest><durationType>half</durationType></Rest></voice>";
    // The location moves the voice on by 1/4, and the three kept beats fill the remaining 3/4 of
    // the measure.
    const QString lateSecond = "<voice><location><fractions>1/4</fractions></location>%beats</voice>";
    // In the first row voice 1 is complete, so going up from track 2 passes the gap rest in track
    // 1 and reaches track 0. In the second row voice 1 is closed at once and stays empty, so
    // nothing above can be selected and track 2 is kept. That empty voice is also what makes the
    // reader report damage.
    const struct {
        const char* what;
        QString voices;
        bool damaged;
        int expectedTrack;   // where "up-chord" from the third voice lands
    } cases[] = {
        { "the gap is passed to the first voice", "%first%beats</voice>" + lateSecond + third, false, 0 },
        { "nothing but the gap above: it stays", "</voice>" + lateSecond + third, true, 2 },
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QString("gaps%1.cvcx").arg(n++);
        const QString xml = firstMeasureVoices(c.voices);
        score = c.damaged ? openIgnoringDamage([&]() { return openWritten(name, xml); })
                          : openWritten(name, xml);
        ASSERT_NE(score, nullptr) << c.what;
        view = window->currentScoreView();
        Segment* first = measure(1)->first(SegmentType::ChordRest);
        // Compares two truth values: track 0 has to be empty in the damaged row and filled in the
        // other.
        EXPECT_EQ(first->element(0) == nullptr, c.damaged) << c.what;
        auto gap = dynamic_cast<Rest*>(first->element(1));
        ASSERT_NE(gap, nullptr) << c.what;
        // A gap is a Rest object like a written rest, so the cast alone can't tell them apart.
        ASSERT_TRUE(gap->isGap()) << c.what;
        auto chord3 = dynamic_cast<Chord*>(first->element(2));
        ASSERT_NE(chord3, nullptr) << c.what;

        Note* start = chord3->upNote();
        score->select(start, SelectType::SINGLE, 0);
        view->cmd("up-chord");
        Element* now = score->selection().element();
        ASSERT_NE(now, nullptr) << c.what;
        EXPECT_EQ(now->type(), ElementType::NOTE) << c.what;
        EXPECT_EQ(now->track(), c.expectedTrack) << c.what;
        EXPECT_EQ(now->tick(), Fraction(0, 1)) << c.what;

        // from the lower staff up to the nearest voice above
        score->select(note(1, 0, 1), SelectType::SINGLE, 0);
        view->cmd("up-chord");
        // The third voice exists in both rows and is the nearest one above the lower staff, so the
        // result is the same note each time.
        EXPECT_EQ(score->selection().element(), start) << c.what;
    }
}

TEST_F(ScoreViewNavigate, PlaybackPositionSelectsWhatSoundsThere)
{
    // the first measure holds no chord or rest in any staff
    QString xml = longScoreXml(LongScore());
    for (int st = 0; st < 2; ++st) {
        xml = withFirstMeasure(xml, st, [](QString m) {
            // The match is greedy and runs from the first opening chord tag to the last closing
            // one, taking all chords at once. The dot doesn't match a line break, so the chords
            // have to stand on one line.
            return m.remove(QRegularExpression("<Chord>.*</Chord>"));
        });
    }
    score = openIgnoringDamage([&]() { return openWritten("silent.cvcx", xml); });
    ASSERT_NE(score, nullptr);
    view = window->currentScoreView();
    // With no chord or rest segment in measure 1, a position inside it has nothing at or before it
    // that could be selected.
    ASSERT_EQ(measure(1)->first(SegmentType::ChordRest), nullptr);

    Note* from = note(5, 1, 1);
    score->select(from, SelectType::SINGLE, 0);
    score->masterScore()->setPos(POS::CURRENT, measure(1)->tick() + Fraction(1, 8));
    view->cmd("playback-position");
    EXPECT_EQ(score->selection().element(), from) << "before the first chord nothing changes";

    // inside a beat: that beat's chord in the selected element's staff
    score->masterScore()->setPos(POS::CURRENT, chord(12, 2, 1)->tick() + Fraction(1, 16));
    view->cmd("playback-position");
    EXPECT_EQ(score->selection().element(), note(12, 2, 1));
    score->deselectAll();
    score->masterScore()->setPos(POS::CURRENT, chord(30, 3, 0)->tick());
    view->cmd("playback-position");
    EXPECT_EQ(score->selection().element(), note(30, 3, 0)) << "with nothing selected the first staff";
}

}  // namespace tst_scoreviewnavigate
