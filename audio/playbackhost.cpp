#include "playbackhost.h"

#include <QHash>
#include <QSettings>

#include "mastersynthesizer.h"

namespace Cv {

static PlaybackHost noPlaybackHost;
PlaybackHost* playbackHost = &noPlaybackHost;

QVariant PlaybackHost::defaultPreference(const QString& key)
{
    static const QHash<QString, QVariant> defaults {
        { "application/playback/setLoopToSelectionOnPlay", true },
        { "io/alsa/device", "default" },
        { "io/alsa/fragments", 3 },
        { "io/alsa/periodSize", 1024 },
        { "io/alsa/sampleRate", 48000 },
        { "io/alsa/useAlsaAudio", false },
        { "io/jack/rememberLastConnections", true },
        { "io/jack/timebaseMaster", false },
        { "io/jack/useJackAudio", false },
        { "io/jack/useJackMIDI", false },
        { "io/jack/useJackTransport", false },
        { "io/midi/enableInput", true },
        { "io/portAudio/device", -1 },
        { "io/portAudio/usePortAudio", false },
        { "io/portMidi/inputBufferCount", 100 },
        { "io/portMidi/inputDevice", QString() },
        { "io/portMidi/outputBufferCount", 65536 },
        { "io/portMidi/outputDevice", QString() },
        { "io/portMidi/outputLatencyMilliseconds", 0 },
        { "io/pulseAudio/usePulseAudio", true },
    };
    return defaults.value(key);
}

QVariant PlaybackHost::preference(const QString& key) const
{
    return QSettings().value(key, defaultPreference(key));
}

void PlaybackHost::setPreference(const QString& key, const QVariant& value)
{
    QSettings().setValue(key, value);
}

SynthesizerState PlaybackHost::synthesizerState() const
{
    return synti ? synti->state() : SynthesizerState::defaultState();
}

}  // namespace Cv
