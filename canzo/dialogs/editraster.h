#ifndef CV_EDITRASTER_H
#define CV_EDITRASTER_H

#include <QDialog>

#include "editrasterform.h"

namespace Cv {

// The grid dialog: how many horizontal and vertical grid steps make one
// staff space for dragging. OK sets the engine's values; the boxes keep
// what they last held.
class EditRaster : public QDialog, public EditRasterForm
{
    Q_OBJECT

public:
    explicit EditRaster(QWidget* parent = nullptr);

protected:
    void hideEvent(QHideEvent* event) override;

public slots:
    void accept() override;
};

}  // namespace Cv

#endif
