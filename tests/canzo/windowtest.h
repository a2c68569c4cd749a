#ifndef CV_TEST_WINDOWTEST_H
#define CV_TEST_WINDOWTEST_H

// The real main window in this process, offscreen, with HOME, the settings
// and the user data in a temporary folder; and a script that answers the
// modal boxes and dialogs the window shows.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "appglobals.h"
#include "core/canzo.h"
#include "cantovia.h"
#include "mastersynthesizer.h"
#include "modalscript.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "scorefiles.h"
#include "undo/propertycommands.h"
#include "undo/undo.h"
#include "settingsfolder.h"

namespace CvTest {

// Types text into the dialog's name field so that it alone names the
// chosen files: a selection in the file list would win over it.
inline void typeFileNames(QFileDialog* dialog, const QString& text)
{
    auto clearLists = [dialog]() {
        for (QAbstractItemView* v : dialog->findChildren<QAbstractItemView*>()) {
            if (v->selectionModel()) {
                v->selectionModel()->clear();
            }
        }
    };
    clearLists();
    QLineEdit* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    edit->setText(text);
    // a dialog shown before may keep only the name of a path typed into
    // it: then browse to the file's folder, as a user does, and type again
    const QFileInfo typed(text);
    if (edit->text() != text && typed.isAbsolute() && typed.dir().exists()) {
        dialog->setDirectory(typed.absolutePath());
        edit->setText(text);
    }
    clearLists();
}

// A step that types names into a file dialog's name field, several ones
// quoted, and accepts; an empty list cancels.
inline ModalScript::Step chooseFiles(const QStringList& names, QFileDialog** seen = nullptr)
{
    return [names, seen](QWidget* w) {
        auto dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
        if (seen) {
            *seen = dialog;
        }
        if (names.isEmpty()) {
            dialog->reject();
            return;
        }
        QString text = names.first();
        if (names.size() > 1) {
            QStringList quoted;
            for (const QString& n : names) {
                quoted.append("\"" + n + "\"");
            }
            text = quoted.join(' ');
        }
        typeFileNames(dialog, text);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QML windows (the migration question) without OpenGL
        if (QQuickWindow::sceneGraphBackend() != "software") {
            QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        }
        for (const char* d : { "home", "config", "data", "scores" }) {
            QDir(dir.path()).mkpath(d);
        }
        qputenv("HOME", dir.filePath("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // the engine set up as the program's start does
        Cv::Canzo::init();
        Cv::preferences.init(false);
        Cv::dataPath = dir.filePath("data");
        Cv::preferences.setPreference("ui/application/useNativeDialogs", false);
        // as a user who switched the guided tours off
        Cv::preferences.setPreference("ui/application/startup/showTours", false);
        Cv::preferences.setPreference("application/paths/myScores", dir.filePath("scores"));
        window = std::make_unique<Cv::Cantovia>();
        Cv::canzo = window.get();
        window->resize(900, 600);
        window->show();
    }
    void TearDown() override
    {
        // closing asks nothing now
        Cv::scriptTestMode = true;
        while (!window->scores().isEmpty()) {
            window->removeTab(0);
        }
        Cv::scriptTestMode = false;
        Cv::canzo = nullptr;
        window.reset();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    // A small score file; its path.
    QString writeScore(const QString& name, const QStringList& parts = { "Flute" })
    {
        const QString p = path(name);
        EXPECT_TRUE(writeText(p, scoreXml(parts, false)));
        return p;
    }
    // Writes a score file and opens it in the window.
    Cv::MasterScore* openWritten(const QString& name, const QString& xml)
    {
        const QString p = path(name);
        EXPECT_TRUE(writeText(p, xml));
        Cv::MasterScore* score = window->openScore(p);
        EXPECT_NE(score, nullptr) << qPrintable(p);
        return score;
    }
    // One undoable change, so the score is modified.
    static void makeDirty(Cv::Score* score)
    {
        score->startCmd();
        score->undo(new Cv::ChangeMetaText(score, "composer", "someone"));
        score->endCmd();
        ASSERT_TRUE(score->dirty());
    }
    // Reads a score file written from xml without opening it in a tab; the
    // test keeps the score.
    Cv::MasterScore* readWritten(const QString& name, const QString& xml)
    {
        EXPECT_TRUE(writeText(path(name), xml));
        Cv::MasterScore* s = window->readScore(path(name));
        EXPECT_NE(s, nullptr) << qPrintable(name);
        held.emplace_back(s);
        return s;
    }
    // The entry of a menu of the menu bar with that text, mnemonics left out.
    QAction* menuEntry(const QString& text) const
    {
        for (QAction* m : window->menuBar()->actions()) {
            if (!m->menu()) {
                continue;
            }
            for (QAction* a : m->menu()->actions()) {
                if (QString(a->text()).remove('&') == text) {
                    return a;
                }
            }
        }
        return nullptr;
    }
    QString sessionText() const { return QString::fromUtf8(readBytes(Cv::dataPath + "/session")); }

    SettingsFolder dir;
    std::unique_ptr<Cv::Cantovia> window;
    std::vector<std::unique_ptr<Cv::MasterScore>> held;
};

}  // namespace CvTest

#endif
