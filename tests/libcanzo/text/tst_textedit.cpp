// Text edit mode: keystrokes that are undone one by one while editing and
// folded into one change of the text when editing ends; the keys with their
// special meanings, hexadecimal input, pasting, the mouse, the clipboard
// and drops.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "symbols/fsymbol.h"
#include "model/measure.h"
#include "libcanzo/scorefixture.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "text/stafftext.h"
#include "symbols/symbol.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "text/textedit.h"
#include "undo/textcommands.h"
#include "undo/undo.h"

namespace tst_textedit {

using namespace Cv;

// A staff text that tells when it is deleted.
class CountedStaffText : public StaffText
{
public:
    // The counter belongs to the test and must outlive the element, because the destructor writes
    // through the pointer.
    CountedStaffText(Score* s, int* deleted) : StaffText(s), _deleted(deleted) {}
    ~CountedStaffText() override { ++*_deleted; }

private:
    int* _deleted;
};

// The fixture gives each test a score with two measures, two segments for texts and one set of
// edit data. A test adds a text, calls startEditing, sends keys and calls endEditing. The helpers
// share the edited text and the edit data, so startEditing has to come before key, undo after
// typing, or cur.
class TextEditing : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        appendMeasure();
        appendMeasure();
        segment = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(0, 1));
        segment2 = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(1, 4));
    }

    void TearDown() override
    {
        // The edit data is cleared before the base fixture is torn down, because it can still hold
        // an element made for the score, such as a text that was emptied and removed.
        ed.clearData();
        ScoreFixture::TearDown();
    }

    // A staff text put into the first segment in its own step, as a palette puts one.
    StaffText* addText(const QString& xml, StaffText* t = nullptr)
    {
        // A test can pass its own element, for example one that counts its deletion; otherwise a
        // plain staff text is made.
        if (!t) {
            t = new StaffText(score.get());
        }
        t->setTrack(0);
        t->setParent(segment);
        t->setXmlText(xml);
        // The bracket makes the addition one undo step. Tests that count steps rely on this: two
        // added texts and two typed characters give four.
        score->startCmd();
        score->undoAddElement(t);
        score->endCmd();
        return t;
    }

    void startEditing(TextBase* t)
    {
        text = t;
        ed.element = t;
        ed.startMove = QPointF(-1.0e6, -1.0e6);   // outside: the cursor starts at the text's start
        t->startEdit(ed);
    }

    void endEditing() { text->endEdit(ed); }

    // One key press, bracketed as the score view brackets it.
    bool key(int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& s = QString())
    {
        // The key code and the typed string are separate inputs: Return is sent with an empty
        // string, and ordinary characters arrive in the string.
        ed.key = k;
        ed.modifiers = m;
        ed.s = s;
        // A bracket around each press is what lets one undo take back one key. A press that
        // changes nothing leaves no step behind.
        score->startCmd();
        const bool rv = text->edit(ed);
        score->endCmd();
        return rv;
    }

    // Each character as one key press.
    void type(const QString& s)
    {
        for (int i = 0; i < s.size(); ++i) {
            QString c(s.at(i));
            // A surrogate pair goes in as one press, so that one undo removes the whole character.
            // The extra increment skips the low half, which means the string must not end in a
            // lone high half.
            if (s.at(i).isHighSurrogate()) {
                c += s.at(++i);
            }
            key(Qt::Key_unknown, Qt::NoModifier, c);
        }
    }

    // Passing the edit data marks the undo as the edit's own, which keeps it from going back
    // beyond the start of the edit. A null pointer lifts that limit.
    void undo() { score->undoRedo(true, &ed); }
    void redo() { score->undoRedo(false, &ed); }

    TextCursor* cur() const { return text->cursor(ed); }
    // The characters of a music symbol as typed into a text.
    QString symbolText(SymId id) const { return id == SymId::noSym ? QString() : score->scoreFont()->toString(id); }
    // Whether the text's last run is the symbol, in the music text family.
    bool endsWithSymbol(SymId id) const
    {
        // Both the family and the characters are compared, since the characters alone would not
        // show that the run is set in the music text font. The last row must have at least one
        // fragment.
        const TextFragment& f = text->textBlock(text->rows() - 1).fragments().last();
        return f.format.fontFamily() == "ScoreText" && f.text == symbolText(id);
    }
    UndoStack* stack() const { return score->undoStack(); }
    bool inSegment(const Element* e, const Segment* s) const
    {
        // Only pointers are compared, so this also works for an element that has been taken out of
        // the segment.
        const std::vector<Element*>& a = s->annotations();
        return std::find(a.begin(), a.end(), e) != a.end();
    }

    Segment* segment = nullptr;
    Segment* segment2 = nullptr;
    TextBase* text = nullptr;
    EditData ed;
};

