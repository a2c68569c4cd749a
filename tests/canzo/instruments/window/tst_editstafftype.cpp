// The staff type editor on the staves of a flute, two guitars and a drum
// set: the presets it offers, its live examples, the rules between the
// tablature stem and half-note radios, the fonts' defaults, and what it
// hands its caller.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "appglobals.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "controls/exampleview.h"
#include "instruments/editpitch.h"
#include "instruments/editstafftype.h"
#include "instruments/editstringdata.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "staffdialogs.h"

namespace tst_editstafftype {

using namespace Cv;
using namespace CvTest;

// Fixture for all the tests below. A test gets a staff from staff(), opens the editor on it
// through shown() or its own constructor call, works the widgets as a user would and reads
// editedStaffType(). The globals that tests change are put back in TearDown.
class EditStaffTypeTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Saved before it is overwritten, since TearDown writes this value back.
        savedScaling = guiScaling;
        guiScaling = 1.0;
    }
    void TearDown() override
    {
        // Both paths are static members, so a replacement made by one test would otherwise be seen
        // by every later test in the same process.
        EditStaffType::standardExampleFile = ":/data/std_sample.cvcx";
        EditStaffType::tablatureExampleFile = ":/data/tab_sample.cvcx";
        useFactorySettings = false;
        guiScaling = savedScaling;
        WindowTest::TearDown();
    }
    // Reads the score on the first call of a test and hands out staves of that same score
    // afterwards. tabExtra therefore counts only in the first call; later calls ignore it. The
    // enum value serves as the staff index, and the result is null if the score could not be read.
    Staff* staff(StaffDialogStaff which, const QString& tabExtra = QString())
    {
        if (!score) {
            score = readWritten("staves.cvcx", staffDialogsXml(tabExtra));
        }
        return score ? score->staff(int(which)) : nullptr;
    }
    // The editor on a staff, shown.
    std::unique_ptr<EditStaffType> shown(Staff* s)
    {
        // The caller owns the editor although it also has a parent widget. Deleting it first takes
        // it off the parent's child list, so it is not deleted twice.
        auto d = std::make_unique<EditStaffType>(window.get(), s);
        d->show();
        // EXPECT and not ASSERT, because ASSERT needs a function returning void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    // Clicks near the left edge, where a radio button or check box has its indicator. The widget
    // may be wider than its text, and a click in the empty middle would then not toggle it. A
    // button on a tab page that is not in front fails the visibility check, so call showTab()
    // first. The ASSERT leaves only this helper; the test itself goes on.
    static void click(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isVisible()) << qPrintable(b->objectName());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static void showTab(EditStaffType* d, int tab)
    {
        QTabBar* bar = d->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(d->tabWidget->currentIndex(), tab);
    }
    // Selects the old text first so that the keys replace it. No Enter follows, so the tests that
    // read the type straight afterwards rely on the editor taking the value while it is typed.
    // Intermediate texts count too: "1.50" passes through "1".
    static void typeInto(QAbstractSpinBox* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static QStringList templates(const EditStaffType* d)
    {
        QStringList l;
        for (int i = 0; i < d->templateCombo->count(); ++i) {
            l.append(d->templateCombo->itemText(i));
        }
        return l;
    }
    // The dark horizontal strokes across the middle of the example's first
    // measure, in the view's pixels.
    static std::vector<int> drawnLines(ExampleView* view)
    {
        Measure* m = view->score()->firstMeasure();
        // Only the left and right edges of this rectangle are used; the height of 1.0 is a filler.
        const QRectF r = view->matrix().mapRect(QRectF(m->canvasPos(), QSizeF(m->width(), 1.0)));
        const QImage img = view->grab().toImage();
        // Scans from 35% to 95% of the measure's width, clear of the signs at its start and the
        // bar line at its end. A measure drawn from x = 100 to x = 300 is searched from 170 to
        // 290, over the full height of the image.
        return horizontalStrokes(img, int(r.left() + r.width() * 0.35), int(r.right() - r.width() * 0.05), 0,
                                 img.height());
    }
    // The y of the fret mark of string 0 in the tablature example's first
    // chord, as a fraction of the way from the top line (0) to the bottom one (1).
    static double firstStringPlace(ExampleView* view)
    {
        Measure* m = view->score()->firstMeasure();
        // The cast holds only while the example's first chord-rest segment has a chord, not a
        // rest, on its first track.
        auto* c = static_cast<Chord*>(m->first(SegmentType::ChordRest)->element(0));
        const StaffLines* sl = m->staffLines(0);
        // The staff's position is added because the line coordinates are relative to it, while the
        // note's position below is in canvas coordinates.
        const double top = sl->canvasPos().y() + sl->lines().front().y1();
        const double bottom = sl->canvasPos().y() + sl->lines().back().y1();
        for (Note* n : c->notes()) {
            if (n->string() == 0) {
                return (n->canvasPos().y() - top) / (bottom - top);
            }
        }
        ADD_FAILURE() << "no note on the first string";
        // Lies outside what the callers accept, around 0 and around 1, so their own checks fail as
        // well.
        return -1;
    }

    // Null until staff() is first called.
    MasterScore* score = nullptr;
    double savedScaling = 1.0;
};

TEST_F(EditStaffTypeTest, TemplatesThatSuitTheInstrument)
{
    // The order counts, since the lists are compared entry by entry. The seven-string guitar gets
    // all of these and one more at the end.
    const QStringList tabsUpToSix = { "Tab. 6-str. simple", "Tab. 6-str. common", "Tab. 6-str. full",
                                      "Tab. 4-str. simple", "Tab. 4-str. common", "Tab. 4-str. full",
                                      "Tab. 5-str. simple", "Tab. 5-str. common", "Tab. 5-str. full",
                                      "Tab. ukulele",       "Tab. balalaika",     "Tab. dulcimer",
                                      "Tab. 6-str. Italian", "Tab. 6-str. French" };
    const struct {
        StaffDialogStaff staff;
        QStringList entries;
    } cases[] = {
        { DrumStaff, { "Perc. 1 line", "Perc. 3 lines", "Perc. 5 lines" } },
        { Guitar6Staff, QStringList({ "Standard" }) + tabsUpToSix },
        { Guitar7Staff, QStringList({ "Standard" }) + tabsUpToSix + QStringList({ "Tab. 7-str. common" }) },
        { FluteStaff, { "Standard" } },
    };
    for (const auto& c : cases) {
        Staff* s = staff(c.staff);
        ASSERT_NE(s, nullptr);
        // A copy, not a reference, so the comparison after the reset is against the values from
        // before the editor existed.
        const StaffType before = *s->staffType(Fraction(0, 1));
        std::unique_ptr<EditStaffType> d = shown(s);
        EXPECT_EQ(templates(d.get()), c.entries) << int(c.staff);
        EXPECT_EQ(d->templateCombo->currentIndex(), -1) << int(c.staff);
        // no template chosen: reset changes nothing
        QTest::mouseClick(d->templateReset, Qt::LeftButton);
        EXPECT_TRUE(d->editedStaffType() == before) << int(c.staff);
        // The stack's pages are in the order of the staff groups: 0 standard, 1 percussion, 2
        // tablature.
        EXPECT_EQ(d->stack->currentIndex(), int(before.group())) << int(c.staff);
        EXPECT_EQ(d->name->text(), before.name()) << int(c.staff);
    }
}

TEST_F(EditStaffTypeTest, FourLinesShowInTheStandardExampleAtOnce)
{
    std::unique_ptr<EditStaffType> d = shown(staff(FluteStaff));
    EXPECT_EQ(d->windowTitle(), "Edit Staff Type");
    EXPECT_EQ(d->groupName->text(), "STANDARD STAFF");
    ExampleView* view = d->standardPreview;
    ASSERT_NE(view->score(), nullptr) << "the standard example is not read";
    ASSERT_TRUE(view->isVisible());
    // the example as the program ships it: a flute with one sharp
    EXPECT_EQ(view->score()->staff(0)->part()->instrument()->trackName(), "Flute");
    EXPECT_EQ(view->score()->nmeasures(), 2);
    EXPECT_EQ(view->score()->firstMeasure()->ticks(), Fraction(4, 4));
    EXPECT_EQ(view->score()->firstMeasure()->staffLines(0)->lines().size(), 5u);
    // Counting five strokes before any change shows that the pixel search agrees with the model,
    // so the later count of four means something.
    EXPECT_EQ(drawnLines(view).size(), 5u);

    typeInto(d->lines, "4");
    EXPECT_EQ(d->editedStaffType().lines(), 4);
    // The change must arrive in the example score's own staff type and, in the loop below, in the
    // laid out lines of each measure.
    EXPECT_EQ(view->score()->staff(0)->staffType(Fraction(0, 1))->lines(), 4);
    for (Measure* m = view->score()->firstMeasure(); m; m = m->nextMeasure()) {
        EXPECT_EQ(m->staffLines(0)->lines().size(), 4u);
    }
    // Lets pending layout and paint events run before the view is grabbed.
    QApplication::processEvents();
    const std::vector<int> lines = drawnLines(view);
    // ASSERT, because the checks below index up to lines[3].
    ASSERT_EQ(lines.size(), 4u);
    // evenly spaced
    EXPECT_NEAR(lines[1] - lines[0], lines[3] - lines[2], 1.5);

    // the line distance too, and the editor's own staff is never touched
    typeInto(d->lineDistance, "1.50");
    EXPECT_DOUBLE_EQ(d->editedStaffType().lineDistance().val(), 1.5);
    const std::vector<int> wider = drawnLines(view);
    ASSERT_EQ(wider.size(), 4u);
    // Compares the distance from first to last line before and after. If the outer lines were 60
    // pixels apart they should now be about 90, with 84 to 96 accepted.
    EXPECT_NEAR(double(wider[3] - wider[0]) / (lines[3] - lines[0]), 1.5, 0.1);
    EXPECT_EQ(staff(FluteStaff)->staffType(Fraction(0, 1))->lines(), 5);
}

TEST_F(EditStaffTypeTest, TablatureExampleTurnsOverUpsideDown)
{
    std::unique_ptr<EditStaffType> d = shown(staff(Guitar6Staff));
    EXPECT_EQ(d->groupName->text(), "TABLATURE STAFF");
    EXPECT_EQ(d->stack->currentIndex(), 2);
    EXPECT_EQ(d->tabWidget->currentIndex(), 0);
    ExampleView* view = d->tabPreview;
    ASSERT_NE(view->score(), nullptr) << "the tablature example is not read";
    // the example as the program ships it: four measures of 4/2 for a six-course lute,
    // every fret mark sounding its note's pitch
    Staff* lute = view->score()->staff(0);
    const StringData* strings = lute->part()->instrument()->stringData();
    EXPECT_EQ(strings->strings(), 6);
    EXPECT_EQ(lute->clef(Fraction(0, 1)), ClefType::TAB);
    int measures = 0;
    int notes = 0;
    // Walks every chord of the example and checks that string and fret give the pitch stored in
    // the note; otherwise the example would show one note and sound another.
    for (Measure* m = view->score()->firstMeasure(); m; m = m->nextMeasure()) {
        ++measures;
        EXPECT_EQ(m->ticks(), Fraction(4, 2));
        for (Segment* g = m->first(SegmentType::ChordRest); g; g = g->next(SegmentType::ChordRest)) {
            auto* c = static_cast<Chord*>(g->element(0));
            ASSERT_EQ(c->type(), ElementType::CHORD);
            for (Note* n : c->notes()) {
                ++notes;
                EXPECT_EQ(strings->getPitch(n->string(), n->fret(), lute, g->tick()), n->pitch());
                EXPECT_LE(n->fret(), 5);
            }
        }
    }
    EXPECT_EQ(measures, 4);
    // Keeps the loop above from passing on an almost empty example.
    EXPECT_GT(notes, 40);
    // The six lines are 0.2 apart on this scale, so a tolerance of 0.1 accepts only the outermost
    // line. String 0 starts on the top line, moves to the bottom one when turned over, and returns
    // on the second click.
    EXPECT_NEAR(firstStringPlace(view), 0.0, 0.1);
    click(d->upsideDown);
    EXPECT_TRUE(d->editedStaffType().upsideDown());
    EXPECT_NEAR(firstStringPlace(view), 1.0, 0.1);
    click(d->upsideDown);
    EXPECT_NEAR(firstStringPlace(view), 0.0, 0.1);
}

TEST_F(EditStaffTypeTest, ResetToTheStandardPresetHandsAStandardType)
{
    Staff* s = staff(Guitar6Staff);
    EditStaffType d(window.get(), s);
    // The script has to exist before exec(), which blocks until the dialog closes; the steps run
    // from inside that call.
    ModalScript script({ [&d](QWidget* w) {
        ASSERT_EQ(w, &d);
        d.templateCombo->setCurrentIndex(d.templateCombo->findText("Standard"));
        EXPECT_EQ(d.stack->currentIndex(), 2) << "choosing an entry does nothing by itself";
        QTest::mouseClick(d.templateReset, Qt::LeftButton);
        EXPECT_EQ(d.stack->currentIndex(), 0);
        EXPECT_EQ(d.groupName->text(), "STANDARD STAFF");
        EXPECT_EQ(d.lines->value(), 5);
        EXPECT_TRUE(d.standardPreview->isVisible());
        clickButton(d.buttonBox, QDialogButtonBox::Ok);
    } });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.editedStaffType().group(), StaffGroup::STANDARD);
    // Compares the whole type, so anything left over from the tablature type would show.
    EXPECT_TRUE(d.editedStaffType() == *StaffType::preset(StaffType::STANDARD_PRESET));
    // Even after OK the result exists only in the editor. Applying it to the staff is up to the
    // caller.
    EXPECT_TRUE(s->staffType(Fraction(0, 1))->isTabStaff()) << "the editor changed the staff";

    // Cancel hands nothing
    EditStaffType cancelled(window.get(), s);
    ModalScript cancel({ [&cancelled](QWidget*) {
        typeInto(cancelled.lines, "4");
        clickButton(cancelled.buttonBox, QDialogButtonBox::Cancel);
    } });
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
    EXPECT_EQ(s->staffType(Fraction(0, 1))->lines(), 6);
}

