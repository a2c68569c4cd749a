import QtQuick 2.8
import QtQuick.Controls 2.2

// A popup framed in the window colours with an arrow on its top edge that
// points at the middle of anchorItem (or of the popup itself).
Popup {
    id: popup

    property Item anchorItem: null
    readonly property int arrowWidth: 21
    readonly property int arrowHeight: 10
    property real arrowX: width / 2

    bottomPadding: 8
    topPadding: bottomPadding + arrowHeight
    leftPadding: 8
    rightPadding: 8

    function updateArrow() {
        if (anchorItem && background) {
            var p = anchorItem.mapToItem(background, anchorItem.width / 2, 0);
            arrowX = Math.max(arrowWidth / 2 + 1, Math.min(width - arrowWidth / 2 - 1, p.x));
        } else {
            arrowX = width / 2;
        }
    }
    onAboutToShow: updateArrow()
    onWidthChanged: updateArrow()
    onXChanged: updateArrow()

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0.9; to: 1.0; easing.type: Easing.OutQuint; duration: 220 }
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; easing.type: Easing.OutCubic; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "scale"; from: 1.0; to: 0.9; easing.type: Easing.OutQuint; duration: 220 }
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; easing.type: Easing.OutCubic; duration: 150 }
    }

    background: Item {
        implicitWidth: 100
        implicitHeight: popup.arrowHeight + 20

        // a soft grey shadow 4 px below the body
        Repeater {
            model: 4
            Rectangle {
                x: body.x - index
                y: body.y + 4 - index
                width: body.width + 2 * index
                height: body.height + 2 * index
                radius: 2 + index
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(0.5, 0.5, 0.5, 0.22 - 0.05 * index)
            }
        }
        Rectangle {
            id: body
            y: popup.arrowHeight - 1
            width: parent.width
            height: parent.height - y
            color: globalStyle.window
            border.width: 1
            border.color: globalStyle.windowText
        }
        Canvas {
            id: arrow
            x: popup.arrowX - width / 2
            width: popup.arrowWidth
            height: popup.arrowHeight + 1
            onPaint: {
                var ctx = getContext("2d");
                ctx.reset();
                ctx.fillStyle = globalStyle.window;
                ctx.strokeStyle = globalStyle.windowText;
                ctx.lineWidth = 2;
                ctx.beginPath();
                ctx.moveTo(0, height);
                ctx.lineTo(width / 2, 1);
                ctx.lineTo(width, height);
                ctx.closePath();
                ctx.fill();
                ctx.beginPath();
                ctx.moveTo(0, height);
                ctx.lineTo(width / 2, 1);
                ctx.lineTo(width, height);
                ctx.stroke();
            }
        }
    }
}
