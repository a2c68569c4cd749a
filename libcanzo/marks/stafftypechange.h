#ifndef CV_STAFFTYPECHANGE_H
#define CV_STAFFTYPECHANGE_H

#include <memory>

#include "model/element.h"

namespace Cv {

class StaffType;

// A change of a staff's staff type from a measure on. In a measure the
// marker points at the staff's own entry and its properties edit that
// entry; it is drawn only on screen, as an icon above the staff.
class StaffTypeChange : public Element
{
public:
    explicit StaffTypeChange(Score* s = nullptr);
    // The copy starts without a staff type.
    StaffTypeChange(const StaffTypeChange&);
    StaffTypeChange& operator=(const StaffTypeChange&) = delete;
    ~StaffTypeChange() override;

    ElementType type() const override { return ElementType::STAFF_TYPE_CHANGE; }
    StaffTypeChange* clone() const override { return new StaffTypeChange(*this); }

    // The staff's entry once the marker is in a measure; before that the
    // one read from a file, or null.
    StaffType* staffType() const { return _staffType; }
    // Points the marker at an entry it does not own, dropping its own copy.
    void setStaffType(StaffType* st);
    double lineWidth() const { return _lineWidth; }

    void layout() override;
    void draw(QPainter* painter) const override;
    void spatiumChanged(double oldValue, double newValue) override;
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    // Without a staff type: the defaults, and every change refused.
    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    using Element::propertyDefault;

private:
    StaffType* _staffType = nullptr;
    std::unique_ptr<StaffType> _ownStaffType;   // read from a file
    double _lineWidth = 0.0;
};

}  // namespace Cv

#endif
