/*
 * Runs succeeding and failing bodies through the two wrappers that keep exceptions from leaving
 * the grid. orResult must turn an exception into the fallback -1 and log nothing, while orLog must
 * swallow it and write one line under kel.grid. Each case runs its body twice within one capture,
 * orResult first, because its check needs a log that is still empty.
 */
#include "controls/grid/GridContract.h"

#include "CaseLabel.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A Qt message handler is a plain function pointer that can hold no state, so the lines go into
// this global list.
QStringList g_logged;

void keepMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    g_logged << QString::fromLatin1(context.category) + QLatin1Char(' ') + message;
}

// Collects what the grid writes to the log while it lives.
class LogCapture
{
public:
    // Clearing here keeps the lines of an earlier case out of this one's comparison.
    LogCapture() : m_previous(qInstallMessageHandler(keepMessage)) { g_logged.clear(); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};

struct FailureCase
{
    const char* label;
    std::function<int()> body;
    int result;
    QString logged; // empty when nothing is logged
};

class GridContractCase : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(GridContractCase, AFailureGivesTheFallbackOrALogLine)
{
    const FailureCase& c = GetParam();
    const LogCapture capture;
    EXPECT_EQ(GridContract::orResult(-1, c.body), c.result) << c.label;
    EXPECT_TRUE(g_logged.isEmpty()) << "a result reports the failure itself";

    GridContract::orLog("Member", [&] { c.body(); });
    if (c.logged.isEmpty())
        EXPECT_TRUE(g_logged.isEmpty()) << c.label;
    else
        EXPECT_EQ(g_logged, QStringList{c.logged}) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, GridContractCase,
    ::testing::Values(FailureCase{"completes", [] { return 7; }, 7, {}},
                      FailureCase{"raises a program error",
                                  []() -> int {
                                      // The 9 in the expected line comes from this code, and the
                                      // third argument ends the line after "in".
                                      throw KelError(KelErrors::SubscriptOutOfRange,
                                                     QStringLiteral("Subscript out of range"),
                                                     QStringLiteral("FlexGrid"));
                                  },
                                  -1, "kel.grid Member failed: error 9 Subscript out of range in FlexGrid"},
                      FailureCase{"raises a standard exception",
                                  []() -> int { throw std::length_error("too long"); }, -1,
                                  "kel.grid Member failed: too long"}),
    CaseLabel());

} // namespace
