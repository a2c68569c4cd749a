#ifndef CV_CVSPLASHSCREEN_H
#define CV_CVSPLASHSCREEN_H

#include <utility>

#include <QDate>
#include <QImage>
#include <QSplashScreen>

class QSvgRenderer;

namespace Cv {

// The start-up window: a dithered diagonal gradient with the logotype, the
// progress message and the version. Positions are given for the design size
// and scaled to the widget.
class CvSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    using ColorPair = std::pair<QColor, QColor>;

    // The date chooses the logotype.
    explicit CvSplashScreen(const QDate& today = QDate::currentDate());
    ~CvSplashScreen() override;

    static const QSize designSize;
    static const QRectF designDevBuildIconRect;
    static const QRectF designDevBuildTextRect;
    static const QRectF designLogotypeRect;
    static const QRectF designMessageTextRect;
    static const QRectF designMiscTextRect;
    static constexpr double gradientDitherAmount = 0.25;
    static const ColorPair stableBuildGradientColors;
    static const ColorPair unstableBuildGradientColors;
    static const QColor textColor;

    // The rotated gradient band of a background: its size, its angle in
    // degrees and its top-left corner before the rotation.
    struct Band {
        QSize size;
        double degrees;
        QPoint topLeft;
    };
    static Band backgroundBand(int width, int height);
    static QImage createBackgroundImage(int width, int height, const ColorPair& colors);
    static void drawVerticalGradient(QImage& image, const ColorPair& colors, double ditherAmount);

    const QImage& backgroundImage() const { return _backgroundImage; }
    QRectF logotypeRect() const { return _logotypeRect; }
    QRectF devBuildIconRect() const { return _devBuildIconRect; }
    QString logotypeFile() const { return _logotypeFile; }
    QString miscText() const { return _miscText; }

protected:
    void drawContents(QPainter* painter) override;

private:
    double scaleX(double x) const;
    double scaleY(double y) const;
    QRectF scaleRect(const QRectF& r) const;
    QRectF scaleSvgRect(const QRectF& r, const QSvgRenderer* renderer) const;

    QImage _backgroundImage;
    QSvgRenderer* _devBuildIconRenderer;
    QSvgRenderer* _logotypeRenderer;
    QString _logotypeFile;
    QString _miscText;
    QRectF _devBuildIconRect;
    QRectF _devBuildTextRect;
    QRectF _logotypeRect;
    QRectF _messageTextRect;
    QRectF _miscTextRect;
};

}  // namespace Cv

#endif
