// Speed of the number forms that the document writer and readers use for
// every real, and of the expression evaluator.
#include "base/ausdruck.h"
#include "base/zahlen.h"

#include <benchmark/benchmark.h>
#include <vector>

static std::vector<double> sampleValues()
{
    std::vector<double> v;
    double x = 0.123456789;
    for (int i = 0; i < 1000; ++i) {
        v.push_back(x);
        x = x * 7.31 + 0.5;
        if (x > 1e6)
            x /= 1e7;
    }
    return v;
}

static void FileRealWrite(benchmark::State& state)
{
    const auto values = sampleValues();
    for (auto _ : state)
        for (double v : values)
            benchmark::DoNotOptimize(fileRealText(v));
    state.SetItemsProcessed(state.iterations() * qint64(values.size()));
}
BENCHMARK(FileRealWrite);

static void FileRealRead(benchmark::State& state)
{
    std::vector<QString> texts;
    for (double v : sampleValues())
        texts.push_back(fileRealText(v));
    for (auto _ : state)
        for (const QString& t : texts) {
            double v = 0;
            benchmark::DoNotOptimize(parseFileReal(t, v));
        }
    state.SetItemsProcessed(state.iterations() * qint64(texts.size()));
}
BENCHMARK(FileRealRead);

static void FixedPointWrite(benchmark::State& state)
{
    const auto values = sampleValues();
    for (auto _ : state)
        for (double v : values)
            benchmark::DoNotOptimize(realzutext(1, 4, v));
    state.SetItemsProcessed(state.iterations() * qint64(values.size()));
}
BENCHMARK(FixedPointWrite);

static void Expression(benchmark::State& state)
{
    const QString text = QStringLiteral("2*(3,5+sin(30))^2-kehrwert(4)+$ff");
    for (auto _ : state) {
        QString r;
        benchmark::DoNotOptimize(berechneausdruck(text, 3, false, r));
    }
}
BENCHMARK(Expression);

BENCHMARK_MAIN();
