import QtQuick 2.8
import QtQuick.Controls 2.3

// A flat tool button showing its icon (icon.source) tinted; its text is
// read by screen readers and, with toolTipShown, shown as the native tool tip.
ToolButton {
    id: button
    implicitWidth: 24
    implicitHeight: 24
    padding: 4
    flat: true
    font: globalStyle.font
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    opacity: enabled ? 1.0 : 0.5

    property bool toolTipShown: false
    readonly property bool active: button.down || button.hovered

    contentItem: StyledIcon {
        source: button.icon.source
        color: button.visualFocus ? globalStyle.brightText : globalStyle.buttonText
    }

    background: Rectangle {
        implicitWidth: 24
        implicitHeight: 24
        visible: !button.flat || button.active || button.visualFocus
        color: (button.highlighted || button.visualFocus)
               ? (button.active ? globalStyle.button : Qt.lighter(globalStyle.button, 1.2))
               : (button.active ? Qt.darker(globalStyle.button, 1.2) : globalStyle.button)
        opacity: button.hovered && !button.down ? 0.5 : 1.0
    }

    onHoveredChanged: {
        if (!toolTipShown || typeof canzo === "undefined" || !canzo.tooltip)
            return;
        if (hovered) {
            canzo.tooltip.text = button.text;
            canzo.tooltip.item = button;
        } else if (canzo.tooltip.item === button) {
            canzo.tooltip.item = null;
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: button.text

    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
}
