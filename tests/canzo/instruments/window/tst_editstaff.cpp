// The staff properties dialog on the road: opened from the measure menu of
// a laid-out 40-measure score, answered as a user answers it, applied as
// one undo step, drawn, saved and reopened; what it loads for a staff and
// the instrument in force; what it refuses; its sub-dialogs and stepping
// to other staves.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include "dialogs/editstaff.h"
#include "model/excerpt.h"
#include "text/harmony.h"
#include "text/instrumentchange.h"
#include "signatures/keysig.h"
#include "instruments/editpitch.h"
#include "instruments/editstafftype.h"
#include "instruments/editstringdata.h"
#include "instruments/selectinstrument.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "model/part.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "staffdialogs.h"
#include "staffroad.h"
#include "edit/transpose.h"
#include "undo/partcommands.h"
#include "undo/undo.h"

namespace tst_editstaff {

using namespace Cv;
using namespace CvTest;

// Drives the staff properties dialog with ModalScript steps and compares the score, the written
// file, the undo count and in one test the drawn staff lines before and after. runDialog opens the
// dialog through measureMenu, so openRoad has to come first; the steps then answer the modal
// windows in the order in which they open, nested ones included. Steps hand what they saw to the
// test through captured variables. One test builds EditStaff directly, without the menu, to read
// what it loads.
class EditStaffRoad : public StaffRoad
{
protected:
    // Opens the dialog from the measure menu of measure n on the staff and
    // runs steps on it and on the boxes it opens; false when not all ran.
    bool runDialog(int n, int staffIdx, std::vector<ModalScript::Step> steps)
    {
        // Taken before the move, after which the vector's size can no longer be relied on.
        const size_t count = steps.size();
        // Set up before the menu opens: measureMenu returns only once the dialog has closed, so
        // nothing after it could answer the dialog.
        ModalScript script(std::move(steps));
        measureMenu(n, staffIdx, "staff-properties");
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_FALSE(score->undoStack()->active()) << "the dialog's command is closed";
        // A step that did not run, such as one for a message box that failed to appear, makes this
        // false.
        return size_t(script.answered()) == count;
    }
    // Gives null, with a failed check that names the class found, when the window is another one
    // or none. The steps assert on the result themselves, since a fatal check inside a step leaves
    // that step and not the test.
    static EditStaff* editStaff(QWidget* w)
    {
        auto d = qobject_cast<EditStaff*>(w);
        EXPECT_NE(d, nullptr) << (w ? w->metaObject()->className() : "none");
        return d;
    }
    // Selects the old content first so that the keys replace it. Line edits, spin boxes and text
    // edits share no selectAll, hence the casts; in another kind of widget the text would be typed
    // without a selection. Key clicks take the way of real typing, through the field's own input
    // checks and signals.
    static void typeInto(QWidget* field, const QString& text)
    {
        field->setFocus();
        if (auto line = qobject_cast<QLineEdit*>(field)) {
            line->selectAll();
        } else if (auto spin = qobject_cast<QAbstractSpinBox*>(field)) {
            spin->selectAll();
        } else if (auto edit = qobject_cast<QTextEdit*>(field)) {
            edit->selectAll();
        }
        QTest::keyClicks(field, text);
    }
    // Finished steps on the undo stack; the tests read it before and after a dialog to count what
    // the dialog added.
    int done() const { return score->undoStack()->doneCount(); }
    void undo()
    {
        // Goes through the window's action, as a user's Undo does, and then handles pending events
        // so that the view can be grabbed up to date.
        window->cmd(getAction("undo"));
        QApplication::processEvents();
    }
    Part* flutePart() const { return score->staff(RoadFlute)->part(); }
    Score* addFluteScore() { return addPartScore(flutePart(), "Flute"); }
    // A null argument means the main score. Four steps from measure 1 lead to measure 5; the
    // result is null when the first beat there carries no instrument change.
    InstrumentChange* clarinetChange(Score* s = nullptr) const
    {
        Score* sc = s ? s : score;
        Measure* m = sc->firstMeasure();
        for (int i = 1; i < clarinetFrom; ++i) {
            m = m->nextMeasure();
        }
        Segment* seg = m->first(SegmentType::ChordRest);
        for (Element* e : seg->annotations()) {
            if (e->type() == ElementType::INSTRUMENT_CHANGE) {
                return static_cast<InstrumentChange*>(e);
            }
        }
        return nullptr;
    }
};

// What a new user sees and the road of one opening: lines 4 and scale 80 %
// with OK on a staff of twenty selected notes.
TEST_F(EditStaffRoad, LinesAndScaleFromTheMeasureMenuAreOneUndoStep)
{
    ASSERT_NE(openRoad(), nullptr);
    // The strokes are counted in pixels, so a fixed zoom keeps the count independent of the one
    // the window opened with.
    view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
    QApplication::processEvents();
    ASSERT_EQ(drawnStaffLines(view, measure(3), RoadPiano).size(), 5u);
    score->deselectAll();
    for (int m = 2; m <= 6; ++m) {
        for (int b = 0; b < 4; ++b) {
            // Five measures of four notes. As something is selected, measureMenu makes no range of
            // its own, and the dialog has to leave these twenty notes selected.
            score->select(note(m, b), SelectType::ADD, 0);
        }
    }
    ASSERT_EQ(selectedNoteCount(score), 20);
    const int before = done();
    QString title, name;
    int lines = -1;
    ASSERT_TRUE(runDialog(3, RoadPiano, { [&](QWidget* w) {
        EditStaff* d = editStaff(w);
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        name = d->partName->text();
        lines = d->lines->value();
        typeInto(d->lines, "4");
        // The field holds per cent: 80 becomes the factor 0.8 that is checked below.
        typeInto(d->mag, "80");
        clickButton(d->buttonBox, QDialogButtonBox::Ok);
    } }));
    EXPECT_EQ(title, "Staff/Part Properties");
    EXPECT_EQ(name, "Piano");
    EXPECT_EQ(lines, 5);
    QApplication::processEvents();

    Staff* staff = score->staff(RoadPiano);
    EXPECT_EQ(done(), before + 1);
    EXPECT_EQ(staff->lines(Fraction(0, 1)), 4);
    EXPECT_DOUBLE_EQ(staff->staffType(Fraction(0, 1))->userMag(), 0.8);
    // The piano's second staff belongs to the same part but has its own staff type, so it keeps
    // five lines.
    EXPECT_EQ(score->staff(RoadPianoBass)->lines(Fraction(0, 1)), 5);
    // The first, the opened and the last measure: the new type reaches the whole staff, not only
    // the place where the menu was opened.
    for (int n : { 1, 3, 40 }) {
        EXPECT_EQ(measure(n)->staffLines(RoadPiano)->lines().size(), 4u) << n;
    }
    // Repeats the check of the model on the picture, which would fail if the view still showed the
    // old layout.
    EXPECT_EQ(drawnStaffLines(view, measure(3), RoadPiano).size(), 4u);
    EXPECT_LT(staff->spatium(Fraction(0, 1)), score->spatium());
    EXPECT_EQ(selectedNoteCount(score), 20);

    // Reads the written file into a second score, so the values must have been saved; the score in
    // the window stays for the undo below.
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->staff(RoadPiano)->lines(Fraction(0, 1)), 4);
    EXPECT_DOUBLE_EQ(back->staff(RoadPiano)->staffType(Fraction(0, 1))->userMag(), 0.8);
    EXPECT_EQ(measure(30, back)->staffLines(RoadPiano)->lines().size(), 4u);

