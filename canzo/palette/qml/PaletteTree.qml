import QtQuick 2.13
import QtQuick.Controls 2.1
import QtQml.Models 2.2
import Cantovia.Palette 3.3
import "utils.js" as Utils

// The list of palettes: selection, keyboard navigation and type-ahead
// shared by the palettes and their grids.
ListView {
    id: treeView
    objectName: "paletteTree"
    clip: true
    spacing: rowSpacing
    activeFocusOnTab: true
    boundsBehavior: Flickable.StopAtBounds
    maximumFlickVelocity: 1500
    keyNavigationEnabled: false

    property PaletteWorkspace paletteWorkspace
    readonly property var paletteModel: paletteWorkspace ? paletteWorkspace.mainPaletteModel : null
    readonly property PaletteController paletteController: paletteWorkspace ? paletteWorkspace.mainPaletteController : null
    property string filter: ""
    readonly property bool searching: filter.length > 0
    // the most recently focused palette, cell or "More" button
    property Item currentTreeItem: null
    // what took the last press in the list: a double click whose first
    // press went elsewhere (the list moved between the clicks) applies no cell
    property Item lastPressedItem: null
    property string typeAheadStr: ""
    readonly property alias selectionModel: paletteSelectionModel

    property bool enableAnimations: true
    readonly property int expandDuration: enableAnimations ? 150 : 0
    // the palette whose "More" popup is open, null when none
    property var expandedPopupIndex: null
    // the tab target after a palette's delete button
    property Item focusChainBreak: null

    readonly property color selectionColor: tinted(0.85)
    readonly property color highlightColor: tinted(0.6)
    function tinted(alpha) {
        var base = globalStyle.base;
        return Qt.tint(globalStyle.window, Qt.rgba(base.r, base.g, base.b, alpha));
    }

    // widest palette header made so far, with the item's inner margins
    property real widestHeader: 0
    implicitWidth: widestHeader
    function noteHeaderWidth(w) {
        if (w > widestHeader)
            widestHeader = w;
    }

    Accessible.role: Accessible.Tree
    Accessible.name: qsTr("Palettes Tree, contains %n palette(s)", "", count)

    onFilterChanged: {
        if (filter.length > 0) {
            paletteSelectionModel.clear();
            expandedPopupIndex = null;
        }
        if (paletteModel)
            paletteModel.setFilterFixedString(filter);
    }

    // an empty item after the last palette, grown to show a popup below it
    property real footerHeight: 0
    footer: Item { height: treeView.footerHeight; width: 1 }
    onExpandedPopupIndexChanged: footerHeight = 0
    function ensureYVisible(y) {
        if (footerItem && y > footerItem.y)
            footerHeight += y - footerItem.y;
        if (y > contentY + height)
            contentY = y - height;
        else if (y < contentY)
            contentY = y;
    }

    // brings the current palette into view once its expansion has run
    Timer {
        id: bringIntoViewTimer
        interval: treeView.enableAnimations ? 200 : 50
        onTriggered: {
            if (treeView.currentIndex >= 0)
                treeView.positionViewAtIndex(treeView.currentIndex, ListView.Contain);
        }
    }
    function bringIntoViewAfterExpanding() {
        bringIntoViewTimer.restart();
    }

    ItemSelectionModel {
        id: paletteSelectionModel
        model: treeView.paletteModel
    }

    // the palette row of the selection's current index
    function selectionRow() {
        var index = paletteSelectionModel.currentIndex;
        return index.parent.valid ? index.parent.row : index.row;
    }
    onCurrentItemChanged: {
        if (paletteSelectionModel.hasSelection && currentItem && selectionRow() !== currentIndex)
            paletteSelectionModel.clear();
    }

    Timer {
        id: typeAheadTimer
        interval: 1000
        onTriggered: treeView.typeAheadStr = ""
    }
    onTypeAheadStrChanged: typeAheadTimer.restart()

    // every key handled by the palette UI, so that a shortcut on the same key stays quiet
    function isHandledKey(event) {
        switch (event.key) {
        case Qt.Key_Up: case Qt.Key_Down: case Qt.Key_Left: case Qt.Key_Right:
        case Qt.Key_Home: case Qt.Key_End: case Qt.Key_PageUp: case Qt.Key_PageDown:
        case Qt.Key_Plus: case Qt.Key_Minus: case Qt.Key_Space: case Qt.Key_Asterisk:
        case Qt.Key_Enter: case Qt.Key_Return: case Qt.Key_Menu:
        case Qt.Key_Backspace: case Qt.Key_Delete:
            return true;
        case Qt.Key_F10:
            return event.modifiers & Qt.ShiftModifier;
        }
        return isPrintable(event.text);
    }
    // the key's text ends in characters that are neither controls nor the space
    function isPrintable(text) {
        if (!text || !text.length)
            return false;
        var c = text.charCodeAt(text.length - 1);
        return c > 32 && c !== 127;
    }
    function printableText(text) {
        var t = "";
        for (var i = text.length - 1; i >= 0; --i) {
            var c = text.charCodeAt(i);
            if (c <= 32 || c === 127)
                break;
            t = text.charAt(i) + t;
        }
        return t;
    }

    // Searches the children of parent from row for a tool tip beginning
    // with the type-ahead text; answers the row found or -1.
    function matchRow(parent, row) {
        var n = paletteModel.rowCount(parent);
        if (n === 0)
            return -1;
        var start = paletteModel.index(Math.max(0, Math.min(row, n - 1)), 0, parent);
        var hits = paletteModel.match(start, Qt.ToolTipRole, typeAheadStr, 1, Qt.MatchStartsWith | Qt.MatchWrap);
        return hits.length ? hits[0].row : -1;
    }
    // Shared by the tree and the grids: focus(row) focuses the item found.
    function typeAheadSearch(ch, parent, currentRow, focus) {
        var n = paletteModel.rowCount(parent);
        if (n === 0)
            return;
        if (typeAheadStr.length) {
            var same = typeAheadStr === ch;
            typeAheadStr += ch;
            var found = matchRow(parent, currentRow);
            if (found >= 0) {
                focus(found);
                return;
            }
            if (!same)
                return;
        }
        typeAheadStr = ch;
        var next = matchRow(parent, currentRow + 1 >= n ? 0 : currentRow + 1);
        if (next >= 0)
            focus(next);
    }
    function typeAheadFind(ch) {
        typeAheadSearch(ch, paletteModel.index(-1, -1), currentIndex, focusPalette);
    }

    function paletteItem(row) {
        positionViewAtIndex(row, ListView.Contain);
        return itemAtIndex(row);
    }
    function focusPalette(row) {
        if (row < 0 || row >= count)
            return null;
        currentIndex = row;
        positionViewAtIndex(row, ListView.Contain);
        var item = currentItem;
        if (item)
            item.forceActiveFocus();
        return item;
    }
    // The palette of a cell the user clicked becomes the current one where
    // the list shows it: the list does not move it into view, also not once
    // it is laid out again, so the pointer stays over the cell it was over.
    function makeCurrentInPlace(row) {
        if (row === currentIndex)
            return;
        var y = contentY;
        currentIndex = row;
        if (contentY !== y)
            contentY = y;
        Qt.callLater(function() {
            if (!moving && contentY !== y)
                contentY = y;
        });
    }
    function focusFirstItem() { focusPalette(0); }
    function focusLastItem() {
        var item = focusPalette(count - 1);
        if (item && item.expanded)
            item.focusLastItem();
    }
    function focusNextItem(enterPalettes) {
        if (enterPalettes === undefined)
            enterPalettes = true;
        var item = currentItem;
        if (enterPalettes && item && item.expanded && item.focusFirstItem())
            return;
        if (currentIndex < count - 1)
            focusPalette(currentIndex + 1);
    }
    function focusPreviousItem() {
        if (currentIndex <= 0)
            return;
        var item = focusPalette(currentIndex - 1);
        if (item && item.expanded)
            item.focusLastItem();
    }
    // moves while the palettes moved onto still fit the list's height
    function focusPage(step) {
        var row = currentIndex + step;
        if (row < 0 || row >= count)
            return;
        var total = 0;
        while (true) {
            positionViewAtIndex(row, ListView.Contain);
            var item = itemAtIndex(row);
            total += item ? item.height : 0;
            var next = row + step;
            if (next < 0 || next >= count)
                break;
            positionViewAtIndex(next, ListView.Contain);
            var nextItem = itemAtIndex(next);
            if (total + (nextItem ? nextItem.height : 0) > height)
                break;
            row = next;
        }
        focusPalette(row);
    }

    function applyCurrentElement() {
        var index = paletteSelectionModel.currentIndex;
        if (!index.valid && searching) {
            var palette = paletteModel.index(0, 0);
            index = paletteModel.index(0, 0, palette);
        }
        if (!index.valid)
            return false;
        return paletteController.applyPaletteElement(index, Qt.NoModifier);
    }

    function insertCustomPalette(row) {
        if (paletteController.insertNewItem(paletteModel.index(-1, -1), row))
            positionViewAtIndex(row, ListView.Contain);
    }

    // Reordering palettes by dragging their headers. The dragged palette
    // stays among the shown items, drawn with no height, so that its
    // header keeps the mouse; a placeholder marks where it would land.
    readonly property string paletteDragFormat: "application/cantovia/palettetree"
    property bool itemDragged: false
    property Item draggedItem: null
    // the place of the drag is kept this far from the list's edges
    readonly property int dragEdgeMargin: Math.min(48, Math.floor(0.1 * height))
    function keepDragInView() {
        var top = dragProxy.y + dragProxy.Drag.hotSpot.y - contentY;
        if (top < dragEdgeMargin)
            contentY = Math.max(originY, contentY - (dragEdgeMargin - top));
        else if (top > height - dragEdgeMargin)
            contentY = Math.max(originY, Math.min(originY + contentHeight - height,
                                                  contentY + top - (height - dragEdgeMargin)));
    }

    PlaceholderManager {
        id: placeholder
        delegateModel: paletteDelegateModel
    }

    // the drag image, following the mouse over the palettes
    Item {
        id: dragProxy
        objectName: "paletteDragProxy"
        visible: Drag.active
        z: 100
        width: treeView.width
        property alias source: dragImage.source
        Image { id: dragImage; opacity: 0.7 }
        Drag.dragType: Drag.Internal
        Drag.keys: [treeView.paletteDragFormat]
        Drag.mimeData: ({ "application/cantovia/palettetree": "" })
        Drag.supportedActions: Qt.MoveAction
        Drag.proposedAction: Qt.MoveAction
        onYChanged: {
            if (treeView.itemDragged)
                treeView.keepDragInView();
        }
    }

    // on press: the image of the whole palette becomes the drag image
    function preparePaletteDrag(item, hotSpot) {
        dragProxy.Drag.hotSpot = hotSpot;
        dragProxy.x = 0;
        dragProxy.y = item.y;
        dragProxy.height = item.height;
        item.grabToImage(function(result) { dragProxy.source = result.url; });
        return dragProxy;
    }
    function startPaletteDrag(item) {
        if (expandedPopupIndex !== null && item.rowIndex === expandedPopupIndex.row)
            expandedPopupIndex = null;
        var row = item.DelegateModel.itemsIndex;
        itemDragged = true;
        draggedItem = item;
        placeholder.makePlaceholder(row, placeholderData());
        dragProxy.Drag.active = true;
    }
    // the placeholder takes the place of the palette entered
    function paletteDragEntered(item) {
        if (!itemDragged || item === draggedItem || item.DelegateModel.isUnresolved)
            return;
        placeholder.makePlaceholder(item.DelegateModel.itemsIndex, placeholderData());
    }
    function placeholderData() {
        return { "display": "", "gridSize": Qt.size(1, 1), "drawGrid": false,
                 "custom": false, "editable": false, "expanded": false };
    }
    // Ends the drag; dropped on a palette, the palette moves to the placeholder.
    function endPaletteDrag(drop) {
        if (!itemDragged)
            return;
        var action = Qt.IgnoreAction;
        if (drop)
            action = dragProxy.Drag.drop();
        else
            dragProxy.Drag.cancel();
        dragProxy.Drag.active = false;
        var item = draggedItem;
        itemDragged = false;
        var accepted = action === Qt.MoveAction;
        if (accepted)
            currentIndex = -1;
        // rows among the palettes, without the placeholder and the dragged one
        var d = item.DelegateModel.itemsIndex;
        var from = d;
        var to = d;
        if (placeholder.active) {
            var p = placeholder.index;
            from = d < p ? d : d - 1;
            to = p < d ? p : p - 1;
        }
        placeholder.removePlaceholder();
        draggedItem = null;
        dragProxy.source = "";
        if (accepted && from !== to) {
            var top = paletteModel.index(-1, -1);
            paletteController.move(top, from, top, to);
        }
    }
    function removeSelectedItems(parentIndex) {
        Utils.removeSelectedItems(paletteController, paletteSelectionModel,
                                  parentIndex ? parentIndex : paletteModel.index(-1, -1));
    }
    function numberOfExpandedPalettes() {
        return paletteModel.match(paletteModel.index(0, 0), PaletteTreeModel.PaletteExpandedRole, true).length;
    }
    function numberOfCollapsedPalettes() {
        return paletteModel.match(paletteModel.index(0, 0), PaletteTreeModel.PaletteExpandedRole, false).length;
    }
    function expandCollapseAll(expand) {
        if (expand === null || expand === undefined)
            expand = numberOfCollapsedPalettes() > 0;
        for (var i = 0; i < paletteModel.rowCount(); ++i)
            paletteModel.setData(paletteModel.index(i, 0), expand, PaletteTreeModel.PaletteExpandedRole);
        if (expand && currentItem)
            bringIntoViewAfterExpanding();
        return expand;
    }

    Keys.onShortcutOverride: event.accepted = isHandledKey(event)
    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Down: focusNextItem(true); break;
        case Qt.Key_Up: focusPreviousItem(); break;
        case Qt.Key_Home: focusFirstItem(); break;
        case Qt.Key_End: focusLastItem(); break;
        case Qt.Key_PageDown: focusPage(1); break;
        case Qt.Key_PageUp: focusPage(-1); break;
        case Qt.Key_Backspace:
        case Qt.Key_Delete:
            removeSelectedItems();
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    // the palettes leave the scroll bar its room while it shows; it shows
    // only while the list is longer than the view (its handle is always drawn)
    readonly property real scrollBarRoom: verticalBar.size < 1.0 ? verticalBar.width : 0
    ScrollBar.vertical: ScrollBar {
        id: verticalBar
        objectName: "paletteTreeScrollBar"
        visible: size < 1.0
        contentItem: Rectangle {
            implicitWidth: 6
            radius: 3
            color: parent.pressed ? (globalStyle.base.hslLightness > 0.5 ? "#28282a" : "#d7d7d5") : "#bdbebf"
        }
    }

    // A slide runs to the place a row had when it began: a palette above that
    // changes height meanwhile leaves the row there, so the list is laid out
    // again once the slides are over.
    // (the end starts a timer, as in the grids, so that nothing is evaluated
    // when the list goes while rows slide)
    displaced: Transition {
        SequentialAnimation {
            NumberAnimation { property: "y"; duration: treeView.enableAnimations ? 150 : 0 }
            PropertyAction { target: relayoutTimer; property: "running"; value: true }
        }
    }
    Timer {
        id: relayoutTimer
        interval: 0
        onTriggered: treeView.relayout()
    }
    readonly property int rowSpacing: 2
    function relayout() {
        spacing = rowSpacing + 1;
        forceLayout();
        spacing = rowSpacing;
        forceLayout();
    }

    model: DelegateModel {
        id: paletteDelegateModel
        model: treeView.paletteModel
        delegate: Palette {
            id: paletteItem
            width: treeView.width - treeView.scrollBarRoom
            paletteTree: treeView
            rowIndex: index
            paletteName: model.display
            expanded: model.expanded || treeView.searching
            custom: model.custom
            editingEnabled: model.editable
            gridSize: model.gridSize
            drawGrid: model.drawGrid
            paletteIndex: paletteDelegateModel.modelIndex(index)
            paletteModelSource: treeView.paletteModel
            controller: treeView.paletteController
            onToggled: model.expanded = !expanded
            onEditingToggled: model.editable = val

            // while dragged the palette keeps its header's mouse but takes no room
            dragged: treeView.draggedItem === paletteItem
            height: dragged ? 0 : implicitHeight
            opacity: dragged ? 0 : 1

            Accessible.role: Accessible.TreeItem
            Accessible.name: {
                var text = model.accessibleText !== undefined ? model.accessibleText : paletteName;
                if (treeView.searching)
                    return qsTr("%1, contains %n matching element(s)", "", grid.count).arg(text);
                return expanded ? qsTr("%1 expanded").arg(text) : text;
            }

            onExpandedChanged: {
                if (ListView.isCurrentItem && !treeView.searching)
                    treeView.bringIntoViewAfterExpanding();
            }
            Component.onCompleted: treeView.noteHeaderWidth(header.implicitWidth)
            // assistive technology may still hold the items being destroyed
            Component.onDestruction: {
                if (treeView.paletteWorkspace && treeView.paletteWorkspace.needsItemDestructionAccessibilityWorkaround())
                    Utils.setInvisibleRecursive(paletteItem);
            }

            DropArea {
                anchors.fill: parent
                keys: [treeView.paletteDragFormat]
                onEntered: treeView.paletteDragEntered(paletteItem)
                onDropped: {
                    if (drop.proposedAction === Qt.MoveAction)
                        drop.acceptProposedAction();
                }
            }
        }
    }
}
