// A stand-in for the LAME library that records the settings it is given
// and fails where FAKELAME_FAIL says: "init" (no encoder) or "encode".
// Built with FAKELAME_WITHOUT_CLOSE it lacks lame_close.

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {

// Nothing reads its member; the type exists so that lame_init has an address to hand out as the
// encoder handle.
struct fakelame_flags {
    int dummy;
};

static fakelame_flags fakelameEncoder;
static std::string fakelameLog;

// The environment is looked up on each call, so the failure can be switched on or off while the
// program runs. The value must match the whole word, and an unset variable means no failure.
static bool fakelameFails(const char* what)
{
    const char* v = std::getenv("FAKELAME_FAIL");
    return v && std::strcmp(v, what) == 0;
}

static int fakelameSet(const char* name, int value)
{
    // Entries pile up in call order and a repeated setter shows twice: brate 128 and then 192
    // gives "brate=128;brate=192;".
    fakelameLog += std::string(name) + "=" + std::to_string(value) + ";";
    return 0;
}

// What the encoder was told since the last lame_init.
const char* fakelame_log() { return fakelameLog.c_str(); }

void* lame_init()
{
    // Cleared before the failure check, so a failed init also leaves an empty log.
    fakelameLog.clear();
    return fakelameFails("init") ? nullptr : &fakelameEncoder;
}
const char* get_lame_version() { return "0.fake"; }
int lame_init_params(void*) { return 0; }
int lame_encode_buffer_float(void*, const float*, const float*, int, unsigned char* out, int)
{
    if (fakelameFails("encode")) {
        // A negative result is how LAME reports an encoding error; a result of zero or more counts
        // the bytes written.
        return -4;
    }
    // One byte is stored and reported, so out needs room for it although the size argument is
    // ignored.
    out[0] = 0;
    return 1;
}
int lame_encode_flush(void*, unsigned char*, int) { return 0; }
#ifndef FAKELAME_WITHOUT_CLOSE
// There is nothing to free, since the encoder handle points to a static object.
int lame_close(void*) { return 0; }
#endif
int lame_set_in_samplerate(void*, int v) { return fakelameSet("in_samplerate", v); }
int lame_set_out_samplerate(void*, int v) { return fakelameSet("out_samplerate", v); }
int lame_set_num_channels(void*, int v) { return fakelameSet("num_channels", v); }
int lame_set_quality(void*, int v) { return fakelameSet("quality", v); }
int lame_set_brate(void*, int v) { return fakelameSet("brate", v); }
int lame_set_VBR(void*, int v) { return fakelameSet("VBR", v); }
int lame_set_VBR_q(void*, int v) { return fakelameSet("VBR_q", v); }
int lame_set_mode(void*, int v) { return fakelameSet("mode", v); }
int lame_set_preset(void*, int v) { return fakelameSet("preset", v); }
int lame_set_error_protection(void*, int v) { return fakelameSet("error_protection", v); }
int lame_set_disable_reservoir(void*, int v) { return fakelameSet("disable_reservoir", v); }
int lame_set_padding_type(void*, int v) { return fakelameSet("padding_type", v); }
int lame_set_bWriteVbrTag(void*, int v) { return fakelameSet("bWriteVbrTag", v); }

}
