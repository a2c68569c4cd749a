// Edit Drumset… from a measure's context menu on a laid-out 40-measure drum
// score: the pitch list and its controls, the custom heads and the example,
// drum set files, and the edited set applied to the score as one undo step
// that survives saving and reopening.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "canzo/scoreview/popupmenu.h"
#include "canzo/scoreview/viewroad.h"
#include "notes/chord.h"
#include "dialogs/editdrumset.h"
#include "instruments/instrument.h"
#include "libcanzo/paintrecorder.h"
#include "modalscript.h"
#include "notes/note.h"
#include "notes/notehead.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "palette/smuflranges.h"
#include "model/part.h"
#include "symbols/scorefont.h"
#include "shortcut.h"
#include "model/staff.h"
#include "notes/stem.h"
#include "symbols/sym.h"
#include "undo/undo.h"
#include "writelimit.h"

namespace tst_editdrumset {

using namespace Cv;
using namespace CvTest;

// Pitches of the two drums in the test score. drumScoreXml alternates them by beat, so a measure
// holds two snare and two bass notes, and the helpers below count on that.
constexpr int SNARE = 38;
constexpr int BASS = 36;
// Also the end of the range runDialog selects, and half of the note count that expectDrawnHeads
// requires: 2 * 40 = 80.
constexpr int MEASURES = 40;

// A percussion staff with the standard set: snare and bass drum by turns.
QString drumScoreXml()
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"percussion\"><name>perc5Line</name></StaffType></Staff>"
                "<trackName>Drumset</trackName><Instrument><longName>Drumset</longName>"
                "<trackName>Drumset</trackName><useDrumset>1</useDrumset><Channel><program value=\"0\"/></Channel>"
                "</Instrument></Part>\n<Staff id=\"1\">\n";
    for (int m = 0; m < MEASURES; ++m) {
        x += "<Measure><voice>";
        if (m == 0) {
            x += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        for (int b = 0; b < 4; ++b) {
            // Beats 0 and 2 get the snare, beats 1 and 3 the bass drum. A snare therefore comes
            // before the first bass note of its measure, which is why expectNotes measures heights
            // only after walking the whole measure.
            const int p = b % 2 ? BASS : SNARE;
            x += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note>"
                         "</Chord>")
                     .arg(p)
                     .arg(p == SNARE ? 16 : 14);
        }
        x += "</voice></Measure>\n";
    }
    x += "</Staff>\n</Score>\n</cantoVia>\n";
    return x;
}

// The glyphs a note draws, as the print and PDF output draws them: text in the score font.
QString drawnGlyphs(const Note* n)
{
    RecordingDevice device;
    QPainter painter(&device);
    // The print flag is global to the program. The former value is put back right after drawing,
    // or later drawing in the same run would take the print path as well.
    const bool was = Canzo::pdfPrinting;
    Canzo::pdfPrinting = true;
    n->draw(&painter);
    Canzo::pdfPrinting = was;
    // Painting is ended before the recorded texts are read from the device's engine. They are
    // joined in drawing order, so a note that draws one head gives just that glyph's text.
    painter.end();
    QString s;
    for (const auto& t : device.engine.texts) {
        s += t.text;
    }
    return s;
}

// The item data holds the glyph's engine name, while the visible text is a name for the user.
// Comparisons therefore go by the data.
QString glyphName(const QComboBox* box)
{
    return box->currentData().toString();
}

