#ifndef CV_EFFECT_H
#define CV_EFFECT_H

#include <vector>

#include <QObject>
#include <QString>

#include "playback/synthesizerstate.h"

namespace Cv {

class EffectGui;

// One parameter of an effect. For a log parameter min and max hold the
// natural logarithms of the bounds; init is always in real units.
struct ParDescr {
    int id;
    const char* name;
    bool log;
    float min;
    float max;
    float init;
};

// An audio effect on interleaved stereo blocks, with numbered parameters in
// two scales: the real value (nvalue) and the normalized one (value, 0..1).
class Effect : public QObject
{
    Q_OBJECT

public:
    explicit Effect(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE virtual void setValue(const QString& name, double v);
    Q_INVOKABLE virtual void setValue(int idx, double v);
    Q_INVOKABLE virtual void setNValue(int idx, double v) = 0;
    // in and out are different buffers of 2 × frames floats.
    virtual void process(int frames, float* in, float* out) = 0;
    virtual const char* name() const = 0;
    virtual void init(float sampleRate) {}
    virtual const std::vector<ParDescr>& parDescr() const = 0;
    virtual double value(int idx) const;
    virtual double nvalue(int idx) const { return 0.0; }
    virtual const ParDescr* parameter(int idx) const;
    virtual const ParDescr* parameter(const QString& name) const;
    virtual SynthesizerGroup state() const;
    virtual void setState(const SynthesizerGroup&) {}
    virtual EffectGui* gui() { return _gui; }

    Q_INVOKABLE double value(const QString& name) const;

    // Conversions between the real and the normalized scale of a parameter.
    static double toReal(const ParDescr& p, double normalized);
    static double toNormalized(const ParDescr& p, double real);

protected:
    // The group named after the effect with every parameter's normalized value.
    SynthesizerGroup parameterState() const;
    // Sets each pair's parameter from its text; a text that is no number reads as 0.
    void setParameterState(const SynthesizerGroup& group);

    EffectGui* _gui = nullptr;
};

}  // namespace Cv

#endif
