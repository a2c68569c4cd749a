// The text tools of the real window while a staff text of a laid-out score
// is edited: the controls load from the cursor without writing back, and
// each one formats the selected and the next typed characters.

#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QTest>
#include <QToolBar>

#include "shortcut.h"
#include "text/stafftext.h"
#include "libcanzo/text/textbase.h"
#include "palette/textpalette.h"
#include "scoreview/texttools.h"
#include "viewroad.h"

namespace tst_texttools {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;

// Edits a staff text in a real window and checks the text tool bar from both sides: the controls
// against the format of the edit's cursor, and the text's XML once edit mode has been left. The
// fixture types "ab" into a new text, and most tests then select it and trigger a control. The XML
// is read only after the change to the normal state. The last test uses a tool bar of its own with
// no text behind it and gathers critical messages in loggedCritical, a global because a Qt message
// handler is a plain function without a context argument.
QStringList loggedCritical;

void keepCritical(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    // Messages of other types are dropped while this handler is installed; nothing is passed on to
    // the previous one.
    if (type == QtCriticalMsg) {
        loggedCritical.append(msg);
    }
}

class TextToolsTest : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        // the special characters are drawn with the palette score, as at start-up
        Cantovia::makePaletteScore();
    }
    // Both events go straight to the view and are handled before sendEvent returns, so the
    // window's focus plays no part. The character comes from the text argument, not from a
    // keyboard layout.
    void typeChar(Qt::Key k, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(view, &release);
        QApplication::processEvents();
    }
    // A new staff text on a note of measure 20, in edit mode, holding "ab".
    TextBase* editNewText()
    {
        // Beats count from 0, so this is the second chord of measure 20. The command takes the
        // selected note as its place, so the selection has to come first.
        score->select(note(20, 1), SelectType::SINGLE, 0);
        view->cmd("staff-text");
        EXPECT_EQ(view->viewState(), VS::EDIT);
        auto t = dynamic_cast<TextBase*>(view->getEditElement());
        // An ASSERT can't be used in a function that returns a value, so a null result is passed
        // on and the callers assert it.
        EXPECT_NE(t, nullptr);
        typeChar(Qt::Key_A, "a");
        typeChar(Qt::Key_B, "b");
        return t;
    }
    // Looks the cursor up in the view's current edit data at each call, so use it only while the
    // text is being edited.
    TextCursor* cursor(TextBase* t) { return t->cursor(view->currentEditData()); }
    void selectTyped(TextBase* t)
    {
        TextCursor* c = cursor(t);
        // The first move sets the anchor at the start, the second leaves it there and carries the
        // position to the end, so the selection spans the whole text.
        c->movePosition(QTextCursor::Start);
        c->movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        ASSERT_TRUE(c->hasSelection());
    }
};

TEST_F(TextToolsTest, ShownWhileATextIsEditedAndLoadedWithoutWriting)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    TextBase* t = editNewText();
    ASSERT_NE(t, nullptr);
    TextTools* tools = window->textTools();
    EXPECT_EQ(window->findChildren<TextTools*>().size(), 1);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->objectName(), "text-tools");
    EXPECT_DOUBLE_EQ(tools->sizeBox()->value(), cursor(t)->format()->fontSize());
    EXPECT_FALSE(tools->boldAction()->isChecked());

    // loading a format with another size and bold sets the controls only
    const QString before = t->plainText();
    selectTyped(t);
    // Changes a copy and hands it to the cursor alone; the selected characters keep their format.
    // A "<b>" or "17" in the XML below could then come only from controls that write back while
    // they are loaded.
    CharFormat f = *cursor(t)->format();
    f.setBold(true);
    f.setFontSize(17.0);
    cursor(t)->setFormat(f);
    tools->updateTools(view->currentEditData());
    EXPECT_TRUE(tools->boldAction()->isChecked());
    EXPECT_DOUBLE_EQ(tools->sizeBox()->value(), 17.0);
    view->changeState(VS::NORMAL);
    EXPECT_FALSE(t->xmlText().contains("<b>")) << qPrintable(t->xmlText());
    EXPECT_FALSE(t->xmlText().contains("17")) << qPrintable(t->xmlText());
    EXPECT_EQ(t->plainText(), before);
    EXPECT_FALSE(tools->isVisible()) << "hidden outside text editing";
}

