#ifndef CV_SEGMENTBASEFORM_H
#define CV_SEGMENTBASEFORM_H

class QLabel;
class QListWidget;
class QSpinBox;
class QWidget;

namespace Cv {

// The segment form of the debugger: type, ticks, bar and beat, and the
// segment's annotations.
struct SegmentBaseForm {
    void setupUi(QWidget* form);

    QLabel* segmentType = nullptr;
    QSpinBox* tick = nullptr;
    QSpinBox* rtick = nullptr;
    QSpinBox* ticks2 = nullptr;
    QSpinBox* bar = nullptr;
    QSpinBox* beat = nullptr;
    QSpinBox* ticks = nullptr;
    QListWidget* spannerFor = nullptr;
    QListWidget* spannerBack = nullptr;
    QListWidget* annotations = nullptr;
    QListWidget* lyrics = nullptr;
};

}  // namespace Cv

#endif
