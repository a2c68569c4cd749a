#ifndef CV_INSTRUMENTNAME_H
#define CV_INSTRUMENTNAME_H

#include "text/textbase.h"

namespace Cv {

// The long or short name of a part at the start of a system: its text, its
// kind and its place among the names.
class InstrumentName : public TextBase
{
public:
    enum class Type : char {
        LONG = 0, SHORT = 1
    };

    explicit InstrumentName(Score* s);

    ElementType type() const override { return ElementType::INSTRUMENT_NAME; }
    InstrumentName* clone() const override { return new InstrumentName(*this); }
    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    // the text comes from the instrument at each layout
    bool isEditable() const override { return false; }

    Type instrumentNameType() const { return _instrumentNameType; }
    // Also sets the text style of that kind of name.
    void setInstrumentNameType(Type);
    Tid textStyle() const { return tid(); }

    int layoutPos() const { return _layoutPos; }
    void setLayoutPos(int v) { _layoutPos = v; }

private:
    Type _instrumentNameType = Type::LONG;
    int _layoutPos = 0;
};

}  // namespace Cv

#endif
