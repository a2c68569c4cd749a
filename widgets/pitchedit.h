#ifndef RIR_PITCHEDIT_H
#define RIR_PITCHEDIT_H

#include <QSpinBox>

namespace Rir {

// A spin box for a MIDI pitch, shown by name, or for a pitch offset.
class PitchEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit PitchEdit(QWidget* parent = nullptr);

    void setDeltaMode(bool v);
    bool deltaMode() const { return _deltaMode; }

signals:
    void returnPressed();
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent*) override;
    int valueFromText(const QString&) const override;
    QString textFromValue(int v) const override;

private:
    bool _deltaMode = false;
};

}  // namespace Rir

#endif
