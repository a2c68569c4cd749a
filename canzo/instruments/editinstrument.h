#ifndef CV_EDITINSTRUMENT_H
#define CV_EDITINSTRUMENT_H

#include <memory>

#include <QDialog>

#include "editinstrumentbaseform.h"

namespace Cv {

class InstrumentTemplate;

// Shows the pitch range, transposition and staff count of an instrument
// template and writes the edited values into a template of its own: a copy
// of the shown one, which stays as it is. OK accepts with the edited values
// written, Cancel rejects; the caller then reads instrument().
class EditInstrument : public QDialog, public EditInstrumentBaseForm
{
    Q_OBJECT

public:
    explicit EditInstrument(QWidget* parent = nullptr);
    ~EditInstrument() override;

    void setInstrument(InstrumentTemplate* t);
    // The template shown, not owned.
    InstrumentTemplate* shownInstrument() const { return instr; }
    // The dialog's own template, with the edited values.
    const InstrumentTemplate& instrument() const { return *lt; }

public slots:
    void accept() override;

private slots:
    void on_buttonCancel_pressed();
    void on_buttonOk_pressed();
    void valueChanged();

private:
    InstrumentTemplate* instr = nullptr;
    std::unique_ptr<InstrumentTemplate> lt;
};

}  // namespace Cv

#endif
