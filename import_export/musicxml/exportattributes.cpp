// MusicXML attributes: key and time signatures, clefs, transpositions.

#include "exportmusicxml.h"

#include <cmath>
#include <map>
#include <vector>

#include "notes/accidental.h"
#include "signatures/clef.h"
#include "exportsupport.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "musicxmlsupport.h"
#include "mxmltimesig.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "signatures/timesig.h"

namespace Cv {

namespace {

// The alteration a key signature symbol stands for, in semitones.
double attributesKeySymAlter(SymId sym)
{
    switch (sym) {
    case SymId::accidentalSharp:
        return 1;
    case SymId::accidentalFlat:
        return -1;
    case SymId::accidentalDoubleSharp:
        return 2;
    case SymId::accidentalDoubleFlat:
        return -2;
    case SymId::accidentalQuarterToneSharpStein:
        return 0.5;
    case SymId::accidentalQuarterToneFlatStein:
        return -0.5;
    case SymId::accidentalThreeQuarterTonesSharpStein:
        return 1.5;
    case SymId::accidentalThreeQuarterTonesFlatZimmermann:
        return -1.5;
    default:
        // A symbol not listed counts as unaltered; keysig still writes its key-accidental if it
        // has a MusicXML name.
        return 0;
    }
}

// The table is indexed by the value of the mode, so its order must follow the KeyMode enumeration.
// A value outside the table gives null, which keysig turns into "none" for a custom key and into
// no mode element otherwise.
const char* attributesKeyModeName(KeyMode mode)
{
    static const char* const names[] = { "none",       "major", "minor",  "dorian", "phrygian",
                                         "lydian",     "mixolydian", "aeolian", "ionian", "locrian" };
    const int i = int(mode);
    return i >= 0 && i < int(sizeof(names) / sizeof(names[0])) ? names[i] : nullptr;
}

}  // namespace

// A staff of 0 leaves out the number, so that the key holds for the whole part; other values are
// staff numbers counted from 1. The attributes element is left open for a time signature or clef
// that follows.
void ExportMusicXml::keysig(const KeySig* ks, ClefType ct, int staff, bool visible)
{
    QString tagName = "key";
    if (staff) {
        tagName += QString(" number=\"%1\"").arg(staff);
    }
    if (!visible) {
        tagName += " print-object=\"no\"";
    }
    tagName += colorAttribute(ks);
    _attr.doAttr(_xml, true);
    _xml.stag(tagName);

    const KeySigEvent& kse = ks->keySigEvent();
    const QList<KeySym>& keySyms = kse.keySymbols();
    // A custom key that is atonal or has no symbols takes the other branch and is written as
    // fifths and mode.
    if (kse.custom() && !kse.isAtonal() && !keySyms.isEmpty()) {
        // left to right; of two symbols at one x the later one counts
        std::map<double, KeySym> byX;
        for (const KeySym& k : keySyms) {
            byX[k.spos.x()] = k;
        }
        const int pitchOffset = ClefInfo::pitchOffset(ct);
        for (const auto& entry : byX) {
            const KeySym& k = entry.second;
            const int line = int(std::round(2 * k.spos.y()));
            int step = (pitchOffset - line) % 7;
            // The remainder of a negative number is negative or zero in C++, so -1 becomes 6, a B,
            // instead of an index before the string.
            if (step < 0) {
                step += 7;
            }
            _xml.tag("key-step", QString(QChar("CDEFGAB"[step])));
            _xml.tag("key-alter", QString::number(attributesKeySymAlter(k.sym)));
            const QString accidental = accSymId2MxmlString(k.sym);
            if (!accidental.isEmpty()) {
                _xml.tag("key-accidental", accidental);
            }
        }
    } else {
        _xml.tag("fifths", int(kse.key()));
        if (const char* mode = attributesKeyModeName(kse.mode())) {
            _xml.tag("mode", mode);
        } else if (kse.custom()) {
            _xml.tag("mode", "none");
        }
    }
    _xml.etag();
}

void ExportMusicXml::timesig(const TimeSig* tsig)
{
    _attr.doAttr(_xml, true);
    const MxmlTimeSig t = MxmlTimeSig::fromTimeSig(tsig);
    QString tagName = "time";
    if (!t.symbol.isEmpty()) {
        tagName += QString(" symbol=\"%1\"").arg(t.symbol);
    }
    if (!tsig->visible()) {
        tagName += " print-object=\"no\"";
    }
    tagName += colorAttribute(tsig);
    _xml.stag(tagName);
    // The two lists are read in step, so beatTypes needs an entry for each entry of beats.
    for (int i = 0; i < t.beats.size(); ++i) {
        _xml.tag("beats", t.beats[i]);
        _xml.tag("beat-type", t.beatTypes[i]);
    }
    _xml.etag();
}

// The extra attributes are joined directly to the tag, so they must start with a blank when not
// empty. As in keysig, staff 0 means no number.
void ExportMusicXml::clef(int staff, const ClefType ct, const QString& extraAttributes)
{
    QString tagName = "clef";
    if (staff) {
        tagName += QString(" number=\"%1\"").arg(staff);
    }
    tagName += extraAttributes;
    _attr.doAttr(_xml, true);
    _xml.stag(tagName);
    _xml.tag("sign", ClefInfo::xmlSign(ct));
    _xml.tag("line", ClefInfo::xmlLine(ct));
    if (ClefInfo::xmlOctaveChange(ct)) {
        _xml.tag("clef-octave-change", ClefInfo::xmlOctaveChange(ct));
    }
    _xml.etag();
}

// Gives each staff without a clef at the very start of the score a hidden one, chosen by the
// staff's group: percussion, tablature or else a G clef. If the measure has no header clef
// segment, nothing is written for any staff.
void ExportMusicXml::exportDefaultClef(const Part* part, const Measure* m)
{
    if (m->tick().isNotZero()) {
        return;
    }
    const Segment* seg = m->findSegment(SegmentType::HeaderClef, m->tick());
    if (!seg) {
        return;
    }
    const int staves = part->nstaves();
    for (int i = 0; i < staves; ++i) {
        // A staff's clef sits on its first track, and the staves of a part lie VOICES tracks
        // apart.
        if (seg->element(part->startTrack() + VOICES * i)) {
            continue;
        }
        ClefType ct = ClefType::G;
        switch (part->staff(i)->staffType(Fraction(0, 1))->group()) {
        case StaffGroup::PERCUSSION:
            ct = ClefType::PERC;
            break;
        case StaffGroup::TAB:
            ct = ClefType::TAB;
            break;
        default:
            break;
        }
        clef(staves > 1 ? i + 1 : 0, ct, " print-object=\"no\"");
    }
}

void ExportMusicXml::findAndExportClef(const Measure* m, int staves, int strack, int etrack)
{
    // Where a clef at the start of m is stored, in order: just before the bar
    // line in the previous measure (the first measure's own header), in the
    // multi-measure rest standing for m, at the head of m itself (one in m's
    // clef segment is the note writers'). Per staff the first clef to write counts.
    const Measure* prev = m->prevMeasure();
    const Measure* mmRest = m->mmRest();
    std::vector<const Segment*> candidates;
    candidates.push_back(prev ? prev->findSegment(SegmentType::Clef, m->tick())
                              : m->findSegment(SegmentType::HeaderClef, m->tick()));
    if (mmRest) {
        candidates.push_back(mmRest->findSegment(SegmentType::HeaderClef, m->tick()));
        candidates.push_back(mmRest->findSegment(SegmentType::Clef, m->tick()));
    }
    if (prev) {
        candidates.push_back(m->findSegment(SegmentType::HeaderClef, m->tick()));
    }
    for (int track = strack; track < etrack; track += VOICES) {
        for (const Segment* cs : candidates) {
            // A segment that was not found is a null entry among the candidates and is passed over
            // like one without a clef on this track.
            const Clef* cle = cs ? static_cast<const Clef*>(cs->element(track)) : nullptr;
            if (!cle) {
                continue;
            }
            // Generated clefs are written only at tick zero; later ones are skipped in favour of
            // the next candidate.
            if (cle->generated() && m->tick().isNotZero()) {
                continue;
            }
            if (cs->measure() == m && (cs->segmentType() != SegmentType::HeaderClef || cle->otherClef())) {
                continue;
            }
            // Counted from the part's first track: the third staff lies 2 * VOICES further on and
            // gets number 3. A part with a single staff gets 0, hence no number.
            const int sstaff = staves < 2 ? 0 : (track - strack) / VOICES + 1;
            clef(sstaff, cle->clefType(), colorAttribute(cle));
            // Without this stop, a clef stored in several of the places would be written more than
            // once for the staff.
            break;
        }
    }
}

// Collects the signatures first and writes them afterwards, key before time, which is the order
// MusicXML asks for within attributes.
void ExportMusicXml::keysigTimesig(const Measure* m, const Part* p)
{
    const int strack = p->startTrack();
    const int etrack = p->endTrack();
    std::map<int, const KeySig*> keysigs;
    const TimeSig* tsig = nullptr;
    // The walk ends at the first segment with a later tick, so a signature further inside the
    // measure is not picked up here.
    for (const Segment* seg = m->first(); seg && seg->tick() == m->tick(); seg = seg->next()) {
        for (int track = strack; track < etrack; track += VOICES) {
            const Element* el = seg->element(track);
            if (el && el->type() == ElementType::KEY_SIG && !el->generated()) {
                keysigs[(track - strack) / VOICES] = static_cast<const KeySig*>(el);
            }
        }
        // The time signature is read from the part's first staff only and written once for the
        // part.
        const Element* el = seg->element(strack);
        if (el && el->type() == ElementType::TIME_SIG) {
            tsig = static_cast<const TimeSig*>(el);
        }
    }

    if (!keysigs.empty()) {
        // One unnumbered key is enough only if every staff has a key signature and all have the
        // same key. In a part of two staves where just one has a signature, the sizes differ and
        // it is written with its staff number.
        bool oneKey = int(keysigs.size()) == p->nstaves();
        for (const auto& entry : keysigs) {
            oneKey = oneKey && entry.second->key() == keysigs.begin()->second->key();
        }
        if (oneKey) {
            const KeySig* ks = keysigs.begin()->second;
            keysig(ks, p->staff(0)->clef(m->tick()), 0, ks->visible());
        } else {
            // The map is ordered by staff index, so the numbered keys come out from the top staff
            // down.
            for (const auto& entry : keysigs) {
                keysig(entry.second, p->staff(entry.first)->clef(m->tick()), entry.first + 1, entry.second->visible());
            }
        }
    } else if (m->tick().isZero()) {
        // With no key signature in the first measure, C major is written for the part from a
        // temporary object that is never added to the score.
        KeySig c(_score);
        c.setKey(Key::C);
        keysig(&c, p->staff(0)->clef(m->tick()), 0, true);
    }

    if (tsig) {
        timesig(tsig);
    }
}

void ExportMusicXml::writeInstrumentDetails(const Instrument* instrument)
{
    const Interval transpose = instrument->transpose();
    // Only the chromatic part decides; an interval without one writes no transpose element.
    if (!transpose.chromatic) {
        return;
    }
    _attr.doAttr(_xml, true);
    _xml.stag("transpose");
    // Remainder and quotient both keep the sign in C++, so the parts add up again: -8 diatonic and
    // -14 chromatic steps give diatonic -1, chromatic -2 and octave-change -1.
    _xml.tag("diatonic", transpose.diatonic % 7);
    _xml.tag("chromatic", transpose.chromatic % 12);
    const int octaveChange = transpose.chromatic / 12;
    if (octaveChange) {
        _xml.tag("octave-change", octaveChange);
    }
    _xml.etag();
    // Unlike the other writers here, this one closes the attributes element, so later attribute
    // children start a new one.
    _attr.doAttr(_xml, false);
}

}  // namespace Cv
