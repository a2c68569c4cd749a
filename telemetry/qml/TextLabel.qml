import QtQuick 2.8

// A word-wrapped, centred text whose links are reported.
FocusableItem {
    id: root

    property alias color: label.color
    property alias lineHeight: label.lineHeight
    property alias wrapMode: label.wrapMode
    property alias text: label.text
    property alias horizontalAlignment: label.horizontalAlignment
    property alias verticalAlignment: label.verticalAlignment
    property alias font: label.font

    signal linkActivated(string link)

    height: label.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: label.text
    Accessible.description: label.text

    Text {
        id: label
        objectName: "text"
        width: parent.width
        font.pixelSize: 12
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: "#373737"
        textFormat: Text.StyledText
        onLinkActivated: root.linkActivated(link)
    }
}
