// Format > Page Settings…: the page format tried on the preview's copy of
// the score and written to the score, or to every part score, as one undo
// step; run from the real window on laid-out scores.

#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include "core/canzo.h"
#include "canzo/apprun.h"
#include "canzo/pagescores.h"
#include "canzo/scoreview/longscore.h"
#include "canzo/windowtest.h"
#include "dialogs/pagesettings.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "model/page.h"
#include "shortcut.h"
#include "style/style.h"

namespace tst_pagesettings {

using namespace Cv;
using namespace CvTest;

// The values the dialog writes, page number offset last.
const Sid pageSids[] = { Sid::pageWidth,         Sid::pageHeight,          Sid::pagePrintableWidth,
                         Sid::pageEvenTopMargin, Sid::pageEvenBottomMargin, Sid::pageEvenLeftMargin,
                         Sid::pageOddTopMargin,  Sid::pageOddBottomMargin,  Sid::pageOddLeftMargin,
                         Sid::pageTwosided,      Sid::spatium };

// A snapshot of a score's page format that can be compared with ==. Entry i of style belongs to
// pageSids[i], and the tests use that index to tell which value differs. The page number offset is
// kept apart because it is read from the score itself, not from its style.
struct PageValues {
    std::vector<QVariant> style;
    int offset = 0;
    bool operator==(const PageValues& o) const { return style == o.style && offset == o.offset; }
};

// Works on the preview as well as on the open score, since the dialog's preview is a score too.
// That lets a test compare what was tried with what was written.
PageValues pageValues(Score* s)
{
    PageValues v;
    for (Sid sid : pageSids) {
        v.style.push_back(s->style().value(sid));
    }
    v.offset = s->pageNumberOffset();
    return v;
}

// The same values, doubles as far as a file keeps them.
void expectNear(const PageValues& a, const PageValues& b)
{
    // The size check comes first because the loop indexes b with a's length. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(a.style.size(), b.style.size());
    for (size_t i = 0; i < a.style.size(); ++i) {
        // The two-sided flag goes through the same conversion: it becomes 0 or 1, so a flipped
        // flag is off by 1 and fails.
        EXPECT_NEAR(a.style[i].toDouble(), b.style[i].toDouble(), 1e-4) << i;
    }
    EXPECT_EQ(a.offset, b.offset);
}

// Shared steps for driving the dialog: open a score, show the dialog for it, pick formats, press
// its buttons and read its preview. The expected values are mostly millimetres in the fields but
// inches in the style, hence the factor 25.4 throughout the tests.
class PageSettingsTest : public WindowTest
{
protected:
    MasterScore* open(int measures = 48)
    {
        LongScore ls;
        ls.measures = measures;
        MasterScore* score = openWritten("long.cvcx", longScoreXml(ls));
        // The menu entry is not told which score to use, so the score just opened has to be the
        // current one before a dialog is shown.
        EXPECT_EQ(window->currentScore(), score);
        return score;
    }
    // Opens the dialog as the Format menu does; the shown dialog.
    PageSettings* showDialog()
    {
        // The label ends in the single ellipsis character, not in three dots, and is looked up by
        // exactly this text.
        QAction* entry = menuEntry(QString::fromUtf8("Page Settings…"));
        EXPECT_NE(entry, nullptr);
        if (!entry) {
            return nullptr;
        }
        // The trigger returns while the dialog is still up, although it is modal. This lets the
        // test go on to drive the dialog directly instead of scripting it beforehand.
        entry->trigger();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Hidden widgets are listed among the top-level ones too, so the visibility test keeps
            // a dialog closed earlier in the same test from being taken for the new one.
            if (auto d = qobject_cast<PageSettings*>(w); d && d->isVisible()) {
                return d;
            }
        }
        ADD_FAILURE() << "no page settings shown";
        return nullptr;
    }
    static void choose(QComboBox* box, int index)
    {
        // Setting the index from code does not emit activated, which Qt keeps for choices made by
        // the user, so the signal is sent by hand. It comes after the index change, so a slot that
        // reads the box sees the new entry. It is also sent when the index was already current,
        // which the custom size check relies on.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static QPushButton* button(PageSettings* d, QDialogButtonBox::StandardButton b) { return d->buttonBox->button(b); }
    // Page sizes and margins come back in inches whatever unit the dialog shows. The staff space
    // has its own scale: millimetres * 360 / 25.4.
    static double previewValue(PageSettings* d, Sid sid) { return d->preview()->style().value(sid).toDouble(); }
    // A part score of the score's first part, made as File > Parts… makes it.
    static Score* makePart(MasterScore* score)
    {
        QList<Excerpt*> excerpts = Excerpt::createAllExcerpt(score);
        EXPECT_FALSE(excerpts.isEmpty());
        // takeFirst removes the kept excerpt from the list, so deleting the rest of the list does
        // not delete it as well.
        Excerpt* e = excerpts.takeFirst();
        qDeleteAll(excerpts);
        // The part score is set on the excerpt before createExcerpt is called, because that call
        // is given nothing but the excerpt and has to reach the score through it.
        e->setPartScore(new Score(score));
        score->addExcerpt(e);
        Excerpt::createExcerpt(e);
        return e->partScore();
    }
};

TEST_F(PageSettingsTest, FormHoldsEveryFormatAndItsFieldRanges)
{
    MasterScore* score = open(4);
    PageSettings* d = showDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "PageSettings");
    EXPECT_EQ(d->windowTitle(), "Page Settings");
    EXPECT_TRUE(d->isModal());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowContextHelpButtonHint);
    // The ids run from 0 to 117 and each sampled one is also its entry's index. The other tests
    // depend on this when they pass int(QPageSize::A4) or another id to choose() as an index.
    ASSERT_EQ(d->pageGroup->count(), 118);
    for (int id : { 0, 2, 30, 117 }) {
        EXPECT_EQ(d->pageGroup->itemText(id), QPageSize::name(QPageSize::PageSizeId(id))) << id;
        EXPECT_EQ(d->pageGroup->itemData(id).toInt(), id);
    }
    EXPECT_TRUE(d->mmButton->isChecked());
    EXPECT_FALSE(d->buttonApplyToAllParts->isEnabled());

    struct Unit {
        QRadioButton* button;
        const char* suffix;
        double step;
    };
    // The dialog starts in millimetres, so inches come first: both clicks then really change the
    // unit, and the form is left in millimetres.
    for (const Unit& u : { Unit { d->inchButton, "in", 0.05 }, Unit { d->mmButton, "mm", 1.0 } }) {
        u.button->click();
        for (QDoubleSpinBox* f : { d->pageWidth, d->pageHeight, d->oddPageTopMargin, d->oddPageBottomMargin,
                                   d->evenPageTopMargin, d->evenPageBottomMargin }) {
            EXPECT_EQ(f->minimum(), 0.0) << qPrintable(f->objectName());
            // The limit of 2000 is the same number in both units; it is not converted with the
            // values.
            EXPECT_EQ(f->maximum(), 2000.0) << qPrintable(f->objectName());
            EXPECT_EQ(f->decimals(), 2) << qPrintable(f->objectName());
            EXPECT_EQ(f->suffix(), u.suffix) << qPrintable(f->objectName());
            EXPECT_DOUBLE_EQ(f->singleStep(), u.step) << qPrintable(f->objectName());
        }
        // side margins stop at the page width
        for (QDoubleSpinBox* f : { d->oddPageLeftMargin, d->oddPageRightMargin, d->evenPageLeftMargin,
                                   d->evenPageRightMargin }) {
            // The limit is the width as currently shown, so it has to be converted along with the
            // unit: with 210 mm wide pages it drops to 8.27 in inches.
            EXPECT_DOUBLE_EQ(f->maximum(), d->pageWidth->value()) << qPrintable(f->objectName()) << u.suffix;
            EXPECT_EQ(f->suffix(), u.suffix);
        }
    }
    EXPECT_DOUBLE_EQ(d->spatiumEntry->minimum(), 0.001);
    EXPECT_DOUBLE_EQ(d->spatiumEntry->maximum(), 999.99);
    EXPECT_EQ(d->spatiumEntry->decimals(), 3);
    d->close();

    // a part score may give its values to all parts
    Score* part = makePart(score);
    ASSERT_NE(part, nullptr);
    // This dialog is built directly and handed the part by setScore, since the menu path would
    // open it on the window's current score. It is never shown; the button's state is settled by
    // setScore alone.
    PageSettings partDialog;
    partDialog.setScore(part);
    EXPECT_TRUE(partDialog.buttonApplyToAllParts->isEnabled());
}

