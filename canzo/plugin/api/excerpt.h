/*
 * Lets QML read the title and the part score of an engine excerpt through a thin wrapper.
 */
#ifndef CV_PLUGINAPI_EXCERPT_H
#define CV_PLUGINAPI_EXCERPT_H

#include <QObject>

#include "libcanzo/model/excerpt.h"

namespace Cv {
namespace PluginAPI {

class Score;

// A part score of a main score.
class Excerpt : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Cv::PluginAPI::Score* partScore READ partScore)
    Q_PROPERTY(QString title READ title)

public:
    // The pointer is stored unowned and title() dereferences it, so the excerpt must outlive the
    // wrapper.
    explicit Excerpt(Cv::Excerpt* e) : _excerpt(e) {}

    Score* partScore() const;
    QString title() const { return _excerpt->title(); }

    // Compares the engine excerpts, so two wrappers of one excerpt are equal; null gives false.
    Q_INVOKABLE bool is(Cv::PluginAPI::Excerpt* other) const { return other && other->_excerpt == _excerpt; }

private:
    Cv::Excerpt* _excerpt;
};

Excerpt* excerptWrap(Cv::Excerpt* e);

}  // namespace PluginAPI
}  // namespace Cv

#endif
