#ifndef CV_INSPECTORTEXTBASE_H
#define CV_INSPECTORTEXTBASE_H

#include <vector>

#include "inspectorelementbase.h"
#include "text/textstyle.h"
#include "inspectortextform.h"

class QComboBox;

namespace Cv {

// The base of the panels of text elements: the element section, then the
// text section. A derived panel with a text style row hands its combo box
// to populateStyle, which fills it with allowedTextStyles() and refills it
// on every load, so user style names follow the score's style.
class InspectorTextBase : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTextBase(QWidget* parent);

    void valueChanged(int idx, bool reset) override;
    void setElement() override;
    virtual const std::vector<Tid>& allowedTextStyles();

    // Shows the frame rows when the first selected text has a frame.
    void updateFrame();
    void populateStyle(QComboBox* cb);

    const InspectorTextForm& textForm() const { return t; }

protected:
    InspectorTextForm t;

private:
    void updateResetToStyle();

    QComboBox* _styleBox = nullptr;
};

}  // namespace Cv

#endif
