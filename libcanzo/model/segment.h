#ifndef CV_SEGMENT_H
#define CV_SEGMENT_H

#include <vector>

#include "element.h"
#include "core/fraction.h"
#include "measurebase.h"
#include "layout/shape.h"

namespace Cv {

class Measure;

// Voices, and tracks, per staff.
constexpr int VOICES = 4;

// The kinds of segments; single bits, lookups take masks. At one tick a
// measure's segments stand in ascending type value.
enum class SegmentType {
    Invalid            = 0x0,
    BeginBarLine       = 0x1,
    HeaderClef         = 0x2,
    KeySig             = 0x4,
    Ambitus            = 0x8,
    TimeSig            = 0x10,
    StartRepeatBarLine = 0x20,
    Clef               = 0x40,
    BarLine            = 0x80,
    Breath             = 0x100,
    ChordRest          = 0x200,
    EndBarLine         = 0x400,
    KeySigAnnounce     = 0x800,
    TimeSigAnnounce    = 0x1000,
    All                = -1,
    BarLineType        = BeginBarLine | StartRepeatBarLine | BarLine | EndBarLine,
};

constexpr SegmentType operator|(SegmentType a, SegmentType b) { return SegmentType(int(a) | int(b)); }
constexpr SegmentType operator&(SegmentType a, SegmentType b) { return SegmentType(int(a) & int(b)); }
constexpr bool operator!(SegmentType a) { return int(a) == 0; }

// One time position of one kind in a measure: an element slot per track
// (four per staff) and the annotations attached to the position. The tick
// is kept relative to the measure.
class Segment : public Element
{
public:
    explicit Segment(Measure* m = nullptr);
    Segment(Measure* m, SegmentType st, const Fraction& rtick);
    Segment(const Segment&);
    ~Segment() override;

    ElementType type() const override { return ElementType::SEGMENT; }
    Segment* clone() const override { return new Segment(*this); }
    void setScore(Score* s) override;

    static const char* subTypeName(SegmentType t);
    const char* subTypeName() const { return subTypeName(_segmentType); }
    static SegmentType segmentType(ElementType type);
    SegmentType segmentType() const { return _segmentType; }
    void setSegmentType(SegmentType t) { _segmentType = t; }
    bool isType(SegmentType t) const { return int(_segmentType) & int(t); }
    bool isChordRestType() const { return _segmentType == SegmentType::ChordRest; }

    Measure* measure() const;

    void init();

    // walks
    Segment* next() const { return _next; }
    Segment* prev() const { return _prev; }
    void setNext(Segment* s) { _next = s; }
    void setPrev(Segment* s) { _prev = s; }
    Segment* next(SegmentType types) const;
    Segment* prev(SegmentType types) const;
    Segment* next1() const;
    Segment* prev1() const;
    Segment* next1MM() const;
    Segment* prev1MM() const;
    Segment* next1(SegmentType types) const;
    Segment* prev1(SegmentType types) const;
    Segment* next1MM(SegmentType types) const;
    Segment* prev1MM(SegmentType types) const;
    Segment* next1enabled() const;
    Segment* prev1enabled() const;
    Segment* next1MMenabled() const;
    Segment* prev1MMenabled() const;
    Segment* nextCR(int track = -1, bool sameStaff = false) const;
    // The next segment of the types in the measure with an element on the staff, or null.
    Segment* nextInStaff(int staffIdx, SegmentType types = SegmentType::ChordRest) const;
    // The x distance to that segment; without one, to the measure's last
    // enabled segment (its right edge when it is of the types).
    double widthInStaff(int staffIdx, SegmentType types = SegmentType::ChordRest) const;
    // The time to the next chord-rest segment with an element on the staff,
    // or to the end of the measure's last segment.
    Fraction ticksInStaff(int staffIdx) const;
    // Keyboard navigation over the elements of a staff.
    Element* nextElement(int staffIdx);
    Element* prevElement(int staffIdx);
    Element* firstInNextSegments(int staffIdx);
    Element* lastInPrevSegments(int staffIdx);
    // The element of the staff's lowest (highest) track.
    Element* firstElement(int staffIdx);
    Element* lastElement(int staffIdx);
    Element* nextChordRest(int track, bool backwards = false) const;
    // Some chord or rest of the segment lies in a tuplet that starts earlier.
    bool splitsTuplet() const;

