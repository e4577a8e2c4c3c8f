#include "ScreenShot.h"
#include "SearchFixture.h"

namespace {

class PopupScreenShot : public PopupFixture, public ::testing::WithParamInterface<const char*>
{
};

// For review in each language: the customer pop-up of a search for "bouw", its toolbar in the
// language and its list of the demo's customers; the search box with its pick above it.
TEST_P(PopupScreenShot, CustomersInEachLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    open(QStringLiteral("Customer"), QStringLiteral("%bouw%"), QString(), QString(), language);
    ASSERT_GE(form->grdlst->Rows(), 1);
    QStringList cut = saveScreenShot(form.get(), QStringLiteral("search_popup_%1.png").arg(language));

    QWidget window;
    window.resize(Twips::toPixelsX(5400), Twips::toPixelsY(700));
    auto* box = new Q_SrchTxt(&window);
    Twips::place(box, 120, 120, 3225, 345);
    box->setKelDb(&database.db());
    box->setLanguage(language);
    box->setTypeSearch(QStringLiteral("Customer"));
    box->setKey1(QStringLiteral("NL-0001"));
    box->setText(QStringLiteral("Bouwmarkt De Vries"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    cut += saveScreenShot(&window, QStringLiteral("search_box_%1.png").arg(language));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupScreenShot, ::testing::Values("E", "D", "F"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
