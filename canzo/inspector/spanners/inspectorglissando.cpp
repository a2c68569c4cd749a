/*
 * Ties the glissando rows to element properties and keeps the ease preview in step with them.
 * setElement lets the base load the widgets, then sets the dependent rows, the sliders and the
 * canvas by hand. valueChanged lets the base handle an edit first and then refreshes the part of
 * the canvas that the property affects.
 */
#include "inspectorglissando.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include "controls/fontstyleselect.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "inspector/inspector.h"
#include "notes/note.h"
#include "playback/midirenderer.h"
#include "inspector/resetbutton.h"
#include "widgets/easeinoutcanvas.h"

namespace Cv {

InspectorGlissando::InspectorGlissando(QWidget* parent) : InspectorElementBase(parent)
{
    g.setupUi(addWidget());
    mapSignals(
        {
            { Pid::GLISS_TYPE, 0, g.type, g.resetType },
            { Pid::GLISS_TEXT, 0, g.text, g.resetText },
            { Pid::GLISS_SHOW_TEXT, 0, g.showText, g.resetShowText },
            { Pid::GLISSANDO_STYLE, 0, g.glissandoStyle, g.resetGlissandoStyle },
            { Pid::EASE_IN_SPIN, 0, g.easeInSpin, g.resetEaseIn },
            { Pid::EASE_OUT_SPIN, 0, g.easeOutSpin, g.resetEaseOut },
            { Pid::PLAY, 0, g.playGlissando, g.resetPlayGlissando },
            { Pid::FONT_FACE, 0, g.fontFace, g.resetFontFace },
            { Pid::FONT_SIZE, 0, g.fontSize, g.resetFontSize },
            { Pid::FONT_STYLE, 0, g.fontStyle, g.resetFontStyle },
        },
        { { g.title, g.panel } });
}

void InspectorGlissando::setElement()
{
    InspectorElementBase::setElement();
    // loaded with signals blocked: the rows that follow the boxes are set
    // here, both ways, as an undo may have ticked a box again
    const bool play = g.playGlissando->isChecked();
    g.labelGlissandoStyle->setEnabled(play);
    g.glissandoStyle->setEnabled(play);
    // The button is only ever switched off here; with Play ticked it keeps the state it already
    // has.
    if (!play) {
        g.resetGlissandoStyle->setEnabled(false);
    }
    g.textWidget->setVisible(g.showText->isChecked());

    for (QSlider* s : { g.easeInSlider, g.easeOutSlider }) {
        const bool blocked = s->blockSignals(true);
        // The spin boxes hold the loaded values, so the sliders are copied from them: 30 in a spin
        // box puts its slider at 30.
        s->setValue(s == g.easeInSlider ? g.easeInSpin->value() : g.easeOutSpin->value());
        s->blockSignals(blocked);
    }
    easeToCanvas();
    updateEvents();
}

void InspectorGlissando::easeToCanvas()
{
    g.easeInOutCanvas->setEaseIn(g.easeInSpin->value());
    g.easeInOutCanvas->setEaseOut(g.easeOutSpin->value());
}

void InspectorGlissando::updateEvents()
{
    // Stays empty unless the element is a glissando segment with a note at both ends. The canvas
    // then gets an empty list, and its bottom pitch and pitch delta are left as they were.
    std::vector<int> events;
    Element* e = inspector->element();
    if (e && e->type() == ElementType::GLISSANDO_SEGMENT) {
        const Glissando* gl = static_cast<GlissandoSegment*>(e)->glissando();
        const Element* se = gl ? gl->startElement() : nullptr;
        const Element* ee = gl ? gl->endElement() : nullptr;
        if (se && ee && se->type() == ElementType::NOTE && ee->type() == ElementType::NOTE) {
            const int start = static_cast<const Note*>(se)->ppitch();
            const int end = static_cast<const Note*>(ee)->ppitch();
            glissandoPitchOffsets(gl, events);
            // The bottom is the lower end, but the delta keeps its sign: from 72 down to 60 gives
            // bottom 60 and delta -12, from 60 up to 72 gives bottom 60 and delta 12.
            g.easeInOutCanvas->setBottomPitch(std::min(start, end));
            g.easeInOutCanvas->setPitchDelta(end - start);
        }
    }
    g.easeInOutCanvas->setEvents(events);
}

void InspectorGlissando::valueChanged(int idx)
{
    InspectorElementBase::valueChanged(idx);
    // An index outside the list has no property to look up, so such a change ends with the base
    // handling.
    if (idx < 0 || idx >= int(itemList.size())) {
        return;
    }
    const Pid id = itemList[idx].property;
    // The ease values are read straight from the spin boxes, whereas a new play style asks for the
    // glissando's pitch offsets again.
    if (id == Pid::EASE_IN_SPIN || id == Pid::EASE_OUT_SPIN) {
        easeToCanvas();
    } else if (id == Pid::GLISSANDO_STYLE) {
        updateEvents();
    }
    update();
    g.easeInOutCanvas->update();
}

}  // namespace Cv
