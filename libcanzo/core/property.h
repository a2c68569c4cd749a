#ifndef CV_PROPERTY_H
#define CV_PROPERTY_H

#include <QString>
#include <QVariant>

namespace Cv {

class XmlReader;

// Every property of every score element. The rows of the property table
// (gen/properties.txt) are generated in Pid order; END ends them and is what
// a failed name lookup gives.
enum class Pid : int {
#include "pid.inc"
};

// How a property value is held in its QVariant and converted to and from text.
enum class PropertyValueType : char {
    BOOL,
    INT,
    REAL,
    SPATIUM,
    REAL_SP,          // staff spaces in files, raster units in the element
    FRACTION,
    POINT,
    POINT_SP,         // staff spaces in files, raster units in the element
    POINT_MM,
    POINT_SP_MM,      // staff spaces (or mm) in files, raster units in the element
    SIZE,
    SIZE_MM,
    STRING,
    SCALE,
    COLOR,
    DIRECTION,
    HDIRECTION,
    ORNAMENT_STYLE,
    TDURATION,
    LAYOUT_BREAK,
    VELO_TYPE,
    BEAM_MODE,
    PLACEMENT,
    HPLACEMENT,
    PLACE_TEXT,
    TEMPO,
    GROUPS,
    SYMID,
    INT_LIST,
    GLISSANDO_STYLE,
    BARLINE_TYPE,
    HEAD_TYPE,
    HEAD_GROUP,
    ZERO_BASED_INT,
    FONT,
    TEXT_STYLE,
    ALIGN,
    CHANGE_METHOD,
    CHANGE_SPEED,
    CLEF_TYPE,
    DYNAMIC_TYPE,
    KEY_MODE,
    ORIENTATION,
    PATH,
    HEAD_SCHEME,
};

// Styling state of one styled property of an element.
enum class PropertyFlags : char {
    NOSTYLE = 0,   // not styled on this element
    UNSTYLED = 1,  // styled, but holds its own value
    STYLED = 2,    // follows the style; not written to files
};

// The Pid whose XML name is s (case-sensitive, first match), else Pid::END.
Pid propertyId(const QString& s);
Pid propertyId(const QStringRef& s);
PropertyValueType propertyType(Pid);
bool propertyLink(Pid);
// The XML name; null or empty for properties never stored by name.
const char* propertyName(Pid);
QString propertyUserName(Pid);

// Text form of a value; mxl: the text is meant for a score file, where an
// empty result makes the writer fall back to the typed form of the value.
QString propertyToString(Pid, const QVariant& value, bool mxl);
// The value a text names, or an invalid QVariant.
QVariant propertyFromString(Pid, const QString& value);
// Reads the value of the element on whose start tag the reader stands.
QVariant readProperty(Pid, XmlReader&);

// Registers the comparators and conversions of the value types that travel
// in property values, so that equal values compare equal (2/4 == 1/2).
// Called at engine start; safe to call again.
void registerPropertyTypes();

}  // namespace Cv

#endif
