#ifndef CV_FILEOP_H
#define CV_FILEOP_H

namespace Cv {
namespace MidiOperations {

// An import option of a whole file: the user's value, else the default.
template<typename T>
class FileOp
{
public:
    explicit FileOp(const T& defaultValue)
        : _value(defaultValue), _defaultValue(defaultValue) {}

    const T& value() const { return _isSet ? _value : _defaultValue; }
    // A value equal to the current one leaves the option unset.
    void setValue(const T& v)
    {
        if (v == value()) {
            return;
        }
        _value = v;
        _isSet = true;
    }
    const T& defaultValue() const { return _defaultValue; }
    // Does nothing once a default was fixed (canRedefineLater false).
    void setDefaultValue(const T& v, bool canRedefineLater = true)
    {
        if (!_canRedefineDefaultLater) {
            return;
        }
        _defaultValue = v;
        _canRedefineDefaultLater = canRedefineLater;
    }
    bool canRedefineDefaultLater() const { return _canRedefineDefaultLater; }

private:
    T _value;
    bool _isSet = false;
    T _defaultValue;
    bool _canRedefineDefaultLater = true;
};

}  // namespace MidiOperations
}  // namespace Cv

#endif
