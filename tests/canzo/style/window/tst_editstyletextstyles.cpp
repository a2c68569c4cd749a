// Format > Style… on the page "Text Styles": the title drawn at a new size
// while the dialog is open, the list of text styles with the user styles'
// names, every row storing the style id its text style pairs with it, rows
// without a pair disabled, and values loaded without being written back.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QColorDialog>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "colorlabel.h"
#include "controls/fontstyleselect.h"
#include "inspector/inspector.h"
#include "inspector/text/inspectortext.h"
#include "model/measurebase.h"
#include "model/page.h"
#include "shortcut.h"
#include "stylerows.h"
#include "text/textbase.h"
#include "text/textstyle.h"
#include "undo/changestyleval.h"
#include "undo/undo.h"

namespace tst_editstyletextstyles {

using namespace Cv;
using namespace CvTest;

// The built-in names in the order of the text styles, without the user styles.
const char* const builtInNames[] = {
    "Title", "Subtitle", "Composer", "Lyricist", "Translator", "Frame", "Instrument Name (Part)",
    "Instrument Name (Long)", "Instrument Name (Short)", "Instrument Change", "Header", "Footer", "Measure Number",
    "Multimeasure Rest Range", "Tempo", "Metronome", "Repeat Text Left", "Repeat Text Right", "Rehearsal Mark",
    "System", "Staff", "Expression", "Dynamics", "Hairpin", "Lyrics Odd Lines", "Lyrics Even Lines", "Chord Symbol",
    "Chord Symbol (Alternate)", "Roman Numeral Analysis", "Nashville Number", "Tuplet", "Sticking", "Fingering",
    "LH Guitar Fingering", "RH Guitar Fingering", "String Number", "Text Line", "Volta", "Ottava", "Glissando",
    "Pedal", "Bend", "Let Ring", "Palm Mute",
};

// Counts the style changes recorded in the command that is open on the score. With no command open
// there is no current macro and the result is 0, so a 0 proves something only while a command is
// open; outside of one the tests compare unrecordedCount() instead.
int styleChangeCount(Score* s)
{
    int n = 0;
    if (UndoMacro* m = s->undoStack()->current()) {
        for (UndoCommand* c : m->commands()) {
            // The comparison is a bool and adds 1 for a ChangeStyleVal. Other commands in the
            // macro, for which the cast gives null, add 0.
            n += dynamic_cast<ChangeStyleVal*>(c) != nullptr;
        }
    }
    return n;
}

// Fixture for the text style page. A test first calls openTitled(), then gets a dialog from
// visit() or shown(), goes to the page with openPage() and fills the rows with selectStyle(). The
// other helpers look at the effect outside the dialog: on the title element, in the pixels of the
// view and in the inspector. Helpers that assert end just themselves when they fail, so callers
// wrap them in ASSERT_NO_FATAL_FAILURE to stop the test as well.
class StyleTextStylesTest : public StyleRoad
{
protected:
    // One test switches the inspector on. The action is unchecked here whether or not that test
    // got to its end, and before the base class takes its turn.
    void TearDown() override
    {
        if (QAction* a = getAction("inspector")) {
            a->setChecked(false);
        }
        StyleRoad::TearDown();
    }
    // The long score with a title frame.
    void openTitled(const QString& name = "titled.cvcx")
    {
        LongScore spec;
        spec.titleFrame = true;
        ASSERT_NE(open(spec, name), nullptr);
        // Checked once here, so that the tests can use title() without testing for null again.
        ASSERT_NE(title(), nullptr);
    }
    // Looks among the elements of the first measure base for a text of the title style. Null means
    // an empty score or a frame without a title. The score keeps the ownership of what is
    // returned.
    TextBase* title() const
    {
        MeasureBase* frame = score->first();
        if (!frame) {
            return nullptr;
        }
        for (Element* e : frame->el()) {
            // The order matters: isTextBase() has to be true before the cast to TextBase is valid
            // and tid() can be asked.
            if (e->isTextBase() && static_cast<TextBase*>(e)->tid() == Tid::TITLE) {
                return static_cast<TextBase*>(e);
            }
        }
        return nullptr;
    }
    // Chooses a text style by a click on its entry in the list.
    static void selectStyle(EditStyle* d, const QString& name)
    {
        // The match has to be exact. Looking for "User-1" as a part of the name would also find
        // "User-10", "User-11" and "User-12".
        const QList<QListWidgetItem*> items = d->textStyles->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        // visualItemRect() answers in viewport coordinates, so the centre of an entry scrolled out
        // of sight lies outside the viewport and the click would miss it.
        d->textStyles->scrollToItem(items.front());
        // An item view takes its mouse events on the viewport, not on the list widget itself.
        QTest::mouseClick(d->textStyles->viewport(), Qt::LeftButton, {},
                          d->textStyles->visualItemRect(items.front()).center());
        ASSERT_EQ(d->textStyles->currentItem(), items.front()) << name.toStdString();
    }
    // Gives a dialog of the test's own, separate from the one visit() works with. The caller owns
    // it although the window is its parent: a QObject that is deleted takes itself off its
    // parent's list, so it is deleted once as long as it goes before the window does.
    std::unique_ptr<EditStyle> shown()
    {
        auto d = std::make_unique<EditStyle>(score, window.get());
        d->show();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    static void openPage(EditStyle* d)
    {
        ASSERT_NO_FATAL_FAILURE(clickPage(d, "Text Styles"));
        ASSERT_EQ(d->pageStack->currentWidget(), d->PageTextStyles);
    }
    // The dark pixels the view draws inside a canvas rectangle.
    int ink(const QRectF& canvas) const
    {
        // The matrix turns canvas coordinates into those of the view, and toAlignedRect() rounds
        // outwards so that pixels cut by the edge are counted too.
        const QImage img = view->grab(view->canvasMatrix().mapRect(canvas).toAlignedRect()).toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                // qGray() runs from 0 for black to 255 for white, so the darker half counts as
                // ink, including the darker part of smoothed edges.
                n += qGray(img.pixel(x, y)) < 128;
            }
        }
        return n;
    }
    // The style list of the text panel the inspector shows.
    QComboBox* inspectorStyleList() const
    {
        // qobject_cast gives null both for a null pointer and for a panel of another class, so a
        // missing inspector and a panel for something other than text both end in a null list.
        auto p = qobject_cast<InspectorText*>(window->inspector() ? window->inspector()->currentPanel() : nullptr);
        return p ? p->form().style : nullptr;
    }
    // Keeps three outcomes apart: no list at all gives the text in brackets, a list without the
    // style gives a null string, and otherwise the entry's text comes back. Tests can compare the
    // result directly, and a missing panel shows up in the failure message instead of as a crash.
    static QString itemTextOf(QComboBox* list, Tid tid)
    {
        if (!list) {
            return "(no text panel)";
        }
        const int i = list->findData(int(tid));
        return i < 0 ? QString() : list->itemText(i);
    }
};

