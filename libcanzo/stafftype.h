#ifndef CV_STAFFTYPE_H
#define CV_STAFFTYPE_H

#include <QString>
#include <vector>

#include "spatium.h"

namespace Cv {

enum class StaffGroup : char {
    STANDARD = 0,
    PERCUSSION = 1,
    TAB = 2,
};

// How a staff is drawn: a plain copyable value. Default-constructed it is
// the standard five-line staff.
class StaffType
{
public:
    StaffType() = default;
    StaffType(StaffGroup group, const QString& xmlName, const QString& name, int lines,
              Spatium lineDistance = Spatium(1.0));

    StaffGroup group() const { return _group; }
    void setGroup(StaffGroup g) { _group = g; }
    // Name in score files.
    const QString& xmlName() const { return _xmlName; }
    void setXmlName(const QString& s) { _xmlName = s; }
    // Name shown to the user.
    const QString& name() const { return _name; }
    void setName(const QString& s) { _name = s; }

    int lines() const { return _lines; }
    void setLines(int n) { _lines = n; }
    Spatium lineDistance() const { return _lineDistance; }
    void setLineDistance(Spatium d) { _lineDistance = d; }
    bool small() const { return _small; }
    void setSmall(bool v) { _small = v; }
    bool stemless() const { return _stemless; }
    void setStemless(bool v) { _stemless = v; }

    // Builds the built-in presets; called once at engine start-up.
    static void initStaffTypes();
    // Preset idx; an index out of range gives preset 0.
    static const StaffType* preset(int idx);
    static int presetCount();

private:
    StaffGroup _group = StaffGroup::STANDARD;
    QString _xmlName = QStringLiteral("stdNormal");
    QString _name = QStringLiteral("Standard");
    int _lines = 5;
    Spatium _lineDistance = Spatium(1.0);
    bool _small = false;
    bool _stemless = false;

    static std::vector<StaffType> _presets;
};

}  // namespace Cv

#endif