// The menu of the tool bar area toggles docks and tool bars, but not the
// text tools, which come and go with text editing.
TEST_F(TextToolsTest, ToolBarAreaMenuLeavesThemOut)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    // Edits a text first, so that the tool bar exists and could turn up in the menu.
    ASSERT_NE(editNewText(), nullptr);
    view->changeState(VS::NORMAL);
    ASSERT_EQ(window->findChildren<TextTools*>().size(), 1);
    QToolBar* bar = window->findChild<QToolBar*>("file-operations");
    ASSERT_NE(bar, nullptr);
    const std::vector<MenuEntry> entries = runPopup(
        [&]() {
            // the tool bar hands the click on to the window
            const QPoint p = bar->mapTo(window.get(), bar->rect().center());
            QContextMenuEvent ev(QContextMenuEvent::Mouse, p, window->mapToGlobal(p));
            QApplication::sendEvent(window.get(), &ev);
            // the window pops its menu up without waiting for it
            bool up = false;
            // The flag latches: no popup yet gives false, an open popup sets it but still gives
            // false, and only its disappearance gives true. Without the flag the wait would end
            // before the menu had appeared.
            EXPECT_TRUE(QTest::qWaitFor(
                [&up]() {
                    up = up || QApplication::activePopupWidget();
                    return up && !QApplication::activePopupWidget();
                },
                5000)) << "the menu never came up and closed";
        },
        QString());
    QStringList texts;
    for (const MenuEntry& e : entries) {
        texts.append(e.text);
    }
    // Proves that the entries are those of the right menu; on an empty list the next check would
    // pass for nothing.
    EXPECT_TRUE(texts.contains("File Operations")) << qPrintable(texts.join('|'));
    EXPECT_FALSE(texts.contains("Text Tools")) << qPrintable(texts.join('|'));
}

TEST_F(TextToolsTest, BoldAppliesToTheSelectionAndTheNextTyped)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    TextBase* t = editNewText();
    ASSERT_NE(t, nullptr);
    TextTools* tools = window->textTools();
    selectTyped(t);
    tools->boldAction()->trigger();
    EXPECT_TRUE(tools->boldAction()->isChecked());
    EXPECT_TRUE(cursor(t)->format()->bold());
    // Moving without keeping the anchor drops the selection, so "c" is added after "ab" instead of
    // replacing it. The single "<b>" pair below shows that it took over the bold format.
    cursor(t)->movePosition(QTextCursor::End);
    typeChar(Qt::Key_C, "c");
    view->changeState(VS::NORMAL);
    EXPECT_EQ(t->plainText(), "abc");
    EXPECT_EQ(t->xmlText(), "<b>abc</b>");

    // the command "text-b" toggles the button and applies like a click
    score->select(t, SelectType::SINGLE, 0);
    view->startEditMode(t);
    ASSERT_EQ(view->viewState(), VS::EDIT);
    ASSERT_EQ(window->state(), STATE_TEXT_EDIT);
    EXPECT_TRUE(tools->isVisible());
    selectTyped(t);
    // Loads the button from the selection before the command runs: triggering flips the checked
    // state, so it has to start checked for bold to be taken away.
    tools->updateTools(view->currentEditData());
    ASSERT_TRUE(tools->boldAction()->isChecked());
    getAction("text-b")->trigger();
    EXPECT_FALSE(tools->boldAction()->isChecked());
    view->changeState(VS::NORMAL);
    EXPECT_EQ(t->xmlText(), "abc");
}

