#ifndef CV_TEXTCOMMANDS_H
#define CV_TEXTCOMMANDS_H

#include <QString>

#include "text/textbase.h"
#include "undo/undo.h"

namespace Cv {

// A keystroke-sized change of a text in edit mode. It keeps a copy of the
// edit cursor taken when it was made, so that it redoes and undoes its
// change at the same place however the edit cursor moved since.
class TextEditUndoCommand : public UndoCommand
{
public:
    explicit TextEditUndoCommand(const TextCursor& tc) : _cursor(tc) {}

    const TextCursor& cursor() const { return _cursor; }
    bool isFiltered(Filter f, const Element* e) const override;

protected:
    TextCursor _cursor;
};

// Inserting or removing a string at the stored cursor.
class ChangeText : public TextEditUndoCommand
{
public:
    ChangeText(const TextCursor& tc, const QString& t) : TextEditUndoCommand(tc), _text(t) {}

    const QString& text() const { return _text; }

protected:
    // Both leave the edit cursor of ed (when given) where the user expects it.
    void insertText(EditData* ed);
    void removeText(EditData* ed);

private:
    QString _text;
};

class InsertText : public ChangeText
{
public:
    using ChangeText::ChangeText;
    void redo(EditData* ed) override { insertText(ed); }
    void undo(EditData* ed) override { removeText(ed); }
    const char* name() const override { return "InsertText"; }
};

class RemoveText : public ChangeText
{
public:
    using ChangeText::ChangeText;
    void redo(EditData* ed) override { removeText(ed); }
    void undo(EditData* ed) override { insertText(ed); }
    const char* name() const override { return "RemoveText"; }
};

// Splitting a line at the stored cursor and joining it again. The stored
// cursor moves with each step: a split leaves it at the start of the new
// line, from where the join goes back to the split point.
class SplitJoinText : public TextEditUndoCommand
{
public:
    using TextEditUndoCommand::TextEditUndoCommand;

protected:
    void split(EditData* ed);
    void join(EditData* ed);
};

class SplitText : public SplitJoinText
{
public:
    using SplitJoinText::SplitJoinText;
    void redo(EditData* ed) override { split(ed); }
    void undo(EditData* ed) override { join(ed); }
    const char* name() const override { return "SplitText"; }
};

class JoinText : public SplitJoinText
{
public:
    using SplitJoinText::SplitJoinText;
    void redo(EditData* ed) override { join(ed); }
    void undo(EditData* ed) override { split(ed); }
    const char* name() const override { return "JoinText"; }
};

}  // namespace Cv

#endif