TEST_F(PageSettingsTest, UnitsConvertTheShownValuesAndOkWritesThemOnce)
{
    MasterScore* score = open(4);
    const int steps = score->undoStack()->count();

    // the default staff space as shown and written back
    PageSettings* d = showDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->spatiumEntry->text(), "1.750mm");
    EXPECT_EQ(d->pageWidth->text(), "210.00mm");
    // Millimetres are already chosen, so this click alters no value, yet it marks the dialog as
    // changed. That is what makes OK write a step here, where an untouched dialog would write
    // none.
    d->mmButton->click();
    EXPECT_TRUE(d->changed());
    button(d, QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    // 1.75 mm * 360 / 25.4 = 24.8031, the staff space as the style stores it.
    EXPECT_NEAR(score->style().value(Sid::spatium).toDouble(), 24.8031, 1e-4);

    // inches: the values shown change, the stored ones do not
    const PageValues before = pageValues(score);
    d = showDialog();
    ASSERT_NE(d, nullptr);
    d->inchButton->click();
    // 210 / 25.4 = 8.2677 and 297 / 25.4 = 11.6929, both cut to the field's two decimals.
    EXPECT_EQ(d->pageWidth->text(), "8.27in");
    EXPECT_EQ(d->pageHeight->text(), "11.69in");
    EXPECT_EQ(pageValues(d->preview()), before);
    EXPECT_EQ(pageValues(score), before);
    EXPECT_TRUE(d->changed());
    // OK takes the values from the fields, so the rounding becomes permanent: the width is stored
    // as 8.27 in, which is 210.058 mm, instead of 8.2677 in.
    button(d, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(score->undoStack()->count(), steps + 2);
    // written back as shown
    EXPECT_DOUBLE_EQ(score->style().value(Sid::pageWidth).toDouble(), 8.27);

    // first page numbers and the offsets they store
    struct Row {
        int first;
        int offset;
    };
    // The offset is the first page number less one, also below zero: -99 gives -100. The preview
    // has to follow at once, the score only after OK. Each pass opens a new dialog, which starts
    // from what the pass before stored.
    for (const Row& r : { Row { 1, 0 }, Row { -99, -100 }, Row { 999, 998 }, Row { 5, 4 } }) {
        d = showDialog();
        ASSERT_NE(d, nullptr);
        d->pageOffsetEntry->setValue(r.first);
        EXPECT_EQ(d->preview()->pageNumberOffset(), r.offset) << r.first;
        button(d, QDialogButtonBox::Ok)->click();
        EXPECT_EQ(score->pageNumberOffset(), r.offset) << r.first;
    }
}

TEST_F(PageSettingsTest, SizeOrientationAndMarginsFollowTheirRules)
{
    MasterScore* score = open(8);
    PageSettings* d = showDialog();
    ASSERT_NE(d, nullptr);
    const int a4 = int(QPageSize::A4);
    const int letter = int(QPageSize::Letter);
    const int custom = int(QPageSize::Custom);
    EXPECT_EQ(d->pageGroup->currentIndex(), a4);
    EXPECT_TRUE(d->portraitButton->isChecked());

    // a size of no format is the custom one; choosing the custom entry keeps it
    d->pageWidth->setValue(200.0);
    EXPECT_EQ(d->pageGroup->currentIndex(), custom);
    const double printable = previewValue(d, Sid::pagePrintableWidth);
    // The entry is already current, so only the activated signal arrives. It must be ignored as a
    // format choice, because the custom entry has no size of its own to put in the fields.
    choose(d->pageGroup, custom);
    EXPECT_DOUBLE_EQ(d->pageWidth->value(), 200.0);
    EXPECT_DOUBLE_EQ(previewValue(d, Sid::pagePrintableWidth), printable);

    // A4 in landscape is still A4; the checked orientation button swaps too
    choose(d->pageGroup, a4);
    const double a4Width = d->pageWidth->value();
    const double a4Height = d->pageHeight->value();
    EXPECT_NEAR(a4Width, 210.0, 0.1);
    d->landscapeButton->click();
    // The format is recognised with its sides swapped as well: 297 x 210 mm must still match A4
    // and not fall back to the custom entry.
    EXPECT_EQ(d->pageGroup->currentIndex(), a4);
    EXPECT_TRUE(d->landscapeButton->isChecked());
    EXPECT_DOUBLE_EQ(d->pageWidth->value(), a4Height);
    // The button is already checked here. A checked radio button does not toggle when clicked but
    // still reports the click, and each click swaps width and height, so the page returns to
    // portrait.
    d->landscapeButton->click();
    EXPECT_DOUBLE_EQ(d->pageWidth->value(), a4Width);
    EXPECT_DOUBLE_EQ(d->pageHeight->value(), a4Height);
    EXPECT_TRUE(d->portraitButton->isChecked());
    // Back to landscape, so that the Letter choice below has an orientation to reset.
    d->landscapeButton->click();

    // Letter from a landscape A4: Letter's own portrait size
    choose(d->pageGroup, letter);
    EXPECT_DOUBLE_EQ(d->pageWidth->value(), 215.9);
    EXPECT_DOUBLE_EQ(d->pageHeight->value(), 279.4);
    EXPECT_TRUE(d->portraitButton->isChecked());

    // the odd right margin keeps its value through width and side margin changes
    struct Change {
        const char* what;
        QDoubleSpinBox* field;
        double value;
    };
    const double right = d->oddPageRightMargin->value();
    // The changes build on one another. After the last row the page is 190 wide with an odd left
    // margin of 20, and the checks further down count on both numbers.
    for (const Change& c : { Change { "width", d->pageWidth, 230.0 }, Change { "odd left", d->oddPageLeftMargin, 20.0 },
                             Change { "width again", d->pageWidth, 190.0 } }) {
        c.field->setValue(c.value);
        EXPECT_DOUBLE_EQ(d->oddPageRightMargin->value(), right) << c.what;
        // The style holds no right margin, only the printable width. Keeping the right margin
        // fixed therefore means that the printable width takes up every change of the page width
        // or left margin.
        EXPECT_NEAR(previewValue(d, Sid::pagePrintableWidth) * 25.4,
                    d->pageWidth->value() - d->oddPageLeftMargin->value() - d->oddPageRightMargin->value(), 1e-9)
            << c.what;
    }
    d->oddPageRightMargin->setValue(25.0);
    // 190 - 20 - 25 leaves 145 mm, stored as 5.7087 in. Here the margin was edited, so the
    // printable width gives way and the page width stays.
    EXPECT_NEAR(previewValue(d, Sid::pagePrintableWidth) * 25.4, 190.0 - 20.0 - 25.0, 1e-9);
    // side margins stop at the width, top and bottom at 2000
    d->oddPageLeftMargin->setValue(5000.0);
    EXPECT_DOUBLE_EQ(d->oddPageLeftMargin->value(), 190.0);
    // The margins are put back to ordinary values after each clamping check, since the two-sided
    // rows below expect an odd left margin of 20.
    d->oddPageLeftMargin->setValue(20.0);
    d->oddPageTopMargin->setValue(5000.0);
    EXPECT_DOUBLE_EQ(d->oddPageTopMargin->value(), 2000.0);
    d->oddPageTopMargin->setValue(15.0);

    // two-sided pages mirror the odd margins; one-sided ones copy them
    struct Sides {
        bool twoSided;
        double evenLeft;
        double evenRight;
    };
    // With odd margins of 20 left and 25 right, mirrored even pages get 25 and 20, copied ones 20
    // and 25. The even fields can be edited only while the pages are two-sided.
    for (const Sides& s : { Sides { true, 25.0, 20.0 }, Sides { false, 20.0, 25.0 } }) {
        d->twosided->setChecked(s.twoSided);
        EXPECT_EQ(d->evenPageLeftMargin->isEnabled(), s.twoSided);
        EXPECT_EQ(d->evenPageTopMargin->isEnabled(), s.twoSided);
        EXPECT_DOUBLE_EQ(d->evenPageLeftMargin->value(), s.evenLeft) << s.twoSided;
        EXPECT_DOUBLE_EQ(d->evenPageRightMargin->value(), s.evenRight) << s.twoSided;
    }
    // nothing reached the score yet
    EXPECT_NEAR(score->style().value(Sid::pageWidth).toDouble() * 25.4, 210.0, 1e-6);
    button(d, QDialogButtonBox::Cancel)->click();
}

TEST_F(PageSettingsTest, ApplyingIsOneUndoStepAndCancelLeavesTheScore)
{
    MasterScore* score = open();
    const PageValues before = pageValues(score);
    const int steps = score->undoStack()->count();

    // opened and closed with OK: nothing written
    PageSettings* d = showDialog();
    ASSERT_NE(d, nullptr);
    // Nothing was touched, so there must be no step at all, not even one that rewrites equal
    // values. An empty step would leave the score dirty.
    button(d, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(score->undoStack()->count(), steps);
    EXPECT_FALSE(score->dirty());

    // Apply twice writes once, and the dialog stays
    d = showDialog();
    d->pageOffsetEntry->setValue(3);
    button(d, QDialogButtonBox::Apply)->click();
    // The first Apply has to clear the changed state; otherwise this one would push a second step
    // with the same values.
    button(d, QDialogButtonBox::Apply)->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_EQ(score->pageNumberOffset(), 2);
    d->close();
    getAction("undo")->trigger();
    EXPECT_EQ(pageValues(score), before);

    // every value changed, OK: one step; undo gives all of them back
    d = showDialog();
    choose(d->pageGroup, int(QPageSize::Letter));
    // The orientation follows the format because choosing a format goes back to portrait. In the
    // other order the page would end up 8.5 in wide.
    d->landscapeButton->click();
    d->twosided->setChecked(false);
    d->oddPageTopMargin->setValue(12.0);
    d->oddPageBottomMargin->setValue(13.0);
    d->oddPageLeftMargin->setValue(14.0);
    d->oddPageRightMargin->setValue(16.0);
    // The even fields are disabled on one-sided pages, but setValue works on a disabled field too.
    // The values differ from the odd 12 and 13, so a mix-up of the two sides would show.
    d->evenPageTopMargin->setValue(17.0);
    d->evenPageBottomMargin->setValue(18.0);
    d->spatiumEntry->setValue(2.0);
    d->pageOffsetEntry->setValue(7);
    const PageValues tried = pageValues(d->preview());
    button(d, QDialogButtonBox::Ok)->click();
    // The count is again steps + 1 and not steps + 2: pushing this step discards the undone one
    // from the Apply check.
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    const PageValues applied = pageValues(score);
    for (size_t i = 0; i < before.style.size(); ++i) {
        // Every value has to differ from the start, otherwise the undo check below would pass for
        // a value that was never written.
        EXPECT_NE(applied.style[i], before.style[i]) << i;
        // one-sided: the even left margin is written as a copy of the odd one
        const double want = pageSids[i] == Sid::pageEvenLeftMargin ? 14.0 / 25.4 : tried.style[i].toDouble();
        // The even left margin is checked against the odd one, 14 / 25.4 = 0.5512 in, instead of
        // against the preview. The other values must arrive as they were tried.
        EXPECT_NEAR(applied.style[i].toDouble(), want, 1e-9) << i;
    }
    EXPECT_EQ(applied.offset, 6);
    getAction("undo")->trigger();
    EXPECT_EQ(pageValues(score), before);
    getAction("redo")->trigger();
    EXPECT_EQ(pageValues(score), applied);
    getAction("undo")->trigger();

    // Reset puts the defaults on the preview only; Cancel drops them, and
    // the next opening starts from the score again
    score->startCmd();
    // Gives the score a margin of its own, one inch, so that Reset has something to differ from
    // and a reset that leaked into the score would be noticed.
    score->undoChangeStyleVal(Sid::pageOddTopMargin, 1.0);
    score->endCmd();
    const PageValues changed = pageValues(score);
    d = showDialog();
    d->resetPageStyleButton->click();
    EXPECT_DOUBLE_EQ(previewValue(d, Sid::pageOddTopMargin), Canzo::_defaultStyle.value(Sid::pageOddTopMargin).toDouble());
    EXPECT_EQ(pageValues(score), changed);
    button(d, QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(pageValues(score), changed);
    d = showDialog();
    // A new dialog must have a preview made from the score, not the reset one left by Cancel. The
    // stored 1.0 in shows as 25.4 mm in the field below.
    expectNear(pageValues(d->preview()), changed);
    EXPECT_DOUBLE_EQ(d->oddPageTopMargin->value(), 25.4);
    button(d, QDialogButtonBox::Cancel)->click();
}

TEST_F(PageSettingsTest, ApplyToAllPartsWritesThePartScoresOnly)
{
    MasterScore* score = open(8);
    QList<Excerpt*> excerpts = Excerpt::createAllExcerpt(score);
    ASSERT_FALSE(excerpts.isEmpty());
    QList<Score*> parts;
    for (Excerpt* e : excerpts) {
        // Unlike makePart, this keeps every excerpt and adds each to the score, so there is a part
        // score for each one to receive the values.
        e->setPartScore(new Score(score));
        score->addExcerpt(e);
        Excerpt::createExcerpt(e);
        parts.append(e->partScore());
    }
    const PageValues mainBefore = pageValues(score);
    // Taken once the parts exist, so that anything their creation put on the stack is not counted
    // as part of the apply.
    const int steps = score->undoStack()->count();

    PageSettings d;
    d.setScore(parts.first());
    d.show();
    d.spatiumEntry->setValue(2.5);
    d.pageOffsetEntry->setValue(3);
    d.buttonApplyToAllParts->click();
    EXPECT_TRUE(d.isVisible());
    // The step is counted on the main score's undo stack although only part scores are written,
    // and one step covers all of them however many there are.
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_EQ(pageValues(score), mainBefore);
    for (Score* p : parts) {
        // 2.5 * 360 / 25.4 = 35.433. The field shows millimetres, the style does not.
        EXPECT_NEAR(p->style().value(Sid::spatium).toDouble(), 2.5 * 360 / 25.4, 1e-9);
        EXPECT_EQ(p->pageNumberOffset(), 2);
    }
    // Undone on the stack itself and not through the window's action, as this dialog was never
    // opened from the window. One undo has to take back every part.
    score->undoStack()->undo(nullptr);
    for (Score* p : parts) {
        EXPECT_EQ(p->pageNumberOffset(), 0);
    }
}

TEST_F(PageSettingsTest, LetterLandscapeReachesTheViewTheFileAndThePdf)
{
    MasterScore* score = open(48);
    // Saved before any change so that the bytes to compare with come from the program's own writer
    // and not from the test's generated file.
    ASSERT_TRUE(window->saveFile(score));
    const QString file = score->masterScore()->fileInfo().absoluteFilePath();
    const QByteArray saved = readBytes(file);

    // the preview is laid out at each change: a larger staff space, more pages
    PageSettings* d = showDialog();
    ASSERT_NE(d, nullptr);
    // Both page counts are read straight after setValue, without waiting, so the preview has to be
    // laid out again within the call.
    d->spatiumEntry->setValue(1.5);
    const int smallPages = d->preview()->npages();
    d->spatiumEntry->setValue(3.0);
    EXPECT_GT(d->preview()->npages(), smallPages);
    d->spatiumEntry->setValue(1.75);

    choose(d->pageGroup, int(QPageSize::Letter));
    d->landscapeButton->click();
    d->pageOffsetEntry->setValue(5);
    button(d, QDialogButtonBox::Ok)->click();
    // Closing the dialog stores its geometry under its object name, which is why the form test
    // pins that name.
    EXPECT_TRUE(QSettings().contains("Geometries/PageSettings"));

    // the view's pages are the new ones
    ASSERT_FALSE(score->pages().isEmpty());
    // Landscape Letter is 279.4 x 215.9 mm, which is 11 x 8.5 in; times DPI that gives layout
    // units. One unit of slack allows for rounding.
    EXPECT_NEAR(score->pages().first()->bbox().width(), 11.0 * DPI, 1.0);
    EXPECT_NEAR(score->pages().first()->bbox().height(), 8.5 * DPI, 1.0);

    // undone before saving: the bytes saved before
    const QString undone = path("undone.cvcx");
    getAction("undo")->trigger();
    // Written under another name and compared byte for byte: undo must leave no trace, not even a
    // default value spelled out in the file. The score has to keep its own file, since the next
    // saveFile must reach the one reopened below.
    ASSERT_TRUE(window->saveAs(score, true, undone, "cvcx"));
    EXPECT_EQ(readBytes(undone), saved);
    getAction("redo")->trigger();

    ASSERT_TRUE(window->saveFile(score));
    // Only the path is used from here on, and the checks read the score loaded from it. What they
    // find must have gone through the file.
    window->closeScore(score);
    MasterScore* reopened = window->openScore(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_NEAR(reopened->style().value(Sid::pageWidth).toDouble(), 11.0, 1e-9);
    EXPECT_NEAR(reopened->style().value(Sid::pageHeight).toDouble(), 8.5, 1e-9);
    EXPECT_EQ(reopened->pageNumberOffset(), 4);

    AppHome home;
    const QString pdf = path("out.pdf");
    const AppResult r = home.run({ "-o", pdf, file });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // The page range makes pdfinfo print a size for each page, in points of 1/72 in: 11 * 72 = 792
    // and 8.5 * 72 = 612.
    const QString sizes = toolOutput("pdfinfo", { "-f", "1", "-l", "2", pdf });
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page    1 size: *792 x 612"))) << qPrintable(sizes);
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page    2 size: *792 x 612"))) << qPrintable(sizes);
    const QStringList words = pdfPageText(pdf, 2).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // The first page is number 5, so the second prints 6. Whole words are compared, so a 6 inside
    // a longer number does not count.
    EXPECT_TRUE(words.contains("6")) << qPrintable(words.join(' '));
}

// Metric formats keep their whole millimetres, and a value typed key by key
// is taken once whole: no half-typed width clamps the margins on the way.
TEST_F(PageSettingsTest, FormatsShowTheirOwnSizeAndTypedValuesArriveWhole)
{
    MasterScore* score = open(48);
    ASSERT_TRUE(window->saveFile(score));
    const QString file = score->masterScore()->fileInfo().absoluteFilePath();
    PageSettings* d = showDialog();
    ASSERT_NE(d, nullptr);

    struct Format {
        QPageSize::PageSizeId id;
        const char* width;
        const char* height;
        double mmWidth, mmHeight;
    };
    // The sizes have to come from the format's millimetres. Going through whole points would turn
    // A5's 148 mm into 420 / 72 * 25.4 = 148.17 mm, which fails both the text and the preview
    // check.
    const Format formats[] = {
        { QPageSize::Letter, "215.90mm", "279.40mm", 215.9, 279.4 },
        { QPageSize::A4, "210.00mm", "297.00mm", 210.0, 297.0 },
        { QPageSize::A5, "148.00mm", "210.00mm", 148.0, 210.0 },
        { QPageSize::B5, "176.00mm", "250.00mm", 176.0, 250.0 },
        { QPageSize::A3, "297.00mm", "420.00mm", 297.0, 420.0 },
    };
    for (const Format& f : formats) {
        choose(d->pageGroup, int(f.id));
        EXPECT_EQ(d->pageWidth->text(), f.width) << QPageSize::name(f.id).toStdString();
        EXPECT_EQ(d->pageHeight->text(), f.height) << QPageSize::name(f.id).toStdString();
        EXPECT_NEAR(previewValue(d, Sid::pageWidth) * 25.4, f.mmWidth, 1e-9);
        EXPECT_NEAR(previewValue(d, Sid::pageHeight) * 25.4, f.mmHeight, 1e-9);
        // Setting width and height one after the other must not leave the box on the custom entry
        // or on another format.
        EXPECT_EQ(d->pageGroup->currentIndex(), int(f.id));
    }
    choose(d->pageGroup, int(QPageSize::A4));

    // typed as fast as the keys go, each field ended by Tab as a user does
    d->activateWindow();
    // Without an active window the fields do not get keyboard focus, and the Tab that ends each
    // entry would not move it on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    struct Typed {
        QDoubleSpinBox* field;
        const char* keys;
        double value;
    };
    // The width goes first because it limits the side margins. Typing 230 passes through 2 and 23;
    // were the 2 taken as a width, the right margin of 15 would be clamped to 2 and stay there.
    const Typed typed[] = { { d->pageWidth, "230", 230.0 }, { d->oddPageLeftMargin, "22", 22.0 },
                            { d->oddPageTopMargin, "18.5", 18.5 }, { d->pageHeight, "305", 305.0 } };
    for (const Typed& t : typed) {
        t.field->setFocus();
        // selectAll on a spin box leaves out the unit suffix, so the keys replace the old number
        // and not the mm. Tab then moves the focus away, which ends the entry.
        t.field->selectAll();
        QTest::keyClicks(t.field, t.keys);
        QTest::keyClick(t.field, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(t.field->value(), t.value) << qPrintable(t.field->objectName());
    }
    // the margins typed before the width and after it are all there
    EXPECT_DOUBLE_EQ(d->pageWidth->value(), 230.0);
    EXPECT_DOUBLE_EQ(d->oddPageRightMargin->value(), 15.0);
    EXPECT_DOUBLE_EQ(d->oddPageBottomMargin->value(), 15.0);
    EXPECT_NEAR(previewValue(d, Sid::pageOddLeftMargin) * 25.4, 22.0, 1e-9);
    // 230 - 22 - 15 = 193 mm, with the untouched right margin of 15 still in full.
    EXPECT_NEAR(previewValue(d, Sid::pagePrintableWidth) * 25.4, 230.0 - 22.0 - 15.0, 1e-9);
    button(d, QDialogButtonBox::Ok)->click();

    // and in the file
    ASSERT_TRUE(window->saveFile(score));
    window->closeScore(score);
    MasterScore* reopened = window->openScore(file);
    ASSERT_NE(reopened, nullptr);
    struct Stored {
        Sid sid;
        double mm;
    };
    for (const Stored& st : { Stored { Sid::pageWidth, 230.0 }, Stored { Sid::pageHeight, 305.0 },
                              Stored { Sid::pageOddLeftMargin, 22.0 }, Stored { Sid::pageOddTopMargin, 18.5 },
                              Stored { Sid::pageOddBottomMargin, 15.0 },
                              Stored { Sid::pagePrintableWidth, 230.0 - 22.0 - 15.0 } }) {
        // The tolerance is wider than for the preview because these values have been written to
        // the file as text and read back.
        EXPECT_NEAR(reopened->style().value(st.sid).toDouble() * 25.4, st.mm, 0.01) << int(st.sid);
    }
    ASSERT_FALSE(reopened->pages().isEmpty());
    EXPECT_NEAR(reopened->pages().first()->bbox().width(), 230.0 / 25.4 * DPI, 1.0);
}

}  // namespace tst_pagesettings
