#ifndef CV_PLUGINAPI_CVSTYLE_H
#define CV_PLUGINAPI_CVSTYLE_H

#include <QObject>
#include <QVariant>

#include "libcanzo/style/style.h"

namespace Cv {
class Score;

namespace PluginAPI {

// The style values of a score, or of a style without a score, by name.
class CvStyle : public QObject
{
    Q_OBJECT

public:
    CvStyle(Cv::CvStyle* style, Cv::Score* score) : _style(style), _score(score) {}

    // The style id named by the key; NOSTYLE (with a warning for an unknown key).
    static Sid keyToSid(const QString& key);

    Q_INVOKABLE QVariant value(const QString& key) const;
    Q_INVOKABLE void setValue(const QString& key, const QVariant& value);

private:
    Cv::CvStyle* _style;
    Cv::Score* _score;
};

CvStyle* wrap(Cv::CvStyle* style, Cv::Score* score);

}  // namespace PluginAPI
}  // namespace Cv

#endif
