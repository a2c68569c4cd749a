.pragma library

// gap between a popup and the item it opens from
var popupMargin = 3;

// The cell width that fills a row of the given width with whole cells.
function stretched(cellWidth, width) {
    var perRow = Math.floor(width / cellWidth);
    if (perRow < 1)
        return cellWidth;
    return cellWidth + (width % cellWidth) / perRow;
}

// All formats of a drag or drop event, each with its data as an array buffer.
function dropEventMimeData(event) {
    var data = {};
    var formats = event.formats;
    for (var i = 0; i < formats.length; ++i)
        data[formats[i]] = event.getDataAsArrayBuffer(formats[i]);
    return data;
}

function removeSelectedItems(controller, selectionModel, parentIndex) {
    controller.removeSelection(selectionModel.selectedIndexes, parentIndex);
}

// Hides the children (a popup's content children) depth first, then the item.
function setInvisibleRecursive(item) {
    if (!item)
        return;
    var children = item.contentChildren !== undefined ? item.contentChildren : item.children;
    if (children) {
        for (var i = 0; i < children.length; ++i)
            setInvisibleRecursive(children[i]);
    }
    item.visible = false;
}
