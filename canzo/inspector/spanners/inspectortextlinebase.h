#ifndef CV_INSPECTORTEXTLINEBASE_H
#define CV_INSPECTORTEXTLINEBASE_H

#include <array>

#include "inspector/inspectorelementbase.h"
#include "inspectorlineform.h"
#include "inspectortextlinebaseform.h"

class QComboBox;

namespace Cv {

class TextLineBase;

// The base of the panels of lines built on the text line: below the element
// section the line's look and its hooks and texts. The dash rows show only
// for a custom dashed line, a hook's height only when the hook exists and a
// text group only while its text is not empty; unticking a group empties
// that text of the first selected line in one undo step. A derived panel
// adds its own section and calls mapSignals once.
class InspectorTextLineBase : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTextLineBase(QWidget* parent);

    void setElement() override;

    const InspectorLineForm& lineForm() const { return l; }
    const InspectorTextLineBaseForm& textLineForm() const { return tl; }

    using InspectorElementBase::valueChanged;

public slots:
    void valueChanged(int idx) override;
    void hasBeginTextClicked(bool checked);
    void hasContinueTextClicked(bool checked);
    void hasEndTextClicked(bool checked);

protected:
    void updateLineType();
    void updateBeginHookType();
    void updateEndHookType();
    // The line of the first selected segment.
    TextLineBase* line() const;

    InspectorLineForm l;
    InspectorTextLineBaseForm tl;

private:
    void groupClicked(int group, bool checked);
    // Empties a text of the first line and resets its companions, one undo step.
    void clearText(Pid text, const Pid (&companions)[6]);

    // the groups the user ticked for this line
    const TextLineBase* openedLine = nullptr;
    std::array<bool, 3> opened { { false, false, false } };
};

// Fills a hook type box: "None" (0), "90°" (1), "45°" (2), "90° centered" (3).
void populateHookType(QComboBox* cb);
// Fills a text place box: "Auto" (0), "Above" (1), "Below" (2), "Left" (3).
void populateTextPlace(QComboBox* cb);

}  // namespace Cv

#endif
