#ifndef CV_TINTEDICONPROVIDER_H
#define CV_TINTEDICONPROVIDER_H

#include <QQuickImageProvider>

namespace Cv {

// Images "image://tinted/<rrggbb or aarrggbb>/<resource path>": the
// resource's picture drawn entirely in that one colour.
class TintedIconProvider : public QQuickImageProvider
{
public:
    TintedIconProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace Cv

#endif
