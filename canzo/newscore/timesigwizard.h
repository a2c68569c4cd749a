#ifndef CV_TIMESIGWIZARD_H
#define CV_TIMESIGWIZARD_H

#include <QWidget>

#include "core/fraction.h"
#include "signatures/timesig.h"
#include "timesigwizardform.h"

namespace Cv {

// The time signature, pickup measure, number of measures and tempo of a
// new score.
class TimesigWizard : public QWidget, public TimesigWizardForm
{
    Q_OBJECT

public:
    explicit TimesigWizard(QWidget* parent = nullptr);

    int measures() const;
    Fraction timesig() const;
    TimeSigType type() const;
    // The pickup's length, written also when there is to be no pickup;
    // whether there is to be one.
    bool pickup(int* z, int* n) const;
    // Quarter notes per minute, written also when no tempo is to be set;
    // whether one is.
    bool tempo(double* bpm) const;

public slots:
    void commonTimeToggled(bool on);
    void cutTimeToggled(bool on);
    void fractionToggled(bool on);
};

}  // namespace Cv

#endif
