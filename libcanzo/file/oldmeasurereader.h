#ifndef CV_OLDMEASUREREADER_H
#define CV_OLDMEASUREREADER_H

#include <vector>

#include "core/fraction.h"

namespace Cv {

class Chord;
class ChordRest;
class Element;
class Measure;
class MeasureNumber;
class Score;
class Segment;
class Staff;
class XmlReader;

// What reading one staff's "Measure" element of an older file keeps between
// its children. The tags of the older formats are dispatched here; each
// format reads the children whose form differs.
class OldMeasureReader
{
public:
    OldMeasureReader(Measure* measure, int idx, XmlReader& reader);
    virtual ~OldMeasureReader() = default;

    // One child of the measure; false when its tag is unknown.
    bool readChild();

    Measure* m;
    int staffIdx;
    XmlReader& e;
    Score* score;
    Staff* staff;
    Fraction timeStretch;
    Fraction lastTick;
    Segment* segment = nullptr;
    std::vector<Chord*> graceNotes;

protected:
    // The chord/rest segment at the reader's tick takes el and becomes the
    // current segment.
    void addToCrSegment(Element* el);
    Segment* crSegment();
    // The chord, rest or measure repeat takes its track's slot of s. A chord
    // of no length is given one; one whose place another holds moves to a
    // free voice. What cannot be mended so is dropped, the reader moving on
    // past it, and cr deleted: false.
    bool addChordRest(Segment* s, ChordRest* cr);
    // A measure rest, its duration from the time signature unless it says one.
    void readRest();

    virtual void readBarLine() = 0;
    virtual void readChord() = 0;
    // The children of a rest or measure repeat.
    virtual void readRestChildren(ChordRest* cr) = 0;
    virtual void readRepeatMeasure() = 0;
    virtual void readBreath() = 0;
    // "Slur", "HairPin", "Pedal", "Ottava", "Trill", "TextLine", "Volta".
    virtual void readLine() = 0;
    virtual void readClef() = 0;
    virtual void readTimeSig() = 0;
    virtual void readKeySig() = 0;
    // "StaffText", or "Text" when plainText.
    virtual void readStaffText(bool plainText) = 0;
    virtual void readTempo() = 0;
    virtual void readDynamic() = 0;
    virtual void readJump() = 0;
    virtual void readMarker() = 0;
    virtual void readTuplet() = 0;
    virtual void readMeasureNumberText(MeasureNumber* mn) = 0;
    // A "Segment" element without a current segment; false when it is not read.
    virtual bool readSegmentWithoutCurrent() = 0;
    // The children only this format knows; false when tag is none of them.
    virtual bool readFormatChild() = 0;
};

// The repairs of one staff's measure, said in one warning that names the
// measure by its place in the time signatures.
void reportOldMeasureRepairs(const Measure* m, int staffIdx, XmlReader& e);

}  // namespace Cv

#endif
