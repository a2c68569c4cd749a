#ifndef CV_SYSTEM_H
#define CV_SYSTEM_H

#include <vector>

#include <QList>
#include <QRectF>

#include "element.h"
#include "layout/skyline.h"

namespace Cv {

class Bracket;
class BracketItem;
class InstrumentName;
class Measure;
class MeasureBase;
class Page;
class Part;
class SkylineLine;
class Spacer;
class SpannerSegment;
class SystemDivider;

// The area of one staff in a system, whether the staff is shown there, the
// outline of what is placed on it and the names drawn at its start.
class SysStaff
{
public:
    SysStaff() = default;
    SysStaff(const SysStaff&) = delete;
    SysStaff& operator=(const SysStaff&) = delete;
    ~SysStaff();

    // The box of the staff lines, relative to the system.
    const QRectF& bbox() const { return _bbox; }
    void setbbox(const QRectF& r) { _bbox = r; }
    // The top staff line, relative to the system.
    double y() const { return _bbox.y() + _yOffset; }
    // From the box's top to the top staff line (2 sp for one-line staves).
    double yOffset() const { return _yOffset; }
    void setYOffset(double v) { _yOffset = v; }
    bool show() const { return _show; }
    void setShow(bool v) { _show = v; }
    Skyline& skyline() { return _skyline; }
    const Skyline& skyline() const { return _skyline; }
    // Continuous layout: the largest distance to the next staff seen so far; -1 before.
    double continuousDist() const { return _continuousDist; }
    void setContinuousDist(double v) { _continuousDist = v; }

    // The box's y and height, kept for restoreLayout.
    void saveLayout();
    void restoreLayout();

    // Owned.
    QList<InstrumentName*>& instrumentNames() { return _instrumentNames; }
    const QList<InstrumentName*>& instrumentNames() const { return _instrumentNames; }

private:
    QRectF _bbox;
    Skyline _skyline;
    double _yOffset = 0.0;
    double _savedY = 0.0;
    double _savedHeight = 0.0;
    double _continuousDist = -1.0;
    bool _show = true;
    QList<InstrumentName*> _instrumentNames;
};

// One line of measure bases on a page, with one staff area per staff of the
// score (none for a frame system), its brackets, names and dividers. Its
// origin is the top line of its first shown staff; its parent is its page.
class System : public Element
{
public:
    explicit System(Score* s) : Element(s) {}
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    ~System() override;

    ElementType type() const override { return ElementType::SYSTEM; }
    System* clone() const override { return nullptr; }

    Page* page() const;

    // measure bases

    QList<MeasureBase*>& measures() { return _ml; }
    const QList<MeasureBase*>& measures() const { return _ml; }
    // Appends a measure base and makes the system its parent.
    void appendMeasure(MeasureBase* mb);
    // Takes every occurrence of mb out; mb loses the system when it is this one.
    void removeMeasure(MeasureBase* mb);
    void removeLastMeasure();
    // Detaches the measure bases and spanner segments for a new layout pass;
    // staves, names, brackets and dividers stay for reuse.
    void clear();
    // The tick after the last measure base; the system is not empty.
    Fraction endTick() const;
    bool pageBreak() const;
    // The frame of a frame system (vertical, text or fretboard-diagram frame
    // first), else null.
    MeasureBase* vbox() const;
    // The first and last measure (not frame) of the system, or null.
    Measure* firstMeasure() const;
    Measure* lastMeasure() const;
    // The measure base after mb (its multi-measure rest when shown); null
    // after the last one of the system.
    MeasureBase* nextMeasure(const MeasureBase* mb) const;

    // staff areas

    // Null for an index without a staff area.
    SysStaff* staff(int idx) const;
    const std::vector<SysStaff*>& staves() const { return _staves; }
    // Appends n staff areas.
    void addStaves(int n);
    // A new staff area at idx, its top 6 sp below the staff above.
    SysStaff* insertStaff(int idx);
    void removeStaff(int idx);
    void adjustStavesNumber(int n);
    // First and last staff area shown; -1 when none is.
    int firstVisibleSysStaff() const;
    int lastVisibleSysStaff() const;
    // The first staff area shown in the system; the staff count when none is.
    int firstVisibleStaff() const { return nextVisibleStaff(-1); }
    // The next staff after staffIdx whose part is shown and whose area is
    // shown in the system; the staff count when none is.
    int nextVisibleStaff(int staffIdx) const;
    // The range of the part's staves; -1 when the part is not in the score.
    int firstSysStaffOfPart(const Part* part) const;
    int lastSysStaffOfPart(const Part* part) const;
    // The first and last shown staff area of the part; -1 when none is.
    int firstVisibleSysStaffOfPart(const Part* part) const;
    int lastVisibleSysStaffOfPart(const Part* part) const;

