// The view's right-click menus on a laid-out score: their titles, entries
// and enabled states as they pop up, and what the chosen property entries
// change, with the dialogs answered.

#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QSignalSpy>
#include <QTreeWidgetItemIterator>

#include "appglobals.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "modalscript.h"
#include "notescores.h"
#include "popupmenu.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "instruments/selectinstrument.h"
#include "edit/selection.h"
#include "model/staff.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "dialogs/timesigproperties.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "viewroad.h"
#include "urlcatcher.h"

namespace tst_scoreviewmenus {

using namespace Cv;
using namespace CvTest;

using Entry = MenuEntry;

// Fixture that turns a popped-up menu into plain data. run() hands the opening action and the
// entry to choose to runPopup(), which returns the entries as values; popUp() does this for one
// element, and find() and texts() read the result. The score and the view come from ViewRoad.
class ScoreViewMenus : public ViewRoad
{
protected:
    // Pops the element menu of e up, records its entries (a submenu as one
    // entry with its title) and chooses the entry named choose, or none.
    std::vector<Entry> popUp(Element* e, const QString& choose = QString())
    {
        // The element is handed over directly, so the fixed point has no need to lie on it.
        return run([this, e]() { view->objectPopup(QPoint(100, 100), e); }, choose);
    }
    // Takes any action that opens a menu, so a test that sends a real context menu event gets its
    // entries recorded in the same way as popUp().
    std::vector<Entry> run(const std::function<void()>& open, const QString& choose)
    {
        return runPopup(open, choose);
    }
    // Returns the first entry with exactly this text, or nullptr. The pointer leads into the
    // vector passed in, so a caller keeps that vector in a variable for as long as it reads the
    // entry.
    static const Entry* find(const std::vector<Entry>& menu, const QString& text)
    {
        for (const Entry& e : menu) {
            if (e.text == text) {
                return &e;
            }
        }
        return nullptr;
    }
    // Keeps the menu's order and includes the separator titles, so a test can compare positions as
    // well as names.
    static QStringList texts(const std::vector<Entry>& menu)
    {
        QStringList l;
        for (const Entry& e : menu) {
            l.append(e.text);
        }
        return l;
    }
    // Looks at the first voice of the staff. A staff takes four tracks, so staff 1 begins at track
    // 4. The result is null when the measure has no such segment or the staff has nothing in it,
    // but the measure itself must exist.
    static Element* elementOf(Measure* m, SegmentType type, int staff)
    {
        Segment* s = m->first(type);
        return s ? s->element(staff * 4) : nullptr;
    }
    void TearDown() override
    {
        // The flag is global. It is reset here and not at the end of the test that sets it,
        // because a failed ASSERT leaves a test body early and the value would reach the next
        // test.
        enableExperimental = false;
        ViewRoad::TearDown();
    }
};

// All menus pop up on one score that has a key signature at the start and a key change at measure
// 20. That gives a signature with a courtesy entry and one without: nothing comes before measure 1
// where its signatures could be announced.
TEST_F(ScoreViewMenus, TitlesEntriesAndEnabledStates)
{
    LongScore spec;
    spec.triplet = true;
    // Gives measure 1 a key signature of its own, which the check of the first signature's menu
    // needs.
    spec.startKey = 2;
    spec.keyChangeAt = 20;
    ASSERT_TRUE(open(spec));
    Tuplet* tuplet = cr(1, 0)->tuplet();
    ASSERT_NE(tuplet, nullptr);
    ASSERT_NE(tuplet->number(), nullptr);
    // Some other element is selected first, so the later check that the tuplet is selected can
    // hold only through the popup.
    score->select(note(5, 0), SelectType::SINGLE, 0);
    {
        // The menu is asked for on the number, yet its title and the new selection are those of
        // the tuplet the number belongs to.
        const std::vector<Entry> m = popUp(tuplet->number());
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m.front().text, "Tuplet");
        EXPECT_TRUE(m.front().separator);
        EXPECT_EQ(score->selection().element(), tuplet) << "the tuplet is selected";
    }
    {
        const std::vector<Entry> m = popUp(elementOf(measure(1), SegmentType::TimeSig, 0));
        EXPECT_NE(find(m, "Time Signature Properties…"), nullptr);
        EXPECT_EQ(find(m, "Show Courtesy Time Signature"), nullptr);
        EXPECT_EQ(find(m, "Hide Courtesy Time Signature"), nullptr);
    }
    {
        const std::vector<Entry> m = popUp(elementOf(measure(20), SegmentType::KeySig, 0));
        EXPECT_NE(find(m, "Hide Courtesy Key Signature"), nullptr);
            ASSERT_NE(elementOf(measure(1), SegmentType::KeySig, 0), nullptr);
        const std::vector<Entry> first = popUp(elementOf(measure(1), SegmentType::KeySig, 0));
        EXPECT_EQ(find(first, "Hide Courtesy Key Signature"), nullptr);
        EXPECT_EQ(find(first, "Show Courtesy Key Signature"), nullptr);
    }
    // Checked with an if because the clef may be absent from this segment; the test then goes on
    // without it.
    if (Element* clef = elementOf(measure(1), SegmentType::HeaderClef, 0)) {
        const std::vector<Entry> m = popUp(clef);
        EXPECT_EQ(find(m, "Hide Courtesy Clef"), nullptr);
        EXPECT_EQ(find(m, "Show Courtesy Clef"), nullptr);
    }
    {
        const std::vector<Entry> m = popUp(note(6, 1));
        // An ASSERT, since the entries are read by index below and a shorter menu would be read
        // past its end.
        ASSERT_GE(m.size(), 5u);
        EXPECT_EQ(texts(m).mid(0, 5),
                  QStringList({ "Staff", "Staff/Part Properties…", "Measure", "Measure Properties…", "Note" }));
        EXPECT_TRUE(m[0].separator);
        EXPECT_TRUE(m[2].separator);
        EXPECT_TRUE(m[3].enabled);
        EXPECT_EQ(find(m, "Layer"), nullptr);
        EXPECT_EQ(find(m, "Chord Articulation…"), nullptr);
        EXPECT_NE(find(m, "Select"), nullptr);
        EXPECT_EQ(texts(m).last(), "Help");
    }
    // The same note pops up again with nothing changed but this flag, so the extra entry comes
    // from the flag alone.
    enableExperimental = true;
    {
        const std::vector<Entry> m = popUp(note(6, 1));
        EXPECT_NE(find(m, "Chord Articulation…"), nullptr);
    }
}