TEST_F(StyleTextStylesTest, TitleAtSizeThirtyIsDrawnLargerBeforeOkAndCancelPutsItBack)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    // Zoom and offset are fixed because the test counts pixels: the title has to lie in the
    // visible part of the view, and at the same scale in all three counts.
    view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
    const Page* page = score->pages().front();
    view->setOffset(20.0 - page->pos().x(), 10.0 - page->pos().y());
    TextBase* t = title();
    const QRectF before = t->canvasBoundingRect();
    ASSERT_GT(before.height(), 0.0);
    // the title at 30 pt reaches beyond its 22 pt box
    const QRectF area = before.adjusted(-before.width(), -before.height(), before.width(), before.height());
    // The area adds the title's own width and height on every side, so it is three times the box
    // in both directions. The same area serves all three counts; a growing one would take in other
    // ink and spoil the comparison.
    const int inkBefore = ink(area);
    ASSERT_GT(inkBefore, 0);
    const int steps = undoSteps();

    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(openPage(d));
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Title"));
        EXPECT_EQ(labelOf(d->textStyleFontSize), "Size:");
        EXPECT_DOUBLE_EQ(d->textStyleFontSize->value(), 22.0);
        type(d->textStyleFontSize, "30");
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::titleFontSize), 30.0);
        // The style alone is not enough. The title element has to follow it at once, as it is the
        // element that is laid out and drawn.
        EXPECT_DOUBLE_EQ(t->getProperty(Pid::FONT_SIZE).toDouble(), 30.0);
        const QRectF larger = t->canvasBoundingRect();
        // 30 / 22 is about 1.36. The tolerance lets the ratio lie between about 1.21 and 1.51,
        // since a text box need not grow in exact proportion to the font size.
        EXPECT_NEAR(larger.height() / before.height(), 30.0 / 22.0, 0.15);
        EXPECT_NEAR(larger.width() / before.width(), 30.0 / 22.0, 0.15);
        const int inkLarger = ink(area);
        // Letters grow in both directions, so their ink should rise by about 1.36 squared, or
        // 1.86. Asking for 1.4 leaves room for smoothed edges and for other ink in the area that
        // does not grow.
        EXPECT_GT(inkLarger, inkBefore * 1.4) << "drawn at 30 pt while the dialog is open";
        cancel(d);
    });
    // A cancelled visit must leave no undo step behind, although the style was changed and the
    // title laid out anew in between.
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_DOUBLE_EQ(styleDouble(score, Sid::titleFontSize), 22.0);
    const QRectF after = t->canvasBoundingRect();
    EXPECT_NEAR(after.width(), before.width(), 1e-6);
    EXPECT_NEAR(after.height(), before.height(), 1e-6);
    EXPECT_EQ(ink(area), inkBefore);
}

