/*
 * An instrument keeps a list of zones and a separate global zone, null at first, and cannot be
 * copied.
 */
#ifndef FLUIDS_INSTRUMENT_H
#define FLUIDS_INSTRUMENT_H

#include <list>

namespace FluidS {

class Zone;

class Instrument
{
public:
    Instrument() = default;
    ~Instrument();
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    bool import_sfont();

    Zone* globalZone = nullptr;
    std::list<Zone*> zones;
};

}  // namespace FluidS

#endif