// A rest standing for a run of empty measures offers no measure properties.
TEST_F(ScoreViewMenus, MeasurePropertiesDisabledOnAMultiMeasureRest)
{
    ASSERT_TRUE(open(LongScore()));
    // The first call starts the range on the upper staff, the second extends it to measure 13 on
    // the lower one. Measures 10 to 13 are thus emptied on both staves, which gives the run of
    // four checked below.
    score->select(measure(10), SelectType::RANGE, 0);
    score->select(measure(13), SelectType::RANGE, 1);
    view->cmd("delete");
    score->startCmd();
    score->undoChangeStyleVal(Sid::createMultiMeasureRests, true);
    score->endCmd();
    // The rest belongs to a measure of its own that stands for the run, so the element is looked
    // up in mm and not in measure 10.
    Measure* mm = measure(10)->mmRest();
    ASSERT_NE(mm, nullptr);
    ASSERT_EQ(mm->mmRestCount(), 4);
    Element* rest = elementOf(mm, SegmentType::ChordRest, 0);
    ASSERT_NE(rest, nullptr);
    const std::vector<Entry> m = popUp(rest);
    const Entry* props = find(m, "Measure Properties…");
    ASSERT_NE(props, nullptr);
    EXPECT_FALSE(props->enabled);
    // a note beside the run still has them
    const std::vector<Entry> other = popUp(note(20, 0, 1));
    ASSERT_NE(find(other, "Measure Properties…"), nullptr);
    EXPECT_TRUE(find(other, "Measure Properties…")->enabled);
}

