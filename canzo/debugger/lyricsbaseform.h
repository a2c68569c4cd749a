#ifndef CV_LYRICSBASEFORM_H
#define CV_LYRICSBASEFORM_H

class QComboBox;
class QSpinBox;
class QWidget;

namespace Cv {

// The lyrics form of the debugger: syllabic kind, verse and melisma end.
struct LyricsBaseForm {
    void setupUi(QWidget* form);

    QComboBox* syllabic = nullptr;
    QSpinBox* row = nullptr;
    QSpinBox* endTick = nullptr;
};

}  // namespace Cv

#endif
