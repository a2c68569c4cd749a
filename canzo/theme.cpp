// Carrying preferences into the running window: the widget theme and the
// window's preference-dependent state.

#include "theme.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPalette>
#include <QPixmap>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolBar>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "icons.h"
#include "playback/playpanel.h"
#include "prefs/preferences.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "shortcut.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"
#include "scoreview/zoombox.h"
#include "windowmenus.h"

namespace Cv {

namespace {

// The folder of the user's theme overrides.
QString userThemeFolder()
{
    // The two-argument arg fills both places in one pass, so a percent sign in the folder's path
    // is not taken for a place to fill. This builds the path without making the folder.
    return QString("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                QCoreApplication::applicationName());
}

// The user's override of a theme file when it exists, else the built-in one.
QString themeFile(const QString& builtin, const QString& override)
{
    // The callers pass the same override name for the dark and the light theme, so one user file
    // replaces both. Existence alone decides: an override that cannot be opened does not bring the
    // built-in file back.
    const QString user = QDir(userThemeFolder()).filePath(override);
    return QFileInfo::exists(user) ? user : ":/themes/" + builtin;
}

}  // namespace

// Builds the look in layers: widget style, palette, style sheet, then the icons. The palette and
// the sheet each come from a file chosen by themeFile, and a file that cannot be opened leaves its
// layer without the theme's values while the rest goes on.
void Cantovia::updateUiStyleAndTheme()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const bool dark = preferences.isThemeDark();

    // Starts from the palette in use, so a role the file does not name keeps its present colour.
    QPalette palette = QApplication::palette();
    QFile paletteFile(themeFile(dark ? "palette_dark_fusion.json" : "palette_light_fusion.json", "cv_palette.json"));
    if (paletteFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Text that is not valid JSON gives an empty object, and then no role is changed.
        const QJsonObject colors = QJsonDocument::fromJson(paletteFile.readAll()).object();
        // The file's keys are the names of Qt's colour roles, such as Window or Text, looked up
        // through the meta enum, so no table of names has to be kept here.
        const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
        for (int i = 0; i < roles.keyCount(); ++i) {
            const QString name = QString::fromLatin1(roles.key(i));
            if (colors.contains(name)) {
                QColor color;
                color.setNamedColor(colors.value(name).toString());
                // Without a colour group this sets the role for active, inactive and disabled
                // widgets alike.
                palette.setBrush(QPalette::ColorRole(roles.value(i)), QBrush(color));
            }
        }
    }
    QApplication::setPalette(palette);

