#ifndef CV_MIXERSTRIP_H
#define CV_MIXERSTRIP_H

#include <QColor>
#include <QString>

#include "instruments/channel.h"

namespace Cv {

class MixerStripForm;
struct MidiPatch;

// What the part and channel strips of the mixer share: their style sheets,
// colours, tool tips and the mirroring of the channel they listen to.
namespace mixerstrip {

// The strip's sheet for the effective UI style; empty for an unknown one.
QString styleSheet(bool selected);
// A coloured name label, white text on colours of HSV value 128 or less.
QString labelStyleSheet(const QColor& c);
// The colour's hue and saturation at full value.
QColor controlColor(const QColor& c);
// At most 6 significant digits, as the volume and pan tool tips show them.
QString number(double v);
// The synthesizer's patch for the channel's sound; null when unknown.
const MidiPatch* patchOf(const Channel* c);
QString patchName(const Channel* c, const char* context);

// Shows the channel's solo, mute, volume and pan without running the
// handlers, and sets the slider's range, ticks and head icon.
void showChannel(MixerStripForm& ui, const Channel* c, int minorTicks, const char* context);
void colorControls(MixerStripForm& ui, const QColor& c);
// Mirrors a changed property of c with the signals blocked; true when it
// was the colour, which the strip shows itself.
bool mirror(MixerStripForm& ui, const Channel* c, Channel::Prop p, const char* context);
// The user moved the slider or the knob: their tool tips.
void showVolumeTip(MixerStripForm& ui, double v, const char* context);
void showPanTip(MixerStripForm& ui, double v, const char* context);

}  // namespace mixerstrip

}  // namespace Cv

#endif
