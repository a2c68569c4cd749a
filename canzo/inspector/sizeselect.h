#ifndef CV_SIZESELECT_H
#define CV_SIZESELECT_H

#include <QVariant>
#include <QWidget>

#include "sizeselectform.h"

namespace Cv {

// A width and height editor; its value is a QSizeF in a variant.
class SizeSelect : public QWidget, public SizeSelectForm
{
    Q_OBJECT

public:
    explicit SizeSelect(QWidget* parent = nullptr);

    QVariant value() const;
    // Shows the size without signalling.
    void setValue(const QVariant& v);
    void blockSize(bool val);
    void setSuffix(const QString& s);

signals:
    void valueChanged(const QVariant&);

private slots:
    void _sizeChanged();
};

}  // namespace Cv

#endif
