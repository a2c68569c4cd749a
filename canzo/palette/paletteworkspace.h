#ifndef CV_PALETTEWORKSPACE_H
#define CV_PALETTEWORKSPACE_H

#include <QObject>

#include "palettetreemodel.h"

namespace Cv {

// The user's and the master palette models, owned through Qt parenting.
class PaletteWorkspace : public QObject
{
    Q_OBJECT

public:
    PaletteWorkspace(PaletteTreeModel* user, PaletteTreeModel* master, QObject* parent = nullptr)
        : QObject(parent), _userPalette(user), _masterPalette(master)
    {
        user->setParent(this);
        master->setParent(this);
    }

    PaletteTreeModel* userPaletteModel() const { return _userPalette; }
    PaletteTreeModel* masterPaletteModel() const { return _masterPalette; }

signals:
    void userPaletteChanged();

private:
    PaletteTreeModel* _userPalette;
    PaletteTreeModel* _masterPalette;
};

}  // namespace Cv

#endif