    undo();
    EXPECT_EQ(done(), before);
    EXPECT_EQ(staff->lines(Fraction(0, 1)), 5);
    EXPECT_DOUBLE_EQ(staff->staffType(Fraction(0, 1))->userMag(), 1.0);
    EXPECT_EQ(drawnStaffLines(view, measure(3), RoadPiano).size(), 5u);
}

// A refused name or transposition: the message, the dialog still open with
// what was typed, and nothing changed, with OK as with Apply.
TEST_F(EditStaffRoad, RefusedValuesKeepTheDialogOpenAndChangeNothing)
{
    ASSERT_NE(openRoad(), nullptr);
    const struct {
        const char* what;
        QDialogButtonBox::StandardButton button;
        bool name;
        const char* message;
    } cases[] = {
        { "name, OK", QDialogButtonBox::Ok, true, "The instrument name is invalid." },
        { "name, Apply", QDialogButtonBox::Apply, true, "The instrument name is invalid." },
        { "129 semitones, Apply", QDialogButtonBox::Apply, false, "The transposition is too large: at most 127 semitones." },
        { "129 semitones, OK", QDialogButtonBox::Ok, false, "The transposition is too large: at most 127 semitones." },
    };
    // The whole file as bytes, so that a change which the undo count misses would still show.
    const QByteArray file = writtenScore(score);
    for (const auto& c : cases) {
        const int before = done();
        QString message, kept;
        bool open = false;
        // Three steps for two windows: the dialog, the message box it raises, and the dialog again
        // once the box is closed.
        ASSERT_TRUE(runDialog(2, RoadFlute, {
            [&](QWidget* w) {
                EditStaff* d = editStaff(w);
                ASSERT_NE(d, nullptr);
                // Valid edits next to the refused one: they must not be written either.
                typeInto(d->lines, "3");
                typeInto(d->partName, "Other");
                if (c.name) {
                    typeInto(d->longName, "<b>Flute");
                } else {
                    // Ten octaves are 120 semitones; the case's 129 leaves 9 for the entry at
                    // index 18, which puts the sum two above the limit of 127.
                    typeInto(d->octave, "10");
                    d->iList->setCurrentIndex(18);
                }
                clickButton(d->buttonBox, c.button);
            },
            [&](QWidget* w) {
                auto box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr) << c.what;
                message = box->text();
                box->button(QMessageBox::Ok)->click();
            },
            [&](QWidget* w) {
                EditStaff* d = editStaff(w);
                ASSERT_NE(d, nullptr);
                open = d->isVisible();
                // Two fields joined into one string; as plain text the long name shows its angle
                // brackets just as they were typed.
                kept = d->longName->toPlainText() + "|" + d->partName->text();
                // Closes the dialog whichever button was refused; left open, it would keep
                // runDialog from returning.
                clickButton(d->buttonBox, QDialogButtonBox::Cancel);
            } })) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_TRUE(open) << c.what;
        EXPECT_EQ(kept, QString(c.name ? "<b>Flute" : "Flute") + "|Other") << c.what;
        EXPECT_EQ(done(), before) << c.what;
        EXPECT_EQ(writtenScore(score), file) << c.what;
    }
}

