/*
 * Checks what a parsed definition turns into on screen: slots, keys, tooltips, captions, the
 * language list and the size of the control. The tests build a face, mostly through show, and read
 * the result off the toolbar. Language, hidden tips and maintenance mode are set before a build or
 * followed by another DisplayFace, so that the buttons reflect them. Face lengths are in twips and
 * widget sizes in pixels, converted through Twips where the two meet.
 */
#include "CaseLabel.h"
#include "ToolbarFixture.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

using ToolbarFaces = ToolbarFixture;

TEST_F(ToolbarFaces, LowerCasePositionsFollowZ)
{
    ASSERT_TRUE(show(QStringLiteral("001EE®0100®®AHHZIIaTT")));
    // A to Z are slots 0 to 25 and a is 26, so T at a makes 27 slots. Those between A and Z are
    // filled with placeholders; the bar ends at the last button.
    ASSERT_EQ(bar->toolbar->count(), 27);
    EXPECT_EQ(bar->toolbar->button(25)->Key(), QStringLiteral("_I"));
    EXPECT_EQ(bar->toolbar->button(26)->Key(), QStringLiteral("_T"));
    const double width = bar->toolbar->ButtonWidth();
    EXPECT_NEAR(bar->toolbar->button(26)->Left(), 26 * width, 1.0);
}

TEST_F(ToolbarFaces, ButtonsCarryTheirKeyPictureAndNoCaption)
{
    ASSERT_TRUE(show(SearchDefinition));
    const ButtonBarButton* ok = button(QStringLiteral("_H"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->ImageKey(), QStringLiteral("_H"));
    EXPECT_EQ(ok->Caption(), QString());
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_EQ(bar->toolbar->button(2)->Key(), QString());
}

struct TipCase
{
    const char* label;
    const char* language;
    const char* tip;
};

class TooltipLanguage : public ToolbarFixture, public ::testing::WithParamInterface<TipCase>
{
};

TEST_P(TooltipLanguage, ComesFromTheLibraryInTheBarsLanguage)
{
    bar->setLanguage(QString::fromUtf8(GetParam().language));
    ASSERT_TRUE(show(SearchDefinition));
    EXPECT_EQ(button(QStringLiteral("_T"))->toolTip(), QString::fromUtf8(GetParam().tip));
    EXPECT_EQ(button(QStringLiteral("_T"))->Description(), QString::fromUtf8(GetParam().tip));
}

// W appears in the definition, but its tip comes out as the English one: a language the library
// lacks falls back instead of leaving the tip empty.
INSTANTIATE_TEST_SUITE_P(Cases, TooltipLanguage,
                         ::testing::Values(TipCase{"english", "E", "Back"}, TipCase{"dutch", "D", "Terug"},
                                           TipCase{"spanish", "S", "Atrás"},
                                           TipCase{"not_in_library", "W", "Back"}),
                         CaseLabel());

TEST_F(ToolbarFaces, HiddenTipsAndMaintenanceTips)
{
    bar->setHideTips(true);
    ASSERT_TRUE(show(SearchDefinition));
    EXPECT_EQ(button(QStringLiteral("_H"))->toolTip(), QString());

    bar->setMaintenanceMode(true);
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    // The tip is the library text followed by " Role:" and the role. Hiding tips empties only the
    // first part, which leaves the leading space.
    EXPECT_EQ(button(QStringLiteral("_H"))->toolTip(), QStringLiteral(" Role:H"));
    EXPECT_EQ(button(QStringLiteral("_H"))->Caption(), QStringLiteral("H"));

    bar->setHideTips(false);
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(button(QStringLiteral("_I"))->toolTip(), QStringLiteral("Cancel Role:I"));
}

TEST_F(ToolbarFaces, LanguageSelectorListsTheDefinitionsLanguagesInLibraryOrder)
{
    bar->setLanguage(QStringLiteral("F"));
    ASSERT_TRUE(show(QStringLiteral("001EISFE®0100®Q®AHHBQL")));
    const ButtonBarButton* selector = button(QStringLiteral("_Q"));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->ImageKey(), QStringLiteral("LF"));
    EXPECT_EQ(selector->toolTip(), QStringLiteral("Langue"));
    QStringList keys;
    for (int i = 0; i < bar->mo_imgcboLanguage->count(); ++i) {
        keys << bar->mo_imgcboLanguage->itemData(i).toString();
        EXPECT_EQ(bar->mo_imgcboLanguage->itemText(i), QString());
    }
    // The definition gives I, S, F, E; the list follows the library instead. Entries have no text,
    // only a key with the language after an underscore, and F, the current language, is at index
    // 1.
    EXPECT_EQ(keys, QStringList({"_E", "_F", "_I", "_S"}));
    EXPECT_EQ(bar->mo_imgcboLanguage->currentIndex(), 1);
    EXPECT_FALSE(bar->mo_imgcboLanguage->isVisible());
}

