#ifndef CV_ARTICULATIONPROPERTIES_H
#define CV_ARTICULATIONPROPERTIES_H

#include <QDialog>

namespace Cv {

class Articulation;

// The playback and layout properties of an articulation. So far the dialog
// only: accepting it changes nothing.
class ArticulationProperties : public QDialog
{
    Q_OBJECT

public:
    explicit ArticulationProperties(Articulation* a, QWidget* parent = nullptr) : QDialog(parent), _articulation(a)
    {
        setObjectName("ArticulationProperties");
        setWindowTitle(tr("Articulation Properties"));
    }
    Articulation* articulation() const { return _articulation; }

private:
    Articulation* _articulation;
};

}  // namespace Cv

#endif
