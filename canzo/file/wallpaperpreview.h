#ifndef CV_WALLPAPERPREVIEW_H
#define CV_WALLPAPERPREVIEW_H

#include <QFrame>
#include <QPixmap>

namespace Cv {

// The picture of a wallpaper file, tiled over the frame.
class WallpaperPreview : public QFrame
{
    Q_OBJECT

public:
    explicit WallpaperPreview(QWidget* parent = nullptr);
    // Empty before the first file and for a file that cannot be read.
    const QPixmap& pixmap() const { return _pixmap; }

public slots:
    void setImage(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap _pixmap;
};

}  // namespace Cv

#endif
