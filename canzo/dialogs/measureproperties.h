#ifndef CV_MEASUREPROPERTIES_H
#define CV_MEASUREPROPERTIES_H

#include <QDialog>

namespace Cv {

class Measure;

// The properties of a measure. So far the dialog only: accepting it
// changes nothing.
class MeasureProperties : public QDialog
{
    Q_OBJECT

public:
    explicit MeasureProperties(Measure* m, QWidget* parent = nullptr) : QDialog(parent), _measure(m)
    {
        setObjectName("MeasureProperties");
        setWindowTitle(tr("Measure Properties"));
    }
    Measure* measure() const { return _measure; }

private:
    Measure* _measure;
};

}  // namespace Cv

#endif
