// The time signature of a played MIDI file chosen in the import panel as a
// user chooses it, in the real window: Apply imports the file again in it,
// File > Save writes it with its terms, and the converter, given the saved
// file, writes it into MusicXML; the converter, given the MIDI file, writes
// the time signature the file states.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "apprun.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "midioperationsdata.h"
#include "panel/importmidipanel.h"
#include "panel/timesigeditor.h"
#include "panel/tracksmodel.h"
#include "panel/tracksview.h"
#include "panel/importmidipanelform.h"
#include "shortcut.h"
#include "testutil.h"
#include "canzo/file/midipaneltest.h"
#include "windowtest.h"

namespace tst_midipaneltimesig {

using namespace Cv;
using namespace CvTest;

// "N/D" of each match of the pattern's two numbers in the text, joined by spaces.
std::string pairs(const QString& text, const QString& pattern)
{
    QStringList l;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        l << m.captured(1) + "/" + m.captured(2);
    }
    return l.join(' ').toStdString();
}

// The time signatures of a score file: one per staff where they change.
std::string savedTimeSigs(const QString& file)
{
    return pairs(QString::fromUtf8(readBytes(file)), "<sigN>(\\d+)</sigN>\\s*<sigD>(\\d+)</sigD>");
}

// Those of a MusicXML file, once each.
std::string musicXmlTimeSigs(const QString& file)
{
    QStringList l = QString::fromStdString(pairs(QString::fromUtf8(readBytes(file)),
                                                 "<beats>(\\d+)</beats>\\s*<beat-type>(\\d+)</beat-type>"))
                        .split(' ', Qt::SkipEmptyParts);
    l.removeDuplicates();
    return l.join(' ').toStdString();
}

class MidiPanelTimeSig : public CvTest::MidiPanelTest
{
protected:
    // Runs the MIDI tests' fixture script (mido); its output.
    static QString fixtures(const QStringList& args)
    {
        QProcess p;
        p.start("/usr/bin/python3",
                QStringList { CvTest::dataPath("../../import_export/data/midi/midifixtures.py") } + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    const ImportMidiPanelForm& ui() const { return panel->form(); }
    TracksModel* model() const { return panel->tracksModel(); }
    int column(const QString& header) const
    {
        for (int c = 0; c < model()->columnCount(); ++c) {
            if (model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == header) {
                return c;
            }
        }
        return -1;
    }

    // Clicks the time signature (a value of the whole file), picks
    // numerator and denominator in the lists of the editor's boxes, and
    // clicks its OK.
    void chooseTimeSig(const QString& numerator, const QString& denominator)
    {
        const int c = column("Time signature");
        ASSERT_GE(c, 0);
        const QModelIndex cell = model()->index(0, c);
        // the table of the four that shows the cell
        TracksView* view = ui().tracksView;
        const bool frozenRow = cell.row() < model()->frozenRowCount();
        const bool frozenCol = c < model()->frozenColCount();
        QTableView* table = frozenRow ? (frozenCol ? view->frozenCornerTable() : view->frozenHTable())
                                      : (frozenCol ? view->frozenVTable() : static_cast<QTableView*>(view));
        table->scrollTo(cell);
        const QPoint at = table->visualRect(cell).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        TimeSigEditor* editor = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&]() {
            // the editor opens over the window, where it has room
            for (TimeSigEditor* e : window->findChildren<TimeSigEditor*>()) {
                if (e->isVisible()) {
                    editor = e;
                }
            }
            return editor != nullptr;
        }, 3000));
        for (const auto& pick : { std::make_pair(editor->numeratorBox(), numerator),
                                  std::make_pair(editor->denominatorBox(), denominator) }) {
            QComboBox* box = pick.first;
            QTest::mouseClick(box, Qt::LeftButton);
            QAbstractItemView* list = box->view();
            ASSERT_TRUE(QTest::qWaitFor([&]() { return list->isVisible(); }, 3000));
            const QModelIndex item = list->model()->index(box->findText(pick.second), 0);
            ASSERT_TRUE(item.isValid()) << qPrintable(pick.second);
            // down or up the open list to the item, and Return
            for (int i = 0; i < box->count() && list->currentIndex() != item; ++i) {
                QTest::keyClick(list, list->currentIndex().row() < item.row() ? Qt::Key_Down : Qt::Key_Up);
            }
            QTest::keyClick(list, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&]() { return !list->isVisible(); }, 3000));
            ASSERT_EQ(box->currentText(), pick.second);
        }
        QPointer<TimeSigEditor> open(editor);
        QTest::mouseClick(editor->findChild<QPushButton*>(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&]() { return !open || !open->isVisible(); }, 3000));
        EXPECT_EQ(model()->index(0, c).data().toString(), numerator + " / " + denominator);
    }

    void apply() const
    {
        ASSERT_TRUE(QTest::qWaitFor([&]() { return ui().pushButtonApply->isEnabled(); }, 3000));
        QTest::mouseClick(ui().pushButtonApply, Qt::LeftButton);
    }

    // File > Save of the current score, which asks the imported score's name.
    void saveAs(const QString& file)
    {
        QAction* save = getAction("file-save");
        ASSERT_NE(save, nullptr);
        ModalScript script({ chooseFiles({ file }) });
        save->trigger();
        QApplication::processEvents();
        EXPECT_EQ(script.unexpected(), 0);
        ASSERT_TRUE(QFile::exists(file)) << qPrintable(file);
    }

};

