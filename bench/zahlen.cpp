// Speed of the number forms that the document writer and readers use for
// every real, and of the expression evaluator. Beside each figure plain
// code doing the same work, checked first to give the same result:
// std::to_chars into a character buffer (the same texts), std::from_chars
// over the same texts (the same values), and a plain recursive-descent
// evaluator of the same expression (the same value to the digits shown).
#include "base/ausdruck.h"
#include "base/zahlen.h"
#include "bench/benchumgebung.h"
#include "bench/klartext.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Each value is the last one times 7.31 plus 0.5, so the values run through the orders of
// magnitude and repeat identically in every run: 0.1235, 1.402, 10.75, 79.10 and so on.
std::vector<double> sampleValues()
{
    std::vector<double> v;
    double x = 0.123456789;
    for (int i = 0; i < 1000; ++i) {
        v.push_back(x);
        x = x * 7.31 + 0.5;
        // A value above 1e6 drops back near the start: about 1652663 becomes 0.1653. All 1000
        // values therefore lie above 0.1 and at or below 1e6, never zero or negative; the buffer
        // sizes and checks below lean on that.
        if (x > 1e6)
            x /= 1e7;
    }
    return v;
}

/// The file real form by to_chars; its length.
int plainReal23(double x, char* p) { return int(bench::plainreal23(p, x) - p); }

void FileRealWrite(benchmark::State& state)
{
    const auto values = sampleValues();
    size_t gleich = 0;
    for (double v : values) {
        char t[32];
        const int n = plainReal23(v, t);
        // to_chars output carries no terminating zero, so the view needs the length n. The
        // comparison adds 1 for each equal text.
        gleich += fileRealText(v) == QLatin1String(t, n);
    }
    bench::mussgelteneinmal(gleich == values.size(),
                            QStringLiteral("to_chars gives the file real form of %1 of the %2 values").arg(gleich).arg(values.size()));
    // The texts are packed back to back, with room for 24 characters a value on average.
    // plainReal23 is given no end of the buffer, so this size has to cover the sum of all lengths.
    std::vector<char> puffer(values.size() * 24);
    bench::nebeneinander(
        state,
        [&] {
            for (double v : values)
                benchmark::DoNotOptimize(fileRealText(v));
        },
        {{"plain_to_chars", [&] {
              char* p = puffer.data();
              for (double v : values)
                  p += plainReal23(v, p);
              benchmark::DoNotOptimize(puffer.data());
          }}});
    // One iteration handles the whole list, so the items are iterations times 1000; the iteration
    // count is complete only after the loop has run.
    state.SetItemsProcessed(state.iterations() * qint64(values.size()));
}
BENCHMARK(FileRealWrite)->UseManualTime();

void FileRealRead(benchmark::State& state)
{
    std::vector<QString> texts;
    std::string bytes;
    // Start and length of each text in `bytes`. Offsets stay valid while the string grows and
    // moves its storage; pointers would not.
    std::vector<std::pair<size_t, size_t>> stellen;
    for (double v : sampleValues()) {
        texts.push_back(fileRealText(v));
        // from_chars skips no leading blanks, so the peer gets the text trimmed.
        const QByteArray b = texts.back().trimmed().toLatin1();
        stellen.push_back({bytes.size(), size_t(b.size())});
        bytes.append(b.constData(), size_t(b.size()));
    }
    std::vector<double> plain(texts.size());
    size_t gleich = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        double v = 0;
        std::from_chars(bytes.data() + stellen[i].first, bytes.data() + stellen[i].first + stellen[i].second, plain[i]);
        // Both sides read the same text, so the doubles must be equal without a tolerance. A
        // failed from_chars leaves plain[i] at 0, which no sample has, so its result code need not
        // be asked.
        gleich += parseFileReal(texts[i], v) && v == plain[i];
    }
    bench::mussgelteneinmal(gleich == texts.size(),
                            QStringLiteral("from_chars reads the program's value of %1 of the %2 file reals").arg(gleich).arg(texts.size()));
    bench::nebeneinander(
        state,
        [&] {
            for (const QString& t : texts) {
                double v = 0;
                benchmark::DoNotOptimize(parseFileReal(t, v));
            }
        },
        {{"plain_from_chars", [&] {
              // The end pointer is essential: the texts stand without separators, and the digits
              // of the next number follow directly.
              for (size_t i = 0; i < stellen.size(); ++i)
                  std::from_chars(bytes.data() + stellen[i].first,
                                  bytes.data() + stellen[i].first + stellen[i].second, plain[i]);
              benchmark::DoNotOptimize(plain.data());
          }}});
    state.SetItemsProcessed(state.iterations() * qint64(texts.size()));
}
BENCHMARK(FileRealRead)->UseManualTime();

