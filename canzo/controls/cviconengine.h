#ifndef CV_CVICONENGINE_H
#define CV_CVICONENGINE_H

#include <QIconEngine>
#include <QSharedDataPointer>

namespace Cv {

class CvIconEnginePrivate;

// Renders SVG icons at any size, with their placeholder colour replaced by
// the theme's colour for the icon's mode and state; other images are kept
// as pixmaps.
class CvIconEngine : public QIconEngine
{
public:
    CvIconEngine();
    CvIconEngine(const CvIconEngine& other);
    ~CvIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    QSharedDataPointer<CvIconEnginePrivate> d;
};

}  // namespace Cv

#endif
