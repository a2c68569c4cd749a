#ifndef CV_RULER_H
#define CV_RULER_H

#include "pianoruler.h"

namespace Cv {

// The time ruler above the drum view: the piano ruler's cursor, locators
// and mouse, with bars thinned out in steps of 1, 2, 5, 10, 20 and 50 as the
// view zooms out, and beats numbered only at the closest density.
class Ruler : public PianoRuler
{
    Q_OBJECT

public:
    explicit Ruler(QWidget* parent = nullptr);

    int magStep() const { return _magStep; }

    Pos pix2pos(int x) const override;
    int pos2pix(const Pos& pos) const override;
    QVector<Mark> marks(int x1, int x2) const override;

public slots:
    void setMag(double xmag, double ymag);

private:
    int _magStep = 0;
};

}  // namespace Cv

#endif
