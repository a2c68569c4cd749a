#ifndef ZIRADUVU_ENVELOPE_H
#define ZIRADUVU_ENVELOPE_H

// One stage of a voice's amplitude envelope.
class Envelope
{
public:
    // Rising from offset to max.
    static float egLin[256];
    // Falling from max to offset, linear in decibels over 79.7 dB.
    static float egPow[256];
    static void initTables();

    // Sets the length in output frames and the level to 1.
    void setTime(float ms, int sampleRate);
    // Advances one frame; a stage of length 0 ends at once at its final level.
    bool step()
    {
        if (count > 0) {
            --count;
        }
        if (!constant) {
            const int i = steps > 0 ? int((int64_t(count) * 256) / steps) : 0;
            val = offset + (max - offset) * table[i];
        }
        return count > 0;
    }

    int steps = 0;
    int count = 0;
    bool constant = false;
    float offset = 0.0f;
    float max = 1.0f;
    float val = 0.0f;
    float* table = egLin;
};

#endif
