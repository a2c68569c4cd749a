/*
 * Copies an imported track together with its tuplet links, applies its meta events to the staff
 * and score, and settles the staff's key signatures. Chords and notes hold iterators into a tuplet
 * map, so both copying and assignment end by pointing those iterators into the receiving track's
 * own map. Key events set hasKey, which createKeys reads later, so the meta events have to be
 * processed first.
 */
#include "mtrack.h"

#include <utility>

#include "signatures/keysigevent.h"
#include "midi/midievent.h"
#include "midi/miditrack.h"
#include "midicharset.h"
#include "midilyrics.h"
#include "midikey.h"
#include "midioperationsdata.h"
#include "model/part.h"
#include "model/score.h"
#include "model/staff.h"
#include "text/textstyle.h"

namespace Cv {

// The copied chords still hold iterators into the other track's tuplets, so that track must stay
// alive until the body has redirected them.
MTrack::MTrack(const MTrack& other)
    : program(other.program), staff(other.staff), mtrack(other.mtrack), name(other.name), hasKey(other.hasKey),
    indexOfOperation(other.indexOfOperation), division(other.division), isDivisionInTps(other.isDivisionInTps),
    hadInitialNotes(other.hadInitialNotes), volumes(other.volumes), chords(other.chords)
{
    updateTupletsFromChords();
}

MTrack& MTrack::operator=(MTrack other)
{
    // After the swap the chords refer to tuplets owned by the by-value parameter. It lives until
    // the function returns, so the next call can still read them.
    swapAllButTuplets(other);
    updateTupletsFromChords();
    return *this;
}

void MTrack::swapAllButTuplets(MTrack& other)
{
    std::swap(program, other.program);
    std::swap(staff, other.staff);
    std::swap(mtrack, other.mtrack);
    std::swap(name, other.name);
    std::swap(hasKey, other.hasKey);
    std::swap(indexOfOperation, other.indexOfOperation);
    std::swap(division, other.division);
    std::swap(isDivisionInTps, other.isDivisionInTps);
    std::swap(hadInitialNotes, other.hadInitialNotes);
    std::swap(volumes, other.volumes);
    std::swap(chords, other.chords);
}

void MTrack::updateTupletsFromChords()
{
    for (auto& chord : chords) {
        MidiChord& c = chord.second;
        if (c.isInTuplet) {
            updateTuplet(c.tuplet);
        }
        for (MidiNote& note : c.notes) {
            if (note.isInTuplet) {
                updateTuplet(note.tuplet);
            }
        }
    }
}

// A tuplet is identified by its on time and voice. If three notes share one, the first call
// inserts a copy and the other two find it, so all end up with the same iterator.
void MTrack::updateTuplet(MidiTuplet::TupletMap::iterator& tuplet)
{
    const ReducedFraction& onTime = tuplet->first;
    const auto range = tuplets.equal_range(onTime);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.voice == tuplet->second.voice) {
            tuplet = it;
            return;
        }
    }
    tuplet = tuplets.insert({ onTime, tuplet->second });
}

namespace {

// The text of a meta event as Latin-1.
QString metaText(const MidiEvent& e)
{
    return QString::fromLatin1(e.payload());
}

}  // namespace

void MTrack::processMeta(int tick, const MidiEvent& event)
{
    if (!staff) {
        return;
    }
    Score* score = staff->score();
    switch (event.metaType()) {
    case 0x02:
        score->setMetaTag("copyright", metaText(event));
        break;
    case 0x03: {
        const QByteArray text = MidiCharset::fromUchar(event.edata());
        MidiOperations::FileData* d = midiImportOperations.data();
        // The raw bytes are stored during the first processing only; the converted name is set
        // while it is still empty, so a later name event does not replace it.
        if (d && d->processingCount == 0) {
            d->trackOpers.staffName.setValue(indexOfOperation, text);
        }
        if (name.isEmpty()) {
            name = MidiCharset::convertToCharset(text);
        }
        break;
    }
    case 0x10:
        MidiLyrics::addTitleText(score, Tid::TITLE, metaText(event));
        break;
    case 0x11:
        MidiLyrics::addTitleText(score, Tid::SUBTITLE, metaText(event));
        break;
    case 0x12:
        MidiLyrics::addTitleText(score, Tid::COMPOSER, metaText(event));
        break;
    case 0x13:
        MidiLyrics::addTitleText(score, Tid::TRANSLATOR, metaText(event));
        break;
    case 0x14:
        MidiLyrics::addTitleText(score, Tid::POET, metaText(event));
        break;
    case 0x21:
        // An event without data has no first byte to read.
        if (event.dataLength() >= 1) {
            staff->part()->setMidiChannel(-1, event.edata()[0], Fraction(-1, 1));
        }
        break;
    case 0x59: {
        KeySigEvent ke;
        if (MidiKey::keySigEventOf(event, &ke)) {
            // A tick of -1 is passed on as the fraction -1/1 instead of being converted from
            // ticks.
            staff->setKey(tick == -1 ? Fraction(-1, 1) : Fraction::fromTicks(tick), ke);
            hasKey = true;
        }
        break;
    }
    default:
        break;
    }
}

void MTrack::createKeys(Key defaultKey, const KeyList& allKeyList)
{
    if (!staff) {
        return;
    }
    // Drum tracks keep their own list even without a key event, so they never take the shared or
    // default key.
    if (hasKey || (mtrack && mtrack->drumTrack())) {
        MidiKey::assignKeyListToStaff(staff->keyList(), staff);
    } else if (!allKeyList.empty()) {
        hasKey = true;
        MidiKey::assignKeyListToStaff(allKeyList, staff);
    } else {
        KeySigEvent ke;
        ke.setKey(defaultKey);
        // hasKey stays false here, unlike with the shared list, because the key is only the
        // default.
        staff->keyList().setKey(0, ke);
        MidiKey::assignKeyListToStaff(staff->keyList(), staff);
    }
}

}  // namespace Cv
