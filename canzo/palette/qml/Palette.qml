import QtQuick 2.8
import QtQuick.Controls 2.1
import QtQml.Models 2.2
import Cantovia.Palette 3.3
import Cantovia.Views 3.3
import Cantovia.Utils 3.3 as CU

// One palette of the tree: its header over the grid of its cells.
Item {
    id: palette
    objectName: "palette:" + paletteName

    property string paletteName
    property bool expanded: false
    property bool custom: false
    property bool editingEnabled: false
    property size gridSize
    property int rowIndex: -1
    property var paletteIndex
    property var paletteModelSource
    property PaletteController controller
    property Item paletteTree
    readonly property var selectionModel: paletteTree ? paletteTree.selectionModel : null
    readonly property bool selected: selectionModel !== null && selectionModel.selectedIndexes.length >= 0
                                     && selectionModel.isSelected(paletteIndex)
    readonly property alias grid: cellGrid
    readonly property alias header: header
    signal toggled()
    signal editingToggled(bool val)

    implicitHeight: column.implicitHeight + (expanded ? 4 : 0)
    height: implicitHeight
    activeFocusOnTab: paletteTree !== null && paletteTree.currentTreeItem === palette

    onActiveFocusChanged: {
        if (activeFocus && paletteTree) {
            paletteTree.currentTreeItem = palette;
            paletteTree.currentIndex = rowIndex;
        }
    }

    function toggleExpand() { toggled(); }
    function hidePalette() { controller.remove(paletteIndex); }
    // answers whether something was focused
    function focusFirstItem() {
        if (!expanded || cellGrid.count === 0)
            return false;
        cellGrid.focusCell(0);
        return true;
    }
    function focusLastItem() {
        if (!expanded || cellGrid.count === 0)
            return false;
        cellGrid.focusCell(cellGrid.count - 1);
        return true;
    }
    function selectHeader() {
        forceActiveFocus();
        if (selected)
            selectionModel.select(paletteIndex, ItemSelectionModel.Toggle);
        else
            selectionModel.select(paletteIndex, ItemSelectionModel.ClearAndSelect);
        selectionModel.setCurrentIndex(paletteIndex, ItemSelectionModel.Current);
        paletteTree.currentIndex = rowIndex;
    }
    // the rows from the current index to end, in either direction
    function selectRange(end) {
        var first = selectionModel.currentIndex.row;
        var step = end.row >= first ? 1 : -1;
        for (var r = first; r !== end.row + step; r += step)
            selectionModel.select(paletteModelSource.index(r, 0, end.parent), ItemSelectionModel.Select);
    }

    SystemPalette { id: systemPalette }
    Rectangle {
        readonly property color base: systemPalette.base
        anchors.fill: parent
        color: palette.selected ? Qt.tint(systemPalette.window, Qt.rgba(base.r, base.g, base.b, 0.85))
             : palette.activeFocus ? Qt.tint(systemPalette.window, Qt.rgba(base.r, base.g, base.b, 0.6))
             : "transparent"
    }

    Keys.onShortcutOverride: event.accepted = paletteTree.isHandledKey(event)
    Keys.onPressed: {
        var key = event.key;
        if (key === Qt.Key_Right || key === Qt.Key_Plus) {
            if (!expanded)
                toggleExpand();
            else if (key === Qt.Key_Right)
                focusFirstItem();
        } else if (key === Qt.Key_Left || key === Qt.Key_Minus) {
            if (expanded)
                toggleExpand();
        } else if (key === Qt.Key_Space) {
            if (paletteTree.typeAheadStr.length)
                paletteTree.typeAheadFind(" ");
            else
                toggleExpand();
        } else if (key === Qt.Key_Enter || key === Qt.Key_Return) {
            toggleExpand();
        } else if (key === Qt.Key_Menu || (key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            header.showPaletteMenu();
        } else if (key === Qt.Key_Asterisk) {
            if (paletteTree.typeAheadStr.length)
                paletteTree.typeAheadFind("*");
            else
                paletteTree.expandCollapseAll(null);
        } else if (paletteTree.isPrintable(event.text)) {
            paletteTree.typeAheadFind(paletteTree.printableText(event.text));
        } else {
            return;
        }
        event.accepted = true;
    }

    Column {
        id: column
        width: parent.width

        TreePaletteHeader {
            id: header
            width: palette.width
            text: palette.paletteName
            expanded: palette.expanded
            custom: palette.custom
            editingEnabled: palette.editingEnabled
            onToggleExpandRequested: {
                palette.paletteTree.currentIndex = palette.rowIndex;
                palette.toggleExpand();
            }
            onPressed: palette.forceActiveFocus()
            onClicked: palette.selectHeader()
            onDoubleClicked: {
                palette.forceActiveFocus();
                palette.selectionModel.select(palette.paletteIndex, ItemSelectionModel.Deselect);
                palette.toggleExpand();
            }
            onHidePaletteRequested: palette.hidePalette()
            onInsertNewPaletteRequested: palette.paletteTree.insertCustomPalette(palette.rowIndex)
            onEnableEditingToggled: palette.editingToggled(val)
            onResetPaletteRequested: palette.paletteTree.paletteWorkspace.resetPalette(palette.paletteIndex)
            onSavePaletteRequested: palette.paletteTree.paletteWorkspace.savePalette(palette.paletteIndex)
            onLoadPaletteRequested: palette.paletteTree.paletteWorkspace.loadPalette(palette.paletteIndex)
            onEditPalettePropertiesRequested: palette.controller.editPaletteProperties(palette.paletteIndex)
        }

        GridView {
            id: cellGrid
            objectName: "paletteGrid:" + palette.paletteName
            visible: palette.expanded
            width: palette.width
            height: visible ? Math.max(1, Math.ceil(count / Math.max(1, Math.floor(width / cellWidth)))) * cellHeight : 0
            interactive: false
            keyNavigationEnabled: false
            cellWidth: palette.gridSize.width
            cellHeight: palette.gridSize.height

            function focusCell(row) {
                currentIndex = row;
                if (currentItem)
                    currentItem.forceActiveFocus();
            }
            function removeSelectedCells() {
                palette.controller.removeSelection(palette.selectionModel.selectedIndexes, palette.paletteIndex);
            }
            function updateSelection(cellIndex, pressed) {
                var sel = palette.selectionModel;
                var modifiers = canzo.keyboardModifiers();
                var current = sel.currentIndex;
                var hereBefore = current.valid && current.parent.valid && current.parent.row === palette.rowIndex;
                var ctrl = modifiers & Qt.ControlModifier;
                if (!(ctrl && hereBefore))
                    sel.clear();
                if ((modifiers & Qt.ShiftModifier) && hereBefore)
                    palette.selectRange(cellIndex);
                else if (ctrl)
                    sel.setCurrentIndex(cellIndex, pressed ? ItemSelectionModel.Toggle : ItemSelectionModel.NoUpdate);
                else
                    sel.setCurrentIndex(cellIndex, ItemSelectionModel.ClearAndSelect);
            }
            function typeAheadFind(ch) {
                palette.paletteTree.typeAheadSearch(ch, palette.paletteIndex, currentIndex, focusCell);
            }

            Keys.onShortcutOverride: event.accepted = palette.paletteTree.isHandledKey(event)
            Keys.onPressed: {
                switch (event.key) {
                case Qt.Key_Up:
                    if (currentIndex > 0)
                        focusCell(currentIndex - 1);
                    else
                        palette.forceActiveFocus();
                    break;
                case Qt.Key_Down:
                    if (currentIndex < count - 1)
                        focusCell(currentIndex + 1);
                    else
                        palette.paletteTree.focusNextItem(false);
                    break;
                case Qt.Key_Left:
                    palette.forceActiveFocus();
                    break;
                case Qt.Key_Right:
                    break;
                case Qt.Key_Backspace:
                case Qt.Key_Delete:
                    removeSelectedCells();
                    break;
                default:
                    return;
                }
                event.accepted = true;
            }

            model: DelegateModel {
                id: cellModel
                model: palette.paletteModelSource
                rootIndex: palette.paletteIndex
                delegate: Item {
                    id: cell
                    objectName: "paletteCell:" + model.toolTip
                    width: cellGrid.cellWidth
                    height: cellGrid.cellHeight
                    activeFocusOnTab: palette.paletteTree.currentTreeItem === cell
                    readonly property var modelIndex: cellModel.modelIndex(index)
                    readonly property bool selected: palette.selectionModel.selectedIndexes.length >= 0
                                                     && palette.selectionModel.isSelected(modelIndex)
                    property bool menuEditable: false

                    function showCellMenu(x, y) {
                        menuEditable = palette.controller.canEdit(palette.paletteIndex);
                        cellMenu.x = x;
                        cellMenu.y = y;
                        cellMenu.open();
                    }

                    onActiveFocusChanged: {
                        if (activeFocus) {
                            cellGrid.currentIndex = index;
                            palette.paletteTree.currentTreeItem = cell;
                            palette.paletteTree.currentIndex = palette.rowIndex;
                            cellGrid.updateSelection(modelIndex, false);
                        }
                    }

                    Rectangle {
                        anchors.fill: parent
                        color: cellMouse.pressed ? Qt.rgba(0.1, 0.4, 0.9, 0.75)
                             : cell.selected ? Qt.rgba(0.1, 0.4, 0.9, 0.5) : "transparent"
                        border.width: 2
                        border.color: cell.activeFocus ? "lightblue" : "transparent"
                    }
                    QmlIconView {
                        anchors.fill: parent
                        icon: model.decoration
                        active: model.cellActive === undefined ? true : model.cellActive
                    }
                    MouseArea {
                        id: cellMouse
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onPressed: {
                            if (mouse.button !== Qt.LeftButton)
                                return;
                            cellGrid.currentIndex = index;
                            cell.forceActiveFocus();
                            cellGrid.updateSelection(cell.modelIndex, true);
                        }
                        onClicked: {
                            if (mouse.button === Qt.RightButton) {
                                cell.showCellMenu(mouse.x, mouse.y);
                                return;
                            }
                            if (palette.controller.applyPaletteElement(cell.modelIndex, canzo.keyboardModifiers()))
                                palette.selectionModel.setCurrentIndex(cell.modelIndex, ItemSelectionModel.NoUpdate);
                        }
                        onDoubleClicked: {
                            if (mouse.button !== Qt.LeftButton)
                                return;
                            palette.selectionModel.setCurrentIndex(cell.modelIndex, ItemSelectionModel.NoUpdate);
                            palette.controller.applyPaletteElement(cell.modelIndex, mouse.modifiers);
                        }
                    }

                    Keys.onShortcutOverride: event.accepted = palette.paletteTree.isHandledKey(event)
                    Keys.onPressed: {
                        var key = event.key;
                        var tree = palette.paletteTree;
                        if (key === Qt.Key_Space) {
                            if (tree.typeAheadStr.length)
                                cellGrid.typeAheadFind(" ");
                            else
                                cellGrid.updateSelection(cell.modelIndex, true);
                        } else if (key === Qt.Key_Enter || key === Qt.Key_Return) {
                            palette.selectionModel.select(cell.modelIndex, ItemSelectionModel.ClearAndSelect);
                            palette.controller.applyPaletteElement(cell.modelIndex, canzo.keyboardModifiers());
                        } else if (key === Qt.Key_Menu || (key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                            cell.showCellMenu(cell.width, 0);
                        } else if (key === Qt.Key_Asterisk) {
                            if (tree.typeAheadStr.length)
                                cellGrid.typeAheadFind("*");
                            else if (!tree.expandCollapseAll(null) && tree.currentItem)
                                tree.currentItem.forceActiveFocus();
                        } else if (tree.isPrintable(event.text)) {
                            cellGrid.typeAheadFind(tree.printableText(event.text));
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
                            onTriggered: palette.controller.remove(cell.modelIndex)
                        }
                        CU.MenuItem {
                            text: qsTr("Properties…")
                            enabled: cell.menuEditable
                            onTriggered: palette.controller.editCellProperties(cell.modelIndex)
                        }
                    }
                }
            }
        }
    }
}
