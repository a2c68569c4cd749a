#ifndef CV_KEYEDITOR_H
#define CV_KEYEDITOR_H

#include <QWidget>

namespace Cv {

class KeySig;

// Creates key signatures. So far without controls: it only carries the
// signal its callers listen to.
class KeyEditor : public QWidget
{
    Q_OBJECT

public:
    explicit KeyEditor(QWidget* parent = nullptr) : QWidget(parent, Qt::Dialog | Qt::Window)
    {
        setObjectName("KeyEditor");
        setWindowTitle(tr("Key Signatures"));
    }
    void showKeyPalette(bool val) { _showPalette = val; }
    bool keyPaletteShown() const { return _showPalette; }
    // Its own palette of key signatures is not built yet: never changed,
    // nothing to write.
    bool dirty() const { return false; }
    void save() {}

signals:
    void keySigAdded(const KeySig*);

private:
    bool _showPalette = true;
};

}  // namespace Cv

#endif
