#ifndef CV_ARTICULATIONPROPERTIES_H
#define CV_ARTICULATIONPROPERTIES_H

#include <QDialog>

#include "articulationpropertiesform.h"

namespace Cv {

class Articulation;

// The direction and anchor of an articulation, with the channels and MIDI
// actions of the instrument that plays it. OK changes the direction and
// anchor as property changes inside the command its opener holds open.
class ArticulationProperties : public QDialog, public ArticulationPropertiesForm
{
    Q_OBJECT

public:
    explicit ArticulationProperties(Articulation* a, QWidget* parent = nullptr);
    Articulation* articulation() const { return _articulation; }

public slots:
    void saveValues();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    Articulation* _articulation;
};

}  // namespace Cv

#endif
