// The JACK client interface, bound at run time to "libjack.so.0". Without
// the library every entry point returns its failure value.

#include "jackloader.h"

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

#include <jack/intclient.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/statistics.h>
#include <jack/thread.h>
#include <jack/transport.h>

namespace Cv {

// Defines functions under JACK's own names that forward to the library opened with dlopen, so
// callers use the ordinary JACK headers and the program starts on machines without JACK. A call
// looks in the cache of its own entry point; on a miss, cvJackResolve asks load_jack_function for
// the symbol and keeps the pointer. The call then goes through that pointer with its arguments
// unchanged, or ends in the fallback when there is none. The shared state is the library handle,
// set during static initialisation, and one atomic pointer per entry point.
static void* openJackLibrary()
{
    // Only the presence of the variable counts, not its value: SKIP_LIBJACK=0 also keeps the
    // library from being opened. A failed dlopen gives the same null handle, so the rest of the
    // code doesn't distinguish a skipped library from a missing one. RTLD_LAZY puts off binding
    // the functions the library itself calls until they are first used.
    return std::getenv("SKIP_LIBJACK") ? nullptr : dlopen("libjack.so.0", RTLD_LAZY);
}

// decided once, before main; never closed
static void* const jackLibrary = openJackLibrary();

// Null means either that there is no library or that the library lacks this symbol, for instance
// because it implements another range of the interface. The name must be the plain C name, since
// dlsym knows nothing of parameter types.
void* load_jack_function(const char* name)
{
    // The test on the handle is essential. Where RTLD_DEFAULT is a null pointer, as in glibc,
    // dlsym with a null handle searches the whole program and could return the entry point of the
    // same name defined below, which would then call itself without end. With a real handle the
    // search covers just the library and its dependencies.
    return jackLibrary ? dlsym(jackLibrary, name) : nullptr;
}

}  // namespace Cv

namespace {

// A cached look-up; a miss stays null and is repeated at the next call.
template<typename Fn> Fn cvJackResolve(std::atomic<void*>& cache, const char* name)
{
    // Relaxed order is enough because the pointer publishes no other data: the library was loaded
    // during static initialisation. Two threads that miss together both do the look-up and store
    // the same address, so neither needs a lock.
    void* p = cache.load(std::memory_order_relaxed);
    if (!p) {
        p = Cv::load_jack_function(name);
        // A null result is stored as well, which leaves the cache as it was. A call made by
        // another static initialiser before the handle is set therefore gets the fallback, yet
        // later calls can still find the function.
        cache.store(p, std::memory_order_relaxed);
    }
    // The compiler can't check this cast from a data pointer to a function pointer, which POSIX
    // systems support for dlsym results. Fn has to match the library's real signature, and the
    // caller has to test for null before calling.
    return reinterpret_cast<Fn>(p);
}

// -1 in an unsigned or enumerated result: every bit set
template<typename T> T cvJackAllBits()
{
    T v;
    // Filling the bytes works alike for integers and enumerations of whatever width, without a
    // cast per type: a 32-bit jack_nframes_t becomes 4294967295, a 64-bit jack_time_t
    // 18446744073709551615. T must be a plain type that may be overwritten bytewise. The result
    // isn't zero, so a caller that tests a rate or a frame count for zero doesn't notice the
    // failure.
    std::memset(&v, 0xFF, sizeof(v));
    return v;
}

}  // namespace

