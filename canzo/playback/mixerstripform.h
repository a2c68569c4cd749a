#ifndef CV_MIXERSTRIPFORM_H
#define CV_MIXERSTRIPFORM_H

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace Rir {
class Knob;
class StyledSlider;
}

namespace Cv {

// The body both mixer strips share: the framed control widget with the
// solo and mute buttons, the pan knob, the volume slider and the name
// label; the head row is left to the strip's own form.
class MixerStripForm
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* controlWidget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* soloBn = nullptr;
    QPushButton* muteBn = nullptr;
    Rir::Knob* panSlider = nullptr;
    Rir::StyledSlider* volumeSlider = nullptr;
    QLabel* trackLabel = nullptr;

protected:
    // Builds the strip up to its head row, which the caller fills before
    // finishStrip adds the controls below it.
    void startStrip(QWidget* strip, const char* name, int height, const char* styleSheet);
    void finishStrip(const char* labelStyleSheet);
    void retranslateStrip(const char* context, const char* labelTip);
};

}  // namespace Cv

#endif
