/*
 * Swaps one style value and refreshes what depends on it: the chord list, the default style
 * version or the space size, then the score as a whole. An equal value skips all of that.
 */
#include "undo/changestyleval.h"

#include "model/score.h"

namespace Cv {

void ChangeStyleVal::flip(EditData*)
{
    CvStyle& style = _score->style();
    const QVariant old = style.value(_idx);
    if (old != _value) {
        style.set(_idx, _value);
        switch (_idx) {
        case Sid::chordDescriptionFile:
        case Sid::chordExtensionMag:
        case Sid::chordExtensionAdjust:
        case Sid::chordModifierMag:
        case Sid::chordModifierAdjust: {
            // The list is emptied, given its adjustments and only then read again. All four
            // numbers come from the style, which already holds the new value, since just one of
            // them may have changed.
            ChordList* cl = style.chordList();
            cl->unload();
            cl->configureAutoAdjust(style.value(Sid::chordExtensionMag).toDouble(),
                                    style.value(Sid::chordExtensionAdjust).toDouble(),
                                    style.value(Sid::chordModifierMag).toDouble(),
                                    style.value(Sid::chordModifierAdjust).toDouble());
            if (style.value(Sid::chordsXmlFile).toBool())
                cl->read("chords.xml");
            cl->read(style.value(Sid::chordDescriptionFile).toString());
            style.setCustomChordList(style.value(Sid::chordStyle).toString() == "custom");
            break;
        }
        case Sid::defaultsVersion:
            style.setDefaultStyleVersion(_value.toInt());
            break;
        default:
            break;
        }
        if (_idx == Sid::spatium) {
            // Needs both sizes, so the old value was saved before the style was set.
            _score->spatiumChanged(old.toDouble(), _value.toDouble());
        }
        _score->styleChanged();
    }
    _value = old;
}

}  // namespace Cv
