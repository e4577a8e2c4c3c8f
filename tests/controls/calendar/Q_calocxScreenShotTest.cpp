#include "CalendarFixture.h"
#include "ScreenShot.h"

namespace {

class CalendarScreenShot : public CalendarFixture, public ::testing::WithParamInterface<const char*>
{
};

// For review in each language: the month grid open below the box, with the language's day and
// month names and the long date; none of its texts is cut.
TEST_P(CalendarScreenShot, TheOpenMonthInEachLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    cal->setLanguage(language);
    cal->setDate_courte("23/09/2026");
    open();
    QApplication::processEvents();
    const QStringList cut = saveScreenShot(cal, QStringLiteral("calendar_%1.png").arg(language));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, CalendarScreenShot, ::testing::Values("E", "D", "F"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
