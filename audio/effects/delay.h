#ifndef CV_DELAY_H
#define CV_DELAY_H

#include <cstddef>
#include <vector>

namespace Cv {

// A feedback delay line: read the oldest sample, then write the newest over it.
class Delay
{
public:
    void init(int size)
    {
        _line.assign(size_t(size), 0.0f);
        _size = size;
        _i = 0;
    }
    void fini()
    {
        _line.clear();
        _line.shrink_to_fit();
        _size = 0;
    }
    float read() const { return _line[size_t(_i)]; }
    void write(float x)
    {
        _line[size_t(_i)] = x;
        if (++_i == _size) {
            _i = 0;
        }
    }
    int size() const { return _size; }

private:
    int _i = 0;
    int _size = 0;
    std::vector<float> _line;
};

}  // namespace Cv

#endif