// ---------------------------------------------------------------------------
// keystroke undo
// ---------------------------------------------------------------------------

TEST_F(TextEditing, everyKeystrokeIsOneStep)
{
    startEditing(addText(QString()));
    // The count is taken after the text was added, so only the keystrokes are measured against it.
    const int start = stack()->doneCount();
    key(Qt::Key_A, Qt::NoModifier, "a");
    key(Qt::Key_B, Qt::NoModifier, "b");
    key(Qt::Key_Return);
    key(Qt::Key_C, Qt::NoModifier, "c");
    EXPECT_EQ(stack()->doneCount(), start + 4);
    EXPECT_EQ(text->plainText(), "ab\nc");

    for (int i = 0; i < 4; ++i) {
        undo();
    }
    EXPECT_EQ(text->plainText(), "");
    EXPECT_EQ(text->rows(), 1);
    EXPECT_EQ(cur()->row(), 0);
    EXPECT_EQ(cur()->column(), 0);
    // not back beyond the start of the edit
    undo();
    // A fifth undo would take back the addition of the text itself; the step count and the text's
    // place in the segment show that it was refused.
    EXPECT_EQ(stack()->doneCount(), start);
    EXPECT_TRUE(inSegment(text, segment));

    for (int i = 0; i < 4; ++i) {
        redo();
    }
    EXPECT_EQ(text->plainText(), "ab\nc");
    // Redo restores the cursor along with the characters: after "ab", Return and "c" it stands
    // behind the "c" in the second row.
    EXPECT_EQ(cur()->row(), 1);
    EXPECT_EQ(cur()->column(), 1);
}

TEST_F(TextEditing, undoingACharacterOutsideTheBmpRemovesExactlyIt)
{
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    startEditing(addText("x"));
    key(Qt::Key_End);
    type(clef);
    EXPECT_EQ(text->plainText(), "x" + clef);
    // Columns count characters and not UTF-16 units: the string holds three units, but the cursor
    // is at column 2, and one undo brings it to 1.
    EXPECT_EQ(cur()->column(), 2);
    undo();
    EXPECT_EQ(text->plainText(), "x");
    EXPECT_EQ(cur()->column(), 1);
    redo();
    EXPECT_EQ(text->plainText(), "x" + clef);

    // Backspace takes the pair whole too, and undo puts it back whole
    key(Qt::Key_Backspace);
    EXPECT_EQ(text->plainText(), "x");
    undo();
    EXPECT_EQ(text->plainText(), "x" + clef);
}

TEST_F(TextEditing, commandNamesAndTheirFilter)
{
    StaffText t(score.get());
    TextCursor c(&t);
    // The commands are only constructed and never pushed, so neither the text nor an undo stack
    // changes.
    const InsertText insert(c, "a");
    const RemoveText remove(c, "a");
    const SplitText split(c);
    const JoinText join(c);
    EXPECT_STREQ(insert.name(), "InsertText");
    EXPECT_STREQ(remove.name(), "RemoveText");
    EXPECT_STREQ(split.name(), "SplitText");
    EXPECT_STREQ(join.name(), "JoinText");

    // the text-edit filter takes the commands of their own text only
    StaffText other(score.get());
    EXPECT_TRUE(insert.isFiltered(UndoCommand::Filter::OwnText, &t));
    EXPECT_FALSE(insert.isFiltered(UndoCommand::Filter::OwnText, &other));
    // The filter kind matters as well as the element: for another kind the answer is false even
    // with the command's own text.
    EXPECT_FALSE(join.isFiltered(UndoCommand::Filter::AddsElement, &t));
}

