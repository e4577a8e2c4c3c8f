// The user's steps of two scenario tests, timed from the click to the screen settled: customer
// service raising an action with two samples, and the distribution centre's day in the shipment
// list. The tests themselves run, five times on each engine (the file, then a throwaway server),
// and their step clock tells each step's time; every step is then reported as a benchmark of five
// repetitions, whose median is the figure.
#include "StepClock.h"
#include "TestDatabase.h"
#include "TestServer.h"
#include "platform/ui/ScreenFont.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <gmock/gmock.h>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Replays = 5;

// The scenarios replayed, by their tests.
const char* const Scenarios =
    "Languages/ScenarioRaiseActionInEachLanguage.TheNewActionIsStoredAndShown/E:"
    "ScenarioDistributionDay.TheDaysShipmentsArePricedGroupedPrintedExportedAndLinked";

// Seconds of each step, by "engine/scenario/step", in the order the steps first came.
struct Timings
{
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> seconds;

    void add(const std::string& name, double s)
    {
        auto [it, added] = seconds.try_emplace(name);
        if (added)
            order.push_back(name);
        it->second.push_back(s);
    }
};

std::string scenarioName()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string suite = test ? test->test_suite_name() : "";
    return suite.find("DistributionDay") != std::string::npos ? "day" : "raise";
}

void setDefault(const char* name, const QByteArray& value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// The steps seen in the test that runs: a step the scenario takes again (a second save) is
// numbered.
std::map<std::string, int> g_seen;

struct EachRun : ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { g_seen.clear(); }
};

// Runs the scenario tests Replays times on the engine; false when one failed.
bool replay(TestDatabase::Engine engine, Timings& timings)
{
    TestDatabase::setDefaultEngine(engine);
    const std::string prefix = TestDatabase::engineName(engine) + "/";
    StepClock::listen([&](const QString& step, qint64 ns) {
        std::string name = prefix + scenarioName() + "/" + step.toStdString();
        const int n = ++g_seen[name];
        if (n > 1)
            name += " (" + std::to_string(n) + ")";
        timings.add(name, double(ns) / 1e9);
    });
    GTEST_FLAG_SET(filter, Scenarios);
    GTEST_FLAG_SET(repeat, Replays);
    GTEST_FLAG_SET(brief, true);
    const bool passed = RUN_ALL_TESTS() == 0;
    StepClock::listen({});
    return passed;
}

} // namespace

int main(int argc, char** argv)
{
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("KEL_DB_SOURCE", KEL_SCENARIO_DB_SOURCE);
    setDefault("KEL_TEST_OUTPUT", KEL_SCENARIO_OUTPUT);
    QApplication app(argc, argv);
    ScreenFont::install();
    ::testing::InitGoogleMock(&argc, argv);
    benchmark::Initialize(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachRun);

    Timings timings;
    bool passed = replay(TestDatabase::Engine::Sqlite, timings);

    // The server: a throwaway one of this run, with the tests' templates and logins.
    QTemporaryDir serverDir;
    const QString state = QDir(serverDir.path()).filePath(QStringLiteral("state.ini"));
    QString error;
    if (!TestServer::start(state, &error)) {
        std::cerr << "no server: " << error.toStdString() << "\n";
        passed = false;
    } else {
        qputenv("KEL_TEST_SERVER_STATE", QFile::encodeName(state));
        passed = replay(TestDatabase::Engine::Postgres, timings) && passed;
        TestServer::stop(state, &error);
    }
    if (!passed) {
        std::cerr << "a scenario failed: its steps are not timed\n";
        return 1;
    }

    for (const std::string& name : timings.order) {
        const std::vector<double> times = timings.seconds[name];
        auto next = std::make_shared<std::size_t>(0);
        benchmark::RegisterBenchmark(name.c_str(),
                                     [times, next](benchmark::State& s) {
                                         for (auto _ : s)
                                             s.SetIterationTime(times[(*next)++ % times.size()]);
                                     })
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(int(times.size()))
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
