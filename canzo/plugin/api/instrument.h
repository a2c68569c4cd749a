/*
 * Presents an engine instrument to QML as read-only properties. The wrapper keeps two engine
 * pointers, the instrument and the part it belongs to, and its getters read from the engine at the
 * time of the call.
 */
#ifndef CV_PLUGINAPI_INSTRUMENT_H
#define CV_PLUGINAPI_INSTRUMENT_H

#include <QObject>
#include <QQmlListProperty>

#include "libcanzo/instruments/instrument.h"
#include "libcanzo/model/part.h"

namespace Cv {
namespace PluginAPI {

class Channel;
class StringData;

// An instrument of a part; never deletes it.
class Instrument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString instrumentId READ instrumentId)
    Q_PROPERTY(QString longName READ longName)
    Q_PROPERTY(QString shortName READ shortName)
    Q_PROPERTY(Cv::PluginAPI::StringData* stringData READ stringData)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Channel> channels READ channels)

public:
    // Both pointers are stored as given and must outlive the wrapper; instrumentId() dereferences
    // the instrument without a test.
    Instrument(Cv::Instrument* i, Cv::Part* p) : _instrument(i), _part(p) {}

    Cv::Instrument* instrument() const { return _instrument; }
    Cv::Part* part() const { return _part; }

    QString instrumentId() const { return _instrument->instrumentId(); }
    QString longName() const;
    QString shortName() const;
    StringData* stringData() const;
    QQmlListProperty<Channel> channels();

    Q_INVOKABLE bool is(Cv::PluginAPI::Instrument* other) const
    {
        // Identity is that of the engine object, so two wrappers of one instrument match. The part
        // is not compared, and null gives false.
        return other && other->_instrument == _instrument;
    }

private:
    Cv::Instrument* _instrument;
    Cv::Part* _part;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