// Values a widget cannot show exactly: the fill must not write what it shows.
TEST_F(StyleTextStylesTest, LoadingWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    const QString missing = "Nowhere Grotesque Unknown";
    struct Stored {
        const char* style;
        Sid idx;
        QVariant value;
    };
    // The family is one the font list does not hold, and 10.555 has more decimals than the size
    // box shows. A fill that wrote the widget's value back would turn them into another family and
    // a rounded size.
    const Stored stored[] = {
        { "Title", Sid::titleFontFace, missing },
        { "Title", Sid::titleFontSize, 10.555 },
        { "Tempo", Sid::tempoFontFace, missing },
        { "User-5", Sid::user5FontSize, 10.555 },
        { "User-5", Sid::user5FramePadding, 0.125 },
    };
    // One command around all the changes makes them a single undo step that is closed before the
    // dialog opens.
    score->startCmd();
    for (const Stored& s : stored) {
        score->undoChangeStyleVal(s.idx, s.value);
    }
    // Type 1 is the rectangle. With a frame the padding row is enabled, so the stored 0.125 is
    // loaded into a live field.
    score->undoChangeStyleVal(Sid::user5FrameType, 1);
    score->endCmd();
    // Both baselines are taken after the command has ended, so they include the prepared values.
    const QByteArray bytes = styleBytes(score);
    const int steps = undoSteps();

    // OK right after opening: the title's row is filled at once
    visit([&](EditStyle* d) {
        EXPECT_EQ(d->textStyles->currentRow(), 0);
        EXPECT_NE(d->textStyleFontFace->currentText(), missing) << "the combo shows another family";
        EXPECT_NE(d->textStyleFontSize->value(), 10.555) << "the spin box rounds";
        EXPECT_NEAR(d->textStyleFontSize->value(), 10.555, 0.006);
        // Counted before OK, so that a write made while the rows were filled is seen even if a
        // later one put the old value back.
        EXPECT_EQ(styleChangeCount(score), 0);
        ok(d);
    });
    // OK with nothing changed must not add an undo step, not even an empty one.
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(styleBytes(score), bytes);

    // every style shown in turn, then OK
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(openPage(d));
        for (const Stored& s : stored) {
            SCOPED_TRACE(s.style);
            ASSERT_NO_FATAL_FAILURE(selectStyle(d, s.style));
            EXPECT_EQ(styleChangeCount(score), 0);
        }
        // the system's fonts change, as when an export registers a score font:
        // the font list moves off the family it cannot show
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Title"));
        emit qGuiApp->fontDatabaseChanged();
        // Lets queued reactions to the signal run before the count, which could otherwise come too
        // early to see a write.
        QApplication::processEvents();
        EXPECT_EQ(styleChangeCount(score), 0);
        ok(d);
    });
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(styleBytes(score), bytes);
    // and after the visit, with no command open
    const int unrecorded = score->undoStack()->unrecordedCount();
    emit qGuiApp->fontDatabaseChanged();
    QApplication::processEvents();
    EXPECT_EQ(score->undoStack()->unrecordedCount(), unrecorded);
    EXPECT_EQ(styleBytes(score), bytes);
    for (const Stored& s : stored) {
        EXPECT_EQ(score->style().value(s.idx), s.value) << CvStyle::valueName(s.idx);
    }
}

TEST_F(StyleTextStylesTest, TheListHoldsEveryTextStyleInOrderUnderTheNamesOfTheScore)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    // The names are stored before the dialog opens, so the list has to take them from the score
    // and not from anything typed into it.
    setStyle(score, Sid::user2Name, QString("Strings"));
    setStyle(score, Sid::user12Name, QString("Coda"));
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(openPage(d));
        // The 44 built-in names and 12 user styles.
        ASSERT_EQ(d->textStyles->count(), 56);
        for (int i = 0; i < 56; ++i) {
            const QListWidgetItem* item = d->textStyles->item(i);
            // The number kept with an entry is its row plus one: 1 for the title in row 0 and 56
            // for the last user style.
            EXPECT_EQ(item->data(Qt::UserRole).toInt(), i + 1) << i;
            QString name;
            if (i < int(std::size(builtInNames))) {
                name = builtInNames[i];
            } else if (i == 45) {
                name = "Strings";
            } else if (i == 55) {
                name = "Coda";
            } else {
                // User styles start at row 44, so row 44 gives "User-1" and row 54 gives
                // "User-11". Rows 45 and 55, the styles "User-2" and "User-12", carry the names
                // set above.
                name = QString("User-%1").arg(i - 43);
            }
            EXPECT_EQ(item->text(), name) << i;
        }
        EXPECT_EQ(d->textStyles->currentItem()->text(), "Title");

        // a built-in style: its name shown, neither field nor reset to use
        for (const char* name : { "Title", "Tempo", "Palm Mute" }) {
            SCOPED_TRACE(name);
            ASSERT_NO_FATAL_FAILURE(selectStyle(d, name));
            EXPECT_EQ(d->styleName->text(), name);
            EXPECT_FALSE(d->styleName->isEnabled());
            EXPECT_FALSE(d->resetTextStyleName->isEnabled());
        }
        // a user style with a name: the name, and a reset that clears it
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Strings"));
        EXPECT_EQ(d->styleName->text(), "Strings");
        EXPECT_TRUE(d->styleName->isEnabled());
        EXPECT_TRUE(d->resetTextStyleName->isEnabled());
        EXPECT_EQ(labelOf(d->styleName), "Name:");
    });
}