    QString css;
    QFile styleFile(themeFile(dark ? "style_dark_fusion.css" : "style_light_fusion.css", "cv_style.css"));
    if (styleFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        css = QString::fromUtf8(styleFile.readAll());
    }
    for (int voice = 0; voice < 4; ++voice) {
        // Voices count from 0 in selectColor and from 1 in the sheet: $voice1-bgcolor takes
        // selectColor[0].
        css.replace(QString("$voice%1-bgcolor").arg(voice + 1), Canzo::selectColor[voice].name(QColor::HexRgb));
    }
    const QString theme = dark ? "dark" : "light";
    // The %1 in a state is filled with the theme's name, so "enabled/%1/on" in the dark theme
    // reads the key ui/button/highlight/color/enabled/dark/on. No placeholder is the beginning of
    // another, so the order of replacement does not matter.
    static const struct {
        const char* placeholder;
        const char* state;
    } highlights[] = {
        { "$buttonHighlightDisabledOff", "disabled/%1/off" },
        { "$buttonHighlightDisabledOn", "disabled/%1/on" },
        { "$buttonHighlightEnabledOff", "enabled/%1/off" },
        { "$buttonHighlightEnabledOn", "enabled/%1/on" },
    };
    for (const auto& h : highlights) {
        const QString key = "ui/button/highlight/color/" + QString(h.state).arg(theme);
        css.replace(h.placeholder, preferences.getColor(key).name(QColor::HexRgb));
    }
    qApp->setStyleSheet(css);
    // The 'g' format writes 10.0 as 10 and 10.5 as 10.5. The quotes keep a family name with spaces
    // in one piece.
    const QString fontRule = QString("*, QSpinBox { font: %1pt \"%2\" } ")
                                 .arg(preferences.getDouble("ui/theme/fontSize"), 0, 'g', 6)
                                 .arg(preferences.getString("ui/theme/fontFamily"));
    // The font rule goes in front, so a rule of the theme's sheet that is equally specific comes
    // later and wins.
    qApp->setStyleSheet(fontRule + qApp->styleSheet());
    // The icons are made anew before the shortcuts' actions refresh theirs.
    genIcons();
    Shortcut::refreshIcons();
    if (canzo) {
        canzo->setMidiPanelIcons();
    }
}

// Brings the running window into line with the preferences. changeUI also rebuilds the theme,
// which is the costly part; fromWorkspace keeps the call from changing the workspace.
void Cantovia::preferencesChanged(bool fromWorkspace, bool changeUI)
{
    // Comes first because repeat and pan below are read from the engine's globals, not from the
    // preferences.
    updateExternalValuesFromPreferences();
    static const struct {
        const char* action;
        const char* key;
    } checks[] = {
        { "follow", "application/playback/followSong" },
        { "midi-on", "io/midi/enableInput" },
        { "toggle-statusbar", "ui/application/showStatusBar" },
        { "show-tours", "ui/application/startup/showTours" },
    };
    checkAction("repeat", Canzo::playRepeats);
    checkAction("pan", Canzo::panPlayback);
    for (const auto& c : checks) {
        checkAction(c.action, preferences.getBool(c.key));
    }
    if (_statusBar) {
        _statusBar->setVisible(preferences.getBool("ui/application/showStatusBar"));
    }
    // With scores open the zoom box shows the current view's zoom, so the default is set just when
    // there are none.
    if (scores().isEmpty() && _menus->zoomBox) {
        _menus->zoomBox->resetToDefaultLogicalZoom();
    }
    if (_playPanel) {
        _playPanel->setSpeedIncrement(preferences.getInt("application/playback/speedIncrement"));
    }
    if (changeUI) {
        updateUiStyleAndTheme();
    }
    // the canvas colours or wallpapers of every open view
    for (ScoreTab* tab : { _tab1, _tab2 }) {
        // The null test stands in the loop's condition because _tab2 does not exist before the
        // first split.
        for (int i = 0; tab && i < tab->count(); ++i) {
            ScoreView* view = tab->view(i);
            if (!view) {
                continue;
            }
            if (preferences.getBool("ui/canvas/background/useColor")) {
                view->setBackground(preferences.getColor("ui/canvas/background/color"));
            } else {
                view->setBackground(new QPixmap(preferences.getString("ui/canvas/background/wallpaper")));
            }
            if (preferences.getBool("ui/canvas/foreground/useColor")) {
                view->setForeground(preferences.getColor("ui/canvas/foreground/color"));
            } else {
                view->setForeground(new QPixmap(preferences.getString("ui/canvas/foreground/wallpaper")));
            }
        }
    }
    if (seq) {
        seq->preferences().update();
    }
    // One value for the transport tools and the play panel's action, so both are offered or
    // neither. noSeq is tested first and seq for null before it is asked.
    const bool sound = !noSeq && seq && seq->isRunning();
    if (_menus->transportTools) {
        _menus->transportTools->setEnabled(sound);
    }
    enableAction("toggle-playpanel", sound);
    Workspace* current = WorkspacesManager::currentWorkspace();
    const QString wanted = preferences.getString("application/workspace");
    // A wanted name that no visible workspace has leaves the current one in place.
    if (!fromWorkspace && current && current->name() != wanted) {
        for (Workspace* w : WorkspacesManager::visibleWorkspaces()) {
            if (w->name() == wanted) {
                changeWorkspace(w, false);
                break;
            }
        }
    }
    // the lists chosen in the preferences are used at once
    reloadInstrumentTemplates();
    updateInstrumentDialog();
}

}  // namespace Cv