using CvTest::UrlCatcher;

TEST_F(ScoreViewMenus, HelpAsksForTheElementsName)
{
    UrlCatcher catcher;
    // Catches the web address in the process, so choosing the entry opens no browser.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    LongScore spec;
    spec.startKey = 2;
    ASSERT_TRUE(open(spec));
    ASSERT_NE(elementOf(measure(1), SegmentType::KeySig, 0), nullptr);
    QSignalSpy help(window.get(), &Cantovia::helpRequested);
    popUp(elementOf(measure(1), SegmentType::KeySig, 0), "help");
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toString(), "element:KeySig");
    popUp(note(3, 2), "help");
    ASSERT_EQ(help.count(), 2);
    EXPECT_EQ(help.at(1).at(0).toString(), "element:Note");
    // The registration holds for the whole process while the catcher is local to this test, so it
    // is taken out as soon as both menus have been used.
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(catcher.urls.size(), 2u);
    // The signal carries the name as the element spells it, KeySig, while the address has it in
    // lower case.
    EXPECT_TRUE(catcher.urls[0].toString().contains("tag=element:keysig"));
}

// The entry is chosen on the lower staff's signature and must change the upper one too. A single
// undo step, a reload from disk and an undo then show that both staves were changed together and
// that the change is saved.
TEST_F(ScoreViewMenus, CourtesyTogglesEveryStaffInOneStep)
{
    LongScore spec;
    spec.keyChangeAt = 20;
    ASSERT_TRUE(open(spec));
    // Looks the signature up again at every use, so no pointer is carried across the command, the
    // save or the undo.
    auto keySig = [this](int staff) { return static_cast<KeySig*>(elementOf(measure(20), SegmentType::KeySig, staff)); };
    ASSERT_NE(keySig(0), nullptr);
    ASSERT_NE(keySig(1), nullptr);
    ASSERT_TRUE(keySig(0)->showCourtesy());
    const int done = score->undoStack()->doneCount();
    popUp(keySig(1), "key-courtesy");
    EXPECT_FALSE(keySig(0)->showCourtesy());
    EXPECT_FALSE(keySig(1)->showCourtesy());
    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(static_cast<KeySig*>(elementOf(measure(20, back), SegmentType::KeySig, 1))->showCourtesy());
    view->startUndoRedo(true);
    EXPECT_TRUE(keySig(0)->showCourtesy());
    EXPECT_TRUE(keySig(1)->showCourtesy());
}

