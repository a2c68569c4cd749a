/*
 * Passes the chords and rests of a staff to a SwingDetector in time order and, if the detector
 * applied swing, puts a caption at the start of the staff.
 */
#include "midiswing.h"

#include "notes/chordrest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "swingdetector.h"

namespace Cv {
namespace Swing {

QString swingCaption(MidiOperations::Swing swingType)
{
    switch (int(swingType)) {
    case 1:
        return "Swing";
    case 2:
        return "Shuffle";
    default:
        return QString();
    }
}

void detectSwing(Staff* staff, MidiOperations::Swing swingType)
{
    if (!staff) {
        return;
    }
    Score* score = staff->score();
    const int strack = staff->idx() * VOICES;
    SwingDetector detector(swingType);
    for (Segment* seg = score->firstSegment(SegmentType::ChordRest); seg;
         seg = seg->next1(SegmentType::ChordRest)) {
        // One detector sees all voices of the staff, so the voices of a segment reach it in turn
        // before the next segment.
        for (int voice = 0; voice < VOICES; ++voice) {
            Element* e = seg->element(strack + voice);
            if (e && e->isChordRest()) {
                detector.add(static_cast<ChordRest*>(e));
            }
        }
    }
    // A staff where nothing was changed gets no text. The caption is anchored at the score's first
    // chord or rest segment.
    if (detector.wasSwingApplied()) {
        StaffText* text = new StaffText(score, Tid::STAFF);
        text->setXmlText(swingCaption(swingType).toHtmlEscaped());
        text->setParent(score->firstSegment(SegmentType::ChordRest));
        text->setTrack(strack);
        score->addElement(text);
    }
}

}  // namespace Swing
}  // namespace Cv
