// The piano-roll note text: what copying writes (compared with fixture
// files), cutting, and pasting at the cursor, at a drag offset and from
// text that other programs may have put on the clipboard, each checked by
// the staff in the score file and the undo history.

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>

#include "canzo/scoreview/popupmenu.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianoviewtest.h"
#include "model/score.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "model/staff.h"

namespace tst_pianoviewclipboard {

using namespace Cv;
using namespace CvTest;

// Tests copying, cutting and pasting of piano-roll notes through the application clipboard. Since
// the clipboard is shared by the whole process, SetUp empties it after the base fixture is ready.
// Tests fill it either by selecting notes and copying or by putting hand-written text on it, then
// paste through the context menu or by calling pasteNotes inside a command. Results are read from
// the staff text, the saved document and the number of undo steps, so a paste that changes the
// right notes but takes two commands still fails.
class PianoClipboard : public PianoViewTest
{
protected:
    void SetUp() override
    {
        PianoViewTest::SetUp();
        QApplication::clipboard()->clear();
    }
    static QByteArray fixture(const char* name)
    {
        QFile f(QString(CANZO_TEST_DATA "/pianoroll/") + name);
        // EXPECT is used because ASSERT needs a function returning void. A missing file therefore
        // marks the test as failed and compares as an empty array.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    }
    static QByteArray clipboardNotes()
    {
        const QMimeData* d = QApplication::clipboard()->mimeData();
        // Without data in the note format the result is an empty array, the same as for an empty
        // clipboard.
        return d ? d->data(PianoView::notesMimeType) : QByteArray();
    }
    static void putOnClipboard(const QByteArray& text, const QString& format = PianoView::notesMimeType)
    {
        auto d = new QMimeData;
        d->setData(format, text);
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(d);
    }
    // Selects the items whose chord starts at one of the ticks.
    void selectAt(std::initializer_list<int> ticks)
    {
        // Clearing first makes the ticks replace an earlier selection instead of adding to it.
        score->deselectAll();
        for (PianoItem* item : view->getItems()) {
            for (int t : ticks) {
                if (item->note()->chord()->tick().ticks() == t) {
                    score->selection().add(item->note());
                }
            }
        }
    }
    // Pastes the clipboard with the context menu's entry over a tick.
    void pasteAt(int tick)
    {
        // The tick is placed 100 pixels from the left edge where the scroll range allows it. Tick
        // 0 is at pixel 48, so the value is held at 0.
        view->horizontalScrollBar()->setValue(std::max(0, view->tickToPixelX(tick) - 100));
        view->verticalScrollBar()->setValue(50 * 14);
        // One pixel to the right keeps the cursor from falling just before the tick, where
        // snapping down would choose the beat before it. Tick 1920 is pixel 240; pixel 241 is tick
        // 1930 and snaps back to 1920.
        const QPoint p = view->mapFromScene(QPointF(view->tickToPixelX(tick) + 1, 55 * 14));
        // A failed ASSERT leaves this helper but not the calling test, which goes on without the
        // paste.
        ASSERT_TRUE(view->viewport()->rect().contains(p));
        runPopup(
            [this, p]() {
                QContextMenuEvent ev(QContextMenuEvent::Mouse, p, view->viewport()->mapToGlobal(p));
                QApplication::sendEvent(view->viewport(), &ev);
            },
            "pianoroll-paste");
        view->updateNotes();
    }
    PianoItem* itemOf(int pitch) const
    {
        for (PianoItem* item : view->getItems()) {
            if (item->note()->pitch() == pitch) {
                return item;
            }
        }
        return nullptr;
    }
    static QString quarters() { return pianoChord("quarter", { 60 }) + pianoChord("quarter", { 62 })
                                      + pianoChord("quarter", { 64 }) + pianoChord("quarter", { 65 }); }
};

TEST_F(PianoClipboard, CopyWritesTheNoteText)
{
    PianoScore spec;
    spec.measures = QStringList { quarters(), QString() };
    load(spec);
    // the second note plays at the user's velocity with an event of its own
    Note* second = view->getItems()[1]->note();
    second->setVeloType(Note::ValueType::USER_VAL);
    second->setVeloOffset(80);
    // The front event is overwritten in place, so the note still has a single event to be written.
    second->playEvents().front() = NoteEvent(0, 100, 800);
    // The items start at 0, 480, 960 and 1440, so this picks pitches 62 and 64, including the note
    // altered above.
    selectAt({ 480, 960 });
    view->copyNotes();
    EXPECT_EQ(clipboardNotes(), fixture("twonotes.xml"));

    // nothing selected: the clipboard keeps what it had
    score->deselectAll();
    view->copyNotes();
    EXPECT_EQ(clipboardNotes(), fixture("twonotes.xml"));
    EXPECT_TRUE(view->serializeSelectedNotes().isEmpty());
}

TEST_F(PianoClipboard, ATieChainIsWrittenOnceWithItsWholeLength)
{
    PianoScore spec;
    spec.measures = QStringList { pianoChord("half", { 72 }), QString(), QString() };
    load(spec);
    score->startCmd();
    // 3/4 from tick 960 is 1440 ticks: a half up to the bar line and a tied quarter in the next
    // measure.
    score->setNoteRest(score->tick2segment(Fraction(2, 4), true, SegmentType::ChordRest), 0, NoteVal(60),
                       Fraction(3, 4));
    score->endCmd();
    view->updateNotes();
    ASSERT_EQ(staffText(), "2(72) 2(60~) | 4(60) 4r 2r | Mr");
    ASSERT_NE(itemOf(60), nullptr);
    score->deselectAll();
    // Selecting the first note of the chain is enough; its item stands for the tied note as well.
    score->selection().add(itemOf(60)->note());
    view->copyNotes();
    EXPECT_EQ(clipboardNotes(), fixture("tiednote.xml"));

    // pasted at the next measure's third beat it is split at the bar line again
    pasteAt(1920 + 960);
    EXPECT_EQ(staffText(), "2(72) 2(60~) | 4(60) 4r 2(60~) | 4(60) 4r 2r");
}

TEST_F(PianoClipboard, CutCopiesAndDeletesInOneStep)
{
    PianoScore spec;
    spec.measures = QStringList { quarters() };
    load(spec);
    const QByteArray before = document();
    const int steps = undoSteps();
    selectAt({ 480, 960 });
    view->cutNotes();
    view->updateNotes();
    EXPECT_EQ(staffText(), "4(60) 4r 4r 4(65)");
    // Cutting two notes counts as one command, so a single undo has to bring back the document
    // byte for byte.
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_FALSE(clipboardNotes().isEmpty());
    undo();
    EXPECT_EQ(document(), before);
}

struct PasteCase {
    const char* name;
    QStringList measures;
    QByteArray text;            // on the clipboard; empty: the copy of the notes at 480 and 960
    std::function<void(PianoView*)> paste;
    std::string after;          // empty: nothing changes, no command
    QString format = PianoView::notesMimeType;
    QStringList secondStaff = QStringList();   // a second staff, which nothing may reach
};

TEST_F(PianoClipboard, PasteTable)
{
    // The position of the first note, 1/4, stands in the opening element. Pasting at 1/1 moves the
    // notes by the difference, so they go from 1/4 and 1/2 to 1/1 and 5/4.
    const QByteArray twoNotes = "<notes firstN=\"1\" firstD=\"4\">"
                                "<note startN=\"1\" startD=\"4\" lenN=\"1\" lenD=\"4\" pitch=\"62\" voice=\"0\" "
                                "veloOff=\"0\" veloType=\"o\"><evt ontime=\"0\" len=\"1000\"/></note>"
                                "<note startN=\"1\" startD=\"2\" lenN=\"1\" lenD=\"4\" pitch=\"64\" voice=\"0\" "
                                "veloOff=\"0\" veloType=\"o\"><evt ontime=\"0\" len=\"1000\"/></note></notes>";
    // Builds a note without velocity or events, from fractions written as "1/4". The parts are
    // passed on unchecked, so the table can use zero or negative values.
    auto note = [](const char* start, const char* len, int pitch, int voice) {
        return QString("<note startN=\"%1\" startD=\"%2\" lenN=\"%3\" lenD=\"%4\" pitch=\"%5\" voice=\"%6\"/>")
            .arg(QString(start).section('/', 0, 0), QString(start).section('/', 1, 1),
                 QString(len).section('/', 0, 0), QString(len).section('/', 1, 1))
            .arg(pitch)
            .arg(voice)
            .toUtf8();
    };
    auto at = [this](int tick) { return [this, tick](PianoView*) { pasteAt(tick); }; };
    // pasteNotes in a command of its own
    auto paste = [](Fraction tick, int pitchOffset, bool xIsOffset) {
        // With xIsOffset set, the tick is a distance to move and not a target: an offset of 1/4
        // takes the notes from 480 and 960 to 960 and 1440, where they join the chords already
        // there.
        return [tick, pitchOffset, xIsOffset](PianoView* v) {
            const QString text = v->serializeSelectedNotes().isEmpty()
                                     ? QString::fromUtf8(QApplication::clipboard()->mimeData()->data(PianoView::notesMimeType))
                                     : v->serializeSelectedNotes();
            v->staff()->score()->startCmd();
            v->pasteNotes(text, tick, pitchOffset, xIsOffset);
            v->staff()->score()->endCmd();
        };
    };
    const QStringList empty { QString(), QString() };
    // Damaged text loses the bad notes and keeps the rest. In the row of invalid values just pitch
    // 64 at 3/4 remains, after a dotted half rest. That row has a second staff because voice 4,
    // counted from the first staff, would fall on it. Text that breaks off keeps the notes
    // completed before the break, and a first position of 1/0 moves nothing, so the note at 0
    // lands on the cursor's beat.
    const PasteCase cases[] = {
        { "at the cursor over tick 1920", { quarters(), QString() }, QByteArray(), at(1920),
          "4(60) 4(62) 4(64) 4(65) | 4(62) 4(64) 2r" },
        { "the cursor snaps down to the beat", { quarters(), QString() }, QByteArray(), at(1920 + 400),
          "4(60) 4(62) 4(64) 4(65) | 4(62) 4(64) 2r" },
        { "one grid unit of a drag", { quarters(), QString() }, QByteArray(), paste(Fraction(1, 4), 0, true),
          "4(60) 4(62) 4(62,64) 4(64,65) | Mr" },
        { "pitch offset 12", empty, twoNotes, paste(Fraction(1, 1), 12, false), "Mr | 4(74) 4(76) 2r" },
        { "voice 0 in measure rests, voice 2 finds none", empty,
          "<notes firstN=\"0\" firstD=\"1\">" + note("0/1", "1/2", 60, 0) + note("1/2", "1/2", 67, 2) + "</notes>",
          at(0), "2(60) 2r | Mr" },
        { "text breaking off mid-way", empty,
          "<notes firstN=\"0\" firstD=\"1\">" + note("0/1", "1/4", 60, 0) + note("1/4", "1/4", 62, 0)
              + "<note startN=\"1\" startD=\"2\" len",
          at(0), "4(60) 4(62) 2r | Mr" },
        { "voices outside the staff, no length, no denominator, no such pitch", empty,
          "<notes firstN=\"0\" firstD=\"1\">" + note("0/1", "1/4", 60, 4) + note("0/1", "1/4", 61, -1)
              + note("1/4", "0/1", 62, 0) + note("1/4", "-1/4", 62, 0) + note("1/4", "1/0", 62, 0)
              + note("2/0", "1/4", 62, 0) + note("1/4", "1/4", 128, 0) + note("1/4", "1/4", -1, 0)
              + note("3/4", "1/4", 64, 0) + "</notes>",
          at(0), ".2r 4(64) | Mr", PianoView::notesMimeType, empty },
        { "a zero first denominator", empty,
          "<notes firstN=\"1\" firstD=\"0\">" + note("0/1", "1/4", 60, 0) + "</notes>", at(1920), "Mr | 4(60) 4r 2r" },
        { "another format", { quarters() }, twoNotes, at(0), "", "text/plain" },
        { "no data", { quarters() }, "-", at(0), "" },
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        PianoScore spec;
        spec.measures = c.measures;
        spec.secondStaff = c.secondStaff;
        load(spec);
        QApplication::clipboard()->clear();
        // An empty text asks for a copy made from the score, while "-" leaves the clipboard empty.
        if (c.text.isEmpty()) {
            selectAt({ 480, 960 });
            view->copyNotes();
        } else if (c.text != "-") {
            putOnClipboard(c.text, c.format);
        }
        // This has to follow the copy, which needs the selection. It also makes the direct paste
        // cases take their text from the clipboard, as they prefer selected notes.
        score->deselectAll();
        const QByteArray before = document();
        const int steps = undoSteps();
        c.paste(view.get());
        view->updateNotes();
        // A rejected paste must not leave an empty command behind, so the undo count is compared
        // as well as the document.
        if (c.after.empty()) {
            EXPECT_EQ(undoSteps(), steps) << "no command";
            EXPECT_EQ(document(), before);
            continue;
        }
        EXPECT_EQ(staffText(), c.after);
        if (!c.secondStaff.isEmpty()) {
            // The neighbouring staff still has its two measure rests.
            EXPECT_EQ(staffText(2), "Mr | Mr");
        }
        // However many notes are pasted, one undo step has to cover them.
        EXPECT_EQ(undoSteps(), steps + 1);
        undo();
        EXPECT_EQ(document(), before) << qPrintable(firstDifference(before, document()));
    }
}

TEST_F(PianoClipboard, VelocityAndEventsOfPastedNotes)
{
    // Only a lower-case "o" gives an offset. An upper-case "O", an empty value and a missing
    // attribute all fall back to the user's velocity, while the value -20 is kept in each case.
    const struct {
        const char* veloType;   // null: no attribute
        Note::ValueType type;
    } cases[] = { { "o", Note::ValueType::OFFSET_VAL }, { "u", Note::ValueType::USER_VAL },
                  { "O", Note::ValueType::USER_VAL },  { "", Note::ValueType::USER_VAL },
                  { nullptr, Note::ValueType::USER_VAL } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.veloType ? c.veloType : "(none)");
        load(PianoScore());
        const QString type = c.veloType ? QString(" veloType=\"%1\"").arg(c.veloType) : QString();
        putOnClipboard(QString("<notes firstN=\"0\" firstD=\"1\"><note startN=\"0\" startD=\"1\" lenN=\"1\" "
                               "lenD=\"4\" pitch=\"60\" voice=\"0\" veloOff=\"-20\"%1>"
                               "<evt ontime=\"50\" len=\"500\"/><evt ontime=\"100\" len=\"700\"/></note></notes>")
                           .arg(type)
                           .toUtf8());
        pasteAt(0);
        ASSERT_EQ(view->getItems().size(), 1);
        Note* n = view->getItems()[0]->note();
        EXPECT_EQ(n->veloType(), c.type);
        EXPECT_EQ(n->veloOffset(), -20);
        // The text carries two events, and the second replaces the first instead of being added to
        // it.
        ASSERT_EQ(n->playEvents().size(), 1u);
        EXPECT_EQ(n->playEvents()[0], NoteEvent(0, 100, 700)) << "the last event holds";
        // saved and read again
        const QByteArray saved = document();
        MasterScore reread;
        // Reading into a fresh score and saving again must give the same bytes, which shows that
        // the pasted velocity and event survive the file format.
        ASSERT_EQ(loadDocument(&reread, "reread.cvcx", saved), ScoreFileError::NoError);
        EXPECT_EQ(savedDocument(&reread), saved);
    }
}

}  // namespace tst_pianoviewclipboard
