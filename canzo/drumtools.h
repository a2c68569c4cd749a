#ifndef CV_DRUMTOOLS_H
#define CV_DRUMTOOLS_H

#include <QDockWidget>

namespace Cv {

class Drumset;
class Score;
class Staff;

// The drum input dock. So far the dock and the drum set it was given.
class DrumTools : public QDockWidget
{
    Q_OBJECT

public:
    explicit DrumTools(QWidget* parent = nullptr) : QDockWidget(parent)
    {
        setObjectName("drum-tools");
        setWidget(new QWidget(this));
    }

    void setDrumset(Score* s, Staff* st, const Drumset* ds)
    {
        _score = s;
        _staff = st;
        _drumset = ds;
    }
    void updateDrumset(const Drumset* ds) { _drumset = ds; }

    Score* score() const { return _score; }
    Staff* staff() const { return _staff; }
    const Drumset* drumset() const { return _drumset; }

private:
    Score* _score = nullptr;
    Staff* _staff = nullptr;
    const Drumset* _drumset = nullptr;
};

}  // namespace Cv

#endif
