#ifndef CV_TRILL_H
#define CV_TRILL_H

#include <vector>

#include "core/canzo.h"
#include "sline.h"

namespace Cv {

class Accidental;
class Trill;

// The piece of a trill line on one system: a row of music-font glyphs.
class TrillSegment : public LineSegment
{
public:
    TrillSegment(Spanner* sp, Score* s);

    ElementType type() const override { return ElementType::TRILL_SEGMENT; }
    TrillSegment* clone() const override { return new TrillSegment(*this); }

    Trill* trill() const;
    const std::vector<SymId>& symbols() const { return _symbols; }

    void layout() override;
    void draw(QPainter*) const override;
    Shape shape() const override;
    // Fills the segment up to its end point with start, then fill glyphs.
    void symbolLine(SymId start, SymId fill);
    // The same with a closing end glyph.
    void symbolLine(SymId start, SymId fill, SymId end);

    void add(Element* e) override;
    void remove(Element* e) override;
    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    Element* propertyDelegate(Pid id) override;
    Sid getPropertyStyle(Pid id) const override;

private:
    std::vector<SymId> _symbols;
};

// The trill line: a trill sign and a wavy line (or a prall-line shape) over
// a range of notes, with an optional accidental over the sign.
class Trill : public SLine
{
public:
    enum class Type : char {
        TRILL_LINE, UPPRALL_LINE, DOWNPRALL_LINE, PRALLPRALL
    };

    explicit Trill(Score* s = nullptr);
    // The copy gets its own copy of the accidental.
    Trill(const Trill&);
    Trill& operator=(const Trill&) = delete;
    ~Trill() override;

    ElementType type() const override { return ElementType::TRILL; }
    Trill* clone() const override { return new Trill(*this); }
    LineSegment* createLineSegment() override;
    QString accessibleInfo() const override;

    Type trillType() const { return _trillType; }
    void setTrillType(Type t) { _trillType = t; }
    // By file name; "0" is a trill line and "pure" a prallprall; unknown names change nothing.
    void setTrillType(const QString& s);
    QString trillTypeName() const { return type2name(_trillType); }
    QString trillTypeUserName() const;
    bool play() const { return _play; }
    void setPlay(bool v) { _play = v; }
    Canzo::OrnamentStyle ornamentStyle() const { return _ornamentStyle; }
    void setOrnamentStyle(Canzo::OrnamentStyle v) { _ornamentStyle = v; }
    Accidental* accidental() const { return _accidental; }
    void setAccidental(Accidental* a) { _accidental = a; }
    // "?" for a type not in the table
    static const char* type2name(Type t);

    void add(Element* e) override;
    void remove(Element* e) override;
    void layout() override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    using SLine::propertyDefault;
    Pid propertyId(const QStringRef& name) const override;
    Sid getPropertyStyle(Pid id) const override;

private:
    Type _trillType = Type(0);
    Accidental* _accidental = nullptr;
    Canzo::OrnamentStyle _ornamentStyle = Canzo::OrnamentStyle::DEFAULT;
    bool _play = true;
};

}  // namespace Cv

#endif
