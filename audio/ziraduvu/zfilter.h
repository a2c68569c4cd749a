#ifndef ZIRADUVU_ZFILTER_H
#define ZIRADUVU_ZFILTER_H

class Ziraduvu;
class Zone;

// A voice's cubic interpolation and its low-, high-, band-pass or band-reject filter.
class ZFilter
{
public:
    ZFilter();

    void initialize(const Ziraduvu* z, const Zone* zone, int velocity);
    // Recomputes the coefficients when the limited cutoff changed.
    void update();
    float apply(float x, bool left);
    static float interpolate(unsigned fraction, short a, short b, short c, short d);
    // Clears the filter's memory of earlier input and output.
    void clearHistory();

    float cutoff() const { return _cutoff; }
    float lastCutoff() const { return _lastCutoff; }

private:
    const Ziraduvu* _ziraduvu = nullptr;
    const Zone* _zone = nullptr;
    float _cutoff = 0.0f;
    float _lastCutoff = 0.0f;
    float _q = 0.0f;
    bool _firstTime = true;
    float x1L = 0.0f, x2L = 0.0f, y1L = 0.0f, y2L = 0.0f;
    float x1R = 0.0f, x2R = 0.0f, y1R = 0.0f, y2R = 0.0f;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float b0Incr = 0.0f, b1Incr = 0.0f, b2Incr = 0.0f, a1Incr = 0.0f, a2Incr = 0.0f;
    int incrCount = 0;
};

#endif
