#ifndef CV_PALETTEELEMENTEDITOR_H
#define CV_PALETTEELEMENTEDITOR_H

#include <QObject>
#include <QPersistentModelIndex>

#include "palettepanel.h"

namespace Cv {

class AbstractPaletteController;
class Element;

// Opens the key or time signature editor of a palette and adds what is
// created there to the palette.
class PaletteElementEditor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ valid CONSTANT)
    Q_PROPERTY(QString actionName READ actionName CONSTANT)

public:
    PaletteElementEditor(AbstractPaletteController* controller, const QPersistentModelIndex& paletteIndex,
                         PalettePanel::Type type, QObject* parent = nullptr);

    bool valid() const;
    QString actionName() const;
    PalettePanel::Type type() const { return _type; }

    Q_INVOKABLE void open();

public slots:
    void onElementAdded(const Cv::Element* element);

private:
    AbstractPaletteController* _controller;
    QPersistentModelIndex _paletteIndex;
    PalettePanel::Type _type;
};

}  // namespace Cv

#endif
