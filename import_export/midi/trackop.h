#ifndef CV_TRACKOP_H
#define CV_TRACKOP_H

#include <map>

namespace Cv {
namespace MidiOperations {

// An import option with a default (key -1) and values of single tracks.
template<typename T>
class TrackOp
{
public:
    explicit TrackOp(const T& defaultValue)
    {
        _values.insert({ -1, defaultValue });
    }

    const T& value(int trackIndex) const
    {
        const auto it = _values.find(trackIndex);
        return it == _values.end() ? _values.at(-1) : it->second;
    }
    // A value equal to the track's current one is not stored, so the track
    // keeps following the default.
    void setValue(int trackIndex, const T& v)
    {
        if (v == value(trackIndex)) {
            return;
        }
        _values[trackIndex] = v;
    }
    const T& defaultValue() const { return _values.at(-1); }
    // Every track follows the default again.
    void clearValues()
    {
        const T defaultCopy = defaultValue();
        _values.clear();
        _values.insert({ -1, defaultCopy });
    }
    // Does nothing once a default was fixed (canRedefineLater false).
    void setDefaultValue(const T& v, bool canRedefineLater = true)
    {
        if (!_canRedefineDefaultLater) {
            return;
        }
        _values[-1] = v;
        _canRedefineDefaultLater = canRedefineLater;
    }
    bool canRedefineDefaultLater() const { return _canRedefineDefaultLater; }

private:
    std::map<int, T> _values;
    bool _canRedefineDefaultLater = true;
};

}  // namespace MidiOperations
}  // namespace Cv

#endif
