#ifndef CV_ACCIDENTAL_H
#define CV_ACCIDENTAL_H

#include <array>
#include <vector>

#include "accidentaltype.h"
#include "model/element.h"
#include "pitchspelling.h"
#include "symid.h"

namespace Cv {

// The enclosure of an accidental's glyph.
enum class AccidentalBracket : char {
    NONE, PARENTHESIS, BRACKET, BRACE
};

// Who set the accidental: the note's accidental update (AUTO) or the user.
enum class AccidentalRole : char {
    AUTO, USER
};

// One placed glyph of an accidental; x and y are raster offsets from its origin.
struct SymElement {
    SymId sym;
    double x;
    double y;
};

// The sign before a note head. Its type indexes the static accidental table,
// which gives the symbol, the alteration and a cent offset; layout builds the
// glyph list: the symbol alone, its parenthesised glyph from the score font, or
// the symbol between two enclosing glyphs.
class Accidental final : public Element
{
public:
    // One row of the accidental table.
    struct Acc {
        AccidentalVal offset;   // the semitone alteration
        int centOffset;         // the deviation beyond it
        SymId sym;
    };
    static const std::array<Acc, size_t(AccidentalType::END)> accList;

    explicit Accidental(Score* s = nullptr);
    ~Accidental() override;

    ElementType type() const override { return ElementType::ACCIDENTAL; }
    Accidental* clone() const override { return new Accidental(*this); }

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    using Element::propertyDefault;
    Pid propertyId(const QStringRef& name) const override;
    QString propertyUserValue(Pid) const override;

    int subtype() const override { return int(_accidentalType); }
    QString subtypeName() const override;
    // The type named by the symbol name s (name2subtype).
    void setSubtype(const QString& s);
    QString subtypeUserName() const;

    AccidentalType accidentalType() const { return _accidentalType; }
    void setAccidentalType(AccidentalType t) { _accidentalType = t; }
    AccidentalRole role() const { return _role; }
    void setRole(AccidentalRole r) { _role = r; }
    AccidentalBracket bracket() const { return _bracket; }
    void setBracket(AccidentalBracket b) { _bracket = b; }
    bool small() const { return _small; }
    void setSmall(bool v) { _small = v; }
    void undoSetSmall(bool v);

    SymId symbol() const { return subtype2symbol(_accidentalType); }
    // The glyphs of the last layout.
    const std::vector<SymElement>& glyphs() const { return _el; }

    void draw(QPainter*) const override;
    void layout() override;
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;

    bool isEditable() const override { return true; }
    void startEdit(EditData&) override;
    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;
    QString accessibleInfo() const override;

    static AccidentalVal subtype2value(AccidentalType);
    static SymId subtype2symbol(AccidentalType);
    static const char* subtype2name(AccidentalType);
    static AccidentalType name2subtype(const QString&);
    // Defined for the alterations -3 to 3; 0 gives NONE.
    static AccidentalType value2subtype(AccidentalVal);

private:
    // Whether the accidental is not shown: on a tablature staff or on a fixed note.
    bool hidden() const;
    void layoutSingleGlyphAccidental();
    void layoutMultiGlyphAccidental();

    std::vector<SymElement> _el;
    AccidentalType _accidentalType = AccidentalType::NONE;
    bool _small = false;
    AccidentalBracket _bracket = AccidentalBracket::NONE;
    AccidentalRole _role = AccidentalRole::AUTO;
};

// The alteration of the first accidental table row drawn with symbol id; natural when none is.
AccidentalVal sym2accidentalVal(SymId id);

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::AccidentalRole)

#endif
