#ifndef CV_TABDURATIONSYMBOL_H
#define CV_TABDURATIONSYMBOL_H

#include <QString>

#include "durationtype.h"
#include "model/element.h"

namespace Cv {

class StaffType;

enum class TabBeamGrid : char {
    NONE = 0, INITIALIZED, MEDIALFINAL
};

// The duration mark of a chord above a tablature staff, drawn in the staff
// type's duration font.
class TabDurationSymbol : public Element
{
public:
    explicit TabDurationSymbol(Score* s);
    TabDurationSymbol(Score* s, const StaffType* tab, TDuration::DurationType type, int dots);

    ElementType type() const override { return ElementType::TAB_DURATION_SYMBOL; }
    TabDurationSymbol* clone() const override { return new TabDurationSymbol(*this); }

    const StaffType* tab() const { return _tab; }
    // Sets the staff type and the symbol text of type and dots.
    void setDuration(TDuration::DurationType type, int dots, const StaffType* tab);
    void setTab(const StaffType* tab) { _tab = tab; }
    const QString& text() const { return _text; }
    void setText(const QString& s) { _text = s; }
    // Whether the symbol repeats the one before it.
    bool isRepeat() const { return _repeat; }
    void setRepeat(bool v) { _repeat = v; }
    TabBeamGrid beamGrid() const { return _beamGrid; }
    void setBeamGrid(TabBeamGrid g) { _beamGrid = g; }

    // The text box above the staff, in the duration font.
    void layout() override;
    // Beam and stem geometry of a beamed symbol; nothing unless medial or final.
    void layout2();

private:
    const StaffType* _tab = nullptr;
    QString _text;
    bool _repeat = false;
    TabBeamGrid _beamGrid = TabBeamGrid::NONE;
};

}  // namespace Cv

#endif
