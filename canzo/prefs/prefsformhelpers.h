#ifndef CV_PREFSFORMHELPERS_H
#define CV_PREFSFORMHELPERS_H

// Small makers shared by the sources of the preference dialog's form.

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QString>
#include <QToolButton>

namespace Cv {
namespace PrefsForm {

// A text of the form's translation context.
inline QString tr(const char* text)
{
    return QCoreApplication::translate("PrefsDialogBase", text);
}

template<typename W>
W* make(QWidget* parent, const char* name)
{
    auto w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QLabel* makeLabel(QWidget* parent, const char* name, bool rightAligned = false)
{
    auto l = make<QLabel>(parent, name);
    if (rightAligned) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return l;
}

// A tool button with an icon and no text, by default a folder to browse.
inline QToolButton* browseButton(QWidget* parent, const char* name, bool strongFocus = true,
                                 const char* icon = ":/data/icons/document-open.svg")
{
    auto b = make<QToolButton>(parent, name);
    if (strongFocus) {
        b->setFocusPolicy(Qt::StrongFocus);
    }
    QIcon i;
    i.addFile(QString::fromLatin1(icon), QSize(), QIcon::Normal, QIcon::Off);
    b->setIcon(i);
    return b;
}

// Sets the accessible name and description; null leaves one alone.
inline void accessible(QWidget* w, const char* name, const char* description = nullptr)
{
    if (name) {
        w->setAccessibleName(tr(name));
    }
    if (description) {
        w->setAccessibleDescription(tr(description));
    }
}

}  // namespace PrefsForm
}  // namespace Cv

#endif