TEST_F(StyleTextStylesTest, AUserStyleIsRenamedLetterByLetterStoredOnReturnAndResetToItsBuiltInName)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    // trigger() toggles a checkable action. Unchecking it first makes sure that the toggle ends
    // with the inspector switched on, whatever state it had before.
    getAction("inspector")->setChecked(false);
    getAction("inspector")->trigger();
    // The inspector has to show the panel of a text, as that panel holds the list of styles whose
    // refresh is checked later. Selecting the title and updating the inspector brings it up.
    score->select(title(), SelectType::SINGLE, 0);
    window->updateInspector();
    ASSERT_NE(inspectorStyleList(), nullptr);
    ASSERT_EQ(itemTextOf(inspectorStyleList(), Tid::USER3), "User-3");
    const int steps = undoSteps();

    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(openPage(d));
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "User-3"));
        // The pointer is kept through the renaming, so the checks also ask that this same entry
        // changes its text and is not merely replaced by a new one.
        QListWidgetItem* item = d->textStyles->currentItem();
        EXPECT_TRUE(d->styleName->isEnabled());
        EXPECT_FALSE(d->resetTextStyleName->isEnabled());
        d->styleName->setFocus();
        d->styleName->selectAll();
        const QString name = "Choir";
        // Runs from 1 so that i is the number of letters typed so far: after the second key the
        // entry has to read "Ch".
        for (int i = 1; i <= name.size(); ++i) {
            QTest::keyClick(d->styleName, name.at(i - 1).toLatin1());
            EXPECT_EQ(item->text(), name.left(i));
        }
        EXPECT_TRUE(d->resetTextStyleName->isEnabled());
        EXPECT_EQ(score->style().value(Sid::user3Name).toString(), "") << "typing stores nothing";
        QTest::keyClick(d->styleName, Qt::Key_Return);
        // In a dialog Return normally presses the default button, so the name field has to use up
        // the key itself.
        ASSERT_TRUE(d->isVisible()) << "Return finishes the name, not the dialog";
        EXPECT_EQ(score->style().value(Sid::user3Name).toString(), "Choir");
        EXPECT_TRUE(d->resetTextStyleName->isEnabled());
        EXPECT_EQ(itemTextOf(inspectorStyleList(), Tid::USER3), "Choir") << "the dock refreshed";

        // the reset: the name empty, the built-in one shown
        d->resetTextStyleName->click();
        EXPECT_EQ(score->style().value(Sid::user3Name).toString(), "");
        EXPECT_EQ(d->styleName->text(), "User-3");
        EXPECT_EQ(item->text(), "User-3");
        EXPECT_FALSE(d->resetTextStyleName->isEnabled());
        EXPECT_EQ(itemTextOf(inspectorStyleList(), Tid::USER3), "User-3");

        // cleared and Return: the same as the reset
        d->styleName->setFocus();
        // The field shows "User-3" after the reset; with all of it selected the new letters
        // replace it instead of being added to it.
        d->styleName->selectAll();
        QTest::keyClicks(d->styleName, "Horns");
        QTest::keyClick(d->styleName, Qt::Key_Return);
        EXPECT_EQ(score->style().value(Sid::user3Name).toString(), "Horns");
        d->styleName->selectAll();
        QTest::keyClick(d->styleName, Qt::Key_Backspace);
        // The list follows the typing even to an empty text. The built-in name comes back with
        // Return, once the name is finished.
        EXPECT_EQ(item->text(), "");
        QTest::keyClick(d->styleName, Qt::Key_Return);
        EXPECT_EQ(score->style().value(Sid::user3Name).toString(), "");
        EXPECT_EQ(d->styleName->text(), "User-3");
        EXPECT_EQ(item->text(), "User-3");
        EXPECT_FALSE(d->resetTextStyleName->isEnabled());
        // the field leaving the focus stores no built-in name
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "User-4"));
        // Leaving the field finishes the editing with "User-3" still in it. Storing that text
        // would turn the built-in name into a name of the score's own.
        EXPECT_EQ(score->style().value(Sid::user3Name).toString(), "");

        // a name finished by a click elsewhere, kept by OK
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "User-3"));
        d->styleName->setFocus();
        d->styleName->selectAll();
        QTest::keyClicks(d->styleName, "Choir");
        // The click moves the focus and changes the selected style in one go. "Choir" has to be
        // stored for User-3, the style it was typed for, and not for the title that is selected
        // afterwards.
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Title"));
        EXPECT_EQ(score->style().value(Sid::user3Name).toString(), "Choir");
        ok(d);
    });
    // Several names and resets were stored during the visit, yet they add up to a single undo
    // step.
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(score->style().value(Sid::user3Name).toString(), "Choir");
    EXPECT_EQ(score->getTextStyleUserName(Tid::USER3), "Choir");

    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->style().value(Sid::user3Name).toString(), "Choir");

    // That single step takes back the whole visit, so the name is empty again rather than "Horns"
    // or another name from on the way.
    getAction("undo")->trigger();
    EXPECT_EQ(score->style().value(Sid::user3Name).toString(), "");
}

// A family typed into the font field and finished with Return or Enter is
// the style's; the dialog stays open for more, and OK keeps it in the file.
TEST_F(StyleTextStylesTest, AFamilyTypedIntoTheFontFieldIsTakenOnReturnAndTheDialogStaysOpen)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    const QString before = score->style().value(Sid::titleFontFace).toString();
    QString typedFamilies[2];
    std::unique_ptr<EditStyle> dialog = shown();
    EditStyle* d = dialog.get();
    ASSERT_NO_FATAL_FAILURE(openPage(d));
    // Keyboard focus belongs to the active window, so the dialog has to be active before keys can
    // be typed into its font field.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    struct Step {
        const char* style;
        Qt::Key key;
    };
    // Qt tells the main Return key from the Enter key of the number pad. Each is tried on a style
    // of its own, so both results can be checked at the end.
    const Step steps[] = { { "Title", Qt::Key_Return }, { "Composer", Qt::Key_Enter } };
    int n = 0;
    for (const Step& st : steps) {
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, st.style));
        QFontComboBox* fonts = d->textStyleFontFace;
        ASSERT_TRUE(fonts->isEditable());
        // a family of the list other than the one shown
        QString family;
        // Walks from the end of the list to the first family that is neither shown nor typed in
        // the first step. The two styles thus end with different families, and a name stored for
        // the wrong style would be noticed.
        for (int i = fonts->count() - 1; i >= 0 && family.isEmpty(); --i) {
            if (fonts->itemText(i) != fonts->currentText() && fonts->itemText(i) != typedFamilies[0]) {
                family = fonts->itemText(i);
            }
        }
        ASSERT_FALSE(family.isEmpty());
        typedFamilies[n++] = family;
        fonts->setFocus();
        fonts->lineEdit()->selectAll();
        QTest::keyClicks(fonts, family);
        QTest::keyClick(fonts, st.key);
        // A dialog that closes through a queued event would still count as visible right after the
        // key.
        QApplication::processEvents();
        ASSERT_TRUE(d->isVisible()) << "the key finished the dialog: " << st.style;
        EXPECT_EQ(fonts->currentText(), family);
    }
    EXPECT_EQ(score->style().value(Sid::titleFontFace).toString(), typedFamilies[0]);
    EXPECT_EQ(score->style().value(Sid::composerFontFace).toString(), typedFamilies[1]);
    ok(d);
    // Makes sure that the typed family was a change at all; otherwise the checks on the stored and
    // reloaded values would pass without any typing.
    EXPECT_NE(typedFamilies[0], before);
    MasterScore* again = reopen();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->style().value(Sid::titleFontFace).toString(), typedFamilies[0]);
    EXPECT_EQ(again->style().value(Sid::composerFontFace).toString(), typedFamilies[1]);
    // the title drawn in it
    EXPECT_EQ(title()->family(), typedFamilies[0]);
}

