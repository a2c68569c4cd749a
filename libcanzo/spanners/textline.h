#ifndef CV_TEXTLINE_H
#define CV_TEXTLINE_H

#include "textlinebase.h"

namespace Cv {

// The piece of a text line or note line on one system.
class TextLineSegment : public TextLineBaseSegment
{
public:
    TextLineSegment(Spanner* sp, Score* s, bool system = false);

    ElementType type() const override { return ElementType::TEXT_LINE_SEGMENT; }
    TextLineSegment* clone() const override { return new TextLineSegment(*this); }

    // A styled offset follows the line's placement.
    void layout() override;
    Sid getPropertyStyle(Pid id) const override;
    Element* propertyDelegate(Pid id) override;
};

// A user line with texts, on a staff or, as a system text line, for a whole
// system on track 0. Its styled offset follows its placement.
class TextLine : public TextLineBase
{
public:
    explicit TextLine(Score* s = nullptr, bool system = false);

    ElementType type() const override { return ElementType::TEXT_LINE; }
    TextLine* clone() const override { return new TextLine(*this); }
    LineSegment* createLineSegment() override;
    SpannerSegment* layoutSystem(System* system) override;

    // Takes the styled properties of a system or a staff text line, as the
    // system flag says.
    void initStyle();
    // The style id of the offset above or below the staff.
    Sid getTextLinePos(bool above) const;

    // system="1" marks a system text line
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    Sid getPropertyStyle(Pid id) const override;
    using TextLineBase::undoChangeProperty;
    // A new system flag changes the line and its segments, and their styles.
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;
};

}  // namespace Cv

#endif
