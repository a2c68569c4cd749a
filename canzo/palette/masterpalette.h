/*
 * Declares a window whose tree items each carry the index of a page in the stack, so the two have
 * to grow together.
 */
#ifndef CV_MASTERPALETTE_H
#define CV_MASTERPALETTE_H

#include <QWidget>

class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace Cv {

class KeyEditor;
class Palette;
class TimeDialog;

// Every built-in palette, the key and time signature editors and the
// symbols, one page per entry of the list on the left.
class MasterPalette : public QWidget
{
    Q_OBJECT

public:
    explicit MasterPalette(QWidget* parent = nullptr);
    void addPalette(Palette* palette);
    Palette* createPalette(int w, int h, bool grid, double mag = 1.0);
    void selectItem(const QString& name);
    QString selectedItem();
    void retranslate(bool firstTime = false);
    TimeDialog* timeDialog() const { return _timeDialog; }
    KeyEditor* keyEditor() const { return _keyEditor; }

    // These four are null only until setupUi, the first call in the constructor, has made them.
    QVBoxLayout* verticalLayout = nullptr;
    QSplitter* splitter = nullptr;
    QTreeWidget* treeWidget = nullptr;
    QStackedWidget* stack = nullptr;

signals:
    // Carries false when the window closes; showMasterPalette connects it to the action's
    // setChecked.
    void closed(bool);

public slots:
    void currentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    // Handles what currentChanged misses: a click on the item that is already current.
    void clicked(QTreeWidgetItem* item, int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();

    TimeDialog* _timeDialog = nullptr;
    KeyEditor* _keyEditor = nullptr;
    QTreeWidgetItem* _keyItem = nullptr;
    QTreeWidgetItem* _timeItem = nullptr;
    QTreeWidgetItem* _symbolItem = nullptr;
    // Page shared by the Symbols entry and its "All symbols" child; -1 until the constructor
    // reaches it.
    int _idxAllSymbols = -1;
};

}  // namespace Cv

#endif
