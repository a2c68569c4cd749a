/*
 * Holds the import options of one MIDI file as public fields, wrapped in TrackOp or FileOp and
 * given starting values here. ImportMidiPanel copies a whole Opers from its table model into the
 * file's stored data, then fills in the track order.
 */
#ifndef CV_OPERS_H
#define CV_OPERS_H

#include <QByteArray>
#include <QList>
#include <QString>

#include "fileop.h"
#include "midioperationenums.h"
#include "trackop.h"

namespace Cv {

class InstrumentTemplate;

namespace MidiOperations {

// All import options of one MIDI file, with their built-in defaults.
class Opers
{
public:
    // The default of quantValue comes from the preference "io/midi/shortestNote".
    Opers();

    TrackOp<int> channel { 0 };
    TrackOp<QByteArray> staffName { QByteArray() };
    TrackOp<QString> midiInstrName { QString() };
    // The list holds plain pointers and deletes nothing, so the templates must outlive it.
    TrackOp<QList<const InstrumentTemplate*>> cvInstrList { QList<const InstrumentTemplate*>() };
    TrackOp<bool> isDrumTrack { false };

    FileOp<bool> isHumanPerformance { false };
    FileOp<bool> searchPickupMeasure { true };
    FileOp<bool> measureCount2xLess { false };
    FileOp<bool> showTempoText { true };
    FileOp<bool> showChordNames { true };
    FileOp<TimeSigNumerator> timeSigNumerator { TimeSigNumerator(2) };
    FileOp<TimeSigDenominator> timeSigDenominator { TimeSigDenominator(1) };

    // Written on Apply by ImportMidiPanel::setReorderedIndexes, from the order of the table rows
    // at that moment.
    TrackOp<int> trackIndexAfterReorder { 0 };
    TrackOp<bool> doImport { true };
    // The constructor's own initializer for this member takes the place of the 2 given here.
    TrackOp<QuantValue> quantValue { QuantValue(2) };
    TrackOp<bool> searchTuplets { true };
    TrackOp<bool> search2plets { false };
    TrackOp<bool> search3plets { true };
    TrackOp<bool> search4plets { true };
    TrackOp<bool> search5plets { true };
    TrackOp<bool> search7plets { true };
    TrackOp<bool> search9plets { true };
    TrackOp<bool> useDots { true };
    TrackOp<bool> simplifyDurations { true };
    TrackOp<bool> showStaccato { true };
    TrackOp<bool> doStaffSplit { false };
    TrackOp<VoiceCount> maxVoiceCount { VoiceCount(3) };
    TrackOp<bool> changeClef { true };
    TrackOp<Swing> swing { Swing(0) };
    // Track indexes count from 0, so -1 names no track.
    TrackOp<int> lyricTrackIndex { -1 };
    TrackOp<int> cvInstrIndex { -1 };
};

}  // namespace MidiOperations
}  // namespace Cv

#endif
