// Edit mode of the text elements: key handling, input methods, hexadecimal
// input, symbols, the clipboard and the mouse. Every change of the text while
// it is edited is one undo command; the end of the edit folds them into one
// change of the text property.

#include "textedit.h"

#include <vector>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>

#include "core/cantoviaview.h"
#include "symbols/fsymbol.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "symbols/sym.h"
#include "symbols/symbol.h"
#include "undo/textcommands.h"
#include "undo/undo.h"
#include "undo/undocommands.h"

namespace Cv {

// ---------------------------------------------------------------------------
// TextEditData
// ---------------------------------------------------------------------------

TextEditData::TextEditData(TextBase* t)
    : cursor(t)
{
    e = t;
}

// Runs when the edit data is released. If removals were dropped, the linked copies that are still
// selected are first taken out of their score's selection, because the deletes below destroy the
// removed texts and the selection would keep pointers to them.
TextEditData::~TextEditData()
{
    if (deleteOnRelease && e) {
        for (ScoreElement* se : e->linkList()) {
            Element* le = static_cast<Element*>(se);
            if (le->selected()) {
                le->score()->deselect(le);
            }
        }
    }
    // the dropped removals own the removed texts
    for (int i = _dropped.size() - 1; i >= 0; --i) {
        // Deleted last to first, the reverse of the order in which they were appended.
        delete _dropped[i];
    }
}

// Takes over the commands: from here on the destructor deletes them, so the caller must neither
// delete them nor put them back into a step.
void TextEditData::dropOnRelease(const QList<UndoCommand*>& commands)
{
    _dropped.append(commands);
    deleteOnRelease = true;
}

// ---------------------------------------------------------------------------
// helpers
// ---------------------------------------------------------------------------

namespace {

// The character at the cursor as stored (a surrogate pair whole).
QString editCharacterAtCursor(const TextCursor& c)
{
    // Column and length count characters, not UTF-16 units, and unEscape turns the stored form of
    // a character back into the plain one that the remove commands expect.
    return TextBase::unEscape(c.curLine().text(c.column(), 1));
}

// Whether a code typed in hexadecimal is a character a text can hold.
bool isTypeableCode(uint code)
{
    // Zero, codes above the Unicode limit and the surrogate range are refused: 266f passes, d800
    // does not, since a lone surrogate is half a character.
    return code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
}

}  // namespace

// Gives null when the application object is missing or is not a GUI one, as in a console run,
// because QGuiApplication::clipboard() needs a GUI application. Callers have to test the result.
QClipboard* editClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

TextEditData* TextBase::textEditData(const EditData& ed) const
{
    ElementEditData* d = ed.getData(this);
    // The type is tested before the static cast, so element data of another kind gives null just
    // as missing data does.
    return d && d->type() == EditDataType::TextEditData ? static_cast<TextEditData*>(d) : nullptr;
}

// Null means that this text is not being edited through ed. The pointer leads into the
// TextEditData, so it must not be kept beyond the life of that object.
TextCursor* TextBase::cursor(const EditData& ed) const
{
    TextEditData* ted = textEditData(ed);
    return ted ? &ted->cursor : nullptr;
}

// Makes the last done step current again so that further commands join it instead of forming a
// step of their own. With an empty history there is nothing to reopen and a new step starts.
// Either way the caller must close it with endCmd().
void TextBase::reopenLastStep() const
{
    UndoStack* us = score()->undoStack();
    if (us->doneCount() > 0) {
        us->reopen();
    } else {
        score()->startCmd();
    }
}

// ---------------------------------------------------------------------------
// direct insertion
// ---------------------------------------------------------------------------

void TextBase::editInsertText(TextCursor* cursor, const QString& s)
{
    // Changes the layout directly and records no undo command, which is why inputTransition() uses
    // it for uncommitted text. Since the blocks are now ahead of the stored markup, the markup is
    // flagged as outdated.
    _markupOutdated = true;
    if (cursor->row() >= rows()) {
        // A text without blocks has no current line to insert into, so one is created first.
        _layout.append(TextBlock());
    }
    cursor->curLine().insert(cursor, s);
    // Advances by columns rather than by s.size(): a character outside the basic plane has two
    // UTF-16 units but is one step of the cursor.
    cursor->setColumn(cursor->column() + TextFragment(s).columns());
    cursor->clearSelection();
    triggerLayout();
}

// ---------------------------------------------------------------------------
// start and end
// ---------------------------------------------------------------------------

void TextBase::startEdit(EditData& ed)
{
    // Remembers the markup and the undo position before the first keystroke. endEdit() compares
    // against both to learn whether anything was typed, which steps to fold and which text to
    // restore.
    TextEditData* ted = new TextEditData(this);
    ted->cursor.clearSelection();
    ted->xmlTextAtStart = xmlText();
    ted->undoIndexAtStart = score()->undoStack()->doneCount();
    if (_blocksOutdated) {
        // The blocks must be up to date before the cursor is placed, because set() looks up a
        // position in them.
        layout();
    }
    if (!ted->cursor.set(ed.startMove)) {
        // Reached when the start position does not hit the text, for instance when the edit was
        // not begun by a click on it.
        ted->cursor.init();
    }
    const double sp = spatium();
    score()->addRefresh(canvasBoundingRect().adjusted(-sp, -sp, sp, sp));
    // Until this call cursor(ed) and textEditData(ed) give null for this text.
    ed.addData(ted);
}

// Folds the keystroke steps into one, then takes one of three ways: an empty text is removed, a
// changed text is recorded as a single property change, and an unchanged one is just laid out
// again. It relies on the values stored by startEdit().
void TextBase::endEdit(EditData& ed)
{
    TextEditData* ted = textEditData(ed);
    if (!ted) {
        qCritical("ASSERT FAILED! ted: %s, line %d", __FILE__, __LINE__);
        return;
    }
    UndoStack* us = score()->undoStack();
    if (!us) {
        qCritical("ASSERT FAILED! undoStack: %s, line %d", __FILE__, __LINE__);
        return;
    }
    // Both forms are read now because the text may be set back to its old state further down.
    const QString actualXmlText = xmlText();
    const QString actualPlainText = plainText();
    const int start = ted->undoIndexAtStart;
    if (us->doneCount() < start) {
        // an undo went back past the start of the edit: the keystrokes were
        // undone with the steps before them and stay to be redone
        triggerLayout();
        return;
    }

    // the keystroke steps become one, without the keystroke commands
    const bool textWasEdited = us->doneCount() != start;
    if (textWasEdited) {
        // Example: with start at 5 and three keystrokes, doneCount is 8, and steps 5 to 7 become
        // step 5. The filter then takes out the text commands of this element, while other
        // commands in the step stay.
        us->mergeCommands(start);
        us->command(start)->filterChildren(UndoCommand::Filter::OwnText, this);
    } else {
        // No typed step is in effect here, either because nothing was typed or because it was
        // undone again.
        us->remove(start);
    }

    // a text added just before the edit joins the step that added it
    bool newlyAdded = false;
    if (ted->xmlTextAtStart.isEmpty()) {
        // The candidate is the step directly before the edit. It is merged only if it really added
        // this element; an older text that happened to be empty keeps its own history.
        UndoMacro* before = us->command(start - 1);
        if (before && before->hasFilteredChildren(UndoCommand::Filter::AddsElement, this)) {
            us->mergeCommands(start - 1);
            newlyAdded = true;
        }
    }

    // Plain text decides, so markup without a character counts as empty. A text whose parent is a
    // TBOX stays even when empty.
    if (actualPlainText.isEmpty() && !(parent() && parent()->type() == ElementType::TBOX)) {
        // the keystrokes are gone from the history: undoing the removal
        // brings the text back as it was before the edit
        if (textWasEdited) {
            setXmlText(ted->xmlTextAtStart);
        }
        // The removal joins the last done step, so that one undo reverts both together.
        reopenLastStep();
        // the text and its copies only: their segments stay, so that the
        // step can be dropped as a whole below
        for (ScoreElement* se : linkList()) {
            Element* le = static_cast<Element*>(se);
            // Goes through the score of each copy, since linked copies can live in different
            // scores.
            le->score()->undo(new RemoveElement(le));
        }
        // The text is leaving the score, so ed must not go on naming it as the edited element.
        ed.element = nullptr;
        static const std::vector<UndoCommand::Filter> addAndRemove {
            UndoCommand::Filter::AddsLinkedCopy, UndoCommand::Filter::RemovesLinkedCopy,
            UndoCommand::Filter::ChangesLinkedProperty, UndoCommand::Filter::LinksElement,
        };
        // The step still open from reopenLastStep(). Its commands can be taken out only if it
        // holds nothing beyond adding and removing this text; anything else in it has to remain
        // undoable.
        UndoMacro* m = us->current();
        if (newlyAdded && !m->hasUnfilteredChildren(addAndRemove, this)) {
            // adding and removing an empty text leave no step at all
            QList<UndoCommand*> dropped;
            for (UndoCommand::Filter f : addAndRemove) {
                dropped.append(m->takeFilteredChildren(f, this));
            }
            // The taken commands own the removed texts, this one included. Deleting them here
            // would destroy the object whose method is still running, so they wait for the release
            // of the edit data.
            ted->dropOnRelease(dropped);
        }
        score()->endCmd();
        return;
    }

    if (textWasEdited) {
        // one change from the old text to the new one
        setXmlText(ted->xmlTextAtStart);
        reopenLastStep();
        // The property command needs the old text in place when it is made. If "Do" was edited to
        // "Dolce", the text is first set back to "Do" without a command, then changed to "Dolce"
        // with one, so a single undo gives "Do" again.
        undoChangeProperty(Pid::TEXT, actualXmlText);
        layout1();
        triggerLayout();
        score()->endCmd();
    } else {
        triggerLayout();
    }
    constexpr double w = 2.0;
    score()->addRefresh(canvasBoundingRect().adjusted(-w, -w, w, w));
}

// ---------------------------------------------------------------------------
// keys
// ---------------------------------------------------------------------------

void TextBase::typeText(EditData& ed, const QString& s)
{
    // Leaving early on an empty string matters: edit() ends here for cursor keys too, with s
    // cleared, and a selection just extended with Shift must not be deleted.
    if (s.isEmpty()) {
        return;
    }
    deleteSelectedText(ed);
    score()->undo(new InsertText(*cursor(ed), s), &ed);
}

// Handles one key. The result tells the caller whether the key was used up. Branches either act
// and return, or set s, the string that is typed at the end; clearing s means that nothing is
// typed. It opens no undo step itself.
bool TextBase::edit(EditData& ed)
{
    TextCursor* c = cursor(ed);
    if (!c) {
        return false;
    }
    const int key = ed.key;
    const Qt::KeyboardModifiers mods = ed.modifiers;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    // Shift keeps the anchor, so the same cursor moves either extend the selection or drop it.
    const QTextCursor::MoveMode mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;

    if (key == Qt::Key_Shift) {
        return false;
    }
    QString s = ed.s;

    // a digit of a hexadecimal code: keypad digits and the letters A to F
    if (_hexState >= 0) {
        // Tested before the other keys because Ctrl+Shift with A, B or F would otherwise select
        // the text, type a flat or insert a forte. _hexState is -1 when off, 0 after the "u", and
        // then the number of digits typed.
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const bool digit = mods == (ctrlShift | Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9;
        const bool letter = mods == ctrlShift && key >= Qt::Key_A && key <= Qt::Key_F;
        if (digit || letter) {
            ++_hexState;
            // Qt's key codes for 0 to 9 and A to F equal the character codes, so the key converts
            // directly.
            typeText(ed, QString(QChar(key)));
            return true;
        }
    }

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        deleteSelectedText(ed);
        score()->undo(new SplitText(*c), &ed);
        return true;

    case Qt::Key_Backspace:
        if (ctrl) {
            // the word before the cursor
            c->movePosition(QTextCursor::WordLeft, QTextCursor::KeepAnchor);
            deleteSelectedText(ed);
            return true;
        }
        if (deleteSelectedText(ed)) {
            return true;
        }
        if (c->column() == 0 && c->row() != 0) {
            // At the start of a later row the line break before it is what gets deleted, joining
            // the row to the one above.
            score()->undo(new JoinText(*c), &ed);
            return true;
        }
        // The cursor moves first because RemoveText takes the character at the cursor: in "abc"
        // with the cursor at 3 it goes to 2 and "c" is removed. At the very start there is nowhere
        // to go and the key is reported as unused.
        if (!c->movePosition(QTextCursor::Left)) {
            return false;
        }
        score()->undo(new RemoveText(*c, editCharacterAtCursor(*c)), &ed);
        return true;

    case Qt::Key_Delete:
        if (deleteSelectedText(ed)) {
            return true;
        }
        // At the end of a row the break after it is deleted by going to the start of the next row
        // and joining backwards, as Backspace does. On the last row the move down changes nothing,
        // so no command is made, yet the key counts as used.
        if (c->column() == c->columns()) {
            const int row = c->row();
            c->movePosition(QTextCursor::Down);
            if (c->row() != row) {
                c->movePosition(QTextCursor::StartOfLine);
                score()->undo(new JoinText(*c), &ed);
            }
            return true;
        }
        score()->undo(new RemoveText(*c, editCharacterAtCursor(*c)), &ed);
        return true;

    case Qt::Key_Left:
        // Lyrics report the key as unused when the cursor cannot move any further; other texts
        // swallow it.
        if (!c->movePosition(ctrl ? QTextCursor::WordLeft : QTextCursor::Left, mode)
            && type() == ElementType::LYRICS) {
            return false;
        }
        s.clear();
        break;

    case Qt::Key_Right:
        if (!c->movePosition(ctrl ? QTextCursor::NextWord : QTextCursor::Right, mode)
            && type() == ElementType::LYRICS) {
            return false;
        }
        s.clear();
        break;

    case Qt::Key_Up:
        c->movePosition(QTextCursor::Up, mode);
        s.clear();
        break;

    case Qt::Key_Down:
        c->movePosition(QTextCursor::Down, mode);
        s.clear();
        break;

    case Qt::Key_Home:
        c->movePosition(ctrl ? QTextCursor::Start : QTextCursor::StartOfLine, mode);
        s.clear();
        break;

    case Qt::Key_End:
        c->movePosition(ctrl ? QTextCursor::End : QTextCursor::EndOfLine, mode);
        s.clear();
        break;

    case Qt::Key_A:
        if (ctrl) {
            // The first move drops any old selection and sets the anchor at the start, the second
            // stretches the selection to the end.
            c->movePosition(QTextCursor::Start);
            c->movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            s.clear();
        }
        break;

    case Qt::Key_Z:
        if (mods == Qt::ControlModifier) {
            // Plain Ctrl+Z is swallowed here without typing a "z".
            return true;
        }
        if (ctrl && shift) {
            insertSym(ed, SymId::dynamicZ);
            return true;
        }
        break;

    case Qt::Key_Tab:
        s = QStringLiteral(" ");
        ed.modifiers = Qt::NoModifier;
        break;

    case Qt::Key_Space:
        if (!ctrl && type() == ElementType::FINGERING && ed.view) {
            // Space in a fingering moves on to another text instead of typing. The current step is
            // closed before the view takes over, and Shift is passed on to textTab().
            score()->endCmd();
            ed.view->textTab(shift);
            return true;
        }
        // With Ctrl it is a no-break space. If Shift is held as well, the block after the switch
        // inserts the space symbol instead; ctrl and shift still hold there because they were read
        // before ed.modifiers is cleared.
        s = ctrl ? QString(QChar(0xa0)) : QStringLiteral(" ");
        ed.modifiers = Qt::NoModifier;
        break;

    case Qt::Key_Minus:
        if (mods == Qt::NoModifier) {
            s = QStringLiteral("-");
        } else if (ctrl && alt) {
            insertSym(ed, SymId::lyricsElision);
            return true;
        }
        break;

    case Qt::Key_Underscore:
        if (mods == Qt::NoModifier) {
            s = QStringLiteral("_");
        }
        break;

    default:
        break;
    }

    if (ctrl && shift) {
        // dynamics letters as symbols
        static const struct {
            int key;
            SymId sym;
        } dynamicKeys[] = {
            { Qt::Key_F, SymId::dynamicForte }, { Qt::Key_M, SymId::dynamicMezzo },
            { Qt::Key_N, SymId::dynamicNiente }, { Qt::Key_P, SymId::dynamicPiano },
            { Qt::Key_R, SymId::dynamicRinforzando }, { Qt::Key_S, SymId::dynamicSforzando },
        };
        for (const auto& d : dynamicKeys) {
            if (key == d.key) {
                insertSym(ed, d.sym);
                return true;
            }
        }
        switch (key) {
        case Qt::Key_Space:
            insertSym(ed, SymId::space);
            return true;
        case Qt::Key_NumberSign:
        case Qt::Key_Apostrophe:
        case Qt::Key_3:
        case Qt::Key_AsciiTilde:
        case Qt::Key_periodcentered:
            // The three codes are the Unicode sharp (266f), flat (266d) and, below, natural (266e)
            // signs, typed as ordinary characters rather than through insertSym(). Several keys
            // lead to the sharp.
            s = QString(QChar(0x266f));
            break;
        case Qt::Key_B:
            s = QString(QChar(0x266d));
            break;
        case Qt::Key_H:
            s = QString(QChar(0x266e));
            break;
        case Qt::Key_U:
            if (_hexState == -1) {
                // Starts hexadecimal input. The "u" is really typed into the text and later serves
                // as the first character that endHexState() replaces.
                _hexState = 0;
                s = QStringLiteral("u");
            }
            break;
        default:
            break;
        }
    }
    typeText(ed, s);
    return true;
}

// Returns false without a change when nothing is selected, which lets Backspace and Delete go on
// to a single character.
bool TextBase::deleteSelectedText(EditData& ed)
{
    TextCursor* c = cursor(ed);
    if (!c || !c->hasSelection()) {
        return false;
    }
    int r1, c1, r2, c2;
    c->selectionRange(&r1, &c1, &r2, &c2);
    // Work starts at the far end, and the selection is cleared first since the moves below are
    // plain ones. For a selection from row 0 column 3 to row 1 column 2, two characters go, then
    // the line break, then the rest of row 0 back to column 3.
    c->setRow(r2);
    c->setColumn(c2);
    c->clearSelection();
    // backwards, one character or line break per command
    while (c->row() != r1 || c->column() != c1) {
        if (c->column() == 0 && c->row() != 0) {
            score()->undo(new JoinText(*c), &ed);
        } else {
            if (!c->movePosition(QTextCursor::Left)) {
                // Guards against an endless loop if the cursor can go no further before reaching
                // the start of the range.
                break;
            }
            score()->undo(new RemoveText(*c, editCharacterAtCursor(*c)), &ed);
        }
    }
    return true;
}

// An unknown symbol inserts nothing.
void TextBase::insertSym(EditData& ed, SymId id)
{
    // The selection is deleted before the symbol is checked, so it goes even if id is noSym.
    deleteSelectedText(ed);
    TextCursor* c = cursor(ed);
    if (!c || id == SymId::noSym) {
        return;
    }
    const QString s = score()->scoreFont()->toString(id);
    // The insertion takes its format from the cursor, so the cursor is switched to the upright
    // score text font for the symbol and given its former format afterwards. Without that, the
    // next typed letters would be in the symbol font.
    const CharFormat saved = *c->format();
    c->format()->setFontFamily(QStringLiteral("ScoreText"));
    c->format()->setBold(false);
    c->format()->setItalic(false);
    score()->undo(new InsertText(*c, s), &ed);
    c->setFormat(saved);
}

void TextBase::insertText(EditData& ed, const QString& s)
{
    if (TextCursor* c = cursor(ed)) {
        // Does not touch a selection, unlike typeText(); a caller that wants to replace the
        // selected text calls deleteSelectedText() first.
        score()->undo(new InsertText(*c, s), &ed);
    }
}

void TextBase::movePosition(EditData& ed, QTextCursor::MoveOperation op)
{
    if (TextCursor* c = cursor(ed)) {
        c->movePosition(op);
        score()->addRefresh(canvasBoundingRect());
        score()->update();
    }
}

// ---------------------------------------------------------------------------
// input methods and hexadecimal input
// ---------------------------------------------------------------------------

void TextBase::inputTransition(EditData& ed, QInputMethodEvent* ie)
{
    // Each event replaces the uncommitted text of the one before. That text was put into the
    // layout without undo commands, so it is also taken out directly, before anything new goes in.
    TextCursor* c = cursor(ed);
    if (!c) {
        return;
    }
    // the uncommitted text shown so far goes
    const int shown = TextFragment(_preEdit).columns();
    // Steps back one column at a time: for an uncommitted "ni" it moves left and removes twice.
    for (int i = 0; i < shown; ++i) {
        if (c->movePosition(QTextCursor::Left)) {
            c->curLine().remove(c->column(), c);
            triggerLayout();
            _markupOutdated = true;
        }
    }

    if (!ie->commitString().isEmpty()) {
        // The mark is cleared first, or the committed text would be inserted with the format of
        // uncommitted text. The commit is an undo step of its own.
        c->format()->setPreedit(false);
        score()->startCmd();
        insertText(ed, ie->commitString());
        score()->endCmd();
        _preEdit.clear();
    } else {
        _preEdit = ie->preeditString();
        if (!_preEdit.isEmpty()) {
            // the format of the text around, marked as uncommitted
            c->updateCursorFormat();
            c->format()->setPreedit(true);
            editInsertText(c, _preEdit);
            _markupOutdated = true;
            layout1();
            score()->update();
        }
    }
    ie->accept();
}

void TextBase::endHexState(EditData& ed)
{
    if (_hexState < 0) {
        return;
    }
    TextCursor* c = cursor(ed);
    // Counts the digits plus the leading "u". After the "u" and the digits 2, 6, 6, F the state is
    // 4 and n is 5.
    const int n = _hexState + 1;
    // Reset ahead of the early returns, so hexadecimal input is over whatever happens to the typed
    // code.
    _hexState = -1;
    if (n == 1 || !c || c->column() < n) {
        // no digit: the "u" stays
        return;
    }
    // A separate cursor marks the start of the typed code, while the position of the edit cursor
    // is needed to find it.
    TextCursor at = *c;
    at.setColumn(c->column() - n);
    at.clearSelection();
    // Gives "u266F" in the example; without its first character it reads as 0x266f, the sharp
    // sign. If the characters are not hexadecimal or the code is not a valid character, they stay
    // as typed.
    const QString typed = unEscape(c->curLine().text(at.column(), n));
    bool ok = false;
    const uint code = typed.mid(1).toUInt(&ok, 16);
    if (!ok || !isTypeableCode(code)) {
        return;
    }
    // recorded, so that undo while editing gives the typed code back
    const bool ownCommand = !score()->undoStack()->active();
    if (ownCommand) {
        score()->startCmd();
    }
    score()->undo(new RemoveText(at, typed), &ed);
    score()->undo(new InsertText(at, QString::fromUcs4(&code, 1)), &ed);
    if (ownCommand) {
        score()->endCmd();
    }
}

// ---------------------------------------------------------------------------
// clipboard, drops and the mouse
// ---------------------------------------------------------------------------

void TextBase::paste(EditData& ed)
{
    QClipboard* cb = editClipboard();
    // Without a clipboard the text is empty and the loop below has nothing to do.
    const QString txt = cb ? cb->text(QClipboard::Clipboard) : QString();

    auto put = [this, &ed](const QString& s) {
        if (!s.isEmpty()) {
            insertText(ed, s);
        }
    };

    // The whole paste is one step. The loop reads a small markup: tags other than sym are dropped
    // while their content stays, so "<b>x</b>" gives "x", and "<sym>dynamicForte</sym>" gives that
    // symbol.
    score()->startCmd();
    enum class State : char { TEXT, TAG, ENTITY };
    State state = State::TEXT;
    QString token;
    QString symbolName;
    bool inSymbol = false;
    for (int i = 0; i < txt.size(); ++i) {
        const QChar ch = txt.at(i);
        if (state == State::TEXT) {
            if (ch == QLatin1Char('<')) {
                token.clear();
                state = State::TAG;
            } else if (ch == QLatin1Char('&')) {
                token.clear();
                state = State::ENTITY;
            } else if (inSymbol) {
                // Between the sym tags the characters are a name and not text; they are collected
                // until the closing tag looks the symbol up.
                symbolName += ch;
            } else {
                QString s(ch);
                if (ch.isHighSurrogate() && i + 1 < txt.size() && txt.at(i + 1).isLowSurrogate()) {
                    // Takes the second half along and skips it in the loop, so that the pair is
                    // inserted as one character.
                    s += txt.at(++i);
                } else if (ch.isSurrogate()) {
                    // half a character is dropped
                    continue;
                }
                // Has an effect for the first pasted character only; after that no selection is
                // left.
                deleteSelectedText(ed);
                put(s);
            }
        } else if (state == State::TAG) {
            if (ch == QLatin1Char('>')) {
                state = State::TEXT;
                if (token == QLatin1String("sym")) {
                    symbolName.clear();
                    inSymbol = true;
                } else if (token == QLatin1String("/sym")) {
                    inSymbol = false;
                    insertSym(ed, Sym::name2id(symbolName));
                }
            } else {
                token += ch;
            }
        } else {
            if (ch == QLatin1Char(';')) {
                state = State::TEXT;
                if (token == QLatin1String("lt")) {
                    put(QStringLiteral("<"));
                } else if (token == QLatin1String("gt")) {
                    put(QStringLiteral(">"));
                } else if (token == QLatin1String("amp")) {
                    put(QStringLiteral("&"));
                } else if (token == QLatin1String("quot")) {
                    put(QStringLiteral("\""));
                } else {
                    // Any other entity name is tried as a symbol name, and an unknown one inserts
                    // nothing.
                    insertSym(ed, Sym::name2id(token));
                }
            } else if (ch.isLetter()) {
                token += ch;
            } else {
                // A character that is not a letter shows that the "&" was no entity, so what was
                // held back is typed as it stands: "R&D 5" keeps its "&D ".
                state = State::TEXT;
                put(QStringLiteral("&"));
                put(token);
                put(QString(ch));
            }
        }
    }
    // The text ended within a possible entity, as in "AT&T"; the part held back is still inserted.
    if (state == State::ENTITY) {
        put(QStringLiteral("&"));
        put(token);
    }
    score()->endCmd();
}

// Takes ownership of the dropped element and deletes it whatever its type. What is needed from it
// is read before the delete. The result is null because no element is added to the score, just
// characters to the text.
Element* TextBase::drop(EditData& ed)
{
    Element* e = ed.dropElement;
    if (!e) {
        return nullptr;
    }
    if (e->type() == ElementType::SYMBOL) {
        const SymId id = static_cast<Symbol*>(e)->sym();
        delete e;
        insertSym(ed, id);
    } else if (e->type() == ElementType::FSYMBOL) {
        const uint code = uint(static_cast<FSymbol*>(e)->code());
        delete e;
        deleteSelectedText(ed);
        insertText(ed, QString::fromUcs4(&code, 1));
    } else {
        delete e;
    }
    return nullptr;
}

bool TextBase::acceptDrop(EditData& ed) const
{
    // Drops are taken only while this text is being edited, and only for the two types that drop()
    // turns into characters.
    if (!textEditData(ed) || !ed.dropElement) {
        return false;
    }
    const ElementType t = ed.dropElement->type();
    return t == ElementType::SYMBOL || t == ElementType::FSYMBOL;
}

bool TextBase::mousePress(EditData& ed)
{
    TextCursor* c = cursor(ed);
    if (!c) {
        return false;
    }
    const bool shift = ed.modifiers & Qt::ShiftModifier;
    // A click that does not hit the text is left to the caller. Shift extends the selection to the
    // clicked place.
    if (!c->set(ed.startMove, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor)) {
        return false;
    }
    if (ed.buttons & Qt::MiddleButton) {
        // Comes after the cursor was placed, so the clipboard goes in at the click.
        paste(ed);
    }
    score()->setUpdateAll();
    return true;
}

void TextBase::dragTo(EditData& ed)
{
    if (TextCursor* c = cursor(ed)) {
        // The anchor stays where mousePress() put it, so the selection follows the mouse.
        c->set(ed.pos, QTextCursor::KeepAnchor);
        score()->setUpdateAll();
        score()->update();
    }
}

void TextBase::multiClickSelect(EditData& ed, MultiClick clicks)
{
    TextCursor* c = cursor(ed);
    if (!c) {
        return;
    }
    if (clicks == MultiClick::Double) {
        c->doubleClickSelect();
    } else {
        selectAll(c);
    }
}

void TextBase::editCopy(EditData& ed)
{
    TextCursor* c = cursor(ed);
    QClipboard* cb = editClipboard();
    if (!c || !cb) {
        return;
    }
    const QString s = c->selectedText();
    // With nothing selected the clipboard keeps its former content.
    if (!s.isEmpty()) {
        cb->setText(s, QClipboard::Clipboard);
    }
}

void TextBase::editCut(EditData& ed)
{
    // Without a clipboard nothing is cut, as the deleted text could not be pasted back.
    if (!cursor(ed) || !editClipboard()) {
        return;
    }
    editCopy(ed);
    // Deletion reuses the Delete key path of edit(), so cut text is undone like deleted text.
    // ed.key and ed.s keep these values afterwards.
    ed.key = Qt::Key_Delete;
    ed.s = QString();
    edit(ed);
}

// ---------------------------------------------------------------------------
// drawing
// ---------------------------------------------------------------------------

void TextBase::drawEditMode(QPainter* p, EditData& ed)
{
    const QPointF pos(canvasPos());
    // Blocks and cursor are drawn relative to the text's own position. The shift has to be undone
    // on each way out, because the painter belongs to the caller.
    p->translate(pos);
    TextEditData* ted = textEditData(ed);
    if (!ted) {
        p->translate(-pos);
        return;
    }
    const TextCursor& c = ted->cursor;
    if (c.hasSelection()) {
        p->setBrush(Qt::NoBrush);
        p->setPen(textColor());
        int r1, c1, r2, c2;
        c.selectionRange(&r1, &c1, &r2, &c2);
        for (int row = 0; row < rows(); ++row) {
            const TextBlock& t = _layout.at(row);
            t.draw(p, this);
            // Rows outside the selection get their text but no highlight.
            if (row < r1 || row > r2) {
                continue;
            }
            QRectF br;
            // A selection from row 0 column 3 to row 2 column 2 marks row 0 from column 3 to its
            // end, row 1 whole and row 2 up to column 2.
            if (row == r1 && r1 == r2) {
                br = t.boundingRect(c1, c2, this);
            } else if (row == r1) {
                br = t.boundingRect(c1, t.columns(), this);
            } else if (row == r2) {
                br = t.boundingRect(0, c2, this);
            } else {
                br = t.boundingRect();
            }
            // The rectangle is relative to its block, so the block's vertical offset is added.
            drawSelection(p, br.translated(0.0, t.y()));
        }
    }
    QPen pen(curColor());
    pen.setJoinStyle(Qt::MiterJoin);
    p->setBrush(curColor());
    p->setPen(pen);
    // The cursor bar is drawn only while nothing is selected.
    if (!c.hasSelection()) {
        p->drawRect(c.cursorRect());
    }
    // Shifted back before the frame, since canvasBoundingRect() is already in canvas coordinates
    // and would otherwise be offset twice.
    p->translate(-pos);

    // Dividing by the horizontal scale keeps the frame equally thick at any zoom: at scale 2 the
    // pen is 2 units wide, which is 4 on the device.
    QPen frame(QBrush(Qt::lightGray), 4.0 / p->worldTransform().m11());
    frame.setJoinStyle(Qt::BevelJoin);
    p->setPen(frame);
    p->setBrush(Qt::NoBrush);
    const double sp = spatium();
    p->drawRect(canvasBoundingRect().adjusted(-sp, -sp, sp, sp));
}

}  // namespace Cv
