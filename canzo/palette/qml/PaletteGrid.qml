import QtQuick 2.8
import QtQuick.Controls 2.1
import QtQml.Models 2.2
import Cantovia.Palette 3.3
import Cantovia.Views 3.3
import Cantovia.Utils 3.3 as CU
import "utils.js" as Utils

// The cells of one palette: in the tree under a palette header, and the
// pool and custom grids of a "More" popup.
GridView {
    id: paletteView
    objectName: "paletteGrid:" + name

    property string name
    property var paletteModel
    property var paletteRootIndex
    property PaletteController paletteController
    property var selectionModel
    // the tree, for type-ahead and the current tree item; null in a popup
    property Item paletteTree: null
    // the palette item of the tree; null in a popup
    property Item paletteItem: null
    property size cellSize: Qt.size(40, 40)
    property bool drawGrid: false
    property bool showMoreButton: false
    property bool enableAnimations: true
    property bool externalDropBlocked: false
    // a grid not shown makes no cells; its size still follows the model
    property bool active: true
    readonly property alias moreButton: moreButton
    readonly property alias placeholder: placeholder

    signal moreButtonClicked()

    readonly property bool empty: cellModel.count === 0
    readonly property int cellDefaultWidth: cellSize.width
    // "More"'s natural width, from its text: the button's implicit width
    // follows its text laid out in the width given, which follows the cells
    TextMetrics {
        id: moreTextMetrics
        font: moreButton.font
        text: moreButton.text
    }
    readonly property real moreButtonWidth: Math.ceil(moreTextMetrics.advanceWidth) + moreButton.leftPadding + moreButton.rightPadding
    // from the model's count, which changes with the model, not the view's,
    // which changes while the grid is laid out with the cell width this gives
    readonly property bool oneRow: cellDefaultWidth * cellModel.count + moreButtonWidth < width
    readonly property bool stretchNow: !(oneRow && showMoreButton)
    property bool stretchAtDragStart: true
    readonly property bool stretchWidth: state === "drag" ? stretchAtDragStart : stretchNow
    readonly property int ncolumns: Math.max(1, Math.floor(width / cellWidth))
    readonly property int lastColumnCellWidth: cellWidth + (width % cellWidth)
    readonly property int rows: Math.ceil(cellModel.count / ncolumns)

    cellWidth: stretchWidth && width > 0 ? Math.max(1, Math.floor(Utils.stretched(cellDefaultWidth, width)))
                                         : cellDefaultWidth
    cellHeight: cellSize.height + relayoutNudge
    implicitHeight: {
        if (empty)
            return cellHeight;
        var content = rows * cellHeight;
        if (!showMoreButton || oneRow)
            return content;
        var moreCells = Math.ceil(moreButtonWidth / cellWidth);
        var lastRow = cellModel.count % ncolumns;
        var free = lastRow ? ncolumns - lastRow : 0;
        return free >= moreCells ? content : content + cellHeight;
    }
    height: implicitHeight
    interactive: height < rows * cellHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    ScrollBar.vertical: ScrollBar { active: paletteView.interactive }

    // the overlays stay in place when the cells scroll
    Component.onCompleted: {
        background.parent = paletteView;
        emptyPlaces.parent = paletteView;
        emptyText.parent = paletteView;
        moreButton.parent = paletteView;
    }

    state: "default"
    states: [ State { name: "default" }, State { name: "drag" } ]
    onStateChanged: {
        if (state === "drag")
            stretchAtDragStart = stretchNow;
    }

    // shared by the cells of this grid, restarted by every press
    Timer {
        id: dragDelay
        interval: 400
    }
    readonly property alias dragDelayRunning: dragDelay.running
    function restartDragDelay() { dragDelay.restart(); }

    function canEdit() { return paletteController.canEdit(paletteRootIndex); }
    function moveCell(srcRow, dstRow) {
        paletteController.move(paletteRootIndex, srcRow, paletteRootIndex, dstRow);
    }
    function insertCell(row, mimeData, action) {
        paletteController.insert(paletteRootIndex, row, mimeData, action);
    }
    function removeSelectedCells() {
        Utils.removeSelectedItems(paletteController, selectionModel, paletteRootIndex);
    }

    function focusCell(row) {
        currentIndex = row;
        if (currentItem)
            currentItem.forceActiveFocus();
    }
    function focusFirstItem() {
        if (count === 0) {
            if (showMoreButton) {
                moreButton.forceActiveFocus();
                return true;
            }
            return false;
        }
        focusCell(0);
        return true;
    }
    function focusLastItem() {
        if (showMoreButton) {
            moreButton.forceActiveFocus();
            return true;
        }
        if (count === 0)
            return false;
        focusCell(count - 1);
        return true;
    }
    function focusNextItem() {
        if (currentIndex < count - 1)
            focusCell(currentIndex + 1);
        else if (showMoreButton)
            moreButton.forceActiveFocus();
        else if (paletteTree)
            paletteTree.focusNextItem(false);
    }
    function focusPreviousItem() {
        if (currentIndex > 0)
            focusCell(currentIndex - 1);
        else if (paletteItem)
            paletteItem.forceActiveFocus();
    }
    function focusPaletteItem() {
        if (paletteItem)
            paletteItem.forceActiveFocus();
    }

    // the selection's current index lies in this palette
    function selectionHere() {
        var current = selectionModel.currentIndex;
        return current.valid && current.parent.valid && current.parent.row === paletteRootIndex.row
               && current.model === paletteRootIndex.model;
    }
    function selectRange(end) {
        var first = selectionModel.currentIndex.row;
        var step = end.row >= first ? 1 : -1;
        for (var r = first; r !== end.row + step; r += step)
            selectionModel.select(paletteModel.index(r, 0, paletteRootIndex), ItemSelectionModel.Select);
    }
    function updateSelection(cellIndex, pressed) {
        var sel = selectionModel;
        var modifiers = canzo.keyboardModifiers();
        var hereBefore = selectionHere();
        var ctrl = modifiers & Qt.ControlModifier;
        if (!(ctrl && hereBefore))
            sel.clear();
        if ((modifiers & Qt.ShiftModifier) && hereBefore)
            selectRange(cellIndex);
        else if (ctrl)
            sel.setCurrentIndex(cellIndex, pressed ? ItemSelectionModel.Toggle : ItemSelectionModel.NoUpdate);
        else
            sel.setCurrentIndex(cellIndex, ItemSelectionModel.ClearAndSelect);
    }
    function typeAheadFind(ch) {
        if (paletteTree)
            paletteTree.typeAheadSearch(ch, paletteRootIndex, currentIndex, focusCell);
    }
    function isHandledKey(event) {
        return paletteTree ? paletteTree.isHandledKey(event) : false;
    }

    // Drops. The action decided on entry, the proposed action seen then and
    // whether the drag comes from a cell of this grid.
    property int dropAction: Qt.IgnoreAction
    property int proposedAction: Qt.IgnoreAction
    property bool internalDrag: false

    function isPaletteCell(source) {
        return source !== null && source !== undefined && source.paletteCell === true;
    }
    function endDragOver(source) {
        placeholder.removePlaceholder();
        state = "default";
        if (isPaletteCell(source) && source.grid === paletteView)
            source.internalDrag = false;
        dropAction = Qt.IgnoreAction;
    }
    // Answers the action a drag entering with these formats gets, or
    // Qt.IgnoreAction when refused.
    function dragEnter(mimeData, proposed, supported, source, x, y) {
        endDragOver(source);
        internalDrag = isPaletteCell(source) && source.grid === paletteView;
        var action = paletteController.dropAction(mimeData, proposed, paletteRootIndex, internalDrag);
        proposedAction = proposed;
        if (action !== Qt.MoveAction)
            internalDrag = false;
        if (!(supported & action) || !(internalDrag || !externalDropBlocked)) {
            dropAction = Qt.IgnoreAction;
            return Qt.IgnoreAction;
        }
        dropAction = action;
        return dragMove(mimeData, proposed, supported, source, x, y);
    }
    function dragMove(mimeData, proposed, supported, source, x, y) {
        if (dropAction === Qt.IgnoreAction)
            return Qt.IgnoreAction;
        if (proposed !== proposedAction)
            return dragEnter(mimeData, proposed, supported, source, x, y);
        if (isPaletteCell(source)) {
            if (source.dragDelayRunning)
                return dropAction;
            source.internalDrag = internalDrag;
            source.dragCopy = dropAction === Qt.CopyAction;
            source.paletteDrag = true;
            state = "drag";
        }
        var under = itemAt(x + contentX, y + contentY);
        if (under && under.isPlaceholder)
            return dropAction;
        var target = under ? under.rowIndex : paletteModel.rowCount(paletteRootIndex) - (internalDrag ? 1 : 0);
        if (!placeholder.active || placeholder.index !== target) {
            placeholder.makePlaceholder(target, {
                decoration: "#eeeeee",
                toolTip: "placeholder",
                accessibleText: "",
                cellActive: false,
                mimeData: {}
            });
        }
        return dropAction;
    }
    function dragLeave(source) {
        endDragOver(source);
    }
    // Answers the action of the drop, Qt.IgnoreAction when none.
    function drop(mimeData, source) {
        var action = dropAction;
        if (action === Qt.IgnoreAction) {
            endDragOver(source);
            return Qt.IgnoreAction;
        }
        var destination = placeholder.active ? placeholder.index : paletteModel.rowCount(paletteRootIndex);
        endDragOver(source);
        var data = {
            action: action,
            paletteView: paletteView,
            destination: destination,
            mimeData: mimeData
        };
        if (isPaletteCell(source))
            source.dropData = data;
        else
            insertCell(destination, mimeData, action);
        return action;
    }

    PaletteBackground {
        id: background
        z: -1
        anchors.fill: parent
        drawGrid: paletteView.drawGrid && !paletteView.empty
        offsetX: paletteView.contentX
        offsetY: paletteView.contentY
        cellWidth: paletteView.cellWidth
        cellHeight: paletteView.cellHeight
        stretchWidth: paletteView.stretchWidth

        DropArea {
            anchors.fill: parent
            onEntered: {
                var action = paletteView.dragEnter(Utils.dropEventMimeData(drag), drag.proposedAction,
                                                   drag.supportedActions, drag.source, drag.x, drag.y);
                if (action === Qt.IgnoreAction)
                    drag.accepted = false;
                else
                    drag.accept(action);
            }
            onPositionChanged: {
                var action = paletteView.dragMove(Utils.dropEventMimeData(drag), drag.proposedAction,
                                                  drag.supportedActions, drag.source, drag.x, drag.y);
                if (action !== Qt.IgnoreAction)
                    drag.accept(action);
            }
            onExited: paletteView.dragLeave(drag.source)
            onDropped: {
                var action = paletteView.drop(Utils.dropEventMimeData(drop), drop.source);
                if (action !== Qt.IgnoreAction)
                    drop.accept(action);
            }
        }
    }

    // swallows clicks on empty places
    MouseArea {
        id: emptyPlaces
        z: -0.5
        anchors.fill: parent
        onPressed: if (paletteView.paletteTree) paletteView.paletteTree.lastPressedItem = null
    }

    Text {
        id: emptyText
        objectName: "paletteEmptyText"
        visible: paletteView.empty
        anchors { left: parent.left; leftMargin: 8; right: moreButton.left; top: parent.top; bottom: parent.bottom }
        verticalAlignment: Text.AlignVCenter
        font: globalStyle.font
        color: "grey"
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        text: paletteView.paletteController && paletteView.paletteController.canDropElements
              ? qsTr("Drag and drop any element here\n(Use %1+Shift to add custom element from the score)")
                    .arg(Qt.platform.os === "osx" ? "Cmd" : "Ctrl")
              : qsTr("No elements")
    }

    Button {
        id: moreButton
        objectName: "paletteMoreButton:" + paletteView.name
        visible: paletteView.showMoreButton
        activeFocusOnTab: paletteView.paletteTree !== null && paletteView.paletteTree.currentTreeItem === moreButton
        anchors { right: parent.right; bottom: parent.bottom }
        width: {
            var natural = paletteView.moreButtonWidth;
            if (paletteView.empty)
                return natural;
            // the left edge on a cell boundary, 1 px inside the grid lines
            var extra = ((paletteView.width - natural) % paletteView.cellWidth) - 1;
            if (extra < 0)
                extra += paletteView.cellWidth;
            return natural + extra;
        }
        height: paletteView.oneRow ? paletteView.cellHeight : paletteView.cellHeight - 1
        font: globalStyle.font
        text: qsTr("More")

        contentItem: Text {
            text: moreButton.text
            font: moreButton.font
            color: moreButton.pressed ? globalStyle.buttonText : (moreButton.visualFocus ? "darkblue" : "black")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            objectName: "paletteMoreBackground"
            color: canzo.paletteBackground
            border.width: 2
            border.color: moreButton.activeFocus ? "lightblue" : "transparent"
            Rectangle {
                objectName: "paletteMoreOverlay"
                anchors.fill: parent
                anchors.margins: 2
                color: globalStyle.voice1Color
                opacity: moreButton.pressed ? 0.4 : (moreButton.hovered || moreButton.activeFocus) ? 0.2 : 0.0
            }
        }

        onClicked: paletteView.moreButtonClicked()
        onActiveFocusChanged: {
            if (!activeFocus || !paletteView.paletteTree)
                return;
            paletteView.paletteTree.currentTreeItem = moreButton;
            if (!(canzo.keyboardModifiers() & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier)))
                paletteView.selectionModel.clear();
        }
        Keys.onShortcutOverride: event.accepted = paletteView.isHandledKey(event)
        Keys.onPressed: {
            if (event.key === Qt.Key_Up) {
                if (paletteView.count)
                    paletteView.focusCell(paletteView.count - 1);
                else
                    paletteView.focusPaletteItem();
            } else if (event.key === Qt.Key_Down) {
                if (paletteView.paletteTree)
                    paletteView.paletteTree.focusNextItem(false);
            } else {
                return;
            }
            event.accepted = true;
        }
    }

    Keys.onShortcutOverride: event.accepted = isHandledKey(event)
    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Up:
            focusPreviousItem();
            break;
        case Qt.Key_Down:
            focusNextItem();
            break;
        case Qt.Key_Left:
            focusPaletteItem();
            break;
        case Qt.Key_Right:
            if (showMoreButton)
                moreButton.forceActiveFocus();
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

    PlaceholderManager {
        id: placeholder
        delegateModel: cellModel
    }

    // placeholders appear and vanish at once
    add: Transition {
        id: addTransition
        enabled: paletteView.enableAnimations
        readonly property bool placeholder: ViewTransition.item !== null && ViewTransition.item.isPlaceholder === true
        NumberAnimation {
            property: "scale"; from: addTransition.placeholder ? 1 : 0; to: 1
            duration: addTransition.placeholder ? 0 : 150; easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            property: "opacity"; from: addTransition.placeholder ? 1 : 0; to: 1
            duration: addTransition.placeholder ? 0 : 250; easing.type: Easing.InOutQuad
        }
    }
    remove: Transition {
        id: removeTransition
        enabled: paletteView.enableAnimations && paletteView.state !== "drag"
        readonly property bool placeholder: ViewTransition.item !== null && ViewTransition.item.isPlaceholder === true
        NumberAnimation {
            property: "scale"; from: 1; to: removeTransition.placeholder ? 1 : 0
            duration: removeTransition.placeholder ? 0 : 150; easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            property: "opacity"; from: 1; to: removeTransition.placeholder ? 1 : 0
            duration: removeTransition.placeholder ? 0 : 250; easing.type: Easing.InOutQuad
        }
    }
    // A slide runs to the place a cell had when it began: cells whose width
    // changed meanwhile stay there, so the grid is laid out again after it.
    // A slide may end after a search took the palette away, when nothing of
    // the grid may run any more: its end only starts a timer, whose handler
    // a palette taken away no longer runs.
    displaced: Transition {
        id: displacedTransition
        enabled: paletteView.enableAnimations
        SequentialAnimation {
            NumberAnimation { properties: "x,y"; duration: 150 }
            PropertyAction { target: relayoutTimer; property: "running"; value: true }
        }
    }
    Timer {
        id: relayoutTimer
        interval: 0
        onTriggered: paletteView.relayout()
    }
    property real relayoutNudge: 0
    function relayout() {
        relayoutNudge = 0.001;
        forceLayout();
        relayoutNudge = 0;
        forceLayout();
    }

    // cells still sliding finish first: a slide cut short would never end
    model: active || displacedTransition.running ? cellModel : null
    DelegateModel {
        id: cellModel
        model: paletteView.paletteModel
        rootIndex: paletteView.paletteRootIndex
        delegate: PaletteCellItem {
            grid: paletteView
        }
    }
}
