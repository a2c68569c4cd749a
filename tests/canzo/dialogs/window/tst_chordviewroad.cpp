// The play-event editor on the real window's 40-measure score: the user
// selects a note in measure 20, a host window gives the view a copy of its
// chord and applies the edited events as one command, and the new events
// play, undo, cancel, save and reopen as the score's own.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "canzo/scoreview/viewroad.h"
#include "dialogs/chorditem.h"
#include "dialogs/chordview.h"
#include "dialogs/gripitem.h"
#include "midi/eventmap.h"
#include "modalscript.h"
#include "mousedrag.h"
#include "notes/noteevent.h"
#include "playback/synthesizerstate.h"
#include "shortcut.h"
#include "undo/notecommands.h"
#include "undo/undo.h"

namespace tst_chordviewroad {

using namespace Cv;
using namespace CvTest;

// A window that opens the play-event editor: the view edits a copy of the
// chord, and OK applies each changed note's events to the score in one
// command; Cancel drops the copy.
class PlayEventsHost : public QDialog
{
public:
    PlayEventsHost(Chord* chord, QWidget* parent) : QDialog(parent), original(chord), copy(chord->clone())
    {
        for (size_t i = 0; i < copy->notes().size(); ++i) {
            copy->notes()[i]->setSelected(chord->notes()[i]->selected());
        }
        auto* layout = new QVBoxLayout(this);
        view = new ChordView(this);
        layout->addWidget(view);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        resize(800, 600);
        view->setChord(copy.get());
    }
    void accept() override
    {
        Score* s = original->score();
        s->startCmd();
        for (size_t i = 0; i < copy->notes().size(); ++i) {
            Note* n = original->notes()[i];
            if (n->playEvents() != copy->notes()[i]->playEvents()) {
                s->undo(new ChangeNoteEventList(n, copy->notes()[i]->playEvents()));
            }
        }
        s->endCmd();
        QDialog::accept();
    }

    Chord* original;
    std::unique_ptr<Chord> copy;
    ChordView* view;
    QDialogButtonBox* buttons;
};

// "offset/on/len" of every event of a note.
std::string events(const Note* n)
{
    std::ostringstream o;
    for (const NoteEvent& e : n->playEvents()) {
        o << (o.tellp() ? " " : "") << e.pitch() << '/' << e.ontime() << '/' << e.len();
    }
    return o.str();
}

struct Rendered {
    std::vector<std::string> of;      // the note's own note-ons and -offs
    std::vector<std::string> others;  // everybody else's
    std::vector<std::string> all;
};

// The note events playback renders, "tick on|off pitch", those of one note apart.
Rendered rendered(Score* s, const Note* note)
{
    EventMap map;
    s->renderMidi(&map, false, true, SynthesizerState::defaultState());
    Rendered r;
    for (const auto& i : map) {
        const NPlayEvent& e = i.second;
        if (e.type() != ME_NOTEON) {
            continue;
        }
        std::ostringstream o;
        o << i.first << (e.velo() ? " on " : " off ") << int(e.dataA());
        (e.note() == note ? r.of : r.others).push_back(o.str());
        r.all.push_back(o.str());
    }
    return r;
}

class ChordViewRoad : public ViewRoad
{
protected:
    // The user clicks the note in the score view, as on the page.
    void clickNote(Note* n)
    {
        view->adjustCanvasPosition(n, false);
        QApplication::processEvents();
        const QPoint p = view->canvasMatrix().map(n->canvasBoundingRect().center()).toPoint();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, p);
    }
    // Runs a host on the chord with the step driving it.
    void runHost(Chord* c, const std::function<void(PlayEventsHost*)>& step)
    {
        bool seen = false;
        ModalScript script({ [&](QWidget* w) {
            auto* host = dynamic_cast<PlayEventsHost*>(w);
            ASSERT_NE(host, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
            step(host);
        } });
        PlayEventsHost host(c, window.get());
        host.exec();
        EXPECT_TRUE(seen);
        EXPECT_EQ(script.unexpected(), 0);
    }
    // The viewport point of a scene point, scrolled into view first.
    static QPoint at(ChordView* v, const QPointF& p)
    {
        v->centerOn(p);
        return v->mapFromScene(p);
    }
    static QPointF scenePoint(double t, int pitch)
    {
        return QPointF(ChordView::pos2pix(0) + t + 0.5, ChordView::pitch2y(pitch) + 6.5);
    }
    // Halves the current event with its end handle and adds one an octave
    // up from the middle on.
    static void halveAndAddOctave(ChordView* v, int pitch)
    {
        ChordItem* bar = v->currentItem();
        ASSERT_NE(bar, nullptr);
        const QPoint from = at(v, v->endGrip()->scenePos());
        QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        const QPoint to = v->mapFromScene(scenePoint(500, pitch));
        dragMouseTo(v->viewport(), to);
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, to);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, at(v, scenePoint(500, pitch + 12)));
    }
};

