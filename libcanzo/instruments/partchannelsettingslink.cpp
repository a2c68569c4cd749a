/*
 * Keeps one channel's settings in step with another's, in one direction. The link registers as
 * listener of the main channel; for each reported property it reads the current value there and
 * writes it to the bound channel.
 */
#include "partchannelsettingslink.h"

namespace Cv {

PartChannelSettingsLink::PartChannelSettingsLink(Channel* main, Channel* bound, bool excerpt)
    : _bound(bound), _excerpt(excerpt)
{
    // Copied before the link starts listening, so these writes are not passed back to the bound
    // channel.
    if (excerpt) {
        main->setSoloMute(bound->soloMute());
        main->setSolo(bound->solo());
        main->setMute(bound->mute());
    }
    setNotifier(main);
}

void PartChannelSettingsLink::propertyChanged(Channel::Prop p)
{
    const Channel* m = main();
    if (!m || !_bound) {
        return;
    }
    const bool soloOrMute = p == Channel::Prop::SOLOMUTE || p == Channel::Prop::SOLO || p == Channel::Prop::MUTE;
    // The two flags must agree. Without excerpt, MUTE gives true against false and stops, while
    // VOLUME passes; with excerpt it is the reverse.
    if (soloOrMute != _excerpt) {
        return;
    }
    switch (p) {
    case Channel::Prop::VOLUME: _bound->setVolume(m->volume()); break;
    case Channel::Prop::PAN: _bound->setPan(m->pan()); break;
    case Channel::Prop::CHORUS: _bound->setChorus(m->chorus()); break;
    case Channel::Prop::REVERB: _bound->setReverb(m->reverb()); break;
    case Channel::Prop::NAME: _bound->setName(m->name()); break;
    case Channel::Prop::DESCRIPTION: _bound->setDescription(m->description()); break;
    case Channel::Prop::PROGRAM: _bound->setProgram(m->program()); break;
    case Channel::Prop::BANK: _bound->setBank(m->bank()); break;
    case Channel::Prop::COLOR: _bound->setColor(m->color()); break;
    case Channel::Prop::SOLOMUTE: _bound->setSoloMute(m->soloMute()); break;
    case Channel::Prop::SOLO: _bound->setSolo(m->solo()); break;
    case Channel::Prop::MUTE: _bound->setMute(m->mute()); break;
    case Channel::Prop::SYNTI: _bound->setSynti(m->synti()); break;
    case Channel::Prop::CHANNEL: _bound->setChannel(m->channel()); break;
    case Channel::Prop::USER_BANK_CONTROL: _bound->setUserBankController(m->userBankController()); break;
    }
}

}  // namespace Cv
