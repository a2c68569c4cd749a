import QtQuick 2.8
import QtQuick.Controls 2.2

// A check box with a white square and a tick, its text in the palette's font.
CheckBox {
    id: root

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    indicator: Rectangle {
        implicitWidth: 22
        implicitHeight: 22
        x: root.leftPadding
        y: (root.height - height) / 2
        color: "#FFFFFF"
        border.width: 2
        border.color: globalStyle.button

        Image {
            anchors.centerIn: parent
            width: 20
            height: 20
            sourceSize: Qt.size(20, 20)
            source: "tick.svg"
            visible: root.checked
        }
    }

    contentItem: Text {
        text: root.text
        font.family: globalStyle.font.family
        font.pixelSize: 14
        color: globalStyle.buttonText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        leftPadding: root.indicator.width + root.spacing
    }
}
