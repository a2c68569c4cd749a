/*
 * Translates between normalised values, 0 to 1 across a parameter's range, and the real values an
 * effect keeps, using the effect's parameter table. Setters and getters look up a row by index or
 * name; without a match they do nothing or give 0. State is saved and restored through the same
 * normalised calls.
 */
#include "effects/effect.h"

#include <cmath>

namespace Cv {

double Effect::toReal(const ParDescr& p, double normalized)
{
    const float range = p.max - p.min;
    // For a logarithmic parameter min and max are themselves logarithms, so exp follows the
    // interpolation. A linear range of 1 to 20 turns 0.5 into 10.5.
    const double r = double(p.min) + double(range) * normalized;
    return p.log ? std::exp(r) : r;
}

double Effect::toNormalized(const ParDescr& p, double real)
{
    const double x = p.log ? std::log(real) : real;
    const float range = p.max - p.min;
    return (x - double(p.min)) / double(range);
}

const ParDescr* Effect::parameter(int idx) const
{
    const std::vector<ParDescr>& table = parDescr();
    if (idx < 0 || size_t(idx) >= table.size()) {
        return nullptr;
    }
    return &table[size_t(idx)];
}

const ParDescr* Effect::parameter(const QString& name) const
{
    for (const ParDescr& p : parDescr()) {
        if (name == QLatin1String(p.name)) {
            return &p;
        }
    }
    return nullptr;
}

void Effect::setValue(int idx, double v)
{
    if (const ParDescr* p = parameter(idx)) {
        setNValue(p->id, toReal(*p, v));
    }
}

void Effect::setValue(const QString& name, double v)
{
    if (const ParDescr* p = parameter(name)) {
        // The id serves as a row index here, so a table must list its rows in id order from 0.
        setValue(p->id, v);
    }
}

double Effect::value(int idx) const
{
    const ParDescr* p = parameter(idx);
    return p ? toNormalized(*p, nvalue(idx)) : 0.0;
}

double Effect::value(const QString& name) const
{
    const ParDescr* p = parameter(name);
    return p ? value(p->id) : 0.0;
}

SynthesizerGroup Effect::state() const
{
    return SynthesizerGroup(QString(), {});
}

SynthesizerGroup Effect::parameterState() const
{
    std::vector<IdValue> values;
    for (const ParDescr& p : parDescr()) {
        values.push_back({ p.id, QString::number(value(p.id), 'g', 6) });
    }
    return SynthesizerGroup(name(), values);
}

void Effect::setParameterState(const SynthesizerGroup& group)
{
    for (const IdValue& v : group) {
        // An id outside the table is skipped, and text that is not a number counts as 0, the
        // parameter's minimum.
        setValue(v.id, v.data.toDouble());
    }
}

}  // namespace Cv