TEST_F(EditStaffTypeTest, TablatureStemRules)
{
    // stems through the staff with short half-note stems cannot be: slashed
    std::unique_ptr<EditStaffType> d = shown(staff(Guitar6Staff, "<stemsThrough>1</stemsThrough>"));
    // The staff itself still holds the impossible pair. Only the editor's copy has been changed to
    // slashed.
    ASSERT_EQ(staff(Guitar6Staff)->staffType(Fraction(0, 1))->minimStyle(), TablatureMinimStyle::SHORTER);
    EXPECT_TRUE(d->stemThroughRadio->isChecked());
    EXPECT_TRUE(d->minimSlashedRadio->isChecked());
    EXPECT_EQ(d->editedStaffType().minimStyle(), TablatureMinimStyle::SLASHED);
    // The stem radios are on the second tab, and click() refuses buttons that are not visible.
    showTab(d.get(), 1);

    QRadioButton* const stemRadios[] = { d->stemAboveRadio, d->stemBelowRadio, d->stemBesideRadio,
                                         d->stemThroughRadio, d->minimNoneRadio, d->minimShortRadio,
                                         d->minimSlashedRadio };
    QRadioButton* const repeatRadios[] = { d->valuesRepeatNever, d->valuesRepeatSystem, d->valuesRepeatMeasure,
                                           d->valuesRepeatAlways };
    // The cases run in sequence on one editor, each starting from the state the previous one left,
    // so they can't be reordered freely.
    const struct {
        const char* what;
        std::vector<QRadioButton*> clicks;
        std::vector<QRadioButton*> disabled;  // of the stem and half-note radios
        bool repeat;
        bool durations;
        bool stemless;
    } cases[] = {
        { "through staff", { d->noteValuesStems, d->stemThroughRadio },
          { d->minimShortRadio, d->stemAboveRadio, d->stemBelowRadio }, false, false, false },
        { "short stems", { d->stemBesideRadio, d->minimShortRadio }, { d->stemThroughRadio }, false, false, false },
        { "none", { d->noteValuesNone }, { std::begin(stemRadios), std::end(stemRadios) }, false, false, true },
        { "note symbols", { d->noteValuesSymb }, { std::begin(stemRadios), std::end(stemRadios) }, true, true,
          true },
        { "stems again", { d->noteValuesStems }, { d->stemThroughRadio }, false, false, false },
    };
    // In "short stems" the beside radio is clicked first, because the short radio is disabled
    // while stems run through the staff. In "stems again" the through radio is disabled without
    // any click on a half-note radio: the short choice from the second case has survived the two
    // stemless cases.
    for (const auto& c : cases) {
        for (QRadioButton* r : c.clicks) {
            click(r);
            EXPECT_TRUE(r->isChecked()) << c.what << " " << qPrintable(r->objectName());
        }
        for (QRadioButton* r : stemRadios) {
            const bool off = std::find(c.disabled.begin(), c.disabled.end(), r) != c.disabled.end();
            EXPECT_EQ(r->isEnabled(), !off) << c.what << " " << qPrintable(r->objectName());
        }
        for (QRadioButton* r : repeatRadios) {
            EXPECT_EQ(r->isEnabled(), c.repeat) << c.what << " " << qPrintable(r->objectName());
        }
        const StaffType& st = d->editedStaffType();
        EXPECT_EQ(st.genDurations(), c.durations) << c.what;
        // Stemless holds both for no note values and for note symbols; genDurations tells the two
        // apart.
        EXPECT_EQ(st.stemless(), c.stemless) << c.what;
        EXPECT_FALSE(st.genKeysig()) << c.what;
    }
    const StaffType& st = d->editedStaffType();
    EXPECT_FALSE(st.stemThrough());
    // The half-note style chosen in the second case is still there at the end, although its radios
    // were disabled in between.
    EXPECT_EQ(st.minimStyle(), TablatureMinimStyle::SHORTER);

    // the standard page's key signature box, hidden, never reaches a tablature type
    d->genKeysigPitched->setChecked(true);
    d->genKeysigPercussion->setChecked(true);
    EXPECT_FALSE(d->editedStaffType().genKeysig());
    // the repeat radios reach the type
    click(d->noteValuesSymb);
    click(d->valuesRepeatMeasure);
    EXPECT_EQ(d->editedStaffType().symRepeat(), TablatureSymbolRepeat::MEASURE);
}