TEST_F(ToolbarFaces, RedrawNests)
{
    ASSERT_TRUE(show(SearchDefinition));
    bar->setRedraw(false);
    bar->setRedraw(false);
    // Two freezes and one release leave the counter at 1, so painting stays off until the second
    // release.
    bar->setRedraw(true);
    EXPECT_EQ(bar->RedrawCounter(), 1);
    EXPECT_FALSE(bar->toolbar->updatesEnabled());
    // Builds inside the freeze leave it as they found it.
    bar->setButtonVisible(QStringLiteral("H"), false);
    EXPECT_EQ(bar->RedrawCounter(), 1);
    EXPECT_FALSE(bar->toolbar->updatesEnabled());
    bar->setRedraw(true);
    EXPECT_EQ(bar->RedrawCounter(), 0);
    EXPECT_TRUE(bar->toolbar->updatesEnabled());
    // A release without a freeze turns painting on all the same.
    bar->setRedraw(true);
    EXPECT_EQ(bar->RedrawCounter(), 0);
    EXPECT_TRUE(bar->toolbar->updatesEnabled());
}

TEST_F(ToolbarFaces, MaintenanceFillsTheFaceLengthWithPlaceholders)
{
    bar->setMaintenanceMode(true);
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(QStringLiteral("001EE®07028®®"), QStringLiteral("001")));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    const double width = bar->toolbar->ButtonWidth();
    // Only whole buttons count, so the fraction is cut off. The two checks on the last one say the
    // same from its position: it ends within 7028 twips and one more would not fit.
    const int expected = int(7028 / width);
    ASSERT_EQ(bar->toolbar->count(), expected);
    const ButtonBarButton* last = bar->toolbar->button(expected - 1);
    EXPECT_LE(last->Left() + width, 7028.0 + 1);
    EXPECT_GT(last->Left() + 2 * width, 7028.0);
    for (const ButtonBarButton* b : bar->toolbar->buttons())
        EXPECT_EQ(b->ButtonStyle(), ButtonBarButton::Placeholder);
}

TEST_F(ToolbarFaces, EmptyFaceOutsideMaintenanceLeavesTheBarEmpty)
{
    ASSERT_TRUE(show(QStringLiteral("001EE®07028®®")));
    EXPECT_EQ(bar->toolbar->count(), 0);
}

TEST_F(ToolbarFaces, ShortControlGrowsToTheFacesLength)
{
    bar->resize(100, 40);
    ASSERT_TRUE(show(SearchDefinition));
    EXPECT_EQ(bar->width(), Twips::toPixelsX(7028));
    // The face's length is a minimum: a control already wider keeps its width.
    bar->resize(900, 40);
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(bar->width(), 900);
}

struct AlignCase
{
    const char* label;
    int align;
    int width;
    int height;
    int barAlign;
};

class Alignment : public ToolbarFixture, public ::testing::WithParamInterface<AlignCase>
{
};

TEST_P(Alignment, BarFollowsTheControlAndTheControlTakesItsThickness)
{
    ASSERT_TRUE(show(QStringLiteral("001EE®0100®®AHHBII")));
    bar->setAlign(GetParam().align);
    bar->resize(GetParam().width, GetParam().height);
    QApplication::processEvents();
    EXPECT_EQ(bar->toolbar->Align(), GetParam().barAlign);
    const QSize thickness = bar->toolbar->sizeHint();
    // Relies on top and bottom coming before left and right in the enum. A horizontal bar fixes
    // the height and leaves the width alone; a vertical one does the reverse.
    if (GetParam().barAlign <= ButtonBar::AlignBottom) {
        EXPECT_EQ(bar->height(), thickness.height());
        EXPECT_EQ(bar->width(), GetParam().width);
    } else {
        EXPECT_EQ(bar->width(), thickness.width());
        EXPECT_EQ(bar->height(), GetParam().height);
    }
}

// With align 0 the shape decides: 600 by 200 is wide and gives top, 100 by 500 is tall and gives
// right.
INSTANTIATE_TEST_SUITE_P(Cases, Alignment,
                         ::testing::Values(AlignCase{"none_wide", 0, 600, 200, ButtonBar::AlignTop},
                                           AlignCase{"none_tall", 0, 100, 500, ButtonBar::AlignRight},
                                           AlignCase{"top", 1, 600, 200, ButtonBar::AlignTop},
                                           AlignCase{"bottom", 2, 600, 200, ButtonBar::AlignBottom},
                                           AlignCase{"left", 3, 600, 200, ButtonBar::AlignLeft},
                                           AlignCase{"right", 4, 600, 200, ButtonBar::AlignRight}),
                         CaseLabel());

TEST_F(ToolbarFaces, MaintenanceResizeMakesTheWidthTheFacesLength)
{
    bar->setMaintenanceMode(true);
    ASSERT_TRUE(show(QStringLiteral("001EE®0100®®AHH")));
    bar->resize(400, 60);
    QApplication::processEvents();
    // In maintenance the width drives the face: 400 pixels replace the 100 twips of the
    // definition, and the placeholders are refilled to that length.
    EXPECT_NEAR(bar->FaceMinSize(), Twips::fromPixelsX(400), 1.0);
    EXPECT_EQ(bar->toolbar->count(), int(bar->FaceMinSize() / bar->toolbar->ButtonWidth()));
}

} // namespace
