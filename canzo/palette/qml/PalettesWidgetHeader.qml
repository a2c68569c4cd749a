import QtQuick 2.8
import QtQuick.Controls 2.2
import Cantovia.Palette 3.3
import Cantovia.Utils 3.3 as CU
import "utils.js" as Utils

// Above the palette tree: adding palettes, the search field and the options.
Item {
    id: header
    objectName: "palettesWidgetHeader"

    property PaletteWorkspace paletteWorkspace
    property Item paletteTree
    property real popupMaxHeight: 400
    readonly property string searchText: searchTextInput.text
    readonly property bool searching: searchTextInput.visible
    readonly property bool searchFieldFocused: searchTextInput.activeFocus || stopSearchButton.activeFocus

    implicitHeight: searchTextInput.implicitHeight

    function startSearch() {
        searchTextInput.visible = true;
        searchTextInput.forceActiveFocus();
        searchTextInput.selectAll();
    }
    function stopSearch() {
        searchTextInput.text = "";
        searchTextInput.visible = false;
        var last = paletteTree ? paletteTree.currentTreeItem : null;
        if (last)
            last.forceActiveFocus();
        else
            searchButton.forceActiveFocus();
    }
    function closePalettesList() {
        palettesListPopup.close();
    }

    Row {
        id: buttons
        anchors.fill: parent
        spacing: 6
        visible: !searchTextInput.visible

        StyledButton {
            id: addPalettesButton
            objectName: "addPalettesButton"
            width: parent.width - searchButton.width - optionsButton.width - 2 * parent.spacing
            height: parent.height
            text: qsTr("Add Palettes")
            onClicked: {
                if (palettesListPopup.visible)
                    palettesListPopup.close();
                else
                    palettesListPopup.open();
            }
        }
        StyledToolButton {
            id: searchButton
            objectName: "searchButton"
            width: height
            height: parent.height
            padding: 5
            flat: false
            icon.source: "icons/MagnifyingGlass.svg"
            text: qsTr("Search")
            onClicked: {
                header.closePalettesList();
                header.startSearch();
            }
        }
        StyledToolButton {
            id: optionsButton
            objectName: "paletteOptionsButton"
            width: height
            height: parent.height
            padding: 4
            flat: false
            icon.source: "icons/ThreeDotMenu.svg"
            text: qsTr("Options")
            onClicked: {
                header.closePalettesList();
                header.openOptionsMenu();
            }
        }
    }

    function openOptionsMenu() {
        var anyExpanded = paletteTree && paletteTree.numberOfExpandedPalettes() > 0;
        var anyCollapsed = paletteTree && paletteTree.numberOfCollapsedPalettes() > 0;
        collapseAllItem.enabled = anyExpanded;
        expandAllItem.enabled = anyCollapsed && !(paletteWorkspace && paletteWorkspace.singlePalette);
        var at = optionsButton.mapToItem(header, optionsButton.width, 0);
        optionsMenu.x = at.x;
        optionsMenu.y = at.y;
        optionsMenu.open();
    }

    TextField {
        id: searchTextInput
        objectName: "paletteSearchField"
        visible: false
        anchors.fill: parent
        placeholderText: qsTr("Search")
        font: globalStyle.font
        color: globalStyle.text
        selectByMouse: true
        rightPadding: stopSearchButton.width + 6

        property string accessibleName: qsTr("Palette Search")
        Accessible.name: accessibleName

        background: Rectangle {
            color: globalStyle.base
            border.width: 1
            border.color: "#aeaeae"
        }

        Timer {
            id: accessibleNameTimer
            interval: 500
            onTriggered: {
                searchTextInput.accessibleName = searchTextInput.text.length
                    ? qsTr("%n palette(s) match(es)", "", header.paletteTree ? header.paletteTree.count : 0)
                    : qsTr("Palette Search");
            }
        }
        onTextChanged: accessibleNameTimer.restart()
        onActiveFocusChanged: {
            accessibleNameTimer.stop();
            accessibleName = qsTr("Palette Search");
        }

        Keys.onShortcutOverride: {
            switch (event.key) {
            case Qt.Key_Up: case Qt.Key_Down: case Qt.Key_Escape:
            case Qt.Key_Return: case Qt.Key_Enter:
                event.accepted = true;
                break;
            default:
                break;
            }
        }
        Keys.onDownPressed: {
            if (header.paletteTree)
                header.paletteTree.focusFirstItem();
        }
        Keys.onUpPressed: {
            if (header.paletteTree)
                header.paletteTree.focusLastItem();
        }
        Keys.onEscapePressed: header.stopSearch()
        Keys.onReturnPressed: {
            if (header.paletteTree)
                header.paletteTree.applyCurrentElement();
        }
        Keys.onEnterPressed: {
            if (header.paletteTree)
                header.paletteTree.applyCurrentElement();
        }

        StyledToolButton {
            id: stopSearchButton
            objectName: "stopSearchButton"
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom; margins: 1 }
            width: height
            padding: 5
            icon.source: "icons/CloseButton.svg"
            text: qsTr("Stop search")
            toolTipShown: true
            onClicked: header.stopSearch()
        }
    }

    PalettesListPopup {
        id: palettesListPopup
        objectName: "palettesListPopup"
        paletteWorkspace: header.paletteWorkspace
        anchorItem: addPalettesButton
        y: addPalettesButton.height + Utils.popupMargin
        // as wide as the header, or as its labels need within the palettes' window, centred on the header
        width: Math.min(Math.max(header.width, neededWidth), header.parent ? header.parent.width : header.width)
        x: (header.width - width) / 2
        maxHeight: header.popupMaxHeight
        onAddCustomPaletteRequested: {
            close();
            if (header.paletteTree)
                header.paletteTree.insertCustomPalette(0);
        }
    }

    CU.Menu {
        id: optionsMenu
        objectName: "paletteOptionsMenu"
        CU.MenuItem {
            text: qsTr("Open only one Palette at a time")
            checkable: true
            checked: header.paletteWorkspace ? header.paletteWorkspace.singlePalette : false
            onTriggered: header.paletteWorkspace.singlePalette = checked
        }
        CU.MenuSeparator {}
        CU.MenuItem {
            id: collapseAllItem
            text: qsTr("Collapse all Palettes")
            onTriggered: header.paletteTree.expandCollapseAll(false)
        }
        CU.MenuItem {
            id: expandAllItem
            text: qsTr("Expand all Palettes")
            onTriggered: header.paletteTree.expandCollapseAll(true)
        }
    }
}
