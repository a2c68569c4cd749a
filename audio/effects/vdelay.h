/*
 * Passes samples through a ring buffer with separate read and write positions. init has to come
 * before the first write, as it gives the buffer its length.
 */
#ifndef CV_VDELAY_H
#define CV_VDELAY_H

#include <vector>

namespace Cv {

// A delay line with a settable distance between writing and reading.
class Vdelay
{
public:
    void init(int size)
    {
        _line.assign(size_t(size), 0.0f);
        _size = size;
        _ir = _iw = 0;
    }
    void fini()
    {
        _line.clear();
        _line.shrink_to_fit();
        _size = 0;
        _ir = _iw = 0;
    }
    void set_delay(int d)
    {
        // d must lie in 0..size-1, because the size is added at most once: with size 4800, _iw 100
        // and d 960, _ir becomes 3940.
        _ir = _iw - d;
        if (_ir < 0) {
            _ir += _size;
        }
    }
    void write(float x)
    {
        _line[size_t(_iw)] = x;
        if (++_iw == _size) {
            _iw = 0;
        }
    }
    float read()
    {
        const float x = _line[size_t(_ir)];
        if (++_ir == _size) {
            _ir = 0;
        }
        return x;
    }
    int size() const { return _size; }
    int readIndex() const { return _ir; }
    int writeIndex() const { return _iw; }

private:
    int _ir = 0;
    int _iw = 0;
    int _size = 0;
    std::vector<float> _line;
};

}  // namespace Cv

#endif
