import QtQuick 2.8
import Cantovia.Telemetry 3.3

// The question whether anonymous usage reports may be sent.
FocusScope {
    id: root
    objectName: "telemetryPermissionPage"

    signal closeRequested()

    height: content.height

    Keys.onEscapePressed: root.closeRequested()

    Rectangle {
        anchors.fill: parent
        color: globalStyle.window
    }

    TelemetryPermissionModel {
        id: permissionModel
    }

    Column {
        id: content
        width: root.width
        spacing: 36

        Item { width: 1; height: 1 }

        TextLabel {
            objectName: "title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "#00447a"
            font.pixelSize: 28
            text: qsTranslate("TelemetryPermissionDialog", "Help us improve Cantovia")
        }

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 32
            anchors.rightMargin: 32
            spacing: 24

            TextLabel {
                objectName: "collected"
                width: parent.width
                lineHeight: 1.5
                text: qsTranslate("TelemetryPermissionDialog", "We'd like to collect anonymous telemetry data to help us prioritize improvements. This includes how often you use certain features, statistics on preferred file formats, crashes, number of instruments per score, etc.")
            }
            Item {
                width: parent.width
                height: notCollected.height
                TextLabel {
                    id: notCollected
                    objectName: "notCollected"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    lineHeight: 1.5
                    text: "<b>" + qsTranslate("TelemetryPermissionDialog", "We <u>do not</u> collect any personal data or sensitive information, such as location, source code, file names, or music") + "</b>"
                }
            }
            TextLabel {
                objectName: "question"
                width: parent.width
                text: qsTranslate("TelemetryPermissionDialog", "Do you allow Cantovia to send us anonymous reports?")
            }
        }

        Column {
            width: parent.width
            spacing: 24

            Column {
                width: parent.width
                spacing: 10
                DialogButton {
                    id: acceptButton
                    objectName: "acceptButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    focus: true
                    text: qsTranslate("TelemetryPermissionDialog", "Yes, send anonymous reports")
                    onClicked: {
                        permissionModel.accept();
                        root.closeRequested();
                    }
                }
                TextLabel {
                    objectName: "changeLater"
                    // inside the margins of the texts above, wrapped there
                    x: 32
                    width: parent.width - 64
                    text: qsTranslate("TelemetryPermissionDialog", "(You can change this behaviour any time in 'Preferences… > General > Telemetry')")
                }
            }
            Column {
                width: parent.width
                spacing: 10
                DialogButton {
                    objectName: "rejectButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTranslate("TelemetryPermissionDialog", "Don't send")
                    onClicked: {
                        permissionModel.reject();
                        root.closeRequested();
                    }
                }
                TextLabel {
                    objectName: "privacy"
                    // inside the margins of the texts above, wrapped there
                    x: 32
                    width: parent.width - 64
                    text: qsTranslate("TelemetryPermissionDialog", "For more information, please take a look at our %1Privacy Policy%2")
                          .arg("<a href=\"https://cantovia.com/legal/privacy\">").arg("</a>")
                    onLinkActivated: permissionModel.openLink(link)
                }
            }
        }

        Item { width: 1; height: 1 }
    }
}
