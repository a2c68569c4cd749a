#ifndef CV_PLUGINMANAGERFORM_H
#define CV_PLUGINMANAGERFORM_H

class QDialog;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace Cv {

// The plugin manager's controls: the plugin list on the left, the chosen
// plugin's details and shortcut buttons on the right.
class PluginManagerForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QListWidget* pluginListWidget = nullptr;
    QFrame* frame = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* pluginName = nullptr;
    QLabel* pathLabel = nullptr;
    QLineEdit* pluginPath = nullptr;
    QLabel* versionLabel = nullptr;
    QLineEdit* pluginVersion = nullptr;
    QLabel* shortcutLabel = nullptr;
    QLineEdit* pluginShortcut = nullptr;
    QTextBrowser* pluginDescription = nullptr;
    QPushButton* definePluginShortcut = nullptr;
    QPushButton* clearPluginShortcut = nullptr;
    QPushButton* reloadPlugins = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