void FixedPointWrite(benchmark::State& state)
{
    const auto values = sampleValues();
    size_t gleich = 0;
    for (double v : values) {
        char t[40];
        const char* e = std::to_chars(t, t + sizeof t, v, std::chars_format::fixed, 4).ptr;
        // Four decimals, rounded: 0.123456789 must give 0.1235 on both sides, with a point, since
        // to_chars ignores the locale.
        gleich += realzutext(1, 4, v) == QLatin1String(t, e - t);
    }
    bench::mussgelteneinmal(gleich == values.size(),
                            QStringLiteral("to_chars gives the fixed form of %1 of the %2 values").arg(gleich).arg(values.size()));
    std::vector<char> puffer(values.size() * 40);
    bench::nebeneinander(
        state,
        [&] {
            for (double v : values)
                benchmark::DoNotOptimize(realzutext(1, 4, v));
        },
        {{"plain_to_chars", [&] {
              char* p = puffer.data();
              // A text moves p by at most 40, so p + 40 stays within the buffer even for the last
              // value.
              for (double v : values)
                  p = std::to_chars(p, p + 40, v, std::chars_format::fixed, 4).ptr;
              benchmark::DoNotOptimize(puffer.data());
          }}});
    state.SetItemsProcessed(state.iterations() * qint64(values.size()));
}
BENCHMARK(FixedPointWrite)->UseManualTime();

/// A plain recursive-descent evaluator: + - * / ^, brackets, numbers with
/// a decimal comma or point, hexadecimal numbers after "$", sin (degrees)
/// and kehrwert (the reciprocal).
class PlainAusdruck
{
  public:
    // Starts afresh on each call, so one object can serve every iteration. Only a view is kept:
    // the text must outlive the call.
    double rechnen(QStringView text)
    {
        m_t = text;
        m_i = 0;
        return summe();
    }

  private:
    // Past the end this is the null character, which is neither digit, letter nor separator, so
    // the reading loops stop there.
    QChar jetzt() const { return m_i < m_t.size() ? m_t[m_i] : QChar(); }
    // Moves on only when the word matches. Blanks are not skipped, and case counts.
    bool nimm(QStringView wort)
    {
        if (m_t.sliced(m_i).startsWith(wort)) {
            m_i += wort.size();
            return true;
        }
        return false;
    }
    // The loop works from the left: 9-3-2 is (9-3)-2 = 4. Products are taken first, one level
    // down.
    double summe()
    {
        double v = produkt();
        for (;;) {
            if (nimm(u"+"))
                v += produkt();
            else if (nimm(u"-"))
                v -= produkt();
            else
                return v;
        }
    }
    double produkt()
    {
        double v = potenz();
        for (;;) {
            if (nimm(u"*"))
                v *= potenz();
            else if (nimm(u"/"))
                v /= potenz();
            else
                return v;
        }
    }
    // The exponent recurses, so powers group from the right: 2^3^2 is 2^9 = 512. The sign is read
    // before the power, so -2^2 gives 4, and 2^-1 gives 0.5.
    double potenz()
    {
        const double v = vorzeichen();
        return nimm(u"^") ? std::pow(v, potenz()) : v;
    }
    double vorzeichen() { return nimm(u"-") ? -vorzeichen() : wert(); }
    double wert()
    {
        if (nimm(u"(")) {
            const double v = summe();
            nimm(u")");
            return v;
        }
        // The function takes just the next value, not a product or power: sin(30)^2 squares the
        // sine and gives 0.25.
        if (nimm(u"sin"))
            return std::sin(wert() * M_PI / 180);
        if (nimm(u"kehrwert"))
            return 1 / wert();
        if (nimm(u"$")) {
            double v = 0;
            // Only small letters count as hexadecimal digits; $ff is 15 * 16 + 15 = 255.
            for (; jetzt().isDigit() || (jetzt() >= u'a' && jetzt() <= u'f'); ++m_i)
                v = v * 16 + (jetzt().isDigit() ? jetzt().unicode() - u'0' : jetzt().unicode() - u'a' + 10);
            return v;
        }
        char zahl[64];
        int n = 0;
        // from_chars knows only the point, so 3,5 is copied as 3.5. At most 63 characters are
        // taken; with none, v stays 0.
        for (; (jetzt().isDigit() || jetzt() == u',' || jetzt() == u'.') && n < 63; ++m_i)
            zahl[n++] = jetzt() == u',' ? '.' : char(jetzt().unicode());
        double v = 0;
        std::from_chars(zahl, zahl + n, v);
        return v;
    }
    QStringView m_t;
    qsizetype m_i = 0;
};

void Expression(benchmark::State& state)
{
    // By hand: 2 * (3.5 + 0.5)^2 - 0.25 + 255 = 286.75.
    const QString text = QStringLiteral("2*(3,5+sin(30))^2-kehrwert(4)+$ff");
    QString r;
    berechneausdruck(text, 3, false, r);
    PlainAusdruck plain;
    const double p = plain.rechnen(text);
    const double programm = QString(r).replace(u',', u'.').toDouble();
    // The tolerance is half a unit of the third decimal, the most that rounding to three decimals
    // can shift the value.
    bench::mussgelteneinmal(std::fabs(programm - p) < 0.0005,
                            QStringLiteral("the plain evaluator gives %1 for %2, as the program (%3)").arg(p).arg(text, r));
    bench::nebeneinander(
        state,
        [&] {
            QString e;
            benchmark::DoNotOptimize(berechneausdruck(text, 3, false, e));
        },
        {{"plain_evaluator", [&] { benchmark::DoNotOptimize(plain.rechnen(text)); }}});
}
BENCHMARK(Expression)->UseManualTime();

} // namespace

QUOR_BENCHMARK_MAIN()
