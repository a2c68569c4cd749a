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
        paletteTree.applyCurrentElement();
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
        Keys.onEscapePressed: text = ""
        Keys.onReturnPressed: paletteTree.applyCurrentElement()
    }

    PaletteTree {
        id: paletteTree
        anchors { top: searchField.bottom; topMargin: 6; left: parent.left; right: parent.right; bottom: parent.bottom }
        paletteWorkspace: palettesWidget.paletteWorkspace
        filter: searchField.text
    }
}
