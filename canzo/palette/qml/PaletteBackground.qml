import QtQuick 2.8

// The background of a palette grid, with grid lines between the cells.
Canvas {
    id: background
    objectName: "paletteBackground"

    property bool drawGrid: false
    property real offsetX: 0
    property real offsetY: 0
    property int cellWidth: 1
    property int cellHeight: 1
    property bool stretchWidth: true
    readonly property color lineColor: enabled ? "#808080" : "#55808080"

    // the positions of the vertical and of the horizontal lines
    function verticalLines() {
        var gridWidth = stretchWidth ? width - (width % cellWidth) : width;
        return lines(gridWidth, cellWidth, offsetX);
    }
    function horizontalLines() {
        return lines(height, cellHeight, offsetY);
    }
    function lines(extent, step, offset) {
        var shift = offset % step;
        var n = Math.ceil(extent / step) + (shift ? 1 : 0);
        var at = [];
        for (var i = 1; i <= n; ++i)
            at.push(i * step - shift);
        return at;
    }

    onPaint: {
        var ctx = getContext("2d");
        ctx.fillStyle = canzo.paletteBackground;
        ctx.fillRect(0, 0, width, height);
        if (!drawGrid || cellWidth <= 0 || cellHeight <= 0)
            return;
        ctx.strokeStyle = lineColor;
        ctx.lineWidth = 1;
        ctx.beginPath();
        var v = verticalLines();
        for (var i = 0; i < v.length; ++i) {
            ctx.moveTo(v[i] + 0.5, 0);
            ctx.lineTo(v[i] + 0.5, height);
        }
        var h = horizontalLines();
        for (var j = 0; j < h.length; ++j) {
            ctx.moveTo(0, h[j] + 0.5);
            ctx.lineTo(width, h[j] + 0.5);
        }
        ctx.stroke();
    }

    function repaint() {
        if (visible)
            requestPaint();
    }
    function repaintGrid() {
        if (visible && drawGrid)
            requestPaint();
    }
    onVisibleChanged: repaint()
    onEnabledChanged: repaint()
    onDrawGridChanged: repaint()
    onWidthChanged: repaint()
    onHeightChanged: repaint()
    onOffsetXChanged: repaintGrid()
    onOffsetYChanged: repaintGrid()
    onCellWidthChanged: repaintGrid()
    onCellHeightChanged: repaintGrid()
    Connections {
        target: canzo
        function onPaletteBackgroundChanged() { background.repaint(); }
    }
}
