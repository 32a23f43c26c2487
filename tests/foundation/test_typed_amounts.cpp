// Oere and Pris: the compiler refuses to mix them with each other or with bare integers, the
// arithmetic stays within one unit, and the named conversions round as the price text does.
#include <gtest/gtest.h>

#include "foundation/amounts.h"
#include "foundation/errors.h"

#include <limits>
#include <optional>
#include <type_traits>

using namespace kvist;

namespace {

constexpr qint64 Max = std::numeric_limits<qint64>::max();
constexpr qint64 Min = std::numeric_limits<qint64>::min();

template <class A, class B>
concept Addable = requires(A a, B b) {
    a + b;
};
template <class A, class B>
concept Subtractable = requires(A a, B b) {
    a - b;
};
template <class A, class B>
concept AddAssignable = requires(A a, B b) {
    a += b;
};
template <class A, class B>
concept Comparable = requires(A a, B b) {
    a < b;
};
template <class A, class B>
concept EqualityComparable = requires(A a, B b) {
    a == b;
};
template <class A, class B>
concept Multipliable = requires(A a, B b) {
    a* b;
};

// No way between the units or to and from a bare integer without a named step.
static_assert(!std::is_convertible_v<Pris, Oere>);
static_assert(!std::is_convertible_v<Oere, Pris>);
static_assert(!std::is_convertible_v<qint64, Oere>);
static_assert(!std::is_convertible_v<qint64, Pris>);
static_assert(!std::is_convertible_v<Oere, qint64>);
static_assert(!std::is_convertible_v<Pris, qint64>);
static_assert(!std::is_constructible_v<Oere, Pris>);
static_assert(!std::is_constructible_v<Pris, Oere>);
static_assert(!std::is_constructible_v<qint64, Oere>);
static_assert(!std::is_assignable_v<Oere&, Pris>);
static_assert(!std::is_assignable_v<Oere&, qint64>);
static_assert(std::is_constructible_v<Oere, qint64>);

static_assert(Addable<Oere, Oere> && Addable<Pris, Pris>);
static_assert(!Addable<Oere, Pris> && !Addable<Pris, Oere>);
static_assert(!Addable<Oere, qint64> && !Addable<qint64, Oere> && !Addable<Oere, int>);
static_assert(!Subtractable<Oere, Pris> && !Subtractable<Pris, qint64>);
static_assert(!AddAssignable<Oere, Pris> && !AddAssignable<Oere, qint64>);
static_assert(!Comparable<Oere, Pris> && !Comparable<Oere, qint64>);
static_assert(!EqualityComparable<Oere, Pris> && !EqualityComparable<Pris, qint64>);
// Scaling by a whole number only: not by an amount, not by a fraction.
static_assert(Multipliable<Oere, int> && Multipliable<qint64, Pris>);
static_assert(!Multipliable<Oere, Oere> && !Multipliable<Oere, Pris> && !Multipliable<Oere, double>);

// The arithmetic works at compile time too.
static_assert((Oere{125} + Oere{75}) * 3 == Oere{600});
static_assert(-Oere{5} < Oere{0});

} // namespace

