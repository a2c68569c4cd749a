// Saving a palette to a file and loading it back through the window's file
// dialogs: the file chosen there is the file written and read, and a loaded
// palette is always a custom one, above the palette whose menu was used.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>

#include "cantovia.h"
#include "modalscript.h"
#include "palette/palettetreemodel.h"
#include "palette/paletteworkspace.h"
#include "canzo/windowtest.h"

namespace tst_palettefiles {

using namespace Cv;
using namespace CvTest;

class PaletteFiles : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window->setDefaultPalette();
        workspace = window->getPaletteWorkspace();
        user = workspace->userPaletteModel();
    }
    PaletteWorkspace* workspace = nullptr;
    PaletteTreeModel* user = nullptr;
};

TEST_F(PaletteFiles, SavedPaletteLoadsBackAsCustomAboveTheChosenOne)
{
    ASSERT_EQ(user->index(0, 0).data().toString(), "Clefs");
    const QString file = path("my clefs.cpal");
    QFileDialog* seen = nullptr;
    {
        ModalScript script({ chooseFiles({ file }, &seen) });
        ASSERT_TRUE(workspace->savePalette(user->index(0, 0)));
        EXPECT_EQ(script.answered(), 1);
    }
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->windowTitle(), "Save Palette");
    EXPECT_TRUE(seen->nameFilters().join(";").contains("(*.cpal)"));
    ASSERT_TRUE(QFileInfo::exists(file));

    // loaded above the Time Signatures palette, as a custom palette
    const int rows = user->rowCount();
    {
        ModalScript script({ chooseFiles({ file }, &seen) });
        ASSERT_TRUE(workspace->loadPalette(user->index(2, 0)));
    }
    EXPECT_EQ(seen->windowTitle(), "Load Palette");
    ASSERT_EQ(user->rowCount(), rows + 1);
    const PalettePanel* loaded = user->findPalettePanel(user->index(2, 0));
    EXPECT_EQ(loaded->type(), PalettePanel::Type::Custom);
    EXPECT_EQ(loaded->name(), "Clefs");
    EXPECT_EQ(loaded->ncells(), 24);
    EXPECT_EQ(user->index(3, 0).data().toString(), "Time Signatures");
    const PalettePanel* original = user->findPalettePanel(user->index(0, 0));
    for (int i = 0; i < loaded->ncells(); ++i) {
        EXPECT_EQ(loaded->cell(i)->name, original->cell(i)->name) << i;
    }

    // cancelling either dialog changes nothing
    {
        ModalScript script({ chooseFiles({}) });
        EXPECT_FALSE(workspace->loadPalette(user->index(0, 0)));
    }
    {
        ModalScript script({ chooseFiles({}) });
        EXPECT_FALSE(workspace->savePalette(user->index(0, 0)));
    }
    EXPECT_EQ(user->rowCount(), rows + 1);
}

}  // namespace tst_palettefiles
