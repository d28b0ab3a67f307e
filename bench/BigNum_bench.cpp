// BigNum against GMP's mpz on the operations the game runs every frame, for
// values of 20, 40 and 100 digits (a few hours, days and months of play).
//
// Ours and GMP's are separate benchmarks, timed one after the other, and a
// virtual machine's speed can drift by half between them. Compare them with
//   --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
// and read the medians: each repetition then runs at a random moment.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <random>
#include <string>
#include <vector>

#include "util/BigNum.h"

namespace {

// Gives `length` decimal digits, not all zero, with no leading zero; `length` must be at least 1
// because the first character is written unconditionally. The generator is taken by reference, so
// a second call continues the sequence and gives different digits.
std::string randomDigits(int length, std::mt19937& rng) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string s(static_cast<size_t>(length), '0');
    for (char& c : s) c = static_cast<char>('0' + digit(rng));
    // A leading zero would make the value shorter than the benchmark's digit count says. The
    // remainder maps draws 0 to 8 onto '1' to '9' and a 9 back onto '1', so '1' comes up twice as
    // often as the others.
    s[0] = static_cast<char>('1' + digit(rng) % 9);
    return s;
}

// Two values of the same length; `close` makes them differ in the last digit only.
struct Operands {
    std::string x, y;
    Operands(int digits, bool close = false) {
        // The digit count is the seed, so the BigNum benchmark and its GMP counterpart work on
        // identical numbers.
        std::mt19937 rng(static_cast<unsigned>(digits));
        x = randomDigits(digits, rng);
        y = close ? x : randomDigits(digits, rng);
        // Steps the last digit without a carry, so the length and all other digits stay equal:
        // ...4 becomes ...5, while ...9 becomes ...8. Hence y is the larger one unless x ends in
        // 9.
        if (close) y.back() = y.back() == '9' ? '8' : static_cast<char>(y.back() + 1);
    }
};

// Owns one mpz_t for its scope. Copying is deleted because a memberwise copy would share the digit
// storage and both destructors would free it.
class Mpz {
public:
    explicit Mpz(const std::string& s) { mpz_init_set_str(m_v, s.c_str(), 10); }
    Mpz() { mpz_init(m_v); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    ~Mpz() { mpz_clear(m_v); }
    mpz_ptr get() { return m_v; }

private:
    mpz_t m_v;
};

// The two-step display form built from GMP's text, as a game on GMP would.
std::string gmpTwoSteps(mpz_ptr x, std::vector<char>& buf) {
    // `buf` needs room for the digits plus a sign and the terminating zero. The value must not be
    // negative, since a minus sign would be counted as a digit below.
    mpz_get_str(buf.data(), 10, x);
    std::string s(buf.data());
    const size_t n = s.size();
    if (n <= 3) return s;
    // The leading group has one to three digits, never none, so what follows it divides evenly
    // into threes.
    const size_t lead = n % 3 == 0 ? 3 : n % 3;
    if (n <= 6) return s.insert(lead, 1, ',');
    std::string r = s.substr(0, lead + 3).insert(lead, 1, ',');
    // Digits after the first two groups are cut off, not rounded, and counted in threes. With 20
    // digits, lead is 2 and groups is 5, giving a form like "12,345q".
    const size_t groups = (n - lead - 3) / 3;
    // Six groups make one 'Q' and the remainder picks one smaller unit. With 100 digits, lead is 1
    // and groups is 32: five 'Q' and then 'M' for the remaining 2.
    r.append(groups / 6, 'Q');
    if (groups % 6 > 0) r += "KMBTq"[groups % 6 - 1];
    return r;
}

void BigNum_Add(benchmark::State& state) {
    const Operands o(static_cast<int>(state.range(0)));
    BigNum x(o.x), y(o.y);
    for (auto _ : state) {
        // The operands count as changed every time, so that nothing of the
        // sum can be worked out once outside the loop.
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(x + y);
    }
}

void Gmp_Add(benchmark::State& state) {
    const Operands o(static_cast<int>(state.range(0)));
    Mpz x(o.x), y(o.y), r;
    for (auto _ : state) {
        // The struct itself is passed, not the pointer to it, so that the compiler must treat the
        // number's fields as changed.
        benchmark::DoNotOptimize(*x.get());
        benchmark::DoNotOptimize(*y.get());
        // `r` lives outside the loop and keeps its storage between passes, whereas BigNum_Add
        // makes a new result each time.
        mpz_add(r.get(), x.get(), y.get());
        benchmark::DoNotOptimize(r.get());
    }
}

// Operands does not order x and y, so the difference may be negative for some digit counts; the
// GMP run meets the same pair.
void BigNum_Subtract(benchmark::State& state) {
    const Operands o(static_cast<int>(state.range(0)));
    const BigNum x(o.x), y(o.y);
    for (auto _ : state) benchmark::DoNotOptimize(x - y);
}

void Gmp_Subtract(benchmark::State& state) {
    const Operands o(static_cast<int>(state.range(0)));
    Mpz x(o.x), y(o.y), r;
    for (auto _ : state) {
        mpz_sub(r.get(), x.get(), y.get());
        benchmark::DoNotOptimize(r.get());
    }
}

void BigNum_Scale105(benchmark::State& state) {
    const Operands o(static_cast<int>(state.range(0)));
    const BigNum x(o.x);
    float f = 1.05f;
    // Hides the constant, so that the multiplication cannot be specialised for 1.05 at compile
    // time.
    benchmark::DoNotOptimize(f);
    for (auto _ : state) benchmark::DoNotOptimize(x * f);
}

// The same rule on GMP: times 104, then divided by 100.
void Gmp_Scale105(benchmark::State& state) {
    const Operands o(static_cast<int>(state.range(0)));
    Mpz x(o.x), r;
    for (auto _ : state) {
        // The float nearest 1.05 lies just below it, so a hundredfold cut to an integer is 104.
        // For 123 the steps give 12792, then 127.
        mpz_mul_ui(r.get(), x.get(), 104);
        mpz_tdiv_q_ui(r.get(), r.get(), 100);
        benchmark::DoNotOptimize(r.get());
    }
}

// With the second argument 1 the operands differ only in the last digit, so a comparison from the
// top finds no difference until the end.
void BigNum_Compare(benchmark::State& state) {
    const Operands o(static_cast<int>(state.range(0)), state.range(1) != 0);
    BigNum x(o.x), y(o.y);
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(x > y);
    }
}

