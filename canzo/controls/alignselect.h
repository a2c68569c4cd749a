#ifndef CV_ALIGNSELECT_H
#define CV_ALIGNSELECT_H

#include <QWidget>

#include "core/align.h"

class QButtonGroup;
class QToolButton;
class QPushButton;

namespace Cv {

// Two rows of toggle buttons for a text alignment: left, centre, right and
// top, centre, bottom, baseline.
class AlignSelect : public QWidget
{
    Q_OBJECT

public:
    explicit AlignSelect(QWidget* parent = nullptr);

    Align align() const;
    void setAlign(Align a);
    void blockAlign(bool val);

    QPushButton* alignLeft;
    QPushButton* alignHCenter;
    QPushButton* alignRight;
    QPushButton* alignTop;
    QPushButton* alignVCenter;
    QPushButton* alignBottom;
    QPushButton* alignBaseline;

signals:
    void alignChanged(Align);

private slots:
    void _alignChanged();

private:
    QButtonGroup* g1;
    QButtonGroup* g2;
};

}  // namespace Cv

#endif
