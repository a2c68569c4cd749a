#ifndef CV_SPANNER_H
#define CV_SPANNER_H

#include <deque>
#include <functional>
#include <vector>

#include "model/element.h"
#include "core/fraction.h"

namespace Cv {

class Chord;
class ChordRest;
class Measure;
class Note;
class Segment;
class Spanner;
class System;

// Where a segment lies in its spanner: the spanner starts and ends on its
// system (SINGLE), starts there (BEGIN), passes through (MIDDLE) or ends there (END).
enum class SpannerSegmentType {
    SINGLE, BEGIN, MIDDLE, END
};

// The piece of a spanner drawn on one system, whose parent it is. Its end
// point pos2 is relative to its position; offset2 is the user's move of it.
class SpannerSegment : public Element
{
public:
    SpannerSegment(Spanner* sp, Score* s, ElementFlags f = ElementFlag::NOTHING);
    explicit SpannerSegment(Score* s, ElementFlags f = ElementFlag::NOTHING);
    SpannerSegment(const SpannerSegment&) = default;
    SpannerSegment& operator=(const SpannerSegment&) = delete;

    Spanner* spanner() const { return _spanner; }
    void setSpanner(Spanner* s) { _spanner = s; }

    SpannerSegmentType spannerSegmentType() const { return _spannerSegmentType; }
    void setSpannerSegmentType(SpannerSegmentType t) { _spannerSegmentType = t; }
    bool isSingleType() const { return _spannerSegmentType == SpannerSegmentType::SINGLE; }
    bool isBeginType() const { return _spannerSegmentType == SpannerSegmentType::BEGIN; }
    bool isMiddleType() const { return _spannerSegmentType == SpannerSegmentType::MIDDLE; }
    bool isEndType() const { return _spannerSegmentType == SpannerSegmentType::END; }
    bool isSingleBeginType() const { return isSingleType() || isBeginType(); }
    bool isSingleEndType() const { return isSingleType() || isEndType(); }

    System* system() const;
    // Moves the segment onto another system (null: onto none).
    void setSystem(System* s);

    const QPointF& ipos2() const { return _p2; }
    QPointF& rpos2() { return _p2; }
    void setPos2(const QPointF& p) { _p2 = p; }
    QPointF pos2() const { return _p2 + _offset2; }
    const QPointF& offset2() const { return _offset2; }
    QPointF& rUserOffset2() { return _offset2; }
    void setOffset2(const QPointF& o) { _offset2 = o; }

    // Moves the segment clear of the staff's outline by its minimum
    // distance; called at the end of the layout of most line segments.
    void autoplaceSpannerSegment();

    Fraction tick() const override;
    bool isEditable() const override { return true; }
    double mag() const override;
    void setSelected(bool f) override;
    void setVisible(bool f) override;
    void setColor(const QColor& c) override;
    void spatiumChanged(double oldValue, double newValue) override;
    // The segment itself with a drag offset, else the whole spanner.
    QByteArray mimeData(const QPointF& dragOffset) const override;
    bool isUserModified() const override;

    Element* propertyDelegate(Pid id) override;
    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    void resetProperty(Pid id) override;
    void reset() override;
    PropertyFlags propertyFlags(Pid id) const override;
    void setPropertyFlags(Pid id, PropertyFlags f) override;
    Sid getPropertyStyle(Pid id) const override;
    void styleChanged() override;
    using Element::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;

    Element* nextSegmentElement() override;
    Element* prevSegmentElement() override;
    QString accessibleInfo() const override;
    void triggerLayout() const override;

private:
    Spanner* _spanner = nullptr;
    SpannerSegmentType _spannerSegmentType = SpannerSegmentType::SINGLE;
    QPointF _p2;
    QPointF _offset2;
};

// An element that stretches from one time position to another: slurs,
// ties, glissandi and the lines. It is drawn as one segment per system it
// crosses; the segments survive from one layout to the next (in use, free
// while they have no system, or parked for reuse).
class Spanner : public Element
{
    Q_GADGET
public:
    enum class Anchor : char {
        SEGMENT, MEASURE, CHORD, NOTE
    };
    Q_ENUM(Anchor)

    explicit Spanner(Score* s, ElementFlags f = ElementFlag::NOTHING) : Element(s, f) {}
    // A copy has no segments.
    Spanner(const Spanner&);
    Spanner& operator=(const Spanner&) = delete;
    ~Spanner() override;

    Fraction tick() const override { return _tick; }
    Fraction ticks() const { return _ticks; }
    Fraction tick2() const { return _tick + _ticks; }
    void setTick(const Fraction& v);
    void setTicks(const Fraction& v);
    void setTick2(const Fraction& v) { setTicks(v - _tick); }

    int track2() const { return _track2; }
    void setTrack2(int v) { _track2 = v; }
    // The end track, the start track while unset.
    int effectiveTrack2() const { return _track2 == -1 ? track() : _track2; }