// Fixture for the drumset tests. openDrums must come first: it sets the score and view that
// runDialog and the default drumset() use. runDialog drives the real dialog through the context
// menu, and the expect helpers then compare the dialog's list or the laid-out notes with a wanted
// set. Helpers that take a score can also check a reopened one.
class EditDrumsetTest : public ViewRoad
{
public:
    // May be called twice in a test with different names: score and view then point to the newest
    // file. The layout is done here because the measure rectangles and note positions read later
    // come from it. Returns false, with score null, when the file does not open.
    bool openDrums(const QString& name = "drums.cvcx")
    {
        score = openWritten(name, drumScoreXml());
        if (!score) {
            return false;
        }
        view = window->currentScoreView();
        score->doLayout();
        return true;
    }
    // Without an argument this reads the current score, with one a reopened score. The pointer
    // leads to the set in use by the instrument at the start of the score, so a test that wants
    // the state before an edit copies the value.
    const Drumset* drumset(Score* s = nullptr) const
    {
        return (s ? s : score)->staff(0)->part()->instrument(Fraction(0, 1))->drumset();
    }
    // Opens the dialog from the context menu of measure n with measures 1-40
    // selected and runs step on it; false when no dialog came.
    // The steps after the first answer the windows the dialog opens.
    bool runDialog(int n, const std::function<void(EditDrumset*)>& step, std::vector<ModalScript::Step> more = {})
    {
        // Set from inside the first step, so it stays false when no window comes or the window is
        // not the drumset dialog. An ASSERT in a step leaves only that step's function, which is
        // why callers need the returned value.
        bool seen = false;
        std::vector<ModalScript::Step> steps { [&](QWidget* w) {
            auto d = qobject_cast<EditDrumset*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            seen = true;
            step(d);
            // A step that presses neither OK nor Cancel, or that an ASSERT ended early, leaves the
            // dialog open. Rejecting it lets the menu action return instead of waiting for input.
            if (d->isVisible()) {
                d->reject();
            }
        } };
        steps.insert(steps.end(), more.begin(), more.end());
        // The script has to exist before the menu is opened, since the event below is sent
        // synchronously and the dialog appears while that call is still running.
        ModalScript script(steps);
        selectRange(1, MEASURES, 0, 0);
        // The point is the horizontal middle of the measure, one canvas unit below the top of its
        // rectangle. toPhysical turns it into pixels of the view, which is what the event's
        // position needs.
        const QRectF lines = measure(n)->canvasBoundingRect();
        const QPoint at = view->toPhysical(QPointF(lines.center().x(), lines.top() + 1.0)).toPoint();
        runPopup(
            [this, at]() {
                QContextMenuEvent ev(QContextMenuEvent::Keyboard, at, view->mapToGlobal(at));
                QApplication::sendEvent(view, &ev);
            },
            "edit-drumset");
        EXPECT_EQ(script.unexpected(), 0);
        return seen;
    }
    // Finds a row by the pitch in its item data, not by index: the list is sorted by name at first
    // and can be sorted anew by a header click, so pitch 38 need not be in row 38. Null when no
    // row has the pitch.
    static QTreeWidgetItem* row(EditDrumset* d, int pitch)
    {
        for (int i = 0; i < d->pitchList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = d->pitchList->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toInt() == pitch) {
                return item;
            }
        }
        return nullptr;
    }
    static void press(EditDrumset* d, QDialogButtonBox::StandardButton b) { d->buttonBox->button(b)->click(); }
    // Chooses by the glyph's engine name. findData gives -1 for a missing name, and setting that
    // index would clear the box, so the ASSERT stops before it.
    static void choose(QComboBox* box, const char* glyph)
    {
        const int i = box->findData(QString(glyph));
        ASSERT_GE(i, 0) << glyph;
        box->setCurrentIndex(i);
    }
    static QString glyph(SymId id) { return QString::fromLatin1(Sym::id2name(id)); }
    // The list shows the names and shortcuts of the set, one row per pitch.
    static void expectList(EditDrumset* d, const Drumset& ds)
    {
        // The pitch is read from the row itself, so this holds for any sort order. An undefined
        // pitch must have an empty name; its shortcut column is not checked. A shortcut of 0 is
        // expected as empty text, 'A' as "A".
        ASSERT_EQ(d->pitchList->topLevelItemCount(), 128);
        for (int i = 0; i < 128; ++i) {
            const QTreeWidgetItem* item = d->pitchList->topLevelItem(i);
            const int p = item->data(0, Qt::UserRole).toInt();
            EXPECT_EQ(item->text(3), ds.isValid(p) ? ds.name(p) : QString()) << p;
            if (ds.isValid(p)) {
                EXPECT_EQ(item->text(2), ds.shortcut(p) ? QString(QChar(ds.shortcut(p))) : QString()) << p;
            }
        }
    }
    // Every snare note draws the glyph of head, as score s's font has it.
    void expectDrawnHeads(Score* s, int pitch, SymId head)
    {
        // The wanted text comes from the score's own font, so the comparison covers what is drawn
        // and not just the head group stored in the note.
        const QString want = s->scoreFont()->toString(head);
        int n = 0;
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
                Note* note = static_cast<Chord*>(seg->element(0))->upNote();
                if (note->pitch() == pitch) {
                    ++n;
                    EXPECT_EQ(drawnGlyphs(note), want) << "measure " << m->no() + 1;
                }
            }
        }
        // Without the count, a score with no matching notes would pass, because the loop would
        // compare nothing.
        EXPECT_EQ(n, 2 * MEASURES);
    }
    // Every note of pitch in the score: its line, head group and height
    // above the bass drum of the same measure, in spatia.
    void expectNotes(Score* s, int pitch, int line, NoteHead::Group group)
    {
        const double sp = s->spatium();
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            // Two passes per measure: the walk collects the wanted notes and the bass drum's
            // height, then the distances are checked. Both bass notes lie on one line, so it does
            // not matter that the second overwrites the first.
            double bassY = 0;
            std::vector<Note*> notes;
            for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
                auto c = static_cast<Chord*>(seg->element(0));
                ASSERT_NE(c, nullptr);
                Note* n = c->upNote();
                if (n->pitch() == BASS) {
                    bassY = n->pagePos().y();
                } else if (n->pitch() == pitch) {
                    notes.push_back(n);
                }
            }
            ASSERT_EQ(notes.size(), 2u) << "measure " << m->no() + 1;
            for (Note* n : notes) {
                EXPECT_EQ(n->line(), line) << "measure " << m->no() + 1;
                EXPECT_EQ(n->headGroup(), group) << "measure " << m->no() + 1;
                // the bass drum stays on line 7
                EXPECT_NEAR((bassY - n->pagePos().y()) / sp, (7 - line) * 0.5, 0.01) << "measure " << m->no() + 1;
            }
        }
    }
};