    // brackets, names and dividers

    const QList<Bracket*>& brackets() const { return _brackets; }
    SystemDivider* leftDivider() const { return _leftDivider; }
    SystemDivider* rightDivider() const { return _rightDivider; }
    double leftMargin() const { return _leftMargin; }
    // Names of the part's instrument at tick on the first staff of each part.
    void setInstrumentNames(bool longName, const Fraction& tick = Fraction(0, 1));
    // The names column, the brackets, leftMargin and each staff box's x and height.
    void layoutSystem(double xo1, bool isFirstSystem = false, bool firstSystemIndent = false);
    int getBracketsColumnsCount() const;
    // The brackets in front of a measure that follows a header frame.
    void addBrackets(Measure* measure);
    void setBracketsXPosition(double xPosition);
    void layoutBracketsVertical();
    void layoutInstrumentNames();

    // Instrument names go to their staff, spanner segments to the list,
    // brackets and dividers to theirs; measures, frames and beams to the score.
    void add(Element* e) override;
    void remove(Element* e) override;
    const std::vector<SpannerSegment*>& spannerSegments() const { return _spannerSegments; }
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;

    // The dividers the user moved.
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;

    // vertical layout

    // The staves stacked at their distances; the height, brackets and names follow.
    void layout2();
    void setMeasureHeight(double height);
    // Back to the state layout2 left.
    void restoreLayout2();
    // The space from this system's last staff box to the next system's origin.
    double minDistance(System* next);
    // Room needed above the origin and below the last staff box.
    double minTop() const;
    double minBottom() const;
    // The gap of the spacers above the first or below the last shown staff.
    double spacerDistance(bool up);
    Spacer* lastSpacer() const { return _lastSpacer; }
    bool hasFixedDownDistance() const { return _downSpacingFixed; }
    double distanceToNext() const { return _distanceToNext; }
    void setDistanceToNext(double v) { _distanceToNext = v; }
    double savedHeight() const { return _savedHeight; }
    // The width the line needs at its narrowest: header, measures, trailer.
    // More than the printable width when its measures were squeezed in.
    double naturalWidth() const { return _naturalWidth; }
    void setNaturalWidth(double w) { _naturalWidth = w; }

    // positions

    // The page and canvas y of the staff's top line.
    double staffYpage(int staffIdx) const;
    double staffCanvasYpage(int staffIdx) const;
    // The staff area within 2 sp of page y; -1 when none.
    int y2staff(double y) const;
    // The staff whose band holds y (relative to the system): the gap
    // between two staves is shared by `spreadFactor`, or given whole to the
    // preferred one; the staff count below the last band.
    int searchStaff(double y, int preferredStaff = -1, double spreadFactor = 0.5) const;
    // The tick at p (relative to the system) in the measure under it, or in
    // the last measure right of all.
    Fraction snap(const Fraction& tick, const QPointF& p) const;
    Fraction snapNote(const Fraction& tick, const QPointF& p, int staff) const;
    // The x of the first chord-rest segment; with leading, no further right
    // than one spatium after the visible header element before it.
    double firstNoteRestSegmentX(bool leading = false) const;
    // The right end of the system's last bar line: the end bar line of its
    // last measure, before the courtesy signatures that may follow it; the
    // measure's end when it shows none. 0 without measures.
    double lastBarLineX() const;
    // How far the staff's outline reaches into a south line above it
    // (topDistance) or a north line below it (bottomDistance); 0 in
    // continuous layout.
    double topDistance(int staffIdx, const SkylineLine& line) const;
    double bottomDistance(int staffIdx, const SkylineLine& line) const;

    // Navigation from the system: a stand-in giving the first element of the
    // top staff in its first measure (the score's first element without one).
    Element* nextSegmentElement() override;
    Element* prevSegmentElement() override;

private:
    Bracket* createBracket(BracketItem* bi, int column, int staffIdx, QList<Bracket*>& pool, Measure* measure);
    // The first shown staff area of count from first; -1 when none is.
    int firstVisibleSysStaff(int first, int count) const;

    SystemDivider* _leftDivider = nullptr;
    SystemDivider* _rightDivider = nullptr;
    QList<MeasureBase*> _ml;
    std::vector<SysStaff*> _staves;
    QList<Bracket*> _brackets;
    std::vector<SpannerSegment*> _spannerSegments;
    double _leftMargin = 0.0;
    bool _downSpacingFixed = false;
    Spacer* _lastSpacer = nullptr;
    double _distanceToNext = 0.0;
    double _savedHeight = 0.0;
    double _naturalWidth = 0.0;
};

}  // namespace Cv

#endif
