#ifndef CV_ACCESSIBLESCOREVIEW_H
#define CV_ACCESSIBLESCOREVIEW_H

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QObject>

namespace Cv {

class ScoreView;

// What screen readers see of the score canvas: a static text whose value is
// the description of the selection.
class AccessibleScoreView : public QObject, public QAccessibleWidget, public QAccessibleValueInterface
{
    Q_OBJECT

public:
    explicit AccessibleScoreView(ScoreView* view);
    static QAccessibleInterface* ScoreViewFactory(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    QAccessibleInterface* parent() const override;
    QRect rect() const override;
    bool isValid() const override;
    QAccessible::State state() const override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QWindow* window() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void setCurrentValue(const QVariant& value) override;
    QVariant currentValue() const override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    ScoreView* _view;
};

}  // namespace Cv

#endif