// Runs the properties dialog once per case on a fresh score in 3/4 and compares signature, text,
// undo count and written bytes with what the case expects. The measures must keep their length in
// each case.
TEST_F(ScoreViewMenus, TimeSignatureProperties)
{
    LongScore spec;
    spec.sigN = 3;
    const struct {
        const char* what;
        std::function<void(TimeSig*)> edit;
        bool accept;
        Fraction staffSig;   // the first staff's time signature at the start afterwards
        // Expected text above the signature afterwards. The checks below also use it to tell the
        // cases apart: an accepted case without a text has to leave the score as it was.
        QString numerator;
    } cases[] = {
        { "6/8 has the value of 3/4: nothing to apply", [](TimeSig* t) { t->setSig(Fraction(6, 8)); }, true,
          Fraction(3, 4), QString() },
        { "a text changes only properties", [](TimeSig* t) { t->setNumeratorString("III"); }, true, Fraction(3, 4),
          "III" },
        { "cancelled", [](TimeSig* t) { t->setSig(Fraction(4, 4)); }, false, Fraction(3, 4), QString() },
    };
    int n = 0;
    for (const auto& c : cases) {
        // A file per case. The counter is raised here already, so the second case opens ts1.cvcx
        // and is written back later as ts2-back.cvcx.
        ASSERT_TRUE(open(spec, QString("ts%1.cvcx").arg(n++)));
        auto ts = static_cast<TimeSig*>(elementOf(measure(1), SegmentType::TimeSig, 0));
        ASSERT_NE(ts, nullptr);
        const QByteArray before = writtenScore(score);
        const int done = score->undoStack()->doneCount();
        // Set up before the menu opens, because the dialog runs inside popUp() and control returns
        // here only after it has been answered. An ASSERT in the answer leaves just the lambda, so
        // the count is checked afterwards.
        ModalScript script({ [&c](QWidget* w) {
            auto d = qobject_cast<TimeSigProperties*>(w);
            ASSERT_NE(d, nullptr);
            c.edit(d->timeSig());
            if (c.accept) {
                // the copy as edited here, past the dialog's own controls
                d->QDialog::accept();
            } else {
                d->reject();
            }
        } });
        popUp(ts, "ts-props");
        EXPECT_EQ(script.answered(), 1) << c.what;
        EXPECT_EQ(measure(1)->ticks(), Fraction(3, 4)) << c.what << ": the measures stay";
        auto now = static_cast<TimeSig*>(elementOf(measure(1), SegmentType::TimeSig, 0));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->sig(), c.staffSig) << c.what;
        EXPECT_EQ(now->numeratorString(), c.numerator) << c.what;
        // Nothing may have been applied. As 6/8 and 3/4 are equal in value, the undo count and the
        // bytes say more here than the comparison of the signatures does.
        if (!c.accept || c.numerator.isEmpty()) {
            EXPECT_EQ(score->undoStack()->doneCount(), done) << c.what << ": no undo step";
            EXPECT_EQ(writtenScore(score), before) << c.what;
        } else {
            EXPECT_EQ(score->undoStack()->doneCount(), done + 1) << c.what;
            MasterScore* back = reopen(QString("ts%1-back.cvcx").arg(n));
            ASSERT_NE(back, nullptr);
            auto saved = static_cast<TimeSig*>(elementOf(measure(1, back), SegmentType::TimeSig, 0));
            EXPECT_EQ(saved->sig(), c.staffSig) << c.what;
            EXPECT_EQ(static_cast<TimeSig*>(elementOf(measure(1, back), SegmentType::TimeSig, 1))->sig(),
                      Fraction(3, 4))
                << c.what << ": the other staff keeps its own";
        }
    }
}

// 3/4 made 4/4 on a staff holding only measure rests becomes that staff's own
// signature; the measures keep their length.
TEST_F(ScoreViewMenus, TimeSignaturePropertiesMakeALocalSignature)
{
    LongScore spec;
    spec.sigN = 3;
    ASSERT_TRUE(open(spec));
    // Both ends of the range name staff 0, so the delete empties the upper staff alone and the
    // lower one keeps its notes.
    score->select(measure(1), SelectType::RANGE, 0);
    score->select(measure(spec.measures), SelectType::RANGE, 0);
    view->cmd("delete");
    auto ts = static_cast<TimeSig*>(elementOf(measure(1), SegmentType::TimeSig, 0));
    ASSERT_NE(ts, nullptr);
    const QByteArray before = writtenScore(score);
    const int done = score->undoStack()->doneCount();
    ModalScript script({ [](QWidget* w) {
        auto d = qobject_cast<TimeSigProperties*>(w);
        ASSERT_NE(d, nullptr);
        d->timeSig()->setSig(Fraction(4, 4));
        // the copy as edited here, past the dialog's own controls
        d->QDialog::accept();
    } });
    popUp(ts, "ts-props");
    ASSERT_EQ(script.answered(), 1);
    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);
    // Run on the edited score and again on the reopened one, so what was applied and what was
    // saved meet the same conditions.
    auto check = [&](Score* s, const char* where) {
        for (int n : { 1, 20, spec.measures }) {
            EXPECT_EQ(measure(n, s)->ticks(), Fraction(3, 4)) << where << n;
        }
        auto top = static_cast<TimeSig*>(elementOf(measure(1, s), SegmentType::TimeSig, 0));
        auto low = static_cast<TimeSig*>(elementOf(measure(1, s), SegmentType::TimeSig, 1));
        ASSERT_NE(top, nullptr);
        ASSERT_NE(low, nullptr);
        EXPECT_EQ(top->sig(), Fraction(4, 4)) << where;
        // The staff's bar of 4/4 fills a measure of 3/4, so its time is stretched by (4/4) / (3/4)
        // = 4/3.
        EXPECT_EQ(top->stretch(), Fraction(4, 3)) << where;
        EXPECT_EQ(low->sig(), Fraction(3, 4)) << where;
        // Taken at measure 20 to show that the stretch applies on through the staff and not just
        // where the signature stands.
        EXPECT_EQ(s->staff(0)->timeStretch(measure(20, s)->tick()), Fraction(4, 3)) << where;
    };
    check(score, "now");
    MasterScore* back = reopen("local-back.cvcx");
    ASSERT_NE(back, nullptr);
    check(back, "reopened");
    view->startUndoRedo(true);
    EXPECT_EQ(writtenScore(score), before);
}

