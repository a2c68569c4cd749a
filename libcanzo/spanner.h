#ifndef CV_SPANNER_H
#define CV_SPANNER_H

#include "element.h"
#include "fraction.h"

namespace Cv {

class Note;

// An element that stretches from one time position to another: slurs,
// hairpins and the other lines. So far its range, tracks, end elements and
// anchor; the score keeps it in its spanner map under its start tick.
class Spanner : public Element
{
public:
    enum class Anchor : char {
        SEGMENT, MEASURE, CHORD, NOTE
    };

    explicit Spanner(Score* s, ElementFlags f = ElementFlag::NOTHING) : Element(s, f) {}

    Fraction tick() const override { return _tick; }
    Fraction ticks() const { return _ticks; }
    Fraction tick2() const { return _tick + _ticks; }
    void setTick(const Fraction& v) { _tick = v; }
    void setTicks(const Fraction& v) { _ticks = v; }
    void setTick2(const Fraction& v) { _ticks = v - _tick; }

    int track2() const { return _track2; }
    void setTrack2(int v) { _track2 = v; }
    // The end track, the start track while unset.
    int effectiveTrack2() const { return _track2 == -1 ? track() : _track2; }

    Anchor anchor() const { return _anchor; }
    void setAnchor(Anchor a) { _anchor = a; }

    Element* startElement() const { return _startElement; }
    Element* endElement() const { return _endElement; }
    void setStartElement(Element* e) { _startElement = e; }
    void setEndElement(Element* e) { _endElement = e; }
    // Anchors a note spanner to two notes: score, parent, ends, ticks and
    // tracks follow them. Nothing for other anchors.
    void setNoteSpan(Note* startNote, Note* endNote);

    // For spanners kept outside the spanner map: leaving the score, and
    // following time inserted (len > 0) or removed at fromTick.
    virtual void removeUnmanaged();
    virtual void insertTimeUnmanaged(const Fraction& fromTick, const Fraction& len);

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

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
    // The spanner a drawn piece (a tie or glissando segment, or a child of a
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
};

}  // namespace Cv

#endif
