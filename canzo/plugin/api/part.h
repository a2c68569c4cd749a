/*
 * Gives scripts a view of an engine part, with most values read straight from it at each access
 * and nothing cached here. The instruments are reached either as a list or by tick, and both ways
 * hand out Instrument wrappers. Visibility is the one property that can be written.
 */
#ifndef CV_PLUGINAPI_PART_H
#define CV_PLUGINAPI_PART_H

#include <QQmlListProperty>

#include "plugin/api/scoreelement.h"

#include "libcanzo/model/part.h"

namespace Cv {
namespace PluginAPI {

// A forward declaration is enough, as the class is only named in pointers and list types here; the
// source file includes the full header.
class Instrument;

// A part with its instruments over time.
class Part : public ScoreElement
{
    Q_OBJECT
    Q_PROPERTY(int startTrack READ startTrack)
    Q_PROPERTY(int endTrack READ endTrack)
    Q_PROPERTY(QString instrumentId READ instrumentId)
    Q_PROPERTY(int harmonyCount READ harmonyCount)
    Q_PROPERTY(bool hasDrumStaff READ hasDrumStaff)
    Q_PROPERTY(bool hasPitchedStaff READ hasPitchedStaff)
    Q_PROPERTY(bool hasTabStaff READ hasTabStaff)
    Q_PROPERTY(int lyricCount READ lyricCount)
    Q_PROPERTY(int midiChannel READ midiChannel)
    Q_PROPERTY(int midiProgram READ midiProgram)
    Q_PROPERTY(QString longName READ longName)
    Q_PROPERTY(QString shortName READ shortName)
    Q_PROPERTY(QString partName READ partName)
    Q_PROPERTY(bool show READ show WRITE setShow)
    Q_PROPERTY(QQmlListProperty<Cv::PluginAPI::Instrument> instruments READ instruments)

public:
    Part(Cv::Part* p, Ownership own) : ScoreElement(p, own) {}

    // The cast holds because the constructor accepts nothing but a Cv::Part for the base class to
    // keep.
    Cv::Part* part() const { return static_cast<Cv::Part*>(e); }

    int startTrack() const { return part()->startTrack(); }
    int endTrack() const { return part()->endTrack(); }
    // Empty when the part has no instrument.
    QString instrumentId() const;
    int harmonyCount() const { return part()->harmonyCount(); }
    bool hasDrumStaff() const { return part()->hasDrumStaff(); }
    bool hasPitchedStaff() const { return part()->hasPitchedStaff(); }
    bool hasTabStaff() const { return part()->hasTabStaff(); }
    int lyricCount() const { return part()->lyricCount(); }
    int midiChannel() const { return part()->midiChannel(); }
    int midiProgram() const { return part()->midiProgram(); }
    QString longName() const { return part()->longName(); }
    QString shortName() const { return part()->shortName(); }
    QString partName() const { return part()->partName(); }
    bool show() const { return part()->show(); }
    // Goes through the base class's property setter instead of calling the part directly, though
    // show() reads the part itself.
    void setShow(bool v) { set(Pid::VISIBLE, v); }
    QQmlListProperty<Instrument> instruments();

    Q_INVOKABLE Cv::PluginAPI::Instrument* instrumentAtTick(int tick);
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
