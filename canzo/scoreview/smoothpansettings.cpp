/*
 * Copies the smooth pan preferences into the fields and then passes the base speed on to the
 * current score view, so the fields have to be read first.
 */
#include "smoothpansettings.h"

#include "appglobals.h"
#include "mainwindow.h"
#include "prefs/preferences.h"
#include "scoreview.h"

namespace Cv {

void SmoothPanSettings::loadFromPreferences()
{
    enabled = preferences.getBool("smoothPan/enabled");
    baseSpeed = preferences.getDouble("smoothPan/modifier/baseSpeed");
    speedStep = preferences.getDouble("smoothPan/modifier/step");
    minSpeed = preferences.getDouble("smoothPan/modifier/minSpeed");
    maxSpeed = preferences.getDouble("smoothPan/modifier/maxSpeed");
    cursorPosition = preferences.getDouble("smoothPan/cursor/position");
    teleportLeft = preferences.getBool("smoothPan/cursor/teleportLeft");
    teleportRight = preferences.getBool("smoothPan/cursor/teleportRight");
    // Without a current score view only the fields change; the threshold arrays have no preference
    // here.
    if (canzo && mainWindowScoreView()) {
        mainWindowScoreView()->setPanSpeed(baseSpeed);
    }
}

}  // namespace Cv
