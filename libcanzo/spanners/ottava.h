#ifndef CV_OTTAVA_H
#define CV_OTTAVA_H

#include "textlinebase.h"

namespace Cv {

class Ottava;

enum class OttavaType : char {
    OTTAVA_8VA, OTTAVA_8VB, OTTAVA_15MA, OTTAVA_15MB, OTTAVA_22MA, OTTAVA_22MB
};

// The piece of an octave line on one system.
class OttavaSegment : public TextLineBaseSegment
{
public:
    OttavaSegment(Spanner* sp, Score* s);

    ElementType type() const override { return ElementType::OTTAVA_SEGMENT; }
    OttavaSegment* clone() const override { return new OttavaSegment(*this); }
    Ottava* ottava() const;

    void layout() override;
    Element* propertyDelegate(Pid id) override;
    Sid getPropertyStyle(Pid id) const override;
};

// An octave line over a range of one staff: its notes sound one, two or
// three octaves higher or lower, through the staff's map of pitch offsets.
// Its type chooses, through the style, its texts, placement and hook.
class Ottava : public TextLineBase
{
public:
    explicit Ottava(Score* s = nullptr);

    ElementType type() const override { return ElementType::OTTAVA; }
    Ottava* clone() const override { return new Ottava(*this); }
    LineSegment* createLineSegment() override;

    OttavaType ottavaType() const { return _ottavaType; }
    void setOttavaType(OttavaType t) { _ottavaType = t; }
    bool numbersOnly() const { return _numbersOnly; }
    void setNumbersOnly(bool v) { _numbersOnly = v; }
    // semitones
    int pitchShift() const;
    static const char* ottavaTypeName(OttavaType t);

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    Sid getPropertyStyle(Pid id) const override;
    Pid propertyId(const QStringRef& name) const override;
    using TextLineBase::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;
    // "Ottava: 8va"
    QString accessibleInfo() const override;

private:
    void updateStaffOttava() const;

    OttavaType _ottavaType = OttavaType::OTTAVA_8VA;
    bool _numbersOnly = false;
};

}  // namespace Cv

#endif
