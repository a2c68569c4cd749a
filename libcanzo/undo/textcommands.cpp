/*
 * Applies small text edits and their reverses at a cursor stored in the command. Inserting and
 * removing work on a copy of that cursor, so it stays put for the next run; splitting and joining
 * move it, because each starts from where the other ended. The resulting position is then copied
 * to the live edit cursor when there is one.
 */
#include "undo/textcommands.h"

#include "edit/editdata.h"

namespace Cv {

namespace {

// Puts the edit cursor of ed, if the text is being edited there, at c.
void setEditCursor(EditData* ed, const TextCursor& c)
{
    // Without edit data, as when unwind undoes a command, only the text changes.
    if (!ed) {
        return;
    }
    if (TextCursor* ec = c.text()->cursor(*ed)) {
        *ec = c;
    }
}

}  // namespace

bool TextEditUndoCommand::isFiltered(Filter f, const Element* e) const
{
    return f == Filter::OwnText && _cursor.text() == e;
}

void ChangeText::insertText(EditData* ed)
{
    TextCursor tc = _cursor;
    tc.text()->editInsertText(&tc, _text);
    setEditCursor(ed, tc);
}

void ChangeText::removeText(EditData* ed)
{
    TextCursor tc = _cursor;
    TextBase* t = tc.text();
    // Counted in columns, the unit in which the loop removes.
    const int n = TextFragment(_text).columns();
    for (int i = 0; i < n; ++i) {
        tc.curLine().remove(tc.column(), &tc);
    }
    t->triggerLayout();
    setEditCursor(ed, tc);
    t->setMarkupOutdated(true);
}

void SplitJoinText::split(EditData* ed)
{
    TextBase* t = _cursor.text();
    const int line = _cursor.row();
    // Read before the upper line's flag is set: splitting a last line (false) gives true above and
    // false below.
    const bool eol = t->textBlock(line).eol();
    t->setMarkupOutdated(true);
    t->triggerLayout();

    // an empty new line takes the typing format of the edit cursor, or,
    // without one, of the cursor the command keeps
    TextCursor* ec = ed ? t->cursor(*ed) : nullptr;
    TextBlock rest;
    rest.fragments() = t->textBlock(line).split(_cursor.column(), ec ? ec : &_cursor);
    t->blocks().insert(line + 1, rest);

    t->textBlock(line).setEol(true);
    _cursor.setRow(line + 1);
    t->textBlock(line + 1).setEol(eol);
    _cursor.setColumn(0);
    _cursor.clearSelection();
    setEditCursor(ed, _cursor);
    t->setMarkupOutdated(true);
}

void SplitJoinText::join(EditData* ed)
{
    TextBase* t = _cursor.text();
    const int line = _cursor.row();
    t->setMarkupOutdated(true);
    t->triggerLayout();

    // The upper line's length before the append is the split point, say 5 for a line of five
    // columns.
    const int col = t->textBlock(line - 1).columns();
    const bool eol = t->textBlock(line).eol();
    const QList<TextFragment> fragments = t->textBlock(line).fragmentsWithoutEmpty();
    if (!fragments.isEmpty()) {
        TextBlock& upper = t->textBlock(line - 1);
        upper.removeEmptyFragment();
        upper.fragments().append(fragments);
    }
    t->blocks().removeAt(line);

    _cursor.setRow(line - 1);
    t->textBlock(line - 1).setEol(eol);
    _cursor.setColumn(col);
    _cursor.clearSelection();
    setEditCursor(ed, _cursor);
    t->setMarkupOutdated(true);
}

}  // namespace Cv