TEST_F(EditDrumsetTest, TheListAndItsControls)
{
    ASSERT_TRUE(openDrums());
    const Drumset before = *drumset();
    // Finds the drum that has 'C' in the standard set, the last one if there were several. The two
    // ASSERTs make sure that giving 'C' to the snare really takes it from another drum.
    int hadC = -1;
    for (int p = 0; p < Drumset::DRUM_INSTRUMENTS; ++p) {
        hadC = before.shortcut(p) == 'C' ? p : hadC;
    }
    ASSERT_NE(hadC, -1);
    ASSERT_NE(hadC, SNARE);
    const int done = score->undoStack()->doneCount();
    ASSERT_TRUE(runDialog(12, [&](EditDrumset* d) {
        EXPECT_EQ(d->objectName(), "EditDrumset");
        EXPECT_EQ(d->windowTitle(), "Edit Drumset");
        ASSERT_EQ(d->pitchList->topLevelItemCount(), 128);
        // the named drums first, by descending name, then the rest
        QString last;
        bool named = true;
        for (int i = 0; i < 128; ++i) {
            const QString n = d->pitchList->topLevelItem(i)->text(3);
            if (i) {
                EXPECT_GE(last, n) << i;
            }
            // The name order is descending and an empty name sorts lowest, so after the first
            // empty name no row may have one again. named holds the state of the row before.
            EXPECT_FALSE(!named && !n.isEmpty()) << "a named drum after the undefined pitches at " << i;
            named = !n.isEmpty();
            last = n;
        }
        EXPECT_EQ(d->pitchList->currentItem(), d->pitchList->topLevelItem(0));
        EXPECT_TRUE(d->pitchList->hasFocus());
        // "No." sorts by number: 9 before 10
        QHeaderView* h = d->pitchList->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
        // Sorted as text, "9" and "10" would lie far apart with other numbers between them; sorted
        // as numbers they are neighbours. Which of them comes first depends on the direction the
        // click gave, so it is read from the header's sort indicator.
        const int r9 = d->pitchList->indexOfTopLevelItem(row(d, 9));
        const int r10 = d->pitchList->indexOfTopLevelItem(row(d, 10));
        EXPECT_EQ(std::abs(r10 - r9), 1);
        EXPECT_EQ(r9 < r10, h->sortIndicatorOrder() == Qt::AscendingOrder);

        // The chooser's order is not that of the stored numbers: index 7 holds 15 and index 21
        // holds 60. Code that picks a group must search the item data, as the tests below do, and
        // not use the number as an index.
        const int groups[] = { 0, 1, 2, 3, 4, 5, 6, 15, 7, 8, 9, 10, 11, 12, 13, 20, 21, 19, 18, 17, 22, 60 };
        ASSERT_EQ(d->noteHead->count(), 22);
        for (int i = 0; i < 22; ++i) {
            EXPECT_EQ(d->noteHead->itemData(i).toInt(), groups[i]) << i;
        }
        EXPECT_EQ(d->noteHead->itemText(7), "Slash");
        EXPECT_EQ(d->noteHead->itemText(21), "Custom");

        // shortcuts: "C" is taken from the drum that had it, both rows show it
        d->pitchList->setCurrentItem(row(d, SNARE));
        d->shortcut->setCurrentIndex(d->shortcut->findText("C"));
        EXPECT_EQ(d->drumset()->shortcut(SNARE), 'C');
        // A shortcut belongs to one drum at a time. The former owner is left with 0, the stored
        // form of no shortcut, and its row must be refreshed although it is not the current one.
        EXPECT_EQ(d->drumset()->shortcut(hadC), 0);
        EXPECT_EQ(row(d, SNARE)->text(2), "C");
        EXPECT_EQ(row(d, hadC)->text(2), "");
        // "--" stores none and takes nothing from others
        d->pitchList->setCurrentItem(row(d, hadC));
        EXPECT_EQ(d->shortcut->currentText(), "--");
        // The voice is changed while the shortcut box shows "--", so an edit of one control is
        // checked not to write a false shortcut for this drum or to disturb the 'C' the snare now
        // has.
        d->voice->setCurrentIndex(2);
        EXPECT_EQ(d->drumset()->voice(hadC), 2);
        EXPECT_EQ(d->drumset()->shortcut(hadC), 0) << "a voice change gives no shortcut";
        EXPECT_EQ(d->drumset()->shortcut(SNARE), 'C');

        // names: clearing one makes the pitch no drum, typing one makes a new drum
        d->pitchList->setCurrentItem(row(d, BASS));
        // Whether a pitch is a drum hangs on its name alone here. The other controls go grey, but
        // the name field must stay enabled, as typing in it is the way to make the pitch a drum
        // again.
        d->name->clear();
        EXPECT_FALSE(d->drumset()->isValid(BASS));
        for (QWidget* w : std::initializer_list<QWidget*>{ d->noteHead, d->voice, d->shortcut, d->staffLine,
                                                            d->stemDirection }) {
            EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        }
        EXPECT_TRUE(d->name->isEnabled());
        // Pitch 5 has to be undefined in the standard set, or typing a name would edit an existing
        // drum and the defaults of a new one would go untested.
        ASSERT_FALSE(before.isValid(5));
        d->pitchList->setCurrentItem(row(d, 5));
        EXPECT_FALSE(d->noteHead->isEnabled());
        // The keys arrive one at a time, so the pitch is a drum from the first letter on and the
        // head chooser must already be enabled with "Normal" shown.
        QTest::keyClicks(d->name, "Clap");
        EXPECT_TRUE(d->noteHead->isEnabled());
        EXPECT_EQ(d->noteHead->currentText(), "Normal");
        d->staffLine->setValue(-2);
        d->pitchList->setCurrentItem(row(d, SNARE));
        EXPECT_EQ(row(d, 5)->text(3), "Clap");
        EXPECT_TRUE(d->drumset()->isValid(5));
        EXPECT_EQ(d->drumset()->line(5), -2);
        EXPECT_EQ(d->drumset()->noteHead(5), 0);

        // Apply keeps the dialog open; Cancel still rejects
        press(d, QDialogButtonBox::Apply);
        EXPECT_TRUE(d->isVisible());
        press(d, QDialogButtonBox::Cancel);
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }));
    // The dialog had Apply pressed before Cancel. The set and the number of undo steps must still
    // be the former ones, so Cancel also takes back what Apply did.
    EXPECT_EQ(*drumset(), before);
    EXPECT_EQ(score->undoStack()->doneCount(), done);
    EXPECT_EQ(score->undoStack()->current(), nullptr) << "no open command after Cancel";
}