void Gmp_Compare(benchmark::State& state) {
    const Operands o(static_cast<int>(state.range(0)), state.range(1) != 0);
    Mpz x(o.x), y(o.y);
    for (auto _ : state) {
        benchmark::DoNotOptimize(*x.get());
        benchmark::DoNotOptimize(*y.get());
        // Only the sign of mpz_cmp's result has a meaning, hence the test against zero.
        benchmark::DoNotOptimize(mpz_cmp(x.get(), y.get()) > 0);
    }
}

void BigNum_GetValueStr(benchmark::State& state) {
    const BigNum x(Operands(static_cast<int>(state.range(0))).x);
    for (auto _ : state) benchmark::DoNotOptimize(x.getValueStr());
}

// Into a buffer made once: GMP's fastest way to print.
void Gmp_GetStr(benchmark::State& state) {
    Mpz x(Operands(static_cast<int>(state.range(0))).x);
    // The two extra bytes are for a sign and the terminating zero: 22 bytes for 20 digits.
    std::vector<char> buf(static_cast<size_t>(state.range(0)) + 2);
    for (auto _ : state) benchmark::DoNotOptimize(mpz_get_str(buf.data(), 10, x.get()));
}

void BigNum_TwoStepsWithUnit(benchmark::State& state) {
    const BigNum x(Operands(static_cast<int>(state.range(0))).x);
    for (auto _ : state) benchmark::DoNotOptimize(BigNum::simpleToTwoStepsWithUnit(x));
}

void Gmp_TwoStepsWithUnit(benchmark::State& state) {
    Mpz x(Operands(static_cast<int>(state.range(0))).x);
    std::vector<char> buf(static_cast<size_t>(state.range(0)) + 2);
    for (auto _ : state) benchmark::DoNotOptimize(gmpTwoSteps(x.get(), buf));
}

void BigNum_Copy(benchmark::State& state) {
    const BigNum x(Operands(static_cast<int>(state.range(0))).x);
    for (auto _ : state) {
        BigNum copy(x);
        // Handing out the address and then clobbering memory forces the copy to be really written,
        // though nobody reads it.
        benchmark::DoNotOptimize(&copy);
        benchmark::ClobberMemory();
    }
}

// Into a value that already has room: no allocation.
void Gmp_Set(benchmark::State& state) {
    Mpz x(Operands(static_cast<int>(state.range(0))).x), copy;
    for (auto _ : state) {
        mpz_set(copy.get(), x.get());
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
}

// A new value, as a by-value copy of an mpz_class makes it.
void Gmp_InitSet(benchmark::State& state) {
    Mpz x(Operands(static_cast<int>(state.range(0))).x);
    for (auto _ : state) {
        mpz_t copy;
        mpz_init_set(copy, x.get());
        benchmark::DoNotOptimize(copy);
        // Must stay inside the loop, or each pass would leak; the time therefore includes the
        // release, as BigNum_Copy's includes the destructor.
        mpz_clear(copy);
    }
}

void digitCounts(benchmark::internal::Benchmark* b) {
    for (int digits : {20, 40, 100}) b->Arg(digits);
}

void digitCountsAndCloseness(benchmark::internal::Benchmark* b) {
    b->ArgNames({"digits", "close"});
    for (int close : {0, 1}) {
        // The order matters: the benchmarks read digits as range(0) and closeness as range(1).
        // This makes six runs.
        for (int digits : {20, 40, 100}) b->Args({digits, close});
    }
}

}  // namespace

BENCHMARK(BigNum_Add)->Apply(digitCounts);
BENCHMARK(Gmp_Add)->Apply(digitCounts);
BENCHMARK(BigNum_Subtract)->Apply(digitCounts);
BENCHMARK(Gmp_Subtract)->Apply(digitCounts);
BENCHMARK(BigNum_Scale105)->Apply(digitCounts);
BENCHMARK(Gmp_Scale105)->Apply(digitCounts);
// The comparisons need the two-argument set because they read range(1), which digitCounts does not
// supply.
BENCHMARK(BigNum_Compare)->Apply(digitCountsAndCloseness);
BENCHMARK(Gmp_Compare)->Apply(digitCountsAndCloseness);
BENCHMARK(BigNum_GetValueStr)->Apply(digitCounts);
BENCHMARK(Gmp_GetStr)->Apply(digitCounts);
BENCHMARK(BigNum_TwoStepsWithUnit)->Apply(digitCounts);
BENCHMARK(Gmp_TwoStepsWithUnit)->Apply(digitCounts);
BENCHMARK(BigNum_Copy)->Apply(digitCounts);
BENCHMARK(Gmp_Set)->Apply(digitCounts);
BENCHMARK(Gmp_InitSet)->Apply(digitCounts);

BENCHMARK_MAIN();
