#ifndef CV_FOCUSCHAINBREAK_H
#define CV_FOCUSCHAINBREAK_H

#include <QQuickItem>

namespace Cv {

// Marks an end of a QML focus chain: tabbing onto it leaves the view.
class FocusChainBreak : public QQuickItem
{
    Q_OBJECT

public:
    explicit FocusChainBreak(QQuickItem* parent = nullptr);

signals:
    void requestFocusTransfer(bool forward);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace Cv

#endif
