import QtQuick 2.8
import QtQuick.Controls 2.1
import QtQml.Models 2.2
import Cantovia.Palette 3.3
import Cantovia.Views 3.3

// One palette: its name, which expands and collapses it, over the grid of
// its cells; a click on a cell applies it to the score.
Column {
    id: palette
    objectName: "palette:" + paletteName

    property string paletteName
    property bool expanded: false
    property size gridSize
    property var paletteIndex
    property var paletteModelSource
    property PaletteController controller
    signal toggled()

    Button {
        id: header
        objectName: "paletteHeader:" + palette.paletteName
        width: palette.width
        flat: true
        text: palette.paletteName
        onClicked: palette.toggled()
    }

    GridView {
        id: cellGrid
        objectName: "paletteGrid:" + palette.paletteName
        visible: palette.expanded
        width: palette.width
        height: visible ? Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight : 0
        interactive: false
        cellWidth: palette.gridSize.width
        cellHeight: palette.gridSize.height

        model: DelegateModel {
            id: cellModel
            model: palette.paletteModelSource
            rootIndex: palette.paletteIndex
            delegate: Item {
                objectName: "paletteCell:" + model.toolTip
                width: cellGrid.cellWidth
                height: cellGrid.cellHeight
                QmlIconView {
                    anchors.fill: parent
                    icon: model.decoration
                    active: model.cellActive === undefined ? true : model.cellActive
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: palette.controller.applyPaletteElement(cellModel.modelIndex(index),
                                                                      canzo.keyboardModifiers())
                }
            }
        }
    }
}
