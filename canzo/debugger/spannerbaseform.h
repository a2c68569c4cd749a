#ifndef CV_SPANNERBASEFORM_H
#define CV_SPANNERBASEFORM_H

class QComboBox;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QWidget;

namespace Cv {

// The spanner form of the debugger: the segments, the start tick and length,
// the end track, the anchor and the jumps to the start and end elements.
struct SpannerBaseForm {
    void setupUi(QWidget* form);

    QTreeWidget* segments = nullptr;
    QSpinBox* tickZ = nullptr;
    QSpinBox* tickN = nullptr;
    QSpinBox* ticks = nullptr;
    QSpinBox* track2 = nullptr;
    QComboBox* anchor = nullptr;
    QPushButton* startElement = nullptr;
    QPushButton* endElement = nullptr;
};

}  // namespace Cv

#endif
