/*
 * Spreads a signal out in time with a feedback delay line of fixed length.
 */
#ifndef CV_DIFF1_H
#define CV_DIFF1_H

#include <cstddef>
#include <vector>

namespace Cv {

// An allpass diffuser.
class Diff1
{
public:
    void init(int size, float c)
    {
        _line.assign(size_t(size), 0.0f);
        _size = size;
        _c = c;
        _i = 0;
    }
    void fini()
    {
        _line.clear();
        _line.shrink_to_fit();
        _size = 0;
    }
    // With a coefficient of 0.5 an impulse of 1 returns 0.5 at once and 0.75 after size more
    // calls. init must have set a size of at least 1.
    float process(float x)
    {
        const float z = _line[size_t(_i)];
        x -= _c * z;
        _line[size_t(_i)] = x;
        if (++_i == _size) {
            _i = 0;
        }
        return z + _c * x;
    }
    int size() const { return _size; }
    float coefficient() const { return _c; }

private:
    int _i = 0;
    float _c = 0.0f;
    int _size = 0;
    std::vector<float> _line;
};

}  // namespace Cv

#endif
