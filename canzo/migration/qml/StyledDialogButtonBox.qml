import QtQuick 2.8
import QtQuick.Controls 2.2

// A button box without background or padding.
DialogButtonBox {
    spacing: 6
    implicitHeight: 24
    padding: 0
    background: null
}
