#ifndef CV_INSPECTORGLISSANDO_H
#define CV_INSPECTORGLISSANDO_H

#include "inspector/inspectorelementbase.h"
#include "inspectorglissandoform.h"

namespace Cv {

// The panel of glissandi and their segments: the element section and the
// glissando's rows, with a canvas that shows how the ease values spread
// the notes playback steps through.
class InspectorGlissando : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorGlissando(QWidget* parent);

    using InspectorElementBase::valueChanged;
    void setElement() override;
    // Gives the canvas the pitches and the tones of the shown glissando.
    void updateEvents();

    const InspectorGlissandoForm& form() const { return g; }

public slots:
    void valueChanged(int idx) override;

private:
    void easeToCanvas();

    InspectorGlissandoForm g;
};

}  // namespace Cv

#endif