// What a staff and the instrument in force at a tick show.
TEST_F(EditStaffRoad, LoadingTheInstrumentInForce)
{
    ASSERT_NE(openRoad(), nullptr);
    const Fraction change = measure(clarinetFrom)->tick();
    const struct {
        int staff;
        int measure;  // 0: tick -1
        const char* instrument;
        const char* partName;
        // A start or end of -1/1 means no limit on that side: the flute runs from -1/1 to the
        // change, the clarinet from the change to -1/1.
        Fraction start, end;
        const char* interval;
        bool down;
        // Whether the sharps-or-flats row shows; in both tables of this test it does just where
        // the interval entry is not the unison.
        bool sharpsRow;
        // The lowest pitch of the A range as text. The clarinet's 50 is 4 * 12 + 2, a D, and the
        // octave number is one less than the quotient: D 3. Guitar and banjo have no range in the
        // file and show pitch 0, C -1.
        const char* lowA;
        const char* strings;  // empty: no string row
    } cases[] = {
        { RoadFlute, 7, "Clarinet in B♭", "Flute", change, Fraction(-1, 1), "2 - Major Second", true, true, "D 3", "" },
        { RoadFlute, 0, "Flute", "Flute", Fraction(-1, 1), change, "0 - Perfect Unison", false, false, "C 4", "" },
        { RoadFlute, 3, "Flute", "Flute", Fraction(-1, 1), change, "0 - Perfect Unison", false, false, "C 4", "" },
        { RoadGuitar, 0, "Guitar", "Guitar", Fraction(-1, 1), Fraction(-1, 1), "0 - Perfect Unison", false, false,
          "C -1", "6" },
        { RoadBanjo, 9, "Banjo", "Banjo", Fraction(-1, 1), Fraction(-1, 1), "0 - Perfect Unison", false, false, "C -1",
          "5" },
    };
    for (const auto& c : cases) {
        const Fraction tick = c.measure ? measure(c.measure)->tick() : Fraction(-1, 1);
        // Built but not shown or run, so each case gets a fresh dialog that can be read at once
        // without a script.
        EditStaff d(score->staff(c.staff), tick, view);
        const QString what = QString("%1 at %2").arg(c.instrument).arg(c.measure);
        EXPECT_EQ(d.instrumentName->text(), c.instrument) << qPrintable(what);
        EXPECT_EQ(d.partName->text(), c.partName) << qPrintable(what);
        EXPECT_EQ(d.instrumentStart(), c.start) << qPrintable(what);
        EXPECT_EQ(d.instrumentEnd(), c.end) << qPrintable(what);
        EXPECT_EQ(d.iList->currentText(), c.interval) << qPrintable(what);
        EXPECT_EQ(d.down->isChecked(), c.down) << qPrintable(what);
        EXPECT_EQ(d.octave->value(), 0) << qPrintable(what);
        // isHidden tells whether the row itself was hidden; isVisible would be false for every
        // widget of a dialog that is not on screen.
        EXPECT_EQ(!d.transp_PreferSharpFlat->isHidden(), c.sharpsRow) << qPrintable(what);
        EXPECT_EQ(d.minPitchA->text(), c.lowA) << qPrintable(what);
        EXPECT_EQ(!d.stringDataFrame->isHidden(), QString(c.strings) != "") << qPrintable(what);
        if (*c.strings) {
            EXPECT_EQ(d.numOfStrings->text(), c.strings) << qPrintable(what);
        }
        EXPECT_EQ(d.lines->value(), 5);
        EXPECT_EQ(d.previousButton->isEnabled(), c.staff != 0) << qPrintable(what);
        EXPECT_EQ(d.nextButton->isEnabled(), c.staff != RoadStaves - 1) << qPrintable(what);
    }

    // transpositions as the interval row shows them
    const struct {
        Interval iv;
        int octave;
        const char* interval;
        bool down;
        bool sharpsRow;
    } intervals[] = {
        { Interval(7, 12), 1, "0 - Perfect Unison", false, false },
        { Interval(-1, -2), 0, "2 - Major Second", true, true },
        { Interval(-11, -19), 1, "7 - Perfect Fifth", true, true },
        { Interval(7, 11), 0, "0 - Perfect Unison", false, false },
        { Interval(-14, -23), 1, "0 - Perfect Unison", true, false },
        { Interval(-7, -12), 1, "0 - Perfect Unison", true, false },
    };
    EditStaff d(score->staff(RoadPiano), Fraction(-1, 1), view);
    for (const auto& c : intervals) {
        // One dialog takes all rows in turn, so each call must also reset what the row before it
        // left, such as the checked direction.
        d.updateInterval(c.iv);
        const QString what = QString("%1/%2").arg(int(c.iv.diatonic)).arg(int(c.iv.chromatic));
        EXPECT_EQ(d.octave->value(), c.octave) << qPrintable(what);
        EXPECT_EQ(d.iList->currentText(), c.interval) << qPrintable(what);
        EXPECT_EQ(d.down->isChecked(), c.down) << qPrintable(what);
        EXPECT_EQ(d.up->isChecked(), !c.down) << qPrintable(what);
        EXPECT_EQ(!d.transp_PreferSharpFlat->isHidden(), c.sharpsRow) << qPrintable(what);
    }
    // The octave is the pitch divided by 12, less 1: 70 gives 5 with 10 left, B♭ 4; 127 gives 10
    // with 7 left, G 9, the top of the MIDI range. The text depends on the pitch alone, so 61 is a
    // sharp and 70 a flat in any key.
    const struct {
        int pitch;
        const char* text;
    } pitches[] = { { 0, "C -1" }, { 60, "C 4" }, { 61, "C♯ 4" }, { 70, "B♭ 4" }, { 127, "G 9" } };
    for (const auto& p : pitches) {
        EXPECT_EQ(EditStaff::midiCodeToStr(p.pitch), p.text) << p.pitch;
    }
}

