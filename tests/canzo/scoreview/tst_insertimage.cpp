// Add > Picture in a frame's context menu on a laid-out score with a part
// score: the chosen picture lands in the frame and its linked copies as one
// undo step and travels with the saved file.

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QTest>

#include "frames/box.h"
#include "model/excerpt.h"
#include "file/cvzipreader.h"
#include "marks/image.h"
#include "file/imagestoreitem.h"
#include "modalscript.h"
#include "model/part.h"
#include "shortcut.h"
#include "undo/partcommands.h"
#include "undo/undo.h"
#include "viewroad.h"

namespace tst_insertimage {

using namespace Cv;
using namespace CvTest;

// Drives the frame's context menu and the file dialog behind it as a user would, then checks what
// the frames, the undo stack, the saved archive and the painted view hold. The fixture opens a
// score with a title frame and adds a part score, so that an inserted picture has a linked copy to
// reach. addPicture() does the inserting, and images(titleFrame(...)) then reads the result from
// the master or from the part. Tests that add several pictures in turn undo each one before the
// next, because they count on finding a single picture in a frame.
class InsertImage : public ViewRoad
{
protected:
    // The part score is added after the score is open, as it is made from that score's first part.
    // A failed assertion here ends the setup, and gtest then skips the test body, so the tests can
    // use score without checking it.
    void SetUp() override
    {
        ViewRoad::SetUp();
        LongScore spec;
        spec.titleFrame = true;
        ASSERT_NE(open(spec), nullptr);
        // the part score of the one instrument, as the parts dialog makes it
        addPartScore(score->parts().front());
        activate();
    }
    // Null when the score is empty or starts with something other than a vertical frame. images()
    // reads its argument unchecked, so a test asserts the frame first where it may be missing.
    static Box* titleFrame(Score* s)
    {
        MeasureBase* mb = s->first();
        return mb && mb->type() == ElementType::VBOX ? static_cast<Box*>(mb) : nullptr;
    }
    static std::vector<Image*> images(Box* frame)
    {
        std::vector<Image*> found;
        for (Element* e : frame->el()) {
            if (e->type() == ElementType::IMAGE) {
                found.push_back(static_cast<Image*>(e));
            }
        }
        return found;
    }
    // Needs at least one excerpt: front() of an empty list is undefined. For the opened score
    // SetUp() provides it.
    Score* part() const { return score->excerpts().front()->partScore(); }
    // Right-clicks the frame and chooses Add > Picture, the file dialog
    // answered with file (cancelled when empty).
    void addPicture(const QString& file)
    {
        Box* frame = titleFrame(score);
        const QPoint at = view->toPhysical(frame->canvasBoundingRect().center()).toPoint();
        bool sawAdd = false;
        bool chose = false;
        QTimer timer;
        // The menu and the dialog run while objectPopup() has not yet returned, so the steps are
        // taken from a timer that looks at the active popup every 10 ms. One tick opens the Add
        // submenu. A later tick finds the submenu as the active popup and chooses the picture
        // entry there. The timer must therefore be started before objectPopup() is called.
        QObject::connect(&timer, &QTimer::timeout, [&]() {
            auto menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || chose) {
                return;
            }
            for (QAction* a : menu->actions()) {
                if (a->data().toString() == "picture") {
                    // Set before the key press, since that press sets off the file dialog; a later
                    // tick then returns early and cannot choose a second time.
                    chose = true;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            for (QAction* a : menu->actions()) {
                // Reached while the popup in front has no picture entry, which is the case for the
                // frame's own menu. sawAdd keeps a further tick from pressing Right again if the
                // submenu is slow to appear.
                if (a->menu() && a->menu()->title() == "Add" && !sawAdd) {
                    sawAdd = true;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Right);
                    return;
                }
            }
        });
        timer.start(10);
        Seen seen;
        // The assertion inside the lambda leaves just the lambda, not addPicture(). If another
        // kind of widget comes up, seen stays empty and the checks of title and filters below fail
        // as well.
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            seen.title = d->windowTitle();
            seen.filters = d->nameFilters();
            if (file.isEmpty()) {
                d->reject();
                return;
            }
            typeFileNames(d, file);
            // QFileDialog declares accept() protected, so it is called by name through the meta
            // object, where QDialog has it as a slot.
            QMetaObject::invokeMethod(d, "accept");
        } });
        view->objectPopup(view->mapToGlobal(at), frame);
        EXPECT_TRUE(sawAdd);
        EXPECT_TRUE(chose);
        // One dialog is answered whatever the file, and no other may follow: a refused or
        // cancelled file brings up no message box.
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(seen.title, "Insert Image");
        EXPECT_EQ(seen.filters, QStringList({ "All Supported Files (*.svg *.jpg *.jpeg *.png)",
                                              "Scalable Vector Graphics (*.svg)", "JPEG (*.jpg *.jpeg)",
                                              "PNG Bitmap Graphic (*.png)" }));
        QApplication::processEvents();
    }
    struct Seen {
        QString title;
        QStringList filters;
    };
};

