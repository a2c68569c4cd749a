/*
 * Styles mixer strips and copies a channel's state into their controls. showChannel loads a whole
 * strip, and mirror then follows single property changes. The functions keep no state of their
 * own: they work on the form and channel passed in and read the global preferences and
 * synthesizer. The context argument names the translation context for the texts.
 */
#include "mixerstrip.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "knob.h"
#include "mastersynthesizer.h"
#include "instruments/midipatch.h"
#include "prefs/preferences.h"
#include "styledslider.h"
#include "mixerstripform.h"

namespace Cv {

namespace mixerstrip {

namespace {

// These rules apply to the widget whose object name is controlWidget, so renaming it in the form
// drops the frame. Lighter top and left edges against darker right and bottom ones make the strip
// look raised.
const char* const unselStyleLight = "#controlWidget {      background: #aaa;      border-left: 2px solid #ddd;"
                                    "      border-top: 2px solid #ddd;      border-right: 2px solid #777;"
                                    "      border-bottom: 2px solid #777;}";
const char* const selStyleLight = "#controlWidget {      background: #ccc;      border-left: 2px solid #eee;"
                                  "      border-top: 2px solid #eee;      border-right: 2px solid #777;"
                                  "      border-bottom: 2px solid #777;}";
const char* const unselStyleDark = "#controlWidget {      background: #444;      border-left: 2px solid #888;"
                                   "      border-top: 2px solid #888;      border-right: 2px solid #000;"
                                   "      border-bottom: 2px solid #000;}.expandBn {     background-color: #aaa;}";
const char* const selStyleDark = "#controlWidget {      background: #666;      border-left: 2px solid #888;"
                                 "      border-top: 2px solid #888;      border-right: 2px solid #000;"
                                 "      border-bottom: 2px solid #000;}.expandBn {     background-color: #aaa;}";

}  // namespace

// A style that matches neither case gets an empty sheet, which leaves the strip with its inherited
// look.
QString styleSheet(bool selected)
{
    switch (preferences.effectiveGlobalStyle()) {
    case CantoviaEffectiveStyleType::Light:
        return selected ? selStyleLight : unselStyleLight;
    case CantoviaEffectiveStyleType::Dark:
        return selected ? selStyleDark : unselStyleDark;
    }
    return QString();
}

// The text colour depends on the HSV value, which is the largest of red, green and blue. #000080
// has 128 and gets white text; #810000 has 129 and gets black.
QString labelStyleSheet(const QColor& c)
{
    return QString(".QLabel {border: 2px solid black;background: %1;color: %2;padding: 6px 0px;}")
        .arg(c.name(), c.value() < 129 ? "white" : "black");
}

// Keeps hue and saturation and raises brightness to full: (128, 64, 0) becomes about (255, 128,
// 0). Greys have hue -1, replaced by 0; with no saturation they turn white.
QColor controlColor(const QColor& c)
{
    QColor full;
    full.setHsvF(c.hsvHueF() < 0 ? 0.0 : c.hsvHueF(), c.hsvSaturationF(), 1.0, 1.0);
    return full;
}

// Six significant digits without trailing zeros: 64.0 gives "64" and 63.50 gives "63.5".
QString number(double v)
{
    return QString::number(v, 'g', 6);
}

// Gives null without a synthesizer or a channel, so callers must check the result.
const MidiPatch* patchOf(const Channel* c)
{
    return synti && c ? synti->getPatchInfo(c->synti(), c->bank(), c->program()) : nullptr;
}

QString patchName(const Channel* c, const char* context)
{
    const MidiPatch* p = patchOf(c);
    return p ? p->name : QCoreApplication::translate(context, "~no sound~");
}

// The channel must not be null. Both buttons are set with signals blocked, so loading a strip does
// not look like a click on solo or mute; the block ends with the inner braces, before the sliders
// are set.
void showChannel(MixerStripForm& ui, const Channel* c, int minorTicks, const char* context)
{
    {
        const QSignalBlocker solo(ui.soloBn);
        const QSignalBlocker mute(ui.muteBn);
        ui.soloBn->setChecked(c->solo());
        ui.muteBn->setChecked(c->mute());
    }
    ui.volumeSlider->setValue(c->volume());
    ui.volumeSlider->setToolTip(QCoreApplication::translate(context, "Volume: %1").arg(c->volume()));
    ui.volumeSlider->setMaxValue(127.0);
    ui.volumeSlider->setMinValue(0.0);
    ui.volumeSlider->setDclickValue(100.0);
    ui.volumeSlider->setNumMajorTicks(10);
    ui.volumeSlider->setNumMinorTicks(minorTicks);
    ui.volumeSlider->setSliderHeadIcon(QIcon(":/data/icons/mixer-slider-handle-vertical.svg"));
    ui.panSlider->setValue(c->pan());
    ui.panSlider->setToolTip(QCoreApplication::translate(context, "Pan: %1").arg(c->pan()));
    ui.panSlider->setMinValue(0.0);
    ui.panSlider->setMaxValue(127.0);
}

// Uses the brightened colour, so a dark track colour still stands out on the controls.
void colorControls(MixerStripForm& ui, const QColor& c)
{
    const QColor control = controlColor(c);
    ui.panSlider->setScaleValueColor(control);
    ui.volumeSlider->setHilightColor(control);
}

// Updates only the control for the changed property. The result is true for a colour change alone,
// which is left to the caller to apply; a new volume of 90 moves the slider, sets the tip to
// "Volume: 90" and returns false.
bool mirror(MixerStripForm& ui, const Channel* c, Channel::Prop p, const char* context)
{
    switch (p) {
    case Channel::Prop::VOLUME: {
        // Stops the slider from reporting this change as if the user had moved it. The braces
        // around the case limit the blocker to it and are needed for a local object between case
        // labels.
        const QSignalBlocker b(ui.volumeSlider);
        ui.volumeSlider->setValue(c->volume());
        ui.volumeSlider->setToolTip(QCoreApplication::translate(context, "Volume: %1").arg(c->volume()));
        break;
    }
    case Channel::Prop::PAN: {
        const QSignalBlocker b(ui.panSlider);
        ui.panSlider->setValue(c->pan());
        ui.panSlider->setToolTip(QCoreApplication::translate(context, "Pan: %1").arg(c->pan()));
        break;
    }
    case Channel::Prop::COLOR:
        return true;
    case Channel::Prop::SOLO: {
        const QSignalBlocker b(ui.soloBn);
        ui.soloBn->setChecked(c->solo());
        break;
    }
    case Channel::Prop::MUTE: {
        const QSignalBlocker b(ui.muteBn);
        ui.muteBn->setChecked(c->mute());
        break;
    }
    default:
        break;
    }
    return false;
}

// Takes the value from the caller and not from a channel, and leaves the slider's position alone.
void showVolumeTip(MixerStripForm& ui, double v, const char* context)
{
    ui.volumeSlider->setToolTip(QCoreApplication::translate(context, "Volume: %1").arg(number(v)));
}

void showPanTip(MixerStripForm& ui, double v, const char* context)
{
    ui.panSlider->setToolTip(QCoreApplication::translate(context, "Pan: %1").arg(number(v)));
}

}  // namespace mixerstrip

}  // namespace Cv
