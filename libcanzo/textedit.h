#ifndef CV_TEXTEDIT_H
#define CV_TEXTEDIT_H

#include "elementeditdata.h"

namespace Cv {

// The edit record of a text element in edit mode. So far what the undo
// stack reads: where in the history the edit began.
class TextEditData : public ElementEditData
{
public:
    EditDataType type() override { return EditDataType::TextEditData; }

    int undoIndexAtStart = 0;
};

}  // namespace Cv

#endif