TEST_F(EditDrumsetTest, TheEditedSetIsDrawnUndoneAndKept)
{
    ASSERT_TRUE(openDrums());
    expectNotes(score, SNARE, 3, NoteHead::Group::HEAD_NORMAL);
    // The whole written score is kept, not only the drumset, so that the comparison after undo
    // also shows a leftover change in notes or other elements.
    const QByteArray before = writtenScore(score);
    const int done = score->undoStack()->doneCount();
    ASSERT_TRUE(runDialog(20, [&](EditDrumset* d) {
        QTreeWidgetItem* snare = row(d, SNARE);
        ASSERT_NE(snare, nullptr);
        d->pitchList->setCurrentItem(snare);
        EXPECT_EQ(d->staffLine->value(), 3);
        d->staffLine->setValue(2);
        d->noteHead->setCurrentIndex(d->noteHead->findData(int(NoteHead::Group::HEAD_CROSS)));
        press(d, QDialogButtonBox::Ok);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }));
    EXPECT_EQ(drumset()->line(SNARE), 2);
    EXPECT_EQ(drumset()->noteHead(SNARE), int(NoteHead::Group::HEAD_CROSS));
    EXPECT_EQ(drumset()->line(BASS), 7);
    expectNotes(score, SNARE, 2, NoteHead::Group::HEAD_CROSS);
    // Staff line and head group were changed separately in the dialog, yet OK adds a single step
    // to the stack and leaves no command open.
    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);
    EXPECT_EQ(score->undoStack()->current(), nullptr);

    const QByteArray edited = writtenScore(score);
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(writtenScore(score), before);
    expectNotes(score, SNARE, 3, NoteHead::Group::HEAD_NORMAL);
    getAction("redo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(writtenScore(score), edited);

    MasterScore* s = reopen();
    ASSERT_NE(s, nullptr);
    // The reopened score is laid out before its notes are measured. It is a separate score object,
    // so its set is compared by value with that of the score it was saved from.
    s->doLayout();
    EXPECT_EQ(*drumset(s), *drumset());
    expectNotes(s, SNARE, 2, NoteHead::Group::HEAD_CROSS);
}

