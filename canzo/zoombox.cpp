/*
 * Fills an editable combo box from a text table whose positions double as ZoomIndex values, so the
 * two must keep the same order.
 */
#include "zoombox.h"

#include "preferences.h"

namespace Cv {

static const char* const zoomBoxTexts[] = {
    "25%", "50%", "75%", "100%", "150%", "200%", "400%", "800%", "1600%", "Page Width", "Whole Page", "Two Pages", "",
};

ZoomBox::ZoomBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::InsertAtBottom);
    setToolTip(tr("Zoom"));
    setWhatsThis(tr("Zoom"));
    setAccessibleName(tr("Zoom"));
    setCompleter(nullptr);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(preferences.getInt("ui/theme/iconHeight") + 8);
    // Equals the number of texts: the box is then full, and typed text adds no item.
    setMaxCount(13);
    setMaxVisibleItems(13);
    int index = 0;
    for (const char* text : zoomBoxTexts) {
        addItem(QCoreApplication::translate("magTable", text), QVariant::fromValue(index++));
    }
    setCurrentIndex(int(ZoomIndex::ZOOM_100));
}

}  // namespace Cv
