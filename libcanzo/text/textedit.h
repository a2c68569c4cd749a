#ifndef CV_TEXTEDIT_H
#define CV_TEXTEDIT_H

#include <QList>
#include <QString>

#include "edit/elementeditdata.h"
#include "textbase.h"

namespace Cv {

class UndoCommand;

// The edit record of a text element in edit mode, kept in the gesture's
// EditData from startEdit to endEdit: the text and the place in the undo
// history where the edit began, and the edit cursor.
class TextEditData : public ElementEditData
{
public:
    explicit TextEditData(TextBase* t = nullptr);
    ~TextEditData() override;
    TextEditData(const TextEditData&) = delete;
    TextEditData& operator=(const TextEditData&) = delete;

    EditDataType type() override { return EditDataType::TextEditData; }

    // Takes the commands that added and removed a text that was created
    // and emptied again in one edit; their elements go with the record.
    void dropOnRelease(const QList<UndoCommand*>& commands);

    QString xmlTextAtStart;
    int undoIndexAtStart = 0;
    TextCursor cursor;
    // Set when a text made just before the edit was removed again: the
    // text and its linked copies are deleted with this record.
    bool deleteOnRelease = false;

private:
    QList<UndoCommand*> _dropped;
};

}  // namespace Cv

#endif
