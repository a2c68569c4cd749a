import QtQuick 2.8
import QtQuick.Controls 2.2
import QtQuick.Window 2.2
import Cantovia.Palette 3.3
import Cantovia.Utils 3.3 as CU

// The palette dock: the header over the tree of palettes.
Item {
    id: palettesWidget
    objectName: "palettesWidget"
    enabled: canzo.palettesEnabled

    readonly property PaletteWorkspace paletteWorkspace: canzo.paletteWorkspace
    // some item of the dock's window has the keyboard focus
    readonly property bool hasFocus: Window.activeFocusItem !== null

    implicitHeight: 4 * palettesWidgetHeader.implicitHeight
    implicitWidth: paletteTree.implicitWidth

    function applyCurrentPaletteElement() {
        paletteTree.applyCurrentElement();
    }
    function requestPaletteSearch() {
        palettesWidgetHeader.startSearch();
    }

    onHasFocusChanged: {
        if (!hasFocus) {
            palettesWidgetHeader.closePalettesList();
            paletteTree.selectionModel.clear();
            paletteTree.expandedPopupIndex = null;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: canzo.paletteBackground
    }

    PalettesWidgetHeader {
        id: palettesWidgetHeader
        paletteWorkspace: palettesWidget.paletteWorkspace
        paletteTree: paletteTree
        popupMaxHeight: paletteTree.height > 0 ? 0.8 * paletteTree.height : 400
        anchors { top: parent.top; left: parent.left; right: parent.right; topMargin: 6; leftMargin: 12; rightMargin: 12 }
    }

    ToolSeparator {
        id: separator
        orientation: Qt.Horizontal
        anchors { top: palettesWidgetHeader.bottom; left: parent.left; right: parent.right }
    }

    PaletteTree {
        id: paletteTree
        clip: true
        anchors { top: separator.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        paletteWorkspace: palettesWidget.paletteWorkspace
        filter: palettesWidgetHeader.searchText
        enableAnimations: !palettesWidgetHeader.searchFieldFocused
        focusChainBreak: focusBreak
    }

    // the tab target after a palette's delete button: tabbing leaves the dock
    CU.FocusChainBreak {
        id: focusBreak
        objectName: "paletteFocusChainBreak"
    }

    Rectangle {
        // a guided tour darkens the main window; this view lies above it
        objectName: "paletteShadowOverlay"
        anchors.fill: parent
        z: 1000
        visible: globalStyle.shadowOverlay
        color: globalStyle.shadow
        opacity: 0.5
    }
}
