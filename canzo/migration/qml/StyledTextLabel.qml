import QtQuick 2.8

// Word-wrapped text whose height follows it; links are reported, not opened.
FocusableItem {
    id: root
    property alias text: label.text
    property alias font: label.font
    property alias horizontalAlignment: label.horizontalAlignment
    property alias color: label.color
    signal linkActivated(string link)

    implicitHeight: label.implicitHeight
    height: label.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 12
        color: globalStyle.buttonText
        linkColor: globalStyle.link
        textFormat: Text.StyledText
        onLinkActivated: root.linkActivated(link)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: label.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
