#ifndef CV_PLUGINAPI_CHANNEL_H
#define CV_PLUGINAPI_CHANNEL_H

#include <QObject>

#include "libcanzo/instruments/channel.h"
#include "libcanzo/model/part.h"

namespace Cv {
namespace PluginAPI {

// A sound channel of an instrument. Reads the wrapped channel; writes
// go to the channel that plays when the part's score is the played one.
class Channel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(int volume READ volume WRITE setVolume)
    Q_PROPERTY(int pan READ pan WRITE setPan)
    Q_PROPERTY(int chorus READ chorus WRITE setChorus)
    Q_PROPERTY(int reverb READ reverb WRITE setReverb)
    Q_PROPERTY(bool mute READ mute WRITE setMute)
    Q_PROPERTY(int midiProgram READ midiProgram WRITE setMidiProgram)
    Q_PROPERTY(int midiBank READ midiBank WRITE setMidiBank)

public:
    Channel(Cv::Channel* c, Cv::Part* p) : _channel(c), _part(p) {}

    Cv::Channel* activeChannel() const;

    QString name() const { return _channel->name(); }
    int volume() const { return _channel->volume(); }
    void setVolume(int v);
    int pan() const { return _channel->pan(); }
    void setPan(int v);
    int chorus() const { return _channel->chorus(); }
    void setChorus(int v);
    int reverb() const { return _channel->reverb(); }
    void setReverb(int v);
    bool mute() const { return _channel->mute(); }
    void setMute(bool v) { activeChannel()->setMute(v); }
    int midiProgram() const { return _channel->program(); }
    void setMidiProgram(int prog);
    int midiBank() const { return _channel->bank(); }
    void setMidiBank(int bank);

    void setMidiBankAndProgram(int bank, int program, bool setUserBankController);

private:
    Cv::Channel* _channel;
    Cv::Part* _part;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
