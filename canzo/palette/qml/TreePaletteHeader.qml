import QtQuick 2.8
import QtQuick.Controls 2.2
import QtQml.Models 2.2
import Cantovia.Utils 3.3 as CU

// A palette's header line: expand button, name and the palette menu.
Item {
    id: paletteHeader
    objectName: "paletteHeader:" + text

    property string text
    property bool expanded
    property bool hovered: headerMouse.containsMouse
    readonly property bool held: headerMouse.pressed
    property bool custom
    property bool editingEnabled
    // a placeholder: drawn with the data it was given
    property bool unresolved: paletteItem !== null && paletteItem.DelegateModel.isUnresolved === true
    readonly property alias menuOpen: paletteMenu.visible

    // the palette item this header belongs to, and its tree
    property Item paletteItem: null
    readonly property Item paletteTree: paletteItem ? paletteItem.paletteTree : null
    Component.onCompleted: {
        var p = parent;
        while (p && p.paletteTree === undefined)
            p = p.parent;
        paletteItem = p;
    }

    // some cells of this palette are selected, the current one among them
    readonly property bool cellsSelected: {
        if (!paletteItem || !paletteItem.selectionModel || !paletteItem.paletteIndex)
            return false;
        var sel = paletteItem.selectionModel;
        var here = paletteItem.paletteIndex.row;
        var current = sel.currentIndex;
        if (!current.valid || !current.parent.valid || current.parent.row !== here)
            return false;
        var selected = sel.selectedIndexes;
        for (var i = 0; i < selected.length; ++i) {
            if (selected[i].parent.valid && selected[i].parent.row === here)
                return true;
        }
        return false;
    }

    signal toggleExpandRequested()
    signal pressed()
    signal clicked()
    signal doubleClicked()
    signal enableEditingToggled(bool val)
    signal hideSelectedElementsRequested()
    signal insertNewPaletteRequested()
    signal hidePaletteRequested()
    signal editPalettePropertiesRequested()
    signal resetPaletteRequested()
    signal savePaletteRequested()
    signal loadPaletteRequested()

    implicitHeight: expandButton.implicitHeight
    implicitWidth: expandButton.implicitWidth + nameLabel.implicitWidth + menuButton.implicitWidth + 8
    opacity: enabled ? 1.0 : 0.3

    // opened by the button or the keyboard: right edge at the button's right edge
    function showPaletteMenu() {
        paletteMenu.x = menuButton.x + menuButton.width;
        paletteMenu.y = menuButton.y;
        paletteMenu.open();
    }

    MouseArea {
        id: headerMouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.axis: Drag.YAxis
        onPressed: {
            if (mouse.button !== Qt.LeftButton)
                return;
            if (paletteHeader.paletteTree)
                paletteHeader.paletteTree.lastPressedItem = paletteHeader;
            paletteHeader.pressed();
            if (paletteHeader.paletteTree && !paletteHeader.unresolved) {
                var item = paletteHeader.paletteItem;
                var at = headerMouse.mapToItem(item, mouse.x, mouse.y);
                drag.target = paletteHeader.paletteTree.preparePaletteDrag(item, Qt.point(at.x, at.y));
            }
        }
        drag.onActiveChanged: {
            if (drag.active)
                paletteHeader.paletteTree.startPaletteDrag(paletteHeader.paletteItem);
        }
        onReleased: {
            drag.target = null;
            if (paletteHeader.paletteTree)
                paletteHeader.paletteTree.endPaletteDrag(true);
        }
        onCanceled: {
            drag.target = null;
            if (paletteHeader.paletteTree)
                paletteHeader.paletteTree.endPaletteDrag(false);
        }
        onClicked: {
            if (mouse.button === Qt.RightButton) {
                paletteMenu.x = mouse.x;
                paletteMenu.y = mouse.y;
                paletteMenu.open();
            } else {
                paletteHeader.clicked();
            }
        }
        onDoubleClicked: if (mouse.button === Qt.LeftButton) paletteHeader.doubleClicked()
    }

    StyledToolButton {
        id: expandButton
        objectName: "paletteExpandButton:" + paletteHeader.text
        z: 1000
        visible: !paletteHeader.unresolved
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        width: height
        padding: 4
        activeFocusOnTab: false
        focusPolicy: Qt.NoFocus
        text: paletteHeader.expanded ? qsTr("Collapse") : qsTr("Expand")
        icon.source: paletteHeader.expanded ? "icons/ArrowDown.svg" : "icons/ArrowRight.svg"
        onClicked: paletteHeader.toggleExpandRequested()
    }

    Text {
        id: nameLabel
        objectName: "paletteName:" + paletteHeader.text
        height: parent.height
        anchors {
            left: expandButton.right
            leftMargin: 4
            right: deleteButton.visible ? deleteButton.left : menuButton.visible ? menuButton.left : parent.right
        }
        verticalAlignment: Text.AlignVCenter
        text: paletteHeader.text
        elide: Text.ElideRight
        font: globalStyle.font
        color: globalStyle.text
    }

    StyledToolButton {
        id: deleteButton
        objectName: "paletteDeleteButton:" + paletteHeader.text
        visible: paletteHeader.expanded && paletteHeader.cellsSelected && paletteHeader.editingEnabled
                 && !(paletteHeader.paletteItem && paletteHeader.paletteItem.selected)
        anchors { right: menuButton.left; verticalCenter: parent.verticalCenter }
        width: height
        height: expandButton.height
        padding: 4
        icon.source: "icons/TrashCan.svg"
        text: qsTr("Remove element")
        toolTipShown: true
        // reached by tab from the palette's current cell
        activeFocusOnTab: paletteHeader.paletteTree !== null && paletteHeader.paletteItem.grid.currentItem !== null
                          && paletteHeader.paletteTree.currentTreeItem === paletteHeader.paletteItem.grid.currentItem
        KeyNavigation.backtab: paletteHeader.paletteItem ? paletteHeader.paletteItem.grid.currentItem : null
        KeyNavigation.tab: paletteHeader.paletteTree ? paletteHeader.paletteTree.focusChainBreak : null
        onClicked: paletteHeader.paletteTree.removeSelectedItems(paletteHeader.paletteItem.paletteIndex)
    }

    StyledToolButton {
        id: menuButton
        objectName: "paletteMenuButton:" + paletteHeader.text
        visible: paletteHeader.expanded || paletteHeader.hovered || paletteMenu.visible
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: height
        height: expandButton.height
        padding: 4
        activeFocusOnTab: paletteHeader.paletteTree !== null
                          && paletteHeader.paletteTree.currentTreeItem === paletteHeader.paletteItem
        text: qsTr("Palette menu")
        icon.source: "icons/ThreeDotMenu.svg"
        onClicked: paletteHeader.showPaletteMenu()
    }

    CU.Menu {
        id: paletteMenu
        objectName: "paletteMenu:" + paletteHeader.text

        CU.MenuItem {
            text: paletteHeader.custom ? qsTr("Hide/Delete Palette") : qsTr("Hide Palette")
            onTriggered: paletteHeader.hidePaletteRequested()
        }
        CU.MenuItem {
            text: qsTr("Insert New Palette")
            onTriggered: paletteHeader.insertNewPaletteRequested()
        }
        CU.MenuSeparator {}
        CU.MenuItem {
            text: qsTr("Enable Editing")
            checkable: true
            checked: paletteHeader.editingEnabled
            onTriggered: paletteHeader.enableEditingToggled(checked)
        }
        CU.MenuSeparator {}
        CU.MenuItem {
            text: qsTr("Reset Palette")
            onTriggered: paletteHeader.resetPaletteRequested()
        }
        CU.MenuItem {
            text: qsTr("Save Palette…")
            onTriggered: paletteHeader.savePaletteRequested()
        }
        CU.MenuItem {
            text: qsTr("Load Palette…")
            onTriggered: paletteHeader.loadPaletteRequested()
        }
        CU.MenuSeparator {}
        CU.MenuItem {
            text: qsTr("Palette Properties…")
            enabled: paletteHeader.editingEnabled
            onTriggered: paletteHeader.editPalettePropertiesRequested()
        }
    }
}