TEST_F(TextEditing, joiningAnEmptyLowerLineKeepsTheFormatOfTheUpperOne)
{
    startEditing(addText(QString()));
    key(Qt::Key_Return);
    ASSERT_EQ(text->rows(), 2);
    key(Qt::Key_Backspace);
    ASSERT_EQ(text->rows(), 1);
    // The joined line keeps one empty fragment instead of none, because the fragment carries the
    // format for what is typed next. The line end set by Return must be gone too.
    ASSERT_EQ(text->textBlock(0).fragments().size(), 1);
    EXPECT_TRUE(text->textBlock(0).fragments().first().text.isEmpty());
    EXPECT_FALSE(text->textBlock(0).eol());
}

// ---------------------------------------------------------------------------
// ending an edit
// ---------------------------------------------------------------------------

TEST_F(TextEditing, oneUndoRestoresTheTextAsItWas)
{
    startEditing(addText("old"));
    const int before = stack()->doneCount();
    key(Qt::Key_End);
    type("er");
    key(Qt::Key_Return);
    type("x");
    endEditing();

    ASSERT_EQ(stack()->doneCount(), before + 1);
    // Steps are indexed from zero, so the old count is the index of the first step after it. The
    // four keystrokes "e", "r", Return and "x" have become this one step with a single property
    // change.
    const UndoMacro* m = stack()->command(before);
    ASSERT_EQ(m->childCount(), 1);
    EXPECT_STREQ(m->commands().first()->name(), "ChangeProperty");
    EXPECT_EQ(text->xmlText(), "older\nx");

    undo();
    EXPECT_EQ(text->xmlText(), "old");
    redo();
    EXPECT_EQ(text->xmlText(), "older\nx");
}

// An undo that is not the edit's own (no edit data) can go back past the
// edit's start; ending the edit then files nothing and keeps the redo steps.
TEST_F(TextEditing, undoPastTheStartOfTheEditLeavesTheHistoryToRedo)
{
    StaffText* t = addText("keep");
    StaffText* other = addText("other");
    startEditing(t);
    type("ab");
    const int count = stack()->count();
    ASSERT_EQ(stack()->doneCount(), 4);
    // The stack holds two additions and two keystrokes. Three undos take back "b", "a" and the
    // addition of the other text, which leaves one step done.
    for (int i = 0; i < 3; ++i) {
        score->undoRedo(true, nullptr);
    }
    ASSERT_EQ(stack()->doneCount(), 1);
    ASSERT_FALSE(inSegment(other, segment));
    endEditing();
    EXPECT_EQ(stack()->doneCount(), 1);
    // The count includes undone steps, so an unchanged count with only one step done means that
    // the redo steps survived the end of the edit.
    EXPECT_EQ(stack()->count(), count);
    EXPECT_EQ(t->xmlText(), "keep");
    score->undoRedo(false, nullptr);
    EXPECT_TRUE(inSegment(other, segment));
}

TEST_F(TextEditing, editWithoutTypingLeavesTheHistoryAsItWas)
{
    startEditing(addText("keep"));
    const int count = stack()->count();
    // Comparing the state ids as well as the counts shows that the history has the same states and
    // not just the same length. The two undone keystrokes must not remain as redo steps.
    const std::vector<int> ids = stack()->stateIds();
    type("ab");
    undo();
    undo();
    endEditing();
    EXPECT_EQ(stack()->count(), count);
    EXPECT_EQ(stack()->doneCount(), count);
    EXPECT_EQ(stack()->stateIds(), ids);
    EXPECT_EQ(text->xmlText(), "keep");
}

