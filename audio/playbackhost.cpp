/*
 * Default host, used until playbackHost is pointed at another object; its preference calls go
 * straight to the preference store.
 */
#include "playbackhost.h"

#include "mastersynthesizer.h"
#include "prefs/preferences.h"

namespace Cv {

static PlaybackHost noPlaybackHost;
PlaybackHost* playbackHost = &noPlaybackHost;

QVariant PlaybackHost::defaultPreference(const QString& key)
{
    return preferences.defaultValue(key);
}

QVariant PlaybackHost::preference(const QString& key) const
{
    return preferences.preference(key);
}

void PlaybackHost::setPreference(const QString& key, const QVariant& value)
{
    preferences.setPreference(key, value);
}

SynthesizerState PlaybackHost::synthesizerState() const
{
    // Without a master synthesizer the built-in default state is returned, so callers need no null
    // check.
    return synti ? synti->state() : SynthesizerState::defaultState();
}

}  // namespace Cv
