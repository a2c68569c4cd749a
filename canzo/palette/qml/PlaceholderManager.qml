import QtQml 2.2
import QtQml.Models 2.2

// At most one placeholder item in a delegate model's shown items: it marks
// where a dragged item would land.
QtObject {
    property DelegateModel delegateModel

    property var placeholderGroup: null
    property int index: -1
    readonly property bool active: index >= 0

    // the group the view shows
    function visibleGroup() {
        var name = delegateModel.filterOnGroup;
        if (name && name !== "items") {
            var groups = delegateModel.groups;
            for (var i = 0; i < groups.length; ++i) {
                if (groups[i].name === name)
                    return groups[i];
            }
        }
        return delegateModel.items;
    }

    function makePlaceholder(idx, data) {
        removePlaceholder();
        var group = visibleGroup();
        group.insert(idx, data);
        placeholderGroup = group;
        index = idx;
    }

    function removePlaceholder() {
        if (!active)
            return;
        placeholderGroup.remove(index, 1);
        placeholderGroup = null;
        index = -1;
    }
}
