#ifndef CV_TDOCKWIDGET_H
#define CV_TDOCKWIDGET_H

#include <QDockWidget>

class QSplitter;

namespace Cv {

// The timeline dock: a splitter with the row labels first and the timeline
// second, both made when the timeline is first shown.
class TDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit TDockWidget(QWidget* parent = nullptr);
    QSplitter* getSplitter() const { return splitter; }

signals:
    void closed(bool);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSplitter* splitter = nullptr;
};

}  // namespace Cv

#endif
