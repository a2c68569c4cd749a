#ifndef CV_EDITRASTER_H
#define CV_EDITRASTER_H

#include <QDialog>

namespace Cv {

// The grid dialog: the horizontal and vertical grid steps for dragging.
// So far the dialog only.
class EditRaster : public QDialog
{
    Q_OBJECT

public:
    explicit EditRaster(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("edit-raster"); }
};

}  // namespace Cv

#endif
