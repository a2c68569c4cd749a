// A MIDI file imported, saved as a score file, and the MIDI file opened
// again beside it, unchanged and changed: the saved score keeps its tab and
// its file, the two tabs tell the files apart, and the MIDI import panel is
// shown for the imported tab only.
// Run by the application tests (AppInstanceSessionMidiTabs) in a home of
// its own; tabs are clicked through the X server.

#include <QFrame>
#include <QTest>

#include "appglobals.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "midibytes.h"
#include "notes/note.h"
#include "panel/importmidipanel.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "session.h"
#include "sessionsteps.h"
#include "testutil.h"
#include "windowtest.h"
#include "xtestinput.h"

namespace tst_miditabssession {

using namespace CvTest;

QString homeFile(const QString& name)
{
    return qEnvironmentVariable("HOME") + "/" + name;
}

// Eight bars of quarter notes on a piano.
QByteArray pianoMidi()
{
    MidiTrack piano { "Piano", 0, {} };
    for (int i = 0; i < 32; ++i) {
        piano.notes.append({ 60 + i % 8, i * 480, 480 });
    }
    return midiBytes({ piano });
}

bool panelShown()
{
    return window()->importMidiPanel()->isVisible();
}

// The panel shows for the MIDI import and neither it nor its button for
// the score file.
void expectPanelFollowsTabs(XTestInput& x, int savedTab, int importTab)
{
    ASSERT_TRUE(clickTab(x, savedTab));
    EXPECT_TRUE(waitFor([]() { return !panelShown(); })) << "the import panel shows for the saved score";
    EXPECT_FALSE(window()->importMidiButtonFrame()->isVisible());
    ASSERT_TRUE(clickTab(x, importTab));
    EXPECT_TRUE(waitFor(panelShown)) << "no import panel for the MIDI import";
    ASSERT_TRUE(clickTab(x, savedTab));
    EXPECT_TRUE(waitFor([]() { return !panelShown(); })) << "the import panel shows for the saved score";
}

TEST(MidiTabsSession, SavedImportStaysBesideANewImport)
{
    const QString mid = homeFile("song.mid");
    ASSERT_TRUE(writeBytes(mid, pianoMidi()));
    Session session([mid](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return score() != nullptr; }, 10000));
        s.step("the MIDI file imported");
        EXPECT_EQ(tabTexts().join(" | "), QString("song"));
        EXPECT_TRUE(waitFor(panelShown)) << "no import panel for the MIDI import";

        s.step("saved as a score file");
        const QString saved = homeFile("song.cvcz");
        ASSERT_TRUE(withModal(s, []() { press("file-save-as"); }, { chooseFiles({ saved }) }));
        ASSERT_TRUE(waitFor([saved]() { return score()->fileInfo().absoluteFilePath() == saved; }));
        Cv::MasterScore* savedScore = score();
        EXPECT_FALSE(savedScore->dirty());
        EXPECT_TRUE(waitFor([]() { return !panelShown(); })) << "the import panel shows for the saved score";
        EXPECT_FALSE(window()->importMidiButtonFrame()->isVisible());
        const QByteArray written = readBytes(saved);
        ASSERT_FALSE(written.isEmpty());

        s.step("the MIDI file opened again beside the unchanged score");
        ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ mid }) }));
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 2; }, 10000)) << qPrintable(tabTexts().join(' '));
        // tabs of one name tell their files apart
        EXPECT_EQ(tabTexts().join(" | "), QString("song.cvcz | song.mid"));
        EXPECT_EQ(window()->scores().at(0), savedScore);
        EXPECT_EQ(savedScore->fileInfo().absoluteFilePath(), saved);
        Cv::MasterScore* imported = window()->scores().at(1);
        EXPECT_EQ(imported->importedFilePath(), mid);
        EXPECT_EQ(score(), imported);
        EXPECT_TRUE(waitFor(panelShown)) << "no import panel for the MIDI import";
        EXPECT_TRUE(readBytes(saved) == written) << "the saved score's file changed";
        expectPanelFollowsTabs(x, 0, 1);

        s.step("the import closed, the saved score changed");
        ASSERT_TRUE(clickTab(x, 1));
        // an import never saved is asked about
        ASSERT_TRUE(withModal(s, []() { press("file-close"); }, { pressButton(QMessageBox::Discard) }));
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 1; }));
        ASSERT_EQ(score(), savedScore);
        Cv::Note* n = chord(1, 0)->upNote();
        const int pitch = n->pitch();
        view()->adjustCanvasPosition(n, false);
        QCoreApplication::processEvents();
        x.click(view()->mapToGlobal(onView(n)));
        ASSERT_TRUE(waitFor([n]() { return score()->selection().element() == n; })) << "the click selected nothing";
        x.key(Qt::Key_Up);
        ASSERT_TRUE(waitFor([pitch]() { return chord(1, 0)->upNote()->pitch() == pitch + 1; }));
        x.key(Qt::Key_Escape);
        EXPECT_EQ(tabTexts().join(" | "), QString("song*"));

        s.step("the MIDI file opened again beside the changed score");
        ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ mid }) }));
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 2; }, 10000)) << qPrintable(tabTexts().join(' '));
        EXPECT_EQ(tabTexts().join(" | "), QString("song.cvcz* | song.mid"));
        EXPECT_EQ(window()->scores().at(0), savedScore);
        EXPECT_TRUE(savedScore->dirty());
        EXPECT_EQ(chord(1, 0, 0, savedScore)->upNote()->pitch(), pitch + 1);
        EXPECT_TRUE(readBytes(saved) == written) << "the saved score's file changed";
        EXPECT_TRUE(waitFor(panelShown)) << "no import panel for the MIDI import";
        expectPanelFollowsTabs(x, 0, 1);
        EXPECT_TRUE(s.unexpected().isEmpty()) << qPrintable(s.unexpected().join('\n'));

        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ mid }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_miditabssession