TEST_F(EditStaffTypeTest, AnotherFontTakesItsDefaults)
{
    std::unique_ptr<EditStaffType> d = shown(staff(Guitar6Staff));
    EXPECT_EQ(d->fretFontName->currentText(), "Serif");
    // Values typed by hand, which choosing another font must overwrite.
    typeInto(d->fretY, "1.50");
    typeInto(d->fretFontSize, "12.0");
    EXPECT_DOUBLE_EQ(d->editedStaffType().fretFontUserY(), 1.5);
    EXPECT_DOUBLE_EQ(d->editedStaffType().fretFontSize(), 12.0);

    // Sans comes first because Serif is already current; choosing the current entry again would
    // change no index and so trigger nothing.
    const struct {
        const char* font;
    } cases[] = { { "Sans" }, { "Serif" } };
    for (const auto& c : cases) {
        d->fretFontName->setFocus();
        d->fretFontName->setCurrentIndex(d->fretFontName->findText(c.font));
        double size = 0.0;
        double y = 1.0;
        QString family;
        // The combo box index is also the font's index in fontData(). A null pointer stands for an
        // output that is not wanted.
        ASSERT_TRUE(StaffType::fontData(false, d->fretFontName->currentIndex(), &family, nullptr, &size, &y));
        EXPECT_DOUBLE_EQ(d->fretFontSize->value(), size) << c.font;
        EXPECT_DOUBLE_EQ(d->fretY->value(), y) << c.font;
        const StaffType& st = d->editedStaffType();
        EXPECT_EQ(st.fretFontName(), c.font);
        EXPECT_EQ(st.fretFontFamily(), family);
        EXPECT_DOUBLE_EQ(st.fretFontSize(), size) << c.font;
        EXPECT_DOUBLE_EQ(st.fretFontUserY(), y) << c.font;
    }
    // The loop ended on Serif, so the box shows its 10.0; the next check expects 9.0 for index 1,
    // Sans.
    EXPECT_DOUBLE_EQ(d->fretFontSize->value(), 10.0) << "Serif's size";
    EXPECT_DOUBLE_EQ(d->fretFontSize->value() - 1.0, [] {
        double s = 0.0;
        StaffType::fontData(false, 1, nullptr, nullptr, &s, nullptr);
        return s;
    }()) << "Sans is a point smaller";

    // the font lists, and what is found outside them
    const struct {
        // Indexes run from 0 within each list: the duration list ends after 0 and the fret list
        // after 1, and -1, a combo box without a choice, is not found either.
        bool duration;
        int idx;
        bool found;
        const char* name;
    } lists[] = { { true, 0, true, "Bravura" }, { true, 1, false, "" }, { false, -1, false, "" },
                  { false, 2, false, "" }, { false, 1, true, "Sans" } };
    for (const auto& l : lists) {
        // Both outputs start with recognizable values, so a failed lookup that wrote a name or a
        // size would be noticed.
        QString name = "untouched";
        double size = -1.0;
        EXPECT_EQ(StaffType::fontData(l.duration, l.idx, nullptr, &name, &size, nullptr), l.found) << l.idx;
        EXPECT_EQ(name, l.found ? QString(l.name) : QString("untouched")) << l.idx;
        EXPECT_EQ(size > 0.0, l.found) << l.idx;
    }
    EXPECT_EQ(d->durFontName->count(), StaffType::fontNames(true).size());
}

