#ifndef CV_STAFFTEXTPROPERTIES_H
#define CV_STAFFTEXTPROPERTIES_H

#include <memory>

#include <QDialog>

#include "stafftextbase.h"

namespace Cv {

// The playback settings of a staff or system text, edited on a copy. So far
// the dialog only: the copy comes back as it went in.
class StaffTextProperties : public QDialog
{
    Q_OBJECT

public:
    explicit StaffTextProperties(const StaffTextBase* st, QWidget* parent = nullptr)
        : QDialog(parent), _staffText(static_cast<StaffTextBase*>(st->clone()))
    {
        setObjectName("StaffTextProperties");
        setWindowTitle(tr("Staff Text Properties"));
    }
    const StaffTextBase* staffTextBase() const { return _staffText.get(); }

private:
    std::unique_ptr<StaffTextBase> _staffText;
};

}  // namespace Cv

#endif
