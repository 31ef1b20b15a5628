// The master password's cost per check: the password dialog verifies the
// typed text against the salted Argon2id check value on every OK, and a
// new password costs one digest. Baseline: the match against a legacy
// plain-text value of an older configuration file, which costs nothing but
// the comparison. The largest check value a file may name and still be
// verified (256 MiB, 10 passes) shows what a crafted file could cost.
#include "config/MasterPassword.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using nuvolar::config::MasterPassword;
using nuvolar::platform::SodiumPasswordHashing;

const std::string kPassword = "Correct Horse 1997";

MasterPassword withCheckValue(SodiumPasswordHashing& hashing)
{
    MasterPassword password(hashing);
    password.set(kPassword);
    return password;
}

void LegacyPlainTextMatch(benchmark::State& state)
{
    SodiumPasswordHashing hashing;
    MasterPassword password(hashing);
    password.setStored(kPassword);
    for (auto _ : state) {
        benchmark::DoNotOptimize(password.matches(kPassword));
    }
}
BENCHMARK(LegacyPlainTextMatch);

void SetNewPassword(benchmark::State& state)
{
    SodiumPasswordHashing hashing;
    MasterPassword password(hashing);
    for (auto _ : state) {
        benchmark::DoNotOptimize(password.set(kPassword));
    }
}
BENCHMARK(SetNewPassword)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void CheckRightPassword(benchmark::State& state)
{
    SodiumPasswordHashing hashing;
    const MasterPassword password = withCheckValue(hashing);
    for (auto _ : state) {
        if (!password.matches(kPassword)) state.SkipWithError("the right password did not match");
    }
}
BENCHMARK(CheckRightPassword)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void CheckWrongPassword(benchmark::State& state)
{
    SodiumPasswordHashing hashing;
    const MasterPassword password = withCheckValue(hashing);
    for (auto _ : state) {
        if (password.matches("correct horse 1997")) state.SkipWithError("a wrong password matched");
    }
}
BENCHMARK(CheckWrongPassword)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// A value with the largest cost the loader still verifies. Its digest is
// not that of any password, so every check fails after the full cost.
void CheckLargestAcceptedCost(benchmark::State& state)
{
    SodiumPasswordHashing hashing;
    MasterPassword password(hashing);
    password.setStored("$argon2id$v=19$m=262144,t=10,p=1$c29tZXNhbHRzb21lc2FsdA$"
                       "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    for (auto _ : state) {
        benchmark::DoNotOptimize(password.matches(kPassword));
    }
}
BENCHMARK(CheckLargestAcceptedCost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
