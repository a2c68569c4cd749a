#ifndef CV_VIBRATO_H
#define CV_VIBRATO_H

#include "sline.h"

namespace Cv {

// The piece of a vibrato line on one system. Not drawn yet.
class VibratoSegment : public LineSegment
{
public:
    VibratoSegment(Spanner* sp, Score* s) : LineSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF) {}

    ElementType type() const override { return ElementType::VIBRATO_SEGMENT; }
    VibratoSegment* clone() const override { return new VibratoSegment(*this); }
    void draw(QPainter*) const override {}
};

// A guitar or sawtooth vibrato line over a range of notes. So far its type and play switch.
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

    Type vibratoType() const { return _vibratoType; }
    void setVibratoType(Type t) { _vibratoType = t; }
    bool play() const { return _play; }
    void setPlay(bool v) { _play = v; }
    // "?" for a type not in the table
    static const char* type2name(Type t);

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;

private:
    Type _vibratoType = Type(0);
    bool _play = true;
};

}  // namespace Cv

#endif
