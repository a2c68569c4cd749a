#ifndef CV_DYNAMIC_H
#define CV_DYNAMIC_H

#include <QMetaType>

#include "text/textbase.h"

namespace Cv {

class Segment;

// A dynamic marking ("pp", "mf", "sfz" ... or a free text) on a chord-rest
// segment of one staff, with the velocity and velocity change that playback
// takes from it. A marking of the table shows the markup of its row; a free
// text is an other-dynamics marking.
class Dynamic : public TextBase
{
public:
    // The row of the dynamics table; OTHER is a marking with a free text.
    enum class Type : signed char {
        OTHER,
        PPPPPP, PPPPP, PPPP, PPP, PP, P, MP, MF, F, FF, FFF, FFFF, FFFFF, FFFFFF,
        FP, PF, SF, SFZ, SFF, SFFZ, SFP, SFPP, RFZ, RF, FZ, M, R, S, Z, N
    };
    // The staves a marking acts on.
    enum class Range : char {
        STAFF, PART, SYSTEM
    };
    // How fast the velocity change happens.
    enum class Speed : char {
        SLOW, NORMAL, FAST
    };
    struct ChangeSpeedItem {
        Speed speed;
        const char* name;
    };
    static const ChangeSpeedItem changeSpeedTable[];

    explicit Dynamic(Score* s = nullptr);

    ElementType type() const override { return ElementType::DYNAMIC; }
    Dynamic* clone() const override { return new Dynamic(*this); }
    Segment* segment() const;

    Type dynamicType() const { return _dynamicType; }
    void setDynamicType(Type t) { _dynamicType = t; }
    // A table tag or text sets the type and its text; any other string makes
    // an other-dynamics marking with that text.
    void setDynamicType(const QString& s);
    static const char* dynamicTypeName(Type t);
    int subtype() const override { return int(_dynamicType); }
    QString subtypeName() const override { return QString(dynamicTypeName(_dynamicType)); }
    bool isEditable() const override { return true; }

    // The user's velocity when above 0, else the type's.
    int velocity() const;
    void setVelocity(int v) { _velocity = v; }
    Range dynRange() const { return _dynRange; }
    void setDynRange(Range r) { _dynRange = r; }
    // The user's change when set (below 128), else the type's.
    int changeInVelocity() const;
    void setChangeInVelocity(int v);
    Speed velChangeSpeed() const { return _velChangeSpeed; }
    void setVelChangeSpeed(Speed s) { _velChangeSpeed = s; }
    // The time over which the change in velocity is applied, from the tempo
    // at the marking and the change speed.
    Fraction velocityChangeLength() const;
    void undoSetDynRange(Range r);

    // "normal" for a speed not in the table.
    static QString speedToName(Speed speed);
    // Normal for a name not in the table.
    static Speed nameToSpeed(const QString& name);
    // The first, and at one index the longest, marking text of the table in
    // s: its index, with its length and tag; -1 without one.
    static int findInString(const QString& s, int& length, QString& type);

    // "subtype" is the type's tag and the speed its name; the text is
    // written only for a free text.
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    Pid propertyId(const QStringRef& xmlName) const override;
    QString propertyUserValue(Pid id) const override;

    // An edited text that is no longer its row's makes a free text marking.
    void endEdit(EditData& ed) override;
    void layout() override;
    // Dragged onto another segment or staff, the marking takes it as anchor
    // unless Shift and Control are held.
    QRectF drag(EditData& ed) override;
    // Dragged with a hairpin that ends or starts at it, or moving their ends.
    std::unique_ptr<ElementGroup> getDragGroup(std::function<bool(const Element*)> isDragged) override;
    QString accessibleInfo() const override;
    QString screenReaderInfo() const override;

private:
    Type _dynamicType = Type::OTHER;
    int _velocity = -1;
    Range _dynRange = Range::PART;
    int _changeInVelocity = 128;
    Speed _velChangeSpeed = Speed::NORMAL;
};

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::Dynamic::Type)

#endif