// Played in 3/4 and said so by the file; then 4/4, 2/4 and 6/8 chosen.
TEST_F(MidiPanelTimeSig, ChosenTimeSignatureIsSavedAndConvertedWithItsTerms)
{
    const QString midi = path("waltz.mid");
    fixtures({ "write", "played34", midi, "1" });
    ASSERT_EQ(fixtures({ "timesig", midi }).trimmed(), "0 3/4");
    MasterScore* score = window->openScore(midi);
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !panel->isHidden(); }, 3000));
    saveAs(path("opened.cvcx"));
    EXPECT_EQ(savedTimeSigs(path("opened.cvcx")), "3/4 3/4");

    // the converter reads the MIDI file as the window does
    AppHome home;
    const AppResult converted = home.run({ "-o", path("converted.cvcx"), midi }, 60000);
    ASSERT_EQ(converted.exitCode, 0) << qPrintable(converted.err);
    EXPECT_EQ(savedTimeSigs(path("converted.cvcx")), "3/4 3/4");

    const struct {
        const char* numerator;
        const char* denominator;
    } choices[] = { { "4", "4" }, { "2", "4" }, { "6", "8" } };
    for (const auto& choice : choices) {
        const std::string sig = QString("%1/%2").arg(choice.numerator, choice.denominator).toStdString();
        SCOPED_TRACE(sig);
        // the saved score is a file of its own: the MIDI file opened again
        // is a new import beside it, with the panel
        score = window->openScore(midi);
        ASSERT_NE(score, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return !panel->isHidden(); }, 3000));
        chooseTimeSig(choice.numerator, choice.denominator);
        apply();
        ASSERT_TRUE(QTest::qWaitFor([&]() { return window->currentScore()->masterScore() != score; }, 5000));
        MasterScore* again = window->currentScore()->masterScore();
        score = again;
        ASSERT_NE(again->firstMeasure(), nullptr);
        EXPECT_TRUE(again->firstMeasure()->timesig().identical(Fraction(QString(choice.numerator).toInt(),
                                                                         QString(choice.denominator).toInt())));

        const QString saved = path(QString("chosen-%1-%2.cvcx").arg(choice.numerator, choice.denominator));
        saveAs(saved);
        EXPECT_EQ(savedTimeSigs(saved), sig + " " + sig);

        const QString xml = path(QString("chosen-%1-%2.musicxml").arg(choice.numerator, choice.denominator));
        const AppResult exported = home.run({ "-o", xml, saved }, 60000);
        ASSERT_EQ(exported.exitCode, 0) << qPrintable(exported.err);
        EXPECT_EQ(musicXmlTimeSigs(xml), sig);
    }
}

}  // namespace tst_midipaneltimesig
