#pragma once

#include "TestDatabase.h"

#include <gtest/gtest.h>

// A test run once per engine this build tests on: every TestDatabase it makes is on the
// engine of its parameter. Declare the tests with TEST_P and list the suite with KEL_ON_EVERY_ENGINE.
class EngineTest : public ::testing::TestWithParam<TestDatabase::Engine>
{
protected:
    void SetUp() override
    {
        m_previous = TestDatabase::defaultEngine();
        TestDatabase::setDefaultEngine(GetParam());
    }
    void TearDown() override { TestDatabase::setDefaultEngine(m_previous); }

    bool onServer() const { return GetParam() == TestDatabase::Engine::Postgres; }

private:
    TestDatabase::Engine m_previous = TestDatabase::Engine::Sqlite;
};

struct EngineName
{
    std::string operator()(const ::testing::TestParamInfo<TestDatabase::Engine>& info) const
    {
        return TestDatabase::engineName(info.param);
    }
};

#define KEL_ON_EVERY_ENGINE(Suite)                                                                           \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(TestDatabase::engines()), EngineName())

inline void PrintTo(TestDatabase::Engine engine, std::ostream* out)
{
    *out << TestDatabase::engineName(engine);
}
