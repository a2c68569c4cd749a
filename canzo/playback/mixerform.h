#ifndef CV_MIXERFORM_H
#define CV_MIXERFORM_H

class QCheckBox;
class QDockWidget;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace Rir {
class StyledSlider;
}

namespace Cv {

// The form of the mixer dock: the part-only switch, the details area with
// its toggle, the master gain column and the scrolling strip area.
class MixerForm
{
public:
    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);

    QWidget* dockWidgetContents = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QCheckBox* partOnlyCheckBox = nullptr;
    QWidget* detailsArea = nullptr;
    QPushButton* toggleDetailsButton = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* widgetMaster = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    Rir::StyledSlider* masterSlider = nullptr;
    QLabel* label = nullptr;
    QDoubleSpinBox* masterSpin = nullptr;
    QScrollArea* tracks_scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* trackArea = nullptr;
};

}  // namespace Cv

#endif
