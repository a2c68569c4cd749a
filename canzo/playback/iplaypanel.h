#ifndef CV_IPLAYPANEL_H
#define CV_IPLAYPANEL_H

namespace Cv {

// What the window's speed commands, remote control and the audio driver's
// transport need of the play panel, without knowing the widget.
class IPlayPanel
{
public:
    virtual ~IPlayPanel() = default;

    // The speed as a factor; 1 is the written tempo.
    virtual double speed() const = 0;
    // Shows a tempo in beats per second.
    virtual void setTempo(double bps) = 0;
    // Shows a speed factor.
    virtual void setSpeed(double factor) = 0;
    virtual void increaseSpeed() = 0;
    virtual void decreaseSpeed() = 0;
    virtual void resetSpeed() = 0;
    // Safe to ask from any thread.
    virtual bool isSpeedSliderPressed() const = 0;
};

}  // namespace Cv

#endif
