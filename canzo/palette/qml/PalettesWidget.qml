import QtQuick 2.8
import QtQuick.Controls 2.1
import QtQml.Models 2.2
import Cantovia.Palette 3.3

// The palette dock: a search field over the list of palettes.
Item {
    id: palettesWidget
    objectName: "palettesWidget"
    enabled: canzo.palettesEnabled
    implicitWidth: 200
    implicitHeight: 400

    readonly property PaletteWorkspace paletteWorkspace: canzo.paletteWorkspace

    function applyCurrentPaletteElement() {
        paletteTree.applyFirstElement();
    }
    function requestPaletteSearch() {
        searchField.forceActiveFocus();
    }

    Rectangle {
        anchors.fill: parent
        color: canzo.paletteBackground
    }

    TextField {
        id: searchField
        objectName: "paletteSearchField"
        anchors { top: parent.top; left: parent.left; right: parent.right; topMargin: 6; leftMargin: 12; rightMargin: 12 }
        placeholderText: qsTr("Search")
        onTextChanged: paletteWorkspace.mainPaletteModel.setFilterFixedString(text)
        Keys.onEscapePressed: text = ""
        Keys.onReturnPressed: paletteTree.applyFirstElement()
    }

    ListView {
        id: paletteTree
        objectName: "paletteTree"
        anchors { top: searchField.bottom; topMargin: 6; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        spacing: 2
        readonly property bool searching: searchField.text.length > 0

        function applyFirstElement() {
            for (var i = 0; i < count; ++i) {
                var palette = paletteModel.modelIndex(i);
                var cells = paletteWorkspace.mainPaletteModel.index(0, 0, palette);
                if (cells.valid)
                    return paletteWorkspace.mainPaletteController.applyPaletteElement(cells, canzo.keyboardModifiers());
            }
            return false;
        }

        model: DelegateModel {
            id: paletteModel
            model: palettesWidget.paletteWorkspace.mainPaletteModel
            delegate: Palette {
                width: paletteTree.width
                paletteName: model.display
                expanded: model.expanded || paletteTree.searching
                gridSize: model.gridSize
                paletteIndex: paletteModel.modelIndex(index)
                paletteModelSource: palettesWidget.paletteWorkspace.mainPaletteModel
                controller: palettesWidget.paletteWorkspace.mainPaletteController
                onToggled: model.expanded = !model.expanded
            }
        }
    }
}