// Escape leaves the name unfinished in a field that has the focus, and hiding the dialog takes
// that focus away. The test makes sure that this does not store the name after the cancel.
TEST_F(StyleTextStylesTest, ANameTypedWhenTheDialogIsCancelledWithEscapeIsNotStored)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    const QByteArray bytes = styleBytes(score);
    // Needed beside the bytes of the style: a late write could come when the dialog's command is
    // already gone, and it would then count as a change outside a command.
    const int unrecorded = score->undoStack()->unrecordedCount();
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(openPage(d));
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "User-1"));
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->styleName->setFocus();
        d->styleName->selectAll();
        QTest::keyClicks(d->styleName, "Brass");
        QTest::keyClick(d->styleName, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    // Gives focus events that are still queued the chance to run before the style is compared.
    QApplication::processEvents();
    EXPECT_EQ(score->style().value(Sid::user1Name).toString(), "");
    EXPECT_EQ(styleBytes(score), bytes);
    EXPECT_EQ(score->undoStack()->unrecordedCount(), unrecorded);
}

// One edit a case, on the style it names; then the resets in reverse.
TEST_F(StyleTextStylesTest, EveryRowStoresTheIdItsStylePairsWithItAndItsResetFollowsTheDefault)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    // shown beside the window, for the colour dialogs answered by scripts of their own
    std::unique_ptr<EditStyle> dialog = shown();
    EditStyle* d = dialog.get();
    // A case pairs one edit with the style id it has to reach. The widget and the reset are member
    // pointers, so the table can be written without naming a particular dialog.
    struct Case {
        const char* style;
        std::string what;
        Sid idx;
        std::function<void(EditStyle*)> edit;
        QVariant stored;
        QToolButton* EditStyle::*reset;
    };
    // Builds a case that presses Up once, so the expected value is the default plus one step of
    // the box: 22 becomes 23 for the size of the title.
    auto spin = [&](const char* style, QDoubleSpinBox* EditStyle::*box, QToolButton* EditStyle::*reset, Sid idx,
                    double stored) {
        return Case { style, CvStyle::valueName(idx), idx,
                      [box](EditStyle* d) {
                          (d->*box)->setFocus();
                          QTest::keyClick(d->*box, Qt::Key_Up);
                      },
                      QVariant(stored), reset };
    };
    // Builds a case that picks a colour. The script has to exist before the click, as the click
    // opens the colour dialog and comes back after that has been answered.
    auto colour = [](const char* style, Rir::ColorLabel* EditStyle::*label, QToolButton* EditStyle::*reset, Sid idx,
                     QColor c) {
        return Case { style, CvStyle::valueName(idx), idx,
                      [label, c](EditStyle* d) {
                          ModalScript script({ [c](QWidget* w) {
                              auto cd = qobject_cast<QColorDialog*>(w);
                              ASSERT_NE(cd, nullptr) << w->metaObject()->className();
                              // The colour is set before accept(), which would otherwise return
                              // the colour the dialog opened with.
                              cd->setCurrentColor(c);
                              cd->accept();
                          } });
                          (d->*label)->click();
                          // Proves that the click opened a dialog and that it was answered once.
                          EXPECT_EQ(script.answered(), 1);
                      },
                      QVariant(c), reset };
    };
    // Read from the default style and not written as a number. The case adds one step to y and
    // leaves x alone, so the expected point follows the default and the step size.
    const QPointF tempoOffset = defaultStyleValue(Sid::tempoPosAbove).toPointF();
    const QString family = "DejaVu Serif";
    const std::vector<Case> cases = {
        spin("Title", &EditStyle::textStyleFontSize, &EditStyle::resetTextStyleFontSize, Sid::titleFontSize, 23.0),
        { "Title", "titleFontFace", Sid::titleFontFace,
          [family](EditStyle* d) {
              QFontComboBox* fonts = d->textStyleFontFace;
              const int i = fonts->findText(family);
              // The family has to be in the font list of the system the test runs on. Without it
              // the case fails here and clicks nothing.
              ASSERT_GE(i, 0);
              fonts->showPopup();
              QAbstractItemView* list = fonts->view();
              const QModelIndex item = fonts->model()->index(i, 0);
              list->scrollTo(item);
              QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
              EXPECT_EQ(fonts->currentText(), family);
          },
          QVariant(family), &EditStyle::resetTextStyleFontFace },
        spin("Title", &EditStyle::textStyleLineSpacing, &EditStyle::resetTextStyleLineSpacing, Sid::titleLineSpacing,
             1.1),
        { "Title", "titleFontSpatiumDependent", Sid::titleFontSpatiumDependent,
          [](EditStyle* d) { clickCheck(d->textStyleSpatiumDependent); }, QVariant(true),
          &EditStyle::resetTextStyleSpatiumDependent },
        { "Title", "titleFontStyle", Sid::titleFontStyle,
          [](EditStyle* d) { d->textStyleFontStyle->bold->click(); }, QVariant(int(FontStyle::Bold)),
          &EditStyle::resetTextStyleFontStyle },
        { "Title", "titleAlign", Sid::titleAlign, [](EditStyle* d) { d->textStyleAlign->alignLeft->click(); },
          QVariant::fromValue(Align::LEFT | Align::TOP), &EditStyle::resetTextStyleAlign },
        colour("Title", &EditStyle::textStyleColor, &EditStyle::resetTextStyleColor, Sid::titleColor,
               QColor(200, 30, 40)),
        { "Tempo", "tempoPosAbove", Sid::tempoPosAbove,
          [](EditStyle* d) {
              d->textStyleOffset->yVal->setFocus();
              QTest::keyClick(d->textStyleOffset->yVal, Qt::Key_Up);
          },
          QVariant(tempoOffset + QPointF(0.0, d->textStyleOffset->yVal->singleStep())), &EditStyle::resetTextStyleOffset },
        { "Title", "titleFrameType", Sid::titleFrameType,
          [](EditStyle* d) {
              d->textStyleFrameType->setFocus();
              d->textStyleFrameType->setCurrentIndex(d->textStyleFrameType->findText("Circle"));
          },
          QVariant(2), &EditStyle::resetTextStyleFrameType },
        colour("Title", &EditStyle::textStyleFrameForeground, &EditStyle::resetTextStyleFrameForeground,
               Sid::titleFrameFgColor, QColor(0, 90, 200)),
        colour("Title", &EditStyle::textStyleFrameBackground, &EditStyle::resetTextStyleFrameBackground,
               Sid::titleFrameBgColor, QColor(250, 240, 100)),
        spin("Title", &EditStyle::textStyleFrameBorder, &EditStyle::resetTextStyleFrameBorder, Sid::titleFrameWidth,
             1.1),
        spin("Title", &EditStyle::textStyleFramePadding, &EditStyle::resetTextStyleFramePadding,
             Sid::titleFramePadding, 1.2),
        spin("Title", &EditStyle::textStyleFrameBorderRadius, &EditStyle::resetTextStyleFrameBorderRadius,
             Sid::titleFrameRound, 1.0),
        spin("User-7", &EditStyle::textStyleFontSize, &EditStyle::resetTextStyleFontSize, Sid::user7FontSize,
             defaultStyleValue(Sid::user7FontSize).toDouble() + 1.0),
        spin("Hairpin", &EditStyle::textStyleLineSpacing, &EditStyle::resetTextStyleLineSpacing,
             Sid::hairpinLineSpacing, defaultStyleValue(Sid::hairpinLineSpacing).toDouble() + 0.1),
    };
    // Compares two style values by the type of their id. Colours and strings are converted first,
    // because two variants can hold the same colour or text in different forms; the other types go
    // to sameStyleValue().
    auto same = [](Sid idx, const QVariant& a, const QVariant& b) {
        if (!strcmp(CvStyle::valueType(idx), "QColor")) {
            return a.value<QColor>() == b.value<QColor>();
        }
        if (!strcmp(CvStyle::valueType(idx), "QString")) {
            return a.toString() == b.toString();
        }
        return sameStyleValue(idx, a, b);
    };
    ASSERT_NO_FATAL_FAILURE(openPage(d));
    const QRectF titleBefore = title()->canvasBoundingRect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, c.style));
        // A row that already held the expected value would pass without its edit doing anything,
        // so each case has to start at the default with its reset switched off.
        ASSERT_TRUE(same(c.idx, score->style().value(c.idx), defaultStyleValue(c.idx))) << "starts at default";
        EXPECT_FALSE((d->*c.reset)->isEnabled());
        const int changes = styleChangeCount(score);
        c.edit(d);
        EXPECT_TRUE(same(c.idx, score->style().value(c.idx), c.stored))
            << "stored " << score->style().value(c.idx).toString().toStdString();
        // An edit that stored its value twice, for instance through two signals of one widget,
        // would leave the right value but raise the count by two.
        EXPECT_EQ(styleChangeCount(score), changes + 1) << "one style change an edit";
        EXPECT_TRUE((d->*c.reset)->isEnabled());
    }
    // the title laid out anew with its size, font, frame and padding
    EXPECT_GT(title()->canvasBoundingRect().height(), titleBefore.height() + 2.0);
    EXPECT_EQ(title()->getProperty(Pid::FONT_FACE).toString(), family);
    EXPECT_EQ(title()->getProperty(Pid::FRAME_TYPE).toInt(), 2);

    // The first loop leaves all edits in place. Going backwards, each value is checked just before
    // its own reset, which shows that neither the later edits nor the resets done so far have
    // touched it.
    for (auto c = cases.rbegin(); c != cases.rend(); ++c) {
        SCOPED_TRACE(c->what);
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, c->style));
        EXPECT_TRUE(same(c->idx, score->style().value(c->idx), c->stored)) << "no later edit changed it";
        (d->*c->reset)->click();
        EXPECT_TRUE(same(c->idx, score->style().value(c->idx), defaultStyleValue(c->idx)));
        EXPECT_FALSE((d->*c->reset)->isEnabled());
    }
    // With the resets done, the title has to return to its first height, so the layout follows the
    // resets as it followed the edits.
    EXPECT_NEAR(title()->canvasBoundingRect().height(), titleBefore.height(), 1e-6);
    d->accept();
}