TEST_F(TextEditing, emptiedNewTextLeavesNoStepAndGoesWithTheEditData)
{
    // The count is taken before the text is added, so the step that added it has to disappear
    // along with the keystrokes.
    const int count = stack()->count();
    int deleted = 0;
    startEditing(addText(QString(), new CountedStaffText(score.get(), &deleted)));
    type("a");
    key(Qt::Key_Backspace);
    endEditing();

    EXPECT_EQ(stack()->count(), count);
    EXPECT_EQ(stack()->doneCount(), count);
    EXPECT_FALSE(inSegment(text, segment));
    EXPECT_EQ(ed.element, nullptr);
    // Ending the edit removes the text from the segment but does not delete it. It lives on until
    // the edit data is cleared, so the test can still use the pointer in between.
    EXPECT_EQ(deleted, 0);
    ed.clearData();
    EXPECT_EQ(deleted, 1);
}

TEST_F(TextEditing, emptiedTextGoesWithItsLinkedCopies)
{
    StaffText* t = addText("x");
    StaffText* copy = new StaffText(score.get());
    copy->setTrack(0);
    copy->setXmlText("x");
    // The copy is added directly, without an undo step, and then linked. Its later removal is
    // therefore the first change of it that undo can take back.
    segment2->add(copy);
    copy->linkTo(t);

    startEditing(t);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    endEditing();
    EXPECT_FALSE(inSegment(t, segment));
    EXPECT_FALSE(inSegment(copy, segment2));

    // one step brings both back with their text
    undo();
    EXPECT_TRUE(inSegment(t, segment));
    EXPECT_TRUE(inSegment(copy, segment2));
    EXPECT_EQ(t->xmlText(), "x");
}

TEST_F(TextEditing, emptiedFrameTextStays)
{
    TBox frame(score.get());
    Text* t = frame.text();
    t->setXmlText("title");
    startEditing(t);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    endEditing();
    // Unlike a staff text in a segment, a frame's text is kept when it is emptied: the frame and
    // the edit data still point to it, and one undo brings its content back.
    EXPECT_EQ(frame.text(), t);
    EXPECT_EQ(t->xmlText(), "");
    EXPECT_EQ(ed.element, t);
    undo();
    EXPECT_EQ(t->xmlText(), "title");
}

// ---------------------------------------------------------------------------
// keys
// ---------------------------------------------------------------------------

TEST_F(TextEditing, keysAtTheEndsOfTheText)
{
    startEditing(addText("ab"));
    const int done = stack()->doneCount();
    // The return value tells whether the key was taken. Backspace at the start is not taken and
    // Delete at the end is, though neither changes the text or files a step.
    EXPECT_FALSE(key(Qt::Key_Backspace));
    key(Qt::Key_End);
    EXPECT_TRUE(key(Qt::Key_Delete));
    EXPECT_EQ(text->plainText(), "ab");
    EXPECT_EQ(stack()->doneCount(), done);

    // Ctrl+Z while editing takes the key and does nothing
    EXPECT_TRUE(key(Qt::Key_Z, Qt::ControlModifier, "z"));
    EXPECT_EQ(text->plainText(), "ab");
}

TEST_F(TextEditing, spacesAndSymbolsFromKeys)
{
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Each case expects either plain characters or a music symbol. The unused half yields an empty
    // string, so the expected text is simply both halves joined.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        QString plain;
        SymId sym;
    } cases[] = {
        { Qt::Key_Space, Qt::ControlModifier, QString(QChar(0xa0)), SymId::noSym },
        { Qt::Key_Space, ctrlShift, QString(), SymId::space },
        { Qt::Key_Space, Qt::ShiftModifier, " ", SymId::noSym },
        { Qt::Key_Tab, Qt::NoModifier, " ", SymId::noSym },
        { Qt::Key_B, ctrlShift, QString(QChar(0x266d)), SymId::noSym },
        { Qt::Key_NumberSign, ctrlShift, QString(QChar(0x266f)), SymId::noSym },
        { Qt::Key_F, ctrlShift, QString(), SymId::dynamicForte },
        { Qt::Key_Z, ctrlShift, QString(), SymId::dynamicZ },
        { Qt::Key_Minus, Qt::ControlModifier | Qt::AltModifier, QString(), SymId::lyricsElision },
    };
    for (const auto& c : cases) {
        // Running SetUp again gives each case a fresh score, and clearing the edit data at the end
        // of the loop ends the previous edit first.
        SetUp();
        startEditing(addText(QString()));
        // The "?" must not show up in the text: the key and its modifiers decide what is inserted,
        // not the string that comes with them.
        EXPECT_TRUE(key(c.key, c.mods, "?"));
        EXPECT_EQ(text->plainText(), c.plain + symbolText(c.sym)) << c.key;
        if (c.sym != SymId::noSym) {
            EXPECT_TRUE(endsWithSymbol(c.sym)) << c.key;
            // typing goes on in the text's own family
            key(Qt::Key_X, Qt::NoModifier, "x");
            EXPECT_EQ(text->textBlock(0).fragments().last().format.fontFamily(), text->family());
        }
        ed.clearData();
    }
}