    // slots and annotations
    Element* element(int track) const;
    const std::vector<Element*>& elist() const { return _elist; }
    const std::vector<Element*>& annotations() const { return _annotations; }
    // Element types a segment keeps among its annotations.
    static bool isAnnotationType(ElementType t);
    void add(Element* e) override;
    void remove(Element* e) override;
    void setElement(int track, Element* e);
    void swapElements(int i, int j);
    void removeAnnotation(Element* e);
    void clearAnnotations() { _annotations.clear(); }
    void checkEmpty();
    void fixStaffIdx();
    bool hasElements() const;
    bool hasElements(int minTrack, int maxTrack) const;
    bool hasAnnotationOrElement(ElementType type, int minTrack, int maxTrack) const;
    Element* findAnnotation(ElementType type, int minTrack, int maxTrack) const;
    std::vector<Element*> findAnnotations(ElementType type, int minTrack, int maxTrack) const;
    bool allElementsInvisible() const;

    // staves
    void insertStaff(int staff);
    void removeStaff(int staff);
    void sortStaves(const std::vector<int>& dst);

    // time
    Fraction tick() const override;
    Fraction rtick() const override { return _tick; }
    void setRtick(const Fraction& t) { _tick = t; }
    void setTick(const Fraction& t);
    Fraction ticks() const { return _ticks; }
    void setTicks(const Fraction& t) { _ticks = t; }
    bool operator<(const Segment&) const;
    bool operator>(const Segment&) const;

    bool enabled() const { return flag(MFlag::ENABLED); }
    void setEnabled(bool v) { setFlag(MFlag::ENABLED, v); }
    bool empty() const { return flag(MFlag::EMPTY); }
    bool header() const { return flag(MFlag::HEADER); }
    // A header segment holding nothing but what the layout made.
    bool madeByLayout() const;
    void setHeader(bool v) { setFlag(MFlag::HEADER, v); }
    bool trailer() const { return flag(MFlag::TRAILER); }
    void setTrailer(bool v) { setFlag(MFlag::TRAILER, v); }
    bool written() const { return flag(MFlag::WRITTEN); }
    void setWritten(bool v) { setFlag(MFlag::WRITTEN, v); }

    double extraLeadingSpace() const { return _extraLeadingSpace; }
    void setExtraLeadingSpace(double v) { _extraLeadingSpace = v; }
    double stretch() const { return _stretch; }
    void setStretch(double v) { _stretch = v; }
    double dotPosX(int staffIdx) const { return _dotPosX[size_t(staffIdx)]; }
    void setDotPosX(int staffIdx, double v) { _dotPosX[size_t(staffIdx)] = v; }

    // collision shapes, one per staff
    std::vector<Shape>& shapes() { return _shapes; }
    const std::vector<Shape>& shapes() const { return _shapes; }
    Shape& staffShape(int staffIdx) { return _shapes[size_t(staffIdx)]; }
    const Shape& staffShape(int staffIdx) const { return _shapes[size_t(staffIdx)]; }
    // Rebuilds every staff's shape; the segment stays flagged invisible when
    // no staff shows something in it.
    void createShapes();
    void createShape(int staffIdx);

    // spacing distances
    double minRight() const;
    // How far the segment must stand right of ls.
    double minLeft(const Shape& ls) const;
    double minLeft() const;
    // How far ns must stand right of this segment for their shapes to clear.
    double minHorizontalCollidingDistance(Segment* ns) const;
    // From this segment's x to the next one's (ns may be null); with
    // systemHeaderGap the gap after a system header.
    double minHorizontalDistance(Segment* ns, bool systemHeaderGap) const;

    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    // What a screen reader adds for the segment: its annotations and the
    // spanners that start or end here.
    QString accessibleExtraInfo() const override;

    // The segment's own properties, once per save pass (the written flag).
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

private:
    int nslots() const { return int(_elist.size()); }
    void store(Element* e, int track);
    bool holds(const Element* e, int track) const;
    // The element's outline into s, the shape of the staff it shows on.
    void addElementShape(Shape& s, Element* e);
    void addAnnotationShape(Shape& s, Element* e);

    SegmentType _segmentType = SegmentType::Invalid;
    Fraction _tick { 0, 1 };
    Fraction _ticks { 0, 1 };
    double _extraLeadingSpace = 0.0;
    double _stretch = 0.0;
    Segment* _next = nullptr;
    Segment* _prev = nullptr;
    std::vector<Element*> _annotations;
    std::vector<Element*> _elist;
    std::vector<double> _dotPosX;
    std::vector<Shape> _shapes;
};

}  // namespace Cv

#endif