TEST_F(EditDrumsetTest, CustomHeadsAndTheExample)
{
    ASSERT_TRUE(openDrums());
    // This step presses no button, so runDialog rejects the dialog at the end. All checks here are
    // on the dialog's own copy of the set.
    ASSERT_TRUE(runDialog(3, [&](EditDrumset* d) {
        // the choosers: the listed heads, then those of the ranges, once each
        const char* first[] = { "noteheadXOrnate", "noteheadXBlack", "noteheadLargeArrowUpDoubleWhole" };
        EXPECT_EQ(d->quarterCmb->itemData(0).toString(), first[0]);
        EXPECT_EQ(d->quarterCmb->itemData(1).toString(), first[1]);
        EXPECT_EQ(d->quarterCmb->itemData(32).toString(), first[2]);
        QStringList expected;
        // The first 33 entries, indexes 0 to 32, are taken from the box itself, and the three
        // names above pin both ends of that part. The range names follow in order, without those
        // already in the list, the parentheses and the null head.
        for (int i = 0; i < 33; ++i) {
            expected.append(d->quarterCmb->itemData(i).toString());
        }
        for (const char* r : { "Noteheads", "Round and square noteheads", "Slash noteheads", "Shape note noteheads",
                               "Shape note noteheads supplement" }) {
            const QStringList names = smuflRanges().value(r);
            EXPECT_FALSE(names.isEmpty()) << r;
            for (const QString& n : names) {
                if (!expected.contains(n) && !n.startsWith("noteheadParenthesis") && n != "noteheadNull") {
                    expected.append(n);
                }
            }
        }
        // The four boxes must offer the same heads in the same order, whatever duration they are
        // for.
        for (QComboBox* box : { d->wholeCmb, d->halfCmb, d->quarterCmb, d->doubleWholeCmb }) {
            QStringList data;
            for (int i = 0; i < box->count(); ++i) {
                data.append(box->itemData(i).toString());
                EXPECT_EQ(box->itemText(i), Sym::id2userName(Sym::name2id(data.last()))) << i;
                EXPECT_FALSE(box->itemIcon(i).isNull()) << i;
            }
            EXPECT_EQ(data, expected) << qPrintable(box->objectName());
        }

        // checking "Edit noteheads" makes the snare custom with the heads shown
        d->pitchList->setCurrentItem(row(d, SNARE));
        EXPECT_EQ(glyphName(d->quarterCmb), "noteheadBlack");
        d->customGbox->setChecked(true);
        EXPECT_FALSE(d->noteHead->isEnabled());
        EXPECT_EQ(d->noteHead->currentText(), "Custom");
        EXPECT_EQ(d->drumset()->noteHead(SNARE), Drumset::HEAD_CUSTOM);
        // The index counts whole, half, quarter and double whole from 0, so 2 is the quarter head.
        // The arrays further down use the same order.
        EXPECT_EQ(d->drumset()->noteHeads(SNARE, 2), SymId::noteheadBlack);
        // unchecking gives "Normal" and its heads
        choose(d->quarterCmb, "noteheadSquareBlack");
        // A square head was chosen just before, so the boxes have something to lose: unchecking
        // must bring the normal heads back and not keep the last choice.
        d->customGbox->setChecked(false);
        EXPECT_TRUE(d->noteHead->isEnabled());
        EXPECT_EQ(d->noteHead->currentText(), "Normal");
        EXPECT_EQ(d->drumset()->noteHead(SNARE), 0);
        const SymId normal[] = { SymId::noteheadWhole, SymId::noteheadHalf, SymId::noteheadBlack,
                                 SymId::noteheadDoubleWhole };
        QComboBox* boxes[] = { d->wholeCmb, d->halfCmb, d->quarterCmb, d->doubleWholeCmb };
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(glyphName(boxes[t]), glyph(normal[t])) << t;
        }
        // "Custom" in the group chooser takes the four chosen heads
        d->noteHead->setCurrentIndex(d->noteHead->findData(int(NoteHead::Group::HEAD_CROSS)));
        EXPECT_EQ(glyphName(d->quarterCmb), glyph(Note::noteHead(0, NoteHead::Group::HEAD_CROSS,
                                                                   NoteHead::Type::HEAD_QUARTER)));
        const char* chosen[] = { "noteheadDiamondWhole", "noteheadSlashedHalf1", "noteheadTriangleUpBlack",
                                 "noteheadDoubleWholeWithX" };
        // The heads are chosen while the drum still belongs to the cross group. An unchecked group
        // box disables its children for the user, but code can still set them, and picking
        // "Custom" must then take over what the boxes hold.
        for (int t = 0; t < 4; ++t) {
            choose(boxes[t], chosen[t]);
        }
        d->noteHead->setCurrentIndex(d->noteHead->findData(int(Drumset::HEAD_CUSTOM)));
        EXPECT_TRUE(d->customGbox->isChecked());
        EXPECT_FALSE(d->noteHead->isEnabled());
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(glyph(d->drumset()->noteHeads(SNARE, t)), chosen[t]) << t;
        }
        // leaving the row and coming back shows the custom heads again
        d->pitchList->setCurrentItem(row(d, BASS));
        EXPECT_FALSE(d->customGbox->isChecked());
        EXPECT_TRUE(d->noteHead->isEnabled());
        d->pitchList->setCurrentItem(row(d, SNARE));
        EXPECT_TRUE(d->customGbox->isChecked());
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(glyphName(boxes[t]), chosen[t]) << t;
        }
        // a name the engine does not know gives no symbol
        d->halfCmb->addItem("unknown", QString("noteheadNoSuchGlyph"));
        d->halfCmb->setCurrentIndex(d->halfCmb->count() - 1);
        d->staffLine->setValue(d->staffLine->value() + 1);
        EXPECT_EQ(d->drumset()->noteHeads(SNARE, 1), SymId::noSym);

        // the example: stem by line and direction, the quarter head chosen
        struct ExampleCase {
            int line;
            int stem;   // 0 auto, 1 up, 2 down
            bool up;
        };
        const ExampleCase cases[] = { { 5, 0, true }, { 4, 0, false }, { 4, 1, true }, { 8, 1, true },
                                      { 0, 2, false }, { 6, 2, false } };
        for (const ExampleCase& c : cases) {
            d->staffLine->setValue(c.line);
            d->stemDirection->setCurrentIndex(c.stem);
            // The chord is asked for again after each change, so the checks do not rely on the
            // example cell keeping the same object.
            auto chord = dynamic_cast<Chord*>(d->drumNote->element(0));
            ASSERT_NE(chord, nullptr) << c.line << " " << c.stem;
            EXPECT_EQ(chord->up(), c.up) << c.line << " " << c.stem;
            ASSERT_NE(chord->stem(), nullptr);
            // drawn 3 spaces up or down
            EXPECT_DOUBLE_EQ(chord->stem()->line().p2().y(), (c.up ? -3 : 3) * gscore->spatium())
                << c.line << " " << c.stem;
            Note* n = chord->upNote();
            EXPECT_EQ(n->pitch(), SNARE);
            EXPECT_EQ(n->line(), c.line);
            EXPECT_DOUBLE_EQ(n->pos().y(), gscore->spatium() * 0.5 * c.line);
        }
        EXPECT_EQ(d->drumNote->cellAt(0)->name, d->drumset()->name(SNARE));
        choose(d->quarterCmb, "noteheadMoonBlack");
        auto chord = dynamic_cast<Chord*>(d->drumNote->element(0));
        ASSERT_NE(chord, nullptr);
        EXPECT_EQ(chord->upNote()->noteHead(), SymId::noteheadMoonBlack);
        // a normal drum shows its group's head
        d->pitchList->setCurrentItem(row(d, 42));
        chord = dynamic_cast<Chord*>(d->drumNote->element(0));
        ASSERT_NE(chord, nullptr);
        EXPECT_EQ(chord->upNote()->pitch(), 42);
        EXPECT_EQ(chord->upNote()->noteHead(), Note::noteHead(1, NoteHead::Group::HEAD_CROSS,
                                                              NoteHead::Type::HEAD_QUARTER));
        // an undefined pitch shows an empty cell
        d->pitchList->setCurrentItem(row(d, 5));
        EXPECT_EQ(d->drumNote->element(0), nullptr);
        // Either form of empty is accepted, no cell at all or a cell without a name. The null test
        // comes first, so the name is read only from a cell that exists.
        EXPECT_TRUE(d->drumNote->cellAt(0) == nullptr || d->drumNote->cellAt(0)->name.isEmpty());
        // and a new drum starts "Normal", not with the heads of the last one
        QTest::keyClicks(d->name, "Clap");
        EXPECT_FALSE(d->customGbox->isChecked());
        EXPECT_EQ(d->drumset()->noteHead(5), 0);
        ASSERT_NE(dynamic_cast<Chord*>(d->drumNote->element(0)), nullptr);
    }));
}

