/*
 * Copies solo and mute settings from main to bound as main reports changes; for an excerpt, the
 * constructor first copies them from bound to main.
 */
#include "partchannelsettingslink.h"

namespace Cv {

PartChannelSettingsLink::PartChannelSettingsLink(Channel* main, Channel* bound, bool excerpt)
    : _bound(bound)
{
    if (excerpt) {
        main->setSoloMute(bound->soloMute());
        main->setSolo(bound->solo());
        main->setMute(bound->mute());
    }
    // Attached last, after main has taken its starting values.
    setNotifier(main);
}

void PartChannelSettingsLink::propertyChanged(Channel::Prop p)
{
    const Channel* m = main();
    switch (p) {
    case Channel::Prop::SOLOMUTE: _bound->setSoloMute(m->soloMute()); break;
    case Channel::Prop::SOLO: _bound->setSolo(m->solo()); break;
    case Channel::Prop::MUTE: _bound->setMute(m->mute()); break;
    default: break;
    }
}

}  // namespace Cv