TEST_F(EditStaffTypeTest, PercussionHasNoPreviewButItsChangesCount)
{
    std::unique_ptr<EditStaffType> d = shown(staff(DrumStaff));
    EXPECT_EQ(d->stack->currentIndex(), 1);
    EXPECT_EQ(d->groupName->text(), "PERCUSSION STAFF");
    EXPECT_FALSE(d->standardPreview->isVisible());
    EXPECT_FALSE(d->tabPreview->isVisible());
    // Copies taken before the edits. Both examples are loaded although hidden, and percussion
    // changes must reach neither of them.
    const StaffType stdExample = *d->standardPreview->score()->staff(0)->staffType(Fraction(0, 1));
    const StaffType tabExample = *d->tabPreview->score()->staff(0)->staffType(Fraction(0, 1));
    EXPECT_FALSE(d->editedStaffType().stemless());
    click(d->stemlessPercussion);
    typeInto(d->lines, "3");
    EXPECT_TRUE(d->editedStaffType().stemless());
    EXPECT_EQ(d->editedStaffType().lines(), 3);
    EXPECT_EQ(d->editedStaffType().group(), StaffGroup::PERCUSSION);
    EXPECT_TRUE(*d->standardPreview->score()->staff(0)->staffType(Fraction(0, 1)) == stdExample);
    EXPECT_TRUE(*d->tabPreview->score()->staff(0)->staffType(Fraction(0, 1)) == tabExample);
}

