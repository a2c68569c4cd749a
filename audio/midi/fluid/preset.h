/*
 * Holds a preset of a SoundFont: its name, the bank and number that order it within the font, and
 * its zones. The loader first puts null slots into the zone list and later replaces them by Zone
 * objects.
 */
#ifndef FLUIDS_PRESET_H
#define FLUIDS_PRESET_H

#include <list>

#include <QString>

namespace FluidS {

class Fluid;
class SFont;
class Zone;

class Preset
{
public:
    explicit Preset(SFont* s) : sfont(s) {}
    ~Preset();
    Preset(const Preset&) = delete;
    Preset& operator=(const Preset&) = delete;

    bool importSfont();
    int noteon(Fluid* synth, unsigned noteId, int chan, int key, int vel, double tuning);
    void loadSamples();

    int get_banknum() const { return bank; }
    int get_num() const { return num; }
    QString get_name() const { return name; }
    SFont* get_sfont() const { return sfont; }

    QString name;
    SFont* sfont;
    int bank = 0;
    int num = 0;
    Zone* globalZone = nullptr;
    std::list<Zone*> zones;
};

}  // namespace FluidS

#endif
