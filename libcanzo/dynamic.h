#ifndef CV_DYNAMIC_H
#define CV_DYNAMIC_H

#include <QMetaType>

#include "textbase.h"

namespace Cv {

// A dynamic marking ("pp", "mf", "sfz" ... or a free text) on a chord-rest
// segment of one staff, with the velocity and velocity change that playback
// takes from it. So far its type, playback values and their properties; the
// text is the markup of the type's row.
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

    Type dynamicType() const { return _dynamicType; }
    void setDynamicType(Type t) { _dynamicType = t; }
    // A table tag or text sets the type and its text; any other string makes
    // an other-dynamics marking with that text.
    void setDynamicType(const QString& s);
    static const char* dynamicTypeName(Type t);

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

    // A speed not in the table is a programming error.
    static QString speedToName(Speed speed);
    // Normal for a name not in the table.
    static Speed nameToSpeed(const QString& name);

    // "subtype" is the type's tag and the speed its name; a free text is not kept yet.
    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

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