// Apply writes the part name, the names of the instrument in force (into
// its instrument change or the part's first instrument), the staff's
// values and a staff type from the editor; Cancel afterwards keeps them;
// one Undo takes the whole opening back; the file keeps every value.
TEST_F(EditStaffRoad, ApplyThenCancelIsOneUndoStepThatTheFileKeeps)
{
    ASSERT_NE(openRoad(), nullptr);
    const QByteArray original = writtenScore(score);
    const int before = done();
    ASSERT_TRUE(runDialog(7, RoadFlute, {
        [&](QWidget* w) {
            EditStaff* d = editStaff(w);
            ASSERT_NE(d, nullptr);
            // In the part the spaces at both ends go and inner runs shrink to one, while the field
            // goes on showing what was typed.
            typeInto(d->partName, "  Solo   Flute ");
            typeInto(d->longName, "Clarinet Solo");
            // Typed in units of the spatium; the staff keeps the product, which is why the checks
            // compare with 2.5 times the score's spatium.
            typeInto(d->spinExtraDistance, "2.5");
            d->hideMode->setCurrentIndex(2);
            // on its box: the row is wider than the box and its text
            QTest::mouseClick(d->cutaway, Qt::LeftButton, {}, QPoint(6, d->cutaway->height() / 2));
            EXPECT_TRUE(d->cutaway->isChecked());
            // the staff type editor, nested
            QTest::mouseClick(d->changeStaffType, Qt::LeftButton);
            // The click returns only after the nested editor, answered by the second step, has
            // closed, so its three lines are already taken over here.
            EXPECT_EQ(d->lines->value(), 3) << "the editor's type is shown";
            // Apply writes to the score at once; the Cancel after it must neither take that back
            // nor add a second undo step.
            clickButton(d->buttonBox, QDialogButtonBox::Apply);
            EXPECT_EQ(d->partName->text(), "  Solo   Flute ");
            clickButton(d->buttonBox, QDialogButtonBox::Cancel);
        },
        [&](QWidget* w) {
            auto e = qobject_cast<EditStaffType*>(w);
            ASSERT_NE(e, nullptr);
            typeInto(e->lines, "3");
            clickButton(e->buttonBox, QDialogButtonBox::Ok);
        } }));
    QApplication::processEvents();
    Part* part = flutePart();
    Staff* staff = score->staff(RoadFlute);
    EXPECT_EQ(done(), before + 1);
    EXPECT_EQ(part->partName(), "Solo Flute");
    ASSERT_NE(clarinetChange(), nullptr);
    EXPECT_EQ(clarinetChange()->instrument()->longNames().value(0).name, "Clarinet Solo");
    // With a tick, instrument() gives the one in force there, at measure 9 the clarinet; without a
    // tick it gives the part's first.
    EXPECT_EQ(part->instrument(measure(9)->tick())->longNames().value(0).name, "Clarinet Solo");
    EXPECT_EQ(part->instrument()->longNames().value(0).name, "Flute") << "the first instrument stays";
    EXPECT_EQ(staff->lines(Fraction(0, 1)), 3);
    EXPECT_EQ(measure(20)->staffLines(RoadFlute)->lines().size(), 3u);
    EXPECT_DOUBLE_EQ(staff->userDist(), 2.5 * score->spatium());
    EXPECT_EQ(staff->hideWhenEmpty(), Staff::HideMode::NEVER);
    EXPECT_TRUE(staff->cutaway());

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    Staff* s = back->staff(RoadFlute);
    EXPECT_EQ(s->part()->partName(), "Solo Flute");
    EXPECT_EQ(s->part()->instrument(measure(9, back)->tick())->longNames().value(0).name, "Clarinet Solo");
    EXPECT_EQ(s->part()->instrument()->longNames().value(0).name, "Flute");
    EXPECT_EQ(s->lines(Fraction(0, 1)), 3);
    EXPECT_DOUBLE_EQ(s->userDist(), 2.5 * back->spatium());
    EXPECT_EQ(s->hideWhenEmpty(), Staff::HideMode::NEVER);
    EXPECT_TRUE(s->cutaway());

    // Names, staff values and the type from the nested editor have to share one step, since a
    // single undo must give back the old file byte for byte.
    undo();
    EXPECT_EQ(done(), before);
    EXPECT_EQ(writtenScore(score), original);
}

