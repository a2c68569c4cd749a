/*
 * Keeps a position and renders it as text in one of two notations. Changes of position or notation
 * go through updateValue, which writes only when the position is valid and has both a tempo map
 * and a time signature map.
 */
#include "poslabel.h"

#include <algorithm>

#include <QApplication>
#include <QStyle>

namespace Rir {

PosLabel::PosLabel(QWidget* parent) : QLabel(parent)
{
    init();
}

PosLabel::PosLabel(Cv::TempoMap* tempo, Cv::TimeSigMap* sig, QWidget* parent) : QLabel(parent), _pos(tempo, sig)
{
    init();
}

void PosLabel::init()
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setMidLineWidth(3);
    setIndent(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    updateValue();
}

void PosLabel::setContext(Cv::TempoMap* tempo, Cv::TimeSigMap* sig)
{
    _pos.setContext(tempo, sig);
}

bool PosLabel::shown() const
{
    return _pos.valid() && _pos.tempoMap() && _pos.timeSigMap();
}

void PosLabel::setValue(const Cv::Pos& pos)
{
    _pos = pos;
    setEnabled(shown());
    updateValue();
}

void PosLabel::setSmpte(bool v)
{
    _smpte = v;
    updateValue();
}

void PosLabel::updateValue()
{
    if (!shown()) {
        // The previous text stays; setValue has also disabled the label in this case.
        return;
    }
    if (_smpte) {
        int min, sec, frame, subframe;
        _pos.msf(&min, &sec, &frame, &subframe);
        setText(QString::asprintf("%03d:%02d:%02d:%02d", min, sec, frame, subframe));
    } else {
        int measure, beat, tick;
        _pos.mbt(&measure, &beat, &tick);
        // Measure and beat are shown from 1, ticks from 0, so 0, 0, 0 reads 0001.01.000.
        setText(QString::asprintf("%04d.%02d.%03u", measure + 1, beat + 1, unsigned(tick)));
    }
}

QSize PosLabel::sizeHint() const
{
    const int fw = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QFontMetrics fm(font());
    // Both notations have at least nine digits: 3 + 2 + 2 + 2 with three colons, or 4 + 2 + 3 with
    // two dots.
    const int digits = 9 * fm.horizontalAdvance(QLatin1Char('9'));
    const int w = _smpte ? digits + 3 * fm.horizontalAdvance(QLatin1Char(':')) + 4 * fw + 2
                         : digits + 2 * fm.horizontalAdvance(QLatin1Char('.')) + 4 * fw + 2;
    const int h = fm.height() + 2 * fw;
    const QSize strut = QApplication::globalStrut();
    return QSize(std::max(w, strut.width()), std::max(h, strut.height()));
}

}  // namespace Rir
