#ifndef CV_PREFERENCEITEM_H
#define CV_PREFERENCEITEM_H

#include <functional>

#include <QObject>
#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

class QComboBox;

namespace Cv {

// Binds one preference key to one editing widget: loads the stored value
// into it, tells whether the widget differs from the remembered baseline,
// stores the widget's value and puts the key's default into it. As a tree
// row it shows the key in its first column.
class PreferenceItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    explicit PreferenceItem(const QString& name);
    ~PreferenceItem() override = default;

    QString name() const { return _name; }

    virtual void apply() = 0;
    // Loads the store; setup also makes the loaded state the baseline.
    virtual void update(bool setup) = 0;
    virtual void setDefaultValue() = 0;
    virtual QWidget* editor() const = 0;
    virtual bool isModified() const = 0;
    virtual void setInitialValueToEditor() = 0;

signals:
    void editorValueModified();

protected:
    // Stores the value under the key, with the store's listeners told.
    void apply(const QVariant& value);
    // The entry whose user data equals value becomes current; -1 when none.
    static void selectByData(QComboBox* box, const QVariant& value);

    QString _name;
};

}  // namespace Cv

#endif