// Opened before the change, a changed name goes into the part's first
// instrument and the instrument change keeps its own.
TEST_F(EditStaffRoad, BeforeTheChangeThePartsFirstInstrumentChanges)
{
    ASSERT_NE(openRoad(), nullptr);
    const int before = done();
    ASSERT_TRUE(runDialog(2, RoadFlute, { [&](QWidget* w) {
        EditStaff* d = editStaff(w);
        ASSERT_NE(d, nullptr);
        // Measure 2 lies before the change at measure 5, so the instrument being edited here is
        // the flute, the part's first.
        typeInto(d->shortName, "Fl. 1");
        clickButton(d->buttonBox, QDialogButtonBox::Ok);
    } }));
    EXPECT_EQ(done(), before + 1);
    EXPECT_EQ(flutePart()->instrument()->shortNames().value(0).name, "Fl. 1");
    EXPECT_EQ(clarinetChange()->instrument()->shortNames().value(0).name, "Cl.");
    // After OK the staff's default clef must agree with the clef its instrument gives for the
    // part's staff 0.
    EXPECT_EQ(score->staff(RoadFlute)->defaultClefType(), flutePart()->instrument()->clefType(0));
    undo();
    EXPECT_EQ(flutePart()->instrument()->shortNames().value(0).name, "Fl.");
}

// A major second turned into a perfect fifth re-spells the clarinet's
// notes and chord symbol from the change on, once, in the part score too;
// the flute's measures keep theirs.
TEST_F(EditStaffRoad, AnotherTranspositionRespellsFromTheChangeOn)
{
    ASSERT_NE(openRoad(), nullptr);
    // Made before the dialog opens, so that the part score's own notes are there to be respelled
    // along with the score's.
    Score* ps = addFluteScore();
    ASSERT_NE(ps, nullptr);

    // Reads the written spelling, tpc2, while concert below reads tpc1. The flute is staff 0 in
    // its part score; a missing chord gives -100, which matches no spelling.
    auto written = [this](Score* s, int m, int b) {
        Chord* c = chord(m, b, s == score ? RoadFlute : 0, s);
        return c ? c->upNote()->tpc2() : -100;
    };
    auto concert = [this](int m, int b) { return chord(m, b, RoadFlute)->upNote()->tpc1(); };
    // The clarinet's transposition is -1/-2, from written to sounding, so the written note is the
    // concert note moved up by 1/2.
    ASSERT_EQ(written(score, 7, 1), transposeTpc(concert(7, 1), Interval(1, 2), true));
    const int fluteWritten = written(score, 3, 2);
    Harmony* h = nullptr;
    for (Element* e : measure(clarinetFrom + 1)->first(SegmentType::ChordRest)->annotations()) {
        // Other kinds of annotation may stand on the same beat, so h keeps its value unless the
        // element is a chord symbol.
        h = e->type() == ElementType::HARMONY ? static_cast<Harmony*>(e) : h;
    }
    ASSERT_NE(h, nullptr);
    const int root = h->rootTpc();

    const int before = done();
    ASSERT_TRUE(runDialog(7, RoadFlute, { [&](QWidget* w) {
        EditStaff* d = editStaff(w);
        ASSERT_NE(d, nullptr);
        // Only the interval entry changes; the direction loaded with the clarinet, down, stays,
        // which gives -4/-7 and not 4/7.
        d->iList->setCurrentIndex(14);
        clickButton(d->buttonBox, QDialogButtonBox::Ok);
    } }));
    EXPECT_EQ(done(), before + 1);
    EXPECT_EQ(clarinetChange()->instrument()->transpose(), Interval(-4, -7));
    // The change itself, a later measure and the last one, each on its first and last beat.
    for (int m : { 5, 7, 40 }) {
        for (int b : { 0, 3 }) {
            // Worked out from the concert spelling and not from the old written one, so a note
            // moved twice, or by the difference alone, would fail.
            const int expected = transposeTpc(concert(m, b), Interval(4, 7), true);
            EXPECT_EQ(written(score, m, b), expected) << m << " " << b;
            EXPECT_EQ(written(ps, m, b), expected) << "part score " << m << " " << b;
        }
    }
    // Measure 3 comes before the change and belongs to the flute, so its spelling must not move.
    EXPECT_EQ(written(score, 3, 2), fluteWritten);
    // written a fourth higher: from a major second below to a fifth below
    EXPECT_EQ(h->rootTpc(), transposeTpc(root, Interval(3, 5), true)) << "moved by the difference, once";

    undo();
    EXPECT_EQ(written(score, 7, 1), transposeTpc(concert(7, 1), Interval(1, 2), true));
    EXPECT_EQ(h->rootTpc(), root);
}

