#ifndef CV_HBOX_H
#define CV_HBOX_H

#include "box.h"

namespace Cv {

// A horizontal frame: a gap between measures of a system; it may start a
// new system header after it.
class HBox : public Box
{
public:
    explicit HBox(Score* s);

    HBox* clone() const override { return new HBox(*this); }
    ElementType type() const override { return ElementType::HBOX; }

    bool createSystemHeader() const { return _createSystemHeader; }
    void setCreateSystemHeader(bool v) { _createSystemHeader = v; }

    // In a system: as wide as the gaps and the frame, so that the measure
    // after it starts at the frame's right edge. Inside a vertical frame: the
    // frame's width and the height inside the outer frame's margins.
    void layout() override;
    // After the system gave the frame its height: the frame's own area, with
    // the children laid out again.
    void layout2();

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    bool _createSystemHeader = true;
};

}  // namespace Cv

#endif
