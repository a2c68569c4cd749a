import QtQuick 2.8
import QtQuick.Controls 2.2

// A push button in the colours and font of the program's style.
Button {
    id: button
    implicitHeight: 24
    font: globalStyle.font
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    opacity: enabled ? 1.0 : 0.5

    readonly property bool active: button.down || button.hovered

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.visualFocus ? globalStyle.brightText : globalStyle.buttonText
        opacity: button.enabled ? 1.0 : 0.3
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 24
        implicitHeight: 24
        visible: !button.flat || button.active || button.visualFocus
        color: (button.highlighted || button.visualFocus)
               ? (button.active ? globalStyle.button : Qt.lighter(globalStyle.button, 1.2))
               : (button.active ? Qt.darker(globalStyle.button, 1.2) : globalStyle.button)
        opacity: button.hovered && !button.down ? 0.5 : 1.0
        border.width: 1
        border.color: button.hovered && !button.down ? globalStyle.text : "#aeaeae"
    }

    Accessible.role: Accessible.Button
    Accessible.name: button.text

    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
}
