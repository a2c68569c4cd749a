// A score of orchestral size saved from the real window with File > Save and
// File > Export as compressed MusicXML, then opened again, every note
// compared; and a save whose file could not be opened again, refused with
// the reason while the old file stays.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

#include "marks/articulation.h"
#include "playback/audio.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "export/exportdialog.h"
#include "largescorefile.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/segment.h"
#include "shortcut.h"
#include "windowtest.h"

namespace tst_largescoresave {

using namespace Cv;
using namespace CvTest;

// The first note of the score that is not the large score's, or empty.
QString firstDifference(const Score* s, const LargeScore& spec)
{
    if (s->nstaves() != spec.parts || s->nmeasures() != spec.measures) {
        return QString("%1 staves of %2 measures").arg(s->nstaves()).arg(s->nmeasures());
    }
    int m = 0;
    for (const Measure* measure = s->firstMeasure(); measure; measure = measure->nextMeasure(), ++m) {
        for (int p = 0; p < spec.parts; ++p) {
            const QString at = QString("part %1, measure %2").arg(p + 1).arg(m + 1);
            int n = 0;
            for (const Segment* seg = measure->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
                const Element* e = seg->element(p * VOICES);
                if (!e) {
                    continue;
                }
                const QString note = at + QString(", note %1: ").arg(n + 1);
                if (n >= 16 || e->type() != ElementType::CHORD) {
                    return note + "not a chord of the sixteen";
                }
                const Chord* c = static_cast<const Chord*>(e);
                if (seg->rtick() != Fraction(n, 16) || c->durationType().type() != TDuration::DurationType::V_16TH) {
                    return note + QString("a %1 at %2").arg(c->durationType().name(), seg->rtick().print());
                }
                if (c->notes().size() != 1 || c->upNote()->pitch() != largeScorePitch(p, m, n)) {
                    return note + QString("pitch %1").arg(c->upNote()->pitch());
                }
                if (c->articulations().size() != 1 || !c->articulations()[0]->isStaccato()) {
                    return note + "no staccato";
                }
                if (!c->beam() || c->beam()->elements().size() != 4 || c->beam()->elements()[n % 4] != c) {
                    return note + "not in its beam of four";
                }
                ++n;
            }
            if (n != 16) {
                return at + QString(": %1 notes").arg(n);
            }
        }
    }
    return QString();
}

class LargeScoreSave : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // the typeface question of MusicXML files answered before
        preferences.setPreference("import/compatibility/do_not_ask_me_again_xml", true);
    }
    // The entry of the File menu for the command.
    QAction* fileMenuEntry(const char* command) const
    {
        QAction* action = getAction(command);
        for (QAction* m : window->menuBar()->actions()) {
            if (m->menu() && QString(m->text()).remove('&') == "File" && m->menu()->actions().contains(action)) {
                return action;
            }
        }
        return nullptr;
    }
    // Closes the current score with File > Close; a score read from another
    // format asks whether to save it, and is discarded.
    void closeCurrent(bool asks = false)
    {
        const int before = window->scores().size();
        QAction* close = fileMenuEntry("file-close");
        ASSERT_NE(close, nullptr);
        BoxSeen seen;
        std::vector<ModalScript::Step> steps;
        if (asks) {
            steps.push_back(pressButton(QMessageBox::Discard, &seen));
        }
        ModalScript script(steps);
        close->trigger();
        QApplication::processEvents();
        EXPECT_EQ(script.answered(), asks ? 1 : 0);
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(seen.text.startsWith("Save changes"), asks) << qPrintable(seen.text);
        EXPECT_EQ(window->scores().size(), before - 1);
    }
};

TEST_F(LargeScoreSave, SavedAndExportedFilesReopenWithEveryNote)
{
    const LargeScore spec;
    ASSERT_TRUE(writeLargeScoreMusicXml(path("orchestra.musicxml"), spec));
    MasterScore* score = nullptr;
    {
        ModalScript script;
        score = window->openScore(path("orchestra.musicxml"));
        EXPECT_EQ(script.unexpected(), 0);
    }
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(firstDifference(score, spec), "");

    // File > Save asks the imported score's name
    QAction* save = fileMenuEntry("file-save");
    ASSERT_NE(save, nullptr);
    {
        ModalScript script({ chooseFiles({ path("orchestra.cvcz") }) });
        save->trigger();
    }
    ASSERT_TRUE(QFile::exists(path("orchestra.cvcz")));
    EXPECT_EQ(score->fileInfo().absoluteFilePath(), path("orchestra.cvcz"));
    EXPECT_FALSE(score->dirty());

    // File > Export, compressed MusicXML
    QAction* exportEntry = fileMenuEntry("file-export");
    ASSERT_NE(exportEntry, nullptr);
    {
        ModalScript script({ [](QWidget* w) {
                                auto d = qobject_cast<ExportDialog*>(w);
                                ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
                                auto type = d->findChild<QComboBox*>("fileTypeComboBox");
                                ASSERT_NE(type, nullptr);
                                type->setCurrentIndex(type->findText("MusicXML"));
                                auto musicxml = d->findChild<QComboBox*>("musicxmlFileTypeComboBox");
                                ASSERT_NE(musicxml, nullptr);
                                musicxml->setCurrentIndex(0);
                                ASSERT_TRUE(musicxml->currentText().startsWith("Compressed"));
                                d->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
                            },
                             chooseFiles({ path("orchestra.mxl") }) });
        exportEntry->trigger();
    }
    ASSERT_TRUE(QFile::exists(path("orchestra.mxl")));
    EXPECT_FALSE(score->dirty());
    EXPECT_FALSE(score->created());
    closeCurrent();

    for (const QString file : { "orchestra.cvcz", "orchestra.mxl" }) {
        SCOPED_TRACE(qPrintable(file));
        MasterScore* back = nullptr;
        {
            // a file that cannot be read is reported in a box, answered here
            ModalScript script;
            back = window->openScore(path(file));
            EXPECT_EQ(script.unexpected(), 0);
        }
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(firstDifference(back, spec), "");
        closeCurrent(file.endsWith(".mxl"));
    }
    // the exported file as a peer reads it
    const QStringList expected = largeScoreNotes(spec);
    const QStringList notes = peerMusicXmlNotes(path("orchestra.mxl"));
    ASSERT_EQ(notes.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(notes[i], expected[i]) << "note " << i;
    }
}

// Attached audio that deflates past the reader's bound: File > Save says why
// and leaves the file as it was; the score stays modified.
TEST_F(LargeScoreSave, FileThatWouldNotOpenAgainIsNotWritten)
{
    MasterScore* score = openWritten("take.cvcz", scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    QFileInfo written(path("take.cvcz"));
    ASSERT_TRUE(score->saveCompressedFile(written, false, false));
    const QByteArray old = readBytes(path("take.cvcz"));
    auto audio = new Audio;
    audio->setPath("take.ogg");
    audio->setData(QByteArray(8 << 20, '\0'));
    score->setAudio(audio);
    makeDirty(score);

    QAction* save = fileMenuEntry("file-save");
    ASSERT_NE(save, nullptr);
    BoxSeen seen;
    {
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        save->trigger();
    }
    EXPECT_EQ(seen.title, "Save File");
    EXPECT_EQ(seen.text, "The score was not saved: the file could not be opened again.\nThe entry \"audio.ogg\" "
                         "of the compressed score file is compressed more than 1000 times.");
    EXPECT_EQ(readBytes(path("take.cvcz")), old);
    EXPECT_FALSE(QFile::exists(path("take.cvcz.temp")));
    EXPECT_TRUE(score->dirty());
}

}  // namespace tst_largescoresave
