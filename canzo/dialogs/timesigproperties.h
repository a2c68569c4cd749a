#ifndef CV_TIMESIGPROPERTIES_H
#define CV_TIMESIGPROPERTIES_H

#include <QDialog>

#include "timesigpropertiesform.h"

class QHideEvent;
class QValidator;

namespace Cv {

class TimeSig;

// Edits a copy of a time signature: how it is drawn (numbers or texts,
// common time, alla breve or a mensural symbol) and its beam groups. The
// opener carries the accepted copy's values over with undo.
class TimeSigProperties : public QDialog, public TimeSigPropertiesForm
{
    Q_OBJECT

public:
    explicit TimeSigProperties(TimeSig* t, QWidget* parent = nullptr);
    TimeSig* timeSig() const { return _timesig; }

public slots:
    void accept() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    TimeSig* _timesig;
    QValidator* _validator = nullptr;
};

}  // namespace Cv

#endif
