#ifndef CV_SMOOTHPANSETTINGS_H
#define CV_SMOOTHPANSETTINGS_H

namespace Cv {

// How the view pans at an even pace during playback in continuous view:
// the speed limits and the distance thresholds (pixels) at which the
// control cursor speeds up or slows down.
class SmoothPanSettings
{
public:
    // Reads the keyed fields; the current view's pan speed restarts at the base speed.
    void loadFromPreferences();

    bool enabled = false;
    double baseSpeed = 1.0;
    double speedStep = 0.01;
    double minSpeed = 0.2;
    double maxSpeed = 5.0;
    // distances of the position cursor behind (left) and ahead of (right) the control cursor
    double left[4] = { -250, -125, -50, -25 };
    double right[4] = { 500, 250, 125, 50 };
    // speeds under which, respectively over which, the clock returns towards the base speed
    double slow[3] = { 0.8, 0.9, 0.95 };
    double fast[3] = { 1.2, 1.1, 1.05 };
    // where the control cursor stays, a fraction of the view's width
    double cursorPosition = 0.3;
    bool teleportLeft = true;
    bool teleportRight = false;
    bool advancedWeighting = false;
};

}  // namespace Cv

#endif