TEST(TypedAmountsTest, ArithmeticStaysInTheUnit) {
    const struct {
        const char* what;
        Oere got;
        Oere expected;
    } cases[] = {
        {"a + b", Oere{125} + Oere{-25}, Oere{100}},
        {"a - b", Oere{125} - Oere{200}, Oere{-75}},
        {"-a", -Oere{125}, Oere{-125}},
        {"a * n", Oere{125} * 4, Oere{500}},
        {"n * a", -2 * Oere{125}, Oere{-250}},
        {"+=",
         [] {
             Oere a{10};
             a += Oere{5};
             return a;
         }(),
         Oere{15}},
        {"-=",
         [] {
             Oere a{10};
             a -= Oere{15};
             return a;
         }(),
         Oere{-5}},
        {"default", Oere{}, Oere{0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got.value(), c.expected.value()) << c.what;
    EXPECT_LT(Pris{-1}, Pris{0});
    EXPECT_GE(Pris{7}, Pris{7});
    EXPECT_NE(Oere{1}, Oere{2});
}

TEST(TypedAmountsTest, PrisTilOereRoundsHalfAwayFromZeroAsTheTextDoes) {
    const struct {
        qint64 pris;
        qint64 oere;
    } cases[] = {
        {0, 0},
        {49, 0},
        {50, 1},
        {-49, 0},
        {-50, -1},
        {125049, 1250},
        {125050, 1251},
        {-125050, -1251},
        {99, 1},
        {-99, -1},
        {Max, Max / 100},
        {Min, Min / 100},
        {Max - 57, Max / 100},
        {Min + 58, Min / 100}, // halves at the ends of the range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrisTilOere(Pris{c.pris}).value(), c.oere) << c.pris;
        EXPECT_EQ(FormatAmount4(Pris{c.pris}), FormatAmount(Oere{c.oere})) << c.pris;
        EXPECT_EQ(FormatAmount4(Pris{c.pris}), FormatAmount4(c.pris)) << c.pris;
    }
}

TEST(TypedAmountsTest, OereTilPrisScalesAndRefusesWhatDoesNotFit) {
    const struct {
        qint64 oere;
        std::optional<qint64> pris; // nothing: ConversionError
    } cases[] = {
        {0, 0},
        {1250, 125000},
        {-1, -100},
        {Max / 100, Max / 100 * 100},
        {Max / 100 + 1, std::nullopt},
        {Min / 100 - 1, std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.pris) {
            EXPECT_EQ(OereTilPris(Oere{c.oere}).value(), *c.pris) << c.oere;
            EXPECT_EQ(PrisTilOere(OereTilPris(Oere{c.oere})).value(), c.oere) << c.oere;
        } else {
            EXPECT_THROW(OereTilPris(Oere{c.oere}), ConversionError) << c.oere;
        }
    }
}

TEST(TypedAmountsTest, CheckedAdditionTellsOverflow) {
    const struct {
        qint64 a, b;
        std::optional<qint64> sum;
    } cases[] = {
        {1, 2, 3},      {Max, 0, Max},     {Max, 1, std::nullopt}, {Min, -1, std::nullopt},
        {Min, Max, -1}, {Max - 5, 5, Max}, {-5, Min + 5, Min},
    };
    for (const auto& c : cases) {
        const std::optional<Oere> r = LaegSammen(Oere{c.a}, Oere{c.b});
        ASSERT_EQ(r.has_value(), c.sum.has_value()) << c.a << " + " << c.b;
        if (c.sum) {
            EXPECT_EQ(r->value(), *c.sum);
            EXPECT_EQ(LaegSammenEllerFejl(Oere{c.a}, Oere{c.b}).value(), *c.sum);
        } else {
            try {
                LaegSammenEllerFejl(Oere{c.a}, Oere{c.b});
                ADD_FAILURE() << "no error for " << c.a << " + " << c.b;
            } catch (const ConversionError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("er for stor"))) << e.message().toStdString();
            }
        }
    }
    EXPECT_FALSE(LaegSammen(Pris{Max}, Pris{Max}).has_value());
}

TEST(TypedAmountsTest, TypedReadersMatchTheRawOnesAndTellOverflowFromZero) {
    const struct {
        const char* text;
        std::optional<qint64> oere;
        std::optional<qint64> pris;
    } cases[] = {
        {"", 0, 0},
        {"12,50", 1250, 125000},
        {"12,5", 125, 125000}, // øre takes the digits after the comma as they stand
        {"1.234,56", 123456, 12345600},
        {"-0,50", -50, -5000},
        {"0,00015", 15, 2}, // the price rounds halves to even
        {"kr", 0, 0},
        {",", std::nullopt, 0}, // no amount; the price reader has always read it as 0
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"92.233.720.368.547.758,07", Max, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        const std::optional<Oere> o = TryParseOere(t);
        const std::optional<qint64> raw = TryParseAmount(t);
        ASSERT_EQ(o.has_value(), raw.has_value()) << c.text;
        ASSERT_EQ(o.has_value(), c.oere.has_value()) << c.text;
        if (o) { EXPECT_EQ(o->value(), *raw) << c.text; }
        if (o) { EXPECT_EQ(o->value(), *c.oere) << c.text; }
        const std::optional<Pris> p = TryParsePris(t);
        ASSERT_EQ(p.has_value(), c.pris.has_value()) << c.text;
        if (p) { EXPECT_EQ(p->value(), *c.pris) << c.text; }
        EXPECT_EQ(ParseAmount4(t), c.pris.value_or(0)) << c.text;
    }
    EXPECT_EQ(ParseOere(QStringLiteral("7")).value(), 700);
    EXPECT_THROW(ParseOere(QStringLiteral(",")), ConversionError);
    EXPECT_EQ(FormatAmount(Oere{-123456}), QStringLiteral("-1.234,56"));
}
