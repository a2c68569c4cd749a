#include "plugin/api/cvstyle.h"

#include <QMetaEnum>
#include <QQmlEngine>

#include "libcanzo/model/score.h"
#include "libcanzo/core/spatium.h"

namespace Cv {
namespace PluginAPI {

CvStyle* wrap(Cv::CvStyle* style, Cv::Score* score)
{
    CvStyle* w = new CvStyle(style, score);
    QQmlEngine::setObjectOwnership(w, QQmlEngine::JavaScriptOwnership);
    return w;
}

Sid CvStyle::keyToSid(const QString& key)
{
    static const QMetaEnum sidEnum = QMetaEnum::fromType<Sid>();
    bool ok = false;
    const int v = sidEnum.keyToValue(key.toLatin1().constData(), &ok);
    if (!ok) {
        qWarning("Invalid style key: %s", qPrintable(key));
        return Sid::NOSTYLE;
    }
    return Sid(v);
}

// Only the ids of the table carry a value: not NOSTYLE, not the end marker.
static bool isStyleValueId(Sid sid)
{
    return int(sid) >= 0 && int(sid) < int(Sid::STYLES);
}

QVariant CvStyle::value(const QString& key) const
{
    const Sid sid = keyToSid(key);
    if (!isStyleValueId(sid)) {
        return QVariant();
    }
    const QVariant& val = _style->value(sid);
    if (qstrcmp(Cv::CvStyle::valueType(sid), "Cv::Spatium") == 0) {
        return val.canConvert<Cv::Spatium>() ? val.value<Cv::Spatium>().val() : 0.0;
    }
    return val;
}

void CvStyle::setValue(const QString& key, const QVariant& value)
{
    const Sid sid = keyToSid(key);
    if (!isStyleValueId(sid)) {
        return;
    }
    QVariant val = value;
    if (qstrcmp(Cv::CvStyle::valueType(sid), "Cv::Spatium") == 0) {
        val = QVariant::fromValue(Cv::Spatium(value.toReal()));
    }
    if (_score) {
        _score->undoChangeStyleVal(sid, val);
    } else {
        _style->set(sid, val);
    }
}

}  // namespace PluginAPI
}  // namespace Cv
