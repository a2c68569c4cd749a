#ifndef CV_WINDOWMENUS_H
#define CV_WINDOWMENUS_H

#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QToolBar;

namespace Cv {

class AccessibleToolButton;
class ZoomBox;

// The main window's menus, tool bars and own actions (menus.cpp). The window
// keeps one; the widgets themselves belong to the window.
struct WindowMenus {
    // The tables of menus.cpp: the menus by workspace id, the window's own
    // actions and the tool bars with their titles and toggle commands.
    struct MenuId;
    struct OwnAction;
    struct ToolBarId;
    static const std::vector<MenuId> menuIds;
    static const std::vector<OwnAction> ownActions;
    static const std::vector<ToolBarId> toolBarIds;

    QToolBar* fileTools = nullptr;
    QToolBar* transportTools = nullptr;
    QToolBar* cpitchTools = nullptr;
    QToolBar* fotoTools = nullptr;
    QToolBar* feedbackTools = nullptr;
    QToolBar* entryTools = nullptr;
    QToolBar* workspacesTools = nullptr;

    ZoomBox* zoomBox = nullptr;
    QComboBox* viewModeCombo = nullptr;
    AccessibleToolButton* playButton = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuOpenRecent = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menuView = nullptr;
    QMenu* menuToolbars = nullptr;
    QMenu* menuWorkspaces = nullptr;
    QMenu* menuAdd = nullptr;
    QMenu* menuAddMeasures = nullptr;
    QMenu* menuAddFrames = nullptr;
    QMenu* menuAddText = nullptr;
    QMenu* menuAddLines = nullptr;
    QMenu* menuAddPitch = nullptr;
    QMenu* menuAddInterval = nullptr;
    QMenu* menuTuplet = nullptr;
    QMenu* menuFormat = nullptr;
    QMenu* menuStretch = nullptr;
    QMenu* menuTools = nullptr;
    QMenu* menuVoices = nullptr;
    QMenu* menuMeasure = nullptr;
    QMenu* menuPlugins = nullptr;
    QMenu* menuHelp = nullptr;
    QMenu* menuTours = nullptr;
    QAction* preferenceDialogAction = nullptr;
    QAction* onlineHandbookAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* aboutQtAction = nullptr;
    QAction* aboutMusicXMLAction = nullptr;
    QAction* askForHelpAction = nullptr;
    QAction* reportBugAction = nullptr;
    QAction* leaveFeedbackAction = nullptr;
    QAction* revertToFactoryAction = nullptr;
    QAction* checkUpdateAction = nullptr;
    QAction* checkExtensionsUpdateAction = nullptr;
    // the Workspaces menu's entries
    QActionGroup* workspaceActionGroup = nullptr;
};

}  // namespace Cv

#endif
