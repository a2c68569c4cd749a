#ifndef CV_TIMESIGPROPERTIES_H
#define CV_TIMESIGPROPERTIES_H

#include <QDialog>

namespace Cv {

class TimeSig;

// Edits a copy of a time signature: its texts, value, type and groups. So
// far the dialog only: it hands back the copy as whoever edited it left it.
class TimeSigProperties : public QDialog
{
    Q_OBJECT

public:
    explicit TimeSigProperties(TimeSig* t, QWidget* parent = nullptr) : QDialog(parent), _timesig(t)
    {
        setObjectName("TimeSigProperties");
        setWindowTitle(tr("Time Signature Properties"));
    }
    TimeSig* timeSig() const { return _timesig; }

private:
    TimeSig* _timesig;
};

}  // namespace Cv

#endif
