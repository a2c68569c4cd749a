#ifndef CV_EXPORTSCOREITEM_H
#define CV_EXPORTSCOREITEM_H

#include <QListWidgetItem>

namespace Cv {

class Score;

// A line of the export dialog's score list; checked means exported.
class ExportScoreItem : public QListWidgetItem
{
public:
    ExportScoreItem(Score* score, const QString& text, QListWidget* parent = nullptr)
        : QListWidgetItem(text, parent), _score(score)
    {
        setFlags(flags() | Qt::ItemIsUserCheckable);
        setCheckState(Qt::Unchecked);
    }
    Score* score() const { return _score; }
    bool isChecked() const { return checkState() == Qt::Checked; }
    void setChecked(bool on) { setCheckState(on ? Qt::Checked : Qt::Unchecked); }

private:
    Score* _score;
};

}  // namespace Cv

#endif