TEST_F(InsertImage, APictureFileGoesIntoTheFrameAndItsPartCopy)
{
    // Checked once before the loop, which reads the part's frame in each row.
    ASSERT_NE(titleFrame(part()), nullptr) << "the part score has the title frame";
    QImage green(120, 80, QImage::Format_RGB32);
    green.fill(QColor(20, 200, 40));
    // The upper case extensions here and in the next file differ from the lower case patterns of
    // the dialog's filters, so the type has to be recognised whatever the case.
    ASSERT_TRUE(green.save(path("photo.JPG"), "JPG"));
    ASSERT_TRUE(writeText(path("drawing.SVG"),
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\">"
                          "<rect width=\"60\" height=\"40\" fill=\"#1428c8\"/></svg>"));
    // An extension that none of the dialog's filters lists. It is typed in by name, so the refusal
    // has to come after the dialog was accepted.
    ASSERT_TRUE(writeText(path("scan.tiff"), "II*\0"));

    const struct {
        const char* file;  // empty: the dialog is cancelled
        ImageType type;    // NONE: nothing is added
    } rows[] = {
        { "photo.JPG", ImageType::RASTER },
        { "drawing.SVG", ImageType::SVG },
        { "scan.tiff", ImageType::NONE },
        { "", ImageType::NONE },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        // Counted anew in each row. With n steps done before, a picture makes n + 1 and undo goes
        // back to n, while a refused file leaves n.
        const int steps = score->undoStack()->doneCount();
        // An empty name must not go through path(), which would give addPicture() a text to type
        // instead of the empty string that means cancel.
        addPicture(*r.file ? path(r.file) : QString());
        std::vector<Image*> inMaster = images(titleFrame(score));
        std::vector<Image*> inPart = images(titleFrame(part()));
        if (r.type == ImageType::NONE) {
            // Empty frames prove that nothing was added just because the rows before were undone.
            EXPECT_TRUE(inMaster.empty());
            EXPECT_TRUE(inPart.empty());
            EXPECT_EQ(score->undoStack()->doneCount(), steps);
            continue;
        }
        ASSERT_EQ(inMaster.size(), 1u);
        ASSERT_EQ(inPart.size(), 1u) << "the part's linked frame gets it too";
        Image* image = inMaster.front();
        EXPECT_EQ(image->imageType(), r.type);
        EXPECT_EQ(inPart.front()->imageType(), r.type);
        EXPECT_TRUE(image->isLinked(inPart.front()));
        EXPECT_EQ(score->undoStack()->doneCount(), steps + 1) << "one undo step";

        // undo takes it out everywhere
        getAction("undo")->trigger();
        EXPECT_TRUE(images(titleFrame(score)).empty());
        EXPECT_TRUE(images(titleFrame(part())).empty());
        EXPECT_EQ(score->undoStack()->doneCount(), steps);
    }
}

TEST_F(InsertImage, TheInsertedPictureIsSavedIntoTheFileAndReadBack)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 60, 20));
    ASSERT_TRUE(picture.save(path("photo.png"), "PNG"));
    addPicture(path("photo.png"));
    std::vector<Image*> added = images(titleFrame(score));
    ASSERT_EQ(added.size(), 1u);
    ASSERT_NE(added.front()->storeItem(), nullptr);
    // The store item's hash name is also the picture's file name inside the archive, so it is kept
    // here to look the entry up after saving.
    const QString hash = added.front()->storeItem()->hashName();
    const QByteArray bytes = readBytes(path("photo.png"));

    const QString saved = path("withpicture.cvcz");
    ASSERT_TRUE(window->saveAs(score, false, saved, "cvcz"));
    {
        // The reader has its own block, so it is gone before readScore() opens the same file. The
        // comparison is with the bytes of the chosen file: the picture is stored as it was, not
        // encoded again.
        CvZipReader zip(saved);
        EXPECT_EQ(zip.fileData("Pictures/" + hash), bytes);
    }
    Cv::MasterScore* again = window->readScore(saved);
    ASSERT_NE(again, nullptr);
    // Handed over before the assertions that follow, since a failing one returns at once.
    held.emplace_back(again);
    ASSERT_NE(titleFrame(again), nullptr);
    std::vector<Image*> read = images(titleFrame(again));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.front()->imageType(), ImageType::RASTER);
    ASSERT_NE(read.front()->storeItem(), nullptr);
    EXPECT_EQ(read.front()->storeItem()->buffer(), bytes);
    // The part score must come back with its own copy of the picture, not just the master.
    ASSERT_FALSE(again->excerpts().isEmpty());
    ASSERT_NE(titleFrame(again->excerpts().front()->partScore()), nullptr);
    EXPECT_EQ(images(titleFrame(again->excerpts().front()->partScore())).size(), 1u);
}

