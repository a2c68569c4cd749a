#ifndef CV_VIBRATO_H
#define CV_VIBRATO_H

#include <vector>

#include "sline.h"

namespace Cv {

class Vibrato;

// The piece of a vibrato line on one system: a row of music-font glyphs.
class VibratoSegment : public LineSegment
{
public:
    VibratoSegment(Spanner* sp, Score* s);

    ElementType type() const override { return ElementType::VIBRATO_SEGMENT; }
    VibratoSegment* clone() const override { return new VibratoSegment(*this); }

    Vibrato* vibrato() const;
    const std::vector<SymId>& symbols() const { return _symbols; }

    void layout() override;
    void draw(QPainter*) const override;
    Shape shape() const override;
    // Fills the segment up to its end point with start, then fill glyphs.
    void symbolLine(SymId start, SymId fill);

    Element* propertyDelegate(Pid id) override;
    Sid getPropertyStyle(Pid id) const override;

private:
    std::vector<SymId> _symbols;
};

// A guitar or sawtooth vibrato line over a range of notes.
class Vibrato : public SLine
{
public:
    enum class Type : char {
        GUITAR_VIBRATO, GUITAR_VIBRATO_WIDE, VIBRATO_SAWTOOTH, VIBRATO_SAWTOOTH_WIDE
    };

    explicit Vibrato(Score* s = nullptr);

    ElementType type() const override { return ElementType::VIBRATO; }
    Vibrato* clone() const override { return new Vibrato(*this); }
    LineSegment* createLineSegment() override;
    QString accessibleInfo() const override;

    Type vibratoType() const { return _vibratoType; }
    void setVibratoType(Type t) { _vibratoType = t; }
    // By file name; unknown names change nothing.
    void setVibratoType(const QString& s);
    void undoSetVibratoType(Type t);
    QString vibratoTypeName() const { return type2name(_vibratoType); }
    QString vibratoTypeUserName() const;
    bool play() const { return _play; }
    void setPlay(bool v) { _play = v; }
    // "?" for a type not in the table
    static const char* type2name(Type t);

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    using SLine::propertyDefault;
    Pid propertyId(const QStringRef& name) const override;
    Sid getPropertyStyle(Pid id) const override;

private:
    Type _vibratoType = Type(0);
    bool _play = true;
};

}  // namespace Cv

#endif
