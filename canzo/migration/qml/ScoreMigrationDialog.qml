import QtQuick 2.8
import QtQuick.Controls 2.2
import QtQuick.Layouts 1.3
import "../palettes"

// The question whether a score of an older version gets the new style.
FocusScope {
    id: root
    objectName: "scoreMigrationPage"

    property var model: null

    readonly property string internationalVideoUrl: "https://www.youtube.com/@cantovia/videos"
    readonly property string chineseVideoUrl: "https://space.bilibili.com/cantovia/video"

    width: 600
    height: content.implicitHeight + 40

    // "Keep old style" holds the focus whenever the page gets it
    Component.onCompleted: keepOldStyleButton.forceActiveFocus()

    Keys.onEscapePressed: {
        if (root.model)
            root.model.ignore();
    }

    Rectangle {
        anchors.fill: parent
        color: globalStyle.window
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 20

                Text {
                    Layout.fillWidth: true
                    text: qsTr("Would you like to try our improved score style?")
                    font.family: globalStyle.font.family
                    font.bold: true
                    font.pixelSize: 20
                    color: globalStyle.buttonText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }

                Image {
                    objectName: "illustration"
                    Layout.preferredWidth: 548
                    Layout.preferredHeight: 199
                    Layout.alignment: Qt.AlignHCenter
                    fillMode: Image.PreserveAspectFit
                    sourceSize: Qt.size(1096, 398)
                    source: "illustration.svg"
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                StyledCheckBox {
                    objectName: "orvaneCheckBox"
                    Layout.fillWidth: true
                    text: qsTr("Our new professional notation font, Orvane")
                    checked: root.model ? root.model.isOrvaneAllowed : false
                    onToggled: root.model.isOrvaneAllowed = checked
                }

                StyledCheckBox {
                    objectName: "brisaCheckBox"
                    Layout.fillWidth: true
                    text: qsTr("Our improved text font, Brisa")
                    checked: root.model ? root.model.isBrisaAllowed : false
                    onToggled: root.model.isBrisaAllowed = checked
                }

                StyledCheckBox {
                    objectName: "automaticPlacementCheckBox"
                    Layout.fillWidth: true
                    visible: root.model ? root.model.isAutomaticPlacementAvailable : false
                    text: qsTr("Automatic placement (spacing changes introduced in V3.0)")
                    checked: root.model ? root.model.isAutomaticPlacementAllowed : false
                    onToggled: root.model.isAutomaticPlacementAllowed = checked
                }

                StyledTextLabel {
                    objectName: "creationVersionLabel"
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignLeft
                    text: qsTr("Since this file was created in Cantovia %1, some layout changes may occur.")
                          .arg(root.model ? root.model.creationAppVersion : qsTr("(unknown)"))
                }

                StyledTextLabel {
                    id: videoLink
                    objectName: "releaseVideoLink"
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignLeft

                    readonly property string linkTitle: qsTr("Watch our release video to learn more")
                    readonly property string target: Qt.locale().name === "zh_CN" ? root.chineseVideoUrl
                                                                                 : root.internationalVideoUrl
                    text: "<a href=\"" + target + "\">" + linkTitle + "</a>"

                    Accessible.role: Accessible.Button
                    Accessible.name: linkTitle

                    onLinkActivated: {
                        if (root.model)
                            root.model.showMoreDetails();
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: -12
            Layout.rightMargin: -12
            height: 2
            Layout.preferredHeight: 2
            color: globalStyle.button
        }

        RowLayout {
            Layout.fillWidth: true

            StyledCheckBox {
                objectName: "rememberCheckBox"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignLeft
                text: qsTr("Remember my choice and don't ask again")
                checked: root.model ? root.model.shouldNeverAskAgain : false
                onToggled: root.model.shouldNeverAskAgain = checked
            }
        }

        StyledDialogButtonBox {
            objectName: "buttonBox"
            Layout.preferredWidth: root.width / 2
            Layout.alignment: Qt.AlignRight

            StyledButton {
                id: keepOldStyleButton
                objectName: "keepOldStyleButton"
                text: qsTr("Keep old style")
                focus: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }

            StyledButton {
                objectName: "applyNewStyleButton"
                text: qsTr("Apply new style")
                enabled: root.model ? root.model.isApplyingAvailable : false
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }

            onRejected: {
                if (root.model)
                    root.model.ignore();
            }
            onAccepted: {
                if (root.model)
                    root.model.apply();
            }
        }
    }
}