TEST_F(TextEditing, hexadecimalInput)
{
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // The keypad modifier is what marks a number key as a digit of the code; the letters A to F
    // need only Ctrl and Shift.
    const Qt::KeyboardModifiers keypad = ctrlShift | Qt::KeypadModifier;
    startEditing(addText(QString()));
    key(Qt::Key_U, ctrlShift);
    key(Qt::Key_2, keypad, "2");
    key(Qt::Key_6, keypad, "6");
    key(Qt::Key_6, keypad, "6");
    // Outside hexadecimal input this combination inserts the forte symbol; while a code is being
    // typed it is the digit F.
    key(Qt::Key_F, ctrlShift);
    EXPECT_EQ(text->plainText(), "u266F");
    // Ending the state replaces the typed "u266F" with the one character U+266F.
    text->endHexState(ed);
    EXPECT_EQ(text->plainText(), QString(QChar(0x266f)));
    EXPECT_FALSE(text->hexInput());

    // no digits: the "u" stays
    key(Qt::Key_U, ctrlShift);
    text->endHexState(ed);
    EXPECT_EQ(text->plainText(), QString(QChar(0x266f)) + "u");

    // digits of the main row are not part of a code
    key(Qt::Key_U, ctrlShift);
    // A digit without the keypad modifier is inserted as ordinary text and ends the code, so the
    // "u" before it stays and ending the state again changes nothing.
    key(Qt::Key_2, ctrlShift, "2");
    EXPECT_EQ(text->plainText(), QString(QChar(0x266f)) + "uu2");
    text->endHexState(ed);
    EXPECT_EQ(text->plainText(), QString(QChar(0x266f)) + "uu2");
}

// A code above U+FFFF becomes its surrogate pair, and the replacement is a
// step of its own: undo gives the typed code back, and the digits go one by one.
TEST_F(TextEditing, hexadecimalCodeAboveTheBmpIsUndoneStepByStep)
{
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = ctrlShift | Qt::KeypadModifier;
    startEditing(addText("a"));
    key(Qt::Key_End);
    key(Qt::Key_U, ctrlShift);
    key(Qt::Key_1, keypad, "1");
    key(Qt::Key_D, ctrlShift);
    key(Qt::Key_1, keypad, "1");
    key(Qt::Key_1, keypad, "1");
    key(Qt::Key_E, ctrlShift);
    // The replacement is made outside the bracket of a key press and still has to file a step of
    // its own.
    text->endHexState(ed);
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    EXPECT_EQ(text->plainText(), "a" + clef);
    EXPECT_EQ(cur()->column(), 2);

    // The first undo swaps the character for "u1D11E", and the next one removes only the last
    // digit, "E". Two redos then go forward through both steps.
    undo();
    EXPECT_EQ(text->plainText(), "au1D11E");
    undo();
    EXPECT_EQ(text->plainText(), "au1D11");
    redo();
    redo();
    EXPECT_EQ(text->plainText(), "a" + clef);
    endEditing();
    EXPECT_EQ(text->xmlText(), "a" + clef);
}

