#ifndef CV_PLUGINAPI_SCOREELEMENT_H
#define CV_PLUGINAPI_SCOREELEMENT_H

#include <QObject>
#include <QString>
#include <QVariant>

#include "libcanzo/core/property.h"

namespace Cv {
class ScoreElement;

namespace PluginAPI {

// Who deletes the wrapped object: the wrapper (an object in no score) or its score.
enum class Ownership { PLUGIN_OWNED = 0, SCORE_OWNED = 1 };

// The base of the wrappers through which QML sees score objects. A new
// wrapper is made at every access; is() tells two of one object apart.
class ScoreElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ type)
    Q_PROPERTY(QString name READ name)

public:
    ScoreElement(Cv::ScoreElement* e, Ownership own, QObject* parent = nullptr);
    ~ScoreElement() override;

    Cv::ScoreElement* element() const { return e; }
    Ownership ownership() const { return _ownership; }
    void setOwnership(Ownership o) { _ownership = o; }

    int type() const;
    QString name() const;
    Q_INVOKABLE QString userName() const;
    Q_INVOKABLE bool is(Cv::PluginAPI::ScoreElement* other) const { return other && other->e == e; }

    // Property access in plugin units: spatium for lengths, fraction objects for times.
    QVariant get(Pid pid) const;
    void set(Pid pid, const QVariant& val);
    double spatium() const;

protected:
    Cv::ScoreElement* const e;

private:
    Ownership _ownership;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
