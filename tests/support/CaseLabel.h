#pragma once

#include <gtest/gtest.h>
#include <cctype>
#include <string>

// Names each case of a parameterised test after its `label`, so ctest lists readable, stable names.
struct CaseLabel
{
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::string name;
        for (const char* p = info.param.label; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};
