import QtQuick 2.8

// A push button of the telemetry question: Return or Enter presses it while
// it has the focus.
FocusableItem {
    id: root

    property alias text: label.text

    signal clicked()

    width: 252
    height: 24

    Accessible.role: Accessible.Button
    Accessible.name: label.text

    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    Rectangle {
        anchors.fill: parent
        border.width: 1
        border.color: "#a2a2a2"
        radius: 3
        color: "#C4C9CD"
        gradient: mouseArea.pressed ? null : buttonGradient

        Gradient {
            id: buttonGradient
            GradientStop { position: 0.0; color: "#E5E9EF" }
            GradientStop { position: 1.0; color: "#C4C9CD" }
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        font.pixelSize: 13
        color: globalStyle.buttonText
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: {
            root.forceActiveFocus();
            root.clicked();
        }
    }
}
