import QtQuick 2.8
import QtQuick.Controls 2.1
import QtQml.Models 2.2
import Cantovia.Palette 3.3
import Cantovia.Views 3.3
import Cantovia.Utils 3.3 as CU

// One cell of a palette grid: its icon, selection, keys, menu and drag.
Item {
    id: cell
    objectName: isPlaceholder ? "paletteCellPlaceholder" : "paletteCell:" + (model.toolTip ? model.toolTip : "")

    property Item grid
    readonly property bool paletteCell: true
    readonly property bool isPlaceholder: DelegateModel.isUnresolved
    readonly property int rowIndex: DelegateModel.itemsIndex
    readonly property var modelIndex: isPlaceholder ? null : grid.model.modelIndex(index)
    readonly property var rootIndex: grid.paletteRootIndex
    readonly property bool lastColumn: rowIndex % grid.ncolumns === grid.ncolumns - 1
    readonly property bool selected: !isPlaceholder && grid.selectionModel !== null
                                     && grid.selectionModel.selectedIndexes.length >= 0
                                     && grid.selectionModel.isSelected(modelIndex)
    readonly property bool highlighted: isPlaceholder || cell.activeFocus || cellMouse.containsMouse
                                        || model.cellActive === true
    readonly property alias icon: icon
    readonly property bool dragDelayRunning: grid.dragDelayRunning
    // dragged over a palette grid; over its own palette's grid; as a copy
    property bool paletteDrag: false
    property bool internalDrag: false
    property bool dragCopy: false
    readonly property bool dragged: Drag.active && !grid.dragDelayRunning
    // what a drop on a grid recorded, carried out when the drag finishes
    property var dropData: null
    property string dragImage: ""
    property bool menuEditable: false

    width: grid.cellWidth
    height: grid.cellHeight
    activeFocusOnTab: grid.paletteTree !== null && grid.paletteTree.currentTreeItem === cell
    opacity: enabled ? 1.0 : 0.3

    // alive while dragged; out of the visible cells while dragged inside its grid
    readonly property bool keepAlive: Drag.active
    readonly property bool outOfItems: internalDrag && dragged
    function updateGroups() {
        if (isPlaceholder)
            return;
        var groups = outOfItems ? [] : ["items"];
        if (keepAlive)
            groups.push("persistedItems");
        DelegateModel.groups = groups;
    }
    onKeepAliveChanged: updateGroups()
    onOutOfItemsChanged: updateGroups()

    Accessible.role: Accessible.ListItem
    Accessible.name: isPlaceholder ? "" : (model.accessibleText ? model.accessibleText : "")
    Accessible.selectable: true
    Accessible.selected: selected

    function showCellMenu(x, y) {
        menuEditable = grid.paletteController.canEdit(grid.paletteRootIndex);
        cellMenu.x = x;
        cellMenu.y = y;
        cellMenu.open();
    }
    function apply(modifiers) {
        return grid.paletteController.applyPaletteElement(modelIndex, modifiers);
    }
    // Carries out the drop a grid recorded, after the drag.
    function finishDrag() {
        grid.state = "default";
        paletteDrag = false;
        internalDrag = false;
        var data = dropData;
        dropData = null;
        if (!data)
            return;
        if (data.action === Qt.MoveAction && data.paletteView === grid)
            data.paletteView.moveCell(index, data.destination);
        else
            data.paletteView.insertCell(data.destination, data.mimeData, data.action);
    }

    onActiveFocusChanged: {
        if (!activeFocus || isPlaceholder)
            return;
        grid.currentIndex = index;
        if (grid.paletteTree) {
            grid.paletteTree.currentTreeItem = cell;
            if (grid.paletteItem && grid.paletteTree.currentIndex !== grid.paletteItem.rowIndex) {
                // the list gives its new current palette the focus: take it back
                grid.paletteTree.makeCurrentInPlace(grid.paletteItem.rowIndex);
                cell.forceActiveFocus();
                return;
            }
        }
        grid.updateSelection(modelIndex, false);
    }

    Connections {
        target: canzo
        function onElementDraggedToScoreView() {
            if (cell.paletteDrag)
                cell.paletteDrag = false;
        }
    }

    Rectangle {
        id: cellBackground
        objectName: "paletteCellBackground"
        width: cell.lastColumn ? grid.lastColumnCellWidth : cell.width
        height: cell.height
        color: "transparent"
        border.width: 2
        border.color: cell.activeFocus ? "lightblue" : "transparent"
        Rectangle {
            objectName: "paletteCellOverlay"
            anchors.fill: parent
            color: globalStyle.voice1Color
            opacity: cellMouse.pressed ? 0.75 : cell.selected ? 0.5 : cell.highlighted ? 0.2 : 0.0
        }
    }
    QmlIconView {
        id: icon
        anchors.fill: parent
        visible: !(cell.paletteDrag && !cell.dragCopy)
        icon: model.decoration === undefined ? null : model.decoration
        active: model.cellActive === true
    }

    Item {
        id: dragTarget
    }

    Drag.active: cellMouse.drag.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: model.editable === true ? (Qt.CopyAction | Qt.MoveAction) : Qt.CopyAction
    Drag.proposedAction: Qt.MoveAction
    Drag.mimeData: isPlaceholder || model.mimeData === undefined ? ({}) : model.mimeData
    Drag.imageSource: dragImage
    Drag.source: cell
    Drag.onDragStarted: grid.state = "drag"
    Drag.onDragFinished: finishDrag()

    MouseArea {
        id: cellMouse
        anchors.fill: parent
        enabled: !cell.isPlaceholder
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.target: dragTarget

        onContainsMouseChanged: {
            if (containsMouse) {
                canzo.tooltip.item = cell;
                canzo.tooltip.text = model.toolTip ? model.toolTip : "";
            } else if (canzo.tooltip.item === cell) {
                canzo.tooltip.item = null;
            }
        }
        // the press before this one was on this cell too
        property bool pressedAgain: false
        onPressed: {
            if (mouse.button !== Qt.LeftButton)
                return;
            var tree = grid.paletteTree;
            pressedAgain = !tree || tree.lastPressedItem === cell;
            if (tree)
                tree.lastPressedItem = cell;
            grid.currentIndex = index;
            cell.forceActiveFocus();
            grid.updateSelection(cell.modelIndex, true);
            icon.grabToImage(function(result) { cell.dragImage = result.url; });
            grid.restartDragDelay();
        }
        onClicked: {
            if (mouse.button === Qt.RightButton) {
                cell.showCellMenu(mouse.x, mouse.y);
                return;
            }
            if (cell.apply(canzo.keyboardModifiers()))
                grid.selectionModel.setCurrentIndex(cell.modelIndex, ItemSelectionModel.NoUpdate);
        }
        onDoubleClicked: {
            // the second click of a double click begun on a name that
            // opened its palette and moved the list is the name's
            if (mouse.button !== Qt.LeftButton || !pressedAgain)
                return;
            grid.selectionModel.setCurrentIndex(cell.modelIndex, ItemSelectionModel.NoUpdate);
            cell.apply(mouse.modifiers);
        }
    }

    Keys.onShortcutOverride: event.accepted = grid.isHandledKey(event)
    Keys.onPressed: {
        var key = event.key;
        var tree = grid.paletteTree;
        if (key === Qt.Key_Space) {
            if (tree && tree.typeAheadStr.length)
                grid.typeAheadFind(" ");
            else
                grid.updateSelection(cell.modelIndex, true);
        } else if (key === Qt.Key_Enter || key === Qt.Key_Return) {
            grid.selectionModel.select(cell.modelIndex, ItemSelectionModel.ClearAndSelect);
            cell.apply(canzo.keyboardModifiers());
        } else if (key === Qt.Key_Menu || (key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            cell.showCellMenu(cell.width, 0);
        } else if (key === Qt.Key_Asterisk && tree) {
            if (tree.typeAheadStr.length)
                grid.typeAheadFind("*");
            else if (!tree.expandCollapseAll(null) && grid.paletteItem)
                grid.paletteItem.forceActiveFocus();
        } else if (tree && tree.isPrintable(event.text)) {
            grid.typeAheadFind(tree.printableText(event.text));
        } else {
            return;
        }
        event.accepted = true;
    }

    CU.Menu {
        id: cellMenu
        objectName: "cellMenu"
        CU.MenuItem {
            text: qsTr("Delete")
            enabled: cell.menuEditable
            onTriggered: grid.paletteController.remove(cell.modelIndex)
        }
        CU.MenuItem {
            text: qsTr("Properties…")
            enabled: cell.menuEditable
            onTriggered: grid.paletteController.editCellProperties(cell.modelIndex)
        }
    }
}
