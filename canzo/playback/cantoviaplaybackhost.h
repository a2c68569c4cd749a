#ifndef CV_CANTOVIAPLAYBACKHOST_H
#define CV_CANTOVIAPLAYBACKHOST_H

#include <atomic>
#include <mutex>

#include "playbackhost.h"

namespace Cv {

class IPlayPanel;

// What the sequencer and the drivers ask of the application: the window's
// actions and its open scores; the preferences are the base class's.
class CantoviaPlaybackHost : public PlaybackHost
{
public:
    bool actionChecked(const char* name) const override;
    void setActionChecked(const char* name, bool checked) override;
    void triggerAction(const char* name) override;
    Score* currentScore() const override;
    CantoviaView* currentView() const override;
    QList<MasterScore*> scores() const override;
    void setPos(const Fraction& tick) override;
    void moveControlCursor() override;
    void pianorollHeartBeat(Seq* seq) override;
    void midiNoteReceived(int channel, int pitch, int velo) override;
    void midiCtrlReceived(int controller, int value) override;
    SynthesizerState synthesizerState() const override;
    bool hasSynthControl() const override;
    void setMeter(float left, float right, float leftPeak, float rightPeak) override;
    void setPlaybackNotes(const QList<const Note*>& notes) override;
    bool isSpeedSliderPressed() const override;
    void setPlayPanelTempo(double relTempo, double tempo) override;

    // The play panel the audio thread's transport check reaches; the panel
    // registers itself while it lives.
    static void setPlayPanel(IPlayPanel* panel);
    static void removePlayPanel(IPlayPanel* panel);

private:
    static std::atomic<IPlayPanel*> _playPanel;
    // held while the audio thread uses the panel and while a panel goes, so
    // the panel is never used after its removal; the audio thread only tries it
    static std::mutex _playPanelUse;
};

}  // namespace Cv

#endif
