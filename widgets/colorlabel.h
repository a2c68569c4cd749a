#ifndef RIR_COLORLABEL_H
#define RIR_COLORLABEL_H

#include <QColor>
#include <QPushButton>

namespace Rir {

// A flat colour swatch that opens a colour dialog when clicked, or shows a
// tiled pixmap instead.
class ColorLabel : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit ColorLabel(QWidget* parent = nullptr);
    ~ColorLabel() override;

    QColor color() const { return _color; }
    void setColor(const QColor& c);
    // Takes ownership; null returns to the colour.
    void setPixmap(QPixmap* pm);
    const QPixmap* pixmap() const { return _pixmap; }

    QSize sizeHint() const override { return QSize(30, 20); }

public slots:
    void colorButtonClicked(bool);

signals:
    void colorChanged(QColor color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor _color = Qt::blue;
    QPixmap* _pixmap = nullptr;
};

}  // namespace Rir

#endif