TEST_F(ChordViewRoad, EditedEventsApplyAsOneStepThatPlaysSavesAndReopens)
{
    ASSERT_NE(open(LongScore()), nullptr);
    activate();
    Chord* c = chord(20, 1);
    ASSERT_NE(c, nullptr);
    Note* n = c->upNote();
    const int pitch = n->pitch();
    const int tick = c->tick().ticks();
    clickNote(n);
    ASSERT_TRUE(n->selected());
    ASSERT_EQ(events(n), "0/0/1000");
    const Rendered before = rendered(score, n);
    ASSERT_EQ(before.of.size(), 2U);
    ASSERT_EQ(before.of[0], QString("%1 on %2").arg(tick).arg(pitch).toStdString());
    const int steps = score->undoStack()->count();

    // Cancel after the same edits changes nothing
    runHost(c, [&](PlayEventsHost* host) {
        EXPECT_EQ(host->view->currentNote(), host->copy->notes()[0]);
        halveAndAddOctave(host->view, pitch);
        EXPECT_EQ(events(host->copy->notes()[0]), "0/0/500 12/500/500");
        host->buttons->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(events(n), "0/0/1000");
    EXPECT_EQ(c->playEventType(), PlayEventType::Auto);
    EXPECT_EQ(score->undoStack()->count(), steps);
    EXPECT_EQ(rendered(score, n).all, before.all);

    runHost(c, [&](PlayEventsHost* host) {
        halveAndAddOctave(host->view, pitch);
        // the score's note is not touched until OK
        EXPECT_EQ(events(n), "0/0/1000");
        host->buttons->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(events(n), "0/0/500 12/500/500");
    EXPECT_EQ(c->playEventType(), PlayEventType::User);
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_TRUE(score->dirty());
    const Rendered edited = rendered(score, n);
    EXPECT_EQ(edited.others, before.others);
    std::vector<std::string> ons;
    for (const std::string& e : edited.of) {
        if (e.find(" on ") != std::string::npos) {
            ons.push_back(e);
        }
    }
    EXPECT_EQ(ons, std::vector<std::string>({ QString("%1 on %2").arg(tick).arg(pitch).toStdString(),
                                              QString("%1 on %2").arg(tick + 240).arg(pitch + 12).toStdString() }));
    EXPECT_EQ(edited.of.size(), 4U);

    getAction("undo")->trigger();
    EXPECT_EQ(events(n), "0/0/1000");
    EXPECT_EQ(c->playEventType(), PlayEventType::Auto);
    EXPECT_EQ(rendered(score, n).all, before.all);
    getAction("redo")->trigger();
    EXPECT_EQ(events(n), "0/0/500 12/500/500");
    EXPECT_EQ(rendered(score, n).all, edited.all);

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    Chord* backChord = chord(20, 1, 0, back);
    ASSERT_NE(backChord, nullptr);
    EXPECT_EQ(events(backChord->upNote()), "0/0/500 12/500/500");
    EXPECT_EQ(backChord->playEventType(), PlayEventType::User);
    EXPECT_EQ(events(chord(20, 0, 0, back)->upNote()), "0/0/1000");
    EXPECT_EQ(rendered(back, backChord->upNote()).all, edited.all);
}

}  // namespace tst_chordviewroad
