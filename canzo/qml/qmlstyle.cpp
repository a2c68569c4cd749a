/*
 * Fills the style object when it is built: the font comes from the preferences once, so a later
 * change of them needs a new object.
 */
#include "qmlstyle.h"

#include "core/canzo.h"
#include "prefs/preferences.h"

namespace Cv {

QmlStyle::QmlStyle(const QPalette& palette, QObject* parent) : QObject(parent), _palette(palette)
{
    _font.setFamily(preferences.getString("ui/theme/fontFamily"));
    // The cast drops any fraction: 10.5 becomes 10 points.
    _font.setPointSize(int(preferences.getDouble("ui/theme/fontSize")));
}

QColor QmlStyle::voice1Color() const { return Canzo::selectColor[0]; }
QColor QmlStyle::voice2Color() const { return Canzo::selectColor[1]; }
QColor QmlStyle::voice3Color() const { return Canzo::selectColor[2]; }
QColor QmlStyle::voice4Color() const { return Canzo::selectColor[3]; }

void QmlStyle::setShadowOverlay(bool val)
{
    // An unchanged value emits nothing, which spares the bindings a needless update.
    if (val == _shadowOverlay) {
        return;
    }
    _shadowOverlay = val;
    emit shadowOverlayChanged();
}

}  // namespace Cv
