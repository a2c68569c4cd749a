#ifndef CV_SELECTIONWINDOW_H
#define CV_SELECTIONWINDOW_H

#include <QDockWidget>

class QListWidgetItem;

namespace Cv {

class Score;
class SelectionListWidget;

// The selection filter dock: shows and edits which voices and kinds of
// elements the current score's range selections take in.
class SelectionWindow : public QDockWidget
{
    Q_OBJECT

public:
    SelectionWindow(QWidget* parent, Score* score);

    void setScore(Score* s);
    Score* score() const { return _score; }
    SelectionListWidget* list() const { return _listWidget; }
    // Shows the score's filter in the check boxes.
    void updateFilteredElements();

    QSize sizeHint() const override;

signals:
    void closed(bool);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void changeCheckbox(QListWidgetItem* item);

private:
    void retranslate();

    Score* _score = nullptr;
    SelectionListWidget* _listWidget = nullptr;
};

}  // namespace Cv

#endif
