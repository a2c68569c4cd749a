import QtQuick 2.8
import QtQuick.Controls 2.2

// A push button in the colours and font of the program's palette.
Button {
    id: button
    implicitHeight: 24
    opacity: enabled ? 1.0 : 0.5
    font: globalStyle.font
    focusPolicy: Qt.StrongFocus

    contentItem: Text {
        text: button.text
        font: button.font
        color: globalStyle.buttonText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 80
        implicitHeight: 24
        color: button.down ? Qt.darker(globalStyle.button, 1.2) : globalStyle.button
        border.width: button.activeFocus ? 2 : 1
        border.color: button.activeFocus ? globalStyle.highlight : Qt.darker(globalStyle.button, 1.4)
        radius: 2
    }

    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
}
