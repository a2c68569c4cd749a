// A MIDI file saved as a score file of the same name in the scores folder,
// and both given to the next start: Ctrl+Q asks about the unsaved import by
// its tab's name, and its Save proposes no file another tab holds; the
// score file stays as it was, and the import saved opens beside it. Run by the application tests
// (AppInstanceSessionQuitQuestion), one test after the other in one home.

#include <cstdio>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>

#include "cantovia.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "model/segment.h"
#include "midibytes.h"
#include "prefs/preferences.h"
#include "session.h"
#include "sessionsteps.h"
#include "scorefiles.h"
#include "windowtest.h"
#include "xtestinput.h"

namespace tst_quitquestionsession {

using namespace CvTest;

QString scoresFolder()
{
    return Cv::preferences.getString("application/paths/myScores");
}

// Where the first start noted the scores folder, for the next start's command line.
QString folderNote()
{
    return qEnvironmentVariable("HOME") + "/scores-folder.txt";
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

// Where the second start noted the file it saved the import in.
QString savedNote()
{
    return qEnvironmentVariable("HOME") + "/saved-import.txt";
}

// The first start: small.mid imported and saved as small.cvcz beside it.
TEST(QuitQuestionSession, ImportSavedBesideItsMidiFile)
{
    Session session([](Session& s) {
        ASSERT_TRUE(QDir().mkpath(scoresFolder()));
        ASSERT_TRUE(writeText(folderNote(), scoresFolder()));
        const QString mid = scoresFolder() + "/small.mid";
        ASSERT_TRUE(writeBytes(mid, pianoMidi()));
        s.step("the MIDI file imported");
        ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ mid }) }));
        ASSERT_TRUE(waitFor([]() { return score() != nullptr && !score()->importedFilePath().isEmpty(); }, 10000));
        s.step("saved as small.cvcz");
        const QString saved = scoresFolder() + "/small.cvcz";
        ASSERT_TRUE(withModal(s, []() { press("file-save-as"); }, { chooseFiles({ saved }) }));
        ASSERT_TRUE(waitFor([saved]() { return score()->fileInfo().absoluteFilePath() == saved; }));
        EXPECT_FALSE(score()->dirty());
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The next start with both files named on the command line, and Ctrl+Q.
TEST(QuitQuestionSession, QuitAsksAboutTheImportByItsTabsName)
{
    const QString folder = QString::fromUtf8(readBytes(folderNote()));
    ASSERT_FALSE(folder.isEmpty()) << "no scores folder noted by the first start";
    const QString saved = folder + "/small.cvcz";
    QByteArray savedBytes;
    QString proposed;
    BoxSeen question;
    int questions = 0;
    Session session([&](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 2; }, 10000));
        EXPECT_EQ(tabTexts().join(" | ").toStdString(), "small.mid | small.cvcz");
        EXPECT_EQ(scoresFolder().toStdString(), folder.toStdString());
        savedBytes = readBytes(saved);
        ASSERT_FALSE(savedBytes.isEmpty());
        Cv::MasterScore* imported = window()->scores().at(0);
        Cv::MasterScore* own = window()->scores().at(1);
        EXPECT_EQ(QFileInfo(imported->importedFilePath()).fileName().toStdString(), "small.mid");
        EXPECT_EQ(own->fileInfo().absoluteFilePath().toStdString(), saved.toStdString());
        EXPECT_FALSE(own->dirty());

        s.step("Ctrl+Q, the question answered with Save");
        focusView();
        const auto saveStep = [&](QWidget* w) {
            auto dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
            proposed = dialog->selectedFiles().value(0);
            std::printf("[quit] the save dialog \"%s\" proposes %s\n", qPrintable(dialog->windowTitle()),
                        qPrintable(proposed));
            std::fflush(stdout);
            // a file another tab holds would be replaced: not taken
            if (QFileInfo(proposed).absoluteFilePath() == saved) {
                dialog->reject();
                return;
            }
            QMetaObject::invokeMethod(dialog, "accept");
        };
        const auto countQuestion = [&](QWidget* w) {
            ++questions;
            pressButton(QMessageBox::Save, &question)(w);
        };
        EXPECT_TRUE(withModal(s, [&x]() { x.key(Qt::Key_Q, Qt::ControlModifier); }, { countQuestion, saveStep }));
        std::printf("[quit] the question: %s\n", qPrintable(QString(question.text).replace('\n', ' ')));
        std::fflush(stdout);
        EXPECT_EQ(question.text.toStdString(), "Save changes to the score \"small.mid\"\nbefore closing?");
        EXPECT_NE(QFileInfo(proposed).absoluteFilePath().toStdString(), saved.toStdString())
            << "the save proposes the other tab's file";
        if (window()->isVisible()) {
            // the quit was called off: the rest left unsaved
            s.discardChanges();
            window()->close();
        }
        EXPECT_TRUE(waitFor([]() { return !window()->isVisible(); }, 20000)) << "the window did not close";
    });
    EXPECT_EQ(session.run({ folder + "/small.mid", saved }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
    EXPECT_EQ(questions, 1) << "questions asked at the quit";
    EXPECT_TRUE(readBytes(saved) == savedBytes) << "the other tab's file changed";
    ASSERT_FALSE(proposed.isEmpty());
    EXPECT_EQ(QFileInfo(proposed).absolutePath().toStdString(), folder.toStdString());
    EXPECT_TRUE(QFileInfo::exists(proposed)) << qPrintable(proposed) << " not written";
    EXPECT_TRUE(writeText(savedNote(), proposed));
}

// The pitches of the chords of the first staff, in order.
std::vector<int> pitches(Cv::Score* s)
{
    std::vector<int> l;
    for (Cv::Segment* seg = s->firstSegment(Cv::SegmentType::ChordRest); seg; seg = seg->next1(Cv::SegmentType::ChordRest)) {
        if (seg->element(0) && seg->element(0)->type() == Cv::ElementType::CHORD) {
            for (const Cv::Note* n : static_cast<Cv::Chord*>(seg->element(0))->notes()) {
                l.push_back(n->pitch());
            }
        }
    }
    return l;
}

// The third start: the import saved at the quit opens beside the score
// file it was saved from, with the MIDI file's notes in both.
TEST(QuitQuestionSession, SavedImportOpensBesideTheScoreFile)
{
    const QString folder = QString::fromUtf8(readBytes(folderNote()));
    const QString saved = QString::fromUtf8(readBytes(savedNote()));
    ASSERT_FALSE(saved.isEmpty()) << "no import saved at the quit";
    Session session([&](Session& s) {
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 2; }, 10000));
        s.step("both files open");
        std::vector<int> played;
        for (int i = 0; i < 32; ++i) {
            played.push_back(60 + i % 8);
        }
        for (Cv::MasterScore* m : window()->scores()) {
            EXPECT_FALSE(m->created()) << qPrintable(m->fileInfo().fileName());
            EXPECT_TRUE(pitches(m) == played) << qPrintable(m->fileInfo().fileName()) << ": " << pitches(m).size()
                                              << " notes";
        }
        EXPECT_EQ(window()->scores().at(0)->fileInfo().absoluteFilePath().toStdString(), saved.toStdString());
        EXPECT_EQ(tabTexts().join(" | ").toStdString(),
                  (QFileInfo(saved).completeBaseName() + " | small").toStdString());
        window()->close();
    });
    EXPECT_EQ(session.run({ saved, folder + "/small.cvcz" }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_quitquestionsession
