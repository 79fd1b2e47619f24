/*
 * Checks MTRandom, whose outputs must equal those of std::mt19937 with the top bit cleared. Also
 * checks the global random helpers, which share one generator set by SeedRandom. Ranges are
 * checked by drawing 2000 values per case and, where a set is given, by collecting every value
 * seen. Reseeding must repeat a sequence.
 */
#include "appframework/mtrandom.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace TEST_FILE_SCOPE {

TEST(MTRandom, KnownFirstOutputsForTheDefaultSeed)
{
    // Seeding with 0 yields the same first outputs as 4357, and so does a generator that was never
    // seeded.
    for (uint32_t seed : { 4357u, 0u }) {
        MTRandom generator;
        generator.Seed(seed);
        EXPECT_EQ(generator.Next(), 2146374468u) << seed;
        EXPECT_EQ(generator.Next(), 699692587u) << seed;
        EXPECT_EQ(generator.Next(), 1213834231u) << seed;
    }
    MTRandom fresh;
    EXPECT_EQ(fresh.Next(), 2146374468u);
}

TEST(MTRandom, AgreesWithTheStandardGeneratorMaskedTo31Bits)
{
    for (uint32_t seed : { 4357u, 1u, 0xFFFFFFFFu, 123456789u }) {
        MTRandom generator;
        generator.Seed(seed);
        std::mt19937 reference(seed);
        // Several full regenerations of the 624-word state.
        for (int i = 0; i < 5000; ++i) {
            // Masking the reference with 0x7FFFFFFF shows that Next returns 31-bit values only.
            ASSERT_EQ(generator.Next(), reference() & 0x7FFFFFFFu) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(MTRandom, ReseedingRestartsTheSequence)
{
    MTRandom generator;
    generator.Seed(99);
    const uint32_t first = generator.Next();
    generator.Next();
    generator.Seed(99);
    EXPECT_EQ(generator.Next(), first);
}

TEST(MTRandom, NextIntAndNextFloatScaleTheOutput)
{
    MTRandom generator;
    // The copy holds the same state, so its draws predict the generator's.
    MTRandom copy = generator;
    // NextInt(n) is Next() % n. NextInt(0) gives 0 without taking a draw, because NextFloat is
    // then compared with the copy's second draw.
    EXPECT_EQ(generator.NextInt(1000), copy.Next() % 1000);
    EXPECT_EQ(generator.NextInt(0), 0u);
    // NextFloat(x) is Next() divided by 2^31 - 1, times x, in double, then narrowed to float.
    const double expected = static_cast<double>(copy.Next()) / 2147483647.0 * 10.0;
    EXPECT_EQ(generator.NextFloat(10.0f), static_cast<float>(expected));
}

// Draws many values from a helper and checks each lies within [lo, hi].
template <typename T, typename Draw> void ExpectAllWithin(Draw draw, T lo, T hi, std::set<T>* seen = nullptr)
{
    for (int i = 0; i < 2000; ++i) {
        const T value = draw();
        ASSERT_GE(value, lo);
        ASSERT_LE(value, hi);
        if (seen) {
            seen->insert(value);
        }
    }
}

TEST(RandomHelpers, IntegerRangeEdges)
{
    SeedRandom(7);
    // RandomInt of 0 and 1 both give 0. Equal bounds return that bound, and (8, 9) always returns
    // 8, so the upper bound is excluded.
    EXPECT_EQ(RandomInt(0), 0u);
    EXPECT_EQ(RandomInt(1), 0u);
    EXPECT_EQ(RandomIntRange(3, 3), 3);
    EXPECT_EQ(RandomIntRange(-4, -4), -4);
    EXPECT_EQ(RandomIntRange(8, 9), 8);

    struct Case {
        int32_t a;
        int32_t b;
        std::set<int32_t> values;
    };
    // Bounds may come in either order, and the higher one is excluded: (5,2) and (2,5) give 2 to
    // 4, and (-1,-5) gives -5 to -2.
    const Case cases[] = {
        { 5, 2, { 2, 3, 4 } },
        { 2, 5, { 2, 3, 4 } },
        { -3, 1, { -3, -2, -1, 0 } },
        { -1, -5, { -5, -4, -3, -2 } },
    };
    for (const Case& c : cases) {
        std::set<int32_t> seen;
        ExpectAllWithin<int32_t>(
            [&] { return RandomIntRange(c.a, c.b); }, *c.values.begin(), *c.values.rbegin(), &seen);
        EXPECT_EQ(seen, c.values) << c.a << ", " << c.b;
    }
}

TEST(RandomHelpers, IntegerRangeSpanningTheWholeIntRange)
{
    SeedRandom(11);
    // A span of 2^32 - 1 values must not overflow. INT32_MAX itself comes only from equal bounds.
    ExpectAllWithin<int32_t>([] { return RandomIntRange(INT32_MIN, INT32_MAX); }, INT32_MIN, INT32_MAX - 1);
    EXPECT_EQ(RandomIntRange(INT32_MAX, INT32_MAX), INT32_MAX);
}

TEST(RandomHelpers, FloatRanges)
{
    SeedRandom(3);
    EXPECT_EQ(RandomFloat(0), 0.0f);
    EXPECT_EQ(RandomFloatRange(1, 1), 1.0f);
    EXPECT_EQ(RandomFloatRange(-2.5f, -2.5f), -2.5f);
    // A negative limit gives values in [-2, 0], and reversed float bounds are accepted.
    ExpectAllWithin<float>([] { return RandomFloat(-2); }, -2.0f, 0.0f);
    ExpectAllWithin<float>([] { return RandomFloat(3); }, 0.0f, 3.0f);
    ExpectAllWithin<float>([] { return RandomFloatRange(4, 2); }, 2.0f, 4.0f);
    ExpectAllWithin<float>([] { return RandomFloatRange(-1, 1); }, -1.0f, 1.0f);
}

TEST(RandomHelpers, BoolTakesBothValues)
{
    SeedRandom(5);
    std::set<bool> seen;
    ExpectAllWithin<bool>([] { return RandomBool(); }, false, true, &seen);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(RandomHelpers, SeedRandomMakesTheSequenceRepeat)
{
    SeedRandom(0);
    MTRandom reference;
    // After SeedRandom(0) the helpers match a fresh MTRandom, and RandomInt(n) is Next() % n.
    EXPECT_EQ(RandomInt(0x7FFFFFFF), reference.Next() % 0x7FFFFFFF);
    SeedRandom(42);
    const uint32_t first = RandomInt(1000000);
    SeedRandom(42);
    EXPECT_EQ(RandomInt(1000000), first);
}

} // namespace