// Custom heads chosen in one score's editor and saved as a drum set file,
// loaded in another score's editor: both scores draw them on the snare's
// new line, each change is one undo step, and the reopened score keeps it.
TEST_F(EditDrumsetTest, CustomHeadsTravelByFileToAnotherScore)
{
    ASSERT_TRUE(openDrums());
    MasterScore* first = score;
    const QString file = path("home/mine.drm");
    // Declared outside the step because it is needed long after the dialog is gone: as the wanted
    // set for the first score, for the loaded one and for the reopened one.
    Drumset saved;
    ASSERT_TRUE(runDialog(
        7,
        [&](EditDrumset* d) {
            d->pitchList->setCurrentItem(row(d, SNARE));
            d->staffLine->setValue(1);
            // The box is checked before the heads are chosen, so the choices go into an already
            // custom drum. The whole and double whole heads stay as they were shown.
            d->customGbox->setChecked(true);
            choose(d->quarterCmb, "noteheadTriangleUpBlack");
            choose(d->halfCmb, "noteheadDiamondHalf");
            // The click returns once the file dialog has been answered by the extra step. The set
            // is copied after that and before OK, so the file, the copy and the score must all
            // agree.
            d->saveButton->click();
            saved = *d->drumset();
            press(d, QDialogButtonBox::Ok);
        },
        { chooseFiles({ file }) }));
    EXPECT_EQ(drumset()->noteHead(SNARE), Drumset::HEAD_CUSTOM);
    EXPECT_EQ(*drumset(), saved);
    expectNotes(score, SNARE, 1, NoteHead::Group::HEAD_CUSTOM);
    // The score has quarter notes only, so the quarter head is the one drawn. The half head chosen
    // above is covered by comparing the sets.
    expectDrawnHeads(score, SNARE, SymId::noteheadTriangleUpBlack);
    const QByteArray bytes = readBytes(file);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n"))
        << bytes.left(100).constData();
    EXPECT_TRUE(bytes.contains("<Drum pitch=\"38\">")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("<quarter>noteheadTriangleUpBlack</quarter>")) << bytes.constData();

    ASSERT_TRUE(openDrums("other.cvcx"));
    // Both scores are open from here on, and score now means the second.
    ASSERT_NE(score, first);
    const Drumset standard = *drumset();
    // Shows that the edit in the first score did not reach the second one's set, and that loading
    // the file will have something to change.
    ASSERT_NE(standard, saved);
    const QByteArray before = writtenScore(score);
    const int done = score->undoStack()->doneCount();
    ASSERT_TRUE(runDialog(
        33,
        [&](EditDrumset* d) {
            // The snare's row is made current before loading, so the controls show the old drum
            // and must be refreshed by the load itself, without a change of row.
            d->pitchList->setCurrentItem(row(d, SNARE));
            d->loadButton->click();
            EXPECT_EQ(*d->drumset(), saved);
            expectList(d, saved);
            // the row in view shows the loaded drum
            EXPECT_EQ(d->pitchList->currentItem()->data(0, Qt::UserRole).toInt(), SNARE);
            EXPECT_EQ(d->staffLine->value(), 1);
            EXPECT_TRUE(d->customGbox->isChecked());
            EXPECT_EQ(glyphName(d->quarterCmb), "noteheadTriangleUpBlack");
            press(d, QDialogButtonBox::Ok);
        },
        { chooseFiles({ file }) }));
    EXPECT_EQ(*drumset(), saved);
    expectNotes(score, SNARE, 1, NoteHead::Group::HEAD_CUSTOM);
    expectDrawnHeads(score, SNARE, SymId::noteheadTriangleUpBlack);
    EXPECT_EQ(score->undoStack()->doneCount(), done + 1);
    EXPECT_EQ(score->undoStack()->current(), nullptr);
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(writtenScore(score), before);
    EXPECT_EQ(*drumset(), standard);
    getAction("redo")->trigger();
    QApplication::processEvents();

    MasterScore* s = reopen();
    ASSERT_NE(s, nullptr);
    s->doLayout();
    EXPECT_EQ(*drumset(s), saved);
    expectNotes(s, SNARE, 1, NoteHead::Group::HEAD_CUSTOM);
    expectDrawnHeads(s, SNARE, SymId::noteheadTriangleUpBlack);
}

