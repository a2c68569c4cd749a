// The JACK entry points bound at run time: with the library they reach it,
// and in a process started with "SKIP_LIBJACK" set (empty) they return their
// failure values.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QProcess>

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/statistics.h>

#include "jackloader.h"

namespace tst_jackloader {

using namespace Cv;

TEST(JackLoader, WithTheLibrary)
{
    // Only the variable's presence counts, not its value. SkippedLibrary also runs this test in
    // its child, where it has to skip.
    if (std::getenv("SKIP_LIBJACK")) {
        GTEST_SKIP() << "library skipped";
    }
    EXPECT_NE(load_jack_function("jack_client_open"), nullptr);
    EXPECT_EQ(load_jack_function("jack_no_such_function"), nullptr);
    ASSERT_NE(jack_get_version_string(), nullptr);
    // no server here, and none is started
    jack_status_t status {};
    // The status starts at zero, so the failure bit checked next must have been set by the call
    // itself.
    EXPECT_EQ(jack_client_open("cvloader", JackNoStartServer, &status), nullptr);
    EXPECT_TRUE(status & JackFailure);
}

// Checks run in the child process.
TEST(JackLoader, SkippedLibraryChild)
{
    if (!std::getenv("CV_JACKLOADER_CHILD")) {
        GTEST_SKIP() << "runs in the child of SkippedLibrary";
    }
    EXPECT_EQ(load_jack_function("jack_client_open"), nullptr);
    EXPECT_EQ(jack_client_open("cvloader", JackNoStartServer, nullptr), nullptr);
    // Numeric results fail with -1 in the function's own type: all bits set for unsigned frames
    // and times, -1.0f for the float ones. Pointers fail with null.
    EXPECT_EQ(jack_get_sample_rate(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(jack_frame_time(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(jack_activate(nullptr), -1);
    EXPECT_EQ(jack_port_register(nullptr, "x", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0), nullptr);
    EXPECT_EQ(jack_get_time(), ~jack_time_t(0));
    EXPECT_EQ(jack_cpu_load(nullptr), -1.0f);
    EXPECT_EQ(jack_get_max_delayed_usecs(nullptr), -1.0f);
    int v[4] = { 7, 8, 9, 10 };
    jack_get_version(&v[0], &v[1], &v[2], &v[3]);
    // The version call must leave its arguments as they were: 7 + 8 + 9 + 10 = 34. The two calls
    // after it return nothing, so the check is that they come back at all.
    EXPECT_EQ(v[0] + v[1] + v[2] + v[3], 34);
    jack_transport_start(nullptr);
    jack_midi_clear_buffer(nullptr);
}

TEST(JackLoader, SkippedLibrary)
{
    // Together with the filter below, this keeps the child from starting a child of its own.
    if (std::getenv("CV_JACKLOADER_CHILD")) {
        GTEST_SKIP();
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SKIP_LIBJACK", "");
    env.insert("CV_JACKLOADER_CHILD", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                { "--gtest_filter=JackLoader.SkippedLibraryChild:JackLoader.WithTheLibrary" });
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(out);
    // The exit code alone is not enough, because skipped tests also end with 0. The output must
    // show that the child's checks really ran and that the library test was skipped.
    EXPECT_TRUE(out.contains("[       OK ] JackLoader.SkippedLibraryChild")) << qPrintable(out);
    EXPECT_TRUE(out.contains("[  SKIPPED ] JackLoader.WithTheLibrary")) << qPrintable(out);
}

}  // namespace tst_jackloader
