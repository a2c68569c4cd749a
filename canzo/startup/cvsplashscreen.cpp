/*
 * Paints the start-up screen: a diagonal colour gradient with the logotype, the current message
 * and the version text on top. The constructor does the costly work once, rendering the gradient
 * into an image, loading the SVG pictures and scaling the layout rectangles, and drawContents
 * reuses those results at each repaint. The layout is written in design coordinates, which the
 * scale functions convert to the widget's real size. Cantovia::unstable() chooses the colours in
 * the constructor and adds an icon and a text line in drawContents.
 */
#include "cvsplashscreen.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "cantovia.h"
#include "core/cvversion.h"

namespace Cv {

// The rectangles below are measured in this space. They start at 25 and are 670 wide, which leaves
// 25 on the right too: 25 + 670 + 25 = 720.
const QSize CvSplashScreen::designSize(720, 405);
const QRectF CvSplashScreen::designDevBuildIconRect(25, 51, 670, 38);
const QRectF CvSplashScreen::designDevBuildTextRect(25, 98, 670, 46);
const QRectF CvSplashScreen::designLogotypeRect(25, 153, 670, 74);
const QRectF CvSplashScreen::designMessageTextRect(25, 270, 670, 56);
const QRectF CvSplashScreen::designMiscTextRect(25, 326, 670, 56);
const CvSplashScreen::ColorPair CvSplashScreen::stableBuildGradientColors{ QColor("#0885DD"), QColor("#0C70B6") };
const CvSplashScreen::ColorPair CvSplashScreen::unstableBuildGradientColors{ QColor("#04426E"), QColor("#063759") };
const QColor CvSplashScreen::textColor(255, 255, 255, 255);

// The pixmap passed to the base class gives the widget its size, so width() and height() can be
// used in the body. The renderers are children of the widget, which deletes them.
CvSplashScreen::CvSplashScreen(const QDate& today)
    : QSplashScreen(QPixmap(designSize)), _devBuildIconRenderer(new QSvgRenderer(this)),
      _logotypeRenderer(new QSvgRenderer(this))
{
    _backgroundImage = createBackgroundImage(width(), height(),
                                             Cantovia::unstable() ? unstableBuildGradientColors
                                                                  : stableBuildGradientColors);
    _devBuildIconRenderer->load(QStringLiteral(":/data/maintenance.svg"));
    _miscText = tr("Version %1").arg(QString::fromLatin1(CANTOVIA_VERSION)) + "\n" + "cantovia.org";
    // The picture must be loaded before this call, because scaleSvgRect reads its view box. The
    // same holds for the logotype below.
    _devBuildIconRect = scaleSvgRect(designDevBuildIconRect, _devBuildIconRenderer);
    _devBuildTextRect = scaleRect(designDevBuildTextRect);
    _messageTextRect = scaleRect(designMessageTextRect);
    _miscTextRect = scaleRect(designMiscTextRect);
    setWindowTitle("Cantovia Startup");
    // True from 24 to 27 December, both included.
    const bool christmas = today.month() == 12 && today.day() > 23 && today.day() < 28;
    _logotypeFile = christmas ? QStringLiteral(":/data/cantovia-logotype-c.svg")
                              : QStringLiteral(":/data/cantovia-logotype.svg");
    _logotypeRenderer->load(_logotypeFile);
    _logotypeRect = scaleSvgRect(designLogotypeRect, _logotypeRenderer);
}

CvSplashScreen::~CvSplashScreen() = default;

double CvSplashScreen::scaleX(double x) const
{
    return x * width() / designSize.width();
}

double CvSplashScreen::scaleY(double y) const
{
    return y * height() / designSize.height();
}

QRectF CvSplashScreen::scaleRect(const QRectF& r) const
{
    return QRectF(scaleX(r.x()), scaleY(r.y()), scaleX(r.width()), scaleY(r.height()));
}

// Keeps the height of r, derives the width from the picture's proportions and centres the result.
// With a view box of 200 by 100 and the logotype rectangle, the width is 200 * 74 / 100 = 148 and
// x is 25 + (670 - 148) / 2 = 286. A view box without height falls back to the full width.
QRectF CvSplashScreen::scaleSvgRect(const QRectF& r, const QSvgRenderer* renderer) const
{
    const QRectF box = renderer->viewBoxF();
    const double w = box.height() > 0.0 ? box.width() * r.height() / box.height() : r.width();
    return scaleRect(QRectF(r.x() + (r.width() - w) * 0.5, r.y(), w, r.height()));
}

// Takes the place of the base class drawing, so the message text appears only because message() is
// drawn here. The background goes first, as it would cover the rest.
void CvSplashScreen::drawContents(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(0, 0, _backgroundImage);
    if (Cantovia::unstable()) {
        _devBuildIconRenderer->render(painter, _devBuildIconRect);
        painter->setPen(textColor);
        painter->drawText(_devBuildTextRect, Qt::AlignHCenter | Qt::AlignTop, tr("Development Build"));
    }
    _logotypeRenderer->render(painter, _logotypeRect);
    painter->setPen(textColor);
    painter->drawText(_messageTextRect, Qt::AlignHCenter | Qt::AlignTop, message());
    painter->drawText(_miscTextRect, Qt::AlignRight | Qt::AlignBottom, _miscText);
}

// Finds the rectangle that still covers a w by h image when turned parallel to its rising
// diagonal. For 720 by 405 the angle is about 29.4 degrees, the size 827 by 706 and the top left
// corner (-53, -150). Rounding up keeps the corners covered.
CvSplashScreen::Band CvSplashScreen::backgroundBand(int w, int h)
{
    const double theta = std::atan2(double(h), double(w));
    const int gw = int(std::ceil(h * std::sin(theta) + w * std::cos(theta)));
    const int gh = int(std::ceil(2.0 * w * std::sin(theta)));
    return Band{ QSize(gw, gh), -theta * 57.29577951308232, QPoint((w - gw) / 2, (h - gh) / 2) };
}

QImage CvSplashScreen::createBackgroundImage(int w, int h, const ColorPair& colors)
{
    QImage result(w, h, QImage::Format_ARGB32);
    // the band's smoothed edges blend with this
    result.fill(Qt::transparent);
    const Band band = backgroundBand(w, h);
    QImage gradient(band.size, QImage::Format_ARGB32);
    drawVerticalGradient(gradient, colors, gradientDitherAmount);
    QPainter p(&result);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The two translations make the rotation turn about the image centre instead of its top left
    // corner. The first colour ends up at the top left and the second at the bottom right.
    p.translate(w * 0.5, h * 0.5);
    p.rotate(band.degrees);
    p.translate(w * -0.5, h * -0.5);
    p.drawImage(band.topLeft, gradient);
    return result;
}

void CvSplashScreen::drawVerticalGradient(QImage& image, const ColorPair& colors, double ditherAmount)
{
    // The fixed seed repeats the same noise on each call, so the order of the draws below, blue,
    // green, red, is part of the result.
    std::minstd_rand0 random(1);
    const int h = image.height();
    const auto clamp = [](double v) { return std::max(0, std::min(int(v), 255)); };
    double h1, s1, v1, h2, s2, v2;
    colors.first.getHsvF(&h1, &s1, &v1);
    colors.second.getHsvF(&h2, &s2, &v2);
    for (int y = 0; y < h; ++y) {
        // The test for h > 1 avoids a division by zero in an image of one row, which gets the
        // first colour.
        const double t = h > 1 ? double(y) / (h - 1) : 0.0;
        const QColor c = QColor::fromHsvF(h1 + (h2 - h1) * t, s1 + (s2 - s1) * t, v1 + (v2 - v1) * t);
        const double r = c.redF() * 255.0;
        const double g = c.greenF() * 255.0;
        const double b = c.blueF() * 255.0;
        std::normal_distribution<double> noiseB(0.0, ditherAmount);
        std::normal_distribution<double> noiseG(0.0, ditherAmount);
        std::normal_distribution<double> noiseR(0.0, ditherAmount);
        // The cast needs a format of 32 bits per pixel, such as the ARGB32 that
        // createBackgroundImage uses.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int nb = clamp(b + noiseB(random));
            const int ng = clamp(g + noiseG(random));
            const int nr = clamp(r + noiseR(random));
            line[x] = qRgba(nr, ng, nb, 255);
        }
    }
}

}  // namespace Cv
