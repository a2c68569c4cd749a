// The files of the open tabs. A MIDI import beside the score file it was
// saved as: Save As of the import onto that file, chosen in the save
// dialog's list and typed as a path, is refused by the other tab's name
// and writes nothing; another name saves it. Two changed scores and Ctrl+Q:
// each question shows its score's tab. Run by the application tests
// (AppInstanceSessionTabsFiles) after QuitQuestionSession's first start,
// which leaves small.mid and small.cvcz in the scores folder.

#include <cstdio>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "bandscores.h"
#include "cantovia.h"
#include "model/masterscore.h"
#include "notes/chord.h"
#include "notes/note.h"
#include "prefs/preferences.h"
#include "scoreview/scoreview.h"
#include "session.h"
#include "sessionsteps.h"
#include "scorefiles.h"
#include "windowtest.h"
#include "xtestinput.h"

namespace tst_tabsfilessession {

using namespace CvTest;

// Where the first start noted the scores folder.
QString scoresFolder()
{
    return QString::fromUtf8(readBytes(qEnvironmentVariable("HOME") + "/scores-folder.txt"));
}

QPoint centerOf(const QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

QAbstractButton* acceptButton(QFileDialog* dialog)
{
    auto box = dialog->findChild<QDialogButtonBox*>("buttonBox");
    if (!box) {
        return nullptr;
    }
    for (QAbstractButton* b : box->buttons()) {
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) {
            return b;
        }
    }
    return nullptr;
}

// The shown view of the dialog's files and the index of the file's name in it.
QAbstractItemView* fileInList(QFileDialog* dialog, const QString& name, QModelIndex* found)
{
    for (QAbstractItemView* v : dialog->findChildren<QAbstractItemView*>()) {
        if (!v->isVisible() || !v->model() || v->objectName() == "sidebar") {
            continue;
        }
        const QModelIndex root = v->rootIndex();
        for (int row = 0; row < v->model()->rowCount(root); ++row) {
            const QModelIndex i = v->model()->index(row, 0, root);
            if (i.data().toString() == name) {
                *found = i;
                return v;
            }
        }
    }
    return nullptr;
}

// Picks the file in the dialog's list with a click and saves with the dialog's button.
void pickAndSave(XTestInput& x, QFileDialog* dialog, const QString& fileName)
{
    QModelIndex file;
    QAbstractItemView* list = nullptr;
    ASSERT_TRUE(waitFor([&]() { return (list = fileInList(dialog, fileName, &file)) != nullptr; }, 10000))
        << qPrintable(fileName) << " is not in the dialog's list";
    list->scrollTo(file);
    x.click(list->viewport()->mapToGlobal(list->visualRect(file).center()));
    QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(waitFor([name, fileName]() { return name->text() == fileName; }, 5000)) << qPrintable(name->text());
    x.click(centerOf(acceptButton(dialog)));
}

// Types the text over the dialog's name field and saves with its button.
void typeAndSave(XTestInput& x, QFileDialog* dialog, const QString& text)
{
    QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    x.click(centerOf(name));
    x.key(Qt::Key_A, Qt::ControlModifier);
    x.type(text);
    ASSERT_TRUE(waitFor([name, text]() { return name->text() == text; }, 5000)) << qPrintable(name->text());
    // the names the field completes to, shown under it, are put away first
    if (QApplication::activePopupWidget()) {
        x.key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([]() { return !QApplication::activePopupWidget(); }, 5000));
    }
    ASSERT_TRUE(dialog->isVisible());
    x.click(centerOf(acceptButton(dialog)));
}

QFileDialog* fileDialog(QWidget* w)
{
    auto dialog = qobject_cast<QFileDialog*>(w);
    EXPECT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
    return dialog && acceptButton(dialog) && dialog->findChild<QLineEdit*>("fileNameEdit") ? dialog : nullptr;
}

