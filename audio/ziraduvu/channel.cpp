/*
 * Keeps one channel's controller values and turns them into the pan and volume gains that voices
 * read. controller() stores the value, then updates a gain, releases voices or changes the
 * program, and finally has the instrument's zones recompute their controller gain for this
 * channel.
 */
#include "ziraduvu/channel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ziraduvu/voice.h"
#include "ziraduvu/zinstrument.h"
#include "ziraduvu/ziraduvu.h"

Channel::Channel(Ziraduvu* z, int idx)
    : _ziraduvu(z), _idx(idx)
{
    std::fill(_ctrl, _ctrl + 128, 0);
    _ctrl[11] = 127;
}

void Channel::resetCC()
{
    if (!_instrument) {
        return;
    }
    for (int i = 0; i < 128; ++i) {
        // A value of -1 marks a controller the instrument leaves alone, so the channel keeps its
        // present value.
        if (_instrument->setcc(i) != -1) {
            _ctrl[i] = static_cast<signed char>(_instrument->setcc(i));
        }
    }
}

void Channel::controller(int c, int val)
{
    // Number 129, the program change below, has no slot in the array.
    if (c < 128) {
        _ctrl[c] = static_cast<signed char>(val);
    }
    switch (c) {
    case 7:
        _midiVolume = float(val) / 127.0f;
        break;
    case 10: {
        // Keeps the summed power constant: 0 and 1 are hard left, 64 gives an angle of pi/4 and
        // equal gains of 0.707, and 127 is hard right.
        const double a = std::max(val - 1, 0) * (M_PI / 2.0) / 126.0;
        _panLeft = float(std::cos(a));
        _panRight = float(std::sin(a));
        break;
    }
    case 64:
        if (val < 64) {
            for (Voice* v = _ziraduvu->activeVoices(); v; v = v->next) {
                if (v->channel() == this && v->isSustained()) {
                    v->release();
                }
            }
        }
        break;
    case 123:
        for (Voice* v = _ziraduvu->activeVoices(); v; v = v->next) {
            if (v->channel() == this && !v->isOff()) {
                v->release();
            }
        }
        break;
    case 129: {
        printf("Ziraduvu: program %d\n", val);
        ZInstrument* i = _ziraduvu->instrument(val);
        if (!i) {
            printf("   not found\n");
        } else if (i != _instrument) {
            for (Voice* v = _ziraduvu->activeVoices(); v; v = v->next) {
                v->off();
            }
            _instrument = i;
            resetCC();
        }
        fflush(stdout);
        break;
    }
    default:
        break;
    }
    if (_instrument) {
        for (Zone* z : _instrument->zones()) {
            z->updateCCGain(this);
        }
    }
}