// A signature the layout makes (the courtesy one at a system's end) has no
// entries of its own.
TEST_F(ScoreViewMenus, GeneratedTimeSignatureHasNoEntriesOfItsOwn)
{
    ASSERT_TRUE(open(LongScore()));
    Measure* second = measure(1);
    // Finds the first measure of the second system. A signature placed there is announced at the
    // end of the first system, and that courtesy signature is what the test needs.
    while (second && second->system() == measure(1)->system()) {
        second = second->nextMeasure();
    }
    ASSERT_NE(second, nullptr);
    // The tick is kept in place of the pointer, because adding the signature replaces the measures
    // from here on.
    const Fraction tick = second->tick();
    score->startCmd();
    auto ts = new TimeSig(score);
    ts->setSig(Fraction(3, 4));
    score->cmdAddTimeSig(second, 0, ts, false);
    score->endCmd();
    // the measures from there on were rewritten
    second = score->tick2measure(tick);
    Measure* last = second->prevMeasure();
    ASSERT_NE(last, nullptr);
    // The announcement stands at the end tick of the system's last measure, in a segment type of
    // its own.
    Segment* announce = last->findSegment(SegmentType::TimeSigAnnounce, last->endTick());
    ASSERT_NE(announce, nullptr) << "a courtesy signature ends the first system";
    auto courtesy = static_cast<TimeSig*>(announce->element(0));
    ASSERT_NE(courtesy, nullptr);
    ASSERT_TRUE(courtesy->generated());
    const std::vector<Entry> m = popUp(courtesy);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(find(m, "Time Signature Properties…"), nullptr);
    EXPECT_EQ(find(m, "Show Courtesy Time Signature"), nullptr);
    EXPECT_EQ(find(m, "Hide Courtesy Time Signature"), nullptr);
    // the signature it announces has them
    const std::vector<Entry> own = popUp(elementOf(second, SegmentType::TimeSig, 0));
    EXPECT_NE(find(own, "Time Signature Properties…"), nullptr);
    EXPECT_NE(find(own, "Hide Courtesy Time Signature"), nullptr);
}