// Loading: what a file gives, and files that must change nothing.
TEST_F(EditDrumsetTest, LoadingDrumsetFiles)
{
    ASSERT_TRUE(openDrums());
    // a set with a variant, a custom drum and a new one, as saved by the editor
    Drumset mine = *drumset();
    // The changes cover what a file has to carry: custom heads, a negative line, a removed drum,
    // and a new drum with shortcut, stem, voice and variant. Clearing the name makes pitch 36
    // undefined.
    mine.drum(40).notehead = Drumset::HEAD_CUSTOM;
    mine.drum(40).noteheads[2] = SymId::noteheadSquareBlack;
    mine.drum(40).line = -3;
    mine.drum(36).name.clear();
    mine.drum(5).name = "Clap";
    mine.drum(5).notehead = 0;
    mine.drum(5).line = 4;
    mine.drum(5).shortcut = 'B';
    mine.drum(5).stemDirection = Direction::DOWN;
    mine.drum(5).voice = 2;
    mine.drum(5).variants.append({ 6, "staccato", 0 });
    const QString good = path("good.drm");
    {
        // The block ends the dialog and its script before the load cases set up their own. The
        // dialog is not shown; its save button works all the same.
        EditDrumset d(&mine, window.get());
        ModalScript script({ chooseFiles({ good }) });
        d.saveButton->click();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
    const QByteArray goodBytes = readBytes(good);
    // The older and the broken file are made from these bytes, so with an empty file those cases
    // would test nothing.
    ASSERT_FALSE(goodBytes.isEmpty());

    const QString older = QString::fromUtf8(goodBytes).replace("version=\"3.02\"", "version=\"3.01\"");
    // Pitch 200 is outside the 128 pitches, colour is an unknown element, and the drum inside Kit
    // does not stand directly under the root. All three are passed over without a message, and the
    // drum on pitch 40 is still read.
    const QString skipped = QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n"
                                    "<Drum pitch=\"200\"><name>Too High</name><line>1</line></Drum>\n"
                                    "<Drum pitch=\"40\"><head>%1</head><line>2</line><voice>1</voice><stem>2</stem><name>Rim</name>"
                                    "<colour>red</colour><shortcut>A</shortcut></Drum>\n"
                                    "<Kit><Drum pitch=\"41\"><name>Hidden</name></Drum></Kit>\n"
                                    "</cantoVia>\n")
                                .arg(NoteHead::group2name(NoteHead::Group::HEAD_CROSS));
    // Starts from an empty set, not the standard one: loading replaces the whole set, so a pitch
    // the file does not define ends up undefined.
    Drumset rim;
    rim.drum(40).name = "Rim";
    rim.drum(40).notehead = char(NoteHead::Group::HEAD_CROSS);
    rim.drum(40).line = 2;
    rim.drum(40).shortcut = 'A';
    rim.drum(40).voice = 1;
    rim.drum(40).stemDirection = Direction::DOWN;

    // One file to load and what should follow. The answers are for the message boxes after the
    // file dialog, in order. The result points to a set declared above, which has to outlive the
    // cases.
    struct LoadCase {
        const char* what;
        QString content;            // "x": removed once chosen
        std::vector<QMessageBox::StandardButton> answers;
        QString title;              // of the first box, empty: none
        const Drumset* result;      // null: the set stays as it was
    };
    // The saved score in the last case has the same root element and version as a drumset file, so
    // the root alone must not be enough for the dialog to take it.
    const LoadCase cases[] = {
        { "a saved set", QString::fromUtf8(goodBytes), {}, QString(), &mine },
        { "an older file read anyway", older, { QMessageBox::Ignore }, "Drumset file too old", &mine },
        { "an older file refused", older, { QMessageBox::Cancel }, "Drumset file too old", nullptr },
        { "a wrong pitch and unknown elements", skipped, {}, QString(), &rim },
        { "a file gone once chosen", QString("x"), { QMessageBox::Ok }, "Load Drumset", nullptr },
        { "broken XML", QString::fromUtf8(goodBytes.left(goodBytes.size() / 2)), { QMessageBox::Ok },
          "Load Drumset", nullptr },
        { "a MusicXML file", "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\"><part-list/></score-partwise>\n",
          { QMessageBox::Ok }, "Load Drumset", nullptr },
        { "a score", drumScoreXml(), { QMessageBox::Ok }, "Load Drumset", nullptr },
    };
    int n = 0;
    for (const LoadCase& c : cases) {
        const QString file = path(QString("load%1.drm").arg(n++));
        // The file is written even for the case where it goes missing, since it must exist while
        // it is being chosen. The counter gives each case a file of its own.
        ASSERT_TRUE(writeText(file, c.content)) << c.what;
        EditDrumset d(drumset(), window.get());
        d.show();
        d.pitchList->setCurrentItem(row(&d, SNARE));
        const Drumset former = *d.drumset();
        const bool gone = c.content == "x";
        std::vector<ModalScript::Step> steps { [&](QWidget* w) {
            chooseFiles({ file })(w);
            if (gone) {
                QFile::remove(file);
            }
        } };
        // Sized in full beforehand, because the steps keep pointers to its elements and a growing
        // vector would move them.
        std::vector<BoxSeen> seen(c.answers.size());
        for (size_t i = 0; i < c.answers.size(); ++i) {
            steps.push_back(pressButton(c.answers[i], &seen[i]));
        }
        ModalScript script(steps);
        d.loadButton->click();
        // The file dialog counts as one answer and each message box as one more: 1 for the saved
        // set, 2 for a file that is too old.
        EXPECT_EQ(script.answered(), int(steps.size())) << c.what;
        EXPECT_EQ(script.unexpected(), 0) << c.what;
        if (!c.title.isEmpty() && !seen.empty()) {
            EXPECT_EQ(seen[0].title, c.title) << c.what;
            if (c.title == "Drumset file too old") {
                EXPECT_EQ(seen[0].text, "Cantovia may not be able to load this drumset file.");
                EXPECT_EQ(seen[0].buttons, QMessageBox::Ignore | QMessageBox::Cancel);
                // With Cancel as the default, a bare Enter refuses the old file.
                EXPECT_EQ(seen[0].defaultButton, QMessageBox::Cancel);
            } else {
                EXPECT_TRUE(seen[0].text.contains(file)) << c.what << ": " << qPrintable(seen[0].text);
            }
        }
        // After a refused or failed load both the set and the list must be those from before the
        // click, so a file that breaks off halfway may not leave some of its drums behind.
        const Drumset& want = c.result ? *c.result : former;
        EXPECT_EQ(*d.drumset(), want) << c.what;
        expectList(&d, want);
        d.reject();
    }
}

