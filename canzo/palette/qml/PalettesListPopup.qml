import QtQuick 2.8
import QtQuick.Controls 2.2
import Cantovia.Palette 3.3

// "More palettes": the master palettes not yet in the tree and the hidden
// ones, each with a button that adds it at the top of the tree.
StyledPopup {
    id: palettesListPopup

    property PaletteWorkspace paletteWorkspace
    property real maxHeight: 400
    // the width that shows the button's label whole
    readonly property real neededWidth: Math.ceil(createCustomPaletteButton.implicitWidth) + leftPadding + rightPadding

    signal addCustomPaletteRequested()

    modal: false
    dim: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    height: Math.min(implicitHeight, maxHeight)

    Column {
        id: column
        width: parent.width
        spacing: 4

        Text {
            id: header
            width: parent.width
            text: qsTr("More palettes")
            font: globalStyle.font
            color: globalStyle.windowText
        }

        StyledButton {
            id: createCustomPaletteButton
            objectName: "createCustomPaletteButton"
            width: parent.width
            text: qsTr("Create custom palette")
            onClicked: palettesListPopup.addCustomPaletteRequested()
        }

        ToolSeparator {
            id: separator
            orientation: Qt.Horizontal
            width: parent.width
        }

        Text {
            objectName: "allPalettesAddedText"
            width: parent.width
            visible: palettesList.count === 0
            text: qsTr("All palettes were added")
            font: globalStyle.font
            color: globalStyle.windowText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }

        ListView {
            id: palettesList
            objectName: "palettesList"
            width: parent.width
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            height: Math.min(contentHeight, Math.max(0, palettesListPopup.maxHeight - palettesListPopup.topPadding
                             - palettesListPopup.bottomPadding - header.height - createCustomPaletteButton.height
                             - separator.height - 4 * column.spacing))
            ScrollBar.vertical: ScrollBar {}

            // kept here so that the engine does not collect it while shown
            property var extraPalettesModel: null
            model: extraPalettesModel
            onVisibleChanged: {
                if (visible && palettesListPopup.paletteWorkspace)
                    extraPalettesModel = palettesListPopup.paletteWorkspace.availableExtraPalettesModel();
            }

            delegate: Item {
                id: row
                objectName: "extraPalette:" + model.display
                width: palettesList.width
                height: addButton.height
                property bool added: false
                readonly property string name: model.display

                Text {
                    visible: !row.added
                    anchors { left: parent.left; right: addButton.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    text: row.name
                    font: globalStyle.font
                    color: globalStyle.windowText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                }
                StyledButton {
                    id: addButton
                    objectName: "addPaletteButton:" + row.name
                    visible: !row.added
                    anchors.right: parent.right
                    text: qsTr("Add")
                    ToolTip.text: qsTr("Add %1 palette").arg(row.name)
                    ToolTip.visible: hovered
                    Accessible.description: ToolTip.text
                    onClicked: {
                        if (palettesListPopup.paletteWorkspace.addPalette(model.paletteIndex))
                            row.added = true;
                    }
                }
                Text {
                    objectName: "addedText:" + row.name
                    visible: row.added
                    anchors.fill: parent
                    text: qsTr("%1 Added!").arg(row.name)
                    font: globalStyle.font
                    color: globalStyle.windowText
                    elide: Text.ElideMiddle
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