// Both params and args come with their parentheses, which lets their commas pass through the macro
// as one argument; "fn args" thus expands to a call such as fn (a1, a2). The static cache sits
// inside the generated body, so each function has its own, and its constant initialiser needs no
// guard at run time. The fallback is evaluated only when the look-up fails. Uses belong at global
// scope, where they define the C functions the JACK headers declare.
#define CV_JACK_ENTRY(ret, name, fallback, params, args)                        \
    ret name params                                                             \
    {                                                                           \
        static std::atomic<void*> cache { nullptr };                            \
        using Fn = ret(*) params;                                               \
        const Fn fn = cvJackResolve<Fn>(cache, #name);                          \
        return fn ? fn args : fallback;                                         \
    }

// A separate form is needed because a void function has no fallback value to choose. Without the
// symbol the call does nothing and the caller isn't told: jack_get_version, for example, leaves
// its four integers untouched, so they should be initialised beforehand.
#define CV_JACK_VOID(name, params, args)                                        \
    void name params                                                            \
    {                                                                           \
        static std::atomic<void*> cache { nullptr };                            \
        using Fn = void(*) params;                                              \
        const Fn fn = cvJackResolve<Fn>(cache, #name);                          \
        if (fn) {                                                               \
            fn args;                                                            \
        }                                                                       \
    }

// The optional argument is the server name, passed when the options ask for it.
jack_client_t* jack_client_open(const char* name, jack_options_t options, jack_status_t* status, ...)
{
    // Written out by hand because the macros can't pass on a variable argument list.
    static std::atomic<void*> cache { nullptr };
    using Fn = jack_client_t* (*)(const char*, jack_options_t, jack_status_t*, ...);
    const Fn fn = cvJackResolve<Fn>(cache, "jack_client_open");
    // The status isn't written here, so after a null result it holds whatever the caller put
    // there.
    if (!fn) {
        return nullptr;
    }
    // The options are bit flags that may be combined, hence the mask: JackServerName |
    // JackNoStartServer still selects the path below. Without the flag no extra argument may have
    // been passed, and reading one would be undefined behaviour.
    if (!(options & JackServerName)) {
        return fn(name, options, status);
    }
    va_list ap;
    va_start(ap, status);
    // Must be read as exactly the type the caller passed, a C string. Just the pointer is copied,
    // so it stays usable after va_end.
    const char* server = va_arg(ap, const char*);
    va_end(ap);
    return fn(name, options, status, server);
}

// Fallbacks follow the result type: null for pointers, -1 for int and float, all bits set for
// unsigned and enumerated types; jack_client_thread_id alone gives 0. Yes-or-no functions such as
// jack_port_connected also give -1, which counts as true in a condition, so compare with > 0 where
// the library may be absent. Output parameters are left unwritten on failure, as with the position
// of jack_transport_query. Keep each parameter list identical to the header's: a different one
// defines a C++ overload and leaves the C function undefined.
CV_JACK_ENTRY(const char*, jack_get_version_string, nullptr, (), ())
CV_JACK_ENTRY(jack_client_t*, jack_client_new, nullptr, (const char* a1), (a1))
CV_JACK_ENTRY(char*, jack_get_client_name, nullptr, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(char*, jack_get_internal_client_name, nullptr, (jack_client_t* a1, jack_intclient_t a2), (a1, a2))
CV_JACK_ENTRY(jack_port_t*, jack_port_register, nullptr, (jack_client_t* a1, const char* a2, const char* a3, unsigned long a4, unsigned long a5), (a1, a2, a3, a4, a5))
CV_JACK_ENTRY(void*, jack_port_get_buffer, nullptr, (jack_port_t* a1, jack_nframes_t a2), (a1, a2))
CV_JACK_ENTRY(const char*, jack_port_name, nullptr, (const jack_port_t* a1), (a1))
CV_JACK_ENTRY(const char*, jack_port_short_name, nullptr, (const jack_port_t* a1), (a1))
CV_JACK_ENTRY(const char*, jack_port_type, nullptr, (const jack_port_t* a1), (a1))
CV_JACK_ENTRY(const char**, jack_port_get_connections, nullptr, (const jack_port_t* a1), (a1))
CV_JACK_ENTRY(const char**, jack_port_get_all_connections, nullptr, (const jack_client_t* a1, const jack_port_t* a2), (a1, a2))
CV_JACK_ENTRY(const char**, jack_get_ports, nullptr, (jack_client_t* a1, const char* a2, const char* a3, unsigned long a4), (a1, a2, a3, a4))
CV_JACK_ENTRY(jack_port_t*, jack_port_by_name, nullptr, (jack_client_t* a1, const char* a2), (a1, a2))
CV_JACK_ENTRY(jack_port_t*, jack_port_by_id, nullptr, (jack_client_t* a1, jack_port_id_t a2), (a1, a2))
CV_JACK_ENTRY(jack_native_thread_t, jack_client_thread_id, 0, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(jack_midi_data_t*, jack_midi_event_reserve, nullptr, (void* a1, jack_nframes_t a2, size_t a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_client_close, -1, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_client_name_size, -1, (), ())
CV_JACK_ENTRY(int, jack_internal_client_new, -1, (const char* a1, const char* a2, const char* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_is_realtime, -1, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_set_process_callback, -1, (jack_client_t* a1, JackProcessCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(jack_nframes_t, jack_thread_wait, cvJackAllBits<jack_nframes_t>(), (jack_client_t* a1, int a2), (a1, a2))
CV_JACK_ENTRY(jack_nframes_t, jack_cycle_wait, cvJackAllBits<jack_nframes_t>(), (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_set_thread_init_callback, -1, (jack_client_t* a1, JackThreadInitCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_set_freewheel_callback, -1, (jack_client_t* a1, JackFreewheelCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_set_freewheel, -1, (jack_client_t* a1, int a2), (a1, a2))
CV_JACK_ENTRY(int, jack_set_buffer_size, -1, (jack_client_t* a1, jack_nframes_t a2), (a1, a2))
CV_JACK_ENTRY(int, jack_set_buffer_size_callback, -1, (jack_client_t* a1, JackBufferSizeCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_set_sample_rate_callback, -1, (jack_client_t* a1, JackSampleRateCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_set_client_registration_callback, -1, (jack_client_t* a1, JackClientRegistrationCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_set_port_registration_callback, -1, (jack_client_t* a1, JackPortRegistrationCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_set_port_connect_callback, -1, (jack_client_t* a1, JackPortConnectCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_set_graph_order_callback, -1, (jack_client_t* a1, JackGraphOrderCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_set_xrun_callback, -1, (jack_client_t* a1, JackXRunCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_activate, -1, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_deactivate, -1, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_port_unregister, -1, (jack_client_t* a1, jack_port_t* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_flags, -1, (const jack_port_t* a1), (a1))
CV_JACK_ENTRY(int, jack_port_is_mine, -1, (const jack_client_t* a1, const jack_port_t* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_connected, -1, (const jack_port_t* a1), (a1))
CV_JACK_ENTRY(int, jack_port_connected_to, -1, (const jack_port_t* a1, const char* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_tie, -1, (jack_port_t* a1, jack_port_t* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_untie, -1, (jack_port_t* a1), (a1))
CV_JACK_ENTRY(jack_nframes_t, jack_port_get_latency, cvJackAllBits<jack_nframes_t>(), (jack_port_t* a1), (a1))
CV_JACK_ENTRY(jack_nframes_t, jack_port_get_total_latency, cvJackAllBits<jack_nframes_t>(), (jack_client_t* a1, jack_port_t* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_recompute_total_latency, -1, (jack_client_t* a1, jack_port_t* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_recompute_total_latencies, -1, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_port_set_name, -1, (jack_port_t* a1, const char* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_set_alias, -1, (jack_port_t* a1, const char* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_unset_alias, -1, (jack_port_t* a1, const char* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_get_aliases, -1, (const jack_port_t* a1, char* const a2[2]), (a1, a2))
CV_JACK_ENTRY(int, jack_port_request_monitor, -1, (jack_port_t* a1, int a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_request_monitor_by_name, -1, (jack_client_t* a1, const char* a2, int a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_port_ensure_monitor, -1, (jack_port_t* a1, int a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_monitoring_input, -1, (jack_port_t* a1), (a1))
CV_JACK_ENTRY(int, jack_connect, -1, (jack_client_t* a1, const char* a2, const char* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_disconnect, -1, (jack_client_t* a1, const char* a2, const char* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_port_disconnect, -1, (jack_client_t* a1, jack_port_t* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_port_name_size, -1, (), ())
CV_JACK_ENTRY(int, jack_port_type_size, -1, (), ())
CV_JACK_ENTRY(jack_nframes_t, jack_get_sample_rate, cvJackAllBits<jack_nframes_t>(), (jack_client_t* a1), (a1))
CV_JACK_ENTRY(jack_nframes_t, jack_get_buffer_size, cvJackAllBits<jack_nframes_t>(), (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_engine_takeover_timebase, -1, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(jack_nframes_t, jack_frames_since_cycle_start, cvJackAllBits<jack_nframes_t>(), (const jack_client_t* a1), (a1))
CV_JACK_ENTRY(jack_nframes_t, jack_time_to_frames, cvJackAllBits<jack_nframes_t>(), (const jack_client_t* a1, jack_time_t a2), (a1, a2))
CV_JACK_ENTRY(jack_nframes_t, jack_frame_time, cvJackAllBits<jack_nframes_t>(), (const jack_client_t* a1), (a1))
CV_JACK_ENTRY(jack_nframes_t, jack_last_frame_time, cvJackAllBits<jack_nframes_t>(), (const jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_release_timebase, -1, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_set_sync_callback, -1, (jack_client_t* a1, JackSyncCallback a2, void* a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_set_sync_timeout, -1, (jack_client_t* a1, jack_time_t a2), (a1, a2))
CV_JACK_ENTRY(int, jack_set_timebase_callback, -1, (jack_client_t* a1, int a2, JackTimebaseCallback a3, void* a4), (a1, a2, a3, a4))
CV_JACK_ENTRY(int, jack_transport_locate, -1, (jack_client_t* a1, jack_nframes_t a2), (a1, a2))
CV_JACK_ENTRY(jack_transport_state_t, jack_transport_query, cvJackAllBits<jack_transport_state_t>(), (const jack_client_t* a1, jack_position_t* a2), (a1, a2))
CV_JACK_ENTRY(jack_nframes_t, jack_get_current_transport_frame, cvJackAllBits<jack_nframes_t>(), (const jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_transport_reposition, -1, (jack_client_t* a1, const jack_position_t* a2), (a1, a2))
CV_JACK_ENTRY(int, jack_client_real_time_priority, -1, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_client_max_real_time_priority, -1, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(int, jack_acquire_real_time_scheduling, -1, (jack_native_thread_t a1, int a2), (a1, a2))
CV_JACK_ENTRY(int, jack_client_create_thread, -1, (jack_client_t* a1, jack_native_thread_t* a2, int a3, int a4, void* (* a5)(void*), void* a6), (a1, a2, a3, a4, a5, a6))
CV_JACK_ENTRY(int, jack_drop_real_time_scheduling, -1, (jack_native_thread_t a1), (a1))
CV_JACK_ENTRY(int, jack_client_stop_thread, -1, (jack_client_t* a1, jack_native_thread_t a2), (a1, a2))
CV_JACK_ENTRY(int, jack_client_kill_thread, -1, (jack_client_t* a1, jack_native_thread_t a2), (a1, a2))
CV_JACK_ENTRY(jack_status_t, jack_internal_client_unload, cvJackAllBits<jack_status_t>(), (jack_client_t* a1, jack_intclient_t a2), (a1, a2))
CV_JACK_ENTRY(uint32_t, jack_midi_get_event_count, cvJackAllBits<uint32_t>(), (void* a1), (a1))
CV_JACK_ENTRY(int, jack_midi_event_get, -1, (jack_midi_event_t* a1, void* a2, uint32_t a3), (a1, a2, a3))
CV_JACK_ENTRY(int, jack_midi_event_write, -1, (void* a1, jack_nframes_t a2, const jack_midi_data_t* a3, size_t a4), (a1, a2, a3, a4))
CV_JACK_ENTRY(uint32_t, jack_midi_get_lost_event_count, cvJackAllBits<uint32_t>(), (void* a1), (a1))
CV_JACK_ENTRY(jack_time_t, jack_get_time, cvJackAllBits<jack_time_t>(), (), ())
CV_JACK_ENTRY(jack_time_t, jack_frames_to_time, cvJackAllBits<jack_time_t>(), (const jack_client_t* a1, jack_nframes_t a2), (a1, a2))
CV_JACK_ENTRY(jack_intclient_t, jack_internal_client_handle, cvJackAllBits<jack_intclient_t>(), (jack_client_t* a1, const char* a2, jack_status_t* a3), (a1, a2, a3))
CV_JACK_ENTRY(size_t, jack_midi_max_event_size, cvJackAllBits<size_t>(), (void* a1), (a1))
CV_JACK_ENTRY(float, jack_cpu_load, -1.0f, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(float, jack_get_max_delayed_usecs, -1.0f, (jack_client_t* a1), (a1))
CV_JACK_ENTRY(float, jack_get_xrun_delayed_usecs, -1.0f, (jack_client_t* a1), (a1))
CV_JACK_VOID(jack_get_version, (int* a1, int* a2, int* a3, int* a4), (a1, a2, a3, a4))
CV_JACK_VOID(jack_internal_client_close, (const char* a1), (a1))
CV_JACK_VOID(jack_cycle_signal, (jack_client_t* a1, int a2), (a1, a2))
CV_JACK_VOID(jack_port_set_latency, (jack_port_t* a1, jack_nframes_t a2), (a1, a2))
CV_JACK_VOID(jack_set_error_function, (void (* a1)(const char* )), (a1))
CV_JACK_VOID(jack_set_info_function, (void (* a1)(const char* )), (a1))
CV_JACK_VOID(jack_reset_max_delayed_usecs, (jack_client_t* a1), (a1))
CV_JACK_VOID(jack_transport_start, (jack_client_t* a1), (a1))
CV_JACK_VOID(jack_transport_stop, (jack_client_t* a1), (a1))
CV_JACK_VOID(jack_free, (void* a1), (a1))
CV_JACK_VOID(jack_midi_clear_buffer, (void* a1), (a1))

#undef CV_JACK_ENTRY
#undef CV_JACK_VOID
