#ifndef CV_SCOREPREVIEW_H
#define CV_SCOREPREVIEW_H

#include <QLabel>

namespace Cv {

// Shows a score file beside a file dialog's list. So far only its name.
class ScorePreview : public QLabel
{
    Q_OBJECT

public:
    explicit ScorePreview(QWidget* parent = nullptr) : QLabel(parent) {}

public slots:
    void setScore(const QString& path) { setText(path); }
};

}  // namespace Cv

#endif
