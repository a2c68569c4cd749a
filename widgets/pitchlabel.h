#ifndef RIR_PITCHLABEL_H
#define RIR_PITCHLABEL_H

#include <QLabel>

namespace Rir {

// A sunken label showing a pitch name or a number.
class PitchLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PitchLabel(QWidget* parent = nullptr);

    void setPitchMode(bool v) { _pitchMode = v; }
    bool pitchMode() const { return _pitchMode; }
    int value() const { return _value; }

    QSize sizeHint() const override;

public slots:
    void setValue(int v);
    void setInt(int v);
    void setPitch(int v);

private:
    bool _pitchMode = true;
    int _value = -1;
};

}  // namespace Rir

#endif
