/*
 * Compares two glm vectors component by component in gtest's predicate-format style, so a failed
 * expectation prints both expressions and both whole vectors.
 */
#pragma once
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/base/Math.h"

namespace lw::testing_support {

// Passes when every component of a and b differs by at most eps.
template <class V>
::testing::AssertionResult VecNear(const char* aExpr, const char* bExpr, V a, V b, float eps = 1e-4f) {
    for (int i = 0; i < V::length(); ++i) {
        // The negated <= also rejects a NaN component, because comparing with NaN gives false; a
        // plain > test would let it pass.
        if (!(std::abs(a[i] - b[i]) <= eps)) {
            ::testing::AssertionResult r = ::testing::AssertionFailure();
            r << aExpr << " vs " << bExpr << ": (";
            for (int j = 0; j < V::length(); ++j) r << (j ? ", " : "") << a[j];
            r << ") != (";
            for (int j = 0; j < V::length(); ++j) r << (j ? ", " : "") << b[j];
            return r << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace lw::testing_support

#define EXPECT_VEC_NEAR(a, b) EXPECT_PRED_FORMAT2(::lw::testing_support::VecNear, a, b)
