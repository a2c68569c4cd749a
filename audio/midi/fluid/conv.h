#ifndef FLUIDS_CONV_H
#define FLUIDS_CONV_H

namespace FluidS {

// Builds the conversion tables; done once per process.
void fluid_conversion_config();

float fluid_cb2amp(float cb);
float fluid_atten2amp(float atten);
float fluid_tc2sec(float tc);
float fluid_tc2sec_delay(float tc);
float fluid_tc2sec_attack(float tc);
float fluid_tc2sec_release(float tc);
float fluid_act2hz(float c);
float fluid_pan(float c, int left);
float fluid_concave(float val);
float fluid_convex(float val);

}  // namespace FluidS

#endif
