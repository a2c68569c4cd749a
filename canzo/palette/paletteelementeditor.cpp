/*
 * Offers an editor window for key and time signature palettes and puts each signature created
 * there into the palette. open() builds the window that fits the type and connects its signal to
 * onElementAdded(), which hands the element to the controller as mime data. The window is not
 * modal, so the palette can change meanwhile; the persistent index follows such moves and turns
 * invalid if the row goes.
 */
#include "paletteelementeditor.h"

#include <QMessageBox>

#include "abstractpalettecontroller.h"
#include "appglobals.h"
#include "mainwindow.h"
#include "model/element.h"
#include "dialogs/keyeditor.h"
#include "signatures/keysig.h"
#include "palettetreemodel.h"
#include "timedialog.h"
#include "signatures/timesig.h"

namespace Cv {

PaletteElementEditor::PaletteElementEditor(AbstractPaletteController* controller,
                                           const QPersistentModelIndex& paletteIndex, PalettePanel::Type type,
                                           QObject* parent)
    : QObject(parent), _controller(controller), _paletteIndex(paletteIndex), _type(type)
{
}

bool PaletteElementEditor::valid() const
{
    return _type == PalettePanel::Type::KeySig || _type == PalettePanel::Type::TimeSig;
}

QString PaletteElementEditor::actionName() const
{
    switch (_type) {
    case PalettePanel::Type::KeySig: return tr("Create Key Signature");
    case PalettePanel::Type::TimeSig: return tr("Create Time Signature");
    default: return QString();
    }
}

void PaletteElementEditor::open()
{
    if (!_paletteIndex.isValid()) {
        return;
    }
    QWidget* editor = nullptr;
    if (_type == PalettePanel::Type::KeySig) {
        auto keyEditor = new KeyEditor(mainWindowWidget());
        keyEditor->showKeyPalette(false);
        connect(keyEditor, &KeyEditor::keySigAdded, this,
                [this](const KeySig* k) { onElementAdded(k); });
        editor = keyEditor;
    } else if (_type == PalettePanel::Type::TimeSig) {
        auto timeDialog = new TimeDialog(mainWindowWidget());
        timeDialog->showTimePalette(false);
        connect(timeDialog, &TimeDialog::timeSigAdded, this,
                [this](const TimeSig* t) { onElementAdded(t); });
        editor = timeDialog;
    } else {
        return;
    }
    if (canzo) {
        mainWindowWidget()->stackUnder(editor);
    }
    // Each call builds a new window, so closing it must also free it.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
}

void PaletteElementEditor::onElementAdded(const Element* element)
{
    // Checked again for each element, since the palette may have been removed or hidden after
    // open().
    if (!_paletteIndex.isValid() || !_paletteIndex.data(PaletteTreeModel::VisibleRole).toBool()) {
        QMessageBox::information(mainWindowWidget(), QString(), tr("The palette was hidden or changed"));
        return;
    }
    QVariantMap map;
    // The element is passed in serialized form, as in a drag and drop, and no pointer to it is
    // kept here.
    map[PaletteTreeModel::symbolMimeType] = element->mimeData(QPointF());
    _controller->insert(_paletteIndex, -1, map, Qt::CopyAction);
}

}  // namespace Cv