TEST_F(TextEditing, pastingTurnsEntitiesAndSymbolTagsBack)
{
    // Entities are decoded once, so "&amp;lt;" becomes "&lt;" and not "<". An ampersand without a
    // closing semicolon stays as typed, an unknown symbol name gives nothing, and formatting tags
    // are dropped while their content stays.
    const struct {
        const char* clipboard;
        const char* plain;
        SymId sym;
    } cases[] = {
        { "&amp;lt;", "&lt;", SymId::noSym },
        { "A&lt;B&accidentalSharp;", "A<B", SymId::accidentalSharp },
        { "x<sym>accidentalFlat</sym>", "x", SymId::accidentalFlat },
        { "&foo bar", "&foo bar", SymId::noSym },
        { "<b>y</b>", "y", SymId::noSym },
        { "z&", "z&", SymId::noSym },
        { "&noSuchSymbol;", "", SymId::noSym },
    };
    for (const auto& c : cases) {
        SetUp();
        startEditing(addText(QString()));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        text->paste(ed);
        EXPECT_EQ(text->plainText(), QString::fromUtf8(c.plain) + symbolText(c.sym)) << c.clipboard;
        if (c.sym != SymId::noSym) {
            EXPECT_TRUE(endsWithSymbol(c.sym)) << c.clipboard;
        }
        ed.clearData();
    }
}

// ---------------------------------------------------------------------------
// mouse, clipboard and drops
// ---------------------------------------------------------------------------

class TextEditingMouse : public TextEditing
{
protected:
    // The canvas point just after (dx > 0) or before the cursor place of column col of row 0.
    QPointF at(int col, double dx = 0.1) const
    {
        const TextBlock& b = text->textBlock(0);
        // The small horizontal offset keeps the point clear of the border between two columns, and
        // the vertical one moves it up from the block's y into the line.
        return text->canvasPos() + QPointF(b.xpos(col, text) + dx, b.y() - 1.0);
    }
};

TEST_F(TextEditingMouse, cursorOnlyWhileEditing)
{
    StaffText* t = addText("abc");
    EXPECT_EQ(t->cursor(ed), nullptr);
    // The same symbol is refused before the edit starts and accepted during it, whereas a staff
    // text is refused even then. The test deletes these elements itself, since they are never
    // dropped.
    ed.dropElement = new Symbol(score.get());
    EXPECT_FALSE(t->acceptDrop(ed));
    startEditing(t);
    ASSERT_NE(cur(), nullptr);
    EXPECT_TRUE(t->acceptDrop(ed));
    delete ed.dropElement;
    ed.dropElement = new StaffText(score.get());
    EXPECT_FALSE(t->acceptDrop(ed));
    delete ed.dropElement;
    ed.dropElement = nullptr;
}

TEST_F(TextEditingMouse, pressDragAndMultipleClicks)
{
    startEditing(addText("ab cd"));
    // The points below are calculated from column positions, so the text has to be laid out first.
    text->layout();
    ed.startMove = at(1);
    ASSERT_TRUE(text->mousePress(ed));
    EXPECT_EQ(cur()->column(), 1);
    // The press put the anchor at column 1, so dragging to column 4 of "ab cd" selects "b c".
    ed.pos = at(4);
    text->dragTo(ed);
    EXPECT_EQ(cur()->selectedText(), "b c");

    // a press with Shift keeps the anchor
    ed.modifiers = Qt::ShiftModifier;
    // The offset is negative because column 5 is the end of the text, and the point has to stay
    // inside it. With the anchor still at 1 the selection grows to "b cd".
    ed.startMove = at(5, -0.5);
    ASSERT_TRUE(text->mousePress(ed));
    EXPECT_EQ(cur()->selectedText(), "b cd");
    ed.modifiers = Qt::NoModifier;

    ed.startMove = text->canvasPos() + QPointF(-1.0e4, 0.0);
    EXPECT_FALSE(text->mousePress(ed));

    // Column 4 lies between "c" and "d", so the double click has to find the word on both sides of
    // the cursor.
    cur()->setColumn(4);
    cur()->clearSelection();
    text->multiClickSelect(ed, MultiClick::Double);
    EXPECT_EQ(cur()->selectedText(), "cd");
    text->multiClickSelect(ed, MultiClick::Triple);
    EXPECT_EQ(cur()->selectedText(), "ab cd");
}

