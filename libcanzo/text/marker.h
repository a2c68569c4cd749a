#ifndef CV_MARKER_H
#define CV_MARKER_H

#include "text/textbase.h"

namespace Cv {

// A navigation mark of a measure (segno, coda, "Fine" ...), found by jumps
// through its label.
class Marker : public TextBase
{
public:
    enum class Type : char {
        SEGNO, VARSEGNO, CODA, VARCODA, CODETTA, FINE, TOCODA, TOCODASYM, USER
    };
    // the types the palettes offer; USER is the custom marker
    static constexpr int markerTypeTableSize = 8;

    explicit Marker(Score* s = nullptr, Tid tid = Tid::REPEAT_LEFT);

    ElementType type() const override { return ElementType::MARKER; }
    Marker* clone() const override { return new Marker(*this); }

    Type markerType() const { return _markerType; }
    // Installs the type's label and, when the text is empty, its text; the
    // "Fine" and "To Coda" types take the right-aligned text style.
    void setMarkerType(Type t);
    // The type a label names; USER for any other label.
    static Type markerType(const QString& label);
    QString markerTypeUserName() const;
    int subtype() const override { return int(_markerType); }

    const QString& label() const { return _label; }
    void setLabel(const QString& s) { _label = s; }
    void undoSetLabel(const QString& s);
    void undoSetMarkerType(Type t);

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    void styleChanged() override;

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    void layout() override;
    QString accessibleInfo() const override;
    Element* nextSegmentElement() override;
    Element* prevSegmentElement() override;

private:
    Type _markerType = Type::FINE;
    QString _label;
};

}  // namespace Cv

#endif
