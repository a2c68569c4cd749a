import QtQuick 2.8
import QtQuick.Controls 2.1
import QtQml.Models 2.2
import Cantovia.Palette 3.3

// A palette's "More" popup: the master palette's further cells of its kind
// and the palette's own hidden custom cells.
StyledPopup {
    id: morePopup

    property PaletteWorkspace paletteWorkspace
    property var paletteIndex

    property var poolModel: null
    property var poolRootIndex: null
    property PaletteController poolController: null
    property var customModel: null
    property var customRootIndex: null
    property PaletteController customController: null
    property PaletteElementEditor elementEditor: null

    property string paletteName
    property bool paletteIsCustom: false
    property bool paletteEditingEnabled: false
    property size cellSize: Qt.size(40, 40)
    property bool drawGrid: false
    property real maxHeight: 400
    property bool enablePaletteAnimations: false

    signal addElementsRequested(var mimeDataList)

    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    height: Math.min(implicitHeight, maxHeight)

    // asked once, on the first showing
    function loadModels() {
        if (poolModel || !paletteWorkspace)
            return;
        poolModel = paletteWorkspace.poolPaletteModel(paletteIndex);
        if (poolModel) {
            poolRootIndex = paletteWorkspace.poolPaletteIndex(paletteIndex, poolModel);
            // a custom palette starts on the first pool
            if (!poolRootIndex.valid && poolModel.rowCount() > 0)
                poolRootIndex = poolModel.index(0, 0);
            poolController = paletteWorkspace.poolPaletteController(poolModel, poolRootIndex);
        }
        customModel = paletteWorkspace.customElementsPaletteModel;
        customRootIndex = paletteWorkspace.customElementsPaletteIndex(paletteIndex);
        customController = paletteWorkspace.customElementsPaletteController;
        elementEditor = customController ? customController.elementEditor(customRootIndex) : null;
    }
    onAboutToShow: loadModels()
    onOpened: enablePaletteAnimations = true
    onClosed: enablePaletteAnimations = false

    // the pool palette `step` rows away, wrapping
    function switchPool(step) {
        var n = poolModel.rowCount();
        if (n < 2)
            return;
        var row = poolRootIndex && poolRootIndex.valid ? poolRootIndex.row : 0;
        poolRootIndex = poolModel.index((row + step + n) % n, 0);
    }
    function addSelected() {
        var pool = [];
        var custom = [];
        var i;
        var poolSelected = poolSelection.selectedIndexes;
        for (i = 0; i < poolSelected.length; ++i)
            pool.push(poolModel.data(poolSelected[i], PaletteTreeModel.MimeDataRole));
        var customSelected = customSelection.selectedIndexes;
        for (i = 0; i < customSelected.length; ++i)
            custom.push(customModel.data(customSelected[i], PaletteTreeModel.MimeDataRole));
        poolSelection.clear();
        customSelection.clear();
        if (pool.length)
            addElementsRequested(pool);
        if (custom.length)
            addElementsRequested(custom);
    }

    ItemSelectionModel {
        id: poolSelection
        model: morePopup.poolModel
    }
    ItemSelectionModel {
        id: customSelection
        model: morePopup.customModel
    }

    contentItem: Column {
        id: content
        spacing: 8

        StyledButton {
            id: addToButton
            objectName: "addToButton"
            width: parent.width
            text: qsTr("Add to %1").arg(morePopup.paletteName)
            enabled: morePopup.paletteEditingEnabled && (poolSelection.hasSelection || customSelection.hasSelection)
            onClicked: morePopup.addSelected()
        }

        Item {
            id: poolSwitch
            width: parent.width
            height: visible ? prevButton.height : 0
            visible: morePopup.paletteIsCustom && morePopup.poolModel !== null
            readonly property bool canSwitch: morePopup.poolModel !== null && morePopup.poolModel.rowCount() > 1
            StyledButton {
                id: prevButton
                objectName: "previousPoolButton"
                anchors.left: parent.left
                width: height
                flat: true
                text: "<"
                enabled: poolSwitch.canSwitch
                onClicked: morePopup.switchPool(-1)
            }
            Text {
                objectName: "poolName"
                anchors { left: prevButton.right; right: nextButton.left; verticalCenter: parent.verticalCenter }
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font: globalStyle.font
                color: globalStyle.windowText
                text: morePopup.poolRootIndex && morePopup.poolRootIndex.valid
                      ? morePopup.poolModel.data(morePopup.poolRootIndex, Qt.DisplayRole) : ""
            }
            StyledButton {
                id: nextButton
                objectName: "nextPoolButton"
                anchors.right: parent.right
                width: height
                flat: true
                text: ">"
                enabled: poolSwitch.canSwitch
                onClicked: morePopup.switchPool(1)
            }
        }

        Rectangle {
            id: poolFrame
            width: parent.width
            height: poolColumn.height + 16
            border.width: 1
            border.color: "black"
            color: canzo.paletteBackground

            readonly property real availableHeight: morePopup.maxHeight - addToButton.height - poolSwitch.height
                                                    - hint.height - (editorButton.visible ? editorButton.height : 0)
                                                    - 40

            Column {
                id: poolColumn
                x: 8
                y: 8
                width: parent.width - 16

                PaletteGrid {
                    id: poolGrid
                    name: "pool"
                    width: parent.width
                    height: Math.max(cellHeight, Math.min(implicitHeight,
                        poolFrame.availableHeight - (customPart.visible ? customPart.height : 0)))
                    paletteModel: morePopup.poolModel
                    paletteRootIndex: morePopup.poolRootIndex
                    paletteController: morePopup.poolController
                    selectionModel: poolSelection
                    cellSize: morePopup.cellSize
                    drawGrid: morePopup.drawGrid
                    enableAnimations: morePopup.enablePaletteAnimations
                }

                Column {
                    id: customPart
                    width: parent.width
                    visible: !customGrid.empty
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: "grey"
                    }
                    Item {
                        width: parent.width
                        height: deleteButton.height
                        Text {
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            font: globalStyle.font
                            color: globalStyle.windowText
                            text: qsTr("Custom")
                        }
                        StyledToolButton {
                            id: deleteButton
                            objectName: "deleteCustomButton"
                            anchors.right: parent.right
                            width: height
                            text: qsTr("Delete element(s)")
                            toolTipShown: true
                            enabled: customSelection.hasSelection
                            contentItem: StyledIcon {
                                source: "icons/TrashCan.svg"
                                color: "black"
                                opacity: deleteButton.enabled ? 1.0 : 0.1
                            }
                            onClicked: customGrid.removeSelectedCells()
                        }
                    }
                    PaletteGrid {
                        id: customGrid
                        name: "custom"
                        width: parent.width
                        paletteModel: morePopup.customModel
                        paletteRootIndex: morePopup.customRootIndex
                        paletteController: morePopup.customController
                        selectionModel: customSelection
                        cellSize: morePopup.cellSize
                        drawGrid: morePopup.drawGrid
                        enableAnimations: morePopup.enablePaletteAnimations
                    }
                }
            }
        }

        Text {
            id: hint
            width: parent.width
            topPadding: 2
            bottomPadding: 2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: globalStyle.windowText
            font.family: globalStyle.font.family
            font.pointSize: (globalStyle.font.pointSize > 0 ? globalStyle.font.pointSize : 10) * 0.8
            text: qsTr("Drag items to the palette or directly on your score")
        }

        StyledButton {
            id: editorButton
            objectName: "elementEditorButton"
            width: parent.width
            visible: morePopup.elementEditor !== null && morePopup.elementEditor.valid
            text: visible ? morePopup.elementEditor.actionName : ""
            enabled: morePopup.paletteEditingEnabled
            onClicked: morePopup.elementEditor.open()
        }
    }
}
