#ifndef CV_SVGGENERATOR_H
#define CV_SVGGENERATOR_H

#include <memory>

#include <QPaintDevice>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class QIODevice;

namespace Cv {

class Element;
class SvgPaintEngine;

// A paint device that writes what is painted on it as an SVG document whose
// elements carry the type name of the score element being drawn as class.
class SvgGenerator : public QPaintDevice
{
public:
    SvgGenerator();
    ~SvgGenerator() override;

    QString title() const;
    void setTitle(const QString& title);
    QString description() const;
    void setDescription(const QString& description);

    // The target is changed only while nothing is painted.
    QSize size() const;
    void setSize(const QSize& size);
    QRectF viewBoxF() const;
    QRect viewBox() const;
    void setViewBox(const QRectF& viewBox);
    void setViewBox(const QRect& viewBox);
    QString fileName() const;
    // The generator owns the file it opens for the name.
    void setFileName(const QString& fileName);
    QIODevice* outputDevice() const;
    // The caller keeps the device.
    void setOutputDevice(QIODevice* device);

    int resolution() const;
    void setResolution(int dpi);

    // The score element that the following drawing calls belong to.
    void setElement(const Element* e);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace Cv

#endif