    Anchor anchor() const { return _anchor; }
    void setAnchor(Anchor a) { _anchor = a; }
    bool broken() const { return _broken; }
    void setBroken(bool v) { _broken = v; }
    // One the layout found broken (a slur whose ends meet) is not written,
    // nor are its pieces at its ends.
    bool unwritten() const { return _broken; }

    // start and end
    Element* startElement() const { return _startElement; }
    Element* endElement() const { return _endElement; }
    void setStartElement(Element* e) { _startElement = e; }
    void setEndElement(Element* e) { _endElement = e; }
    void computeStartElement();
    void computeEndElement();
    Chord* startChord();
    Chord* endChord();
    ChordRest* startCR();
    ChordRest* endCR();
    Segment* startSegment() const;
    Segment* endSegment() const;
    Measure* startMeasure() const;
    Measure* endMeasure() const;
    // Anchors a note spanner to two notes: score, parent, ends, ticks and
    // tracks follow them. Nothing for other anchors.
    void setNoteSpan(Note* startNote, Note* endNote);
    // For a note spanner sp: the linked copy of its start (end) note in
    // the score of newEnd (newStart), on the track at the same distance.
    static Note* startElementFromSpanner(Spanner* sp, Element* newEnd);
    static Note* endElementFromSpanner(Spanner* sp, Element* newStart);

    // segments
    const std::vector<SpannerSegment*>& spannerSegments() const { return _segments; }
    SpannerSegment* frontSegment() const { return _segments.empty() ? nullptr : _segments.front(); }
    SpannerSegment* backSegment() const { return _segments.empty() ? nullptr : _segments.back(); }
    int nsegments() const { return int(_segments.size()); }
    const std::deque<SpannerSegment*>& unusedSegments() const { return _unusedSegments; }
    // A segment joins (leaves) the segments in use.
    void add(Element* e) override;
    void remove(Element* e) override;
    SpannerSegment* popUnusedSegment();
    void pushUnusedSegment(SpannerSegment* seg);
    void reuse(SpannerSegment* seg);
    // Re-adds up to n parked segments; how many of the n are still missing.
    int reuseSegments(int n);
    // Brings the segments in use to n, taking parked ones before making new ones.
    void fixupSegments(int n, const std::function<SpannerSegment*()>& create);
    // The segment for one system: a free one, else a parked one, else a new one.
    SpannerSegment* getNextLayoutSystemSegment(System* system, const std::function<SpannerSegment*()>& create);
    void eraseSpannerSegments();

    // Lays the spanner out on one system; its segment there, or null.
    virtual SpannerSegment* layoutSystem(System*) { return nullptr; }
    // Parks the segments that got no system in the layout pass.
    virtual void layoutSystemsDone();

    // For spanners kept outside the spanner map: leaving the score, and
    // following time inserted (len > 0) or removed at fromTick.
    virtual void removeUnmanaged();
    virtual void insertTimeUnmanaged(const Fraction& fromTick, const Fraction& len);

    // The spanner after (before) e among those starting at this spanner's
    // tick whose start segment is e's and that lie on activeStaff.
    Spanner* nextSpanner(Element* e, int activeStaff);
    Spanner* prevSpanner(Element* e, int activeStaff);
    Element* nextSegmentElement() override;
    Element* prevSegmentElement() override;

    void setScore(Score* s) override;
    void setSelected(bool f) override;
    void setVisible(bool f) override;
    void setAutoplace(bool f) override;
    void setColor(const QColor& c) override;
    double mag() const override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    void triggerLayout() const override;
    void triggerLayoutAll() const override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    using Element::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;

    // The "Spanner" tags that mark where the spanner starts and ends in a
    // file. frac -1/1 takes current's own position; another value is a
    // score tick, written relative to current's measure outside clipboard mode.
    void writeSpannerStart(XmlWriter& xml, const Element* current, int track,
                           Fraction frac = Fraction(-1, 1)) const;
    void writeSpannerEnd(XmlWriter& xml, const Element* current, int track, Fraction frac = Fraction(-1, 1)) const;
    // Reads one "Spanner" tag inside current (or at score level); the
    // reader pairs start and end once the file is read.
    static void readSpanner(XmlReader& e, Element* current, int track);
    static void readSpanner(XmlReader& e, Score* current, int track);
    // The spanner a drawn piece (a spanner segment, or a child of a
    // spanner) belongs to; null for other elements.
    static Spanner* ofPiece(Element* e);

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

private:
    Element* _startElement = nullptr;
    Element* _endElement = nullptr;
    Anchor _anchor = Anchor::SEGMENT;
    Fraction _tick { -1, 1 };
    Fraction _ticks { 0, 1 };
    int _track2 = -1;
    bool _broken = false;
    // whether a score's spanner map holds it: only its changes rebuild the map's index
    bool _inSpannerMap = false;
    friend class SpannerMap;
    std::vector<SpannerSegment*> _segments;
    std::deque<SpannerSegment*> _unusedSegments;
};

}  // namespace Cv

#endif
