#ifndef CV_MEDIADIALOG_H
#define CV_MEDIADIALOG_H

#include <QDialog>

namespace Cv {

class Score;

// Attaches audio and video to a score. So far the dialog and its score.
class MediaDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MediaDialog(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("media-dialog"); }

    void setScore(Score* s) { _score = s; }
    Score* score() const { return _score; }

private:
    Score* _score = nullptr;
};

}  // namespace Cv

#endif
