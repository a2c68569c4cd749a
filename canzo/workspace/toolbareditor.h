#ifndef CV_TOOLBAREDITOR_H
#define CV_TOOLBAREDITOR_H

#include <array>
#include <list>

#include "controls/abstractdialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace Cv {

// Edits the entries of the note-input, file and playback tool bars; the
// main window takes the edited lists on OK.
class ToolbarEditor : public AbstractDialog
{
    Q_OBJECT

public:
    explicit ToolbarEditor(QWidget* parent = nullptr);

    // Starts again from the main window's current lists.
    void init();
    static bool isSeparator(const QListWidgetItem* item);
    // The names of an item list, top to bottom; "" for a separator.
    static std::list<const char*> itemNames(const QListWidget* list);

    QListWidget* toolbarList() const { return _toolbarList; }
    QListWidget* actionList() const { return _actionList; }
    QListWidget* availableList() const { return _availableList; }

public slots:
    void toolbarChanged(int row);
    void addAction();
    void removeAction();
    void upAction();
    void downAction();
    void accepted();

protected:
    void hideEvent(QHideEvent* e) override;
    void retranslate() override;

private:
    void retranslateTexts();
    void populateLists(const std::list<const char*>& all, const std::list<const char*>& current);
    void updateNewToolbar(int toolbar);
    QListWidgetItem* makeItem(const char* name) const;

    std::array<std::list<const char*>, 3> _lists;
    QLabel* _workspaceLabel;
    QLineEdit* _workspaceName;
    QLabel* _toolbarLabel;
    QLabel* _actionsLabel;
    QLabel* _availableActionsLabel;
    QListWidget* _toolbarList;
    QListWidget* _actionList;
    QListWidget* _availableList;
    QToolButton* _add;
    QToolButton* _remove;
    QToolButton* _up;
    QToolButton* _down;
};

}  // namespace Cv

#endif