TEST_F(EditStaffTypeTest, AnUnreadableExampleLeavesItsViewEmpty)
{
    // The text stops in the middle of a tag, so it can't be parsed as XML.
    ASSERT_TRUE(writeText(path("broken.cvcx"), "<cantoVia version=\"3.02\"><Score><Staff"));
    const struct {
        QString standard;
        QString tablature;
    } cases[] = { { path("broken.cvcx"), ":/data/tab_sample.cvcx" }, { path("missing.cvcx"), path("broken.cvcx") } };
    for (const auto& c : cases) {
        // The paths are set before the editor is constructed further down, so that it meets the
        // replaced files.
        EditStaffType::standardExampleFile = c.standard;
        EditStaffType::tablatureExampleFile = c.tablature;
        // any message box would be counted
        ModalScript script;
        std::unique_ptr<EditStaffType> d = shown(staff(FluteStaff));
        EXPECT_EQ(d->standardPreview->score(), nullptr);
        // In these cases only the resource path, beginning with ":/", names a readable file.
        EXPECT_EQ(d->tabPreview->score() != nullptr, c.tablature.startsWith(":/"));
        typeInto(d->lines, "3");
        // Editing has to work without an example to update.
        EXPECT_EQ(d->editedStaffType().lines(), 3);
        // Gives a message box that opens late the time to appear before the count is read.
        QTest::qWait(50);
        EXPECT_EQ(script.unexpected(), 0);
    }
}

