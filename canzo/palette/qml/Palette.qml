import QtQuick 2.8
import QtQuick.Controls 2.1
import QtQml.Models 2.2
import Cantovia.Palette 3.3
import Cantovia.Views 3.3
import Cantovia.Utils 3.3 as CU
import "utils.js" as Utils

// One palette of the tree: its header over the grid of its cells.
Item {
    id: palette
    objectName: "palette:" + paletteName

    property string paletteName
    property bool expanded: false
    property bool custom: false
    property bool editingEnabled: false
    property size gridSize
    property bool drawGrid: false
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

    readonly property bool popupExpanded: paletteTree !== null && paletteTree.expandedPopupIndex !== null
                                          && paletteTree.expandedPopupIndex !== undefined
                                          && paletteTree.expandedPopupIndex.row === rowIndex
                                          && paletteTree.expandedPopupIndex.valid

    readonly property bool popupShown: popupExpanded && expanded
    onPopupShownChanged: popupShown ? morePopup.open() : morePopup.close()

    function toggleExpand() { toggled(); }
    function togglePopup() {
        paletteTree.expandedPopupIndex = popupExpanded ? null : paletteIndex;
    }
    function bringPopupIntoView() {
        if (morePopup.height > 0 && paletteTree.ensureYVisible)
            paletteTree.ensureYVisible(y + morePopup.y + morePopup.height + 14);
    }
    // the cells of the "More" popup, moved to the end of this palette
    function addElements(mimeDataList) {
        var row = paletteModelSource.rowCount(paletteIndex);
        for (var i = 0; i < mimeDataList.length; ++i) {
            if (controller.insert(paletteIndex, row, mimeDataList[i], Qt.MoveAction))
                ++row;
        }
    }
    function hidePalette() { controller.remove(paletteIndex); }
    // answers whether something was focused
    function focusFirstItem() { return expanded && cellGrid.focusFirstItem(); }
    function focusLastItem() { return expanded && cellGrid.focusLastItem(); }
    function selectHeader() {
        forceActiveFocus();
        if (selected)
            selectionModel.select(paletteIndex, ItemSelectionModel.Toggle);
        else
            selectionModel.select(paletteIndex, ItemSelectionModel.ClearAndSelect);
        selectionModel.setCurrentIndex(paletteIndex, ItemSelectionModel.Current);
        paletteTree.currentIndex = rowIndex;
    }

    // a placeholder marks where a dragged palette would land
    readonly property bool isPlaceholder: DelegateModel.isUnresolved === true
    // set by the tree while this palette is dragged
    property bool dragged: false
    readonly property bool highlighted: (activeFocus && !selected) || isPlaceholder

    Rectangle {
        id: background
        objectName: "paletteItemBackground:" + palette.paletteName
        anchors.fill: parent
        visible: !palette.dragged
        color: palette.selected ? palette.paletteTree.selectionColor
             : palette.highlighted ? palette.paletteTree.highlightColor
             : header.held ? globalStyle.button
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
            // a click opens a closed palette; the double click it starts
            // leaves it open, on an open palette it closes it
            property bool openedByClick: false
            onClicked: {
                palette.selectHeader();
                openedByClick = !palette.expanded && !palette.paletteTree.searching;
                if (openedByClick) {
                    palette.paletteTree.currentIndex = palette.rowIndex;
                    palette.toggleExpand();
                }
            }
            onDoubleClicked: {
                palette.forceActiveFocus();
                palette.selectionModel.select(palette.paletteIndex, ItemSelectionModel.Deselect);
                if (!openedByClick)
                    palette.toggleExpand();
                openedByClick = false;
            }
            onHidePaletteRequested: palette.hidePalette()
            onInsertNewPaletteRequested: palette.paletteTree.insertCustomPalette(palette.rowIndex)
            onEnableEditingToggled: palette.editingToggled(val)
            onResetPaletteRequested: palette.paletteTree.paletteWorkspace.resetPalette(palette.paletteIndex)
            onSavePaletteRequested: palette.paletteTree.paletteWorkspace.savePalette(palette.paletteIndex)
            onLoadPaletteRequested: palette.paletteTree.paletteWorkspace.loadPalette(palette.paletteIndex)
            onEditPalettePropertiesRequested: palette.controller.editPaletteProperties(palette.paletteIndex)
        }

        // the grid in a frame of 1 px margin and 1 px border
        Rectangle {
            id: gridFrame
            objectName: "paletteGridFrame:" + palette.paletteName
            // shown and sized by the palette's state
            visible: false
            height: 0
            implicitHeight: cellGrid.height + 4
            width: palette.width
            clip: true
            color: "transparent"
            border.width: 1
            border.color: palette.enabled ? "black" : "#33000000"

            PaletteGrid {
                id: cellGrid
                x: 2
                y: 2
                width: parent.width - 4
                name: palette.paletteName
                paletteModel: palette.paletteModelSource
                paletteRootIndex: palette.paletteIndex
                paletteController: palette.controller
                selectionModel: palette.selectionModel
                paletteTree: palette.paletteTree
                paletteItem: palette
                cellSize: palette.gridSize
                drawGrid: palette.drawGrid
                active: gridFrame.visible
                showMoreButton: !palette.paletteTree.searching
                externalDropBlocked: palette.paletteTree.expandedPopupIndex !== null
                                     && palette.paletteTree.expandedPopupIndex !== undefined && !palette.popupExpanded
                onMoreButtonClicked: palette.togglePopup()
            }
        }
    }

    // The grid grows out of the header when expanding and back into it
    // when collapsing; a dragged palette shows no grid. A palette made
    // anew starts in its state, not growing into it (the base state
    // shows no grid, as collapsed).
    property bool created: false
    Component.onCompleted: created = true
    state: dragged ? "dragged" : expanded ? "expanded" : created ? "collapsed" : ""
    states: [
        State {
            name: "collapsed"
            PropertyChanges { target: gridFrame; visible: false; height: 0 }
        },
        State {
            name: "expanded"
            PropertyChanges { target: gridFrame; visible: true; height: gridFrame.implicitHeight }
        },
        State {
            name: "dragged"
            PropertyChanges { target: gridFrame; visible: false; height: 0 }
        }
    ]
    readonly property int expandDuration: paletteTree ? paletteTree.expandDuration : 0
    transitions: [
        Transition {
            from: "collapsed"
            to: "expanded"
            SequentialAnimation {
                PropertyAction { target: gridFrame; property: "visible" }
                NumberAnimation {
                    target: gridFrame
                    property: "height"
                    duration: palette.expandDuration
                    easing.type: Easing.OutCubic
                }
            }
        },
        Transition {
            from: "expanded"
            to: "collapsed"
            SequentialAnimation {
                NumberAnimation {
                    target: gridFrame
                    property: "height"
                    duration: palette.expandDuration
                    easing.type: Easing.OutCubic
                }
                PropertyAction { target: gridFrame; property: "visible" }
            }
        }
    ]

    MoreElementsPopup {
        id: morePopup
        objectName: "morePopup:" + palette.paletteName
        anchorItem: cellGrid.moreButton
        y: column.y + gridFrame.y + gridFrame.height + Utils.popupMargin
        width: palette.width
        maxHeight: Math.min(0.75 * palette.paletteTree.height, 500)
        paletteName: palette.paletteName
        paletteIsCustom: palette.custom
        paletteEditingEnabled: palette.editingEnabled
        cellSize: palette.gridSize
        drawGrid: palette.drawGrid
        paletteWorkspace: palette.paletteTree.paletteWorkspace
        paletteIndex: palette.paletteIndex
        onAddElementsRequested: palette.addElements(mimeDataList)
        onClosed: {
            if (palette.popupExpanded)
                palette.paletteTree.expandedPopupIndex = null;
        }
        onAboutToShow: palette.bringPopupIntoView()
        onOpened: palette.bringPopupIntoView()
        onHeightChanged: {
            if (visible && palette.paletteTree.atYEnd)
                palette.bringPopupIntoView();
        }
    }
}
