import QtQuick 2.8
import QtQuick.Controls 2.1
import Cantovia.Utils 3.3 as CU

// A palette's header line: expand button, name and the palette menu.
Item {
    id: paletteHeader
    objectName: "paletteHeader:" + text

    property string text
    property bool expanded
    property bool hovered: headerMouse.containsMouse
    property bool custom
    property bool editingEnabled
    property bool unresolved: false
    readonly property alias menuOpen: paletteMenu.visible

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

    SystemPalette { id: headerPalette }

    MouseArea {
        id: headerMouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: if (mouse.button === Qt.LeftButton) paletteHeader.pressed()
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

    ToolButton {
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
        contentItem: Image {
            source: paletteHeader.expanded ? "icons/ArrowDown.svg" : "icons/ArrowRight.svg"
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(16, 16)
        }
        onClicked: paletteHeader.toggleExpandRequested()
    }

    Text {
        id: nameLabel
        objectName: "paletteName:" + paletteHeader.text
        height: parent.height
        anchors { left: expandButton.right; leftMargin: 4; right: menuButton.visible ? menuButton.left : parent.right }
        verticalAlignment: Text.AlignVCenter
        text: paletteHeader.text
        elide: Text.ElideRight
        color: headerPalette.text
    }

    ToolButton {
        id: menuButton
        objectName: "paletteMenuButton:" + paletteHeader.text
        visible: paletteHeader.expanded || paletteHeader.hovered || paletteMenu.visible
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        padding: 4
        activeFocusOnTab: paletteHeader.parent && paletteHeader.parent.activeFocus === true
        text: qsTr("Palette menu")
        contentItem: Image {
            source: "icons/ThreeDotMenu.svg"
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(16, 16)
        }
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
