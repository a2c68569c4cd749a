#ifndef CV_MULTIVALUEEDITOR_H
#define CV_MULTIVALUEEDITOR_H

#include <QStringList>
#include <QWidget>
#include <vector>

class QListWidgetItem;

namespace Cv {

class SizedListWidget;

// A check list with an "All" item above the values, and an OK button.
class MultiValueEditor : public QWidget
{
    Q_OBJECT

public:
    // The values: "__MultiValue__", then the text and state of each item.
    MultiValueEditor(const QStringList& values, QWidget* parent = nullptr);

    // The state of each value item: "true", "false" or "undefined".
    QStringList data() const;
    SizedListWidget* listWidget() const { return _listWidget; }

signals:
    void okClicked();

private slots:
    void checkBoxClicked(QListWidgetItem* item);
    void itemClicked(QListWidgetItem* item);

private:
    void updateStates();
    void setAllCheckBox();
    void connectCheckBoxes();
    void disconnectCheckBoxes();

    SizedListWidget* _listWidget;
    std::vector<Qt::CheckState> _states;
};

}  // namespace Cv

#endif