// Saving: a target that cannot be written, a read-only file and a failing
// write each show their message and leave the file on disk as it was.
TEST_F(EditDrumsetTest, SavingFailuresKeepTheOldFile)
{
    ASSERT_TRUE(openDrums());
    const QString keep = path("keep.drm");
    const QString locked = path("locked.drm");
    const QByteArray old = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n"
                           "<Drum pitch=\"38\"><name>Old Snare</name></Drum>\n</cantoVia>\n";
    // Both files start with the same content, which is compared byte for byte after the failed
    // save.
    ASSERT_TRUE(writeBytes(keep, old));
    ASSERT_TRUE(writeBytes(locked, old));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QString missingFolder = path("no/such/folder/new.drm");

    struct SaveCase {
        const char* what;
        QString file;
        bool exists;          // the file dialog asks to replace it
        rlim_t limit;         // 0: none
        QString title;
        QString textStart;
    };
    // The first two cases fail on opening the target, the third opens it and fails while writing,
    // since the limit of 200 is too small for the set. The box title tells the two kinds apart.
    const SaveCase cases[] = {
        { "a folder that is not there", missingFolder, false, 0, "Open File",
          "Open File\n" + missingFolder + "\nfailed: " },
        { "a read-only file", locked, true, 0, "Open File", "Open File\n" + locked + "\nfailed: " },
        { "a failing write", keep, true, 200, "Write Drumset", "Write File failed: " },
    };
    for (const SaveCase& c : cases) {
        EditDrumset d(drumset(), window.get());
        d.show();
        // Held outside the step so that the limit outlasts the file dialog and covers the write
        // that follows. It is lifted right after the click, before anything else in the test needs
        // to write.
        std::unique_ptr<WriteLimit> limit;
        BoxSeen box;
        std::vector<ModalScript::Step> steps { [&](QWidget* w) {
            if (c.limit) {
                limit = std::make_unique<WriteLimit>(c.limit);
            }
            chooseFiles({ c.file })(w);
        } };
        // The question about replacing the file comes before the error box, so its answer must be
        // queued first. That makes three windows for an existing file and two for the missing
        // folder.
        if (c.exists) {
            steps.push_back(pressButton(QMessageBox::Yes));
        }
        steps.push_back(pressButton(QMessageBox::Ok, &box));
        ModalScript script(steps);
        d.saveButton->click();
        limit.reset();
        EXPECT_EQ(script.answered(), int(steps.size())) << c.what;
        EXPECT_EQ(script.unexpected(), 0) << c.what;
        EXPECT_EQ(box.title, c.title) << c.what;
        EXPECT_EQ(box.icon, QMessageBox::Critical) << c.what;
        EXPECT_TRUE(box.text.startsWith(c.textStart)) << c.what << ": " << qPrintable(box.text);
        // The text must go on after "failed: ", so that the user is given a reason.
        EXPECT_GT(box.text.size(), c.textStart.size()) << c.what << ": no reason given";
        if (c.exists) {
            // The old content must be whole after the failure, also where the write had begun: an
            // existing drumset file may not be cut short by a failed save.
            EXPECT_EQ(readBytes(c.file), old) << c.what;
        } else {
            EXPECT_FALSE(QFileInfo::exists(c.file)) << c.what;
        }
        d.reject();
    }
    // nothing but the two files was left behind
    EXPECT_EQ(QDir(dir.path()).entryList({ "*.drm*", "*.drm.*" }, QDir::Files | QDir::Hidden),
              QStringList({ "keep.drm", "locked.drm" }));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace tst_editdrumset