TEST_F(TextToolsTest, SubscriptAndSuperscriptExcludeEachOther)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    TextBase* t = editNewText();
    ASSERT_NE(t, nullptr);
    TextTools* tools = window->textTools();
    selectTyped(t);
    tools->superscriptAction()->trigger();
    EXPECT_EQ(cursor(t)->format()->valign(), VerticalAlignment::AlignSuperScript);
    // Unchecking a button by a click sets normal alignment, as the end of this test shows. If the
    // exclusion ran superscript's slot in the same way, it could overwrite the subscript just set.
    tools->subscriptAction()->trigger();
    EXPECT_TRUE(tools->subscriptAction()->isChecked());
    EXPECT_FALSE(tools->superscriptAction()->isChecked());
    EXPECT_EQ(cursor(t)->format()->valign(), VerticalAlignment::AlignSubScript)
        << "unchecking superscript did not run its slot";
    view->changeState(VS::NORMAL);
    EXPECT_EQ(t->xmlText(), "<sub>ab</sub>");

    score->select(t, SelectType::SINGLE, 0);
    view->startEditMode(t);
    selectTyped(t);
    tools->updateTools(view->currentEditData());
    ASSERT_TRUE(tools->subscriptAction()->isChecked());
    tools->subscriptAction()->trigger();
    EXPECT_EQ(cursor(t)->format()->valign(), VerticalAlignment::AlignNormal);
    view->changeState(VS::NORMAL);
    EXPECT_EQ(t->xmlText(), "ab");
}

TEST_F(TextToolsTest, ANewFontRefreshesTheSpecialCharacters)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    TextBase* t = editNewText();
    ASSERT_NE(t, nullptr);
    TextTools* tools = window->textTools();
    QAction* keys = getAction("show-keys");
    ASSERT_NE(keys, nullptr);
    // setChecked emits toggled but not triggered, so the palette has to follow the toggled signal.
    keys->setChecked(true);
    ASSERT_NE(textPalette, nullptr);
    EXPECT_TRUE(textPalette->isVisible());
    EXPECT_EQ(textPalette->text(), t);

    QFontComboBox* fonts = tools->fontBox();
    // Takes a row other than the current one, 1 if that is 0 and otherwise 0, because setting the
    // same row again would signal no change. This needs at least two font families.
    const int other = fonts->currentIndex() == 0 ? 1 : 0;
    fonts->setCurrentIndex(other);
    const QString family = fonts->currentFont().family();
    EXPECT_EQ(textPalette->font().family(), family);
    EXPECT_EQ(cursor(t)->format()->fontFamily(), family);

    keys->setChecked(false);
    EXPECT_FALSE(textPalette->isVisible());
    view->changeState(VS::NORMAL);
}

TEST_F(TextToolsTest, AMissingCursorIsReportedAndChangesNothing)
{
    ASSERT_TRUE(open(LongScore()));
    TextTools tools;
    loggedCritical.clear();
    // Installed only around the calls under test and put back before the ASSERT below, which could
    // otherwise leave the test with the handler still in place.
    QtMessageHandler previous = qInstallMessageHandler(keepCritical);
    tools.boldAction()->trigger();
    // the size box refuses values below 1
    tools.sizeBox()->setValue(0.5);
    EXPECT_DOUBLE_EQ(tools.sizeBox()->value(), 1.0);
    EditData ed;
    tools.updateTools(ed);
    qInstallMessageHandler(previous);
    // Three calls leave two messages: first the missing cursor, then the missing text of the empty
    // EditData. A control without a text reports and returns.
    ASSERT_EQ(loggedCritical.size(), 2);
    EXPECT_TRUE(loggedCritical[0].startsWith("ASSERT FAILED!: cursor")) << qPrintable(loggedCritical[0]);
    EXPECT_TRUE(loggedCritical[1].startsWith("ASSERT FAILED!: text")) << qPrintable(loggedCritical[1]);
    EXPECT_TRUE(loggedCritical[0].contains("texttools.cpp"));
    EXPECT_FALSE(score->dirty());
}

}  // namespace tst_texttools
