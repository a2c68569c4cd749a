import QtQuick 2.8

// A focus scope that Tab reaches and a click focuses.
FocusScope {
    id: root
    activeFocusOnTab: true

    MouseArea {
        anchors.fill: parent
        propagateComposedEvents: true
        onPressed: {
            root.forceActiveFocus();
            mouse.accepted = false;
        }
    }
}