TEST_F(StyleTextStylesTest, TheFrameTypeEnablesTheFrameRowsAndFollowStaffSizeTheOffsetUnit)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(openPage(d));
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Subtitle"));
        // The rows that make sense with a frame alone. The frame type itself is not among them,
        // since it has to stay usable to bring a frame back.
        const std::vector<QWidget*> frameRows = { d->textStyleFrameForeground, d->textStyleFrameBackground,
                                                  d->textStyleFrameBorder, d->textStyleFramePadding,
                                                  d->textStyleFrameBorderRadius };
        ASSERT_EQ(d->textStyleFrameType->count(), 3);
        struct Frame {
            const char* item;
            int stored;
            bool rows;
        };
        // "None" stands between the two frames, so the rows have to go on, off and on again, and
        // each step is a change from the one before.
        for (const Frame& f : { Frame { "Rectangle", 1, true }, Frame { "None", 0, false }, Frame { "Circle", 2, true } }) {
            SCOPED_TRACE(f.item);
            d->textStyleFrameType->setCurrentIndex(d->textStyleFrameType->findText(f.item));
            EXPECT_EQ(score->style().value(Sid::subTitleFrameType).toInt(), f.stored);
            for (QWidget* w : frameRows) {
                EXPECT_EQ(w->isEnabled(), f.rows) << w->objectName().toStdString();
            }
        }
        // the frame of another style: its own type decides
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Composer"));
        // The subtitle was left with a circle. The composer has no frame, so its rows must be off
        // and not keep the state of the style shown before.
        EXPECT_EQ(d->textStyleFrameType->currentText(), "None");
        EXPECT_FALSE(d->textStyleFrameBorder->isEnabled());

        EXPECT_FALSE(d->textStyleSpatiumDependent->isChecked());
        EXPECT_EQ(d->textStyleOffset->xVal->suffix(), "mm");
        // The same check box sets how the offset is measured: in staff spaces when the text
        // follows the staff size, in millimetres when it does not. Both parts of the offset have
        // to change their unit at once, without the style being selected again.
        clickCheck(d->textStyleSpatiumDependent);
        EXPECT_TRUE(score->style().value(Sid::composerFontSpatiumDependent).toBool());
        EXPECT_EQ(d->textStyleOffset->xVal->suffix(), "sp");
        EXPECT_EQ(d->textStyleOffset->yVal->suffix(), "sp");
        clickCheck(d->textStyleSpatiumDependent);
        EXPECT_EQ(d->textStyleOffset->yVal->suffix(), "mm");
        // A style that follows the staff size by default shows that the unit is also set when a
        // style is loaded, not just when the box is clicked.
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Staff"));
        EXPECT_TRUE(d->textStyleSpatiumDependent->isChecked());
        EXPECT_EQ(d->textStyleOffset->xVal->suffix(), "sp");
    });
}