// A key signature in the clarinet's bars is written anew, in the part score
// too, when the transposition or the sharps-or-flats choice alone changes;
// one Undo gives the old key back.
TEST_F(EditStaffRoad, KeysFollowTheTranspositionAndTheSharpsOrFlatsChoice)
{
    struct Case {
        const char* what;
        int interval;    // -1 keeps the major second
        int preference;  // -1 keeps "Default"
        Key written;
    };
    // The concert key is A in both cases. A fifth higher it is written E; with the major second
    // kept it is B, five sharps, which the choice of flats turns into C♭, seven flats, with the
    // same sound.
    const Case cases[] = {
        { "Perfect Fifth down", 14, -1, Key::E },
        { "Flats alone", -1, int(PreferSharpFlat::FLATS), Key::C_B },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openRoad(), nullptr);
        Score* ps = addFluteScore();
        ASSERT_NE(ps, nullptr);
        const int keyMeasure = 10;
        const Fraction tick = measure(keyMeasure)->tick();
        // A command of its own, closed before done() is read, so that undoing the dialog leaves
        // this key in place.
        score->startCmd();
        KeySigEvent concertA;
        concertA.setKey(Key::A);
        score->undoChangeKeySig(score->staff(RoadFlute), tick, concertA);
        score->endCmd();
        auto written = [&](Score* s, int staffIdx) {
            Segment* seg = measure(keyMeasure, s)->findSegment(SegmentType::KeySig, tick);
            // Elements are stored by track, and a staff's first voice has track staffIdx * VOICES.
            // Without a key signature at the tick the result is -100, a value no key has.
            Element* e = seg ? seg->element(staffIdx * VOICES) : nullptr;
            return e && e->type() == ElementType::KEY_SIG ? int(static_cast<KeySig*>(e)->key()) : -100;
        };
        // a major second up: concert A is written B
        ASSERT_EQ(written(score, RoadFlute), int(Key::B));
        ASSERT_EQ(written(ps, 0), int(Key::B));

        const int before = done();
        // Opened on measure 7 while the key stands in measure 10: the change must reach the
        // clarinet's later bars, not just the one under the menu.
        ASSERT_TRUE(runDialog(7, RoadFlute, { [&](QWidget* w) {
            EditStaff* d = editStaff(w);
            ASSERT_NE(d, nullptr);
            if (c.interval >= 0) {
                d->iList->setCurrentIndex(c.interval);
            }
            if (c.preference >= 0) {
                // Asks whether the choice would show within the dialog; it does because the
                // clarinet's interval is not a unison. Setting a hidden control would test
                // something a user cannot do.
                ASSERT_TRUE(d->preferSharpFlat->isVisibleTo(d));
                d->preferSharpFlat->setCurrentIndex(c.preference);
            }
            clickButton(d->buttonBox, QDialogButtonBox::Ok);
        } }));
        EXPECT_EQ(done(), before + 1);
        EXPECT_EQ(written(score, RoadFlute), int(c.written));
        EXPECT_EQ(written(ps, 0), int(c.written)) << "part score";
        // The part score has a Part object of its own, whose instrument and preference have to be
        // kept equal to those in the score.
        Part* partInPartScore = ps->staff(0)->part();
        EXPECT_EQ(partInPartScore->instrument(tick)->transpose(), flutePart()->instrument(tick)->transpose());
        EXPECT_EQ(partInPartScore->preferSharpFlat(), flutePart()->preferSharpFlat());

        undo();
        EXPECT_EQ(written(score, RoadFlute), int(Key::B));
        EXPECT_EQ(written(ps, 0), int(Key::B));
        // the next case starts from the file
        scriptTestMode = true;
        // Each case opens the road again, so this score is closed first. The flag is global and is
        // raised around this call alone, so that the next case's dialogs run without it.
        window->removeTab(window->scores().indexOf(score));
        scriptTestMode = false;
    }
}

