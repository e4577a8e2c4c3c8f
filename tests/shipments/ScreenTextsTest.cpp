/*
 * Fills the tagged children of a plain widget with French texts from the demo database, then gives
 * the same loader a request that does not exist and checks the error it raises. The tag links a
 * widget to its text, and the loader clears it on the button but not on the label.
 */
#include "TestDatabase.h"
#include "TestHelpers.h"
#include "controls/grid/LoadLabels.h"
#include "platform/ui/ControlType.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The shipment list takes its screen texts from the request its host sets, whatever screen it names.
TEST(ScreenTexts, TheListRunsTheRequestItsHostGives)
{
    TestDatabase t;
    ASSERT_TRUE(t.isReady());
    QWidget screen;
    auto* label = new QLabel(QStringLiteral("built in"), &screen);
    ControlType::setTag(label, QStringLiteral("lbl_Amount"));
    auto* button = new QPushButton(QStringLiteral("built in"), &screen);
    ControlType::setTag(button, QStringLiteral("lbl_Currency"));
    Globals::LoadLabelsFromRequest(t.db(), &screen, QStringLiteral("EXEC Screen_Csts 'DC_Cost', 'F'"),
                                   QStringLiteral("DC_Sample_lst"));
    EXPECT_EQ(label->text(), QStringLiteral("Montant"));
    EXPECT_EQ(button->text(), QStringLiteral("Devise"));
    EXPECT_EQ(ControlType::tag(label), QStringLiteral("lbl_Amount")) << "a label keeps its tag";
    EXPECT_EQ(ControlType::tag(button), QString()) << "a button loses it";

    // The last argument shows up in the error's source, which is how a failed load names the
    // screen it was for.
    const KelError e = raised([&] {
        Globals::LoadLabelsFromRequest(t.db(), &screen, QStringLiteral("EXEC No_Such_Procedure"),
                                       QStringLiteral("DC_Sample_lst"));
    });
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("Global::DC_Sample_lst.LoadLabels\u00AE")));
}

} // namespace
