import QtQuick 2.8

// An image drawn entirely in one colour, its aspect ratio kept.
Item {
    id: styledIcon
    property url source
    property color color: globalStyle.buttonText

    implicitWidth: 16
    implicitHeight: 16

    // "image://tinted/<colour>/<resource path>", see TintedIconProvider
    function tintedSource() {
        var s = source.toString();
        if (!s.length)
            return "";
        var path = s.replace(/^qrc:\/*/, "").replace(/^:\/*/, "");
        return "image://tinted/" + color.toString().replace("#", "") + "/" + path;
    }

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: styledIcon.tintedSource()
        sourceSize: Qt.size(Math.max(1, Math.ceil(styledIcon.width)), Math.max(1, Math.ceil(styledIcon.height)))
        smooth: true
    }
}
