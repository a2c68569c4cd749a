#ifndef CV_SEGMENTNAV_H
#define CV_SEGMENTNAV_H

namespace Cv {

class Element;
class Measure;
class Score;
class Segment;

// Element-by-element navigation over the segments of one staff, for
// keyboard users and screen readers. Forward order at a segment: the
// staff's tracks upwards (a chord through its notes from the highest), the
// segment's annotations on the staff, the spanners starting there; then the
// next enabled segment (a frame or a measure's text in between first).
namespace SegmentNav {

// The selected element: the single one, else the first (last) listed.
Element* selectedElement(const Score* score, bool last);

// The element on the track, null beyond the segment's slots.
Element* elementAt(const Segment* s, int track);
// The element shown for the staff; on bar-line segments a bar line of a
// staff above that spans into it.
Element* getElement(const Segment* s, int staff);
// The element of the lowest (highest) track of the staff, a chord giving
// its top (bottom) note.
Element* firstElement(const Segment* s, int staff);
Element* lastElement(const Segment* s, int staff);
Element* firstAnnotation(const Segment* s, int staff);
Element* lastAnnotation(const Segment* s, int staff);
Element* nextAnnotation(const Segment* s, const Element* e);
Element* prevAnnotation(const Segment* s, const Element* e);
Element* firstElementOfSegment(const Segment* s, int staff);
Element* lastElementOfSegment(const Segment* s, int staff);
// The step from e within one segment, null when it has to leave the segment.
Element* nextElementOfSegment(const Segment* s, const Element* e, int staff);
Element* prevElementOfSegment(const Segment* s, const Element* e, int staff);
bool notChordRestType(const Segment* s);
// The first (last) element of the staff in the enabled segments after
// (before) s; at the end of a staff the start of the next staff (the end of
// the staff above).
Element* firstInNextSegments(const Segment* s, int staff);
Element* lastInPrevSegments(const Segment* s, int staff);
// The first (last) spanner that starts at the segment on the staff.
Element* firstSpanner(const Segment* s, int staff);
Element* lastSpanner(const Segment* s, int staff);
// The element after (before) the selected one on the staff.
Element* nextElement(Segment* s, int staff);
Element* prevElement(Segment* s, int staff);
// The same steps from a measure-attached element or a measure.
Element* nextElementStaff(Measure* m, int staff);
Element* prevElementStaff(Measure* m, int staff);

}  // namespace SegmentNav

}  // namespace Cv

#endif