// The picture keeps its own size (pixels at the file's resolution, an SVG's
// view size at 96 per inch), sits in the frame's corner and is painted there
// in the view; after reopening it has the same size.
TEST_F(InsertImage, TheInsertedPictureShowsInTheFrameAtItsOwnSize)
{
    QImage green(120, 80, QImage::Format_RGB32);
    green.fill(QColor(20, 200, 40));
    // PNG keeps this resolution in the file. 120 pixels at 3780 per metre are 31.746 mm, within
    // the 0.05 mm allowed around the expected 120 * 25.4 / 96 = 31.75 mm.
    green.setDotsPerMeterX(3780);  // 96 per inch
    green.setDotsPerMeterY(3780);
    ASSERT_TRUE(green.save(path("photo.png"), "PNG"));
    ASSERT_TRUE(writeText(path("drawing.svg"),
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\">"
                          "<rect width=\"60\" height=\"40\" fill=\"#1428c8\"/></svg>"));
    const struct {
        const char* file;
        QSizeF mm;
        QColor colour;
    } rows[] = {
        { "photo.png", QSizeF(120 * 25.4 / 96.0, 80 * 25.4 / 96.0), QColor(20, 200, 40) },
        { "drawing.svg", QSizeF(60 * 25.4 / 96.0, 40 * 25.4 / 96.0), QColor(0x14, 0x28, 0xc8) },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        addPicture(path(r.file));
        std::vector<Image*> added = images(titleFrame(score));
        ASSERT_EQ(added.size(), 1u);
        Image* image = added.front();
        const QRectF box = image->pageBoundingRect();
        // Boxes are in layout dots; dividing by DPMM gives millimetres.
        EXPECT_NEAR(box.width() / DPMM, r.mm.width(), 0.05);
        EXPECT_NEAR(box.height() / DPMM, r.mm.height(), 0.05);
        const QRectF frame = titleFrame(score)->pageBoundingRect();
        EXPECT_TRUE(frame.contains(box)) << "inside the frame";
        std::vector<Image*> inPart = images(titleFrame(part()));
        ASSERT_EQ(inPart.size(), 1u);
        EXPECT_NEAR(inPart.front()->bbox().width(), image->bbox().width(), 0.01);

        // painted where the layout puts it, and nowhere beside it
        view->update();
        QApplication::processEvents();
        const QImage shot = view->grab().toImage();
        const QRectF canvas = image->canvasBoundingRect();
        const QPoint centre = view->toPhysical(canvas.center()).toPoint();
        // Half a picture width to the right of its edge, at the same height: for the photo about
        // 15.9 mm away.
        const QPoint beside = view->toPhysical(QPointF(canvas.right() + canvas.width() * 0.5, canvas.center().y())).toPoint();
        const QColor in = shot.pixelColor(centre);
        // The differences of the three channels are added and may reach 29, which leaves room for
        // small changes of colour in scaling and painting.
        EXPECT_LT(std::abs(in.red() - r.colour.red()) + std::abs(in.green() - r.colour.green())
                      + std::abs(in.blue() - r.colour.blue()), 30)
            << qPrintable(in.name());
        // The mask drops the alpha byte, so that just red, green and blue are compared.
        EXPECT_NE(shot.pixelColor(beside).rgb() & 0xffffff, r.colour.rgb() & 0xffffff);

        const QString saved = path(QString(r.file) + ".cvcz");
        ASSERT_TRUE(window->saveAs(score, false, saved, "cvcz"));
        Cv::MasterScore* again = window->readScore(saved);
        ASSERT_NE(again, nullptr);
        held.emplace_back(again);
        // The boxes compared below come from layout, so the score read back is laid out first.
        again->doLayout();
        std::vector<Image*> read = images(titleFrame(again));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_NEAR(read.front()->bbox().width(), image->bbox().width(), 0.01);
        EXPECT_NEAR(read.front()->bbox().height(), image->bbox().height(), 0.01);

        // Also shows that saving leaves the step undoable. Without it the next row would find two
        // pictures in the frame.
        getAction("undo")->trigger();
        ASSERT_TRUE(images(titleFrame(score)).empty());
    }
}

}  // namespace tst_insertimage