// The import's tab, Save As onto the score file of the other tab, with the
// desktop's save dialog and with the program's own: picked in the dialog's
// list and saved with its button, then typed as a path into its name
// field. Each time a box names the other tab, and the dialog stays or
// comes again for another name; a name of its own saves the score there.
// The score file is the same byte for byte.
TEST(TabsFileSession, SaveAsOntoTheOtherTabsFile)
{
    const QString folder = scoresFolder();
    ASSERT_FALSE(folder.isEmpty()) << "no scores folder noted by the first start";
    const QString held = folder + "/small.cvcz";
    const QByteArray before = readBytes(held);
    ASSERT_FALSE(before.isEmpty());
    // the other tab's name: beside the import of small.mid, with the file's suffix
    const struct {
        bool desktopDialog;
        const char* ownName;
        const char* otherTab;
    } ways[] = { { true, "small-from-midi.cvcz", "small.cvcz" }, { false, "small-from-midi-2.cvcz", "small" } };
    std::vector<BoxSeen> boxes;
    QStringList wrong;
    Session session([&](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 2; }, 10000));
        ASSERT_EQ(tabTexts().join(" | ").toStdString(), "small.mid | small.cvcz");
        s.step("the import's tab");
        ASSERT_TRUE(clickTab(x, 0));
        Cv::MasterScore* saved = score();
        for (const auto& way : ways) {
            const QString how = way.desktopDialog ? "the desktop's save dialog" : "the program's own save dialog";
            s.step("Save As with " + how);
            Cv::preferences.setPreference("ui/application/useNativeDialogs", way.desktopDialog);
            const QString own = folder + "/" + way.ownName;
            BoxSeen picked;
            BoxSeen typed;
            const auto stays = [&wrong, how](QFileDialog* dialog, const char* after) {
                if (!waitFor([dialog]() { return dialog->isVisible() && QApplication::activeModalWidget() == dialog; }, 5000)) {
                    wrong << QString("%1: the dialog closed after the box for the file %2").arg(how, after);
                }
            };
            const auto comesAgain = [&wrong, how, held](QWidget* w, const char* after) {
                QFileDialog* dialog = fileDialog(w);
                const QString proposed = dialog ? dialog->selectedFiles().value(0) : QString();
                if (QFileInfo(proposed).absoluteFilePath() != held) {
                    wrong << QString("%1: after the box for the file %2 the dialog proposes %3").arg(how, after, proposed);
                }
                return dialog;
            };
            std::vector<ModalScript::Step> steps;
            if (way.desktopDialog) {
                steps = {
                    [&](QWidget* w) {
                        if (QFileDialog* d = fileDialog(w)) {
                            pickAndSave(x, d, "small.cvcz");
                        }
                    },
                    pressButton(QMessageBox::Ok, &picked),
                    [&](QWidget* w) {
                        if (QFileDialog* d = comesAgain(w, "picked")) {
                            typeAndSave(x, d, held);
                        }
                    },
                    pressButton(QMessageBox::Ok, &typed),
                    [&](QWidget* w) {
                        if (QFileDialog* d = comesAgain(w, "typed")) {
                            typeAndSave(x, d, way.ownName);
                        }
                    },
                };
            } else {
                steps = {
                    [&](QWidget* w) {
                        QFileDialog* d = fileDialog(w);
                        ASSERT_NE(d, nullptr);
                        pickAndSave(x, d, "small.cvcz");
                        ASSERT_TRUE(waitFor([&picked]() { return !picked.text.isEmpty(); }, 10000)) << "no box";
                        stays(d, "picked");
                        typeAndSave(x, d, held);
                        ASSERT_TRUE(waitFor([&typed]() { return !typed.text.isEmpty(); }, 10000)) << "no box";
                        stays(d, "typed");
                        typeAndSave(x, d, way.ownName);
                        EXPECT_TRUE(waitFor([d]() { return !d->isVisible(); }, 10000)) << "the dialog stayed";
                    },
                    pressButton(QMessageBox::Ok, &picked),
                    pressButton(QMessageBox::Ok, &typed),
                };
            }
            focusView();
            EXPECT_TRUE(withModal(s, []() { press("file-save-as"); }, steps)) << qPrintable(how);
            for (const BoxSeen* b : { &picked, &typed }) {
                EXPECT_EQ(b->icon, QMessageBox::Warning) << qPrintable(how);
                EXPECT_EQ(b->text.toStdString(), QString("This file is the score \"%1\" of another tab.\nClose that tab "
                                                         "first, or save under another name.")
                                                     .arg(way.otherTab)
                                                     .toStdString())
                    << qPrintable(how);
                boxes.push_back(*b);
            }
            EXPECT_TRUE(waitFor([saved, own]() { return saved->fileInfo().absoluteFilePath() == own && !saved->dirty(); }))
                << qPrintable(how) << ": the score's file is " << qPrintable(saved->fileInfo().absoluteFilePath());
            EXPECT_TRUE(readBytes(held) == before) << qPrintable(how) << ": small.cvcz changed, " << readBytes(held).size()
                                                   << " bytes, " << before.size() << " before";
            EXPECT_TRUE(QFileInfo::exists(own)) << qPrintable(own) << " not written";
            std::printf("[save as] %s: the tabs %s; small.cvcz %d bytes, %d before\n", qPrintable(how),
                        qPrintable(tabTexts().join(" | ")), int(readBytes(held).size()), int(before.size()));
        }
        for (const BoxSeen& b : boxes) {
            std::printf("[save as] \"%s\": %s\n", qPrintable(b.title), qPrintable(QString(b.text).replace('\n', ' ')));
        }
        std::fflush(stdout);
        window()->close();
    });
    EXPECT_EQ(session.run({ folder + "/small.mid", held }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
    EXPECT_EQ(wrong.join('\n').toStdString(), "");
    EXPECT_EQ(boxes.size(), 4u);
    EXPECT_TRUE(readBytes(held) == before) << "small.cvcz changed";
}

// Two changed scores, the second one's tab in front, and Ctrl+Q with
// Discard to each question: each question comes with its score's tab in
// front.
TEST(TabsFileSession, EachQuitQuestionShowsItsScore)
{
    const QString folder = scoresFolder();
    const QString big = folder + "/big.cvcx";
    ASSERT_TRUE(writeText(big, bandScoreXml(4, 40, false)));
    QStringList asked;
    QStringList shown;
    Session session([&](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 2; }, 10000));
        for (int tab : { 0, 1 }) {
            s.step(QString("a note raised in tab %1").arg(tab));
            ASSERT_TRUE(clickTab(x, tab));
            Cv::Note* note = chord(1, 0)->upNote();
            view()->adjustCanvasPosition(note, false);
            x.click(view()->mapToGlobal(onView(note)));
            ASSERT_TRUE(waitFor([note]() { return score()->selection().element() == note; }));
            settleFocus();
            x.key(Qt::Key_Up);
            ASSERT_TRUE(waitFor([]() { return score()->dirty(); }));
        }
        s.step("Ctrl+Q, Discard to each question");
        const auto answer = [&](QWidget* w) {
            auto box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr) << qPrintable(w->metaObject()->className());
            asked << box->text().section('"', 1, 1);
            shown << (view() ? view()->score()->masterScore()->fileInfo().fileName() : QString("no view"));
            box->button(QMessageBox::Discard)->click();
        };
        focusView();
        EXPECT_TRUE(withModal(s, [&x]() { x.key(Qt::Key_Q, Qt::ControlModifier); }, { answer, answer }));
        EXPECT_TRUE(waitFor([]() { return !window()->isVisible(); }, 20000)) << "the window did not close";
    });
    EXPECT_EQ(session.run({ folder + "/small.cvcz", big }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
    std::printf("[quit] asked about %s with %s in front\n", qPrintable(asked.join(", ")), qPrintable(shown.join(", ")));
    std::fflush(stdout);
    EXPECT_EQ(asked.join(", ").toStdString(), "small, big");
    EXPECT_EQ(shown.join(", ").toStdString(), "small.cvcz, big.cvcx");
}

}  // namespace tst_tabsfilessession
