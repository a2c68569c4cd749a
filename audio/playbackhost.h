#ifndef CV_PLAYBACKHOST_H
#define CV_PLAYBACKHOST_H

#include <QList>
#include <QString>
#include <QVariant>

#include "playback/synthesizerstate.h"

namespace Cv {

class CantoviaView;
class Fraction;
class MasterScore;
class Note;
class Score;
class Seq;

// What the sequencer and the drivers ask of the main window and the
// preference store. The main window implements it; without one the
// sequencer talks to this class's own implementation, which reads and
// writes the preference store and does nothing else.
class PlaybackHost
{
public:
    virtual ~PlaybackHost() = default;

    // Preferences: the stored value or the key's default.
    virtual QVariant preference(const QString& key) const;
    virtual void setPreference(const QString& key, const QVariant& value);
    bool prefBool(const QString& key) const { return preference(key).toBool(); }
    int prefInt(const QString& key) const { return preference(key).toInt(); }
    QString prefString(const QString& key) const { return preference(key).toString(); }
    // The store's default of the key.
    static QVariant defaultPreference(const QString& key);

    // The checkable actions "loop", "metronome", "countin" and "play"; read on
    // the audio thread too.
    virtual bool actionChecked(const char* /*name*/) const { return false; }
    virtual void setActionChecked(const char* /*name*/, bool /*checked*/) {}
    // Emits the action's triggered signal.
    virtual void triggerAction(const char* /*name*/) {}
    // The main window is in its normal editing state.
    virtual bool isNormalState() const { return true; }

    virtual CantoviaView* currentView() const { return nullptr; }
    virtual Score* currentScore() const { return nullptr; }
    // The master scores open in the main window.
    virtual QList<MasterScore*> scores() const { return {}; }
    // Shows the position in the status bar.
    virtual void setPos(const Fraction& /*tick*/) {}
    // Moves the playback control cursor near the input cursor.
    virtual void moveControlCursor() {}
    virtual void midiNoteReceived(int /*channel*/, int /*pitch*/, int /*velo*/) {}
    virtual void midiCtrlReceived(int /*controller*/, int /*value*/) {}
    // The master synthesizer's current settings.
    virtual SynthesizerState synthesizerState() const;

    // The synthesizer panel's meters, when the panel exists.
    virtual bool hasSynthControl() const { return false; }
    virtual void setMeter(float /*left*/, float /*right*/, float /*leftPeak*/, float /*rightPeak*/) {}
    // The piano keyboard, when it exists and is visible.
    virtual void setPlaybackNotes(const QList<const Note*>& /*notes*/) {}
    // The play panel, when it exists: its speed slider is being dragged; it
    // shows a relative tempo and the tempo in quarters per second (called
    // from the audio thread).
    virtual bool isSpeedSliderPressed() const { return false; }
    virtual void setPlayPanelTempo(double /*relTempo*/, double /*tempo*/) {}
    // The piano roll, when it exists and is visible.
    virtual void pianorollHeartBeat(Seq* /*seq*/) {}
};

// Never null.
extern PlaybackHost* playbackHost;

}  // namespace Cv

#endif
