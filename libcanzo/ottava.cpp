/*
 * Answers an ottava's pitch shift and name from one table keyed by type, and exposes the type and
 * the numbers-only flag as properties. Other properties pass through to TextLineBase.
 */
#include "ottava.h"

namespace Cv {

namespace {

struct OttavaRow {
    OttavaType type;
    int pitchShift;
    const char* name;
};

// Shifts are in semitones, 12 to the octave, so 15ma gives 24, two octaves up. Rows are found by
// type, not by position.
const OttavaRow ottavaTable[] = {
    { OttavaType::OTTAVA_8VA,  12,  "8va" },
    { OttavaType::OTTAVA_8VB,  -12, "8vb" },
    { OttavaType::OTTAVA_15MA, 24,  "15ma" },
    { OttavaType::OTTAVA_15MB, -24, "15mb" },
    { OttavaType::OTTAVA_22MA, 36,  "22ma" },
    { OttavaType::OTTAVA_22MB, -36, "22mb" },
};

const OttavaRow* row(OttavaType t)
{
    for (const OttavaRow& r : ottavaTable) {
        if (r.type == t) {
            return &r;
        }
    }
    // A type without a row yields null, which callers turn into shift 0 or an empty name.
    return nullptr;
}

}  // namespace

Ottava::Ottava(Score* s)
    : TextLineBase(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
}

int Ottava::pitchShift() const
{
    const OttavaRow* r = row(_ottavaType);
    return r ? r->pitchShift : 0;
}

const char* Ottava::ottavaTypeName(OttavaType t)
{
    const OttavaRow* r = row(t);
    return r ? r->name : "";
}

QVariant Ottava::getProperty(Pid id) const
{
    switch (id) {
    case Pid::OTTAVA_TYPE:  return int(_ottavaType);
    case Pid::NUMBERS_ONLY: return _numbersOnly;
    default:                return TextLineBase::getProperty(id);
    }
}

bool Ottava::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::OTTAVA_TYPE:
        _ottavaType = OttavaType(v.toInt());
        break;
    case Pid::NUMBERS_ONLY:
        _numbersOnly = v.toBool();
        break;
    default:
        return TextLineBase::setProperty(id, v);
    }
    // Reached just for the two properties handled here; the default case has already returned the
    // base's result.
    triggerLayout();
    return true;
}

}  // namespace Cv