// The default a reset brings and that its button compares with is the
// current default style, which can differ from the built-in one.
TEST_F(StyleTextStylesTest, AResetFollowsTheCurrentDefaultStyle)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    // Saves the default size when it is built and puts it back when it goes out of scope. The
    // default style is shared by the whole program, and a failed ASSERT leaves the test early, so
    // a plain line at the end could be skipped and the 30 would leak into other tests.
    struct Kept {
        QVariant size = Canzo::_defaultStyle.value(Sid::titleFontSize);
        ~Kept() { Canzo::_defaultStyle.set(Sid::titleFontSize, size); }
    } kept;
    Canzo::_defaultStyle.set(Sid::titleFontSize, 30.0);
    // The score was opened before the default changed and has kept its own 22, so score and
    // default now differ.
    ASSERT_DOUBLE_EQ(styleDouble(score, Sid::titleFontSize), 22.0);
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(openPage(d));
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Title"));
        EXPECT_TRUE(d->resetTextStyleFontSize->isEnabled()) << "22 is not the default 30";
        // The default family was not touched, so this button stays off: each row compares its own
        // value.
        EXPECT_FALSE(d->resetTextStyleFontFace->isEnabled());
        d->resetTextStyleFontSize->click();
        EXPECT_DOUBLE_EQ(styleDouble(score, Sid::titleFontSize), 30.0);
        EXPECT_DOUBLE_EQ(d->textStyleFontSize->value(), 30.0);
        EXPECT_FALSE(d->resetTextStyleFontSize->isEnabled());
        // Back to the size the score started with. The button has to be on again because it
        // compares with the default of 30 and not with the value at the start of the visit.
        type(d->textStyleFontSize, "22");
        EXPECT_TRUE(d->resetTextStyleFontSize->isEnabled());
        ok(d);
    });
}

