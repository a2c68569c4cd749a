#ifndef CV_UI_SEGMENTBASE_H
#define CV_UI_SEGMENTBASE_H

class QLabel;
class QListWidget;
class QSpinBox;
class QWidget;

namespace Cv {

// The segment form of the debugger: type, ticks, bar and beat, and the
// segment's annotations.
struct Ui_SegmentBase {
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
