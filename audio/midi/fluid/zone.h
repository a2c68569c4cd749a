#ifndef FLUIDS_ZONE_H
#define FLUIDS_ZONE_H

#include <cstdint>
#include <list>

#include "midi/fluid/gen.h"
#include "midi/fluid/mod.h"

namespace FluidS {

// A raw generator record of the file.
struct SFGen {
    unsigned short id = 0;
    union {
        short sword;
        unsigned short uword;
        struct {
            unsigned char lo;
            unsigned char hi;
        } range;
    } amount = { 0 };
};

// A raw modulator record of the file.
struct SFMod {
    unsigned short src = 0;
    unsigned short dest = 0;
    short amount = 0;
    unsigned short amtsrc = 0;
    unsigned short trans = 0;
};

// A zone of a preset (ref: its instrument) or of an instrument (ref: its sample).
class Zone
{
public:
    Zone() { fluid_gen_set_default_values(gen); }
    ~Zone();
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

    bool inside_range(int key, int vel) const
    {
        return keylo <= key && keyhi >= key && vello <= vel && velhi >= vel;
    }
    bool importZone();

    union {
        void* ref = nullptr;
        uintptr_t index;
    };
    std::list<SFGen*> gens;
    std::list<SFMod*> mods;
    int keylo = 0;
    int keyhi = 128;
    int vello = 0;
    int velhi = 128;
    Generator gen[GEN_LAST];
    std::list<Mod*> modList;
};

}  // namespace FluidS

#endif