// The styles of lines read some properties from their begin text, and the
// multimeasure rest range has no line spacing: their other rows are off.
TEST_F(StyleTextStylesTest, RowsTheSelectedStyleHasNoPairForAreDisabled)
{
    ASSERT_NO_FATAL_FAILURE(openTitled());
    // values away from the default, so that a reset left on would show
    setStyle(score, Sid::titleFontSize, 40.0);
    setStyle(score, Sid::titleAlign, QVariant::fromValue(Align::LEFT | Align::TOP));
    visit([&](EditStyle* d) {
        ASSERT_NO_FATAL_FAILURE(openPage(d));
        // Lists the rows expected to be off for a style; rows of the full list that a case does
        // not name have to be on.
        struct Case {
            const char* style;
            std::vector<QWidget*> off;
        };
        // The colour and size rows of the frame are left out, since their state depends on the
        // frame type and not just on the pairs of the style.
        const std::vector<QWidget*> all = { d->textStyleFontFace, d->textStyleFontSize, d->textStyleLineSpacing,
                                            d->textStyleSpatiumDependent, d->textStyleFontStyle, d->textStyleAlign,
                                            d->textStyleColor, d->textStyleOffset, d->textStyleFrameType };
        const std::vector<QWidget*> beginText = { d->textStyleFontFace, d->textStyleFontSize, d->textStyleFontStyle,
                                                  d->textStyleAlign, d->textStyleOffset };
        const std::vector<Case> cases = {
            { "Hairpin", beginText },
            { "Volta", beginText },
            { "Pedal", beginText },
            { "Let Ring", beginText },
            { "Palm Mute", beginText },
            { "Ottava", { d->textStyleFontFace, d->textStyleFontSize, d->textStyleFontStyle, d->textStyleAlign } },
            { "Text Line", { d->textStyleFontFace, d->textStyleFontSize, d->textStyleFontStyle } },
            { "Bend", { d->textStyleAlign, d->textStyleOffset } },
            { "Multimeasure Rest Range", { d->textStyleLineSpacing } },
            { "Title", {} },
        };
        // Finds the reset by name: "textStyleFontFace" becomes "resetTextStyleFontFace".
        // objectName() returns a copy, so replacing its first letter leaves the widget's name as
        // it is.
        auto resetOf = [d](QWidget* w) {
            return d->findChild<QToolButton*>("reset" + w->objectName().replace(0, 1, w->objectName().at(0).toUpper()));
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.style);
            // Goes through the title before each case. Its rows are on, and its size differs from
            // the default so that the reset is on too; a row found off afterwards was therefore
            // switched off by the style under test.
            ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Title"));
            ASSERT_TRUE(d->textStyleFontFace->isEnabled());
            ASSERT_TRUE(d->resetTextStyleFontSize->isEnabled());
            ASSERT_NO_FATAL_FAILURE(selectStyle(d, c.style));
            for (QWidget* w : all) {
                const bool off = std::find(c.off.begin(), c.off.end(), w) != c.off.end();
                EXPECT_EQ(w->isEnabled(), !off) << w->objectName().toStdString();
                QToolButton* reset = resetOf(w);
                ASSERT_NE(reset, nullptr) << w->objectName().toStdString();
                // Nothing is asked of the resets of enabled rows, because their state depends on
                // whether the value is at its default.
                if (off) {
                    EXPECT_FALSE(reset->isEnabled()) << reset->objectName().toStdString();
                }
            }
        }
        // trying the font row of the hairpin style changes no style value
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "Hairpin"));
        const QByteArray bytes = styleBytes(score);
        const int changes = styleChangeCount(score);
        // Disabled widgets ignore clicks and keys, so none of the three attempts may record a
        // change.
        QTest::mouseClick(d->textStyleFontFace, Qt::LeftButton);
        QTest::keyClick(d->textStyleFontFace, Qt::Key_Down);
        QTest::mouseClick(d->resetTextStyleFontSize, Qt::LeftButton);
        EXPECT_EQ(styleChangeCount(score), changes);
        EXPECT_EQ(styleBytes(score), bytes);
        // The label is found through its buddy, the field it belongs to, and not through its text.
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (l->buddy() == d->textStyleFontFace) {
                EXPECT_FALSE(l->isEnabled()) << "the label greyed too";
            }
        }
    });
}

// The dialog is kept between visits, so its list has to be filled anew from the current score each
// time. The test tries this once with another score and once after a name was typed and cancelled.
TEST_F(StyleTextStylesTest, TheListShowsTheUserStyleNamesOfTheScoreOfEachVisit)
{
    ASSERT_NO_FATAL_FAILURE(openTitled("first.cvcx"));
    MasterScore* first = score;
    setStyle(first, Sid::user1Name, QString("Brass"));
    // Entry 44 is the first one after the 44 built-in styles, which is "User-1".
    auto user1 = [](EditStyle* d) { return d->textStyles->item(44)->text(); };
    visit([&](EditStyle* d) { EXPECT_EQ(user1(d), "Brass"); });

    ASSERT_NO_FATAL_FAILURE(openTitled("second.cvcx"));
    // The test means something only with two different scores, the second one being the score the
    // window shows.
    ASSERT_NE(score, first);
    ASSERT_EQ(window->currentScore(), score);
    EditStyle* seen = nullptr;
    visit([&](EditStyle* d) {
        seen = d;
        EXPECT_EQ(user1(d), "User-1") << "the second score has no name";
        ASSERT_NO_FATAL_FAILURE(openPage(d));
        ASSERT_NO_FATAL_FAILURE(selectStyle(d, "User-1"));
        d->styleName->setFocus();
        d->styleName->selectAll();
        QTest::keyClicks(d->styleName, "Choir");
        // The typed name stands in the list without having been stored, which is the state the
        // cancel and the next visit have to clear away.
        EXPECT_EQ(user1(d), "Choir");
        cancel(d);
    });
    EXPECT_EQ(score->style().value(Sid::user1Name).toString(), "");
    visit([&](EditStyle* d) {
        EXPECT_EQ(d, seen) << "the window keeps one dialog";
        EXPECT_EQ(user1(d), "User-1") << "the cancelled name is gone";
        // The field was left holding "Choir" as well, so it has to be filled again along with the
        // list.
        EXPECT_EQ(d->styleName->text(), "User-1");
    });
}

}  // namespace tst_editstyletextstyles