// The range buttons, "Change Instrument…" and the string data editor.
TEST_F(EditStaffRoad, SubDialogsEditTheWorkingInstrument)
{
    ASSERT_NE(openRoad(), nullptr);
    int pickerStart = -1, pickerAgain = -1;
    QString shown, partAfterDrums, partAfterClarinet;
    // The first step stays in progress while the other four answer, in this order, the windows its
    // clicks open: two pitch pickers and then two instrument choosers.
    ASSERT_TRUE(runDialog(2, RoadFlute, {
        [&](QWidget* w) {
            EditStaff* d = editStaff(w);
            ASSERT_NE(d, nullptr);
            QTest::mouseClick(d->minPitchASelect, Qt::LeftButton);
            shown = d->minPitchA->text();
            QTest::mouseClick(d->minPitchASelect, Qt::LeftButton);
            // a chosen instrument: the part name follows while it shows the old name
            QTest::mouseClick(d->changeInstrument, Qt::LeftButton);
            // The part was named Flute like its instrument, so its name follows to Drums; the name
            // Mine typed below no longer equals the instrument's and stays.
            partAfterDrums = d->partName->text() + "|" + d->instrumentName->text() + "|" + d->staffGroupName->text();
            typeInto(d->partName, "Mine");
            QTest::mouseClick(d->changeInstrument, Qt::LeftButton);
            partAfterClarinet = d->partName->text() + "|" + d->instrumentName->text() + "|"
                                + d->staffGroupName->text();
            clickButton(d->buttonBox, QDialogButtonBox::Cancel);
        },
        [&](QWidget* w) {
            auto p = qobject_cast<EditPitch*>(w);
            ASSERT_NE(p, nullptr);
            // Rows run down from octave 9, twelve semitones each: C 4 is row 5, column 0, and (10
            // - 5) * 12 + 0 = 60, the low end of the flute's A range.
            pickerStart = (10 - p->tableWidget->currentRow()) * 12 + p->tableWidget->currentColumn();
            // Row 5 and column 2 make pitch 62; the double click both chooses it and closes the
            // picker.
            clickCell(p->tableWidget, 9 - 4, 2, true);  // D 4
        },
        [&](QWidget* w) {
            auto p = qobject_cast<EditPitch*>(w);
            ASSERT_NE(p, nullptr);
            pickerAgain = (10 - p->tableWidget->currentRow()) * 12 + p->tableWidget->currentColumn();
            p->reject();
        },
        [&](QWidget* w) {
            auto s = qobject_cast<SelectInstrument*>(w);
            ASSERT_NE(s, nullptr);
            // The small list puts the drums in the jazz genre alone, so the filter is set to its
            // first entry before they are picked; the clarinet, in both genres, is picked without
            // that.
            s->instrumentGenreFilter->setCurrentIndex(0);
            // Instruments sit below their group rows, so the search has to be recursive; value(0)
            // gives null when nothing matches.
            QTreeWidgetItem* drums = s->instrumentList->findItems("Drums", Qt::MatchRecursive).value(0);
            ASSERT_NE(drums, nullptr);
            s->instrumentList->setCurrentItem(drums);
            clickButton(s->buttonBox, QDialogButtonBox::Ok);
        },
        [&](QWidget* w) {
            auto s = qobject_cast<SelectInstrument*>(w);
            ASSERT_NE(s, nullptr);
            QTreeWidgetItem* clarinet = s->instrumentList->findItems("Clarinet in B♭", Qt::MatchRecursive).value(0);
            ASSERT_NE(clarinet, nullptr);
            s->instrumentList->setCurrentItem(clarinet);
            clickButton(s->buttonBox, QDialogButtonBox::Ok);
        } }));
    EXPECT_EQ(pickerStart, 60);
    EXPECT_EQ(shown, "D 4");
    EXPECT_EQ(pickerAgain, 60) << "the picker opens on the working instrument's value";
    // the part name followed while it showed the instrument's name; the drum
    // set's template names its staff type, the clarinet's none
    EXPECT_EQ(partAfterDrums, "Drums|Drums|Percussion");
    EXPECT_EQ(partAfterClarinet, "Mine|Clarinet in B♭|Standard");
}

TEST_F(EditStaffRoad, StringDataEdits)
{
    ASSERT_NE(openRoad(), nullptr);
    QString banjoStrings, emptied, refilled, rangeTexts;
    int banjoFrets = 0, fifthStart = -1;
    std::vector<int> ranges;
    // the banjo: a fret count changed in the editor gives 24 frets and the
    // short string's start
    ASSERT_TRUE(runDialog(2, RoadBanjo, {
        [&](QWidget* w) {
            EditStaff* d = editStaff(w);
            ASSERT_NE(d, nullptr);
            QTest::mouseClick(d->editStringData, Qt::LeftButton);
            banjoStrings = d->numOfStrings->text();
            // Read from the dialog's working instrument, since Cancel follows and the score never
            // receives these values.
            banjoFrets = d->instrument().stringData()->frets();
            // The first string, 67, lies 5 semitones above the highest of the others, 62, and 5 is
            // the start fret expected below.
            fifthStart = d->instrument().stringData()->stringList().value(0).startFret;
            clickButton(d->buttonBox, QDialogButtonBox::Cancel);
        },
        [&](QWidget* w) {
            auto e = qobject_cast<EditStringData*>(w);
            ASSERT_NE(e, nullptr);
            typeInto(e->numOfFrets, "20");
            clickButton(e->buttonBox, QDialogButtonBox::Ok);
        } }));
    EXPECT_EQ(banjoStrings, "5");
    EXPECT_EQ(banjoFrets, 24);
    EXPECT_EQ(fifthStart, 5);

    // the guitar: all strings deleted, then two added again
    ASSERT_TRUE(runDialog(2, RoadGuitar, {
        [&](QWidget* w) {
            EditStaff* d = editStaff(w);
            ASSERT_NE(d, nullptr);
            // Windows nest three deep here: this click meets the step that deletes, the second
            // click the step that adds, and each string added there opens a pitch picker for one
            // of the last two steps.
            QTest::mouseClick(d->editStringData, Qt::LeftButton);
            // With no strings left the row must stay and show 0, as the button for adding new ones
            // is still needed.
            emptied = d->numOfStrings->text() + (d->stringDataFrame->isHidden() ? " hidden" : " shown");
            QTest::mouseClick(d->editStringData, Qt::LeftButton);
            refilled = d->numOfStrings->text();
            rangeTexts = d->minPitchA->text() + " " + d->maxPitchA->text() + " " + d->minPitchP->text() + " "
                         + d->maxPitchP->text();
            const Instrument& i = d->instrument();
            // Both ranges, A before P and low before high, in the order of the list they are
            // compared with.
            ranges = { i.minPitchA(), i.maxPitchA(), i.minPitchP(), i.maxPitchP() };
            clickButton(d->buttonBox, QDialogButtonBox::Cancel);
        },
        [&](QWidget* w) {
            auto e = qobject_cast<EditStringData*>(w);
            ASSERT_NE(e, nullptr);
            // Six strings, six deletions. The rows below move up each time, so row 0 is made
            // current again before each click.
            for (int i = 0; i < 6; ++i) {
                e->stringList->setCurrentCell(0, 0);
                QTest::mouseClick(e->deleteString, Qt::LeftButton);
            }
            clickButton(e->buttonBox, QDialogButtonBox::Ok);
        },
        [&](QWidget* w) {
            auto e = qobject_cast<EditStringData*>(w);
            ASSERT_NE(e, nullptr);
            // The empty table shows that the working instrument took over the deletions from the
            // first editor.
            ASSERT_EQ(e->stringList->rowCount(), 0);
            QTest::mouseClick(e->newString, Qt::LeftButton);
            QTest::mouseClick(e->newString, Qt::LeftButton);
            clickButton(e->buttonBox, QDialogButtonBox::Ok);
        },
        [&](QWidget* w) {
            auto p = qobject_cast<EditPitch*>(w);
            ASSERT_NE(p, nullptr);
            // Row 9 - 3 = 6, column 9: (10 - 6) * 12 + 9 = 57, the lower string. In the next step
            // row 5, column 4 gives 64.
            clickCell(p->tableWidget, 9 - 3, 9, true);  // A 3
        },
        [&](QWidget* w) {
            auto p = qobject_cast<EditPitch*>(w);
            ASSERT_NE(p, nullptr);
            clickCell(p->tableWidget, 9 - 4, 4, true);  // E 4
        } }));
    EXPECT_EQ(emptied, "0 shown");
    EXPECT_EQ(refilled, "2");
    // lowest 57, highest 64; without strings the old highest was the
    // amateur highest, 127, so both highest pitches move by -63
    EXPECT_EQ(ranges, std::vector<int>({ 57, 64, 57, 64 }));
    // The labels must follow the new numbers: 57 is 4 * 12 + 9, A 3, and 64 is 5 * 12 + 4, E 4.
    EXPECT_EQ(rangeTexts, "A 3 E 4 A 3 E 4");
}

