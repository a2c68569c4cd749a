#ifndef CV_SELECTINSTRUMENT_H
#define CV_SELECTINSTRUMENT_H

#include <QDialog>

namespace Cv {

class Instrument;
class InstrumentTemplate;

// Picks an instrument template. So far the dialog only: the template is
// whatever was chosen with setTemplate, none at first.
class SelectInstrument : public QDialog
{
    Q_OBJECT

public:
    explicit SelectInstrument(const Instrument* instrument, QWidget* parent = nullptr)
        : QDialog(parent), _instrument(instrument)
    {
        setObjectName("SelectInstrument");
        setWindowTitle(tr("Select Instrument"));
    }
    const Instrument* instrument() const { return _instrument; }
    const InstrumentTemplate* instrTemplate() const { return _template; }
    void setTemplate(const InstrumentTemplate* t) { _template = t; }

private:
    const Instrument* _instrument;
    const InstrumentTemplate* _template = nullptr;
};

}  // namespace Cv

#endif