TEST_F(EditStaffTypeTest, GeometryKeptUnderTheObjectName)
{
    // The string editor gets pointers to these two, so they are declared outside the loop and
    // outlive its dialogs.
    QList<instrString> strings = { instrString(40) };
    int frets = 12;
    const struct {
        const char* name;
        // A factory and not a dialog, since each case builds three: one that stores its size, one
        // that restores it and one that ignores it.
        std::function<QDialog*()> make;
    } cases[] = {
        { "EditPitchNew", [this] { return new EditPitch(window.get()); } },
        { "EditPitchEdit", [this] { return new EditPitch(window.get(), 64); } },
        { "EditStringData", [&] { return new EditStringData(window.get(), &strings, &frets); } },
        { "EditStaffType", [this] { return new EditStaffType(window.get(), staff(Guitar6Staff)); } },
    };
    for (const auto& c : cases) {
        std::unique_ptr<QDialog> first(c.make());
        EXPECT_EQ(first->objectName(), c.name);
        EXPECT_FALSE(first->windowFlags() & Qt::WindowContextHelpButtonHint) << c.name;
        first->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
        // Uneven additions in width and height, so the size differs from the initial one in both
        // directions.
        const QSize size = first->size() + QSize(37, 23);
        first->resize(size);
        QApplication::processEvents();
        first->hide();
        // Hiding alone must have written the geometry; the first dialog still exists at this
        // point.
        EXPECT_TRUE(QSettings().contains(QString("Geometries/") + c.name)) << c.name;

        std::unique_ptr<QDialog> again(c.make());
        // The size is already restored by the constructor, as this dialog is not shown.
        EXPECT_EQ(again->size(), size) << c.name;
        useFactorySettings = true;
        std::unique_ptr<QDialog> factory(c.make());
        EXPECT_NE(factory->size(), size) << c.name;
        // Cleared before the next case, whose dialogs have to read their stored geometry again.
        useFactorySettings = false;
    }
    // the two pickers apart: the new one's size is not the edited one's
    std::unique_ptr<EditPitch> edit(new EditPitch(window.get(), 1));
    edit->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
    edit->resize(edit->size() + QSize(51, 0));
    edit->hide();
    EditPitch fresh(window.get());
    // With a shared settings key the new picker would open at the width just stored by the edited
    // one.
    EXPECT_NE(fresh.size().width(), edit->size().width());
}

}  // namespace tst_editstafftype
