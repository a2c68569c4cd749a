// The voices of one staff of a measure (or of a clipboard range): for each
// track one "voice" element, empty ones for skipped tracks, holding the
// segment elements in time order with a "location" whenever the position
// moves. The body of Score::writeSegments.

#include "score.h"

#include "durationelement.h"
#include "keysig.h"
#include "location.h"
#include "measure.h"
#include "segment.h"
#include "staff.h"
#include "timesig.h"
#include "timesigmap.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

// Opens the voice of track when none is open yet, else writes the move from
// the writer's position to the segment. True when a voice was opened.
bool writeVoiceStartAndMove(XmlWriter& xml, const Segment* seg, const Fraction& startTick, int track,
                            int* lastTrackWritten)
{
    bool voiceOpened = false;
    // Empty elements keep a voice's place in the list in line with its track. With strack 0 and
    // content only on track 2, lastTrackWritten starts at -1, so two empty voices go out for
    // tracks 0 and 1 before the third is opened. Clipboard mode opens no voice; there the location
    // carries the track.
    if (*lastTrackWritten < track && !xml.clipboardMode()) {
        for (int i = *lastTrackWritten + 1; i < track; ++i) {
            xml.tagE("voice");
        }
        xml.stag("voice");
        // Each voice counts from the start tick again, so a first segment lying later differs in
        // the test below and gets its location.
        xml.setCurrentTick(startTick);
        xml.setCurrentTrack(track);
        *lastTrackWritten = track;
        voiceOpened = true;
    }
    if (xml.currentTick() != seg->tick() || xml.currentTrack() != track) {
        // Both places start out absolute, then dest becomes the distance from cur: going from 1/4
        // to 3/4 on one track gives 2/4. Storing the target in the writer keeps a second call for
        // the same place from writing another location.
        Location cur = Location::absolute();
        cur.setFrac(xml.currentTick());
        cur.setTrack(xml.currentTrack());
        Location dest = Location::absolute();
        dest.setFrac(seg->tick());
        dest.setTrack(track);
        dest.toRelative(cur);
        dest.write(xml);
        xml.setCurrentTick(seg->tick());
        xml.setCurrentTrack(track);
    }
    return voiceOpened;
}

// Guards the cast to DurationElement in writeSegments, so a type added here must derive from that
// class.
bool isDurationElement(const Element* e)
{
    switch (e->type()) {
    case ElementType::CHORD:
    case ElementType::REST:
    case ElementType::REPEAT_MEASURE:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The end track and end segment are exclusive, and a null eseg means running to the end of the
// chain. In clipboard mode sseg must not be null. A voice is opened only once something is
// written, so tracks without content at the end of the range leave no element.
void Score::writeSegments(XmlWriter& xml, int strack, int etrack, Segment* sseg, Segment* eseg,
                          bool writeSystemElements, bool forceTimeSig)
{
    const Fraction startTick = xml.currentTick();
    const bool clip = xml.clipboardMode();
    if (clip) {
        // a range boundary in a multi-measure rest moves onto the measures it stands for
        if (eseg && eseg->measure()->mmRestCount() > 0) {
            Measure* m = eseg->measure()->mmRestLast()->nextMeasure();
            eseg = m ? m->first() : nullptr;
        }
        if (sseg->measure()->mmRestCount() > 0) {
            sseg = sseg->measure()->mmRestFirst()->first();
        }
    }

    // Advances only when a voice is opened. In clipboard mode it stays at strack - 1, so needMove
    // is true for each segment and the position test in the helper decides.
    int lastTrackWritten = strack - 1;
    for (int track = strack; track < etrack; ++track) {
        if (!xml.canWriteVoice(track)) {
            continue;
        }
        bool voiceOpened = false;
        bool keySigWritten = false;
        bool timeSigWritten = false;
        bool crWritten = false;

        for (Segment* segment = sseg; segment && segment != eseg; segment = segment->next1()) {
            if (!segment->enabled()) {
                continue;
            }
            if (track == 0) {
                segment->setWritten(false);
            }
            Element* e = segment->element(track);
            bool needMove = segment->tick() != xml.currentTick() || track > lastTrackWritten;

            // a staff without its own end bar line writes the one of a staff above
            if (!e && segment->segmentType() == SegmentType::EndBarLine && writeSystemElements
                && track % VOICES == 0) {
                // Searches upwards one staff at a time and takes the nearest bar line: with four
                // voices per staff, track 8 tries 4, then 0. The track offset covers the distance
                // between the two staves and must be restored before anything else is written.
                for (int i = track - VOICES; i >= 0; i -= VOICES) {
                    Element* bl = segment->element(i);
                    if (bl) {
                        voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
                        needMove = false;
                        const int offset = xml.trackOffset();
                        xml.setTrackOffset(track - i);
                        bl->write(xml);
                        xml.setTrackOffset(offset);
                        break;
                    }
                }
            }

            for (Element* a : segment->annotations()) {
                if (a->track() != track || a->generated() || (a->systemFlag() && !writeSystemElements)
                    || !xml.canWrite(a)) {
                    continue;
                }
                if (needMove) {
                    // The result is collected with |= because later calls for the same track
                    // return false, and the closing tag would then be lost.
                    voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
                    needMove = false;
                }
                a->write(xml);
            }

            // Skipped elements do not reach the flags at the end of the loop, so a generated key
            // signature does not hold back the forced one.
            if (!e || e->generated() || !xml.canWrite(e)) {
                continue;
            }

            // At the first chord or rest in a staff's first voice with no time signature before
            // it, the signatures in force are written from temporary elements. If a key signature
            // has gone out already, just the time signature follows.
            if (forceTimeSig && track % VOICES == 0 && segment->isChordRestType() && !timeSigWritten
                && !crWritten) {
                voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
                needMove = false;
                Staff* st = staff(track / VOICES);
                if (!keySigWritten && st) {
                    KeySig ks(this);
                    ks.setKeySigEvent(st->keySigEvent(segment->tick()));
                    ks.setTrack(track);
                    ks.write(xml);
                }
                TimeSig ts(this);
                ts.setSig(sigmap()->timesig(segment->tick()).timesig());
                ts.setTrack(track);
                ts.write(xml);
                keySigWritten = true;
                timeSigWritten = true;
            }
            if (needMove) {
                voiceOpened |= writeVoiceStartAndMove(xml, segment, startTick, track, &lastTrackWritten);
            }
            if (isDurationElement(e)) {
                const DurationElement* de = static_cast<const DurationElement*>(e);
                de->writeTupletStart(xml);
                e->write(xml);
                de->writeTupletEnd(xml);
            } else {
                e->write(xml);
            }
            if (!(e->type() == ElementType::REST && e->getProperty(Pid::GAP).toBool())) {
                segment->write(xml);
            }
            if (forceTimeSig) {
                if (segment->segmentType() == SegmentType::KeySig) {
                    keySigWritten = true;
                } else if (segment->segmentType() == SegmentType::TimeSig) {
                    timeSigWritten = true;
                } else if (segment->isChordRestType()) {
                    crWritten = true;
                }
            }
        }
        // In clipboard mode no voice was opened, so none is closed.
        if (voiceOpened) {
            xml.etag();
        }
    }
}

}  // namespace Cv
