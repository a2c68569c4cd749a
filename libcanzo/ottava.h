#ifndef CV_OTTAVA_H
#define CV_OTTAVA_H

#include "textlinebase.h"

namespace Cv {

enum class OttavaType : char {
    OTTAVA_8VA, OTTAVA_8VB, OTTAVA_15MA, OTTAVA_15MB, OTTAVA_22MA, OTTAVA_22MB
};

// An octave line over a range of one staff. So far its type and the type's
// name and pitch shift.
class Ottava : public TextLineBase
{
public:
    explicit Ottava(Score* s = nullptr);

    ElementType type() const override { return ElementType::OTTAVA; }
    Ottava* clone() const override { return new Ottava(*this); }

    OttavaType ottavaType() const { return _ottavaType; }
    void setOttavaType(OttavaType t) { _ottavaType = t; }
    // semitones
    int pitchShift() const;
    static const char* ottavaTypeName(OttavaType t);

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;

private:
    OttavaType _ottavaType = OttavaType::OTTAVA_8VA;
    bool _numbersOnly = false;
};

}  // namespace Cv

#endif
