#ifndef RIR_POSLABEL_H
#define RIR_POSLABEL_H

#include <QLabel>

#include "model/pos.h"

namespace Rir {

// A sunken label showing a position as measure, beat and tick or as SMPTE.
class PosLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PosLabel(QWidget* parent = nullptr);
    PosLabel(Cv::TempoMap* tempo, Cv::TimeSigMap* sig, QWidget* parent = nullptr);

    void setContext(Cv::TempoMap* tempo, Cv::TimeSigMap* sig);
    void setSmpte(bool v);
    bool smpte() const { return _smpte; }
    const Cv::Pos& value() const { return _pos; }

    QSize sizeHint() const override;

public slots:
    void setValue(const Cv::Pos& pos);

private:
    void init();
    void updateValue();
    bool shown() const;

    bool _smpte = false;
    Cv::Pos _pos;
};

}  // namespace Rir

#endif
