#ifndef CV_TIMEDIALOG_H
#define CV_TIMEDIALOG_H

#include <QWidget>

namespace Cv {

class TimeSig;

// Creates time signatures. So far without controls: it only carries the
// signal its callers listen to.
class TimeDialog : public QWidget
{
    Q_OBJECT

public:
    explicit TimeDialog(QWidget* parent = nullptr) : QWidget(parent, Qt::Dialog | Qt::Window)
    {
        setObjectName("TimeDialog");
        setWindowTitle(tr("Time Signatures"));
    }
    void showTimePalette(bool val) { _showPalette = val; }
    bool timePaletteShown() const { return _showPalette; }

signals:
    void timeSigAdded(const TimeSig*);

private:
    bool _showPalette = true;
};

}  // namespace Cv

#endif
