#ifndef CV_STAFFTEXTPROPERTIES_H
#define CV_STAFFTEXTPROPERTIES_H

#include <memory>

#include <QDialog>

#include "text/stafftextbase.h"
#include "stafftextpropertiesform.h"

class QHideEvent;
class QTreeWidgetItem;

namespace Cv {

class Instrument;

// The playback settings of a staff or system text, edited on a copy: the
// channel each voice switches to, the MIDI actions sent on each channel,
// swing and capo. The opener puts the accepted copy into the score.
class StaffTextProperties : public QDialog, public StaffTextPropertiesForm
{
    Q_OBJECT

public:
    explicit StaffTextProperties(const StaffTextBase* st, QWidget* parent = nullptr);
    ~StaffTextProperties() override;
    StaffTextBase* editedText() const { return _staffText.get(); }

public slots:
    // id = 256 × voice + row, both from 0
    void voiceButtonClicked(int id);
    void setSwingControls(bool checked);
    void channelItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void saveValues();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void saveChannel(int channel);

    std::unique_ptr<StaffTextBase> _staffText;
    const Instrument* _instrument = nullptr;
};

}  // namespace Cv

#endif
