/*
 * Builds the table of icons that actions and dialogs take by index. The first 129 entries are read
 * from files through CvIconEngine, and the last four are voice numbers painted here on the
 * selection colours. Each run of genIcons() reads the icon height anew and puts a new object in
 * every entry. Code that keeps a pointer from the table has to fetch it again afterwards, while a
 * copied QIcon stays usable.
 */
#include "icons.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "appglobals.h"
#include "core/canzo.h"
#include "controls/cviconengine.h"
#include "prefs/preferences.h"

namespace Cv {

// Starts out as null pointers, so the deletes in the first genIcons() run do nothing.
QIcon* icons[ICONS_COUNT] = {};

// The position of a name is the value of its Icons enumerator: note-longa.svg stands at 0 for
// noteLonga, note-1.svg at 2 for note1. A new file goes at the same place in both lists, ahead of
// the voices, and both counts in the header grow with it.
const char* const iconFileNames[ICONS_FILE_COUNT] = {
    "note-longa.svg", "note-breve.svg", "note-1.svg", "note-2.svg", "note-4.svg", "note-8.svg", "note-16.svg",
    "note-32.svg", "note-64.svg", "note-128.svg", "note-256.svg", "note-512.svg", "note-1024.svg",
    "note-natural.svg", "note-sharp.svg", "note-double-sharp.svg", "note-flat.svg", "note-double-flat.svg",
    "rest.svg", "note-dot.svg", "note-double-dot.svg", "note-dot3.svg", "note-dot4.svg", "stem-flip.svg",
    "edit-undo.svg", "edit-redo.svg", "edit-cut.svg", "edit-copy.svg", "edit-paste.svg", "edit-swap.svg",
    "document-print.svg", "clef.svg", "midi-input.svg", "sound-while-editing.svg", "media-skip-backward.svg",
    "media-playback-start.svg", "media-playback-repeats.svg", "media-playback-pan.svg", "sbeam.svg",
    "mbeam.svg", "nbeam.svg", "beam32.svg", "beam64.svg", "default.svg", "fbeam1.svg", "fbeam2.svg",
    "document.svg", "document-open.svg", "document-new.svg", "document-save.svg", "document-save-as.svg",
    "document-save-online.svg", "canzo.png", "acciaccatura.svg", "appoggiatura.svg", "grace4.svg",
    "grace16.svg", "grace32.svg", "grace8after.svg", "grace16after.svg", "grace32after.svg", "mode-notes.svg",
    "mode-notes-repitch.svg", "mode-notes-rhythm.svg", "mode-notes-realtime-auto.svg",
    "mode-notes-realtime-manual.svg", "insert-symbol.svg", "note-tie.svg", "format-text-bold.svg",
    "format-text-italic.svg", "format-text-underline.svg", "format-justify-left.svg",
    "format-justify-center.svg", "format-justify-right.svg", "align-vertical-top.svg",
    "align-vertical-bottom.svg", "align-vertical-center.svg", "align-vertical-baseline.svg",
    "format-text-superscript.svg", "format-text-subscript.svg", "mode-photo.svg", "raster-horizontal.svg",
    "raster-vertical.svg", "list-unordered.svg", "list-ordered.svg", "format-indent-more.svg",
    "format-indent-less.svg", "media-playback-loop.svg", "media-playback-loop-in.svg",
    "media-playback-loop-out.svg", "media-playback-metronome.svg", "media-playback-countin.svg",
    "frame-vertical.svg", "frame-horizontal.svg", "frame-text.svg", "frame-fretboard.svg", "measure.svg",
    "object-select.svg", "cvcz-icon.svg", "help-contents.svg", "go-home.svg", "go-previous.svg", "go-next.svg",
    "view-refresh.svg", "parentheses.svg", "brackets.svg", "braces.svg", "timesig_allabreve.svg",
    "timesig_common.svg", "timesig_prolatio01.svg", "timesig_prolatio02.svg", "timesig_prolatio03.svg",
    "timesig_prolatio04.svg", "timesig_prolatio05.svg", "timesig_prolatio07.svg", "timesig_prolatio08.svg",
    "timesig_prolatio10.svg", "timesig_prolatio11.svg", "edit.svg", "edit-reset.svg", "window-close.svg",
    "arrow_up.svg", "arrow_down.svg", "mail.svg", "bug.svg", "bin.svg", "note_timewise.svg",
    "arrowsMoveToTop.svg", "arrowsMoveToBottom.svg",
};

// voice4 has to be 132, the last index of 133 entries. Only the end of the enumeration is
// compared, so the order inside the table is kept by hand.
static_assert(int(Icons::voice4) == ICONS_COUNT - 1, "the icon table and its enumeration differ");

void genIcons()
{
    // icons handed out earlier keep their shared data
    for (int i = 0; i < ICONS_FILE_COUNT; ++i) {
        auto* icon = new QIcon(new CvIconEngine);
        icon->addFile(iconPath + QString::fromLatin1(iconFileNames[i]), QSize(), QIcon::Normal, QIcon::Off);
        delete icons[i];
        icons[i] = icon;
    }
    const int h = preferences.getInt("ui/theme/iconHeight");
    // Integer division rounds the width down: a height of 24 gives 16, a height of 20 gives 13.
    const int w = (2 * h) / 3;
    // Voices 1 to 4 take the entries 129 to 132, right after the file icons.
    for (int k = 0; k < 4; ++k) {
        auto* icon = new QIcon;
        QPixmap image(w, h);
        const QString text = QString::number(k + 1);
        const auto paintVoice = [&](int lighter, QIcon::State state) {
            // One pixmap serves both states: fill() detaches it from the copy the icon already
            // holds, so painting On does not overwrite Off.
            image.fill(Canzo::selectColor[k].lighter(lighter));
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setPen(QPen(Qt::black));
            p.setFont(QFont("FreeSans", 8));
            p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
            p.end();
            icon->addPixmap(image, QIcon::Normal, state);
        };
        // A higher factor is lighter, so a voice is pale when off and nearer its full colour when
        // on.
        paintVoice(180, QIcon::Off);
        paintVoice(140, QIcon::On);
        delete icons[ICONS_FILE_COUNT + k];
        icons[ICONS_FILE_COUNT + k] = icon;
    }
}

}  // namespace Cv
