#ifndef CV_PAGESETTINGS_H
#define CV_PAGESETTINGS_H

#include <QDialog>

namespace Cv {

class Score;

// The page settings window of a score. So far the window and its score.
class PageSettings : public QDialog
{
    Q_OBJECT

public:
    explicit PageSettings(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("page-settings"); }

    void setScore(Score* s) { _score = s; }
    Score* score() const { return _score; }

private:
    Score* _score = nullptr;
};

}  // namespace Cv

#endif