TEST_F(ScoreViewMenus, DrumEntriesOnlyOnADrumStaff)
{
    const struct {
        const char* group;
        bool enabled;
    } cases[] = { { "standard", false }, { "percussion", true } };
    int n = 0;
    for (const auto& c : cases) {
        NoteScore spec;
        spec.group = c.group;
        // Both fixture members have to be replaced: each case opens another score, and the helpers
        // work on score and view.
        score = openWritten(QString("drums%1.cvcx").arg(n++), noteScoreXml(spec));
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        selectRange(1, 1, 0, 0);
        const QRectF lines = measure(1)->canvasBoundingRect();
        // A point just below the measure's top edge, halfway along it, turned from canvas to
        // widget coordinates because the event takes pixels.
        const QPoint at = view->toPhysical(QPointF(lines.center().x(), lines.top() + 1.0)).toPoint();
        const std::vector<Entry> m = run(
            [this, at]() {
                // Goes through the view's own event handling, so the view itself decides which
                // menu belongs to the point, unlike popUp(), which names the element.
                QContextMenuEvent ev(QContextMenuEvent::Keyboard, at, view->mapToGlobal(at));
                QApplication::sendEvent(view, &ev);
            },
            QString());
        // Both drum entries have to be there on either staff; what differs is whether they are
        // enabled.
        const Entry* drumset = find(m, "Edit Drumset…");
        ASSERT_NE(drumset, nullptr) << c.group;
        EXPECT_EQ(drumset->enabled, c.enabled) << c.group;
        const Entry* drumroll = find(m, "Drum Roll Editor…");
        ASSERT_NE(drumroll, nullptr) << c.group;
        EXPECT_EQ(drumroll->name, "drumroll");
        EXPECT_EQ(drumroll->enabled, c.enabled) << c.group;
        ASSERT_NE(find(m, "Measure Properties…"), nullptr);
        EXPECT_TRUE(find(m, "Measure Properties…")->enabled);
        EXPECT_EQ(texts(m).value(0), "Staff");
    }
}

TEST_F(ScoreViewMenus, SelectInstrumentSetsUpTheChosenOne)
{
    ASSERT_TRUE(open(LongScore()));
    const InstrumentTemplate* flute = searchTemplate("flute");
    if (!flute) {
        GTEST_SKIP() << "no instrument templates loaded";
    }
    score->select(note(10, 0), SelectType::SINGLE, 0);
    // Adds the text at the selected note and opens it for editing, which is why the new element
    // can be taken from the view's edit element.
    view->cmd("instrument-change-text");
    Element* e = view->getEditElement();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->type(), ElementType::INSTRUMENT_CHANGE);
    auto ic = static_cast<InstrumentChange*>(e);
    // a text left empty is removed when its edit ends
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(view, &press);
    view->changeState(ScoreView::ViewState::NORMAL);
    ASSERT_EQ(ic->plainText(), "x");
    {
        // cancelled: nothing changes, no undo step
        const int done = score->undoStack()->doneCount();
        // The same entry is first answered with a cancel, on the element that the second script
        // then sets up. This shows that init() becomes true through the accepted dialog and not by
        // opening it.
        ModalScript script({ [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); } });
        popUp(ic, "ch-instr");
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(score->undoStack()->doneCount(), done);
        EXPECT_FALSE(ic->init());
    }
    ModalScript script({ [flute](QWidget* w) {
        auto d = qobject_cast<SelectInstrument*>(w);
        ASSERT_NE(d, nullptr);
        QTreeWidgetItem* row = nullptr;
        // Walks the whole tree and compares template pointers, so the row is found whatever group
        // it stands in and however it is labelled.
        for (QTreeWidgetItemIterator i(d->instrumentList); *i; ++i) {
            auto item = static_cast<InstrumentTemplateListItem*>(*i);
            row = item->instrumentTemplate() == flute ? item : row;
        }
        ASSERT_NE(row, nullptr);
        d->instrumentList->setCurrentItem(row);
        d->accept();
    } });
    popUp(ic, "ch-instr");
    EXPECT_EQ(script.answered(), 1);
    EXPECT_TRUE(ic->init());
    EXPECT_EQ(ic->instrument()->instrumentId(), Instrument::fromTemplate(flute).instrumentId());
    // Two empty ids would also compare equal, so the match above counts only together with this
    // check.
    EXPECT_FALSE(ic->instrument()->instrumentId().isEmpty());
}

}  // namespace tst_scoreviewmenus