TEST_F(TextEditingMouse, middleButtonPastesAtThePressedPosition)
{
    startEditing(addText("ab"));
    text->layout();
    QGuiApplication::clipboard()->setText("X");
    ed.startMove = at(1);
    ed.buttons = Qt::MiddleButton;
    // The press first moves the cursor to column 1 and then pastes there, so "X" lands between the
    // two letters and not at the start, where the edit began.
    ASSERT_TRUE(text->mousePress(ed));
    EXPECT_EQ(text->plainText(), "aXb");
}

TEST_F(TextEditingMouse, copyAndCut)
{
    startEditing(addText("a&lt;b c"));
    // Columns count decoded characters: the text is "a<b c", so 0 to 3 covers "a<b". The clipboard
    // receives it as markup, with the bracket escaped.
    cur()->setColumn(3);
    cur()->setSelectColumn(0);
    text->editCopy(ed);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a&lt;b");
    EXPECT_EQ(text->plainText(), "a<b c");

    cur()->setColumn(5);
    cur()->setSelectColumn(3);
    text->editCut(ed);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), " c");
    EXPECT_EQ(text->plainText(), "a<b");
}

TEST_F(TextEditingMouse, droppedSymbolsBecomeText)
{
    startEditing(addText("a"));
    key(Qt::Key_End);
    Symbol* s = new Symbol(score.get());
    s->setSym(SymId::accidentalSharp);
    ed.dropElement = s;
    // A null result means that the drop made no new element: the symbol became characters at the
    // cursor.
    EXPECT_EQ(text->drop(ed), nullptr);
    FSymbol* fs = new FSymbol(score.get());
    fs->setCode(0x1D11E);
    ed.dropElement = fs;
    EXPECT_EQ(text->drop(ed), nullptr);
    ed.dropElement = nullptr;
    EXPECT_EQ(text->plainText(), "a" + symbolText(SymId::accidentalSharp) + QString::fromUcs4(U"\U0001D11E"));
    // The letter, the music symbol and the font symbol form three runs, because only the middle
    // one is set in the music text family.
    ASSERT_EQ(text->textBlock(0).fragments().size(), 3);
    EXPECT_EQ(text->textBlock(0).fragments()[1].format.fontFamily(), "ScoreText");
    EXPECT_NE(text->textBlock(0).fragments()[2].format.fontFamily(), "ScoreText");
}

TEST_F(TextEditingMouse, editModeDrawsTheSelection)
{
    startEditing(addText("abcdef"));
    text->layout();
    const QRectF box = text->canvasBoundingRect();
    QImage image(int(box.width()) + 40, int(box.height()) + 40, QImage::Format_ARGB32);
    // The shift places the text's box 20 pixels inside the image, which is 40 pixels larger than
    // the box in each direction.
    const QPointF origin = -box.topLeft() + QPointF(20.0, 20.0);
    auto draw = [&]() {
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(origin);
        text->drawEditMode(&p, ed);
    };
    // the highlighted pixels between two columns, over the line
    auto highlighted = [&](int c1, int c2) {
        const TextBlock& b = text->textBlock(0);
        const QRectF r = b.boundingRect(c1, c2, text).translated(text->canvasPos() + origin + QPointF(0.0, b.y()));
        int n = 0;
        // The outermost pixels are skipped, so that a highlight blending over the edge does not
        // count for the neighbouring columns.
        for (int x = int(r.left()) + 1; x < int(r.right()); ++x) {
            for (int y = int(r.top()) + 1; y < int(r.bottom()); ++y) {
                const QColor c = image.pixelColor(x, y);
                // White background and black letters have equal red and blue and do not count;
                // only a clearly bluish pixel does.
                n += c.blue() > c.red() + 40 ? 1 : 0;
            }
        }
        return n;
    };
    cur()->setColumn(6);
    cur()->setSelectColumn(3);
    draw();
    EXPECT_GT(highlighted(3, 6), 0);
    EXPECT_EQ(highlighted(0, 3), 0);

    cur()->clearSelection();
    // Drawing fills the image with white first, so no highlight from the earlier pass can remain
    // and be counted.
    draw();
    EXPECT_EQ(highlighted(3, 6), 0);
}

}  // namespace tst_textedit