// Stepping drops what was not applied and loads the next staff at the
// start of the instrument's range (a part without a name shows none once
// another instrument was shown); Escape and the close button close without
// a change.
TEST_F(EditStaffRoad, SteppingToOtherStavesDropsUnappliedEdits)
{
    ASSERT_NE(openRoad(), nullptr);
    const int before = done();
    QStringList seen;
    ASSERT_TRUE(runDialog(7, RoadFlute, { [&](QWidget* w) {
        EditStaff* d = editStaff(w);
        ASSERT_NE(d, nullptr);
        // Reads the fields anew at each call, staff index first; an empty part name leaves a
        // trailing space, as in the guitar's entry of the expected list.
        auto state = [d]() {
            return QString("%1 %2 %3 %4").arg(d->staff()->idx()).arg(d->instrumentName->text()).arg(d->lines->value())
                .arg(d->partName->text());
        };
        seen << state();
        typeInto(d->lines, "2");
        typeInto(d->partName, "Edited");
        QTest::mouseClick(d->nextButton, Qt::LeftButton);
        seen << state();
        // Back on the flute's staff the dialog shows Flute, although it was opened on the
        // clarinet, because stepping loads the start of the range; the typed 2 lines are gone as
        // well.
        QTest::mouseClick(d->previousButton, Qt::LeftButton);
        seen << state();
        QTest::mouseClick(d->nextButton, Qt::LeftButton);
        QTest::mouseClick(d->nextButton, Qt::LeftButton);
        seen << state() + (d->nextButton->isEnabled() ? " next" : " last");
        // On the last staff the button is disabled and the click does nothing, so the same state
        // is noted twice.
        QTest::mouseClick(d->nextButton, Qt::LeftButton);
        seen << state();
        QTest::keyClick(d, Qt::Key_Escape);
    } }));
    EXPECT_EQ(seen, QStringList({ "2 Clarinet in B♭ 5 Flute", "3 Guitar 5 ", "2 Flute 5 Flute",
                                  "4 Banjo 5 Banjo last", "4 Banjo 5 Banjo" }));
    // An unchanged count shows that neither the stepping nor Escape left even an empty undo step.
    EXPECT_EQ(done(), before);
    EXPECT_EQ(score->staff(RoadFlute)->lines(Fraction(0, 1)), 5);
    EXPECT_EQ(flutePart()->partName(), "Flute");

    // the title bar's close button drops the edits as Escape does
    ASSERT_TRUE(runDialog(7, RoadFlute, { [&](QWidget* w) {
        EditStaff* d = editStaff(w);
        ASSERT_NE(d, nullptr);
        typeInto(d->lines, "2");
        typeInto(d->partName, "Edited");
        d->close();
    } }));
    // The count is still the one from before the first opening, so it covers both ways of closing.
    EXPECT_EQ(done(), before);
    EXPECT_EQ(score->staff(RoadFlute)->lines(Fraction(0, 1)), 5);
    EXPECT_EQ(flutePart()->partName(), "Flute");
}

}  // namespace tst_editstaff
